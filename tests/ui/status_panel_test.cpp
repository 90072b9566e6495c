// The status panel: the decimal places box, the total type list and the line number box edit
// the visible tape through the registry, with their confirmations; the documents' "UI_..."
// events set the controls without running anything.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <string>

#include "document/file_document.h"
#include "engine/series/series_base.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "table/results_table.h"
#include "table/table_manager.h"
#include "ui/choice_panel.h"
#include "ui/status_panel.h"
#include "ui/tape_grid.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

using test::Program;
using test::TypeOn;

// Answers the next message box with the button, keeping its text.
void AnswerNextBox(QMessageBox::StandardButton button, QString& text) {
    // Zero-delay single shot queues the answer until events are next processed, so it runs inside
    // the modal loop that the caller's next step opens. `text` is captured by reference, so the
    // caller's QString must outlive that step. When no modal box is active by then, the lambda
    // returns and leaves `text` untouched, which lets a test check that no box was asked.
    QTimer::singleShot(0, [button, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // Title and message joined by "|", the form the expected strings such as "Tallyroll -
        // Confirm|More than 1 ..." are written in.
        text = box->windowTitle() + QStringLiteral("|") + box->text();
        box->button(button)->click();
    });
}

// As the user enters a number: typed into the box, then Enter.
void EnterInto(QSpinBox& box, int value) {
    // Focus and select-all first, so the typed digits replace the value shown instead of adding to
    // it.
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, QString::number(value));
    QTest::keyClick(&box, Qt::Key_Return);
    // Lets handlers queued by Return run before the caller checks the series and the box.
    QCoreApplication::processEvents();
}

// Both read the tape's current series, so the tests check what the panel changed, not only what
// the control displays.
int SeriesDecimals(const TfrmCalc& window) { return window.Tape().CurrentSeries()->DecimalPlaces(); }
std::string SeriesTotalType(const TfrmCalc& window) { return window.Tape().CurrentSeries()->TotalType(); }

// `std::type_identity_t` keeps `record` out of template deduction, so `In` comes from the event
// alone and a bare nullptr can be passed.
template <class In>
void Send(TfrmCalc& window, const TEvent<In, TNoRecord>& event, std::type_identity_t<In>* record) {
    // The third argument is null: these events use TNoRecord and expect no reply.
    window.ApplicationBus().Handle(event, record, nullptr);
}

}  // namespace

class TestStatusPanel : public QObject {
    Q_OBJECT

private slots:
    // A change that rounds typed entries asks first; Cancel keeps the series and the box as they
    // were, Ok changes the series through the registry.
    void decimalPlacesBoxChangesTheSeries() {
        Program program;
        // Real message boxes are needed so AnswerNextBox finds one as the active modal widget.
        program.notifications.ShowBoxes = true;
        TfrmCalc& window = program.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSpinBox& box = *window.StatusPanel().DecimalPlacesBox();
        TypeOn(window.Tape(), "1.25\n2\n");
        window.RunCommandByName("GoToTapeLine", "1", true);
        QCOMPARE(box.value(), 2);

        // Going to 4 places rounds nothing, so no box appears and the entry is redisplayed as
        // "+1.2500".
        EnterInto(box, 4);
        QCOMPARE(SeriesDecimals(window), 4);
        QCOMPARE(std::string(window.Tape().Lines().Entries(0)), std::string("+1.2500"));
        QCOMPARE(QApplication::focusWidget(), window.Grid().CellEditor());

        // Taken before the refused change, so exactly one added beep can be checked.
        const std::size_t beeps = program.notifications.Beeps().size();
        QString asked;
        AnswerNextBox(QMessageBox::Cancel, asked);
        // 1 place would round 1.25, so the confirmation appears. Cancel leaves both the series and
        // the box at 4.
        EnterInto(box, 1);
        QCOMPARE(asked, QStringLiteral("Tallyroll - Confirm|More than 1 significant decimal places were entered at "
                                       "line(s): 1.  The value(s) will be rounded to 1 decimal places if you "
                                       "continue."));
        QCOMPARE(program.notifications.Beeps().size(), beeps + 1);
        QCOMPARE(SeriesDecimals(window), 4);
        QCOMPARE(box.value(), 4);

        asked.clear();
        AnswerNextBox(QMessageBox::Ok, asked);
        // Going from 4 to 3 keeps both decimals of 1.25. No box appears, so `asked` stays empty
        // while the series changes.
        QTest::keyClick(&box, Qt::Key_Down);  // the arrow applies at once: 3 rounds nothing
        QVERIFY(asked.isEmpty());
        QCOMPARE(SeriesDecimals(window), 3);
        // A fresh answer is queued for the confirmation that the change to 1 place brings.
        AnswerNextBox(QMessageBox::Ok, asked);
        EnterInto(box, 1);
        QVERIFY(!asked.isEmpty());
        QCOMPARE(SeriesDecimals(window), 1);
        QCOMPARE(box.value(), 1);
    }

