// Qt side of the platform: text conversion, locale separators, notification window, message
// boxes, deferred requests, clipboard and text measurement.

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "foundation/numbers/format_settings.h"
#include "foundation/notifications/notifier.h"
#include "ui/locale_separators.h"
#include "ui/qt_clipboard.h"
#include "ui/qt_deferred_request_pump.h"
#include "ui/qt_notification_platform.h"
#include "ui/qt_text.h"
#include "ui/qt_text_measurer.h"
#include "ui_test_registry.h"

// These declarations let QTest::addColumn and QFETCH carry std::string and the three message box
// enums as data columns; without them the typed columns below would not compile.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(tally::TMessageBoxButtons)
Q_DECLARE_METATYPE(tally::TMessageBoxIcon)
Q_DECLARE_METATYPE(tally::TMessageBoxAnswer)

namespace tally {

namespace {

// Keeps only each request's code, so a comparison checks the order in which requests ran while
// ignoring their other two fields.
std::vector<int> Codes(const std::vector<TDeferredRequest>& requests) {
    std::vector<int> codes;
    for (const auto& request : requests) codes.push_back(request.Code);
    return codes;
}

}  // namespace

class TestUi : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and every data row. It restores the format settings that
    // localeSeparators changes, and deletes any top-level widget a test left behind, so the next
    // row starts without them.
    void cleanup() {
        ResetFormatSettings();
        for (QWidget* widget : QApplication::topLevelWidgets()) delete widget;
    }

    // Each row pairs a byte string with the QString it must become. The test converts in both
    // directions, so each row also requires FromQString to give the exact bytes back, including
    // the CR LF pair and the undefined byte.
    void textConversion_data() {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << std::string() << QString();
        QTest::newRow("ascii") << std::string("Total 12.50") << QStringLiteral("Total 12.50");
        QTest::newRow("euro") << std::string("\x80" "5") << QString::fromUtf16(u"\u20AC5");
        QTest::newRow("divide sign") << std::string("8\xF7" "2") << QString::fromUtf16(u"8\u00F7" "2");
        QTest::newRow("no-break space") << std::string("1\xA0" "000") << QString::fromUtf16(u"1\u00A0" "000");
        QTest::newRow("Y diaeresis") << std::string("\x9F") << QString::fromUtf16(u"\u0178");
        QTest::newRow("undefined byte") << std::string("\x81") << QString::fromUtf16(u"\u0081");
        QTest::newRow("CR LF") << std::string("a\r\nb") << QStringLiteral("a\r\nb");
    }
    void textConversion() {
        QFETCH(std::string, bytes);
        QFETCH(QString, text);
        QCOMPARE(ToQString(bytes), text);
        // ok starts false, so the check below proves FromQString sets it on success rather than
        // merely leaving it untouched.
        bool ok = false;
        QCOMPARE(FromQString(text, &ok), bytes);
        QVERIFY(ok);
    }

    // Builds all 256 byte values in order. A size of 256 shows that each byte becomes exactly one
    // QChar, none dropped and none widened to two, and the round trip shows that no two bytes
    // share a character.
    void everyByteRoundTrips() {
        std::string all;
        for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
        const QString text = ToQString(all);
        QCOMPARE(text.size(), 256);
        bool ok = false;
        QCOMPARE(FromQString(text, &ok), all);
        QVERIFY(ok);
    }

