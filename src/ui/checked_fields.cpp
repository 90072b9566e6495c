#include "ui/checked_fields.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

#include "foundation/notifications/notifier.h"

namespace tally {

namespace {

// The tab pages the field lies on come forward, then the field takes the focus with its text
// selected for typing over.
void RevealAndFocus(QWidget& field) {
    for (QWidget* ancestor = field.parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(ancestor);
        if (tabs == nullptr) continue;
        for (int page = 0; page < tabs->count(); ++page) {
            if (tabs->widget(page)->isAncestorOf(&field)) tabs->setCurrentIndex(page);
        }
    }
    field.setFocus(Qt::OtherFocusReason);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(&field)) spin->selectAll();
    if (auto* edit = qobject_cast<QLineEdit*>(&field)) edit->selectAll();
}

// Nine digits: any whole number that can be typed is one the spin box holds.
constexpr int kTypedMaximum = 999999999;

}  // namespace

TRangeSpinBox::TRangeSpinBox(int lowest, int highest, QWidget* parent)
    : QSpinBox(parent), lowest_(lowest), highest_(highest) {
    setRange(0, kTypedMaximum);
    setValue(lowest);
}

void TRangeSpinBox::ShowWithin(int value) { setValue(std::clamp(value, lowest_, highest_)); }

bool TRangeSpinBox::HoldsValueInRange() const {
    bool whole = false;
    const int typed = locale().toInt(cleanText(), &whole);
    return whole && typed >= lowest_ && typed <= highest_;
}

std::string TRangeSpinBox::RangeText(const std::string& what) const {
    return what + " must be from " + std::to_string(lowest_) + " to " + std::to_string(highest_) + ".";
}

void TRangeSpinBox::stepBy(int steps) { ShowWithin(value() + steps); }

QAbstractSpinBox::StepEnabled TRangeSpinBox::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (value() < highest_) enabled |= StepUpEnabled;
    if (value() > lowest_) enabled |= StepDownEnabled;
    return enabled;
}

void TFieldChecks::Add(QWidget& field, std::function<bool()> passes, std::function<std::string()> reason) {
    checks_.push_back({&field, std::move(passes), std::move(reason)});
    field.installEventFilter(this);
}

void TFieldChecks::Add(TRangeSpinBox& field, const std::string& what) {
    Add(field, [&field] { return field.HoldsValueInRange(); }, [&field, what] { return field.RangeText(what); });
}

bool TFieldChecks::CheckAll() {
    for (const TCheck& check : checks_) {
        if (check.Passes()) continue;
        Refuse(check);
        return false;
    }
    return true;
}

const TFieldChecks::TCheck* TFieldChecks::CheckOf(const QObject* field) const {
    for (const TCheck& check : checks_) {
        if (check.Field == field) return &check;
    }
    return nullptr;
}

void TFieldChecks::Refuse(const TCheck& check) {
    Notifier().ExplainAndBeep(check.Reason());
    // After the event that moved the focus away has finished, or it would move it again.
    QTimer::singleShot(0, check.Field, [field = check.Field] { RevealAndFocus(*field); });
}

bool TFieldChecks::eventFilter(QObject* watched, QEvent* event) {
    const TCheck* check = CheckOf(watched);
    if (check == nullptr || check->Passes()) return false;
    if (event->type() == QEvent::FocusOut) {
        // Another window or a context menu taking the focus is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Refuse(*check);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        Refuse(*check);
        return true;
    }
    return false;
}

}  // namespace tally
