// tallyroll-cli tape drives a whole document: the parts it enables, the page it shows (where
// keys go), and what --show prints of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/tape_run.h"

namespace {

using tally::test::RunResult;
using tally::test::RunTape;

// Every test is skipped, not failed, when the TALLYROLL_CLI environment variable is unset.
class CliTapeDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("TALLYROLL_CLI") == nullptr) GTEST_SKIP() << "TALLYROLL_CLI is not set";
    }
};

// 5+ goes to the main tape. Memory and the side tape are enabled, and the new aux tape Rent is
// shown, so 7+8 totals 15 there. View=Tape switches back, so 1 completes 5+1 = 6 on the main tape.
// The table is enabled last.
constexpr const char* kEveryPart = "5+[EnableMemory][EnableSideTape][NewAuxTape=Rent]7+8\n[View=Tape]1\n[EnableTable]";

// The table holds no data, so its block has only the "# Table A" heading.
TEST_F(CliTapeDocumentTest, ShowAllPrintsEveryTapeAndTheTableAsNamedBlocks) {
    const RunResult r = RunTape({"--show", "all", "--keys", kEveryPart});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Keys went to the auxiliary tape while it was shown, then to the main tape again; the
    // table brought the Table Columns column to every tape.
    EXPECT_EQ(r.out,
              "# Tape\nEntries\t \tTable Columns\n+5.00\t \t\n+1.00\t \t\n==========\t=\t\n6.00\tT\t\n\t \t\n\n"
              "# Memory\nEntries\t \tTable Columns\n\t \t\n\n"
              "# Side Tape\nEntries\t \tTable Columns\n\t \t\n\n"
              "# Aux A\nEntries\t \tTable Columns\n+7.00\t \t\n+8.00\t \t\n==========\t=\t\n15.00\tT\t\n\t \t\n\n"
              "# Table A\n\n");
}

TEST_F(CliTapeDocumentTest, ShowPicksOnePart) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    const std::string aux = "Entries\t \n+7.00\t \n==========\t=\n7.00\tT\n\t \n";
    const std::string main = "Entries\t \n+2.00\t \n==========\t=\n2.00\tT\n\t \n";
    // 2 totals on the main tape. NewAuxTape shows the new tape, so 7 totals there. That tape
    // answers both to its name Rent and to its label Aux A.
    const std::string keys = "2\n[NewAuxTape=Rent]7\n";
    // A part the document lacks gives status 1 and a message with no output. With --tape side, the
    // 4 typed in the last case does not reach the main tape.
    const Case cases[] = {
        {{"--keys", keys}, 0, main, ""},
        {{"--show", "main", "--keys", keys}, 0, main, ""},
        {{"--show", "aux:Rent", "--keys", keys}, 0, aux, ""},
        {{"--show", "aux:Aux A", "--keys", keys}, 0, aux, ""},
        {{"--show", "aux:Aux B", "--keys", keys}, 1, "", "tallyroll-cli tape: the document has no auxiliary tape 'Aux B'\n"},
        {{"--show", "memory", "--keys", keys}, 1, "", "tallyroll-cli tape: the document has no memory tape\n"},
        {{"--show", "side", "--tape", "side", "--keys", ""}, 0, "Entries\t \n\t \n", ""},
        {{"--show", "main", "--tape", "side", "--keys", "4\n"}, 0, "Entries\t \n\t \n", ""},
    };
    for (const Case& c : cases) {
        // args[1] is the --show value, or the keys in the case without --show.
        SCOPED_TRACE(c.args[1]);
        const RunResult r = RunTape(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_F(CliTapeDocumentTest, ViewMovesTheKeysAndRefusesWhatTheDocumentLacks) {
    // The first View=Memory is refused because memory is not yet enabled, so 3 goes to the main
    // tape. The 4 typed on the memory tape is refused. The 5 then continues the main series: 3 + 5
    // = 8.00 T.
    const RunResult r = RunTape({"--show", "all", "--keys", "[View=Memory]3\n[EnableMemory][View=Memory]4[View=Tape]5\n"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "beep: This file has no tape or table called \"Memory\".\n"
              "beep: Cannot enter data into a memory tape entry.\n");
    EXPECT_EQ(r.out,
              "# Tape\nEntries\t \n+3.00\t \n==========\t=\n3.00\tS\n+5.00\t \n==========\t=\n8.00\tT\n\t \n\n"
              "# Memory\nEntries\t \n\t \n\n");
}

TEST_F(CliTapeDocumentTest, MalformedDocumentActionsAreUsageErrors) {
    // An action missing its value, with an empty value, with an unrecognised value, or with an
    // unknown name is a usage error. The run exits 2 and prints no tape.
    for (const std::string keys : {"[View]", "[View=]", "[EnableMemory=yes]", "[DisableAuxTape]", "[New=x]"}) {
        SCOPED_TRACE(keys);
        const RunResult r = RunTape({"--keys", keys});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
    }
    // An aux: selector with no name after it is also a usage error.
    EXPECT_EQ(RunTape({"--show", "aux:", "--keys", "1"}).status, 2);
}

}  // namespace
