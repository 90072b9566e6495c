/*
 * Turns a document into text listing what its file form keeps, one item per line, so two documents
 * can be compared for equal file content by comparing two strings. DumpDocument writes the
 * rounding method, then each tape through DumpTape in a fixed order: main, memory and side when
 * present, then the auxiliary tapes. After the tapes come each table with its notes and saved
 * cells, the page layout's tape and table flags, the print fields and both report settings.
 * DumpTape writes one header line of the tape's options, its shown columns with widths, its notes
 * and each line's four texts. Booleans stream as 0 or 1 with no separator, so a flag run such as
 * "101" reads in field order.
 */
#pragma once
// Everything a ".tly" file holds of a document, read from the document's model itself, one
// item a line: two documents are equal for the file when their dumps are.

#include <sstream>
#include <string>

#include "engine/tape/calculator.h"
#include "output/page_model.h"
#include "settings/tape_page_layout.h"
#include "table/results_table.h"
#include "tly/tly_document_parts.h"

namespace tally::test {

// The label comes from the document, not the tape, so both are needed. The three item-count flags
// stream as one digit run such as "101", and decimals and total type are written side by side.
inline void DumpTape(std::ostringstream& out, const ITlyDocumentParts& document, TCalculator& tape) {
    out << "tape " << tape.TapeName() << " label " << document.TapeLabel(tape) << " title " << tape.Title()
        << " heading " << tape.PageHeader() << " thousands " << tape.ShowThousands() << " option "
        << tape.DataEntryOption() << " counts " << tape.ShowSeriesTotalItemCount() << tape.ShowGroupTotalItemCount()
        << tape.ShowGrandTotalItemCount() << " open " << tape.OpenSeriesDecimalPlaces() << tape.OpenSeriesTotalType()
        << "\n";
    // Only shown columns are listed; a hidden column's width never appears.
    for (const TTapeColumn column : tape.ShownColumns()) {
        out << "column " << static_cast<int>(column) << " " << tape.ColumnWidth(column) << "\n";
    }
    for (const std::string& note : tape.NoteLines()) out << "note " << note << "\n";
    const TLineStore& lines = tape.Lines();
    // Each line reads as "index|indicator|entries|params|annotations", with indices from 0.
    for (LineIndex line = 0; line < lines.LineCount(); ++line) {
        out << line << "|" << lines.Indicator(line) << "|" << lines.Entries(line) << "|" << lines.ParamsText(line)
            << "|" << lines.Annotations(line) << "\n";
    }
}

// The file holds the number of column groups only while it is not calculated.
inline std::string ColumnGroupsText(const TColumnGroups& groups) {
    // With AutoCalc set the count is replaced by "auto", so documents that differ only in an
    // unused count dump alike.
    return groups.AutoCalc ? std::string("auto") : std::to_string(groups.Count);
}

inline std::string DumpDocument(ITlyDocumentParts& document) {
    std::ostringstream out;
    out << "rounding " << static_cast<int>(document.RoundingMethod()) << "\n";
    DumpTape(out, document, document.MainTape());
    // Memory and side tapes are optional; a null pointer skips them.
    if (TCalculator* memory = document.MemoryTape()) DumpTape(out, document, *memory);
    if (TCalculator* side = document.SideTape()) DumpTape(out, document, *side);
    // The pair's name goes unused because DumpTape writes the tape's own name.
    for (const auto& [name, tape] : document.AuxiliaryTapes()) DumpTape(out, document, *tape);
    for (const auto& [name, table] : document.Tables()) {
        out << table->TableName() << " " << table->RowCount() << "x" << table->ColumnCount() << " "
            << table->ShowThousands() << " " << table->Title() << "|" << table->PageHeading() << "\n";
        for (const std::string& note : table->NoteLines()) out << "note " << note << "\n";
        // Each saved cell as "row,column,kind=text".
        for (const TTableSaveItem& item : table->SaveItems()) {
            out << item.Row << "," << item.Column << "," << item.Kind << "=" << item.Text << "\n";
        }
    }
    const TTapePageLayout& layout = document.PageLayout();
    const TTapePrintFlags& tapeFlags = layout.TapeFlags();
    const TTablePrintFlags& tableFlags = layout.TableFlags();
    // Ten flags as one digit run, then the three highlight colours separated by spaces.
    out << "tapeflags " << tapeFlags.ShowPageNumbers << tapeFlags.ShowColHeadings << tapeFlags.ShowColLines
        << tapeFlags.ShowRowLines << tapeFlags.ShowFilenameFooter << tapeFlags.ShowTapeBorderLines
        << tapeFlags.PrintEmbedDashedLine << tapeFlags.PrintEmbedHiliteColor << tapeFlags.PrintGrandTotalHiliteColor
        << tapeFlags.PrintGroupTotalHiliteColor << " " << tapeFlags.EmbedPrintHiliteColor << " "
        << tapeFlags.GrandTotalPrintHiliteColor << " " << tapeFlags.GroupTotalPrintHiliteColor << " groups "
        << ColumnGroupsText(layout.TapeColumnGroups()) << "\n";
    // The file holds the lines per group only while blank lines are shown.
    out << "tableflags " << tableFlags.ShowPageNumbers << tableFlags.ShowColHeadings << tableFlags.ShowColLines
        << tableFlags.ShowRowLines << tableFlags.ShowBlankLines << tableFlags.ShowFilenameFooter
        << tableFlags.ShowBorderLines << " lines "
        << (tableFlags.ShowBlankLines ? std::to_string(layout.TableLinesPerGroup()) : std::string("-")) << " groups "
        << ColumnGroupsText(layout.TableColumnGroups()) << "\n";
    for (const TPrintFieldsListItem& field : layout.PrintFields()) {
        out << "print " << field.PrintColNum << " " << static_cast<int>(field.Kind) << "\n";
    }
    // Tape report first, then table report: units as an integer, four margins, font name and size,
    // orientation.
    for (TWyn_ReportProperties* report : {&document.TapeReportProps(), &document.TableReportProps()}) {
        out << "report " << static_cast<int>(report->Units()) << " " << report->LeftMargin() << " "
            << report->TopMargin() << " " << report->RightMargin() << " " << report->BottomMargin() << " "
            << report->Font.Name << " " << report->Font.Size << " " << report->Orientation() << "\n";
    }
    return out.str();
}

}  // namespace tally::test
