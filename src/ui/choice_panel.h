#pragma once
// A status panel that shows the current choice of a registry command with choices (the data
// entry option, the rounding method, the decimal key's mode) and offers the others in its menu:
// picking one runs the command with it.

#include <QToolButton>

#include <functional>
#include <string>
#include <string_view>

namespace tally {

struct TCommand;

class TChoicePanel : public QToolButton {
    Q_OBJECT

public:
    // The text the panel shows for a choice by its value; null: the choice's caption.
    using TChoiceText = std::function<QString(std::string_view value)>;
    using TRunChoice = std::function<void(std::string_view command, std::string_view value)>;

    // `label` names the panel for screen readers, before the choice it shows.
    TChoicePanel(const TCommand& command, const QString& label, TRunChoice run, TChoiceText text = {},
                 QWidget* parent = nullptr);

    // Shows the choice with this value and checks its menu item; the command does not run.
    void ShowChoice(std::string_view value);
    std::string_view ShownChoice() const { return shown_; }

private:
    const TCommand& command_;
    QString label_;
    TChoiceText text_;
    std::string shown_;
};

// A menu caption without its mnemonic marks.
QString WithoutMnemonic(std::string_view caption);

}  // namespace tally
