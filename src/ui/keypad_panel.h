#pragma once
// The keypad beside the tape. Its character keys type through the same route as the keyboard:
// each click reaches the tape's cell editor as the key press the keyboard would send (the
// numeric pad's operator keys, the locale's decimal separator key), with the text given by the
// key itself, so Caps Lock never changes what is typed. Its command keys (CE, Zero Total,
// Insert Line, Delete Line, Erase Tape) run their registry commands. No key takes the focus:
// it stays in the tape.

#include <QFrame>

#include <functional>
#include <string_view>
#include <vector>

#include "document/file_document.h"

class QAbstractButton;
class QWidget;

namespace tally {

class TKeypadPanel : public QFrame {
    Q_OBJECT

public:
    // Where a typed key goes (the cell editor of the tape shown; null: nowhere), and how a
    // command key's registry command runs.
    struct THost {
        std::function<QWidget*()> KeyTarget;
        std::function<void(std::string_view command)> RunCommand;
    };

    explicit TKeypadPanel(THost host, QWidget* parent = nullptr);

    // The keys of the tape shown: all on a main, side or auxiliary tape, only Delete Line on
    // the memory tape, none on the table.
    void ShowStateFor(TVisibleKind visible);
    // The key by its object name ("btnKey7", "btnAdd", "btnClearEntry", ...); null when none.
    QAbstractButton* Key(std::string_view objectName) const;

private:
    // A command key runs its command; a typing key sends its key press to the tape.
    void Press(std::string_view command, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text);

    THost host_;
    std::vector<QAbstractButton*> buttons_;
};

}  // namespace tally
