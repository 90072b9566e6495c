// Undo and Redo of whole documents: every kind of step is taken back to the document file
// byte for byte and put back again; a long random session is undone to its start and redone
// to its end; the changed mark follows the saved state. Sessions are written in the key
// notation of `tallyroll-cli tape` and run in this process through the command registry.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cli/scripted_session.h"
#include "commands/command_registry.h"
#include "foundation/notifications/notifier.h"
#include "links/link_manager.h"
#include "tly/tly_file.h"

namespace tally {
namespace {

using namespace cli;

// The shared session, with what the undo tests read of it.
class UndoSession : public test::TScriptedSession {
public:
    // The document as Save writes it.
    std::string Text() { return TlyDocumentText(Document(), true); }
    TUndoHistory& History() { return Document().History(); }
    bool Can(std::string_view name) { return CanRunCommand(Context(), *FindCommand(name)); }
    std::string Caption(std::string_view name) { return FindCommand(name)->CaptionNow(Context()); }
};

// Empty when the texts are equal, else the first line where they differ.
std::string FirstDifference(std::string_view actual, std::string_view expected) {
    if (actual == expected) return {};
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    const std::size_t line = actual.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t start = line == std::string_view::npos ? 0 : line + 1;
    const auto lineAt = [start](std::string_view text) { return std::string(text.substr(start, text.find('\r', start) - start)); };
    return "got \"" + lineAt(actual) + "\", expected \"" + lineAt(expected) + "\"";
}

struct TStepCase {
    const char* Name;
    // What the document holds first, and the one step taken back and put back.
    const char* Setup;
    const char* Step;
};

class UndoStepTest : public ::testing::TestWithParam<TStepCase> {};

TEST_P(UndoStepTest, UndoGivesBackTheFileAndRedoTheChangedOne) {
    UndoSession session;
    session.Keys(GetParam().Setup);
    // The step starts on its own (typing after the setup would join the setup's last entry).
    session.Keys("[Undo][Redo]");
    const std::string before = session.Text();
    session.Keys(GetParam().Step);
    const std::string after = session.Text();
    ASSERT_NE(FirstDifference(after, before), "") << "the step changed nothing";

    session.Keys("[Undo]");
    EXPECT_EQ(FirstDifference(session.Text(), before), "") << "undone";
    session.Keys("[Redo]");
    EXPECT_EQ(FirstDifference(session.Text(), after), "") << "redone";
    // And again, from what Redo rebuilt.
    session.Keys("[Undo]");
    EXPECT_EQ(FirstDifference(session.Text(), before), "") << "undone again";
    session.Keys("[Redo]");
    EXPECT_EQ(FirstDifference(session.Text(), after), "") << "redone again";
    // Typing goes on from the restored tape as from the original one.
    session.Keys("7+\n");
    EXPECT_NE(session.Text(), after);
}

// Two closed series, the focus on the open line after them.
constexpr const char* kSeries = "12+5+8-\n\n20+30+\n\n";
constexpr const char* kLinkMade = "[NewAuxTape]12+5+\n[View=Tape]30+{Up}[CopyAsLinkSource][View=Aux A][PasteAsLinkDest]";

INSTANTIATE_TEST_SUITE_P(
    EveryKind, UndoStepTest,
    ::testing::Values(
        TStepCase{"Entry", kSeries, "44+"},
        // Typing that changes more than lines: a column widened, a table row copied by the lock.
        TStepCase{"EntryWidensItsColumn", kSeries, "123456789012.34+"},
        TStepCase{"CopyToTableLockRun", "[EnableTable]7+8\n{Up}{Tab}1{Tab}[Table:CopyToTableLock]3+4", "\n"},
        TStepCase{"EnterTotal", "12+5+", "\n"},
        TStepCase{"EntryEditedInPlace", kSeries, "{Up}{Up}{Up}{Up}{SelectAll}99\n"},
        TStepCase{"EraseTape", kSeries, "[EraseTape]"},
        TStepCase{"DeleteLine", kSeries, "{Up}{Up}{Up}{Up}{Up}[DeleteLine]"},
        TStepCase{"InsertLine", kSeries, "{Up}{Up}[InsertLine]"},
        TStepCase{"ZeroTotal", "12+5+", "[ZeroTotal]"},
        TStepCase{"SortSeries", "9+3+7+1+", "{Up}[SortSmallToLarge]"},
        TStepCase{"LineCut", kSeries, "{Up}{Up}{Up}{Up}{Up}[LineCut]"},
        TStepCase{"LinePaste", "12+5+8+{Up}[LineCopy]{Up}", "[LinePaste]"},
        TStepCase{"GroupTotal", kSeries, "[InsertGroupTotal]"},
        TStepCase{"GrandTotal", "1+2\n\n[InsertGroupTotal]3+4\n\n[InsertGroupTotal]", "[InsertGrandTotal]"},
        TStepCase{"EmbeddedSeries", "12+5+", "[InsertNewEmbeddedSeries]"},
        TStepCase{"Annotation", "[EnableAnnots]12+5+", "{Up}{Tab}a note{Tab}"},
        TStepCase{"LinkAcrossTapes", "[NewAuxTape]12+5+\n[View=Tape]30+{Up}[CopyAsLinkSource][View=Aux A]",
                  "[PasteAsLinkDest]"},
        TStepCase{"QuickLink", "5+3\n[ZeroTotal]1+", "l2\n"},
        TStepCase{"Unlink", "5+3\n[ZeroTotal]1+l2\n", "{Up}{Up}{Up}[Unlink]"},
        TStepCase{"EditLinkSource", kLinkMade, "[View=Tape]{SelectAll}40\n"},
        TStepCase{"MemoryLockRun", "[EnableMemory][MemPlusTotalLock]12+5", "\n"},
        TStepCase{"MemoryPlusTotal", "[EnableMemory]12+5\n", "[MemPlusTotal]"},
        TStepCase{"SideCalculationEnds", "[EnableSideTape]12+[BeginSide]3+4\n", "[EndSide]"},
        TStepCase{"CopyToTable", "[EnableTable]7+8\n{Up}{Tab}1{Tab}{Tab}", "[CopyToTable]"},
        TStepCase{"TableSort", "[EnableTable]7+8+{Up}{Up}{Tab}1{Tab}{Tab}2{Tab}[CopyToTable][Table:Cell=1,1]",
                  "[Table:SortLargeToSmall]"},
        TStepCase{"EnableTable", kSeries, "[EnableTable]"},
        TStepCase{"EnableMemory", kSeries, "[EnableMemory]"},
        TStepCase{"DisableMemory", "[EnableMemory]12+5\n[MemPlusTotal]", "[EnableMemory=off]"},
        TStepCase{"NewAuxTape", kSeries, "[NewAuxTape]"},
        TStepCase{"RemoveAuxTape", "[NewAuxTape]4+4\n[View=Tape]", "[DisableAuxTape=Aux A]"},
        TStepCase{"ConfigureTape", kSeries, "[ShowThousSep=off]"},
        TStepCase{"DecimalPlaces", kSeries, "{Up}[SpecifyTapeDecimalPlaces=4]"},
        TStepCase{"RoundingMethod", kSeries, "[SetRoundingMethod=even]"},
        TStepCase{"DataEntryOption", kSeries, "[SetDataEntryOption=2]"}),
    [](const ::testing::TestParamInfo<TStepCase>& info) { return std::string(info.param.Name); });

TEST(UndoSteps, CaptionsNameTheStepAndANewChangeDropsRedo) {
    UndoSession session;
    EXPECT_FALSE(session.Can("Undo"));
    EXPECT_EQ(session.Caption("Undo"), "Undo");
    session.Keys("12+5+\n[EraseTape]");
    EXPECT_EQ(session.Caption("Undo"), "Undo Erase Tape");
    session.Keys("[Undo]");
    EXPECT_EQ(session.Caption("Redo"), "Redo Erase Tape");
    EXPECT_EQ(session.Caption("Undo"), "Undo Typing");
    EXPECT_TRUE(session.Can("Redo"));
    session.Keys("3+");
    EXPECT_FALSE(session.Can("Redo"));
    // Commands without a caption of their own (a choice, a panel's button) are named too.
    session.Keys("[SetRoundingMethod=even]");
    EXPECT_EQ(session.Caption("Undo"), "Undo Round Even");
    session.Keys("[EnableTable]7+8\n{Up}{Tab}1{Tab}{Tab}[Table:CopyToTable]");
    EXPECT_EQ(session.Caption("Undo"), "Undo Copy To Table");
}

TEST(UndoSteps, TheChangedMarkFollowsTheSavedState) {
    UndoSession session;
    session.Keys("12+5+\n");
    const std::string file = ::testing::TempDir() + "undo_saved.tly";
    session.Keys("[SaveAs=" + file + "]");
    EXPECT_FALSE(session.Document().IsModified());
    session.Keys("8+");
    EXPECT_TRUE(session.Document().IsModified());
    session.Keys("[Undo]");
    EXPECT_FALSE(session.Document().IsModified());
    session.Keys("[Redo]");
    EXPECT_TRUE(session.Document().IsModified());
    session.Keys("[Undo][Undo]");
    EXPECT_TRUE(session.Document().IsModified());
    session.Keys("[Redo]");
    EXPECT_FALSE(session.Document().IsModified());
    // A new change after the saved state was undone: no way leads back to it.
    session.Keys("[Undo]4+[Undo]");
    EXPECT_TRUE(session.Document().IsModified());
    std::remove(file.c_str());
}

// The link source waiting for its destination belongs to its step: taking back the copy of a
// source takes the waiting source back, and taking back a paste leaves the source waiting as
// it was, so pasting again makes the link the first paste made.
TEST(UndoSteps, TheSourceWaitingForItsDestinationIsPartOfEachStep) {
    UndoSession session;
    session.Keys("[NewAuxTape]12+5+\n[View=Tape]30+{Up}[CopyAsLinkSource]");
    const std::string copied = session.Text();
    session.Keys("[View=Aux A][PasteAsLinkDest]");
    const std::string pasted = session.Text();
    ASSERT_NE(pasted, copied);

    session.Keys("[Undo]");
    EXPECT_EQ(FirstDifference(session.Text(), copied), "");
    session.Keys("[PasteAsLinkDest]");
    EXPECT_EQ(FirstDifference(session.Text(), pasted), "") << "pasted again after Undo";

    session.Keys("[Undo][Undo]");
    EXPECT_FALSE(session.Document().LinkManager().HasPendingLinkSource());
    session.Keys("[PasteAsLinkDest]");
    EXPECT_EQ(Notifier().LastBeepExplanation(), "A Link Source has not been specified for this Link Destination.");
    session.Keys("[Redo]");
    EXPECT_EQ(FirstDifference(session.Text(), copied), "");
    session.Keys("[PasteAsLinkDest]");
    EXPECT_EQ(FirstDifference(session.Text(), pasted), "") << "pasted after Redo";
}

// A line changed behind the history's back, as no command would.
void SetIndicatorUnrecorded(TLineStore& lines, LineIndex line, std::string_view indicator) {
    TLineChanges* recording = lines.RecordingInto();
    lines.RecordChangesInto(nullptr);
    lines.SetIndicator(line, indicator);
    lines.RecordChangesInto(recording);
}

// A step whose document cannot be read back (a line holds an indicator no file may hold) is
// explained, and the document, its changed mark and the step stay as they were: once the
// document can be read back, the same step is taken back.
TEST(UndoSteps, AStepThatCannotBeRebuiltIsExplainedAndChangesNothing) {
    UndoSession session;
    session.Keys("1234+5678+\n\n");
    const std::string original = session.Text();
    TLineStore& lines = session.Document().MainTape().Lines();
    const std::string indicator(lines.Indicator(0));
    SetIndicatorUnrecorded(lines, 0, "?");
    // Changes the rest of the document and the lines' numbers.
    session.Keys("[ShowThousSep=off]");
    const std::string broken = session.Text();
    ASSERT_TRUE(session.Document().IsModified());

    session.Keys("[Undo]");
    EXPECT_EQ(Notifier().LastBeepExplanation(),
              "Cannot undo \"Show Thousands Separator\".  The document as it was then cannot be read back (line "
              "T1 has an unknown line indicator).  Nothing was changed.");
    EXPECT_EQ(FirstDifference(session.Text(), broken), "");
    EXPECT_TRUE(session.Document().IsModified());
    EXPECT_EQ(session.Caption("Undo"), "Undo Show Thousands Separator");
    EXPECT_FALSE(session.Can("Redo"));

    SetIndicatorUnrecorded(lines, 0, indicator);
    session.Keys("[Undo]");
    EXPECT_EQ(FirstDifference(session.Text(), original), "");
}

TEST(UndoSteps, TheOldestStepsGoBeyondTheBound) {
    UndoSession session;
    for (std::size_t step = 0; step < TUndoHistory::kMaxSteps + 10; ++step) session.Keys("1+");
    session.Keys("[Undo]");
    EXPECT_EQ(session.History().StepCount(), TUndoHistory::kMaxSteps - 1);
    int undone = 1;
    while (session.Can("Undo") && undone < 1000) {
        session.Keys("[Undo]");
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(TUndoHistory::kMaxSteps));
    // Eleven entries the history no longer holds stay on the tape.
    EXPECT_NE(session.Text(), UndoSession().Text());
}

// The actions a random session picks from: keys and commands of every kind.
constexpr const char* kRandomActions[] = {
    "1", "25", "3.5", "+", "-", "*", "/", "\n", "{Up}", "{Down}", "{Tab}", "{Backspace}", "x",
    "[DeleteLine]", "[InsertLine]", "[ZeroTotal]", "[ClearEntry]", "[InsertGroupTotal]", "[InsertGrandTotal]",
    "[LineCopy]", "[LinePaste]", "[SeriesCut]", "[SeriesPaste]", "[SortSmallToLarge]", "[InsertNewSeries]",
    "[InsertNewEmbeddedSeries]", "[DeleteSeries]", "[ShowThousSep=on]", "[ShowThousSep=off]",
    "[SpecifyTapeDecimalPlaces=3]", "[SetRoundingMethod=even]", "[EnableAnnots]", "[EnableMemory]",
    "[MemPlusTotal]", "[MemPlusEntryLink]", "[CopyAsLinkSource]", "[PasteAsLinkDest]", "[Unlink]",
    "[EraseTape]", "[Undo]", "[Redo]"};

TEST(UndoSteps, RandomSessionsUndoToTheirStartAndRedoToTheirEnd) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        UndoSession session;
        const std::string start = session.Text();
        session.Keys("10+20+\n5*3\n");
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> pick(0, std::size(kRandomActions) - 1);
        for (int action = 0; action < 120; ++action) session.Keys(kRandomActions[pick(random)]);
        session.Keys("{Down}");
        const std::string end = session.Text();
        int steps = 0;
        while (session.Can("Undo") && steps < 1000) {
            session.Keys("[Undo]");
            ++steps;
        }
        EXPECT_EQ(FirstDifference(session.Text(), start), "") << "all undone";
        while (session.Can("Redo") && steps > 0) {
            session.Keys("[Redo]");
            --steps;
        }
        EXPECT_EQ(FirstDifference(session.Text(), end), "") << "all redone";
    }
}

}  // namespace
}  // namespace tally
