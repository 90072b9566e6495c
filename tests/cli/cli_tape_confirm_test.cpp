// The questions before commands that throw data away, as tallyroll-cli asks them: each rule's
// text on standard error after its beep, OK runs the command, Cancel leaves the document as it was (compared
// through its saved file).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tape_run.h"

namespace tally::test {
namespace {

namespace fs = std::filesystem;

class CliTapeConfirmTest : public ::testing::Test {
protected:
    CliTapeConfirmTest() {
        char pattern[] = "/tmp/cli_confirm_XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so the pattern has to be a writable array rather
        // than a string literal; each fixture gets its own new folder.
        folder_ = mkdtemp(pattern);
    }
    // Removes the folder and everything in it, including the saved document and settings file that
    // Saved writes there.
    ~CliTapeConfirmTest() override { fs::remove_all(folder_); }

    // The document after the keys, saved; random link and column ids read as "#".
    std::string Saved(const std::string& keys, const std::string& answer, const std::string& settings,
                      RunResult& run) {
        const fs::path file = folder_ / "saved.tly";
        // Deleting the previous save first means a run that does not save cannot hand back the
        // document an earlier case left behind.
        fs::remove(file);
        std::vector<std::string> args{"--answer", answer, "--save", file.string(), "--keys", keys};
        // An empty settings string leaves out --settings altogether, so the run uses its own
        // confirmation options.
        if (!settings.empty()) {
            const fs::path ini = folder_ / "tallyroll.ini";
            // Each case supplies key=value lines that end in a newline, and they go under the
            // [Confirmation Options] header.
            std::ofstream(ini) << "[Confirmation Options]\n" << settings;
            args.insert(args.begin(), {"--settings", ini.string()});
        }
        // run is an out parameter so the caller can compare what each run wrote to standard error.
        run = RunTape(args);
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Sixteen-digit ids change from run to run. Masking them with "#" lets two saves of the
        // same document compare equal. The regex is static, so it is built only once.
        static const std::regex randomNumber("[0-9]{16}");
        return std::regex_replace(text.str(), randomNumber, "#");
    }

