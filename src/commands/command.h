#pragma once
// One user command as every face knows it: its action name, where the window shows it (menu,
// caption, shortcut), the value it takes, the test that says whether it may run now, and the one
// function that carries it out. The registry (command_registry.h) holds every command once;
// menus, keypad, shortcuts, the bus's "FileMgr_..." command events and tallyroll-cli's
// `[Name]` / `[Name=value]` steps all look commands up there.

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "events/file_manager_command_records.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"

namespace tally {

class TCommandContext;

// The menus and panels a command belongs to; the registry lists commands group by group.
enum class TCommandGroup {
    File,
    EditTape,
    EditTable,
    View,
    ConfigureTape,
    ConfigureTable,
    Options,
    SeriesSettings,
    Memory,
    SideTape,
    TableFunction,
    Toolbox,
    Help,
    Window,
};

// What a command takes after "=" on the command line, in a bus record or from a window control.
enum class TValueKind {
    None,
    // "on" or "off"; without a value "on". The menu item is checked while the state is on.
    Switch,
    // A whole number within [Min, Max].
    Number,
    // Any text (a file name, a tape name, a label); Optional commands ask the window's user when
    // none is given.
    Text,
    // One of the command's choices; the window shows one radio item per choice.
    Choice,
};

// One value of a Choice command: its text on the command line, its caption in the menu, and
// its number in an integer bus record (the rounding method 0 or 1, the data entry option 1 to 5).
struct TCommandChoice {
    std::string_view Value;
    std::string_view Caption;
    int BusNumber = 0;
};

// What the window asks its user for when a command with an optional value runs without one.
enum class TCommandPrompt {
    None,
    OpenFileName,
    SaveFileName,
    InternetDocumentFileName,
    WordDocumentFileName,
    TableTextFileName,
    AuxTapeLabel,
};

// The records a command's bus event may have: In its value (none, a text, a number, a switch,
// an action with its checked state, an auxiliary tape's name with its label), Out its answer
// (none, a text, a number, a switch).
template <class In, class Out>
concept CCommandRecords =
    (std::same_as<In, TNoRecord> || std::same_as<In, TMedString> || std::same_as<In, TMedInteger> ||
     std::same_as<In, TMedBoolean> || std::same_as<In, TMedFileMgr_MenuItemToggleAction_DataIn> ||
     std::same_as<In, TMedFileMgr_SetTapeLabel_DataIn>) &&
    (std::same_as<Out, TNoRecord> || std::same_as<Out, TMedString> || std::same_as<Out, TMedInteger> ||
     std::same_as<Out, TMedBoolean>);

// The bus event that carries a command; an event with other records does not compile.
struct TCommandEvent : TEventRef {
    constexpr TCommandEvent() = default;
    template <class In, class Out>
        requires CCommandRecords<In, Out>
    constexpr TCommandEvent(const TEvent<In, Out>& event) : TEventRef(event) {}
};

// How the command's bus event carries its value.
enum class TBusForm {
    None,
    // A TMedString whose text is the action name; several commands share the event.
    ActionName,
    // TMedFileMgr_MenuItemToggleAction_DataIn: the action name and the new checked state.
    ActionToggle,
    // The value alone, in the record of its kind: TMedBoolean for a switch, TMedInteger for a
    // number or a choice's BusNumber, TMedString for a text or a choice's Value; none for a
    // command without a value.
    Value,
};

// A command's value after it was checked against its kind.
struct TCommandValue {
    std::string Text;
    int Number = 0;
    bool On = true;
    // False when the command was given no value (Optional texts then ask the window's user).
    bool Given = false;
};

// The steps every face gets after the command ran, beyond the document's usual upkeep (the
// links left without a partner are swept, the pages show the result).
namespace CommandAfter {
inline constexpr unsigned kNone = 0;
// An edit of the current tape: afterwards the table columns no line feeds any more go, and
// the links as the command left them are taken as they are.
inline constexpr unsigned kTapeEdit = 1;
// The command removed lines: links whose other end went with them are taken off at once.
inline constexpr unsigned kRemovesLines = 2;
// The command put a number into the entry or moved the focus: that number is selected, so the
// next key typed replaces it.
inline constexpr unsigned kSelectsEntry = 4;
}  // namespace CommandAfter

// Which commands make a step of the document's history (undo_history.h).
enum class TCommandStep {
    // Those that change documents; not the file, view, window, toolbox and help commands.
    ByGroup,
    // A command of such a group that changes the document (the page layout dialog).
    Always,
    // Undo and Redo: they move through the steps.
    Never,
};

struct TCommand {
    // Unique. Table commands whose action names the tape's commands use too carry "Table:".
    std::string_view Name;
    TCommandGroup Group = TCommandGroup::EditTape;
    // The menu the item stands in, by path ("Edit", "Edit/Embedded"); empty: no menu item.
    std::string_view Menu;
    // With "&" before the mnemonic letter.
    std::string_view Caption;
    // The caption the menu shows when it opens, where it follows the document ("Undo Erase
    // Tape"); null: Caption.
    std::string (*CaptionNow)(const TCommandContext&) = nullptr;
    // Portable text ("Ctrl+Z", "Ctrl+Shift+A"); empty when none.
    std::string_view Shortcut;
    TValueKind Value = TValueKind::None;
    int Min = 0;
    int Max = 0;
    std::span<const TCommandChoice> Choices;
    // A Text value may be left out: the window then asks with the prompt, other faces run
    // without it.
    bool Optional = false;
    TCommandPrompt Prompt = TCommandPrompt::None;
    // How a Text value must look, with the form shown in --help (e.g. "C,R"); null: any text.
    bool (*ValueForm)(std::string_view) = nullptr;
    std::string_view ValueHint;

