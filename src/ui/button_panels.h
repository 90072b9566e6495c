#pragma once
// The memory, side tape and table button panels beside the keypad: each button runs its
// registry command; a lock button stays down while its lock is set. Which buttons are enabled,
// shown and down comes from panel_states.h.

#include <QGroupBox>

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "ui/panel_states.h"

class QAbstractButton;

namespace tally {

class TButtonPanel : public QGroupBox {
    Q_OBJECT

public:
    // Runs a button's command: a lock button's with "on" or "off" for the state it asks for.
    using TRunCommand = std::function<void(std::string_view command, std::string_view value, bool given)>;

    TButtonPanel(const QString& title, std::span<const TPanelButton> buttons, TRunCommand run,
                 QWidget* parent = nullptr);

    void ShowState(const TButtonPanelState& state);
    // The button of a command; null when the panel has none.
    QAbstractButton* Button(std::string_view command) const;

private:
    struct TShownButton {
        std::string_view Command;
        QAbstractButton* Button;
    };
    std::vector<TShownButton> buttons_;
};

}  // namespace tally
