/*
 * Builds the roff source of the tallyroll-cli(1) manual page as one string. Every piece of text
 * from the version, the manual folder or a command's name, summary and usage goes through RoffText
 * before it is placed between roff requests. The command list is walked twice: first for one
 * tagged paragraph per command under DESCRIPTION, then for one section per command showing its
 * usage unfilled.
 */
#include "tools/docgen/cli_man_page.h"

#include "cli/cli_command.h"

namespace tally::docgen {
namespace {

// Text made safe for roff: backslashes, minus signs and control characters at line starts.
std::string RoffText(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        // A '.' or '\'' at a line start would be read as a roff request, so "\&" goes before it;
        // ".tly" at a line start becomes "\&.tly".
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // "\-" prints a true minus sign, so options such as "--help" come out as typed.
            out += "\\-";
        } else {
            out += c;
        }
        lineStart = c == '\n';
    }
    return out;
}

}  // namespace

std::string CliManPage(std::string_view version, std::string_view manualFolder) {
    std::string page = ".TH TALLYROLL\\-CLI 1 \"\" \"Tallyroll " + RoffText(version) + "\" \"User Commands\"\n";
    page += ".SH NAME\ntallyroll\\-cli \\- the Tallyroll tape calculator without its window\n";
    page += ".SH SYNOPSIS\n.B tallyroll\\-cli\n.I command\n.RI [ arguments ]\n.br\n.B tallyroll\\-cli\n.I command\n"
            ".B \\-\\-help\n";
    page += ".SH DESCRIPTION\n.B tallyroll\\-cli\ntypes keys and runs commands on the tapes of a Tallyroll document "
            "without a window: it opens and saves .tly documents, prints tapes and the results table as text, and "
            "writes PDF, HTML and Word documents and the table's text export, as the window's commands do. Its "
            "commands are:\n";
    for (const cli::TCliCommand& command : cli::Commands()) {
        page += ".TP\n.B " + RoffText(command.Name) + "\n" + RoffText(command.Summary) + "\n";
    }
    for (const cli::TCliCommand& command : cli::Commands()) {
        // Usage is set between .nf and .fi, so its line breaks and spacing stay as written.
        page += ".SH \"THE " + RoffText(command.Name) + " COMMAND\"\n.nf\n" + RoffText(command.Usage);
        // ".fi" must begin a line of its own, so a newline is added when the usage does not end
        // with one.
        if (!command.Usage.ends_with('\n')) page += "\n";
        page += ".fi\n";
    }
    page += ".SH EXIT STATUS\n0 when the command did what was asked, 1 when it ran but could not (a file that "
            "cannot be read or written, nothing to export), 2 for wrong arguments.\n";
    page += ".SH SEE ALSO\n.BR tallyroll (1);\nthe user manual, " + RoffText(manualFolder) + "/index.html\n";
    return page;
}

}  // namespace tally::docgen