    // Whether the command would go ahead now; null: always. Menus, keypad and panels show it;
    // RunCommand asks it again.
    bool (*Can)(const TCommandContext&) = nullptr;
    // Why the command does not go ahead, explained with a beep when Can says no. Null (or an
    // empty answer) where the command's own operation repeats the test and explains its refusal
    // itself, or handles the case its own way.
    std::string_view (*Refusal)(const TCommandContext&) = nullptr;
    // The question asked before the command goes ahead (confirmations.h); empty: none.
    std::string (*Confirm)(const TCommandContext&, const TCommandValue&) = nullptr;
    // A Switch command's state; a Choice command's current choice by its Value.
    bool (*IsOn)(const TCommandContext&) = nullptr;
    std::string (*Current)(const TCommandContext&) = nullptr;

    void (*Run)(TCommandContext&, const TCommandValue&) = nullptr;
    unsigned After = CommandAfter::kNone;

    // The bus event that carries the command, and how.
    TCommandEvent BusEvent;
    TBusForm BusForm = TBusForm::None;
    // The name on the bus when it differs from Name (the table's "SortLargeToSmall").
    std::string_view BusAction;
    // A Switch carried by ActionName: the action that switches it off ("MemPlusTotalUnlock").
    std::string_view BusActionOff;
    // A Switch whose off state has an event of its own ("FileMgr_DisableTable").
    TCommandEvent BusEventOff;
    // The bus event's answer after the command ran, as its Out record takes it: the Text of a
    // TMedString, the Number of a TMedInteger, On of a TMedBoolean; nothing leaves the record as
    // the sender made it.
    std::optional<TCommandValue> (*BusAnswer)(const TCommandContext&, const TCommandValue&) = nullptr;

    // Whether running the command makes a step Undo takes back.
    TCommandStep Step = TCommandStep::ByGroup;

    // The menu shows a separator line before the item.
    bool SeparatorBefore = false;
    // The status bar's hint for the item.
    std::string_view Hint;

    // Commands without Run are the window's own (dialogs, help, its layout): listed for the
    // menus and the manual, refused by the command-line tool.
    bool WindowOnly() const { return Run == nullptr; }
    std::string_view ActionOnBus() const { return BusAction.empty() ? Name : BusAction; }
};

}  // namespace tally
