/*
 * Parses the manual's notes file line by line into paragraphs per command, collecting errors
 * instead of stopping at the first. A "==" line opens a section only for a name the registry finds
 * under exactly that name; current then points into notes.ByName, and it stays null inside a
 * refused section so that section's text is dropped. Consecutive non-blank lines join with single
 * spaces into one paragraph, and a blank line or a new heading closes it.
 */
#include "tools/docgen/command_notes.h"

#include "commands/command_registry.h"

namespace tally::docgen {
namespace {

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

}  // namespace

TCommandNotes ParseCommandNotes(std::string_view text) {
    TCommandNotes notes;
    TCommandNote* current = nullptr;
    bool paragraphOpen = false;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // A last line without '\n' is still read; text then becomes empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (line.starts_with("#")) continue;
        if (line.starts_with("==")) {
            const std::string name(Trimmed(line.substr(2)));
            current = nullptr;
            paragraphOpen = false;
            // A command found under a Name other than the one written is refused just as a name
            // with no command.
            if (FindCommand(name) == nullptr || FindCommand(name)->Name != name) {
                notes.Errors.push_back(where + "no command is called \"" + name + "\"");
            } else if (!notes.ByName.emplace(name, TCommandNote{}).second) {
                notes.Errors.push_back(where + "\"" + name + "\" has a section already");
            } else {
                // The pointer stays valid as later sections are inserted, since inserting into a
                // std::map never invalidates references to its elements.
                current = &notes.ByName.find(name)->second;
            }
            continue;
        }
        if (line.empty()) {
            paragraphOpen = false;
            continue;
        }
        if (current == nullptr) {
            // Text of a refused section is left out with it; text before any section is an error.
            if (notes.ByName.empty() && notes.Errors.empty()) notes.Errors.push_back(where + "text before the first section");
            continue;
        }
        if (paragraphOpen) {
            current->Paragraphs.back() += ' ';
            current->Paragraphs.back() += line;
        } else {
            current->Paragraphs.emplace_back(line);
            paragraphOpen = true;
        }
    }
    return notes;
}

}  // namespace tally::docgen
