// Keeping recovery copies and offering them at the next start, on a clock of the test's own:
// a copy 2 s after the changes stop, gone once the document is saved, closed or back at its
// saved state and when the program ends normally; after a crash the next run restores each
// copy byte for byte as a changed document that keeps its file; damaged copies and the copies
// of a run that is still running are never opened.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "cli/scripted_session.h"
#include "platform/temp_folder.h"
#include "recovery/recovery_manager.h"
#include "tly/tly_file.h"

namespace tally {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every copy's header takes this fixed wall time, so its Written field can be compared exactly.
// With TZ set to UTC in SetUp, it shows as the minute that the expected question texts contain.
constexpr std::int64_t kWritten = 1702490592;  // 2023-12-13 18:03:12 UTC

// Each test gets a temporary folder whose state/recovery subfolder holds the copies and lock
// files, and a clock that moves only when the test moves now_.
class RecoveryTest : public ::testing::Test {
protected:
    // One run of the program: its documents, and its manager on the test's clock.
    struct TRun {
        // session is declared before manager, so it is built first and its file manager exists
        // when the manager takes it; the manager is also destroyed first. Swapping the two members
        // would hand the manager a file manager not yet built.
        TRun(RecoveryTest& test, const std::string& run) : manager(session.Files(), test.Setup(run)) {}
        test::TScriptedSession session;
        TRecoveryManager manager;
    };

    // Fixing TZ to UTC keeps the copy times in the expected texts the same on every machine; tzset
    // makes the C library read the variable again.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // TZ is unset and read again, so later tests in the process run on the default zone.
    void TearDown() override {
        ::unsetenv("TZ");
        ::tzset();
    }

    // Now reads now_ through the captured this at each call, so moving now_ moves the manager's
    // clock. The run name prefixes the files, as in 100-1.lock and 200-1-<serial>.recovery.
    TRecoverySetup Setup(const std::string& run) {
        TRecoverySetup setup;
        setup.Folder = folder_;
        setup.Now = [this] { return now_; };
        setup.WallTime = [] { return kWritten; };
        setup.Run = run;
        return setup;
    }
    // The clock moves on and the run's window ticks; the writes are waited for.
    void TickAfter(TRun& run, TRecoveryClock::duration wait) {
        // The clock moves before the tick so that the tick sees the new time, and Settle comes
        // last so that the test can look at the folder right after.
        now_ += wait;
        run.manager.Tick();
        run.manager.Settle();
    }
    // Only names, sorted, so they compare with expected lists whatever order the directory yields
    // them in.
    std::vector<fs::path> FolderFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        return files;
    }
    // The document text of an open document's copy; empty when there is none.
    static std::string CopiedText(TRun& run, const TTlyFile& document) {
        // Copies are compared with TlyDocumentText called with the same true flag.
        return ReadRecoveryCopy(run.manager.CopyFile(document)).DocumentText;
    }

    test::TTempFolder temp_;
    const fs::path folder_ = temp_.Path() / "state" / "recovery";
    TRecoveryClock::time_point now_{};
};

