/*
 * Turns a --show choice into a tape or table of the document and writes it as tab-separated text
 * or as an HTML file. ParseShowChoice reads the option text into a TShowChoice, and FindShownPart
 * maps a choice that names one part to that tape or table, reporting a missing part on `err`.
 * PrintShown, WriteShownHtml and the print functions of tape_print.cpp go through FindShownPart.
 * The choices "tape,table" and "all" name several parts and are handled only by PrintShown, which
 * writes "all" as blocks headed by "# name".
 */
#include "cli/tape_show.h"

#include <vector>

#include "cli/cli_command.h"
#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "foundation/text_encoding.h"
#include "output/html_document.h"
#include "table/results_table.h"
#include "tapes/auxiliary_calculator_manager.h"

namespace tally::cli {
namespace {

// Begins a --show value that names an auxiliary tape; the rest is its name or its label.
constexpr std::string_view kAuxPrefix = "aux:";

void PrintTable(const TResultsTable& table, std::FILE* out) {
    // Each line of the table's text export becomes one output line.
    for (const std::string& line : table.TextExportLines()) WriteLine(out, line);
}

void PrintBlock(std::string_view name, std::FILE* out) { WriteLine(out, "# " + std::string(name)); }

// The auxiliary tape with that name or label; null when there is none.
const TCalculator* FindAuxTape(TTlyFile& document, std::string_view name) {
    // Tapes are tried in the order the document lists them, matching either the tape's name or its
    // label, and the first match wins.
    for (const auto& [tapeName, tape] : document.AuxiliaryTapes()) {
        if (tapeName == name || document.AuxManager().Label(tape) == name) return tape;
    }
    return nullptr;
}

// Always false, so callers can write `found || Missing(...)` and return it as their result.
bool Missing(std::FILE* err, std::string_view what) {
    WriteLine(err, "tallyroll-cli tape: the document has no " + std::string(what));
    return false;
}

}  // namespace

bool FindShownPart(TTlyFile& document, const TShowChoice& choice, const TCalculator& typedTape, TShownPart& part,
                   std::FILE* err) {
    using Kind = TShowChoice::Kind;
    switch (choice.What) {
        // The typed tape is the one the caller passes in, not a tape of the document.
        case Kind::TypedTape: part.Tape = &typedTape; return true;
        case Kind::Main: part.Tape = &document.MainTape(); return true;
        case Kind::Memory:
            part.Tape = document.MemoryTape();
            // Missing runs only when the pointer is null, through the short-circuit of `||`.
            return part.Tape != nullptr || Missing(err, "memory tape");
        case Kind::Side:
            part.Tape = document.SideTape();
            return part.Tape != nullptr || Missing(err, "side tape");
        case Kind::Aux:
            part.Tape = FindAuxTape(document, choice.AuxName);
            return part.Tape != nullptr || Missing(err, "auxiliary tape '" + choice.AuxName + "'");
        case Kind::Table: {
            const auto tables = document.Tables();
            if (tables.empty()) return Missing(err, "table");
            // Only the first table is shown; any others are passed over.
            part.Table = tables.front().second;
            return true;
        }
        case Kind::TypedAndTable:
        // Choices that name several parts return false without writing to `err`; PrintShown tests
        // NamesOnePart before calling.
        case Kind::All: break;
    }
    return false;
}

bool ParseShowChoice(std::string_view text, TShowChoice& choice) {
    using Kind = TShowChoice::Kind;
    struct TNamed {
        std::string_view Text;
        Kind What;
    };
    // Matches are exact and case-sensitive, so "tape,table" must be given without spaces.
    static constexpr TNamed kChoices[] = {{"tape", Kind::TypedTape}, {"main", Kind::Main},     {"memory", Kind::Memory},
                                          {"side", Kind::Side},      {"table", Kind::Table},   {"all", Kind::All},
                                          {"tape,table", Kind::TypedAndTable}};
    for (const TNamed& named : kChoices) {
        if (text == named.Text) {
            // AuxName is cleared, so a reused choice keeps no earlier name.
            choice = {named.What, {}};
            return true;
        }
    }
    // "aux:" alone is rejected because the name after it must not be empty; "aux:X" gives AuxName
    // "X".
    if (text.starts_with(kAuxPrefix) && text.size() > kAuxPrefix.size()) {
        choice = {Kind::Aux, std::string(text.substr(kAuxPrefix.size()))};
        return true;
    }
    return false;
}

void PrintTape(const TCalculator& tape, std::FILE* out) {
    // The heading and every row use this one column list in the same order, so the columns line
    // up.
    const std::vector<TTapeColumn> columns = tape.ShownColumns();
    std::string heading;
    for (const TTapeColumn column : columns) {
        if (!heading.empty()) heading += '\t';
        std::string text(TCalculator::ColumnHeading(column));
        // A two-line heading is printed on one line.
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
            // Searching resumes at the replaced position; the single space cannot begin a new
            // "\r\n".
            text.replace(at, 2, " ");
        }
        heading += text;
    }
    WriteLine(out, heading);
    const TLineStore& lines = tape.Lines();
    std::string row;  // one line in UTF-8; its room is kept from line to line
    for (LineIndex line = 0; line < lines.LineCount(); ++line) {
        row.clear();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) row += '\t';
            switch (columns[i]) {
                // Line numbers count from 1: index 0 prints "1".
                case TTapeColumn::Line: row += std::to_string(line + 1); break;
                // Cell texts are held in Windows-1252 and are converted to UTF-8 as they are
                // appended.
                case TTapeColumn::Entries: AppendWindows1252AsUtf8(row, lines.Entries(line)); break;
                case TTapeColumn::Indicator: AppendWindows1252AsUtf8(row, lines.Indicator(line)); break;
                case TTapeColumn::Links: AppendWindows1252AsUtf8(row, lines.Links(line)); break;
                case TTapeColumn::RunningTotal: AppendWindows1252AsUtf8(row, lines.RunningTotal(line)); break;
                case TTapeColumn::Annotations: AppendWindows1252AsUtf8(row, lines.Annotations(line)); break;
                case TTapeColumn::TableColumns: AppendWindows1252AsUtf8(row, lines.TableColumns(line)); break;
            }
        }
        row += '\n';
        // The row already ends with its newline, so it is written as it stands.
        std::fwrite(row.data(), 1, row.size(), out);
    }
}

