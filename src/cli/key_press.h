#pragma once
// A named key of the key notation pressed on a tape as the window presses it: first the tape's
// key-down handler, then the character the key types, if any; the caret keys the tape leaves
// to the editor move its caret.

#include "cli/key_script.h"

namespace tally {
class TCalculator;
}

namespace tally::cli {

void PressKey(TCalculator& tape, TNamedKey key);

}  // namespace tally::cli
