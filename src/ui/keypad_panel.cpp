/*
 * Builds the keypad's buttons from a table of keys computed once, in the constructor, from the
 * number format then in force. Each click goes to Press. Command keys pass their registry name to
 * the host's RunCommand. Typing keys give focus to the host's key target and send it a synthesized
 * key press and release. The buttons are kept in creation order in buttons_, which ShowStateFor
 * and Key search by object name.
 */
#include "ui/keypad_panel.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QToolButton>

#include <string>

#include "commands/command_registry.h"
#include "foundation/numbers/format_settings.h"
#include "ui/control_hints.h"
#include "ui/panel_states.h"
#include "ui/qt_text.h"

namespace tally {

namespace {

// One key: where it stands, what it shows, and either the key press it sends or the command
// it runs.
struct TKey {
    QString Name{};
    QString Caption{};
    QString AccessibleName{};
    QString Hint{};
    // Grid cell of the key; every key takes one row and ColumnSpan columns.
    int Row = 0;
    int Column = 0;
    int ColumnSpan = 1;
    // KeyCode, Modifiers and Text are used only when Command is empty, because Press checks
    // Command first.
    Qt::Key KeyCode = Qt::Key_unknown;
    Qt::KeyboardModifiers Modifiers{};
    // The text the synthesized events carry; it is fixed per key, so Shift or Caps Lock state
    // never alters the typed character.
    QString Text{};
    std::string_view Command{};
    // Set only for the fraction key when it is captioned with the word "space"; such a key gets an
    // 8-point font.
    bool SmallCaption = false;
};

// Minimum button width in pixels; the minimum height is 34 * 3 / 4 = 25 by integer division.
constexpr int kKeySize = 34;

QString TypesHint(const QString& what) { return QStringLiteral("Types %1 into the entry.").arg(what); }

// The keys, captioned after the number format in force: the decimal key shows the decimal
// separator, the divide key the divide character, the fraction key "space" or the leader.
std::vector<TKey> KeypadKeys() {
    // Read when the table is built, so the decimal, divide and fraction captions follow the
    // settings at the time the panel is constructed.
    const TFormatSettings& format = FormatSettings();
    std::vector<TKey> keys;
    const auto command = [&](const char* name, const char* caption, std::string_view registryName, int row,
                             int column) {
        // A registry name with no entry still gets a key, with an empty hint.
        const TCommand* found = FindCommand(registryName);
        // Command keys always span two columns of the four-column grid.
        keys.push_back({.Name = name,
                        .Caption = caption,
                        .AccessibleName = caption,
                        .Hint = found != nullptr ? ToQString(found->Hint) : QString(),
                        .Row = row,
                        .Column = column,
                        .ColumnSpan = 2,
                        .Command = registryName});
    };
    const auto typing = [&](const char* name, const QString& caption, const QString& accessibleName,
                            const QString& hint, int row, int column, Qt::Key code, Qt::KeyboardModifiers modifiers,
                            const QString& text) {
        keys.push_back({.Name = name,
                        .Caption = caption,
                        .AccessibleName = accessibleName,
                        .Hint = hint,
                        .Row = row,
                        .Column = column,
                        .KeyCode = code,
                        .Modifiers = modifiers,
                        .Text = text});
    };
    // Operator and decimal keys carry KeypadModifier, so their events look like the numeric pad's.
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;

    command("btnClearEntry", "CE", "ClearEntry", 0, 0);
    typing("btnBackspace", QStringLiteral("\u2190"), QStringLiteral("Backspace"),
           QStringLiteral("Backspace: deletes the character before the caret, or the selected text."), 0, 2,
           Qt::Key_Backspace, Qt::NoModifier, QString());
    typing("btnPower", QStringLiteral("P"), QStringLiteral("P"), TypesHint(QStringLiteral("the power operator P")),
           0, 3, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    static constexpr const char* kDigitNames[] = {"btnKey0", "btnKey1", "btnKey2", "btnKey3", "btnKey4",
                                                  "btnKey5", "btnKey6", "btnKey7", "btnKey8", "btnKey9"};
    for (int digit = 0; digit <= 9; ++digit) {
        // 7 8 9 on top, 0 below 1.
        const int row = digit == 0 ? 4 : 1 + (9 - digit) / 3;
        const int column = digit == 0 ? 0 : (digit - 1) % 3;
        const QString caption = QString::number(digit);
        typing(kDigitNames[digit], caption, caption, TypesHint(caption), row, column,
               static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::NoModifier, caption);
    }
    // Only the caption follows the format's divide character; the events always carry "/" and
    // Key_Slash.
    const QString divide = ToQString(std::string(1, format.DivideOperChar));
    typing("btnDivide", divide, QStringLiteral("divide"), TypesHint(QStringLiteral("the divide operator")), 1, 3,
           Qt::Key_Slash, pad, QStringLiteral("/"));
    typing("btnMultiply", QStringLiteral("X"), QStringLiteral("multiply"),
           TypesHint(QStringLiteral("the multiply operator")), 2, 3, Qt::Key_Asterisk, pad, QStringLiteral("*"));
    typing("btnSubtract", QStringLiteral("-"), QStringLiteral("subtract"),
           TypesHint(QStringLiteral("the subtract operator")), 3, 3, Qt::Key_Minus, pad, QStringLiteral("-"));
    const QString decimal = ToQString(std::string(1, format.DecimalSeparator));
    // A comma separator sends Key_Comma and any other separator Key_Period; the event text is the
    // separator character itself.
    typing("btnDecimal", decimal, QStringLiteral("decimal separator"), TypesHint(QStringLiteral("the decimal separator")),
           4, 1, format.DecimalSeparator == ',' ? Qt::Key_Comma : Qt::Key_Period, pad, decimal);
    typing("btnTimeSeparator", QStringLiteral(":"), QStringLiteral("time separator"),
           TypesHint(QStringLiteral("the time separator")), 4, 2, Qt::Key_Colon, Qt::ShiftModifier, QStringLiteral(":"));
    typing("btnAdd", QStringLiteral("+"), QStringLiteral("add"), TypesHint(QStringLiteral("the add operator")), 4, 3,
           Qt::Key_Plus, pad, QStringLiteral("+"));
    // A space leader is captioned with the word "space" and sends Key_Space. Any other leader is
    // captioned and typed as itself, with Key_Underscore and Shift whatever the character is.
    if (format.FractionLeader == ' ') {
        typing("btnFractionLeader", QStringLiteral("space"), QStringLiteral("space"),
               QStringLiteral("Space (for fractions).  A space must precede the first digit of the numerator for all "
                              "fractions."),
               5, 0, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        keys.back().SmallCaption = true;
    } else {
        const QString leader = ToQString(std::string(1, format.FractionLeader));
        typing("btnFractionLeader", leader, QStringLiteral("underscore"),
               QStringLiteral("Underscore (for fractions).  An underscore must precede the first digit of the numerator "
                              "for all fractions."),
               5, 0, Qt::Key_Underscore, Qt::ShiftModifier, leader);
    }
    typing("btnRoot", QStringLiteral("R"), QStringLiteral("R"), TypesHint(QStringLiteral("the root operator R")), 5, 1,
           Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    typing("btnEquals", QStringLiteral("="), QStringLiteral("equals"),
           QStringLiteral("Types =, which totals the calculation series."), 5, 2, Qt::Key_Equal, Qt::NoModifier,
           QStringLiteral("="));
    // Equals spans columns 2 and 3 of row 5, beside R in column 1.
    keys.back().ColumnSpan = 2;
    // Rows 6 and 7 each hold two command keys of two columns, filling the four columns.
    command("btnInsertLine", "Insert Line", "InsertLine", 6, 0);
    command("btnDeleteLine", "Delete Line", "DeleteLine", 6, 2);
    command("btnZeroTotal", "Zero Total", "ZeroTotal", 7, 0);
    command("btnEraseTape", "Erase Tape", "EraseTape", 7, 2);
    return keys;
}

}  // namespace

TKeypadPanel::TKeypadPanel(THost host, QWidget* parent) : QFrame(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("pnlKeypad"));
    setAccessibleName(QStringLiteral("Keypad"));
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(3, 3, 3, 3);
    for (const TKey& key : KeypadKeys()) {
        auto* button = new QToolButton(this);
        button->setObjectName(key.Name);
        button->setText(key.Caption);
        // NoFocus leaves the keyboard focus where it is, in the tape, when a key is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        button->setMinimumSize(kKeySize, kKeySize * 3 / 4);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        if (key.SmallCaption) {
            QFont font = button->font();
            font.setPointSize(8);
            button->setFont(font);
        }
        GiveHint(*button, key.AccessibleName, key.Hint);
        connect(button, &QToolButton::clicked, this,
                [this, key] { Press(key.Command, key.KeyCode, key.Modifiers, key.Text); });
        grid->addWidget(button, key.Row, key.Column, 1, key.ColumnSpan);
        buttons_.push_back(button);
    }
}

void TKeypadPanel::Press(std::string_view command, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (!command.empty()) {
        host_.RunCommand(command);
        return;
    }
    // KeyTarget may be empty; without one, or when it returns null, typing keys do nothing.
    QWidget* target = host_.KeyTarget ? host_.KeyTarget() : nullptr;
    if (target == nullptr) return;
    // Focus is set first so the target handles the event as the focused widget.
    target->setFocus(Qt::OtherFocusReason);
    // As the keyboard delivers it: the window's own keys see it first, then the tape.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // sendEvent delivers synchronously and does not take ownership, so stack events are enough.
    // The release follows the press, so handlers watching for it see a complete keystroke.
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void TKeypadPanel::ShowStateFor(TVisibleKind visible) {
    for (QAbstractButton* button : buttons_) {
        // Only Delete Line is singled out to KeypadKeyEnabled; every other key gets the same
        // answer for the given kind.
        button->setEnabled(KeypadKeyEnabled(visible, button->objectName() == QLatin1String("btnDeleteLine")));
    }
}

QAbstractButton* TKeypadPanel::Key(std::string_view objectName) const {
    // The name is decoded as Latin-1, which matches the ASCII object names the keys are given; the
    // first button with that name is returned.
    const QString name = QString::fromLatin1(objectName.data(), static_cast<qsizetype>(objectName.size()));
    for (QAbstractButton* button : buttons_) {
        if (button->objectName() == name) return button;
    }
    return nullptr;
}

}  // namespace tally