TEST_F(RecoveryTest, ACopyFollowsTheChangesAndGoesWithThem) {
    TRun run(*this, "100-1");
    // Failure is printed only when the manager did not become active, to give its reason.
    ASSERT_TRUE(run.manager.Active()) << run.manager.Failure();
    TTlyFile& document = run.session.Document();
    run.session.Keys("12+5+");
    // This tick at the current time is where the 2 s of quiet are counted from.
    TickAfter(run, 0s);
    // 1.9 s after that tick there must be no copy yet; the next 100 ms bring the quiet time to
    // exactly 2 s, and the copy is written.
    TickAfter(run, 1900ms);
    EXPECT_FALSE(fs::exists(run.manager.CopyFile(document))) << "not yet 2 s quiet";
    TickAfter(run, 100ms);
    EXPECT_EQ(CopiedText(run, document), TlyDocumentText(document, true));
    const TRecoveryCopyContents copy = ReadRecoveryCopy(run.manager.CopyFile(document));
    ASSERT_TRUE(copy.Header);
    EXPECT_EQ(copy.Header->DocumentFile, "") << "untitled";
    // Written comes from the setup's WallTime, not from now_.
    EXPECT_EQ(copy.Header->Written, kWritten);

    run.session.Keys("8+\n");
    // The new keys are seen by the tick 1 s later, so the copy is rewritten 2 s after that, at the
    // next tick, and it then holds the new text.
    TickAfter(run, 1s);
    TickAfter(run, 2s);
    EXPECT_EQ(CopiedText(run, document), TlyDocumentText(document, true));

    // An untitled document emptied again has nothing to recover, as Close has nothing to ask.
    run.session.Keys("[EraseTape]");
    // The tape is empty while the document still counts as changed, so the copy's removal here
    // rests on the emptiness, not on the modified flag.
    ASSERT_TRUE(document.IsModified());
    TickAfter(run, 0s);
    // Only the run's lock file is left: the earlier copy went at this tick.
    EXPECT_EQ(FolderFiles(), std::vector<fs::path>{"100-1.lock"});

    const std::string file = temp_.File("budget.tly");
    // From here on the document has a file, so the removals below concern a titled document.
    run.session.Keys("12+[SaveAs=" + file + "]");
    const struct {
        const char* Name;
        std::function<void(test::TScriptedSession&)> Action;
    } removals[] = {
        {"saved", [](test::TScriptedSession& s) { s.Keys("[Save]"); }},
        {"back at the saved state", [](test::TScriptedSession& s) { s.Keys("[Undo]"); }},
        {"closed, the changes dropped", [](test::TScriptedSession& s) { s.Files().CloseCurrentFile(); }},
    };
    // The cases run in order on one document. Each starts with a new change and a written copy,
    // and its action must remove the copy by the very next tick. The Undo case returns to the
    // state saved in the first case, and the Close case drops the changes of its own "3+".
    for (const auto& removal : removals) {
        run.session.Keys("3+");
        TickAfter(run, 0s);
        TickAfter(run, 2s);
        ASSERT_TRUE(fs::exists(run.manager.CopyFile(run.session.Document()))) << removal.Name;
        removal.Action(run.session);
        TickAfter(run, 0s);
        EXPECT_EQ(FolderFiles(), std::vector<fs::path>{"100-1.lock"}) << removal.Name;
    }

    // Leaving normally takes every copy and the run's lock file.
    run.session.Keys("6+[New]7+");
    TickAfter(run, 0s);
    TickAfter(run, 2s);
    // Two documents with changes each have a copy, which with the lock makes three files.
    EXPECT_EQ(FolderFiles().size(), 3u);
    // Leave removes the copies and the lock, so the folder ends empty.
    run.manager.Leave();
    EXPECT_EQ(FolderFiles(), std::vector<fs::path>{});
}

// The copy holds the document as the tick found it, while the lines go on changing during the
// write: entries typed, lines removed across the tape.
TEST_F(RecoveryTest, TheCopyHoldsTheDocumentAsTheTickFoundItWhileTheLinesGoOnChanging) {
    TRun run(*this, "100-1");
    TTlyFile& document = run.session.Document();
    TLineStore& lines = document.MainTape().Lines();
    // 50000 lines are inserted, and every line but the last gets an entry.
    lines.InsertLines(0, 50000);
    for (LineIndex line = 0; line + 1 < lines.LineCount(); ++line) lines.SetEntries(line, "+" + std::to_string(line));
    // The edits went straight to the line store, so the document is marked changed for the tick to
    // count from.
    document.SetStructureModified();
    TickAfter(run, 0s);
    // The clock reaches the 2 s mark without a tick, and the expected text is taken just before
    // the tick that starts the write.
    now_ += 2s;
    const std::string ticked = TlyDocumentText(document, true);
    run.manager.Tick();
    // These edits come after Tick and before Settle, so they may fall while the copy is being
    // written. Worked: the last round removes 3 lines at 49 × 997 = 48853, while 49853 lines are
    // left before it, so every removal lands inside the tape.
    for (int round = 0; round < 50; ++round) {
        lines.SetEntries(lines.LastLine(), std::to_string(round));
        lines.RemoveLines(round * 997, 3);
    }
    run.manager.Settle();
    // Without this check, edits that changed nothing would let the next expectation pass
    // trivially.
    EXPECT_NE(TlyDocumentText(document, true), ticked);
    EXPECT_EQ(CopiedText(run, document), ticked);
}

