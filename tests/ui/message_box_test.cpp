// The window's message boxes: a line longer than the box is wrapped, never cut off, and a short
// question still leaves the box as wide as its caption needs.

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QTest>

#include "foundation/notifications/notifier.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void longLinesWrapAndShortTextsLeaveRoomForTheCaption() {
        test::Program program;
        program.notifications.ShowBoxes = true;
        QVERIFY(QTest::qWaitForWindowActive(&program.window));
        const std::string longLine(
            "The recovery copy \"/home/someone/.local/state/tallyroll/recovery/12345-1797189865512-12.recovery\" "
            "cannot be restored: it is cut short.");
        for (const std::string& text : {longLine, std::string("Short?")}) {
            bool textShown = false;
            int boxWidth = 0;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr) return;
                const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                // Wrapped, the label is as high as its lines need; unwrapped, as wide as its text.
                textShown = label != nullptr && (label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                                                   : label->sizeHint().width() <= label->width());
                boxWidth = box->width();
                box->button(QMessageBox::Ok)->click();
            });
            Notifier().MessageBox(text, "Tallyroll - Recover Unsaved Changes", TMessageBoxButtons::Ok,
                                  TMessageBoxIcon::Warning);
            QVERIFY2(textShown, text.c_str());
            const int caption = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                                    .horizontalAdvance(QStringLiteral("Tallyroll - Recover Unsaved Changes"));
            QVERIFY(boxWidth > caption);
        }
    }
};

TALLY_REGISTER_UI_TEST(TestMessageBoxes);

}  // namespace tally

#include "message_box_test.moc"
