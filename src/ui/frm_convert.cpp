/*
 * Runs the conversion dialog: the constructor builds four fields and three buttons, and the two
 * editable fields are guarded twice, by a validator for text that arrives by any route and by the
 * event filter for typed keys. A key the field does not take is swallowed with an explanation and
 * a beep. Enter in either field, or leaving it, runs Convert, which passes both texts and the
 * rounding flag to ConvertNumber and fills the read-only result fields. On first showing, a number
 * already given is converted at once and the focus moves on. The Edit menu's Copy and Paste act on
 * whichever line edit has the focus.
 */
#include "ui/frm_convert.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "foundation/notifications/notifier.h"
#include "foundation/numbers/number_conversion.h"
#include "foundation/numbers/number_texts.h"
#include "ui/control_hints.h"
#include "ui/qt_text.h"

namespace tally {

namespace {

// Used twice: set as the dialog's helpTopic property and passed to showHelp by the Help button.
constexpr int kConvertHelpTopic = 8100;
// Shown by ExplainAndBeep after a refused key or paste; which text is used depends on the field
// that was the target.
constexpr std::string_view kOriginalNumberKeysText =
    "The Original Number takes a decimal number, fraction or time value: digits, \"+\", \"-\", \"/\", and the "
    "decimal, thousand, time and fraction separators.";
constexpr std::string_view kDenominatorKeysText = "The Denominator takes digits only.";

using TCharRule = bool (*)(char) noexcept;

// A text that FromQString cannot convert is refused outright. An empty text passes, since it has
// no character to refuse, so a field cleared to nothing stays acceptable.
bool TakesEvery(const QString& text, TCharRule takes) {
    bool ok = false;
    const std::string bytes = FromQString(text, &ok);
    if (!ok) return false;
    for (const char c : bytes) {
        if (!takes(c)) return false;
    }
    return true;
}

// Whatever way a text arrives in a field (the context menu's Paste, a drop, the middle button),
// it goes in only when the field takes every character of it.
class TCharRuleValidator : public QValidator {
public:
    TCharRuleValidator(TCharRule takes, QObject* parent) : QValidator(parent), takes_(takes) {}
    // Answers only Acceptable or Invalid, never Intermediate, so a paste or drop with one
    // character the field does not take is rejected whole rather than trimmed. The cursor position
    // is not used.
    State validate(QString& input, int&) const override { return TakesEvery(input, takes_) ? Acceptable : Invalid; }

private:
    TCharRule takes_;
};

// Pass leaves the key to the field. Convert, Paste and Refuse are handled by the filter itself and
// swallow the key.
enum class TKeyVerdict { Pass, Convert, Paste, Refuse };

// What a key typed into Original Number or Denominator does: characters the field does not
// take are refused, Backspace, Ctrl+C and Ctrl+V work, and so do the keys that type nothing
// (arrows, Home, End, Delete, Tab, Escape) and the Alt mnemonics of the buttons.
TKeyVerdict VerdictOf(const QKeyEvent& key, TCharRule takes) {
    // Return and Enter are checked before anything else, so they convert with any modifier held.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return TKeyVerdict::Convert;
    // Paste and Copy are matched before the text test, because a Ctrl combination may carry a
    // control character as its text, and the printable check below would refuse it.
    if (key.matches(QKeySequence::Paste)) return TKeyVerdict::Paste;
    if (key.matches(QKeySequence::Copy)) return TKeyVerdict::Pass;
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: return TKeyVerdict::Pass;
    default: break;
    }
    // Keys with no text and any Alt combination pass, so the buttons' mnemonics (Alt+V, Alt+L,
    // Alt+H) still reach the dialog.
    if (key.text().isEmpty() || (key.modifiers() & Qt::AltModifier) != 0) return TKeyVerdict::Pass;
    // A text longer than one character, or one that cannot be printed, is refused even when the
    // rule would take each of its characters.
    const bool printable = key.text().size() == 1 && key.text().at(0).isPrint();
    return printable && TakesEvery(key.text(), takes) ? TKeyVerdict::Pass : TKeyVerdict::Refuse;
}

QLabel* Note(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

TfrmConvert::TfrmConvert(const std::string& originalNumber, const std::string& denominator, bool halfEven,
                         std::function<void(int topic)> showHelp, QWidget* parent)
    : QDialog(parent),
      edtOriginalNumber(new QLineEdit(this)),
      edtDenominator(new QLineEdit(this)),
      edtEquivalent(new QLineEdit(this)),
      edtEquivalentTime(new QLineEdit(this)),
      btnConvert(new QPushButton(QStringLiteral("Con&vert"), this)),
      btnClose(new QPushButton(QStringLiteral("C&lose"), this)),
      btnHelp(new QPushButton(QStringLiteral("&Help"), this)),
      halfEven_(halfEven) {
    setObjectName(QStringLiteral("frmConvert"));
    setWindowTitle(QStringLiteral("Tallyroll - Convert Fractions - Decimals - Time"));
    setProperty("helpTopic", kConvertHelpTopic);
    edtOriginalNumber->setObjectName(QStringLiteral("edtOriginalNumber"));
    edtDenominator->setObjectName(QStringLiteral("edtDenominator"));
    edtEquivalent->setObjectName(QStringLiteral("edtEquivalent"));
    edtEquivalentTime->setObjectName(QStringLiteral("edtEquivalentTime"));
    // Each validator is parented to its field, so it is deleted with that field. setText does not
    // go through the validator, so the starting texts appear as given.
    edtOriginalNumber->setValidator(new TCharRuleValidator(IsOriginalNumberChar, edtOriginalNumber));
    edtDenominator->setValidator(new TCharRuleValidator(IsDenominatorChar, edtDenominator));
    edtOriginalNumber->setText(ToQString(originalNumber));
    edtDenominator->setText(ToQString(denominator));
    edtEquivalent->setReadOnly(true);
    edtEquivalentTime->setReadOnly(true);
    // Only the two editable fields are filtered; the read-only results need no key rules.
    edtOriginalNumber->installEventFilter(this);
    edtDenominator->installEventFilter(this);

    struct TRow {
        const char* caption;
        QLineEdit* field;
        const char* note;
        const char* hint;
    };
    const TRow rows[] = {
        {"&Original Number", edtOriginalNumber, "(Decimal number, fraction, or time value)",
         "The number to be converted to a decimal number, fraction, or time value."},
        {"&Denominator", edtDenominator, "(Optional)",
         "The denominator to use when displaying the fractional equivalent of the original number"},
        {"E&quivalent", edtEquivalent, "(Decimal or Fraction)",
         "The decimal or fraction equivalent of the original number"},
        {"Equivalent &time", edtEquivalentTime, "(Time Value -  hours:minutes:seconds)",
         "The time value equivalent of the original number"},
    };
    auto* fields = new QGridLayout;
    int row = 0;
    for (const TRow& each : rows) {
        auto* caption = new QLabel(QString::fromUtf8(each.caption), this);
        caption->setBuddy(each.field);
        // The hint's title is the caption with its mnemonic marker removed: "&Original Number"
        // becomes "Original Number".
        GiveHint(*each.field, QString::fromUtf8(each.caption).remove(QLatin1Char('&')), QString::fromUtf8(each.hint));
        fields->addWidget(caption, row, 0);
        fields->addWidget(each.field, row, 1);
        fields->addWidget(Note(each.note, this), row, 2);
        ++row;
    }
    GiveHint(*btnConvert, QStringLiteral("Convert"),
             QStringLiteral("Click to convert the original number to its equivalent value(s)."));
    GiveHint(*btnClose, QStringLiteral("Close"), QStringLiteral("Close the window."));
    GiveHint(*btnHelp, QStringLiteral("Help"), QStringLiteral("Open the manual's page on the conversion toolbox."));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnConvert, btnClose, btnHelp}) buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    auto* menus = new QMenuBar(this);
    QMenu* edit = menus->addMenu(QStringLiteral("&Edit"));
    // Copy also works in the read-only result fields; with a button focused, FocusedField is null
    // and nothing happens.
    edit->addAction(QStringLiteral("&Copy"), this, [this] {
        if (QLineEdit* field = FocusedField()) field->copy();
    });
    // Paste skips read-only fields and goes through PasteInto, so a refusal is explained.
    edit->addAction(QStringLiteral("&Paste"), this, [this] {
        if (QLineEdit* field = FocusedField(); field != nullptr && !field->isReadOnly()) PasteInto(*field);
    });
    layout->setMenuBar(menus);

