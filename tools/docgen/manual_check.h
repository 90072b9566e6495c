#pragma once
// Checks a built manual against the program: a page for every command of the registry, listed
// on the commands' index; an anchor for every help topic the program opens; and every link
// between the manual's pages leading to a page and anchor that exist.

#include <filesystem>
#include <string>
#include <vector>

namespace tally::docgen {

// One line per problem; empty when the manual is whole.
std::vector<std::string> ManualProblems(const std::filesystem::path& manual);

}  // namespace tally::docgen