TEST_F(RecoveryTest, AfterACrashTheNextRunRestoresEachDocumentAsChangedKeepingItsFile) {
    const std::string file = temp_.File("budget.tly");
    std::string savedBytes;
    std::string titledText;
    std::string untitledText;
    {
        // The block ends the run by destroying it without Leave, as a crash would.
        TRun crashed(*this, "100-1");
        crashed.session.Keys("12+5+\n[EnableMemory][MemPlusTotal]");
        crashed.session.Keys("[SaveAs=" + file + "]");
        // The saved bytes are taken right after SaveAs; none of the keys after it are ever saved.
        savedBytes = test::ReadBytes(file);
        crashed.session.Keys("8+9\n[NewAuxTape]4+4\n");
        titledText = TlyDocumentText(crashed.session.Document(), true);
        // [New] makes a second, untitled document with changes of its own, so the next run has two
        // copies to offer.
        crashed.session.Keys("[New]3*4\n");
        untitledText = TlyDocumentText(crashed.session.Document(), true);
        TickAfter(crashed, 0s);
        TickAfter(crashed, 2s);
        // The run ends without leaving: its lock goes with it, its copies stay.
    }
    ASSERT_EQ(FolderFiles().size(), 3u);

    TRun next(*this, "200-1");
    // One Yes for each copy, taken in the order the questions come.
    next.session.Platform().QueueAnswer(TMessageBoxAnswer::Yes);
    next.session.Platform().QueueAnswer(TMessageBoxAnswer::Yes);
    next.manager.OfferLeftCopies();
    const std::vector<TAskedMessageBox>& asked = next.session.Platform().MessageBoxes();
    ASSERT_EQ(asked.size(), 2u);
    for (const TAskedMessageBox& box : asked) {
        EXPECT_EQ(box.Caption, kRecoveryCaption);
        EXPECT_EQ(box.Buttons, TMessageBoxButtons::YesNoCancel);
        EXPECT_EQ(box.Icon, TMessageBoxIcon::Question);
    }
    const std::string titledQuestion = "Tallyroll was not closed normally, and changes\r\nto \"budget.tly\" in \"" +
                                       temp_.Path().string() + "\"\r\nwere not saved.  A recovery copy of them was\r\n"
                                       "written 2023-12-13 18:03.\r\n\r\nDo you want to restore the changes?\r\n\r\n"
                                       "Yes: open them as a changed document; the file\r\nstays as it is until you "
                                       "save.\r\nNo: discard the recovery copy.\r\nCancel: keep it for the next start.";
    // The two copies may be offered in either order, so either question may be the titled one.
    EXPECT_TRUE(asked[0].Text == titledQuestion || asked[1].Text == titledQuestion) << asked[0].Text;

    TFileManager& files = next.session.Files();
    ASSERT_EQ(files.Count(), 2) << "the empty first document made room";
    TTlyFile* titled = files.FindFile(file);
    ASSERT_NE(titled, nullptr);
    // With documents numbered 1 and 2, the untitled one is whichever number the titled one does
    // not have.
    TTlyFile* untitled = files.DocumentByNumber(titled->FileNumber() == 1 ? 2 : 1);
    EXPECT_EQ(TlyDocumentText(*titled, true), titledText);
    EXPECT_EQ(TlyDocumentText(*untitled, true), untitledText);
    EXPECT_TRUE(titled->IsModified());
    EXPECT_TRUE(untitled->IsModified());
    EXPECT_TRUE(files.IsUntitled(*untitled));
    // Restoring leaves the file with the bytes it was saved with before the crash.
    EXPECT_EQ(test::ReadBytes(file), savedBytes) << "the file stays as it was until saved";
    // The copies are this run's now, until new ones replace them.
    EXPECT_EQ(FolderFiles(), (std::vector<fs::path>{"200-1-" + std::to_string(titled->Serial()) + ".recovery",
                                                    "200-1-" + std::to_string(untitled->Serial()) + ".recovery",
                                                    "200-1.lock"}));
    // No Undo leads back to a state on disk.
    files.ViewFile(titled->FileNumber());
    // The Undo takes back only the "1+", which leaves the restored text, still marked changed.
    next.session.Keys("1+[Undo]");
    EXPECT_TRUE(titled->IsModified());
    TickAfter(next, 0s);
    // The copy written after the undo equals the crashed run's text, so the undo went back exactly
    // to the restored state.
    TickAfter(next, 2s);
    EXPECT_EQ(CopiedText(next, *titled), titledText);
}