    // Down and Up only show another type, wrapping around; Enter moves on and the change
    // applies. To hh:mm, entries with seconds are rounded once the user confirms.
    void totalTypeListCyclesAndAsksBeforeRounding() {
        Program program;
        program.notifications.ShowBoxes = true;
        TfrmCalc& window = program.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QComboBox& list = *window.StatusPanel().TotalTypeList();
        // An entry with seconds makes the series hh:mm:ss, code "T3".
        TypeOn(window.Tape(), "1:30:15\n2:00:00\n");
        window.RunCommandByName("GoToTapeLine", "1", true);
        QCOMPARE(SeriesTotalType(window), std::string("T3"));
        QCOMPARE(list.currentText(), QStringLiteral("hh:mm:ss"));

        list.setFocus();
        // The list runs Decimal, hh:mm, hh:mm:ss. Down from hh:mm:ss wraps to Decimal, and two Ups
        // go Decimal → hh:mm:ss → hh:mm. None of this applies anything.
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.currentText(), QStringLiteral("Decimal"));
        QTest::keyClick(&list, Qt::Key_Up);
        QTest::keyClick(&list, Qt::Key_Up);
        QCOMPARE(list.currentText(), QStringLiteral("hh:mm"));
        QCOMPARE(SeriesTotalType(window), std::string("T3"));

        QString asked;
        AnswerNextBox(QMessageBox::Cancel, asked);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(asked, QStringLiteral("Tallyroll - Confirm|Hours:minutes:seconds Time Value(s) were entered at "
                                       "line(s): 1.  The value(s) will be rounded to  hours:minutes if you continue."));
        QCOMPARE(SeriesTotalType(window), std::string("T3"));
        QCOMPARE(list.currentText(), QStringLiteral("hh:mm:ss"));
        QVERIFY(!list.hasFocus());

