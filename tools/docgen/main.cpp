// tallyroll-docgen: builds the user manual (the hand-written pages with a page for every command
// of the registry and the index of terms) and the manual page of tallyroll-cli. Run by the build.
//   tallyroll-docgen SOURCE NOTES OUTPUT CLI_MAN_PAGE VERSION INSTALLED_MANUAL

#include <cstdio>

#include "tools/docgen/manual_build.h"
#include "tools/docgen/manual_check.h"

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fputs("usage: tallyroll-docgen SOURCE NOTES OUTPUT CLI_MAN_PAGE VERSION INSTALLED_MANUAL\n", stderr);
        return 2;
    }
    const tally::docgen::TManualBuild build{argv[1], argv[2], argv[3], argv[4], argv[5], argv[6]};
    std::vector<std::string> errors = tally::docgen::BuildManual(build);
    // A manual that lacks a command's page, a help topic's anchor or a linked page is not made.
    if (errors.empty()) errors = tally::docgen::ManualProblems(build.Output);
    for (const std::string& error : errors) std::fprintf(stderr, "tallyroll-docgen: %s\n", error.c_str());
    return errors.empty() ? 0 : 1;
}
