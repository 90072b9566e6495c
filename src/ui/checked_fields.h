#pragma once
// Dialog fields whose typed value is checked before it is taken: when the user leaves the
// field, presses Enter in it, or applies the dialog. A value that fails is refused with a beep
// and its reason (Explain Last Beep), and the field keeps the focus, its tab page brought
// forward. Nothing is taken from the field until it passes.

#include <QObject>
#include <QSpinBox>

#include <functional>
#include <string>
#include <vector>

namespace tally {

// A spin box whose range is checked, not enforced: any whole number typed stays as typed (a
// plain spin box would drop the keystroke, or put the last valid value back without a word),
// so that its check can refuse it. The arrows keep to the range.
class TRangeSpinBox : public QSpinBox {
    Q_OBJECT

public:
    TRangeSpinBox(int lowest, int highest, QWidget* parent = nullptr);
    int Lowest() const { return lowest_; }
    int Highest() const { return highest_; }
    // Shows the value, brought into the range.
    void ShowWithin(int value);
    // The typed number lies in the range.
    bool HoldsValueInRange() const;
    // "<what> must be from <lowest> to <highest>."
    std::string RangeText(const std::string& what) const;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int lowest_;
    int highest_;
};

class TFieldChecks : public QObject {
    Q_OBJECT

public:
    explicit TFieldChecks(QObject* parent) : QObject(parent) {}

    // `passes` tells whether the field's typed value may be taken; `reason` is shown when not.
    void Add(QWidget& field, std::function<bool()> passes, std::function<std::string()> reason);
    void Add(TRangeSpinBox& field, const std::string& what);
    // Every field in order: the first that fails is refused. True when all pass.
    bool CheckAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TCheck {
        QWidget* Field;
        std::function<bool()> Passes;
        std::function<std::string()> Reason;
    };
    const TCheck* CheckOf(const QObject* field) const;
    void Refuse(const TCheck& check);

    std::vector<TCheck> checks_;
};

}  // namespace tally
