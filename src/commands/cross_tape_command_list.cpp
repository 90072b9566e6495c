// The commands across a document's tapes: the Memory menu, the side tape's buttons and the
// copies to the results table, with the states the menus and panels show them in.

#include <string>

#include "commands/command_context.h"
#include "commands/command_lists.h"
#include "commands/confirmations.h"
#include "document/cross_tape_commands.h"
#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "foundation/message_records.h"

namespace tally {
namespace {

using namespace CommandAfter;
using Ctx = TCommandContext;
using Value = TCommandValue;

// Menu path shared by every Memory entry below; the table moves name their "TableEdit" menu as a
// literal instead.
constexpr std::string_view kMemory = "Memory";

// Takes a non-const context because running a command changes the document; the predicates and bus
// answers get a const context, so they reach the commands through c.Document().Commands() instead.
TCrossTapeCommands& Cmd(Ctx& c) { return c.Document().Commands(); }
// The kind of page the visible document shows, compared below against the main, aux, side and
// memory tape kinds.
TVisibleKind Shown(const Ctx& c) { return c.Document().VisibleKind(); }

// ---- Memory: every item needs memory in the visible document and a tape shown; on the memory
// tape only Clear Mem, Delete Line and Auto Annotate apply, elsewhere every item but Delete Line.
bool MemoryUsable(const Ctx& c) { return MemoryEnabled(c) && !TableShown(c); }
// True on any page that is a tape other than the memory tape, once memory is enabled and no table
// is shown; the store, total-to-entry and lock items use it.
bool CanMemoryFromTape(const Ctx& c) { return MemoryUsable(c) && Shown(c) != TVisibleKind::MemoryTape; }
// Also true on the memory tape itself, so Clear Mem and Auto Annotate stay usable while the memory
// tape is shown.
bool CanMemoryAnywhere(const Ctx& c) { return MemoryUsable(c); }
// The reverse of CanMemoryFromTape: only the memory tape's own lines can be deleted; MemDeleteLine
// also refuses the last line.
bool CanMemoryDeleteLine(const Ctx& c) { return MemoryUsable(c) && Shown(c) == TVisibleKind::MemoryTape; }
// Recall adds the cross-tape commands' own check on top of the tape check; it reads Commands()
// directly because Cmd needs a non-const context.
bool CanRecallMemoryEntry(const Ctx& c) {
    return CanMemoryFromTape(c) && c.Document().Commands().CanDoMemEntryToEntry();
}

// Checks the conditions in the order the Can predicates test them, so the first failing one is
// named: memory on, then no table, then which tape. Example: memory enabled, memory tape shown,
// Mem + Entry refused, so the third test answers. The last text is reached only when memory is
// usable and another tape is shown, which is the one case where Delete Line alone is refused.
std::string_view WhyNotMemory(const Ctx& c) {
    if (!MemoryEnabled(c)) return kMemoryNotEnabledText;
    if (TableShown(c)) return kNeedsTapeText;
    if (Shown(c) == TVisibleKind::MemoryTape) return kNotOnMemoryTapeText;
    return "Show the memory tape first: this command deletes its focus line.";
}
// When the tape checks pass, the refusal can only come from CanDoMemEntryToEntry, so the recall
// text is given; otherwise the general memory reason. The explicit std::string_view gives both
// branches of the conditional one type.
std::string_view WhyNoRecall(const Ctx& c) {
    return CanMemoryFromTape(c) ? std::string_view(kCannotRecallText) : WhyNotMemory(c);
}

// ---- Side tape: from the main or an auxiliary tape a side calculation begins, its total comes
// back and series are copied to it; on the side tape, while one runs, it ends or is cancelled.
bool WorkingTapeShown(const Ctx& c) { return Shown(c) == TVisibleKind::MainTape || Shown(c) == TVisibleKind::AuxTape; }
// Only the main tape and an auxiliary tape start or feed a side calculation; the side tape, memory
// tape and table do not.
bool CanSideFromTape(const Ctx& c) { return SideTapeEnabled(c) && WorkingTapeShown(c); }
// The end and cancel buttons need both the side tape shown and a calculation running; merely
// showing the side tape is not enough.
bool CanSideOnSideTape(const Ctx& c) {
    return SideTapeEnabled(c) && Shown(c) == TVisibleKind::SideTape && c.Document().SideCalcActive();
}
// Mirrors CanSideFromTape: with the side tape enabled, the only other reason is that the page is
// not a working tape.
std::string_view WhyNotSide(const Ctx& c) {
    if (!SideTapeEnabled(c)) return kSideTapeNotEnabledText;
    return kSideFromWorkingTapeText;
}
// Tests only the enabled setting; every other refusal of the end and cancel buttons gets the
// progress text.
std::string_view WhyNoSideCalc(const Ctx& c) {
    if (!SideTapeEnabled(c)) return kSideTapeNotEnabledText;
    return "No side calculation is in progress.";
}

// ---- Table functions: copies go from a tape to the table; moves act in the table.
bool CanCopyToTable(const Ctx& c) { return TableEnabled(c) && !TableShown(c) && !SideCalcOrRecallActive(c); }
// Same order as CanCopyToTable: table enabled, then a tape shown, and finally the remaining case,
// a side calculation or memory recall in progress, which is reported as busy.
std::string_view WhyNoCopyToTable(const Ctx& c) {
    if (!TableEnabled(c)) return kNoTableText;
    if (TableShown(c)) return kNeedsTapeText;
    return kBusyText;
}
// The table moves use TableEnabled alone as their Can, so no table is their only refusal.
std::string_view WhyNoTable(const Ctx&) { return kNoTableText; }

// Many memory commands share this one event; with TBusForm::ActionName the entries tell them apart
// by name, and the lock switches give BusActionOff for the bus action sent when they are turned
// off.
constexpr TCommandEvent kMemoryEvent = events::FileMgr_PerformMemoryFunction;
constexpr TCommandEvent kSideEvent = events::FileMgr_PerformSideTapeFunction;
// The table commands set BusAction because their names carry the "Table:" prefix, which their bus
// action names lack.
constexpr TCommandEvent kTableEvent = events::FileMgr_PerformTableFunction;

// One entry per command: Can decides availability and Refusal tells why not, in the same terms;
// Run does the work through Cmd. Switch entries read their state with IsOn and receive the new
// state in v.On; the lock switches also require the feature enabled in IsOn, so they show off when
// it is not. SeparatorBefore marks the start of a menu group, so an entry's position decides its
// group. The side tape and copy-to-table entries, TeardownForMemEntryToEntry and MemEntryToEntry
// carry no Menu or Caption.
constexpr TCommand kCommands[] = {
    {.Name = "MemPlusEntry", .Group = TCommandGroup::Memory, .Menu = kMemory, .Caption = "Mem &+ Entry",
     .Can = CanMemoryFromTape, .Refusal = WhyNotMemory,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MemStoreEntry(false); }, .After = kSelectsEntry,
     .BusEvent = kMemoryEvent, .BusForm = TBusForm::ActionName, .Hint = "Add the focus line's entry to memory."},
    {.Name = "MemPlusEntryLink", .Group = TCommandGroup::Memory, .Menu = kMemory, .Caption = "Mem + Entry With &Link",
     .Can = CanMemoryFromTape, .Refusal = WhyNotMemory,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MemStoreEntryLink(false); }, .After = kSelectsEntry,
     .BusEvent = kMemoryEvent, .BusForm = TBusForm::ActionName,
     .Hint = "Add the focus line's entry to memory, linked to it."},
    {.Name = "MemMinusEntry", .Group = TCommandGroup::Memory, .Menu = kMemory, .Caption = "Mem &- Entry",
     .Can = CanMemoryFromTape, .Refusal = WhyNotMemory,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MemStoreEntry(true); }, .After = kSelectsEntry,
     .BusEvent = kMemoryEvent, .BusForm = TBusForm::ActionName,
     .Hint = "Subtract the focus line's entry from memory."},
    {.Name = "MemMinusEntryLink", .Group = TCommandGroup::Memory, .Menu = kMemory,
     .Caption = "Mem - Entry With L&ink", .Can = CanMemoryFromTape, .Refusal = WhyNotMemory,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MemStoreEntryLink(true); }, .After = kSelectsEntry,
     .BusEvent = kMemoryEvent, .BusForm = TBusForm::ActionName,
     .Hint = "Subtract the focus line's entry from memory, linked to it."},
    {.Name = "MemPlusTotal", .Group = TCommandGroup::Memory, .Menu = kMemory, .Caption = "Mem + &Total",
     .Can = CanMemoryFromTape, .Refusal = WhyNotMemory,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MemStoreTotal(false); }, .After = kSelectsEntry,
     .BusEvent = kMemoryEvent, .BusForm = TBusForm::ActionName, .SeparatorBefore = true,
     .Hint = "Add the total of the focus line's series to memory."},
    {.Name = "MemPlusTotalLock", .Group = TCommandGroup::Memory, .Menu = kMemory, .Caption = "Mem + Total L&ocked",
     .Value = TValueKind::Switch, .Can = CanMemoryFromTape, .Refusal = WhyNotMemory,
     .IsOn = [](const Ctx& c) { return MemoryEnabled(c) && c.Document().Commands().MemPlusTotalLock(); },
     .Run = [](Ctx& c, const Value& v) { Cmd(c).SetMemPlusTotalLock(v.On); }, .BusEvent = kMemoryEvent,
     .BusForm = TBusForm::ActionName, .BusActionOff = "MemPlusTotalUnlock",
     .Hint = "Add each new total at the end of a tape to memory."},
    {.Name = "MemMinusTotal", .Group = TCommandGroup::Memory, .Menu = kMemory, .Caption = "Mem - Tot&al",
     .Can = CanMemoryFromTape, .Refusal = WhyNotMemory,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MemStoreTotal(true); }, .After = kSelectsEntry,
     .BusEvent = kMemoryEvent, .BusForm = TBusForm::ActionName,
     .Hint = "Subtract the total of the focus line's series from memory."},
    {.Name = "MemMinusTotalLock", .Group = TCommandGroup::Memory, .Menu = kMemory, .Caption = "Mem - Total Loc&ked",
     .Value = TValueKind::Switch, .Can = CanMemoryFromTape, .Refusal = WhyNotMemory,
     .IsOn = [](const Ctx& c) { return MemoryEnabled(c) && c.Document().Commands().MemMinusTotalLock(); },
     .Run = [](Ctx& c, const Value& v) { Cmd(c).SetMemMinusTotalLock(v.On); }, .BusEvent = kMemoryEvent,
     .BusForm = TBusForm::ActionName, .BusActionOff = "MemMinusTotalUnlock",
     .Hint = "Subtract each new total at the end of a tape from memory."},
    {.Name = "MemTotalToEntry", .Group = TCommandGroup::Memory, .Menu = kMemory, .Caption = "Mem Total To &Entry",
     .Can = CanMemoryFromTape, .Refusal = WhyNotMemory,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MemTotalToEntry(); }, .After = kSelectsEntry,
     .BusEvent = kMemoryEvent, .BusForm = TBusForm::ActionName, .SeparatorBefore = true,
     .Hint = "Put the memory total into the focus line's entry."},
    {.Name = "MemTotalToEntryLink", .Group = TCommandGroup::Memory, .Menu = kMemory,
     .Caption = "Mem Total To Entry With Li&nk", .Can = CanMemoryFromTape, .Refusal = WhyNotMemory,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MemTotalToEntryLink(); }, .After = kSelectsEntry,
     .BusEvent = kMemoryEvent, .BusForm = TBusForm::ActionName,
     .Hint = "Put the memory total into the focus line's entry, linked to it."},
    // Recalling a memory entry: the memory tape is shown for the user to pick a line; Enter
    // there brings its entry (MemEntryToEntry), Escape cancels (TeardownForMemEntryToEntry).
    {.Name = "SetupForMemEntryToEntry", .Group = TCommandGroup::Memory, .Menu = kMemory,
     .Caption = "&Recall Mem Entry To Entry", .Can = CanRecallMemoryEntry, .Refusal = WhyNoRecall,
     .Run = [](Ctx& c, const Value&) { Cmd(c).SetupForMemEntryToEntry(); },
     .BusEvent = events::FileMgr_SetupForMemEntryToEntry, .BusForm = TBusForm::Value,
     .BusAnswer =
         [](const Ctx& c, const Value&) -> std::optional<Value> {
             // The memory line the recall starts on; 0 when none could start.
             const TCalculator* memory = c.Document().MemoryTape();
             // A fresh value whose Number alone is set, answered on the bus after the setup runs.
             Value line;
             // The focus line is shifted by one so that 0 can mean no recall: a recall started
             // with the focus on the memory tape's fifth line, index 4, answers 5; no memory tape
             // or no recall in progress answers 0.
             line.Number = memory != nullptr && c.Document().MemoryRecallActive() ? memory->FocusLine() + 1 : 0;
             return line;
         },
     .Hint = "Show the memory tape to pick the entry to bring back."},
    {.Name = "TeardownForMemEntryToEntry", .Group = TCommandGroup::Memory,
     .Run = [](Ctx& c, const Value&) { Cmd(c).TeardownForMemEntryToEntry(); },
     .BusEvent = events::FileMgr_TeardownForMemEntryToEntry, .BusForm = TBusForm::Value,
     .Hint = "Leave the memory tape a recall showed, back to the tape the entry is for."},
    {.Name = "MemEntryToEntry", .Group = TCommandGroup::Memory, .Can = CanMemoryFromTape, .Refusal = WhyNotMemory,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MemEntryToEntry(); }, .After = kSelectsEntry,
     .BusEvent = kMemoryEvent, .BusForm = TBusForm::ActionName,
     .Hint = "Bring the memory entry picked last into the focus line's entry."},
    {.Name = "MemClear", .Group = TCommandGroup::Memory, .Menu = kMemory, .Caption = "&Clear Mem",
     .Can = CanMemoryAnywhere, .Refusal = WhyNotMemory,
     .Confirm = ConfirmClearMemory, .Run = [](Ctx& c, const Value&) { Cmd(c).MemClear(); }, .After = kSelectsEntry | kRemovesLines,
     .BusEvent = kMemoryEvent, .BusForm = TBusForm::ActionName, .SeparatorBefore = true,
     .Hint = "Erase the memory tape."},
    {.Name = "MemDeleteLine", .Group = TCommandGroup::Memory, .Menu = kMemory, .Caption = "&Delete Line",
     .Can = [](const Ctx& c) { return CanMemoryDeleteLine(c) && NotOnLastLine(c); },
     .Refusal = [](const Ctx& c) { return CanMemoryDeleteLine(c) ? LastLineRefusal(c) : WhyNotMemory(c); },
     .Confirm = ConfirmDeleteLine, .Run = [](Ctx& c, const Value&) { Cmd(c).MemDeleteLine(); }, .After = kSelectsEntry | kRemovesLines,
     .BusEvent = kMemoryEvent, .BusForm = TBusForm::ActionName, .Hint = "Delete the memory tape's focus line."},
    {.Name = "AutoAnnotMemTotal", .Group = TCommandGroup::Memory, .Menu = kMemory,
     .Caption = "A&uto Annotate Mem Total", .Value = TValueKind::Switch, .Can = CanMemoryAnywhere,
     .Refusal = WhyNotMemory, .IsOn = [](const Ctx& c) { return c.Document().Commands().AutoAnnotateMemTotal(); },
     .Run = [](Ctx& c, const Value& v) { Cmd(c).SetAutoAnnotateMemTotal(v.On); },
     .BusEvent = events::FileMgr_SetAutoAnnotMemTotalState, .BusForm = TBusForm::Value,
     .Hint = "Annotate each total stored in memory with the line it came from."},

    {.Name = "BeginSide", .Group = TCommandGroup::SideTape, .Can = CanSideFromTape, .Refusal = WhyNotSide,
     .Run = [](Ctx& c, const Value&) { Cmd(c).BeginSide(); }, .After = kSelectsEntry, .BusEvent = kSideEvent,
     .BusForm = TBusForm::ActionName, .Hint = "Begin a side calculation for the focus line's entry."},
    {.Name = "EndSide", .Group = TCommandGroup::SideTape, .Can = CanSideOnSideTape, .Refusal = WhyNoSideCalc,
     .Run = [](Ctx& c, const Value&) { Cmd(c).EndSide(); }, .After = kSelectsEntry, .BusEvent = kSideEvent,
     .BusForm = TBusForm::ActionName, .Hint = "End the side calculation and put its total into the entry."},
    {.Name = "EndSideLink", .Group = TCommandGroup::SideTape, .Shortcut = "Ctrl+N", .Can = CanSideOnSideTape,
     .Refusal = WhyNoSideCalc, .Run = [](Ctx& c, const Value&) { Cmd(c).EndSideLink(); }, .After = kSelectsEntry,
     .BusEvent = kSideEvent, .BusForm = TBusForm::ActionName,
     .Hint = "End the side calculation and link its total into the entry."},
    {.Name = "CancelSide", .Group = TCommandGroup::SideTape, .Can = CanSideOnSideTape, .Refusal = WhyNoSideCalc,
     .Run = [](Ctx& c, const Value&) { Cmd(c).CancelSide(); }, .After = kSelectsEntry, .BusEvent = kSideEvent,
     .BusForm = TBusForm::ActionName, .Hint = "Cancel the side calculation."},
    {.Name = "SideToEntry", .Group = TCommandGroup::SideTape, .Can = CanSideFromTape, .Refusal = WhyNotSide,
     .Run = [](Ctx& c, const Value&) { Cmd(c).SideToEntry(); }, .After = kSelectsEntry, .BusEvent = kSideEvent,
     .BusForm = TBusForm::ActionName, .Hint = "Put the side tape's final total into the focus line's entry."},
    {.Name = "SideToEntryLink", .Group = TCommandGroup::SideTape, .Shortcut = "Ctrl+2", .Can = CanSideFromTape,
     .Refusal = WhyNotSide, .Run = [](Ctx& c, const Value&) { Cmd(c).SideToEntryLink(); }, .After = kSelectsEntry,
     .BusEvent = kSideEvent, .BusForm = TBusForm::ActionName,
     .Hint = "Link the side tape's final total into the focus line's entry."},
    {.Name = "CopyToSide", .Group = TCommandGroup::SideTape, .Can = CanSideFromTape, .Refusal = WhyNotSide,
     .Run = [](Ctx& c, const Value&) { Cmd(c).CopyToSide(); }, .After = kSelectsEntry, .BusEvent = kSideEvent,
     .BusForm = TBusForm::ActionName, .Hint = "Copy the focus line's series to the side tape."},
    {.Name = "CopyToSideLock", .Group = TCommandGroup::SideTape, .Shortcut = "Ctrl+3", .Value = TValueKind::Switch,
     .Can = CanSideFromTape, .Refusal = WhyNotSide,
     .IsOn = [](const Ctx& c) { return SideTapeEnabled(c) && c.Document().Commands().CopyToSideLock(); },
     .Run = [](Ctx& c, const Value& v) { Cmd(c).SetCopyToSideLock(v.On); }, .BusEvent = kSideEvent,
     .BusForm = TBusForm::ActionName, .BusActionOff = "CopyToSideUnlock",
     .Hint = "Copy each series closed at the end of a tape to the side tape."},

    {.Name = "Table:CopyToTable", .Group = TCommandGroup::TableFunction, .Can = CanCopyToTable,
     .Refusal = WhyNoCopyToTable, .Run = [](Ctx& c, const Value&) { Cmd(c).CopyToTable(); },
     .BusEvent = kTableEvent, .BusForm = TBusForm::ActionName, .BusAction = "CopyToTable",
     .Hint = "Copy the entries assigned to table columns into a new table row."},
    {.Name = "Table:CopyToTableLock", .Group = TCommandGroup::TableFunction, .Shortcut = "Ctrl+4",
     .Value = TValueKind::Switch, .Can = CanCopyToTable, .Refusal = WhyNoCopyToTable,
     .IsOn = [](const Ctx& c) { return TableEnabled(c) && c.Document().Commands().CopyToTableLock(); },
     .Run = [](Ctx& c, const Value& v) { Cmd(c).SetCopyToTableLock(v.On); }, .BusEvent = kTableEvent,
     .BusForm = TBusForm::ActionName, .BusAction = "CopyToTableLock", .BusActionOff = "CopyToTableUnlock",
     .Hint = "Copy the assigned entries into a new table row each time a tape makes a total at its end."},
    {.Name = "Table:MoveLineUp", .Group = TCommandGroup::TableFunction, .Menu = "TableEdit",
     .Caption = "Move Line &Up", .Can = TableEnabled, .Refusal = WhyNoTable,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MoveInTable("MoveLineUp"); }, .BusEvent = kTableEvent,
     .BusForm = TBusForm::ActionName, .BusAction = "MoveLineUp", .SeparatorBefore = true,
     .Hint = "Move the table's current line up."},
    {.Name = "Table:MoveLineDown", .Group = TCommandGroup::TableFunction, .Menu = "TableEdit",
     .Caption = "Move Line Do&wn", .Can = TableEnabled, .Refusal = WhyNoTable,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MoveInTable("MoveLineDown"); }, .BusEvent = kTableEvent,
     .BusForm = TBusForm::ActionName, .BusAction = "MoveLineDown", .Hint = "Move the table's current line down."},
    {.Name = "Table:MoveColLeft", .Group = TCommandGroup::TableFunction, .Menu = "TableEdit",
     .Caption = "Move Column &Left", .Can = TableEnabled, .Refusal = WhyNoTable,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MoveInTable("MoveColLeft"); }, .BusEvent = kTableEvent,
     .BusForm = TBusForm::ActionName, .BusAction = "MoveColLeft", .Hint = "Move the table's current column left."},
    {.Name = "Table:MoveColRight", .Group = TCommandGroup::TableFunction, .Menu = "TableEdit",
     .Caption = "Move Colu&mn Right", .Can = TableEnabled, .Refusal = WhyNoTable,
     .Run = [](Ctx& c, const Value&) { Cmd(c).MoveInTable("MoveColRight"); }, .BusEvent = kTableEvent,
     .BusForm = TBusForm::ActionName, .BusAction = "MoveColRight", .Hint = "Move the table's current column right."},
};

}  // namespace

// A view over the static array, valid for the program's whole run; the entries keep the order
// written above.
std::span<const TCommand> CrossTapeCommandList() { return kCommands; }

}  // namespace tally
