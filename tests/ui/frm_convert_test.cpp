// The conversion toolbox: its seven cases and what starts a conversion, the keys each field
// takes, where the focus goes on showing, and the window opening it on the focus entry.

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "foundation/numbers/format_settings.h"
#include "ui/frm_calc.h"
#include "ui/frm_convert.h"
#include "ui/help_system.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

// The dialog over a recorded notifier, so its beeps can be counted.
struct ConvertWindow {
    // The defaults give an empty Original Number and Denominator with half-up rounding. The null
    // parent leaves the dialog owned by this struct alone.
    explicit ConvertWindow(const std::string& original = {}, const std::string& denominator = {},
                           bool halfEven = false)
        : dialog(original, denominator, halfEven, nullptr) {}
    // Counts every beep recorded since construction, refused keys and pastes included.
    std::size_t Beeps() const { return notifications.Beeps().size(); }

    // Members are built in declaration order: the queue, then the recorder over it, then the
    // installed notifier, and the dialog last. Beeps raised while the dialog is built are
    // therefore recorded. Destruction runs in reverse, so the dialog goes before the notifier.
    TDeferredRequestQueue requests;
    test::TBeepRecordingQtPlatform notifications{requests};
    TInstalledNotifier notifier{notifications};
    TfrmConvert dialog;
};

