#pragma once
// The manual's own words on the commands, beyond what the registry says of them: a text file of
// sections, each "== Name" on a line of its own followed by paragraphs (blank lines between)
// of HTML text. Lines starting with "#" are comments.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tally::docgen {

struct TCommandNote {
    std::vector<std::string> Paragraphs;
};

struct TCommandNotes {
    std::map<std::string, TCommandNote, std::less<>> ByName;
    // Sections naming no command of the registry, a section named twice, text before the first
    // section: each with its line number. The generator refuses to write the manual with any.
    std::vector<std::string> Errors;
};

TCommandNotes ParseCommandNotes(std::string_view text);

}  // namespace tally::docgen