    // Each row holds at least one character with no Windows-1252 byte. Some rows start with
    // characters that do convert, so the test can tell a refusal from a partial result.
    void refusesTextOutsideWindows1252_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("A macron") << QString::fromUtf16(u"a\u20AC\u0100");
        QTest::newRow("CJK") << QString::fromUtf16(u"12\u4E2D");
        QTest::newRow("beyond BMP") << QString::fromUtf8("5\xF0\x9F\x98\x80");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    }
    void refusesTextOutsideWindows1252() {
        QFETCH(QString, text);
        // ok starts true, the reverse of the success case, so the check proves FromQString clears
        // it; the result must be empty, not the convertible prefix.
        bool ok = true;
        QCOMPARE(FromQString(text, &ok), std::string());
        QVERIFY(!ok);
    }

    // decimal and thousand are the characters FormatSettings must hold after the call, and usable
    // is what ApplyLocaleSeparators must return. In the Arabic row it returns false and the '.'
    // and ',' defaults are set.
    void localeSeparators_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<char>("decimal");
        QTest::addColumn<char>("thousand");
        QTest::addColumn<bool>("usable");
        QTest::newRow("C") << QLocale::c() << '.' << ',' << true;
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << ',' << '.' << true;
        // Its group separator is a narrow no-break space, which has no Windows-1252 form.
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << ',' << '\xA0'
                                << true;
        // Arabic decimal separator: no Windows-1252 form, so both fall back.
        QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << '.' << ','
                                << false;
    }
    void localeSeparators() {
        QFETCH(QLocale, locale);
        QFETCH(char, decimal);
        QFETCH(char, thousand);
        QFETCH(bool, usable);
        SetFormatSeparators("#", ";");  // something else first, so the call must set both
        QCOMPARE(ApplyLocaleSeparators(locale), usable);
        QCOMPARE(FormatSettings().DecimalSeparator, decimal);
        QCOMPARE(FormatSettings().ThousandSeparator, thousand);
    }

    void notificationWindowShowsMessagesAndLaterExplanation() {
        TDeferredRequestQueue queue;
        QtNotificationPlatform platform(queue);
        QWidget mainWindow;
        platform.SetMainWindow(&mainWindow);
        // At the screen's right edge, so the window goes to the main window's left.
        const TSize screen = platform.ScreenSize();
        // x is the screen width less the window's own 300, so there is no room to its right.
        mainWindow.setGeometry(screen.Width - 300, 100, 300, 200);
        mainWindow.show();
        TNotifier notifier(platform);

        // Messages are joined with one newline each, so the two empty ones give the blank line and
        // the trailing newline in the expected text.
        notifier.MessageList().Add("First message.");
        notifier.MessageList().Add("");
        notifier.MessageList().Add("Second \x80 message.");
        notifier.MessageList().Add("");
        notifier.ShowMessageList();

        QPointer<TfrmMultipleMsg> window = platform.NotificationWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->Text(), QString::fromUtf16(u"First message.\n\nSecond \u20AC message.\n"));
        // Showing the list moves its messages into the window and leaves the list empty.
        QCOMPARE(notifier.MessageList().Count(), 0u);
        QCOMPARE(window->windowTitle(), QStringLiteral("Tallyroll - Notify"));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window->windowType(), Qt::Tool);
        QVERIFY(!window->isModal());
        QVERIFY(window->findChild<QPlainTextEdit*>()->isReadOnly());
        QVERIFY(window->OkButton()->isDefault());
        // The whole frame ends left of the main window's frame, so the two do not overlap.
        QVERIFY(window->frameGeometry().right() < mainWindow.frameGeometry().left());

        // A later explanation reuses the same window object, compared by pointer, and replaces its
        // text instead of adding to it.
        notifier.ExplainAndBeep("Can not delete the last line.");
        QCOMPARE(platform.NotificationWindow(), window.data());
        QCOMPARE(window->Text(), QStringLiteral("Can not delete the last line."));
    }

    void notificationWindowIsRecreatedAfterClosing_data() {
        QTest::addColumn<bool>("byOkButton");
        QTest::newRow("Ok button") << true;
        QTest::newRow("close box") << false;
    }
    void notificationWindowIsRecreatedAfterClosing() {
        QFETCH(bool, byOkButton);
        TDeferredRequestQueue queue;
        QtNotificationPlatform platform(queue);
        TNotifier notifier(platform);
        notifier.ExplainAndBeep("First refusal.");
        QVERIFY(!platform.IsNotificationWindowOpen());  // a beep alone opens no window
        notifier.ShowLastExplanation();
        // QPointer clears itself when the window is destroyed, which lets the check after the
        // deferred deletes tell whether closing really disposed of it.
        QPointer<TfrmMultipleMsg> first = platform.NotificationWindow();
        QVERIFY(first);

        if (byOkButton) {
            QTest::mouseClick(first->OkButton(), Qt::LeftButton);
        } else {
            first->close();
        }
        // Either way of closing counts at once, even though the object lives on until its deferred
        // delete is delivered.
        QVERIFY(!platform.IsNotificationWindowOpen());
        // A refusal right after the close must not bring back the dying window.
        notifier.ExplainAndBeep("Second refusal.");
        QVERIFY(!platform.IsNotificationWindowOpen());
        // Delivers only pending deferred deletions, so no other posted event runs before the
        // check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);

        // With the old window gone, a new one is built, and it shows the refusal explained while
        // no window was open.
        notifier.ShowLastExplanation();
        TfrmMultipleMsg* second = platform.NotificationWindow();
        QVERIFY(second);
        QVERIFY(second->isVisible());
        QCOMPARE(second->Text(), QStringLiteral("Second refusal."));
    }

    void deferredRequestsRunAfterTheCurrentEventAndNotWhileHeld() {
        TDeferredRequestQueue queue;
        std::vector<TDeferredRequest> ran;
        QtDeferredRequestPump pump(queue, [&](const TDeferredRequest& request) {
            ran.push_back(request);
            if (request.Code == 108) queue.Post({109, 0, 0});  // posted while draining
        });

        queue.Post({108, 1, 2});
        queue.Post({110, 0, 0});
        // Posting runs nothing by itself; requests run only when the event loop gives the pump its
        // turn.
        QVERIFY(ran.empty());
        QCoreApplication::processEvents();
        // 109 runs after 110, so a request posted during a drain goes behind those already queued.
        // It still runs within the same single processEvents call.
        QCOMPARE(Codes(ran), (std::vector<int>{108, 110, 109}));
        QCOMPARE(ran[0], (TDeferredRequest{108, 1, 2}));

        ran.clear();
        // While held, a posted request waits even through an event loop pass. Release alone does
        // not run it; the next pass does.
        queue.Hold();
        queue.Post({111, 0, 0});
        QCoreApplication::processEvents();
        QVERIFY(ran.empty());
        queue.Release();
        QVERIFY(ran.empty());
        QCoreApplication::processEvents();
        QCOMPARE(Codes(ran), (std::vector<int>{111}));
    }

    // A click of 0 closes the box without a button. The answer then depends on the buttons: Cancel
    // when the box has one, No for Yes/No, and Ok for Ok alone.
    void messageBoxHoldsDeferredRequestsAndMapsTheAnswer_data() {
        QTest::addColumn<TMessageBoxButtons>("buttons");
        QTest::addColumn<TMessageBoxIcon>("icon");
        QTest::addColumn<int>("click");  // a QMessageBox::StandardButton, or 0 to close the box
        QTest::addColumn<TMessageBoxAnswer>("answer");
        QTest::addColumn<QMessageBox::Icon>("qtIcon");
        using B = TMessageBoxButtons;
        using A = TMessageBoxAnswer;
        QTest::newRow("Yes") << B::YesNoCancel << TMessageBoxIcon::Question
                             << int(QMessageBox::Yes) << A::Yes << QMessageBox::Question;
        QTest::newRow("No") << B::YesNo << TMessageBoxIcon::Question << int(QMessageBox::No)
                            << A::No << QMessageBox::Question;
        QTest::newRow("Ok") << B::OkCancel << TMessageBoxIcon::Warning << int(QMessageBox::Ok)
                            << A::Ok << QMessageBox::Warning;
        QTest::newRow("closed with Cancel") << B::YesNoCancel << TMessageBoxIcon::Question << 0
                                            << A::Cancel << QMessageBox::Question;
        QTest::newRow("closed without Cancel") << B::YesNo << TMessageBoxIcon::None << 0 << A::No
                                               << QMessageBox::NoIcon;
        QTest::newRow("closed, Ok only") << B::Ok << TMessageBoxIcon::Error << 0 << A::Ok
                                         << QMessageBox::Critical;
    }
    void messageBoxHoldsDeferredRequestsAndMapsTheAnswer() {
        QFETCH(TMessageBoxButtons, buttons);
        QFETCH(TMessageBoxIcon, icon);
        QFETCH(int, click);
        QFETCH(TMessageBoxAnswer, answer);
        QFETCH(QMessageBox::Icon, qtIcon);
        TDeferredRequestQueue queue;
        std::vector<TDeferredRequest> ran;
        QtDeferredRequestPump pump(queue, [&](const TDeferredRequest& r) { ran.push_back(r); });
        QtNotificationPlatform platform(queue);
        // Posted before the box opens, so the test can see whether the box's own event loop runs
        // it.
        queue.Post({108, 0, 0});

        bool sawBox = false;
        // Starts true, so only a box that was actually seen with nothing run yet satisfies the
        // check after the call.
        bool ranInsideBox = true;
        QString caption, text;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        // Runs inside the box's event loop, where the queued drain also gets its turn.
        QTimer::singleShot(0, [&] {
            // Gives the queued drain its chance before ran is read, so an empty ran shows the
            // request was withheld and not simply not yet reached.
            QCoreApplication::processEvents();
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Without an active modal box nothing is recorded, and sawBox stays false.
            if (!box) return;
            sawBox = true;
            ranInsideBox = !ran.empty();
            caption = box->windowTitle();
            text = box->text();
            shownIcon = box->icon();
            if (click != 0) {
                box->button(static_cast<QMessageBox::StandardButton>(click))->click();
            } else {
                box->close();
            }
        });
        // Blocks in the box's event loop until the timer's lambda clicks a button or closes the
        // box. The texts go through the same byte conversion, as the compared text shows.
        const TMessageBoxAnswer given = platform.AskMessageBox(
            "Save changes to \x80 totals?  Really.", "Tallyroll - Confirm", buttons, icon);

        QVERIFY(sawBox);
        QVERIFY(!ranInsideBox);
        QCOMPARE(given, answer);
        QCOMPARE(caption, QStringLiteral("Tallyroll - Confirm"));
        QCOMPARE(text, QString::fromUtf16(u"Save changes to \u20AC totals?  Really."));
        QCOMPARE(shownIcon, qtIcon);
        // Once the box is gone the queue must no longer be held, and the next pass runs request
        // 108 exactly once.
        QVERIFY(!queue.IsHeld());
        QCoreApplication::processEvents();
        QCOMPARE(Codes(ran), (std::vector<int>{108}));
    }

    void clipboardRoundTripAndForeignText() {
        QtClipboard clipboard;
        // Mixes CR LF with non-ASCII bytes. SetText must store their Unicode forms, and GetText
        // must return the same bytes.
        const std::string record = "[Tape Line]\r\n8\xF7" "2\x80\r\n";
        clipboard.SetText(record);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf16(u"[Tape Line]\r\n8\u00F7" "2\u20AC\r\n"));
        QCOMPARE(clipboard.GetText(), record);

        // Holds a character with no Windows-1252 byte, so GetText returns an empty string and
        // leaves the clipboard as it was.
        const QString foreign = QString::fromUtf16(u"12 \u4E2D");
        QGuiApplication::clipboard()->setText(foreign);
        QCOMPARE(clipboard.GetText(), std::string());
        QCOMPARE(QGuiApplication::clipboard()->text(), foreign);  // left as it was
    }

    void textMeasurerUsesTheFontAndTheConversion() {
        QtTextMeasurer measurer;
        TFontDescription font;
        font.Name = "DejaVu Sans";
        font.Size = 10;
        TFontDescription large = font;
        large.Size = 20;
        // Exact widths depend on the installed fonts, so only the order between the two sizes is
        // checked.
        QVERIFY(measurer.TextWidth(large, "MMMM") > measurer.TextWidth(font, "MMMM"));
        QVERIFY(measurer.LineHeight(large) > measurer.LineHeight(font));
        // The width of the byte string must equal Qt's advance for the converted text in the font
        // ToQFont builds, so measurement converts the bytes first.
        QCOMPARE(measurer.TextWidth(font, "\x80\xF7"),
                 QFontMetrics(ToQFont(font)).horizontalAdvance(QString::fromUtf16(u"\u20AC\u00F7")));
    }
};

TALLY_REGISTER_UI_TEST(TestUi);

}  // namespace tally

#include "test_ui.moc"