    btnConvert->setDefault(true);
    connect(btnConvert, &QPushButton::clicked, this, &TfrmConvert::Convert);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The enabled state is read from showHelp before the lambda below moves it into its capture;
    // reversing these two steps would test an emptied function.
    btnHelp->setEnabled(static_cast<bool>(showHelp));
    connect(btnHelp, &QPushButton::clicked, this, [showHelp = std::move(showHelp)] {
        if (showHelp) showHelp(kConvertHelpTopic);
    });
}

// Equivalent is always overwritten; Equivalent time changes only when the result matched.
void TfrmConvert::Convert() {
    const TNumberConversion result =
        ConvertNumber(FromQString(edtOriginalNumber->text()), FromQString(edtDenominator->text()), halfEven_);
    edtEquivalent->setText(ToQString(result.Equivalent));
    if (result.Matched) edtEquivalentTime->setText(ToQString(result.EquivalentTime));
}

void TfrmConvert::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later show events, for example after the dialog is hidden and shown again, leave the focus
    // where the user put it.
    if (shown_) return;
    shown_ = true;
    FocusOnShowing();
}

void TfrmConvert::FocusOnShowing() {
    if (edtOriginalNumber->text().isEmpty()) {
        edtOriginalNumber->setFocus();
        return;
    }
    // Thousand separators are removed before the notation is judged, so a number typed with them
    // is judged by its digits and separators alone.
    const TNumberNotation notation = NumberNotation(RemoveThousandSeparators(FromQString(edtOriginalNumber->text())));
    if (notation == TNumberNotation::None) {
        edtOriginalNumber->setFocus();
        return;
    }
    Convert();
    // Only a decimal with an empty Denominator sends the focus there. A fraction, a time, or a
    // decimal whose denominator is already given goes to Equivalent.
    const bool denominatorNext = notation == TNumberNotation::Decimal && edtDenominator->text().isEmpty();
    (denominatorNext ? edtDenominator : edtEquivalent)->setFocus();
}

