// The tape's Edit menu: the edit actions on the focus line of the current tape, each with the
// test its menu item is enabled by ("FileMgr_PerformEditTapeAction" carries them by name).

#include <optional>
#include <string>

#include "commands/command_context.h"
#include "commands/command_lists.h"
#include "commands/confirmations.h"
#include "commands/tape_clipboard_state.h"
#include "document/file_document.h"
#include "engine/lines/calc_params.h"
#include "engine/series/total_series.h"
#include "engine/sorting/segment_sort.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "links/line_paste.h"
#include "links/link_manager.h"
#include "links/selection_commands.h"
#include "links/tape_copy.h"
#include "links/tape_paste.h"
#include "platform/clipboard.h"

namespace tally {
namespace {

using namespace CommandAfter;
using Ctx = TCommandContext;
using Value = TCommandValue;

// The .Menu paths of the entries below, one for the plain Edit items and one for each of the Sort,
// Embedded, GroupTotal and GrandTotal groups.
constexpr std::string_view kEdit = "Edit";
constexpr std::string_view kSort = "Edit/Sort";
constexpr std::string_view kEmbedded = "Edit/Embedded";
constexpr std::string_view kGroup = "Edit/GroupTotal";
// Each total's Show As items go under their own ShowAs path, while its insert, delete, cut, copy,
// paste and reset items stay directly under the total's path.
constexpr std::string_view kGroupShow = "Edit/GroupTotal/ShowAs";
constexpr std::string_view kGrand = "Edit/GrandTotal";
constexpr std::string_view kGrandShow = "Edit/GrandTotal/ShowAs";

// The link commands pass the focus line plus one, so a focus line of 0 reaches the link manager as
// 1 and a focus line of 4 as 5.
int FocusLineNumber(const TCalculator& t) { return t.FocusLine() + 1; }
// True while the document shows its memory tape; Insert Line, Zero Total and Erase Tape are
// disabled then.
bool MemoryTapeShown(const Ctx& c) { return c.Document().VisibleKind() == TVisibleKind::MemoryTape; }
// The refusal of Insert Line and Erase Tape; Zero Total is disabled on the memory tape without
// giving a reason.
std::string_view NotOnMemoryTape(const Ctx&) { return kNotOnMemoryTapeText; }
// True only when the column has the focus and is also shown, so a focused but hidden column counts
// as not focused; CanSelPaste uses this test for annotations.
bool FocusIn(const Ctx& c, TTapeColumn column) {
    // Clear Entry tests the Entries focus directly instead, and also does not require that column
    // to be shown.
    return c.Tape().FocusColumn() == column && c.Tape().IsColumnShown(column);
}

// Delete Series, when the focus line is a line of a range of that kind.
void DeleteRangeOfKind(TCalculator& t, std::string_view seriesType) {
    // The focus line's kSeriesType property must equal the kind ("gro" from the group total's
    // Delete, "gra" from the grand total's). On a match the range is removed through the same
    // DeleteSeries call that Delete Series uses; otherwise nothing is deleted.
    if (t.Lines().Property(t.FocusLine(), LineKey::kSeriesType) == seriesType) t.DeleteSeries();
}

// The range handler of the kind when it holds the focus.
TTotalSeriesBase* CurrentRangeOfKind(TCalculator& t, std::string_view seriesType) {
    // SeriesByKind looks the range up by its kind text; the static_cast does no type check, and
    // callers pass only "gro" and "gra".
    auto* range = static_cast<TTotalSeriesBase*>(t.SeriesByKind(seriesType));
    // A range that exists but is not the current series yields null, so nothing acts on a range
    // away from the focus.
    return range != nullptr && t.CurrentSeries() == range ? range : nullptr;
}

// Shared by both Reset To Auto Decimals entries: it tries "gro" and then "gra" and resets each one
// that is the current series, so either menu item acts on whichever range holds the focus.
void ResetRangeToAutoDecimals(Ctx& c, const Value&) {
    for (std::string_view kind : {"gro", "gra"}) {
        // CurrentRangeOfKind returns null for a kind that is not in focus, so that pass of the
        // loop does nothing.
        if (TTotalSeriesBase* range = CurrentRangeOfKind(c.Tape(), kind)) range->ResetToAutoDecimals();
    }
}

// Sets the display state of the focused range. Kind picks the range, 'o' for "gro" and 'a' for
// "gra", and the state letters form the state, so <'o', 'S', 'L'> sets "SL" on the group total.
template <char Kind, char State0, char State1 = '\0'>
void ShowRangeAs(Ctx& c, const Value&) {
    // Built at compile time from 'g', 'r' and Kind, with a closing null so that it reads as a C
    // string.
    constexpr char kind[] = {'g', 'r', Kind, '\0'};
    // If State1 keeps its default '\0', the string ends after State0 and the state is a single
    // letter.
    constexpr char state[] = {State0, State1, '\0'};
    // Nothing changes when that kind of range does not hold the focus.
    if (TTotalSeriesBase* range = CurrentRangeOfKind(c.Tape(), kind)) range->SetDisplayState(state);
}

// The IsOn test of each Show As item: it compares the focused range's display state for the kind
// with the same two-letter text that the item's ShowRangeAs sets.
template <char Kind, char State0, char State1>
bool RangeShownAs(const Ctx& c) {
    constexpr char kind[] = {'g', 'r', Kind, '\0'};
    constexpr char state[] = {State0, State1, '\0'};
    // The kind is spelled from 'o' or 'a' exactly as in ShowRangeAs; both templates must get the
    // same three letters for an item's check mark to match what the item sets.
    return c.Tape().FocusRangeDisplayState(kind) == state;
}

// The copy and paste commands use the document's clipboard; without one they do nothing.
template <class Copy>
void WithCopier(Ctx& c, Copy copy) {
    // Used by every cut and copy of a line, series, tape, embedded series or total range; the
    // selection cut and copy call SelCut and SelCopy instead.
    if (IClipboard* clipboard = c.Tape().Clipboard()) {
        // The link manager supplies the session id and the clipboard reader; the same session id
        // is also passed to the line paste test in TapeClipboardState.
        TLinkManager& links = c.Document().LinkManager();
        // The copier gets the tape, the clipboard, the session id and a pointer to the clipboard
        // reader, and it lives only for this call.
        TTapeCopier copier(c.Tape(), *clipboard, links.SessionId(), &links.ClipboardReader());
        // The lambda receives the copier by reference and picks the cut or copy; CutTotalRange and
        // CopyTotalRange are also given "gro" or "gra".
        copy(copier);
    }
}

// Used by the series, tape, embedded series and both range pastes; Paste Line builds its own
// TLinePaster instead.
template <class Paste>
void WithPaster(Ctx& c, Paste paste) {
    if (IClipboard* clipboard = c.Tape().Clipboard()) {
        // Unlike the copier, the paster is handed the whole link manager.
        TTapePaster paster(c.Tape(), *clipboard, c.Document().LinkManager());
        // Three different paste calls run through here: PasteSeries, PasteTape and
        // PasteEmbeddedSeries.
        paste(paster);
    }
}

// The clipboard holds a record of the kind that can be pasted at the focus line.
template <TRecordKind Kind>
bool CanPasteRecord(const Ctx& c) {
    // Builds a fresh clipboard state on every call. With no record kind, the empty optional
    // compares unequal to Kind and the test fails. Paste Tape and both range pastes differ only in
    // the kind asked for here, because all three run PasteTape.
    const TTapeClipboardState clip = TapeClipboardState(c.Document());
    // Both checks are needed: CanPaste is true for whichever kind the clipboard holds, so without
    // the kind match Paste Series would be enabled by a tape record.
    return clip.Kind == Kind && clip.CanPaste;
}

// Paste of selected text: not while the clipboard holds a line, series or tape record, and
// only text an entry takes, or any text into an annotation.
bool CanSelPaste(const Ctx& c) {
    // The tape's own selection test comes first, and the clipboard is read only after it passes.
    if (!CanPasteSelection(c.Tape())) return false;
    const TTapeClipboardState clip = TapeClipboardState(c.Document());
    // A line, calc series or whole-tape record blocks text paste; an embedded series or total
    // range record, or text that is no record at all, does not.
    if (clip.Kind == TRecordKind::CalcSeries || clip.Kind == TRecordKind::EntireTape ||
        clip.Kind == TRecordKind::TapeLine) {
        // These kinds disable Paste even when the focus is in an annotation.
        return false;
    }
    // Entry text is accepted when the focus column is Entries, without checking that the column is
    // shown, and any text goes into a shown, focused Annotations column. For example, text the
    // tape rejects as entry characters leaves Paste off in Entries but turns it on in Annotations.
    return (c.Tape().FocusColumn() == TTapeColumn::Entries && clip.IsEntryText) || FocusIn(c, TTapeColumn::Annotations);
}

// Every entry sends FileMgr_PerformEditTapeAction in the ActionName form. All but the four
// selection entries add kTapeEdit with kSelectsEntry to After. kRemovesLines is set on the
// deletes, Erase Tape, the embedded Empty, every cut, the series and embedded pastes, and several
// Show As items. Only the two Reset To Auto Decimals entries set BusAction, both to the same text.
// Delete Series and the three link entries set no Can test. Confirm is set on the deletes, Erase
// Tape, Cut Line and the embedded Empty and Cut.
constexpr TCommand kCommands[] = {
    {.Name = "SelCut", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "&Cut Selection",
     .Can = [](const Ctx& c) { return CanCutSelection(c.Tape()); },
     .Run = [](Ctx& c, const Value&) { SelCut(c.Tape()); }, .After = kTapeEdit,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .Hint = "Cut the selected text of the focus cell to the clipboard."},
    {.Name = "SelCopy", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Cop&y Selection",
     .Can = [](const Ctx& c) { return CanCopySelection(c.Tape()); },
     .Run = [](Ctx& c, const Value&) { SelCopy(c.Tape()); }, .After = kTapeEdit,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .Hint = "Copy the selected text of the focus cell to the clipboard."},
    {.Name = "SelPaste", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Pa&ste",
     .Can = CanSelPaste, .Run = [](Ctx& c, const Value&) { SelPaste(c.Tape()); }, .After = kTapeEdit,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .Hint = "Paste the clipboard's text into the focus cell."},
    {.Name = "SelDelete", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "&Delete Selection",
     .Can = [](const Ctx& c) { return CanDeleteSelection(c.Tape()); },
     .Run = [](Ctx& c, const Value&) { SelDelete(c.Tape()); }, .After = kTapeEdit,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .Hint = "Delete the selected text of the focus cell."},

    {.Name = "ClearEntry", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Clear E&ntry",
     .Can = [](const Ctx& c) { return c.Tape().FocusColumn() == TTapeColumn::Entries && CanDeleteSelection(c.Tape()); },
     .Run = [](Ctx& c, const Value&) { c.Tape().ClearEntry(); }, .After = kTapeEdit | kSelectsEntry,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName, .SeparatorBefore = true,
     .Hint = "Clear the entry on the focus line."},
    {.Name = "InsertLine", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "&Insert Line",
     .Can = [](const Ctx& c) { return !MemoryTapeShown(c); }, .Refusal = NotOnMemoryTape,
     .Run = [](Ctx& c, const Value&) { c.Tape().InsertLine(); }, .After = kTapeEdit | kSelectsEntry,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .Hint = "Insert an empty line before the focus line."},
    {.Name = "DeleteLine", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Delete &Line",
     .Can = NotOnLastLine, .Refusal = LastLineRefusal, .Confirm = ConfirmDeleteLine, .Run = [](Ctx& c, const Value&) { c.Tape().DeleteLine(); }, .After = kTapeEdit | kRemovesLines | kSelectsEntry,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .Hint = "Delete the focus line."},
    {.Name = "ZeroTotal", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "&Zero Total",
     .Shortcut = "Ctrl+Z", .Can = [](const Ctx& c) { return !MemoryTapeShown(c); },
     .Run = [](Ctx& c, const Value&) { c.Tape().ZeroTotal(); }, .After = kTapeEdit | kSelectsEntry,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .Hint = "Close the series with its total and a zero total line."},
    {.Name = "EraseTape", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "&Erase Tape",
     .Can = [](const Ctx& c) { return !MemoryTapeShown(c); },
     .Refusal = NotOnMemoryTape,
     .Confirm = ConfirmEraseTape, .Run = [](Ctx& c, const Value&) { c.Tape().EraseTape(); }, .After = kTapeEdit | kRemovesLines | kSelectsEntry,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .Hint = "Erase every line of the tape."},

    {.Name = "DeleteSeries", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Delete Se&ries",
     .Confirm = ConfirmDeleteSeries, .Run = [](Ctx& c, const Value&) { c.Tape().DeleteSeries(); }, .After = kTapeEdit | kRemovesLines | kSelectsEntry,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName, .SeparatorBefore = true,
     .Hint = "Delete the calculation series holding the focus line."},
    {.Name = "InsertNewSeries", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Insert Ne&w Series",
     .Can = [](const Ctx& c) { return c.Tape().CanInsertNewSeries(); },
     .Run = [](Ctx& c, const Value&) { c.Tape().InsertNewSeries(); }, .After = kTapeEdit | kSelectsEntry,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .Hint = "Insert a new calculation series before the focus line's series."},
    {.Name = "SortSmallToLarge", .Group = TCommandGroup::EditTape, .Menu = kSort,
     .Caption = "Entries - &Smallest To Largest", .Can = [](const Ctx& c) { return CanSortTapeSegment(c.Tape()); },
     .Run = [](Ctx& c, const Value&) { SortTapeSegment(c.Tape(), TSortDirection::SmallToLarge); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Sort the entries of the tape segment, smallest first."},
    {.Name = "SortLargeToSmall", .Group = TCommandGroup::EditTape, .Menu = kSort,
     .Caption = "Entries - &Largest To Smallest", .Can = [](const Ctx& c) { return CanSortTapeSegment(c.Tape()); },
     .Run = [](Ctx& c, const Value&) { SortTapeSegment(c.Tape(), TSortDirection::LargeToSmall); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Sort the entries of the tape segment, largest first."},

    {.Name = "LineCut", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Cut Line",
     .Can = [](const Ctx& c) { return MayCutEntryText(c.Tape(), c.Tape().FocusLine()); },
     .Confirm = ConfirmCutLine, .Run = [](Ctx& c, const Value&) { WithCopier(c, [](TTapeCopier& p) { p.CutLine(); }); },
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .SeparatorBefore = true, .Hint = "Cut the focus line to the clipboard."},
    {.Name = "LineCopy", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Copy Line",
     .Can = [](const Ctx& c) { return IsCopyableLine(c.Tape(), c.Tape().FocusLine()); },
     .Run = [](Ctx& c, const Value&) { WithCopier(c, [](TTapeCopier& p) { p.CopyLine(); }); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Copy the focus line to the clipboard."},
    {.Name = "LinePaste", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Paste Line",
     .Can = CanPasteRecord<TRecordKind::TapeLine>,
     .Run =
         [](Ctx& c, const Value&) {
             // Paste Line does not go through WithPaster: it builds a TLinePaster from the tape,
             // its clipboard and the link manager, and does nothing when the tape has no
             // clipboard.
             if (IClipboard* clipboard = c.Tape().Clipboard()) {
                 // The paster is a temporary that lasts only for this statement.
                 TLinePaster(c.Tape(), *clipboard, c.Document().LinkManager()).PasteLine();
             }
         },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Paste the line on the clipboard into the focus line."},
    {.Name = "SeriesCut", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Cut Series",
     .Can = [](const Ctx& c) { return CanCopySeries(c.Tape()); },
     .Run = [](Ctx& c, const Value&) { WithCopier(c, [](TTapeCopier& p) { p.CutSeries(); }); },
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Cut the focus line's series to the clipboard."},
    {.Name = "SeriesCopy", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Copy Series",
     .Can = [](const Ctx& c) { return CanCopySeries(c.Tape()); },
     .Run = [](Ctx& c, const Value&) { WithCopier(c, [](TTapeCopier& p) { p.CopySeries("copy"); }); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Copy the focus line's series to the clipboard."},
    // A pasted series may carry destinations of sources that no longer exist.
    {.Name = "SeriesPaste", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Paste Series",
     .Can = CanPasteRecord<TRecordKind::CalcSeries>,
     .Run = [](Ctx& c, const Value&) { WithPaster(c, [](TTapePaster& p) { p.PasteSeries(); }); },
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Paste the series on the clipboard before the focus line's series."},
    {.Name = "TapeCut", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Cut Tape",
     .Can = [](const Ctx& c) { return CanCopyTape(c.Tape()); },
     .Run = [](Ctx& c, const Value&) { WithCopier(c, [](TTapeCopier& p) { p.CutTape(); }); },
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Cut the whole tape to the clipboard."},
    {.Name = "TapeCopy", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Copy Tape",
     .Can = [](const Ctx& c) { return CanCopyTape(c.Tape()); },
     .Run = [](Ctx& c, const Value&) { WithCopier(c, [](TTapeCopier& p) { p.CopyTape(); }); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Copy the whole tape to the clipboard."},
    {.Name = "TapePaste", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "Paste Tape",
     .Can = CanPasteRecord<TRecordKind::EntireTape>,
     .Run = [](Ctx& c, const Value&) { WithPaster(c, [](TTapePaster& p) { p.PasteTape(); }); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Paste the tape on the clipboard before the focus line's series."},

    {.Name = "CopyAsLinkSource", .Group = TCommandGroup::EditTape, .Menu = kEdit,
     .Caption = "C&opy Line As Link Source",
     .Run =
         [](Ctx& c, const Value&) {
             // Registers the focus line, by the tape's id and its one-based number, as the link
             // source, with an empty third argument; this entry, like the other two link entries,
             // has no Can test.
             c.Document().LinkManager().SetAsLinkSource(c.Tape().TapeId(), FocusLineNumber(c.Tape()), "");
         },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .SeparatorBefore = true,
     .Hint = "Copy the focus line as the source of a link."},
    {.Name = "PasteAsLinkDest", .Group = TCommandGroup::EditTape, .Menu = kEdit,
     .Caption = "&Paste Line As Link Destination",
     .Run =
         [](Ctx& c, const Value&) {
             // Uses the same tape id and one-based line number as the source call above, again
             // with an empty third argument.
             c.Document().LinkManager().SetAsLinkDest(c.Tape().TapeId(), FocusLineNumber(c.Tape()), "");
         },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Link the focus line to the link source copied last."},
    {.Name = "Unlink", .Group = TCommandGroup::EditTape, .Menu = kEdit, .Caption = "&Unlink",
     .Run =
         [](Ctx& c, const Value&) {
             // Removes links by the same tape id and one-based line number, passing the character
             // argument as given.
             c.Document().LinkManager().Unlink(c.Tape().TapeId(), FocusLineNumber(c.Tape()), 'u');
         },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Remove the links of the focus line."},

    {.Name = "InsertNewEmbeddedSeries", .Group = TCommandGroup::EditTape, .Menu = kEmbedded,
     .Caption = "Insert &New", .Can = [](const Ctx& c) { return c.Tape().CanInsertNewEmbeddedSeries(); },
     .Run = [](Ctx& c, const Value&) { c.Tape().InsertNewEmbeddedSeries(); }, .After = kTapeEdit | kSelectsEntry,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .Hint = "Start an embedded calculation series on the focus line."},
    // Deleting or emptying an embedded series removes lines that may carry links.
    {.Name = "DeleteEmbeddedSeries", .Group = TCommandGroup::EditTape, .Menu = kEmbedded, .Caption = "&Delete",
     .Can = [](const Ctx& c) { return c.Tape().CanDeleteEmbeddedSeries(); },
     .Confirm = ConfirmDeleteSeries, .Run = [](Ctx& c, const Value&) { c.Tape().DeleteEmbeddedSeries(); },
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Delete the embedded series holding the focus."},
    {.Name = "EmptyEmbeddedSeries", .Group = TCommandGroup::EditTape, .Menu = kEmbedded, .Caption = "&Empty",
     .Can = [](const Ctx& c) { return c.Tape().CanEmptyEmbeddedSeries(); },
     .Confirm = ConfirmEmptyEmbeddedSeries, .Run = [](Ctx& c, const Value&) { c.Tape().EmptyEmbeddedSeries(); },
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Remove every line inside the embedded series holding the focus."},
    {.Name = "EmbeddedSeriesCut", .Group = TCommandGroup::EditTape, .Menu = kEmbedded, .Caption = "Cu&t",
     .Can = [](const Ctx& c) { return CanCopyEmbeddedSeries(c.Tape()); },
     .Confirm = ConfirmCutEmbeddedSeries, .Run = [](Ctx& c, const Value&) { WithCopier(c, [](TTapeCopier& p) { p.CutEmbeddedSeries(); }); },
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .SeparatorBefore = true,
     .Hint = "Cut the embedded series holding the focus to the clipboard."},
    {.Name = "EmbeddedSeriesCopy", .Group = TCommandGroup::EditTape, .Menu = kEmbedded, .Caption = "&Copy",
     .Can = [](const Ctx& c) { return CanCopyEmbeddedSeries(c.Tape()); },
     .Run = [](Ctx& c, const Value&) { WithCopier(c, [](TTapeCopier& p) { p.CopyEmbeddedSeries(); }); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Copy the embedded series holding the focus to the clipboard."},
    {.Name = "EmbeddedSeriesPaste", .Group = TCommandGroup::EditTape, .Menu = kEmbedded, .Caption = "&Paste",
     .Can = CanPasteRecord<TRecordKind::EmbeddedSeries>,
     .Run = [](Ctx& c, const Value&) { WithPaster(c, [](TTapePaster& p) { p.PasteEmbeddedSeries(); }); },
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Paste the embedded series on the clipboard into the focus line."},

    {.Name = "InsertGroupTotal", .Group = TCommandGroup::EditTape, .Menu = kGroup, .Caption = "&Insert",
     .Can = [](const Ctx& c) { return c.Tape().CanInsertGroupTotal(); },
     .Run = [](Ctx& c, const Value&) { c.Tape().InsertGroupTotalAt(c.Tape().FocusLine()); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Insert a group total of the series above the focus line."},
    {.Name = "DeleteGroupTotal", .Group = TCommandGroup::EditTape, .Menu = kGroup, .Caption = "&Delete",
     .Can = [](const Ctx& c) { return c.Tape().CanDeleteGroupTotal(); },
     .Confirm = ConfirmDeleteSeries, .Run = [](Ctx& c, const Value&) { DeleteRangeOfKind(c.Tape(), "gro"); },
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Delete the group total holding the focus."},
    {.Name = "GroupTotalAsSingleLine", .Group = TCommandGroup::EditTape, .Menu = kGroupShow,
     .Caption = "&Single Line", .Can = [](const Ctx& c) { return c.Tape().CanShowGroupTotalAs(); },
     .IsOn = RangeShownAs<'o', 'S', 'L'>, .Run = ShowRangeAs<'o', 'S', 'L'>,
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Show the group total as one line."},
    {.Name = "GroupTotalItemizedBySeries", .Group = TCommandGroup::EditTape, .Menu = kGroupShow,
     .Caption = "&Itemized Series Totals", .Can = [](const Ctx& c) { return c.Tape().CanShowGroupTotalAs(); },
     .IsOn = RangeShownAs<'o', 'S', 'T'>, .Run = ShowRangeAs<'o', 'S', 'T'>, .After = kTapeEdit | kSelectsEntry,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .Hint = "Show the group total with a line for each series total."},
    {.Name = "GroupTotalRangeCut", .Group = TCommandGroup::EditTape, .Menu = kGroup,
     .Caption = "Cu&t With All Series In Range", .Can = [](const Ctx& c) { return CanCopyTotalRange(c.Tape(), "gro"); },
     .Run = [](Ctx& c, const Value&) { WithCopier(c, [](TTapeCopier& p) { p.CutTotalRange("gro"); }); },
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Cut the group total with the series it adds up."},
    {.Name = "GroupTotalRangeCopy", .Group = TCommandGroup::EditTape, .Menu = kGroup,
     .Caption = "&Copy With All Series In Range", .Can = [](const Ctx& c) { return CanCopyTotalRange(c.Tape(), "gro"); },
     .Run = [](Ctx& c, const Value&) { WithCopier(c, [](TTapeCopier& p) { p.CopyTotalRange("gro"); }); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Copy the group total with the series it adds up."},
    // The range pastes are the tape paste, which takes a tape or either range.
    {.Name = "GroupTotalRangePaste", .Group = TCommandGroup::EditTape, .Menu = kGroup,
     .Caption = "&Paste With All Series In Range", .Can = CanPasteRecord<TRecordKind::GroupTotalRange>,
     .Run = [](Ctx& c, const Value&) { WithPaster(c, [](TTapePaster& p) { p.PasteTape(); }); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Paste the group total range on the clipboard."},
    {.Name = "GroupTotalResetToAutoDecimals", .Group = TCommandGroup::EditTape, .Menu = kGroup,
     .Caption = "&Reset To Auto Decimals", .Can = [](const Ctx& c) { return c.Tape().CanResetGroupTotalDecimals(); },
     .Run = ResetRangeToAutoDecimals, .After = kTapeEdit | kSelectsEntry,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .BusAction = "TotalSeriesDecStatusToVar",
     .Hint = "Let the group total take the decimal places of the series it adds up."},

    {.Name = "InsertGrandTotal", .Group = TCommandGroup::EditTape, .Menu = kGrand, .Caption = "&Insert",
     .Can = [](const Ctx& c) { return c.Tape().CanInsertGrandTotal(); },
     .Run = [](Ctx& c, const Value&) { c.Tape().InsertGrandTotalAt(c.Tape().FocusLine()); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Insert a grand total of the totals above the focus line."},
    {.Name = "DeleteGrandTotal", .Group = TCommandGroup::EditTape, .Menu = kGrand, .Caption = "&Delete",
     .Can = [](const Ctx& c) { return c.Tape().CanDeleteGrandTotal(); },
     .Confirm = ConfirmDeleteSeries, .Run = [](Ctx& c, const Value&) { DeleteRangeOfKind(c.Tape(), "gra"); },
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Delete the grand total holding the focus."},
    {.Name = "GrandTotalAsSingleLine", .Group = TCommandGroup::EditTape, .Menu = kGrandShow,
     .Caption = "&Single Line", .Can = [](const Ctx& c) { return c.Tape().CanShowGrandTotalAs(); },
     .IsOn = RangeShownAs<'a', 'S', 'L'>, .Run = ShowRangeAs<'a', 'S', 'L'>,
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Show the grand total as one line."},
    {.Name = "GrandTotalItemizedByGroup", .Group = TCommandGroup::EditTape, .Menu = kGrandShow,
     .Caption = "Itemized &Group Totals", .Can = [](const Ctx& c) { return c.Tape().CanShowGrandTotalAs(); },
     .IsOn = RangeShownAs<'a', 'G', 'T'>, .Run = ShowRangeAs<'a', 'G', 'T'>,
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Show the grand total with a line for each group total."},
    {.Name = "GrandTotalItemizedBySeries", .Group = TCommandGroup::EditTape, .Menu = kGrandShow,
     .Caption = "&Itemized Series Totals", .Can = [](const Ctx& c) { return c.Tape().CanShowGrandTotalAs(); },
     .IsOn = RangeShownAs<'a', 'S', 'T'>, .Run = ShowRangeAs<'a', 'S', 'T'>,
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Show the grand total with a line for each series total."},
    {.Name = "GrandTotalRangeCut", .Group = TCommandGroup::EditTape, .Menu = kGrand,
     .Caption = "Cu&t With All Series In Range", .Can = [](const Ctx& c) { return CanCopyTotalRange(c.Tape(), "gra"); },
     .Run = [](Ctx& c, const Value&) { WithCopier(c, [](TTapeCopier& p) { p.CutTotalRange("gra"); }); },
     .After = kTapeEdit | kRemovesLines | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Cut the grand total with the series it adds up."},
    {.Name = "GrandTotalRangeCopy", .Group = TCommandGroup::EditTape, .Menu = kGrand,
     .Caption = "&Copy With All Series In Range", .Can = [](const Ctx& c) { return CanCopyTotalRange(c.Tape(), "gra"); },
     .Run = [](Ctx& c, const Value&) { WithCopier(c, [](TTapeCopier& p) { p.CopyTotalRange("gra"); }); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Copy the grand total with the series it adds up."},
    {.Name = "GrandTotalRangePaste", .Group = TCommandGroup::EditTape, .Menu = kGrand,
     .Caption = "&Paste With All Series In Range", .Can = CanPasteRecord<TRecordKind::GrandTotalRange>,
     .Run = [](Ctx& c, const Value&) { WithPaster(c, [](TTapePaster& p) { p.PasteTape(); }); },
     .After = kTapeEdit | kSelectsEntry, .BusEvent = events::FileMgr_PerformEditTapeAction,
     .BusForm = TBusForm::ActionName, .Hint = "Paste the grand total range on the clipboard."},
    {.Name = "GrandTotalResetToAutoDecimals", .Group = TCommandGroup::EditTape, .Menu = kGrand,
     .Caption = "&Reset To Auto Decimals", .Can = [](const Ctx& c) { return c.Tape().CanResetGrandTotalDecimals(); },
     .Run = ResetRangeToAutoDecimals, .After = kTapeEdit | kSelectsEntry,
     .BusEvent = events::FileMgr_PerformEditTapeAction, .BusForm = TBusForm::ActionName,
     .BusAction = "TotalSeriesDecStatusToVar",
     .Hint = "Let the grand total take the decimal places of the totals it adds up."},
};

}  // namespace

// A view of the static command array, valid for the whole run of the program.
std::span<const TCommand> TapeEditCommands() { return kCommands; }

}  // namespace tally