bool PrintShown(TTlyFile& document, const TShowChoice& choice, const TCalculator& typedTape, std::FILE* out,
                std::FILE* err) {
    using Kind = TShowChoice::Kind;
    // Only TypedAndTable and All get past this branch.
    if (NamesOnePart(choice)) {
        TShownPart part;
        if (!FindShownPart(document, choice, typedTape, part, err)) return false;
        if (part.Tape != nullptr) PrintTape(*part.Tape, out);
        if (part.Table != nullptr) PrintTable(*part.Table, out);
        return true;
    }
    const auto tables = document.Tables();
    // The typed tape, a blank line, then the first table, with no "# " headings.
    if (choice.What == Kind::TypedAndTable) {
        if (tables.empty()) return Missing(err, "table");
        PrintTape(typedTape, out);
        WriteLine(out, "");
        PrintTable(*tables.front().second, out);
        return true;
    }
    // For All: every enabled tape, then every table, each headed by its name and followed by a
    // blank line; a document without tables still succeeds.
    for (const TCalculator* tape : document.EnabledTapes()) {
        PrintBlock(tape->TapeName(), out);
        PrintTape(*tape, out);
        WriteLine(out, "");
    }
    for (const auto& [name, table] : tables) {
        PrintBlock(name, out);
        PrintTable(*table, out);
        WriteLine(out, "");
    }
    return true;
}

bool NamesOnePart(const TShowChoice& choice) {
    return choice.What != TShowChoice::Kind::TypedAndTable && choice.What != TShowChoice::Kind::All;
}

bool WriteShownHtml(TTlyFile& document, const TShowChoice& choice, const TCalculator& typedTape,
                    const TStMediator& fileNameBus, const std::string& htmlFile, std::FILE* err) {
    TShownPart part;
    if (!FindShownPart(document, choice, typedTape, part, err)) return false;
    // With no table the tape is written; it is set, since FindShownPart succeeded.
    const TFileResult written = part.Table != nullptr
                                    ? WriteTableHtml(htmlFile, *part.Table, document.PageLayout(), &fileNameBus)
                                    : WriteTapeHtml(htmlFile, *part.Tape, document.PageLayout(), &fileNameBus);
    // The written flag decides, and on failure the reason goes to `err`.
    if (!written) WriteLine(err, CannotWriteInternetDocumentMessage(htmlFile, written.Reason));
    return written.Ok;
}

}  // namespace tally::cli
