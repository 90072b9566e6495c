// tallyroll-cli tape runs the document's commands across tapes by name: memory, side tape and
// table functions, the recall of a memory entry and the lock modes, over whole typed sessions.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/tape_run.h"

namespace {

using tally::test::RunResult;
using tally::test::RunTape;

// Every test is skipped, not failed, when the TALLYROLL_CLI environment variable is unset.
class CliTapeCrossTapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("TALLYROLL_CLI") == nullptr) GTEST_SKIP() << "TALLYROLL_CLI is not set";
    }
};

// The memory tape after a single total of 17 is added: the entry, a rule, 17.00 marked T, a zero
// total 0.00 marked Z, and the empty line.
const std::string kMemory17 = "Entries\t \n+17.00\t \n==========\t=\n17.00\tT\n0.00\tZ\n\t \n";

// Each case runs the program once and must exit 0, print exactly its expected output and write
// nothing to standard error.
TEST_F(CliTapeCrossTapeTest, SessionsAcrossTapes) {
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string out;
    };
    // Some worked numbers. Under the plus lock, the totals 12+5 and 3+4 each reach memory once: 17
    // + 7 = 24.00. After the minus lock is set on top of the plus lock, memory holds only -17.00.
    // MemMinusTotal leaves memory at -17, so "-m" enters -(-17) and shows as +17.00. The side
    // total of 4+5 comes back through "s" as +9.00.
    const Case cases[] = {
        {"a total into memory",
         {"--show", "all", "--keys", "12+5\n[EnableMemory][MemPlusTotal]"},
         "# Tape\nEntries\t \n+12.00\t \n+5.00\t \n==========\t=\n17.00\tT\n\t \n\n# Memory\n" + kMemory17 + "\n"},
        {"the plus lock adds each total once",
         {"--show", "memory", "--keys", "[EnableMemory][MemPlusTotalLock]12+5\n\n3+4\n"},
         "Entries\t \n+17.00\t \n+7.00\t \n==========\t=\n24.00\tT\n0.00\tZ\n\t \n"},
        {"the minus lock after the plus lock",
         {"--show", "memory", "--keys", "[EnableMemory][MemPlusTotalLock][MemMinusTotalLock]12+5\n"},
         "Entries\t \n-17.00\t \n==========\t=\n-17.00\tT\n0.00\tZ\n\t \n"},
        {"the copy-to-side lock",
         {"--show", "side", "--keys", "[EnableSideTape][CopyToSideLock]12+5\n"},
         "Entries\t \n+12.00\t \n+5.00\t \n==========\t=\n17.00\tT\n0.00\tZ\n\t \n"},
        {"a side calculation brought back with its annotation",
         {"--show", "main", "--columns", "annotations", "--keys",
          "[EnableSideTape]12+[BeginSide]2+3\n{Up}{Tab}Parts{Tab}{Down}[EndSide]"},
         "Entries\t \tAnnotations\n+12.00\t \t\n+5.00\t \tParts\n"},
        {"the side total by its letter",
         {"--show", "main", "--keys", "[EnableSideTape][View=Side Tape]4+5\n[View=Tape]1+s"},
         "Entries\t \n+1.00\t \n+9.00\t \n"},
        {"a memory entry recalled by its letter",
         {"--show", "main", "--keys", "[EnableMemory]7\n[MemPlusTotal]\n+e[TeardownForMemEntryToEntry][MemEntryToEntry]"},
         "Entries\t \n+7.00\t \n==========\t=\n7.00\tT\n0.00\tZ\n+7.00\t \n"},
        {"the memory total by its letter, minus",
         {"--show", "main", "--keys", "12+5\n[EnableMemory][MemMinusTotal]\n1-m"},
         "Entries\t \n+12.00\t \n+5.00\t \n==========\t=\n17.00\tT\n0.00\tZ\n+1.00\t \n+17.00\t \n"},
        {"table functions by name",
         {"--columns", "line,table,annotations", "--show", "table", "--keys",
          "12+5+{Up}{Up}{Tab}1{Tab}Twelve{Tab}{Tab}2{Tab}Five{Tab}[CopyToTable][Table:Cell=1,1][MoveColRight]"},
         "\"Five\"\t\"Twelve\"\n5.00\t12.00\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same arguments run in every case; only the expected output differs.
        const RunResult r = RunTape(c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

// A refusal does not fail the run: the exit status stays 0, and each refusal is one "beep: " line
// on standard error.
TEST_F(CliTapeCrossTapeTest, RefusalsGoToStandardError) {
    struct Case {
        std::string keys;
        std::string err;
    };
    // In the last case, three of the eight commands are refused: MemPlusTotal before memory
    // exists, BeginSide before the side tape exists, and CopyToSide while the memory tape is
    // shown. The others add nothing to standard error.
    const Case cases[] = {
        {"12[EnableSideTape][BeginSide]",
         "beep: Cannot begin a side calculation unless the entry on the line containing the focus highlight is empty "
         "or contains only an arithmetic operator character.\n"},
        {"[EnableSideTape][BeginSide]2+3[EndSide]",
         "beep: Side tape calculation is incomplete.  Either complete the calculation and then press the END SIDE "
         "button or CANCEL it.  If you have created a Zero Total Line after the completed calculation, move the "
         "focus highlight to any line within the calculation series, and then press the END SIDE button.\n"},
        {"[EnableMemory][MemTotalToEntryLink]",
         "beep: There is no current memory total to link to.  If the memory tape is not empty, move the focus "
         "highlight to any line within the calculation series whose total you want to link to.\n"},
        {"[EnableSideTape]12+5[CopyToSide]",
         "beep: A calculation series must end with either a total line or a zero total line before the series can "
         "be copied to the side tape.\n"},
        {"[NewAuxTape=Rent][EnableSideTape][BeginSide][DisableAuxTape=Aux A]",
         "beep: Cannot remove Aux A while a side calculation started from it is in progress.  Either END the "
         "calculation or CANCEL it.\n"},
        // Without the part, or on the wrong tape, each command says why it does nothing (a table
        // command enables the table from the start).
        {"12+5\n[MemPlusTotal][BeginSide][CopyToTable][MoveLineUp][EnableMemory][View=Memory][EnableSideTape]"
         "[CopyToSide]",
         "beep: Memory is not enabled in this file.  Choose Options, Enable Memory first.\n"
         "beep: The side tape is not enabled in this file.  Choose Options, Enable Side Tape first.\n"
         "beep: Side calculations begin, bring their totals back and take copied series on the main tape or an "
         "auxiliary tape.  Show one of them first.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Only the status and standard error are checked; the printed tape is ignored.
        const RunResult r = RunTape({"--keys", c.keys});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_F(CliTapeCrossTapeTest, CopyToSideLeavesTheClipboardAlone) {
    char path[] = "/tmp/cli_side_clip_XXXXXX";
    // mkstemp creates the file and opens it. The descriptor is closed at once because only the
    // path is needed.
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    close(file);
    // The clipboard file is read at the start and written at the end.
    const std::string in = path;
    // in and out name the same file, so any change to its content shows that the run wrote
    // something other than what it read.
    const std::string& out = in;
    std::ofstream(in, std::ios::binary) << "[Tape Line]\r\nsomething the user copied\r\n";
    const RunResult r = RunTape({"--clipboard-in", in, "--clipboard-out", out, "--show", "side", "--keys",
                                 "[EnableSideTape][CopyToSideLock]12+5\n[CopyToSide]"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The series appears twice on the side tape: once through the copy-to-side lock when 12+5 is
    // totalled, and once through CopyToSide.
    EXPECT_EQ(r.out,
              "Entries\t \n+12.00\t \n+5.00\t \n==========\t=\n17.00\tT\n0.00\tZ\n"
              "+12.00\t \n+5.00\t \n==========\t=\n17.00\tT\n0.00\tZ\n\t \n");
    std::stringstream written;
    written << std::ifstream(out, std::ios::binary).rdbuf();
    // The clipboard still holds the user's line, with its CR LF line ends unchanged.
    EXPECT_EQ(written.str(), "[Tape Line]\r\nsomething the user copied\r\n");
    // The fixture has no temporary folder, so the test deletes its own file.
    std::remove(path);
}

TEST_F(CliTapeCrossTapeTest, CommandsTakeNoValue) {
    // A value after "=" on a command that takes none is a usage error: status 2, named in the
    // message.
    const RunResult r = RunTape({"--keys", "[MemPlusTotal=3]"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("action [MemPlusTotal=3] takes no value"), std::string::npos);
}

}  // namespace
