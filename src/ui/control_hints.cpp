/*
 * Sets a control's accessible name and gives its hint as the accessible description, the tooltip
 * and the What's This text.
 */
#include "ui/control_hints.h"

#include <QWidget>

namespace tally {

void GiveHint(QWidget& control, const QString& accessibleName, const QString& hint) {
    control.setAccessibleName(accessibleName);
    control.setAccessibleDescription(hint);
    control.setToolTip(hint);
    control.setWhatsThis(hint);
}

}  // namespace tally
