#pragma once
// Every control of the window tells what it is: a name for screen readers (its caption or
// hint), its hint as tooltip, and the same hint under "What's This?" in its context menu.

#include <QString>

class QWidget;

namespace tally {

void GiveHint(QWidget& control, const QString& accessibleName, const QString& hint);

}  // namespace tally
