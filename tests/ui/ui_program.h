#pragma once
// The desktop program as main() puts it together, for tests: the deferred request queue, the
// Qt notification channels (with every beep and its explanation kept), settings kept in memory
// only (the reopen list) and the main window.

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tape/calculator.h"
#include "foundation/notifications/notifier.h"
#include "platform/deferred_requests.h"
#include "settings/appl_control_data.h"
#include "settings/settings_storage.h"
#include "ui/frm_calc.h"
#include "ui/qt_notification_platform.h"
#include "ui/tape_grid.h"

namespace tally::test {

class TBeepRecordingQtPlatform : public QtNotificationPlatform {
public:
    using QtNotificationPlatform::QtNotificationPlatform;
    void Beep() override {
        explanations_.push_back(Notifier().LastBeepExplanation());
        QtNotificationPlatform::Beep();
    }
    // The explanation stored at each beep, in order.
    const std::vector<std::string>& Beeps() const { return explanations_; }
    // Questions are recorded, not shown: each takes the next of `Replies` its buttons allow;
    // without one an OK/Cancel question gets `Answer`, a Yes/No question No, and a Yes/No/Cancel
    // question Cancel. A test of the boxes themselves has them shown.
    TMessageBoxAnswer AskMessageBox(const std::string& text, const std::string& caption, TMessageBoxButtons buttons,
                                    TMessageBoxIcon icon) override {
        if (ShowBoxes) return QtNotificationPlatform::AskMessageBox(text, caption, buttons, icon);
        Questions.push_back(text);
        if (!Replies.empty() && ButtonsAllow(buttons, Replies.front())) {
            const TMessageBoxAnswer reply = Replies.front();
            Replies.pop_front();
            return reply;
        }
        if (buttons == TMessageBoxButtons::OkCancel) return Answer;
        if (buttons == TMessageBoxButtons::Ok) return TMessageBoxAnswer::Ok;
        return buttons == TMessageBoxButtons::YesNo ? TMessageBoxAnswer::No : TMessageBoxAnswer::Cancel;
    }
    std::vector<std::string> Questions;
    std::deque<TMessageBoxAnswer> Replies;
    TMessageBoxAnswer Answer = TMessageBoxAnswer::Ok;
    bool ShowBoxes = false;

private:
    std::vector<std::string> explanations_;
};

// Types straight into the tape, past the grid; '\n' is Enter.
inline void TypeOn(TCalculator& tape, std::string_view keys) {
    for (const char key : keys) {
        if (key == '\n') {
            if (!tape.KeyDown(TTapeKey::Enter)) tape.KeyPress(TapeChar::kEnter);
        } else {
            tape.KeyPress(key);
        }
    }
}

// Types into the window's tape as the user does: a key event per character into the grid's
// editor, '\n' being Enter, the event loop running between keys (and the requests a key posts).
inline void TypeIntoGrid(TfrmCalc& window, const QString& keys) {
    for (const QChar key : keys) {
        QLineEdit* editor = window.Grid().CellEditor();
        if (key == QLatin1Char('\n')) {
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            QTest::keyClicks(editor, QString(key));
        }
        QCoreApplication::processEvents();
    }
}

struct Program {
    Program() : Program([](TApplControlData&) {}) {}
    // With settings as `prepare` leaves them before the window is made, as a saved settings
    // file would give them at start-up.
    explicit Program(const std::function<void(TApplControlData&)>& prepare) : prepared((prepare(settings), true)) {
        notifications.SetMainWindow(&window);
        window.show();
    }

    TDeferredRequestQueue requests;
    TBeepRecordingQtPlatform notifications{requests};
    TInstalledNotifier notifier{notifications};
    TStMediator settingsBus;
    TSettingsStorage storage{std::nullopt};
    TApplControlData settings{&settingsBus, storage};
    bool prepared = false;
    TfrmCalc window{requests, &settings, &settingsBus};
};

}  // namespace tally::test
