/*
 * Presses one named key on a tape the way the window does. The tape's KeyDown gets the first say;
 * when it returns false, the key's character goes to KeyPress or, for Left and Right, the editor's
 * caret is moved here. Home, End and SelectAll never reach the tape.
 */
#include "cli/key_press.h"

#include <algorithm>

#include "engine/tape/calculator.h"

namespace tally::cli {
namespace {

// Moves the editor's caret as the editor does for keys the tape leaves to it.
void MoveCaret(TEntryEditor& editor, TNamedKey key) {
    const int size = static_cast<int>(editor.Text.size());
    int caret = editor.SelStart;
    // The caret is clamped to 0..size, so Right at the end of "12" stays at 2; any selection is
    // dropped.
    if (key == TNamedKey::Left) caret = std::max(caret - 1, 0);
    if (key == TNamedKey::Right) caret = std::min(caret + 1, size);
    if (key == TNamedKey::Home) caret = 0;
    if (key == TNamedKey::End) caret = size;
    editor.SelStart = caret;
    editor.SelLength = 0;
}

}  // namespace

void PressKey(TCalculator& tape, TNamedKey key) {
    switch (key) {
        case TNamedKey::Enter:
            if (!tape.KeyDown(TTapeKey::Enter)) tape.KeyPress(TapeChar::kEnter);
            break;
        case TNamedKey::Escape:
            if (!tape.KeyDown(TTapeKey::Other)) tape.KeyPress(TapeChar::kEscape);
            break;
        case TNamedKey::Backspace:
            if (!tape.KeyDown(TTapeKey::Other)) tape.KeyPress(TapeChar::kBackspace);
            break;
        // These keys type no character, so a key that KeyDown does not handle has no effect.
        case TNamedKey::Tab: tape.KeyDown(TTapeKey::Tab); break;
        case TNamedKey::Delete: tape.KeyDown(TTapeKey::Delete); break;
        case TNamedKey::Up: tape.KeyDown(TTapeKey::Up); break;
        case TNamedKey::Down: tape.KeyDown(TTapeKey::Down); break;
        case TNamedKey::PageUp: tape.KeyDown(TTapeKey::PageUp); break;
        case TNamedKey::PageDown: tape.KeyDown(TTapeKey::PageDown); break;
        case TNamedKey::Divide:
            // The numeric pad's divide falls back to typing a plain '/'.
            if (!tape.KeyDown(TTapeKey::NumPadDivide)) tape.KeyPress('/');
            break;
        case TNamedKey::Left:
            if (!tape.KeyDown(TTapeKey::Left)) MoveCaret(tape.Editor(), key);
            break;
        case TNamedKey::Right:
            if (!tape.KeyDown(TTapeKey::Right)) MoveCaret(tape.Editor(), key);
            break;
        case TNamedKey::Home:
        case TNamedKey::End: MoveCaret(tape.Editor(), key); break;
        case TNamedKey::SelectAll:
            tape.Editor().SelStart = 0;
            tape.Editor().SelLength = static_cast<int>(tape.Editor().Text.size());
            break;
    }
}

}  // namespace tally::cli
