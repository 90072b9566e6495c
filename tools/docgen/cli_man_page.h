#pragma once
// The manual page tallyroll-cli(1), made from the tool's own subcommands and their --help texts
// (the tape subcommand's lists every command of the registry), so it never differs from them.

#include <string>
#include <string_view>

namespace tally::docgen {

// `manualFolder` is where the installed HTML manual is, named under SEE ALSO.
std::string CliManPage(std::string_view version, std::string_view manualFolder);

}  // namespace tally::docgen