        AnswerNextBox(QMessageBox::Ok, asked);
        // setCurrentIndex alone does not emit `activated`, so the test emits it to stand for a
        // user's pick of hh:mm. The queued Ok confirms the rounding, giving "T2".
        list.setCurrentIndex(1);
        emit list.activated(1);
        QCOMPARE(SeriesTotalType(window), std::string("T2"));
        QCOMPARE(list.currentText(), QStringLiteral("hh:mm"));
    }

    // Totals too big for a time value keep the series decimal: explained, beeped, the list
    // back at "Decimal".
    void totalTypeListRefusesTotalsTooBigForTime() {
        Program program;
        TfrmCalc& window = program.window;
        QComboBox& list = *window.StatusPanel().TotalTypeList();
        TypeOn(window.Tape(), "600000\n");
        window.RunCommandByName("GoToTapeLine", "1", true);
        // Index 2 is hh:mm:ss. No box is shown here, and the refusal is reported through a beep
        // message.
        list.setCurrentIndex(2);
        emit list.activated(2);
        QCOMPARE(SeriesTotalType(window), std::string("DE"));
        QCOMPARE(list.currentText(), QStringLiteral("Decimal"));
        QCOMPARE(program.notifications.Beeps().back(),
                 std::string("Can not change total type to hours:minutes or hours:minutes:seconds.  Line number(s): "
                             "3 contain decimal value(s) too big for time values."));
    }

    // Enter or leaving the box goes to the line typed; a letter and digits name a tape's line;
    // anything else is refused and the box shows the focus line again.
    void lineNumberBoxGoesToALine() {
        Program program;
        TfrmCalc& window = program.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QLineEdit& box = *window.StatusPanel().LineNumberBox();
        TypeOn(window.Tape(), "1\n2\n3\n");
        // With focus on the last typed line, the box starts at the count, and the label shows "of"
        // plus the count.
        const QString count = QString::number(window.Tape().Lines().LineCount());
        QCOMPARE(window.StatusPanel().LineCountLabel()->text(), QStringLiteral("of ") + count);
        QCOMPARE(box.text(), count);

        box.setFocus();
        box.selectAll();
        // Only "2" stays in the box: the minus sign and colon are not accepted.
        QTest::keyClicks(&box, QStringLiteral("2-:"));
        QCOMPARE(box.text(), QStringLiteral("2"));
        QTest::keyClick(&box, Qt::Key_Return);
        // FocusLine is zero-based, so line "2" is index 1. Focus then goes back to the grid's cell
        // editor.
        QCOMPARE(window.Tape().FocusLine(), 1);
        QCOMPARE(QApplication::focusWidget(), window.Grid().CellEditor());

        box.setFocus();
        box.selectAll();
        // A letter with digits names a tape's line. Leaving the box by focusing the grid applies
        // it as Enter would, and the box then shows just "3".
        QTest::keyClicks(&box, QStringLiteral("t3"));
        window.Grid().setFocus();
        QCOMPARE(window.Tape().FocusLine(), 2);
        QCOMPARE(box.text(), QStringLiteral("3"));

        box.setFocus();
        box.selectAll();
        // "ab" names no line: the box beeps, focus stays at index 2, and the box shows the focus
        // line's "3" again.
        QTest::keyClicks(&box, QStringLiteral("ab"));
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(program.notifications.Beeps().back(), std::string("Invalid line number."));
        QCOMPARE(window.Tape().FocusLine(), 2);
        QCOMPARE(box.text(), QStringLiteral("3"));
    }

    // The documents' events set the controls; nothing runs, the series stays as it is.
    void documentEventsSetTheControls() {
        Program program;
        TfrmCalc& window = program.window;
        TStatusPanel& panel = window.StatusPanel();
        // Memory and the side tape are turned on before their events are sent below.
        window.RunCommandByName("EnableMemory");
        window.RunCommandByName("EnableSideTape");

        TMedInteger number;
        number.Value = 7;
        // The event only sets the box: the series keeps its 2 places, and no confirmation runs.
        Send(window, events::UI_ShowTapeDecimalPlacesValue, &number);
        QCOMPARE(panel.DecimalPlacesBox()->value(), 7);
        QCOMPARE(SeriesDecimals(window), 2);
        number.Value = 42;
        Send(window, events::UI_ShowTapeLineCount, &number);
        QCOMPARE(panel.LineCountLabel()->text(), QStringLiteral("of 42"));
        number.Value = 5;
        Send(window, events::UI_ShowTapeLineNum, &number);
        QCOMPARE(panel.LineNumberBox()->text(), QStringLiteral("5"));
        QCOMPARE(window.Tape().FocusLine(), 0);
        Send(window, events::UI_ShowMemTapeLineNum, &number);
        QCOMPARE(panel.MemoryLineBox()->text(), QStringLiteral("5"));
        // The same value 5 makes the panel show "Simulate Adding Machine", yet the tape's own
        // option stays 1.
        Send(window, events::gstrUI_ShowTapeDataEntryOptionValue, &number);
        QCOMPARE(panel.DataEntryPanel()->text(), QStringLiteral("Simulate Adding Machine"));
        QCOMPARE(window.Tape().DataEntryOption(), 1);
        number.Value = 4;
        Send(window, events::UI_ShowTableDecimalPlacesValue, &number);
        QCOMPARE(panel.TableDecimalsBox()->value(), 4);

        TMedString text;
        // A code the list does not know, here "XX", shows as Decimal.
        for (const auto& [code, shown] : {std::pair{"T3", "hh:mm:ss"}, {"T2", "hh:mm"}, {"XX", "Decimal"}}) {
            text.Value = code;
            Send(window, events::UI_ShowTapeTotalType, &text);
            QCOMPARE(panel.TotalTypeList()->currentText(), QString::fromLatin1(shown));
        }
        // After three type events, the series still has its starting type "DE".
        QCOMPARE(SeriesTotalType(window), std::string("DE"));
        text.Value = "3.00";
        Send(window, events::UI_ShowMemoryTotal, &text);
        QCOMPARE(panel.MemoryTotalLabel()->text(), QStringLiteral("Mem: 3.00"));
        text.Value = "4.50";
        Send(window, events::UI_ShowSideTapeTotal, &text);
        QCOMPARE(panel.SideTotalLabel()->text(), QStringLiteral("Side: 4.50"));

        panel.MemoryRecallPanel()->show();
        // This event carries no record, which the non-deduced parameter of Send allows.
        Send(window, events::UI_TeardownForMemoryEntryRecall, nullptr);
        QVERIFY(panel.MemoryRecallPanel()->isHidden());
    }

    // After every key the panel shows the tape as it is: the line, the count, and the decimal
    // places of the series the focus is in, a closed series' own, not the open series'.
    void keysTypedShowInThePanel() {
        Program program;
        TfrmCalc& window = program.window;
        TStatusPanel& panel = window.StatusPanel();
        QLineEdit* editor = window.Grid().CellEditor();
        QTest::keyClicks(editor, QStringLiteral("12+5="));
        QCoreApplication::processEvents();
        window.RunCommandByName("ZeroTotal");
        QCOMPARE(panel.LineNumberBox()->text(), QString::number(window.Tape().FocusLine() + 1));
        QCOMPARE(panel.LineCountLabel()->text(), QStringLiteral("of ") + QString::number(window.Tape().Lines().LineCount()));
        // The 4 places apply to the series holding the focus line after ZeroTotal.
        window.RunCommandByName("SpecifyTapeDecimalPlaces", "4", true);
        QCOMPARE(panel.DecimalPlacesBox()->value(), 4);
        // Up moves focus back to index 1, in the earlier series, which keeps its own 2 places. The
        // panel follows it, and the line box shows the one-based "2".
        for (int line = window.Tape().FocusLine(); line > 1; --line) QTest::keyClick(editor, Qt::Key_Up);
        QCOMPARE(window.Tape().FocusLine(), 1);
        QCOMPARE(SeriesDecimals(window), 2);
        QCOMPARE(panel.DecimalPlacesBox()->value(), 2);
        QCOMPARE(panel.LineNumberBox()->text(), QStringLiteral("2"));
        // Ctrl+PageDown returns focus to the series set to 4 places, and the box follows.
        QTest::keyClick(editor, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(panel.DecimalPlacesBox()->value(), 4);
    }

    // The options panels show the tape's data entry option, the rounding method and the decimal
    // key's mode, and a pick from their menus runs the command.
    void optionPanelsShowAndChangeTheirChoice() {
        Program program;
        TfrmCalc& window = program.window;
        TStatusPanel& panel = window.StatusPanel();
        QCOMPARE(panel.DataEntryPanel()->text(), QStringLiteral("Manually Start New Calc"));
        QCOMPARE(panel.RoundingPanel()->text(), QStringLiteral("Round Up"));
        QCOMPARE(panel.DecimalKeyPanel()->text(), QStringLiteral("Dec key = ."));

        // Each menu item whose text equals the caption is triggered. Captions carry their "&"
        // mnemonics, while the panel text shown afterwards has none.
        const auto pick = [](TChoicePanel& choices, const QString& caption) {
            for (QAction* item : choices.menu()->actions()) {
                if (item->text() == caption) item->trigger();
            }
        };
        pick(*panel.DataEntryPanel(), QStringLiteral("&Auto Start New Calc"));
        QCOMPARE(window.Tape().DataEntryOption(), 2);
        QCOMPARE(panel.DataEntryPanel()->text(), QStringLiteral("Auto Start New Calc"));
        pick(*panel.RoundingPanel(), QStringLiteral("Round &Even"));
        QCOMPARE(window.Document().RoundingMethod(), TRoundingMethod::Even);
        QCOMPARE(panel.RoundingPanel()->text(), QStringLiteral("Round Even"));
        pick(*panel.DecimalKeyPanel(), QStringLiteral("Decimal Key Is &Time Separator"));
        QCOMPARE(window.DecimalKeyMode(), 2);
        QCOMPARE(panel.DecimalKeyPanel()->text(), QStringLiteral("Dec key = :"));
        // Mode 1, set by command rather than by the menu, still updates the panel, which shows
        // "space".
        window.RunCommandByName("DecimalKeyMode", "1", true);
        QCOMPARE(panel.DecimalKeyPanel()->text(), QStringLiteral("Dec key = space"));
    }

    // With the table shown, its column total decimal places show with "Auto" or "User", and a
    // number entered there runs the table's command.
    void tableDecimalsBoxSetsTheColumnTotal() {
        Program program;
        TfrmCalc& window = program.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        TStatusPanel& panel = window.StatusPanel();
        TCalculator& tape = window.Tape();
        TypeOn(tape, "1.5\n");
        window.RunCommandByName("EnableTable");
        tape.Lines().SetCell(0, TLineColumn::TableColumns, "1");
        window.Document().TableManager().ApplyTableColumnCell(tape, 0);
        window.RunCommandByName("Table:CopyToTable");
        // The table controls stay hidden until a table is viewed and a column total is shown.
        QVERIFY(panel.TableControls()->isHidden());
        window.RunCommandByName("View", "Table A", true);
        const TResultsTable& shown = *window.Document().TableManager().CurrentTable();
        int dataColumn = 0;
        while (!shown.IsDataColumn(dataColumn)) ++dataColumn;
        window.RunCommandByName("Table:Cell", std::to_string(dataColumn) + ",0", true);
        window.RunCommandByName("Table:ShowColTotal", "on", true);
        QVERIFY(!panel.TableControls()->isHidden());
        // While the table controls show, the tape's decimal places box is disabled.
        QVERIFY(!panel.DecimalPlacesBox()->isEnabled());
        QCOMPARE(panel.TableDecimalsState()->text(), QStringLiteral("Auto"));
        EnterInto(*panel.TableDecimalsBox(), 3);
        // The current table is fetched again after the command, which gives "User" as the state
        // and 3 as the column's places.
        const TResultsTable& table = *window.Document().TableManager().CurrentTable();
        QCOMPARE(table.ColumnDecimals(table.CurrentColumn()), 3);
        QCOMPARE(panel.TableDecimalsState()->text(), QStringLiteral("User"));
    }
};

TALLY_REGISTER_UI_TEST(TestStatusPanel);

}  // namespace tally

#include "status_panel_test.moc"
