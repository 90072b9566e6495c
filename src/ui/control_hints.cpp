#include "ui/control_hints.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWhatsThis>
#include <QWidget>

#include <memory>

namespace tally {
namespace {

// The context menu of a control with a hint: a text box's own items, then "What's This?",
// which shows the hint beside the control.
class TWhatsThisMenu : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ContextMenu) return false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (control == nullptr) return false;
        const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
        auto* edit = qobject_cast<QLineEdit*>(control);
        std::unique_ptr<QMenu> menu(edit != nullptr ? edit->createStandardContextMenu() : new QMenu);
        if (!menu->isEmpty()) menu->addSeparator();
        const QString hint = control->whatsThis();
        menu->addAction(QStringLiteral("&What's This?"), control,
                        [hint, at, control] { QWhatsThis::showText(at, hint, control); });
        menu->exec(at);
        return true;
    }
};

}  // namespace

void GiveHint(QWidget& control, const QString& accessibleName, const QString& hint) {
    control.setAccessibleName(accessibleName);
    control.setAccessibleDescription(hint);
    control.setToolTip(hint);
    control.setWhatsThis(hint);
    control.installEventFilter(new TWhatsThisMenu(&control));
}

}  // namespace tally
