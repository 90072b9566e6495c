#pragma once
// The tape fixture of the printed pages with what the written documents (HTML, Word) add: the
// page layout's choices changed in place, lines with their running totals, a tape with every
// kind of closing line, a filled results table and a folder for the files.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "output/tape_print_fixture.h"
#include "platform/temp_folder.h"
#include "table/results_table.h"

namespace tally {

// What libxml2's parser reports on the file, read as XML or with options such as "--html":
// empty when it reads it without an error or a warning.
inline std::string XmllintComplaints(const std::string& fileName, std::string_view options = {}) {
    const std::string command = "xmllint " + std::string(options) + " --noout '" + fileName + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return "xmllint could not be started";
    std::string output;
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, count);
    const int status = ::pclose(pipe);
    if (status != 0 && output.empty()) output = "xmllint failed (is libxml2-utils installed?)";
    return output;
}

class DocumentOutputTest : public TapePrintTest {
protected:
    void SetTableFlags(const std::function<void(TTablePrintFlags&)>& change) {
        TTablePrintFlags flags = layout_.TableFlags();
        change(flags);
        layout_.SetTableFlags(flags);
    }
    void SetTapeFlags(const std::function<void(TTapePrintFlags&)>& change) {
        TTapePrintFlags flags = layout_.TapeFlags();
        change(flags);
        layout_.SetTapeFlags(flags);
    }

    LineIndex AddCells(std::string entries, std::string indicator, std::string runningTotal,
                       std::string seriesType = "", std::string annotation = "") {
        const LineIndex line = AddLine(std::move(entries), std::move(indicator), std::move(seriesType),
                                       std::move(annotation));
        tape_.Lines().SetCell(line, TLineColumn::RunningTotal, runningTotal);
        return line;
    }

    // A series, a zero total, a group range, a grand range, an embedded series and a series
    // closed by an old file's ">" line.
    void AddSeriesOfEveryKind() {
        AddCells("+1,250.50", " ", "1,250.50", "", "Rent");
        AddCells("+380.25", " ", "1,630.75");
        AddCells("==========", "=", "");
        AddCells("1,630.75", "T", "1,630.75");
        AddCells("0.00", "Z", "");
        AddCells("", "[", "", "gro");
        AddCells("+10.00", " ", "10.00", "gro");
        AddCells("10.00", "T", "10.00", "gro");
        AddCells("0.00", "Z", "", "gro");
        AddCells("10.00", "g", "", "gro");
        AddCells("", "]", "", "gro");
        AddCells("", "{", "", "gra");
        AddCells("10.00", "G", "", "gra");
        AddCells("", "}", "", "gra");
        AddCells("+2.00", " ", "2.00");
        AddCells("", "(", "", "e");
        AddCells("+3.00", " ", "3.00", "e");
        AddCells("X4.00", " ", "12.00", "e");
        AddCells("12.00", "T", "12.00", "e");
        AddCells("", ")", "", "e");
        AddCells("+12.00", " ", "14.00", "", "from the brackets");
        AddCells("14.00", "T", "14.00");
        AddCells("", ">", "");
    }

    // Line numbers, two data columns (one of them headed on two lines, with a total), the
    // annotation column; three data rows and the total rows.
    void FillTable() {
        table_.AddDataColumn("id1", 1, "Amount");
        table_.AddDataColumn("id2", 2, "  Net;Amount ");
        table_.SetLineNumbersShown(true);
        table_.SetAnnotationsShown(true);
        table_.SetCurrentCell(2, 1);
        table_.SetCurrentColumnTotalShown(true);
        ASSERT_TRUE(table_.PutValue(2, 1, "1,000.00"));
        ASSERT_TRUE(table_.PutValue(3, 1, "-2.50"));
        ASSERT_TRUE(table_.PutValue(2, 2, "12.25"));
        ASSERT_TRUE(table_.PutValue(2, 3, "1.50"));
        ASSERT_TRUE(table_.SetAnnotation(1, "first row"));
    }

    test::TTempFolder folder_;
    TResultsTable table_;
};

}  // namespace tally