    fs::path folder_;
};

// Each case runs three times: the setup alone, answered OK, gives the baseline; then the setup
// plus the step, answered Cancel; then the setup plus the step, answered OK.
TEST_F(CliTapeConfirmTest, EachRuleAsksItsQuestionAndCancelChangesNothing) {
    struct Case {
        std::string setup;
        std::string step;
        std::string settings;
        std::string question;  // without its line breaks; empty: none is asked
    };
    // Enables the table and enters 7+8. It then assigns a tape line to table column 1 and copies
    // it to the table, so later steps meet a column that holds data.
    const std::string table = "[EnableTable]7+8\n{Up}{Tab}1{Tab}{Tab}[CopyToTable]";
    const Case cases[] = {
        {"12+5\n{Up}{Up}{Up}", "[DeleteLine]", "", ""},
        {"12+5\n{Up}{Up}{Up}", "[DeleteLine]", "ConfirmDeleteLine=1\n", "Confirm delete tape line."},
        {table + "{Up}", "[DeleteLine]", "ConfirmDeleteTableColumn=1\n",
         "Confirm delete tape line assigned to a table column that contains data.  The table column will be "
         "removed from the table if you proceed."},
        {"12+5\n\n{Up}", "[DeleteSeries]", "", "Confirm delete calculation series."},
        {"12\n\n{Up}", "[DeleteSeries]", "", ""},
        {"12+5\n\n{Up}", "[DeleteSeries]", "ConfirmDeleteSeries=0\n", ""},
        {"12+5\n", "[EraseTape]", "", "Confirm erase tape."},
        {table, "[EraseTape]", "",
         "Confirm erase Tape that will also delete one or more table columns containing data.  The table columns "
         "will be removed from the table if you proceed."},
        {"[EnableMemory]12+5\n[MemPlusTotal]", "[MemClear]", "", "Confirm clear Memory."},
        {"[EnableMemory]12+5\n[MemPlusTotal]", "[MemClear]", "ConfirmEraseTape=0\n", ""},
        // Disabling a part that holds lines asks whatever the settings say.
        {"[EnableMemory]12+5\n[MemPlusTotal]", "[EnableMemory=off]", "ConfirmEraseTape=0\n",
         "Confirm disable Memory.  The The contents of the Memory Tape will be lost if you proceed."},
        {"[EnableSideTape][View=Side Tape]4+5\n[View=Tape]", "[EnableSideTape=off]", "",
         "Confirm disable Side Tape.  The contents of the Side Tape will be lost if you proceed."},
        {"[NewAuxTape=Rent]4\n[View=Tape]", "[DisableAuxTape=Aux A]", "",
         "Confirm disable Auxiliary Tape \"Aux A - Rent\".  The contents of the Auxiliary Tape will be lost if "
         "you proceed."},
        {table, "[EnableTable=off]", "", "Confirm disable table.  The contents of the table will be lost if you proceed."},
        {"[EnableAnnots]12{Tab}{Tab}Rent\n", "[EnableAnnots=off]", "",
         "Confirm disable tape annotations.  The contents of the annotations columns of all enabled tapes in this "
         "file will be lost if you proceed."},
        {table, "[Table:TableDeleteCol]", "", "Confirm delete table column."},
        {table, "[Table:TableDeleteLine]", "ConfirmDeleteTableLine=1\n", "Confirm delete table line."},
        {table, "[Table:EmptyTable]", "",
         "Confirm empty table.Emptying the table removes all data but leaves the table columns assigned to tape "
         "lines."},
        {table, "[Table:ResetTable]", "", "Confirm reset table.Resetting the table removes all data and column assignments."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup + c.step + " " + c.settings);
        RunResult without;
        RunResult cancelled;
        RunResult confirmed;
        // Only the baseline's standard error is used here. Its length marks where the step's own
        // output begins.
        const std::string before = Saved(c.setup, "ok", c.settings, without);
        const std::string afterCancel = Saved(c.setup + c.step, "cancel", c.settings, cancelled);
        const std::string afterOk = Saved(c.setup + c.step, "ok", c.settings, confirmed);
        ASSERT_EQ(confirmed.status, 0) << confirmed.err;
        // The question comes after the default beep, which explains nothing of its own.
        const std::string asked = c.question.empty() ? std::string() : "beep: \nconfirm: " + c.question + "\n";
        // The substring after the baseline's error text holds only what the step added. When no
        // question is expected, asked is empty, so the step must print nothing at all.
        EXPECT_EQ(confirmed.err.substr(without.err.size()), asked);
        // Answering OK must change the saved document in every case, including those where nothing
        // is asked.
        EXPECT_NE(afterOk, before);
        // When no question is asked, Cancel has nothing to answer, so the cancelled run is not
        // checked.
        if (c.question.empty()) continue;
        EXPECT_EQ(cancelled.err.substr(without.err.size()), asked);
        // With the random ids masked, a cancelled step must leave the saved file byte for byte as
        // the baseline.
        EXPECT_EQ(afterCancel, before);
    }
}

// Delete Line on the last line is refused whatever the settings: nothing is asked.
TEST_F(CliTapeConfirmTest, TheLastLineIsNeverDeleted) {
    // One RunResult serves both calls, so the check below sees only the second run's standard
    // error.
    RunResult run;
    const std::string before = Saved("12+5\n", "ok", "", run);
    // ConfirmDeleteLine is turned on to show that the refusal comes before any question would be
    // asked.
    const std::string after = Saved("12+5\n[DeleteLine]", "ok", "ConfirmDeleteLine=1\nConfirmDeleteTableColumn=0\n", run);
    EXPECT_EQ(run.err, "beep: Cannot delete the last tape line.\n");
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace tally::test
