#pragma once
// The conversion toolbox: one number shown as a decimal or fraction and as a time. The result
// is for reading and copying; nothing goes back to the tape. The conversion itself is the
// core's (ConvertNumber), shared with tallyroll-cli convert.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tally {

class TfrmConvert : public QDialog {
    Q_OBJECT

public:
    // The number and denominator it starts with (Windows-1252 texts, either may be empty) and
    // the rounding of the fraction's numerator. The Help button opens help topic 8100 through
    // `showHelp`; without one it is disabled.
    TfrmConvert(const std::string& originalNumber, const std::string& denominator, bool halfEven,
                std::function<void(int topic)> showHelp, QWidget* parent = nullptr);

    QLineEdit* edtOriginalNumber;
    QLineEdit* edtDenominator;
    QLineEdit* edtEquivalent;
    QLineEdit* edtEquivalentTime;
    QPushButton* btnConvert;
    QPushButton* btnClose;
    QPushButton* btnHelp;

    // Equivalent and Equivalent time from Original Number and Denominator. No conversion clears
    // Equivalent and leaves Equivalent time as it was.
    void Convert();

protected:
    void showEvent(QShowEvent* event) override;
    // The two fields typed into: their keys, Enter and leaving them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // On first showing: an empty Original Number takes the focus; a number converts at once
    // and the focus goes where the user goes on (the Denominator after a decimal without one,
    // else the Equivalent); anything else stays in Original Number, unconverted.
    void FocusOnShowing();
    // The clipboard's text goes into the field only when the field takes every character.
    void PasteInto(QLineEdit& field);
    // Copy and Paste of the menu act on the text field with the focus.
    QLineEdit* FocusedField() const;

    bool halfEven_;
    bool shown_ = false;
};

}  // namespace tally
