// tallyroll-cli tape sends the window's file manager commands by their event names: documents
// opened, switched, saved and closed in one session, the answers in order with the beeps, and
// commands or values it cannot send refused before anything runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/tape_run.h"

namespace {

using tally::test::RunResult;
using tally::test::RunTape;

// Each test gets its own folder under /tmp, so files saved by one test never meet another's, and
// every test is skipped when the TALLYROLL_CLI environment variable is unset.
class CliTapeFileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("TALLYROLL_CLI") == nullptr) GTEST_SKIP() << "TALLYROLL_CLI is not set";
        // mkdtemp rewrites the six X's in place, so the template has to be a writable char array
        // rather than a string literal.
        char folder[] = "/tmp/cli_file_manager_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
    }
    void TearDown() override {
        // folder_ stays empty when SetUp skipped before making the folder, and then there is
        // nothing to remove.
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

// 12+ goes into Untitled(1), NewFile opens Untitled(2) and 1+ goes there, and the toggle shows
// Untitled(1) again, as the first answer confirms; closing it leaves only Untitled(2) in the list.
TEST_F(CliTapeFileManagerTest, DocumentsOpenedSwitchedAndClosedInOneSession) {
    // The second document is typed on, the first shown again and closed: the second is left.
    const RunResult closed = RunTape(
        {"--show", "main", "--keys",
         "12+[FileMgr_NewFile]1+[FileMgr_ToggleOpenFiles][FileMgr_GetCurrentFileName][FileMgr_CloseCurrentFile]"
         "[FileMgr_GetListOfOpenFiles]"});
    EXPECT_EQ(closed.status, 0);
    // The printed tape is the one still open: +1.00 from Untitled(2), not the 12 of the closed
    // first document.
    EXPECT_EQ(closed.out, "Entries\t \n+1.00\t \n+\t \n");
    // Answers go to stderr as "answer: Event=value", one line per asking command, in the order the
    // keys sent them.
    EXPECT_EQ(closed.err,
              "answer: FileMgr_GetCurrentFileName=Untitled(1)\nanswer: FileMgr_GetListOfOpenFiles=Untitled(2)\n");
}

TEST_F(CliTapeFileManagerTest, SavedThroughTheFileManagerAndOpenedAgain) {
    const std::string file = Path("budget.tly");
    const RunResult saved = RunTape(
        {"--show", "main", "--keys",
         "12+5\n[FileMgr_SaveCurrentFileAs=" + file + "][FileMgr_IsCurrentFileModified]"
         "[FileMgr_SaveFileByNameAs=Untitled(9)|" + Path("other.tly") + "]"
         "[FileMgr_NewFile][FileMgr_SaveFileByNameAs=Untitled(2)|" + file + "]"});
    // The refused saves fail the run; the one that went through is there.
    EXPECT_EQ(saved.status, 1);
    // Right after SaveCurrentFileAs the document counts as unmodified, so the first answer is
    // false. Untitled(9) was never opened. Saving the new Untitled(2) onto budget.tly is refused
    // because the first document already has that file name.
    EXPECT_EQ(saved.err,
              "answer: FileMgr_IsCurrentFileModified=false\n"
              "answer: FileMgr_SaveFileByNameAs=Save not done. No open file has the name \"Untitled(9)\".\n"
              "answer: FileMgr_SaveFileByNameAs=Save not done. Another open file has the same file name.\n");
    // A refused save writes nothing to the target path.
    EXPECT_FALSE(std::filesystem::exists(Path("other.tly")));

    const std::string missing = Path("missing.tly");
    const RunResult opened = RunTape(
        {"--show", "main", "--keys", "[FileMgr_OpenFile=" + file + "][FileMgr_OpenFile=" + missing + "]"});
    EXPECT_EQ(opened.status, 0);
    // The reopened file shows 12 and 5 with their total 17 marked T, so the document saved before
    // the refusals is intact.
    EXPECT_EQ(opened.out, "Entries\t \n+12.00\t \n+5.00\t \n==========\t=\n17.00\tT\n\t \n");
    // A missing file beeps, shows a message and answers false, and the run still ends with status
    // 0; only the refused saves above made a run fail.
    EXPECT_EQ(opened.err, "answer: FileMgr_OpenFile=true\nbeep: File \"" + missing + "\" does not exist.\nmessage: File \"" +
                              missing + "\" does not exist.\nanswer: FileMgr_OpenFile=false\n");
}

// File names keep their letters whichever way they are given: an option, a command's value,
// an answer or a message.
TEST_F(CliTapeFileManagerTest, FileNamesWithLettersBeyondAsciiKeepThem) {
    // Both names carry a letter outside ASCII, given as its UTF-8 bytes, so the path has to pass
    // through the options, the command value and the answer byte for byte.
    const std::string saved = Path("Th\xC3\xA9.tly");
    const std::string missing = Path("Caf\xC3\xA9.tly");
    const RunResult result =
        RunTape({"--keys", "1+[FileMgr_SaveCurrentFileAs=" + saved + "][FileMgr_GetCurrentFileName]"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(std::filesystem::exists(saved));
    // The answer gives back the full path with the same bytes it was saved under.
    EXPECT_EQ(result.err, "answer: FileMgr_GetCurrentFileName=" + saved + "\n");

    const RunResult reopened = RunTape({"--open", saved, "--keys", "[FileMgr_OpenFile=" + missing + "]"});
    EXPECT_EQ(reopened.status, 0);
    EXPECT_EQ(reopened.out, "Entries\t \n+1.00\t \n+\t \n");
    EXPECT_EQ(reopened.err, "beep: File \"" + missing + "\" does not exist.\nmessage: File \"" + missing +
                                "\" does not exist.\nanswer: FileMgr_OpenFile=false\n");
    // A missing file given to --open is reported in its own wording, without the beep and answer
    // lines that the command produces.
    const RunResult notOpened = RunTape({"--open", missing, "--keys", ""});
    EXPECT_EQ(notOpened.err, "Cannot open file \"" + missing + "\".  The file does not exist.\n");
}

// The decimal places are set before any entry, so every line, the total included, prints with
// three places.
TEST_F(CliTapeFileManagerTest, TapeCommandsAndTheirAnswers) {
    const RunResult result = RunTape(
        {"--show", "main", "--keys",
         "[FileMgr_SpecifyTapeDecimalPlaces=3]1+2\n[FileMgr_GetCurrentTapeDecimalPlaces]"
         "[FileMgr_PerformConfigureTapeAction=ShowLinks,true]"});
    EXPECT_EQ(result.status, 0);
    // With links shown the tape prints a Line column and a Links column; the Links column stays
    // empty because no line is linked.
    EXPECT_EQ(result.out, "Line\tEntries\t \tLinks\n1\t+1.000\t \t\n2\t+2.000\t \t\n3\t==========\t=\t\n4\t3.000\tT\t\n5\t\t \t\n");
    EXPECT_EQ(result.err, "answer: FileMgr_GetCurrentTapeDecimalPlaces=3\n");
}

// A name typed in another letter case is the event's; the answer names it as the program does.
TEST_F(CliTapeFileManagerTest, EventNamesAreFoundWhateverTheirLetterCase) {
    // One event name is all lower case and the other all upper case, and both still reach their
    // events.
    const RunResult result =
        RunTape({"--show", "main", "--keys", "[filemgr_specifytapedecimalplaces=1]4+[FILEMGR_GETCURRENTTAPEDECIMALPLACES]"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Entries\t \n+4.0\t \n+\t \n");
    // The answer spells the event the way the program registers it, not the way it was typed.
    EXPECT_EQ(result.err, "answer: FileMgr_GetCurrentTapeDecimalPlaces=1\n");
}

TEST_F(CliTapeFileManagerTest, CommandsAndValuesItCannotSendAreRefusedFirst) {
    // Every case types 12+ first, so an empty stdout shows that the refusal came before any key
    // was typed.
    const std::pair<std::string, std::string> cases[] = {
        {"12+[FileMgr_NoSuchCommand]", "action [FileMgr_NoSuchCommand] is not a file manager command the tool can send"},
        {"12+[FileMgr_GetCurrentFileState]", "action [FileMgr_GetCurrentFileState] is not a file manager command"},
        {"12+[FileMgr_SpecifyTapeDecimalPlaces=two]", "action [FileMgr_SpecifyTapeDecimalPlaces=two] needs a whole number"},
        {"12+[FileMgr_SpecifyTapeDecimalPlaces]", "needs a whole number"},
        {"12+[FileMgr_NewFile=x]", "action [FileMgr_NewFile=x] takes no value"},
        {"12+[FileMgr_EnableMemory=yes]", "needs true or false"},
        {"12+[FileMgr_PerformConfigureTapeAction=ShowLinks]", "needs an action, a comma and true or false"},
        {"12+[FileMgr_SaveFileByNameAs=" + Path("x.tly") + "]", "needs two file names separated by |"},
    };
    // The structured binding splits each pair into the keys to send and the text the refusal must
    // contain.
    for (const auto& [keys, refusal] : cases) {
        const RunResult result = RunTape({"--keys", keys});
        // Status 2 marks a refusal; the streamed keys name the failing case in the test output.
        EXPECT_EQ(result.status, 2) << keys;
        // Some refusals are matched only by their tail, because the value shown in front of it is
        // missing or differs from case to case.
        EXPECT_NE(result.err.find(refusal), std::string::npos) << keys << "\n" << result.err;
        EXPECT_EQ(result.out, "") << keys;
    }
}

}  // namespace
