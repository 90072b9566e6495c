#pragma once
// Builds the complete manual in one folder: the hand-written pages, style sheet and pictures
// copied from the source folder, a page for every command of the registry (commands/), the
// index of terms (terms.html); and the manual page tallyroll-cli(1).

#include <filesystem>
#include <string>
#include <vector>

namespace tally::docgen {

struct TManualBuild {
    std::filesystem::path Source;      // docs/manual
    std::filesystem::path Notes;       // the commands' notes (command_notes.h)
    std::filesystem::path Output;      // the finished manual
    std::filesystem::path CliManPage;  // where tallyroll-cli.1 goes; empty: not written
    std::string Version;
    std::string InstalledManual;       // the manual's installed folder, for the man page
};

// Every problem found (a note for no command, a <dfn> without an id, a file that cannot be
// read or written); empty when the manual was written whole.
std::vector<std::string> BuildManual(const TManualBuild& build);

}  // namespace tally::docgen