bool TfrmConvert::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    // Events for any other object are left to QDialog.
    if (field == nullptr || (field != edtOriginalNumber && field != edtDenominator)) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // The result is refreshed on leaving, but false is returned so the field still loses the
        // focus as usual.
        Convert();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const TCharRule takes = field == edtOriginalNumber ? IsOriginalNumberChar : IsDenominatorChar;
    switch (VerdictOf(*static_cast<QKeyEvent*>(event), takes)) {
    case TKeyVerdict::Pass: return false;
    case TKeyVerdict::Convert:
        Convert();
        // Returning true keeps the default Convert button from also receiving Enter and converting
        // a second time. Selecting the text lets the next number typed replace the old one.
        field->selectAll();
        return true;
    // Handled here instead of by the field, so a refused paste is explained instead of failing
    // silently.
    case TKeyVerdict::Paste: PasteInto(*field); return true;
    case TKeyVerdict::Refuse:
        Notifier().ExplainAndBeep(std::string(field == edtOriginalNumber ? kOriginalNumberKeysText : kDenominatorKeysText));
        return true;
    }
    return false;
}

// The paste goes through the field's validator. If the clipboard held text but the field's text
// did not change, the paste counts as refused. An empty clipboard never beeps.
void TfrmConvert::PasteInto(QLineEdit& field) {
    const QString text = QApplication::clipboard()->text();
    const QString before = field.text();
    field.paste();
    if (!text.isEmpty() && field.text() == before) {
        Notifier().ExplainAndBeep(std::string(&field == edtOriginalNumber ? kOriginalNumberKeysText : kDenominatorKeysText));
    }
}

// Null when the focus is on a button or on no widget.
QLineEdit* TfrmConvert::FocusedField() const { return qobject_cast<QLineEdit*>(focusWidget()); }

}  // namespace tally