TEST_F(RecoveryTest, ADamagedCopyIsExplainedNeverOpenedAndMayBeDiscarded) {
    // The first case cuts 5 bytes off the end of this well-formed copy, which is the damage the
    // reason calls cut short.
    const std::string sound = RecoveryCopyText({"/home/ann/budget.tly", kWritten, 7}, "[Tallyroll File Version 3]\r\n");
    const struct {
        const char* Name;
        std::string Bytes;
        TMessageBoxAnswer Answer;
        std::string Reason;
    } copies[] = {
        {"100-1-1.recovery", sound.substr(0, sound.size() - 5), TMessageBoxAnswer::Yes,
         "of \"budget.tly\" in \"/home/ann\",\r\nwritten 2023-12-13 18:03,\r\ncannot be restored: it is cut short"},
        {"100-1-2.recovery", "\x01\x02garbage", TMessageBoxAnswer::Yes,
         "cannot be restored: it is not a Tallyroll recovery copy"},
        {"100-1-3.recovery", RecoveryCopyText({"", kWritten, 7}, "[Tallyroll File Version 3]\r\n[TapeData]\r\n1 S ?\r\n"),
         TMessageBoxAnswer::No, "of \"Untitled\",\r\nwritten 2023-12-13 18:03,\r\ncannot be restored: line T1 has an "
                                "unknown line indicator"},
    };
    // The copies are put in place before any run exists, so the folder is made here.
    fs::create_directories(folder_);
    for (const auto& copy : copies) test::WriteBytes((folder_ / copy.Name).string(), copy.Bytes);

    TRun run(*this, "200-1");
    // The sound header of the last copy asks first whether to restore it.
    run.session.Platform().QueueAnswer(copies[0].Answer);
    run.session.Platform().QueueAnswer(copies[1].Answer);
    run.session.Platform().QueueAnswer(TMessageBoxAnswer::Yes);
    run.session.Platform().QueueAnswer(copies[2].Answer);
    run.manager.OfferLeftCopies();

    const std::vector<TAskedMessageBox>& asked = run.session.Platform().MessageBoxes();
    ASSERT_EQ(asked.size(), 4u);
    // The restore question at index 2 is left out; the others are the three damage reports.
    const TAskedMessageBox* damaged[] = {&asked[0], &asked[1], &asked[3]};
    for (std::size_t i = 0; i < std::size(copies); ++i) {
        EXPECT_EQ(damaged[i]->Text, "The recovery copy\r\n\"" + (folder_ / copies[i].Name).string() + "\"\r\n" +
                                        copies[i].Reason +
                                        ".\r\n\r\nDo you want to discard it?\r\nNo keeps it for the next start.");
        EXPECT_EQ(damaged[i]->Buttons, TMessageBoxButtons::YesNo);
        EXPECT_EQ(damaged[i]->Icon, TMessageBoxIcon::Warning);
        // A Yes removes the copy, so only the third, answered No, is kept.
        EXPECT_EQ(fs::exists(folder_ / copies[i].Name), copies[i].Answer == TMessageBoxAnswer::No) << copies[i].Name;
    }
    // Nothing was opened, not even after the Yes to the third copy: the one document is the empty
    // starting one.
    EXPECT_EQ(run.session.Files().Count(), 1);
    EXPECT_TRUE(run.session.Document().IsEmpty());
    EXPECT_FALSE(run.session.Document().IsModified());
}

TEST_F(RecoveryTest, TheCopiesOfARunThatIsStillRunningAreNotOffered) {
    TRun running(*this, "100-1");
    running.session.Keys("12+5+");
    TickAfter(running, 0s);
    TickAfter(running, 2s);
    ASSERT_TRUE(fs::exists(running.manager.CopyFile(running.session.Document())));
    {
        // Run 100-1 still holds its lock, so the new run asks nothing about its copy.
        TRun starting(*this, "200-1");
        starting.manager.OfferLeftCopies();
        EXPECT_EQ(starting.session.Platform().MessageBoxes().size(), 0u);
    }
    // The copy outlives the starting run as well.
    EXPECT_TRUE(fs::exists(running.manager.CopyFile(running.session.Document())));
}

TEST_F(RecoveryTest, ACopyThatCannotBeWrittenIsExplainedOnceUntilOneIsWritten) {
    TRun run(*this, "100-1");
    TTlyFile& document = run.session.Document();
    const fs::path copy = run.manager.CopyFile(document);
    // A folder at the copy's path makes each write fail with the error text shown in the
    // explanation.
    fs::create_directories(copy / "in the way");
    run.session.Keys("12+5+");
    TickAfter(run, 0s);
    TickAfter(run, 2s);
    TickAfter(run, 0s);
    EXPECT_EQ(Notifier().LastBeepExplanation(),
              "Cannot write the recovery copy of \"Untitled\" (Is a directory).  Until one is written, the unsaved "
              "changes would be lost if Tallyroll or the computer stopped.");
    // The beep count after the first explanation; a second failed write for a new change must not
    // add to it.
    const int beeps = run.session.Platform().BeepCount();
    run.session.Keys("3+");
    TickAfter(run, 0s);
    TickAfter(run, 2s);
    TickAfter(run, 0s);
    EXPECT_EQ(run.session.Platform().BeepCount(), beeps) << "explained once";

    // With the folder gone, the next copy is written as usual.
    fs::remove_all(copy);
    run.session.Keys("4+");
    TickAfter(run, 0s);
    TickAfter(run, 2s);
    EXPECT_EQ(CopiedText(run, document), TlyDocumentText(document, true));
}

}  // namespace
}  // namespace tally
