// The commands of the window itself: its layout, the toolbox, the
// dialogs and help. They have their menu places here; the window carries them out. Explain
// Last Beep is the core's.

#include "commands/command_context.h"
#include "commands/command_lists.h"
#include "foundation/notifications/notifier.h"

namespace tally {
namespace {

// The Options menu name shared by the five window layout entries below. Each of them is placed in
// that one menu through this constant.
constexpr std::string_view kOptions = "Options";

// ExplainLastBeep is the only entry here with a Run, and it shows the explanation the notifier
// kept from the last refusal. The four Switch entries are on/off items. SeparatorBefore opens a
// new menu group before General Options, Hide Keypad, Help Contents and About.
constexpr TCommand kCommands[] = {
    {.Name = "GeneralOptions", .Group = TCommandGroup::Window, .Menu = kOptions, .Caption = "&General Options...",
     .SeparatorBefore = true, .Hint = "Fonts, colours, confirmations and data entry of every tape."},
    {.Name = "HideKeypad", .Group = TCommandGroup::Window, .Menu = kOptions, .Caption = "Hide &Keypad",
     .Value = TValueKind::Switch, .SeparatorBefore = true, .Hint = "Hide the keypad and its buttons."},
    {.Name = "HideNonessentialMenus", .Group = TCommandGroup::Window, .Menu = kOptions,
     .Caption = "Hide N&onessential Menus", .Value = TValueKind::Switch,
     .Hint = "Hide the Memory, Toolbox, Help, Configure Tape and Configure Table menus."},
    {.Name = "HideBottomPanels", .Group = TCommandGroup::Window, .Menu = kOptions, .Caption = "&Hide Bottom Panels",
     .Value = TValueKind::Switch, .Hint = "Hide the status panels below the tape."},
    {.Name = "StayOnTop", .Group = TCommandGroup::Window, .Menu = kOptions, .Caption = "Stay On To&p",
     .Value = TValueKind::Switch, .Hint = "Keep the window above other windows."},

    {.Name = "ConvertNumbers", .Group = TCommandGroup::Toolbox, .Menu = "Toolbox",
     .Caption = "&Convert Fractions - Decimals - Time...",
     .Hint = "Convert a number between decimal, fraction and hours:minutes forms."},

    {.Name = "ExplainLastBeep", .Group = TCommandGroup::Help, .Menu = "Help", .Caption = "&Explain Last Beep...",
     .Run = [](TCommandContext&, const TCommandValue&) { Notifier().ShowLastExplanation(); },
     .Hint = "Say why the last key or command was refused."},
    {.Name = "HelpContents", .Group = TCommandGroup::Help, .Menu = "Help", .Caption = "Help &Contents...",
     .SeparatorBefore = true, .Hint = "Open the user manual."},
    {.Name = "HelpIndex", .Group = TCommandGroup::Help, .Menu = "Help", .Caption = "Help &Index...",
     .Hint = "Open the manual's index of terms."},
    {.Name = "HelpTutorial", .Group = TCommandGroup::Help, .Menu = "Help", .Caption = "Help &Tutorial...",
     .Hint = "Open the tutorial: the first shopping list."},
    {.Name = "About", .Group = TCommandGroup::Help, .Menu = "Help", .Caption = "&About...", .SeparatorBefore = true,
     .Hint = "Version, licence and the libraries used."},
};

}  // namespace

// A span over the static array, so it stays valid for the whole program and keeps the declared
// order, which is the menu order within each menu.
std::span<const TCommand> WindowCommands() { return kCommands; }

}  // namespace tally
