// The window's keys: every shortcut the command registry declares, taken before the focused
// control sees it (Ctrl+A would select the cell's text, Ctrl+Z undo its typing). A key several
// commands share runs the first whose test holds: Ctrl+N ends a running side calculation with
// a link, and is File > New otherwise. Ctrl with the numeric pad's decimal point turns the
// decimal key's mode, and in the tape the decimal key then types what its mode says.

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "commands/command_context.h"
#include "engine/tape/calculator.h"
#include "foundation/numbers/format_settings.h"
#include "ui/frm_calc.h"
#include "ui/tape_grid.h"

namespace tally {

namespace {

// The commands whose shortcut is the key: those with a test of their own before those that
// always run (Ctrl+N is End Side With Link while a side calculation runs, File > New otherwise).
std::vector<const TCommand*> CommandsOfKey(const QKeyEvent& key) {
    std::vector<const TCommand*> found;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if ((modifiers & Qt::ControlModifier) == 0) return found;
    const QKeySequence pressed(QKeyCombination(modifiers, static_cast<Qt::Key>(key.key())));
    for (const TCommand& command : Commands()) {
        if (command.Shortcut.empty()) continue;
        const QKeySequence shortcut(QString::fromLatin1(command.Shortcut.data(), command.Shortcut.size()));
        if (shortcut.matches(pressed) == QKeySequence::ExactMatch) found.push_back(&command);
    }
    std::stable_partition(found.begin(), found.end(), [](const TCommand* command) { return command->Can != nullptr; });
    return found;
}

bool IsDecimalKeyModeKey(const QKeyEvent& key) {
    return (key.modifiers() & Qt::KeypadModifier) != 0 && (key.modifiers() & Qt::ControlModifier) != 0 &&
           (key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma || key.key() == Qt::Key_Delete);
}

// A key that types the decimal separator, on the numeric pad or on the main keyboard.
bool IsDecimalKey(const QKeyEvent& key) {
    const QChar separator = QLatin1Char(FormatSettings().DecimalSeparator);
    return (key.modifiers() & Qt::ControlModifier) == 0 && key.text() == QString(separator);
}

// The key the decimal key stands for in a mode: the fraction leader (a blank or "_") in mode 1,
// the time separator in mode 2.
QKeyEvent DecimalKeyOfMode(int mode) {
    if (mode == 2) return {QEvent::KeyPress, Qt::Key_Colon, Qt::ShiftModifier, QStringLiteral(":")};
    if (FormatSettings().FractionLeader == '_') {
        return {QEvent::KeyPress, Qt::Key_Underscore, Qt::ShiftModifier, QStringLiteral("_")};
    }
    return {QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")};
}

}  // namespace

bool TfrmCalc::TypeDecimalKeyOfMode(QObject* watched, const QKeyEvent& key) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (decimalKeyMode_ == 0 || !IsDecimalKey(key) || widget == nullptr) return false;
    // Only entries take numbers: an annotation keeps its full stops.
    if (widget != &Grid() && !Grid().isAncestorOf(widget)) return false;
    if (Tape().FocusColumn() != TTapeColumn::Entries) return false;
    QKeyEvent replacement = DecimalKeyOfMode(decimalKeyMode_);
    QCoreApplication::sendEvent(widget, &replacement);
    return true;
}

bool TfrmCalc::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    // Keys for this window's widgets only: dialogs keep theirs, and the window system's own
    // delivery of the key to the widget is not counted twice.
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this || !files_) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (event->type() == QEvent::KeyPress && TypeDecimalKeyOfMode(watched, key)) return true;
    const bool decimalKeyMode = IsDecimalKeyModeKey(key);
    const std::vector<const TCommand*> commands = CommandsOfKey(key);
    if (!decimalKeyMode && commands.empty()) return false;
    // Claimed before any shortcut and any editor; carried out when the key is pressed.
    event->accept();
    if (event->type() == QEvent::ShortcutOverride) return true;
    if (decimalKeyMode) {
        RunCommandByName("DecimalKeyMode", std::to_string((decimalKeyMode_ + 1) % 3), true);
        return true;
    }
    const TCommandContext context(*files_, &appBus_, settings_);
    const TCommand* chosen = commands.front();
    for (const TCommand* command : commands) {
        const bool can = command->WindowOnly() ? WindowCommandState(*command, {}).Enabled
                                               : CanRunCommand(context, *command);
        if (can) {
            chosen = command;
            break;
        }
    }
    // A key for one command runs it even where it would refuse: the refusal is explained.
    RunCommandByName(chosen->Name);
    return true;
}

}  // namespace tally
