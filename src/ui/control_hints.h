#pragma once
// Every control of the window tells what it is: a name for screen readers (its caption or
// hint), and its hint as tooltip and as the long hint "What's This?" shows.

#include <QString>

class QWidget;

namespace tally {

void GiveHint(QWidget& control, const QString& accessibleName, const QString& hint);

}  // namespace tally
