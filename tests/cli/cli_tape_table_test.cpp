// tallyroll-cli tape with the results table, end to end: lines assigned to table columns
// through their Table Columns cells, table commands by name, and the table printed as the
// table text export writes it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/tape_run.h"

namespace tally::test {
namespace {

// Every test in this suite runs the command-line tool, so SetUp skips the test, rather than
// failing it, when TALLYROLL_CLI is unset.
class CliTapeTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("TALLYROLL_CLI") == nullptr) GTEST_SKIP() << "TALLYROLL_CLI is not set";
    }
};

// Two entries, each assigned by typing into its Table Columns cell, with an annotation that
// becomes the column heading; the cursor ends on the open last line.
constexpr const char* kTwoAssignedLines = "12+5+{Up}{Up}{Tab}1{Tab}Twelve{Tab}{Tab}2{Tab}Five{Tab}";

// Each case types its keys into a tape shown with the Line, Table Columns and Annotations columns,
// then prints what --show names. With "tape,table" the tape comes first, then an empty line, then
// the table, whose headings are quoted and whose cells are separated by tabs.
TEST_F(CliTapeTableTest, AssignedLinesAreCopiedToTheTable) {
    struct Case {
        std::string name;
        std::string keys;
        std::string show;
        std::string out;
        std::string err;  // the questions asked (answered OK)
    };
    // Assignments alone put no row into the table; each CopyToTable adds one row holding the
    // assigned entries 12.00 and 5.00. With line numbers shown, Cell=2,1 selects the Twelve
    // column, so its total is 12.00+12.00=24.00 on table row 4, below the separator on row 3, and
    // Five gets no total. After MoveColRight the tape's Table Columns cells read 2 and 1.
    const Case cases[] = {
        {"the tape shows the assignments", kTwoAssignedLines, "tape",
         "Line\tEntries\t \tTable Columns\tAnnotations\n1\t+12.00\t \t1\tTwelve\n2\t+5.00\t \t2\tFive\n"
         "3\t+\t \t\t\n"},
        {"a table without data prints nothing", kTwoAssignedLines, "table", ""},
        {"each copy adds one row",
         std::string(kTwoAssignedLines) + "[Table:CopyToTable][Table:CopyToTable]", "table",
         "\"Twelve\"\t\"Five\"\n12.00\t5.00\n12.00\t5.00\n"},
        {"line numbers and a total",
         std::string(kTwoAssignedLines) +
             "[Table:CopyToTable][Table:CopyToTable][Table:ShowLineNums=on][Table:Cell=2,1]"
             "[Table:ShowColTotal=on]",
         "table",
         "\"Line\"\t\"Twelve\"\t\"Five\"\n1\t12.00\t5.00\n2\t12.00\t5.00\n3\t\"==========\"\t\"\"\n4\t24.00\t\"\"\n"},
        {"moving a column renumbers the tape",
         std::string(kTwoAssignedLines) + "[Table:CopyToTable][Table:Cell=1,1][Table:MoveColRight]", "tape,table",
         "Line\tEntries\t \tTable Columns\tAnnotations\n1\t+12.00\t \t2\tTwelve\n2\t+5.00\t \t1\tFive\n"
         "3\t+\t \t\t\n\n\"Five\"\t\"Twelve\"\n5.00\t12.00\n"},
        {"a deleted line takes its column along",
         "12+5+{Up}{Up}{Tab}1{Tab}{Tab}{Tab}2{Tab}{Tab}[Table:CopyToTable]{Up}{Up}[DeleteLine]", "tape,table",
         "Line\tEntries\t \tTable Columns\tAnnotations\n1\t+5.00\t \t1\t\n2\t+\t \t\t\n\n\"\"\n5.00\n",
         "beep: \nconfirm: Confirm delete tape line assigned to a table column that contains data.  The table column will be "
         "removed from the table if you proceed.\n"},
        // On the open last line the Tab that leaves the annotation has no cell to go to; the
        // annotation still becomes the heading, and Enter there does the same.
        {"an annotation typed on the open line heads its column", "12{Tab}1{Tab}Rent{Tab}[CopyToTable]", "table",
         "\"Rent\"\n12\n"},
        {"an annotation ended by Enter on the open line heads its column", "12{Tab}1{Tab}Rent\n[CopyToTable]",
         "table", "\"Rent\"\n12\n"},
        {"reset removes every assignment", std::string(kTwoAssignedLines) + "[Table:ResetTable]", "tape",
         "Line\tEntries\t \tTable Columns\tAnnotations\n1\t+12.00\t \t\tTwelve\n2\t+5.00\t \t\tFive\n"
         "3\t+\t \t\t\n",
         "beep: \nconfirm: Confirm reset table.Resetting the table removes all data and column assignments.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The column set is fixed, so every expected tape starts with the same header row; only
        // --show and the keys change from case to case.
        const RunResult r = RunTape({"--columns", "line,table,annotations", "--show", c.show, "--keys", c.keys});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_F(CliTapeTableTest, RefusalsAndTheConfirmation) {
    struct Case {
        std::string name;
        std::string keys;
        std::string answer;
        std::string table;
        std::string err;
    };
    // The question comes after a beep that has no explanation.
    const std::string removeFirst = std::string(kTwoAssignedLines) + "[Table:CopyToTable]{Up}{Up}{Tab}{Backspace}{Tab}";
    // In the last case Cell=1,1 selects Twelve to give it a total, then Cell=1,2 selects its
    // second row, the separator of the total line, so the deletion is refused and the table keeps
    // its total.
    const Case cases[] = {
        {"cancel keeps the column", removeFirst, "cancel", "\"Twelve\"\t\"Five\"\n12.00\t5.00\n",
         "beep: \nconfirm: Confirm delete of table column that contains data.  The data in the table column will be lost "
         "if you proceed.\n"},
        {"OK deletes it", removeFirst, "ok", "\"Five\"\n5.00\n",
         "beep: \nconfirm: Confirm delete of table column that contains data.  The data in the table column will be lost "
         "if you proceed.\n"},
        {"no column 0", "12+{Up}{Tab}0{Tab}", "cancel", "",
         "beep: The number you are trying to enter is below the minimum table column number of 1.\n"},
        {"letters are refused", "12+{Up}{Tab}a", "cancel", "",
         "beep: Only digits are permitted in the Table Columns column.\n"},
        {"a total row cannot be deleted",
         std::string(kTwoAssignedLines) + "[Table:CopyToTable][Table:Cell=1,1][Table:ShowColTotal=on]"
                                          "[Table:Cell=1,2][Table:TableDeleteLine]",
         "cancel", "\"Twelve\"\t\"Five\"\n12.00\t5.00\n\"==========\"\t\"\"\n12.00\t\"\"\n",
         "beep: Can not directly delete a Table's Total Line.  Individually remove all column totals instead.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the table is printed, so the tape's own lines never appear in out.
        const RunResult r = RunTape({"--columns", "table,annotations", "--show", "table", "--answer", c.answer,
                                     "--keys", c.keys});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.table);
        EXPECT_EQ(r.err, c.err);
    }
}

// Each of these malformed table actions is a usage error with status 2: an unknown name, Cell with
// one number, a switch value other than on, a value on an action that takes none, and decimal
// places that are not a number or are above 15. The message must quote the action inside brackets;
// keys.substr(1, size - 2) drops the brackets before they are added back.
TEST_F(CliTapeTableTest, UnusableTableActionsAreUsageErrors) {
    for (const std::string keys : {"[Table:NoSuch]", "[Table:Cell=1]", "[Table:ShowColTotal=yes]",
                                   "[Table:CopyToTable=1]", "[Table:Decimals=x]", "[Table:Decimals=16]"}) {
        SCOPED_TRACE(keys);
        const RunResult r = RunTape({"--keys", keys});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("action [" + keys.substr(1, keys.size() - 2) + "]"), std::string::npos) << r.err;
    }
    // An unknown --show value is refused with the same usage status.
    EXPECT_EQ(RunTape({"--show", "paper", "--keys", "1"}).status, 2);
}

}  // namespace
}  // namespace tally::test