// Looks a field up by its objectName, so data rows can name fields as strings such as
// "edtDenominator".
QLineEdit* Field(TfrmConvert& dialog, const QString& name) { return dialog.findChild<QLineEdit*>(name); }

}  // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without it.
class TestFrmConvert : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and after each of its data rows.
    void cleanup() { ResetFormatSettings(); }

    // Each case after an earlier conversion, whose time text only a number that converts
    // replaces.
    void theSevenCases_data() {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("denominator");
        QTest::addColumn<bool>("halfEven");
        QTest::addColumn<QString>("equivalent");
        QTest::addColumn<QString>("time");
        // Worked example: 0.75 of 8 is 6 eighths, shown unreduced as "1 6/8". 1.75 hours is
        // 01:45:00.
        QTest::newRow("1 decimal over 8") << "1.75" << "8" << false << "1 6/8" << "01:45:00";
        // 0.75 of a single unit rounds up to a whole, so 1.75 becomes 2.
        QTest::newRow("1 decimal over 1 rounds into the whole") << "1.75" << "1" << false << "2" << "01:45:00";
        // With a denominator of 0 treated as 1, 0.5 rounds half-up to 1.
        QTest::newRow("1 decimal over 0 is over 1") << "0.5" << "0" << false << "1" << "00:30:00";
        QTest::newRow("1 negative decimal") << "-2.25" << "4" << false << "-2 1/4" << "-02:15:00";
        // The thousands separator is dropped, and hours do not wrap at 24: 1234.5 hours gives
        // 1234:30:00.
        QTest::newRow("2 decimal") << "1,234.5" << "" << false << "1234.5" << "1234:30:00";
        QTest::newRow("3 fraction") << "1 3/4" << "" << false << "1.75" << "01:45:00";
        QTest::newRow("4 fraction over 8") << "1 3/4" << "8" << false << "1 6/8" << "01:45:00";
        // 1/8 over 4 is half a quarter; half-up gives 1 1/4, half-even (row below) gives 1. 1.125
        // hours is 01:07:30.
        QTest::newRow("4 fraction rounding up") << "1 1/8" << "4" << false << "1 1/4" << "01:07:30";
        QTest::newRow("4 fraction rounding even") << "1 1/8" << "4" << true << "1" << "01:07:30";
        QTest::newRow("5 time") << "2:45" << "" << false << "2.75" << "02:45:00";
        QTest::newRow("6 time over 4") << "2:45" << "4" << false << "2 3/4" << "02:45:00";
        // With no number the Equivalent is emptied, but the time keeps 00:30:00 from the earlier
        // conversion.
        QTest::newRow("7 no number") << "1.2.3" << "" << false << "" << "00:30:00";
        QTest::newRow("7 empty") << "" << "" << false << "" << "00:30:00";
        QTest::newRow("7 empty denominator check") << "" << "8" << false << "" << "00:30:00";
    }
    void theSevenCases() {
        QFETCH(QString, original);
        QFETCH(QString, denominator);
        QFETCH(bool, halfEven);
        QFETCH(QString, equivalent);
        QFETCH(QString, time);
        // The window always starts on "0.5", with only the rounding taken from the row.
        ConvertWindow window("0.5", {}, halfEven);
        TfrmConvert& dialog = window.dialog;
        // Converting first gives a known time text, 00:30:00, so the case-7 rows can show it
        // survives.
        dialog.Convert();
        QCOMPARE(dialog.edtEquivalentTime->text(), QStringLiteral("00:30:00"));
        dialog.edtOriginalNumber->setText(original);
        dialog.edtDenominator->setText(denominator);
        // The conversion is started by a real click on Convert, not by calling Convert().
        QTest::mouseClick(dialog.btnConvert, Qt::LeftButton);
        QCOMPARE(dialog.edtEquivalent->text(), equivalent);
        QCOMPARE(dialog.edtEquivalentTime->text(), time);
    }

    // Convert, Enter in either field (which selects that field's text) and leaving either field
    // convert.
    void whatConverts_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");
        // Gives four rows: Enter and leaving, for each of the two fields.
        for (const char* field : {"edtOriginalNumber", "edtDenominator"}) {
            QTest::addRow("Enter in %s", field) << field << "enter";
            QTest::addRow("leaving %s", field) << field << "leave";
        }
    }
    void whatConverts() {
        QFETCH(QString, field);
        QFETCH(QString, how);
        // Both fields are filled but nothing has been converted, so "1 6/8" can only come from the
        // event below.
        ConvertWindow window("1.75", "8");
        QLineEdit* edit = Field(window.dialog, field);
        if (how == "enter") {
            QTest::keyClick(edit, Qt::Key_Return);
            // Enter must also select the field's whole text.
            QCOMPARE(edit->selectedText(), edit->text());
        } else {
            // A synthetic FocusOut is delivered synchronously by sendEvent, without moving real
            // focus.
            QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &leaving);
        }
        QCOMPARE(window.dialog.edtEquivalent->text(), QStringLiteral("1 6/8"));
        QCOMPARE(window.dialog.edtEquivalentTime->text(), QStringLiteral("01:45:00"));
        QCOMPARE(window.Beeps(), std::size_t{0});
    }

    // Each field takes its characters, Backspace, Ctrl+C and Ctrl+V; any other character beeps
    // and changes nothing. Keys that type nothing keep working.
    void keyFilters_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("beeps");
        const QString original = QStringLiteral("edtOriginalNumber");
        const QString denominator = QStringLiteral("edtDenominator");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        // With the cursor after the preset "1", each accepted character is appended, giving "1"
        // followed by it.
        for (const char* typed : {"7", "+", "-", "/", ".", ",", ":", " "}) {
            QTest::addRow("original takes '%s'", typed) << original << 0 << none << typed << QStringLiteral("1") + typed << false;
        }
        // The last entry is written as UTF-8 bytes, hence QString::fromUtf8.
        for (const char* typed : {"a", "E", "*", "=", "(", "x", "_", "\xC3\xB7"}) {
            QTest::addRow("original refuses '%s'", typed) << original << 0 << none << QString::fromUtf8(typed) << "1" << true;
        }
        // Backspace at position 1 deletes the only character, leaving an empty field.
        QTest::newRow("original: Backspace") << original << int(Qt::Key_Backspace) << none << "" << "" << false;
        QTest::newRow("original: Left") << original << int(Qt::Key_Left) << none << "" << "1" << false;
        QTest::newRow("original: Ctrl+C") << original << int(Qt::Key_C) << ctrl << "" << "1" << false;
        // Cut and undo are refused here: one beep, text unchanged.
        QTest::newRow("original: Ctrl+X") << original << int(Qt::Key_X) << ctrl << "" << "1" << true;
        QTest::newRow("original: Ctrl+Z") << original << int(Qt::Key_Z) << ctrl << "" << "1" << true;
        QTest::newRow("denominator takes '5'") << denominator << 0 << none << "5" << "15" << false;
        // The denominator refuses signs, points, spaces, slashes and colons; only a digit row is
        // taken.
        for (const char* typed : {"-", "+", ".", " ", "/", ":", "a"}) {
            QTest::addRow("denominator refuses '%s'", typed) << denominator << 0 << none << typed << "1" << true;
        }
        QTest::newRow("denominator: Backspace") << denominator << int(Qt::Key_Backspace) << none << "" << "" << false;
    }
    void keyFilters() {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QFETCH(bool, beeps);
        // Both fields start as "1" so every row has a known text to edit.
        ConvertWindow window("1", "1");
        QLineEdit* edit = Field(window.dialog, field);
        edit->setCursorPosition(1);
        // A key of 0 means the row types its text; otherwise one key is sent with its modifiers.
        if (key == 0) {
            QTest::keyClicks(edit, text);
        } else {
            QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(edit->text(), after);
        // Each refused row types a single character, so exactly one beep is expected.
        QCOMPARE(window.Beeps(), std::size_t{beeps ? 1U : 0U});
    }

    // A paste goes in only when the field takes every character of it, by Ctrl+V or the menu.
    void pastesTakeOnlyWhatTheFieldTakes_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        // " 1/2" pasted after the "1" gives "1 1/2".
        QTest::newRow("a fraction into original") << "edtOriginalNumber" << " 1/2" << "1 1/2";
        QTest::newRow("a word into original") << "edtOriginalNumber" << "abc" << "1";
        QTest::newRow("a line break into original") << "edtOriginalNumber" << "2\n3" << "1";
        QTest::newRow("digits into denominator") << "edtDenominator" << "28" << "128";
        QTest::newRow("a sign into denominator") << "edtDenominator" << "-4" << "1";
    }
    void pastesTakeOnlyWhatTheFieldTakes() {
        QFETCH(QString, field);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        // Refused pastes leave the one-character "1", so a longer result marks a taken paste.
        const bool taken = after.size() > 1;
        // Each row runs twice, by Ctrl+V and by the menu's Paste, each time on a fresh window.
        for (const bool byMenu : {false, true}) {
            ConvertWindow window("1", "1");
            QLineEdit* edit = Field(window.dialog, field);
            window.dialog.show();
            edit->setFocus();
            edit->setCursorPosition(1);
            // The system clipboard is shared process-wide and is overwritten for every pass.
            QApplication::clipboard()->setText(clipboard);
            if (byMenu) {
                QAction* paste = nullptr;
                // Finds the action by its text "&Paste"; the last match wins, and the pass fails
                // if none exists.
                for (QAction* action : window.dialog.findChildren<QAction*>()) {
                    if (action->text() == QStringLiteral("&Paste")) paste = action;
                }
                QVERIFY(paste != nullptr);
                paste->trigger();
            } else {
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            }
            QCOMPARE(edit->text(), after);
            QCOMPARE(window.Beeps(), std::size_t{taken ? 0U : 1U});
        }
    }

    // On showing: an empty number takes the focus; a decimal goes on to the Denominator; a
    // decimal with a denominator, a fraction or a time shows the Equivalent; anything else stays
    // in Original Number unconverted.
    void focusOnShowing_data() {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("denominator");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("equivalent");
        QTest::newRow("empty") << "" << "" << "edtOriginalNumber" << "";
        QTest::newRow("decimal") << "1.75" << "" << "edtDenominator" << "1.75";
        QTest::newRow("decimal with denominator") << "1.75" << "8" << "edtEquivalent" << "1 6/8";
        QTest::newRow("fraction") << "1 3/4" << "" << "edtEquivalent" << "1.75";
        QTest::newRow("time") << "2:45" << "" << "edtEquivalent" << "2.75";
        QTest::newRow("no number") << "1.2.3" << "" << "edtOriginalNumber" << "";
        // A denominator that is not a number moves focus to Equivalent but leaves it empty.
        QTest::newRow("no denominator") << "1.75" << "x" << "edtEquivalent" << "";
    }
    void focusOnShowing() {
        QFETCH(QString, original);
        QFETCH(QString, denominator);
        QFETCH(QString, focus);
        QFETCH(QString, equivalent);
        ConvertWindow window(original.toStdString(), denominator.toStdString());
        window.dialog.show();
        QVERIFY(window.dialog.focusWidget() != nullptr);
        QCOMPARE(window.dialog.focusWidget()->objectName(), focus);
        QCOMPARE(window.dialog.edtEquivalent->text(), equivalent);
        // When focus stays in Original Number, no conversion ran, so the time text is empty too.
        if (focus == "edtOriginalNumber") QVERIFY(window.dialog.edtEquivalentTime->text().isEmpty());
    }

    // The window opens the toolbox on the focus entry's number, without its thousand
    // separators, rounding as the document does; the tape stays as it was.
    void theWindowStartsWithTheFocusEntry() {
        // Runs once with the document's default rounding and once after switching it to half-even.
        for (const bool even : {false, true}) {
            test::Program program;
            TCalculator& tape = program.window.Tape();
            test::TypeOn(tape, "1 1/8+1,234.5\n");
            if (even) program.window.RunCommandByName("SetRoundingMethod", "even", true);
            // Clears the modified flag so the final check proves that opening the dialogs changed
            // nothing.
            tape.SetModified(false);
            tape.SetFocusLine(0);
            // The window hands back a new dialog, which the unique_ptr then owns.
            std::unique_ptr<TfrmConvert> first(program.window.CreateConvertDialog());
            // The focus entry's text carries its sign, "+1 1/8".
            QCOMPARE(first->edtOriginalNumber->text(), QStringLiteral("+1 1/8"));
            QCOMPARE(THelpSystem::TopicOf(first->edtDenominator), 8100);
            first->edtDenominator->setText(QStringLiteral("4"));
            first->Convert();
            // The dialog follows the document's rounding: half a quarter goes up to 1 1/4, or to 1
            // under half-even.
            QCOMPARE(first->edtEquivalent->text(), even ? QStringLiteral("1") : QStringLiteral("1 1/4"));
            tape.SetFocusLine(1);
            QCOMPARE(tape.Lines().Entries(1), std::string_view("+1,234.50"));
            std::unique_ptr<TfrmConvert> second(program.window.CreateConvertDialog());
            // The tape shows "+1,234.50", but the dialog receives it without the separator.
            QCOMPARE(second->edtOriginalNumber->text(), QStringLiteral("+1234.50"));
            QVERIFY(!tape.IsModified());
        }
    }
};

// Registers the class with the UI test registry so its slots run.
TALLY_REGISTER_UI_TEST(TestFrmConvert);

}  // namespace tally

#include "frm_convert_test.moc"
