// The command registry: every command of the window's command table is declared, names and
// values are read as each command's kind says, and a command refused by its test changes
// nothing.

#include "commands/command_registry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/command_context.h"
#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "foundation/notifications/notifier.h"
#include "platform/headless_notification_platform.h"

namespace tally {
namespace {

// The main window's command events and the action names each carries.
TEST(CommandRegistryTest, EveryActionOfTheWindowsCommandEventsIsACommand) {
    // An action name can sit under two events (SortLargeToSmall, SortSmallToLarge, ShowLineNums
    // and EnableAnnots each appear twice), so each action is looked up by event and action
    // together, never by name alone.
    const std::pair<TEventRef, std::vector<std::string_view>> events[] = {
        {events::FileMgr_PerformEditTapeAction,
         {"ClearEntry", "DeleteLine", "EraseTape", "InsertLine", "ZeroTotal", "DeleteSeries", "InsertNewSeries",
          "SelCut", "SelCopy", "SelPaste", "SelDelete", "LineCut", "LineCopy", "LinePaste", "SeriesCut",
          "SeriesCopy", "SeriesPaste", "TapeCut", "TapeCopy", "TapePaste", "CopyAsLinkSource", "PasteAsLinkDest",
          "Unlink", "SortSmallToLarge", "SortLargeToSmall", "InsertNewEmbeddedSeries", "DeleteEmbeddedSeries",
          "EmptyEmbeddedSeries", "EmbeddedSeriesCut", "EmbeddedSeriesCopy", "EmbeddedSeriesPaste",
          "InsertGroupTotal", "DeleteGroupTotal", "GroupTotalAsSingleLine", "GroupTotalItemizedBySeries",
          "GroupTotalRangeCut", "GroupTotalRangeCopy", "GroupTotalRangePaste", "InsertGrandTotal",
          "DeleteGrandTotal", "GrandTotalAsSingleLine", "GrandTotalItemizedByGroup", "GrandTotalItemizedBySeries",
          "GrandTotalRangeCut", "GrandTotalRangeCopy", "GrandTotalRangePaste", "TotalSeriesDecStatusToVar"}},
        {events::FileMgr_PerformEditTableAction,
         {"TableDeleteLine", "TableDeleteCol", "EmptyTable", "ResetTable", "SortLargeToSmall", "SortSmallToLarge",
          "EditColHeading", "CopyCellToClip", "Paste"}},
        {events::FileMgr_PerformConfigureTapeAction,
         {"ShowThousSep", "ShowRunningTotal", "EnableAnnots", "ShowLineNums", "ShowLinks", "ShowTableCols",
          "SetColWidthsToFit", "RestoreColWidth", "RestoreLineHeight"}},
        {events::FileMgr_PerformConfigureTableAction,
         {"ShowLineNums", "EnableAnnots", "ShowColTotal", "SetColTotalTypeDec", "SetColTotalTypeHM",
          "SetColTotalTypeHMS"}},
        {events::FileMgr_PerformMemoryFunction,
         {"MemPlusEntry", "MemPlusEntryLink", "MemMinusEntry", "MemMinusEntryLink", "MemTotalToEntry",
          "MemTotalToEntryLink", "MemPlusTotal", "MemPlusTotalLock", "MemPlusTotalUnlock", "MemMinusTotal",
          "MemMinusTotalLock", "MemMinusTotalUnlock", "MemEntryToEntry", "MemClear", "MemDeleteLine"}},
        {events::FileMgr_PerformSideTapeFunction,
         {"BeginSide", "EndSide", "EndSideLink", "CancelSide", "SideToEntry", "SideToEntryLink", "CopyToSide",
          "CopyToSideLock", "CopyToSideUnlock"}},
        {events::FileMgr_PerformTableFunction,
         {"CopyToTable", "CopyToTableLock", "CopyToTableUnlock", "MoveLineUp", "MoveLineDown", "MoveColLeft",
          "MoveColRight"}},
    };
    for (const auto& [event, actions] : events) {
        for (const std::string_view action : actions) {
            // ASSERT_NE leaves the whole test at the first action with no command, so the BusEvent
            // check below never reads through a null pointer.
            const TCommand* command = FindBusCommand(event, action);
            ASSERT_NE(command, nullptr) << event.Name << " " << action;
            // The command found must carry the very event it was found under, not merely one with
            // the same action name.
            EXPECT_EQ(command->BusEvent, event) << action;
        }
    }
}

TEST(CommandRegistryTest, NamesAreFoundOnceAndTableActionsByTheirPrefix) {
    // A bare name that both the tape and the table carry resolves to the tape's command; only the
    // "Table:" prefix reaches the table's.
    EXPECT_EQ(FindCommand("SortLargeToSmall")->Group, TCommandGroup::EditTape);
    EXPECT_EQ(FindCommand("Table:SortLargeToSmall")->Group, TCommandGroup::EditTable);
    // An action only the table has is found without the prefix too.
    EXPECT_EQ(FindCommand("CopyToTable"), FindCommand("Table:CopyToTable"));
    EXPECT_EQ(FindCommand("NoSuchCommand"), nullptr);
    // The table's delete action is TableDeleteLine, so DeleteLine exists only on the tape and the
    // prefixed form finds nothing.
    EXPECT_EQ(FindCommand("Table:DeleteLine"), nullptr);
    // A command whose menu place holds items made from the document has no caption; every
    // other command in a menu has one, or one per choice.
    for (const TCommand& command : Commands()) {
        // Commands outside every menu are skipped, and so are choice commands, which are captioned
        // per choice.
        if (command.Menu.empty() || command.Value == TValueKind::Choice) continue;
        if (command.Caption.empty()) {
            // Here only text- or number-valued commands, or those the window itself carries out,
            // may have an empty caption.
            EXPECT_TRUE(command.Value == TValueKind::Text || command.Value == TValueKind::Number || command.WindowOnly())
                << command.Name;
        }
    }
}

TEST(CommandRegistryTest, ValuesAreReadAsTheCommandsKindSays) {
    // given tells "[Cmd]" (false) from "[Cmd=text]" (true); number and on are compared only for
    // accepted values, and on is true unless the text turns it off.
    struct Case {
        std::string_view command;
        std::string_view text;
        bool given;
        bool accepted;
        int number;
        bool on;
    };
    // Worked cases: SpecifyTapeDecimalPlaces takes 15 but refuses 16, -1, "2x" and a missing
    // value; SetRoundingMethod "even" reads as 1; EnableMemory with no value means on, "off" means
    // off, "no" is refused; ZeroTotal refuses any value; Open needs a value while SaveAs does not;
    // LabelAuxTape needs "tape=label"; Table:Cell needs two comma-separated numbers.
    const Case cases[] = {
        {"ZeroTotal", "", false, true, 0, true},
        {"ZeroTotal", "1", true, false, 0, true},
        {"EnableMemory", "", false, true, 0, true},
        {"EnableMemory", "off", true, true, 0, false},
        {"EnableMemory", "no", true, false, 0, true},
        {"SpecifyTapeDecimalPlaces", "15", true, true, 15, true},
        {"SpecifyTapeDecimalPlaces", "16", true, false, 0, true},
        {"SpecifyTapeDecimalPlaces", "-1", true, false, 0, true},
        {"SpecifyTapeDecimalPlaces", "2x", true, false, 0, true},
        {"SpecifyTapeDecimalPlaces", "", false, false, 0, true},
        {"SetRoundingMethod", "even", true, true, 1, true},
        {"SetRoundingMethod", "down", true, false, 0, true},
        {"SetDataEntryOption", "5", true, true, 5, true},
        {"SetDataEntryOption", "6", true, false, 0, true},
        {"Open", "", false, false, 0, true},
        {"SaveAs", "", false, true, 0, true},
        {"LabelAuxTape", "Aux A", true, false, 0, true},
        {"LabelAuxTape", "Aux A=Rent", true, true, 0, true},
        {"Table:Cell", "2,1", true, true, 0, true},
        {"Table:Cell", "2", true, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + "=" + std::string(c.text));
        std::string why;
        const std::optional<TCommandValue> value = ParseCommandValue(*FindCommand(c.command), c.text, c.given, why);
        ASSERT_EQ(value.has_value(), c.accepted) << why;
        // why is filled exactly when the value is refused, so an accepted value never comes with
        // an explanation.
        EXPECT_EQ(why.empty(), c.accepted);
        if (!value) continue;
        EXPECT_EQ(value->Number, c.number);
        EXPECT_EQ(value->On, c.on);
        // Text keeps the raw text even when it was also read into Number or On.
        EXPECT_EQ(value->Text, c.text);
    }
}

TEST(CommandRegistryTest, ARefusedCommandIsExplainedAndChangesNothing) {
    HeadlessNotificationPlatform platform;
    // Installs the headless platform as the notifier, so Notifier().LastBeepExplanation() can read
    // back what a refusal said.
    TInstalledNotifier notifier(platform);
    TTlyFile document;
    TCommandContext context(document);
    // Each character goes to the main tape as a key press, with '\n' turned into kEnter, so the
    // tape ends with 12+5 totalled to 17.
    for (const char c : std::string("12+5\n")) document.MainTape().KeyPress(c == '\n' ? TapeChar::kEnter : c);
    const TCommand& store = *FindCommand("MemPlusTotal");
    EXPECT_FALSE(CanRunCommand(context, store));
    EXPECT_EQ(RunCommand(context, store), TCommandOutcome::Refused);
    EXPECT_EQ(Notifier().LastBeepExplanation(), "Memory is not enabled in this file.  Choose Options, Enable Memory first.");
    // The refusal left no trace: no memory tape was created.
    EXPECT_EQ(document.MemoryTape(), nullptr);
    // A command of the window's own is not run here.
    EXPECT_EQ(RunCommand(context, *FindCommand("PrintPreview")), TCommandOutcome::WindowOnly);
    // Enabled, the same command goes ahead and shows in the Memory menu's state.
    RunCommand(context, *FindCommand("EnableMemory"));
    EXPECT_TRUE(CanRunCommand(context, store));
    EXPECT_EQ(RunCommand(context, store), TCommandOutcome::Done);
    // Enabled, MemPlusTotal stores the tape's total: 12 + 5 gives the memory tape's first entry
    // "+17.00".
    EXPECT_EQ(document.MemoryTape()->Lines().Entries(0), "+17.00");
}

}  // namespace
}  // namespace tally
