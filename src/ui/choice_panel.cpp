/*
 * Builds a tool button whose instant-popup menu has one checkable, mutually exclusive item for
 * each choice of a registry command. Picking an item calls the run callback with the command's
 * name and that choice's value. ShowChoice only shows a value: it checks the matching item and
 * sets the button's text and accessible name, and it never runs the command.
 */
#include "ui/choice_panel.h"

#include <QActionGroup>
#include <QMenu>

#include "commands/command.h"
#include "ui/qt_text.h"

namespace tally {

QString WithoutMnemonic(std::string_view caption) { return ToQString(caption).remove(QLatin1Char('&')); }

TChoicePanel::TChoicePanel(const TCommand& command, const QString& label, TRunChoice run, TChoiceText text,
                           QWidget* parent)
    : QToolButton(parent), command_(command), label_(label), text_(std::move(text)) {
    setFocusPolicy(Qt::NoFocus);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(this);
    auto* group = new QActionGroup(menu);
    for (const TCommandChoice& choice : command.Choices) {
        QAction* item = menu->addAction(ToQString(choice.Caption));
        item->setCheckable(true);
        item->setData(ToQString(choice.Value));
        group->addAction(item);
        const std::string_view name = command.Name;
        const std::string_view value = choice.Value;
        // The lambda keeps string views into the command's own data, not copies of the name and
        // value.
        connect(item, &QAction::triggered, this, [run, name, value] { run(name, value); });
    }
    setMenu(menu);
}

void TChoicePanel::ShowChoice(std::string_view value) {
    // An unchanged value returns early, so repeated calls leave the menu and the text as they are.
    if (value == shown_) return;
    shown_ = value;
    const QString data = ToQString(value);
    for (QAction* item : menu()->actions()) item->setChecked(item->data().toString() == data);
    QString shown;
    if (text_) {
        shown = text_(value);
    } else {
        // With no text function the matching choice's caption is shown without its & marks. A
        // value that matches no choice leaves the text empty.
        for (const TCommandChoice& choice : command_.Choices) {
            if (choice.Value == value) shown = WithoutMnemonic(choice.Caption);
        }
    }
    setText(shown);
    setAccessibleName(label_ + QStringLiteral(": ") + shown);
}

}  // namespace tally
