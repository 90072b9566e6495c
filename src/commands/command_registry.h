#pragma once
// The registry of every user command (command.h), and the one way to run one: its value is
// checked against its kind, its test is asked, its function runs, and the same after-steps
// follow whichever face asked for it (a menu item, a key, a keypad button, a bus event or a
// step of tallyroll-cli).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commands/command.h"

namespace tally {

// Every command, group by group, in menu order.
std::span<const TCommand> Commands();

// By name: "DeleteLine", "Table:SortLargeToSmall". A name without "Table:" that no other
// command has finds the table command of that action ("CopyToTable" is "Table:CopyToTable").
// Null when no command has the name.
const TCommand* FindCommand(std::string_view name);
// The command a bus event carries: by the action name for events several commands share,
// otherwise the event's own command; without an action the event's first command. Null when
// none.
const TCommand* FindBusCommand(TEventRef busEvent, std::string_view action = {});

// The value text checked against the command's kind; nothing with the reason in `why` when it
// does not fit. A missing value (`given` false) fits where the kind allows it.
std::optional<TCommandValue> ParseCommandValue(const TCommand& command, std::string_view text, bool given,
                                               std::string& why);
// What --help shows after the name: "=on|off", "=N (0..15)", "=up|even", "=TEXT", "[=TEXT]".
std::string ValueSyntax(const TCommand& command);

// The command's test; true for commands without one.
bool CanRunCommand(const TCommandContext& context, const TCommand& command);
// A Switch command's state, or whether a Choice command's current choice is `choice`.
bool IsCommandChecked(const TCommandContext& context, const TCommand& command, std::string_view choice = {});

enum class TCommandOutcome {
    Done,
    // The test said no: explained and beeped, nothing changed.
    Refused,
    // A command of the window's own; nothing ran.
    WindowOnly,
    // The user answered Cancel to the command's question: nothing changed.
    Cancelled,
};
// Runs a command of the core with a value ParseCommandValue accepted: its test first (a refusal
// is explained), then its question (confirmations.h) with the default beep, then the command.
TCommandOutcome RunCommand(TCommandContext& context, const TCommand& command, const TCommandValue& value = {});

// A menu of the window: its path, its caption, and whether it is the table's (shown while the
// table is) or the tape's (shown while a tape is).
enum class TMenuShownWith { Always, Tape, Table };
struct TCommandMenu {
    std::string_view Path;
    std::string_view Caption;
    TMenuShownWith ShownWith = TMenuShownWith::Always;
    // Hidden, whatever is visible, while the window hides its nonessential menus.
    bool Nonessential = false;
};
// Top menus first, in menu bar order, each followed by its submenus.
std::span<const TCommandMenu> CommandMenus();

}  // namespace tally
