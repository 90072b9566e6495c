/*
 * Builds a titled group of tool buttons from a list of button descriptions and runs a command when
 * one is clicked. Buttons fill a two-column grid: each button starts a new row in column 0 unless
 * it is marked to sit beside the one before, in column 1. Lock buttons are checkable and report
 * "on" or "off". ShowState later applies the enabled, shown and pressed states by command name,
 * and Button looks up a button by the same name.
 */
#include "ui/button_panels.h"

#include <QGridLayout>
#include <QToolButton>

#include "commands/command_registry.h"
#include "ui/control_hints.h"
#include "ui/qt_text.h"

namespace tally {

TButtonPanel::TButtonPanel(const QString& title, std::span<const TPanelButton> buttons, TRunCommand run,
                           QWidget* parent)
    : QGroupBox(title, parent) {
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(3, 3, 3, 3);
    // Starting at -1 puts the first button that starts a row in row 0.
    int row = -1;
    for (const TPanelButton& shown : buttons) {
        auto* button = new QToolButton(this);
        button->setText(ToQString(shown.Caption));
        // The object name is "btn" followed by the command with every colon removed.
        button->setObjectName(QStringLiteral("btn") + ToQString(shown.Command).remove(QLatin1Char(':')));
        button->setFocusPolicy(Qt::NoFocus);
        button->setCheckable(shown.Lock);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        const TCommand* command = FindCommand(shown.Command);
        GiveHint(*button, ToQString(shown.AccessibleName), command != nullptr ? ToQString(command->Hint) : QString());
        if (!shown.Beside) ++row;
        grid->addWidget(button, row, shown.Beside ? 1 : 0);
        const std::string_view name = shown.Command;
        const bool lock = shown.Lock;
        // A lock button sends "on" or "off" from its checked state with true; any other button
        // sends an empty argument with false.
        connect(button, &QToolButton::clicked, this, [run, name, lock](bool down) {
            if (lock) {
                run(name, down ? "on" : "off", true);
            } else {
                run(name, {}, false);
            }
        });
        buttons_.push_back({shown.Command, button});
    }
    // Extra width is split 3 to 2 between the left and right columns.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
}

void TButtonPanel::ShowState(const TButtonPanelState& state) {
    setVisible(state.Shown);
    for (const TShownButton& shown : buttons_) {
        const TButtonState* button = state.Button(shown.Command);
        // Buttons with no entry in the state keep their current look.
        if (button == nullptr) continue;
        shown.Button->setEnabled(button->Enabled);
        shown.Button->setVisible(button->Shown);
        // Only checkable buttons take the pressed state.
        if (shown.Button->isCheckable()) shown.Button->setChecked(button->Down);
    }
}

// Answers null when no button runs the command.
QAbstractButton* TButtonPanel::Button(std::string_view command) const {
    for (const TShownButton& shown : buttons_) {
        if (shown.Command == command) return shown.Button;
    }
    return nullptr;
}

}  // namespace tally
