// The keypad's and the memory, side and table panels' states for what the open documents hold
// and show; the panels' buttons run their commands, lock buttons stay down while their lock is
// set; the memory recall's line-number panel; every control's name and hint.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <string>

#include "commands/command_context.h"
#include "commands/command_registry.h"
#include "document/cross_tape_commands.h"
#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "table/results_table.h"
#include "table/table_manager.h"
#include "ui/button_panels.h"
#include "ui/keypad_panel.h"
#include "ui/panel_states.h"
#include "ui/status_panel.h"
#include "ui/tape_grid.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

using test::Program;
using test::TypeOn;

// "hidden", or the panel's enabled buttons by command, a hidden button as "~" and its command.
std::string Render(const TButtonPanel& panel, std::span<const TPanelButton> buttons) {
    // A hidden panel gives only "hidden", and its buttons are not looked at.
    if (panel.isHidden()) return "hidden";
    std::string shown;
    for (const TPanelButton& button : buttons) {
        // Every listed command must have a button on the panel, because the result is dereferenced
        // unchecked.
        const QAbstractButton& widget = *panel.Button(button.Command);
        std::string item;
        // Hidden wins over disabled: a hidden button shows as "~" plus its command whatever its
        // enabled state, while a shown but disabled button is left out.
        if (widget.isHidden()) {
            item = "~" + std::string(button.Command);
        } else if (widget.isEnabled()) {
            item = button.Command;
        }
        if (item.empty()) continue;
        // Items are joined by single spaces, for example "BeginSide ~EndSide".
        shown += (shown.empty() ? "" : " ") + item;
    }
    return shown;
}

// "all", "none" or the enabled keys.
std::string RenderKeypad(const TKeypadPanel& keypad) {
    std::string enabled;
    int disabled = 0;
    // Every button anywhere under the keypad counts, listed in findChildren order, the order the
    // expected strings in the cases follow.
    const QList<QAbstractButton*> keys = keypad.findChildren<QAbstractButton*>();
    for (const QAbstractButton* key : keys) {
        if (key->isEnabled()) {
            enabled += (enabled.empty() ? "" : " ") + key->objectName().toStdString();
        } else {
            ++disabled;
        }
    }
    // With no key disabled the answer is "all" rather than every name; with some disabled and none
    // enabled it is "none".
    if (disabled == 0) return "all";
    return enabled.empty() ? "none" : enabled;
}

// The four status widgets are checked in a fixed order through isHidden, which reflects explicit
// hiding, so the answer does not depend on the window itself being shown.
std::string RenderStatus(const TStatusPanel& panel) {
    std::string shown;
    const auto add = [&shown](const QWidget& widget, const char* name) {
        if (!widget.isHidden()) shown += (shown.empty() ? "" : " ") + std::string(name);
    };
    add(*panel.MemoryTotalLabel(), "Mem");
    add(*panel.SideTotalLabel(), "Side");
    add(*panel.TableControls(), "TableControls");
    add(*panel.MemoryRecallPanel(), "Recall");
    return shown;
}

// Checks that the button exists and is enabled before clicking, then processes events so the
// command's effects reach the panels before the caller looks.
void Click(TButtonPanel& panel, std::string_view command) {
    QAbstractButton* button = panel.Button(command);
    QVERIFY(button != nullptr);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Builds a command context from the window's files and application bus and asks whether the
// command counts as checked; FindCommand's result is dereferenced, so the name must be registered.
bool IsOn(TfrmCalc& window, std::string_view command) {
    const TCommandContext context(window.Files(), &window.ApplicationBus());
    return IsCommandChecked(context, *FindCommand(command));
}

}  // namespace

class TestButtonPanels : public QObject {
    Q_OBJECT

private slots:
    void panelsFollowTheOpenDocuments() {
        struct Case {
            const char* name;
            std::function<void(TfrmCalc&)> setUp;
            const char* keypad;
            const char* memory;
            const char* side;
            const char* table;
            const char* status;
        };
        // In "memory tape shown" the keypad enables only btnDeleteLine and the memory panel only
        // MemClear; in the last case the panels for the other document are shown with nothing
        // enabled, hence "" rather than "hidden".
        const Case cases[] = {
            {"fresh start", [](TfrmCalc&) {}, "all", "hidden", "hidden", "hidden", ""},
            {"memory tape shown",
             [](TfrmCalc& w) {
                 w.RunCommandByName("EnableMemory");
                 w.RunCommandByName("View", "Memory", true);
             },
             "btnDeleteLine", "MemClear", "hidden", "hidden", "Mem"},
            {"memory on the main tape",
             [](TfrmCalc& w) { w.RunCommandByName("EnableMemory"); }, "all",
             "MemClear MemPlusEntry MemPlusEntryLink MemMinusEntry MemMinusEntryLink MemPlusTotal MemPlusTotalLock "
             "MemMinusTotal MemMinusTotalLock MemTotalToEntry MemTotalToEntryLink",
             "hidden", "hidden", "Mem"},
            {"memory with the keypad hidden",
             [](TfrmCalc& w) {
                 w.RunCommandByName("EnableMemory");
                 w.SetKeypadVisible(false);
             },
             "all", "hidden", "hidden", "hidden", "Mem"},
            {"side tape from the main tape",
             [](TfrmCalc& w) { w.RunCommandByName("EnableSideTape"); }, "all", "hidden",
             "BeginSide ~EndSide ~EndSideLink ~CancelSide SideToEntry SideToEntryLink CopyToSide CopyToSideLock",
             "hidden", "Side"},
            {"side tape shown, no side calculation",
             [](TfrmCalc& w) {
                 w.RunCommandByName("EnableSideTape");
                 w.RunCommandByName("View", "Side Tape", true);
             },
             "all", "hidden", "~EndSide ~EndSideLink ~CancelSide", "hidden", "Side"},
            {"side calculation running on the side tape",
             [](TfrmCalc& w) {
                 w.RunCommandByName("EnableSideTape");
                 TypeOn(w.Tape(), "10+");
                 w.RunCommandByName("BeginSide");
             },
             "all", "hidden", "~BeginSide EndSide EndSideLink CancelSide ~SideToEntry ~SideToEntryLink", "hidden",
             "Side"},
            {"table with a tape shown",
             [](TfrmCalc& w) { w.RunCommandByName("EnableTable"); }, "all", "hidden", "hidden",
             "Table:CopyToTable Table:CopyToTableLock", ""},
            {"table shown",
             [](TfrmCalc& w) {
                 w.RunCommandByName("EnableTable");
                 w.RunCommandByName("View", "Table A", true);
             },
             "none", "hidden", "hidden", "", "TableControls"},
            {"memory, side tape and table only in another document",
             [](TfrmCalc& w) {
                 for (const char* part : {"EnableMemory", "EnableSideTape", "EnableTable"}) w.RunCommandByName(part);
                 w.RunCommandByName("New");
             },
             "all", "", "~EndSide ~EndSideLink ~CancelSide", "", ""},
        };
        // A fresh Program for each case, so parts enabled in one case do not carry into the next.
        for (const Case& c : cases) {
            Program program;
            TfrmCalc& window = program.window;
            c.setUp(window);
            QCoreApplication::processEvents();
            // The keypad is compared only while shown, so the "all" in "memory with the keypad
            // hidden" is never checked.
            if (!window.Keypad().isHidden()) QCOMPARE(RenderKeypad(window.Keypad()), std::string(c.keypad));
            QCOMPARE(Render(window.MemoryPanel(), MemoryPanelButtons()), std::string(c.memory));
            QCOMPARE(Render(window.SidePanel(), SidePanelButtons()), std::string(c.side));
            QCOMPARE(Render(window.TablePanel(), TablePanelButtons()), std::string(c.table));
            QCOMPARE(RenderStatus(window.StatusPanel()), std::string(c.status));
        }
    }

    // The panels' rules by themselves, for what a window cannot easily be brought to: a side
    // calculation with the table shown keeps the copy buttons disabled, a memory recall too.
    void busyDocumentsDisableTheCopies() {
        // One set of facts is changed step by step, so each check depends on every field set
        // before it.
        TPanelFacts facts;
        facts.TableHere = true;
        facts.SideHere = true;
        facts.SideCalcActive = true;
        facts.Visible = TVisibleKind::SideTape;
        // A running side calculation with the side tape visible disables the copy to the table.
        QVERIFY(!TablePanelState(facts).Button("Table:CopyToTable")->Enabled);
        facts.SideCalcActive = false;
        facts.MemoryRecallActive = true;
        facts.Visible = TVisibleKind::MainTape;
        // A memory recall on the main tape disables the copy lock, and clearing the recall enables
        // it again.
        QVERIFY(!TablePanelState(facts).Button("Table:CopyToTableLock")->Enabled);
        facts.MemoryRecallActive = false;
        QVERIFY(TablePanelState(facts).Button("Table:CopyToTableLock")->Enabled);
        facts.CopyToTableLock = true;
        // With the lock set, only the lock button is down, not the plain copy button.
        QVERIFY(TablePanelState(facts).Button("Table:CopyToTableLock")->Down);
        QVERIFY(!TablePanelState(facts).Button("Table:CopyToTable")->Down);
    }

    void memoryButtonsRunTheirCommandsAndLocksStayDown() {
        Program program;
        TfrmCalc& window = program.window;
        window.RunCommandByName("EnableMemory");
        // 12 plus 5 and Enter totals the series at 17, which MemPlusTotal adds to memory, giving
        // "Mem: 17.00".
        TypeOn(window.Tape(), "12+5\n");
        TButtonPanel& memory = window.MemoryPanel();
        Click(memory, "MemPlusTotal");
        QCOMPARE(window.MemoryTotalLabel()->text(), QStringLiteral("Mem: 17.00"));
        // If the window is active, the click hands focus back to the grid's cell editor; otherwise
        // no widget has focus at all.
        QCOMPARE(QApplication::focusWidget(), window.isActiveWindow() ? window.Grid().CellEditor() : nullptr);

        QAbstractButton& lock = *memory.Button("MemPlusTotalLock");
        QVERIFY(lock.isCheckable());
        // Clicking the lock twice sets it and clears it, and the button's checked state follows
        // each time.
        Click(memory, "MemPlusTotalLock");
        QVERIFY(window.Document().Commands().MemPlusTotalLock());
        QVERIFY(lock.isChecked());
        Click(memory, "MemPlusTotalLock");
        QVERIFY(!window.Document().Commands().MemPlusTotalLock());
        QVERIFY(!lock.isChecked());
        // Set elsewhere (the menu), a lock shows down too; the other lock, which it clears, up.
        Click(memory, "MemPlusTotalLock");
        window.RunCommandByName("MemMinusTotalLock", "on", true);
        QVERIFY(memory.Button("MemMinusTotalLock")->isChecked());
        QVERIFY(IsOn(window, "MemMinusTotalLock"));
        QVERIFY(!lock.isChecked());

        // MemClear brings the memory total back to zero.
        Click(memory, "MemClear");
        QCOMPARE(window.MemoryTotalLabel()->text(), QStringLiteral("Mem: 0.00"));
    }

    void sideButtonsBeginAndEndASideCalculation() {
        Program program;
        TfrmCalc& window = program.window;
        window.RunCommandByName("EnableSideTape");
        TCalculator& main = window.Document().MainTape();
        // "10+" leaves the main tape mid-series before BeginSide switches the window's tape to the
        // side tape.
        TypeOn(main, "10+");
        Click(window.SidePanel(), "BeginSide");
        QVERIFY(window.Document().SideCalcActive());
        QCOMPARE(&window.Tape(), window.Document().SideTape());
        // 3 plus 4 on the side tape gives 7, which EndSide returns as the main tape's entry
        // "+7.00" and as the side total.
        TypeOn(window.Tape(), "3+4=");
        Click(window.SidePanel(), "EndSide");
        QVERIFY(!window.Document().SideCalcActive());
        QCOMPARE(&window.Tape(), &main);
        QCOMPARE(main.Editor().Text, std::string("+7.00"));
        QCOMPARE(window.SideTotalLabel()->text(), QStringLiteral("Side: 7.00"));

        Click(window.SidePanel(), "CopyToSideLock");
        QVERIFY(IsOn(window, "CopyToSideLock"));
        QVERIFY(window.SidePanel().Button("CopyToSideLock")->isChecked());
    }

    void tableButtonsCopyEntriesToTheTable() {
        Program program;
        TfrmCalc& window = program.window;
        window.RunCommandByName("EnableTable");
        TCalculator& tape = window.Tape();
        TypeOn(tape, "1.5\n");
        tape.Lines().SetCell(0, TLineColumn::TableColumns, "1");
        window.Document().TableManager().ApplyTableColumnCell(tape, 0);
        const TResultsTable& table = *window.Document().TableManager().CurrentTable();
        QVERIFY(!table.HasData());
        Click(window.TablePanel(), "Table:CopyToTable");
        // After the copy the table's last non-empty data row is 1.
        QCOMPARE(table.LastNonEmptyDataRow(), 1);
        Click(window.TablePanel(), "Table:CopyToTableLock");
        QVERIFY(window.Document().Commands().CopyToTableLock());
        QVERIFY(window.TablePanel().Button("Table:CopyToTableLock")->isChecked());
    }

    // A recall shows the line-number panel with the focus in its box: a line typed and Enter
    // brings that memory line's entry; Escape ends the recall with the entry left empty.
    void memoryRecallPanelPicksTheLine() {
        // Each pass builds a new window: the first recalls a memory line, the second ends the
        // recall with the Escape button.
        for (const bool recall : {true, false}) {
            Program program;
            TfrmCalc& window = program.window;
            // Waits until the window is active, since the focus checks below need it.
            QVERIFY(QTest::qWaitForWindowActive(&window));
            window.RunCommandByName("EnableMemory");
            TCalculator& main = window.Document().MainTape();
            TypeOn(main, "12+5\n");
            window.RunCommandByName("MemPlusTotal");
            TypeOn(main, "3\n");
            window.RunCommandByName("MemPlusTotal");
            // Kept before the recall, because the recalled entry lands on this main-tape line.
            const LineIndex focus = main.FocusLine();
            // Starting the recall switches the window's tape to the memory tape, and the box shows
            // its focus line counted from one.
            window.RunCommandByName("SetupForMemEntryToEntry");
            QCoreApplication::processEvents();
            TStatusPanel& panel = window.StatusPanel();
            QVERIFY(!panel.MemoryRecallPanel()->isHidden());
            QLineEdit& box = *panel.MemoryLineBox();
            QCOMPARE(QApplication::focusWidget(), &box);
            QCOMPARE(box.text(), QString::number(window.Tape().FocusLine() + 1));
            if (recall) {
                // Up and Down move the memory tape's focus, and the box follows.
                const LineIndex memoryLine = window.Tape().FocusLine();
                QTest::keyClick(&box, Qt::Key_Up);
                QCOMPARE(window.Tape().FocusLine(), memoryLine - 1);
                // After Up the memory focus is memoryLine - 1, which the box shows counted from
                // one as memoryLine.
                QCOMPARE(box.text(), QString::number(memoryLine));
                QCOMPARE(QApplication::focusWidget(), &box);
                box.selectAll();
                QTest::keyClicks(&box, QStringLiteral("1"));
                QTest::keyClick(&box, Qt::Key_Return);
            } else {
                // The Escape button is found by its object name inside the recall panel.
                QTest::mouseClick(panel.MemoryRecallPanel()->findChild<QAbstractButton*>("btnMemoryRecallEscape"),
                                  Qt::LeftButton);
            }
            QCoreApplication::processEvents();
            QVERIFY(!window.Document().MemoryRecallActive());
            QVERIFY(panel.MemoryRecallPanel()->isHidden());
            QCOMPARE(&window.Tape(), &main);
            // The recall leaves "+17.00" on the kept line; Escape leaves it empty.
            QCOMPARE(std::string(main.Lines().Entries(focus)), std::string(recall ? "+17.00" : ""));
        }
    }

    // Screen readers find every control by a name, and every control explains itself.
    void everyControlHasANameAndAHint() {
        Program program;
        TfrmCalc& window = program.window;
        // Enabling all three parts fills the memory, side and table panels with their controls.
        for (const char* part : {"EnableMemory", "EnableSideTape", "EnableTable"}) window.RunCommandByName(part);
        QList<QWidget*> controls;
        for (QWidget* panel : {static_cast<QWidget*>(&window.Keypad()), static_cast<QWidget*>(&window.MemoryPanel()),
                               static_cast<QWidget*>(&window.SidePanel()),
                               static_cast<QWidget*>(&window.TablePanel()),
                               static_cast<QWidget*>(&window.StatusPanel())}) {
            for (QWidget* control : panel->findChildren<QWidget*>()) {
                // A spin box's own text box goes by the spin box's name.
                const bool input = qobject_cast<QLineEdit*>(control) != nullptr &&
                                   qobject_cast<QAbstractSpinBox*>(control->parentWidget()) == nullptr;
                if (input || qobject_cast<QAbstractButton*>(control) != nullptr ||
                    qobject_cast<QAbstractSpinBox*>(control) != nullptr || qobject_cast<QComboBox*>(control) != nullptr) {
                    controls += control;
                }
            }
        }
        // The type filter above skips labels, so the two total labels are added by hand.
        controls += window.MemoryTotalLabel();
        controls += window.SideTotalLabel();
        // A floor on the count stops the loop below from passing with too few controls found.
        QVERIFY(controls.size() > 40);
        for (const QWidget* control : controls) {
            const QString name = control->objectName();
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(name));
            QVERIFY2(!control->toolTip().isEmpty(), qPrintable(name));
            // Each control's What's This text must equal its tooltip.
            QCOMPARE(control->whatsThis(), control->toolTip());
        }
        // Three controls have their hint text checked word for word.
        QCOMPARE(window.Keypad().Key("btnClearEntry")->toolTip(), QStringLiteral("Clear the entry on the focus line."));
        QCOMPARE(window.StatusPanel().DecimalPlacesBox()->toolTip(),
                 QStringLiteral("Number of decimal places in current series.  Enter new number, then press ENTER key "
                                "or TAB key.  Or use mouse on Up and Down arrows."));
        QCOMPARE(window.MemoryTotalLabel()->toolTip(), QStringLiteral("Memory total.  Type m in entries cell to recall."));
    }
};

// Registers the test class so the shared UI test runner picks it up.
TALLY_REGISTER_UI_TEST(TestButtonPanels);

}  // namespace tally

#include "button_panels_test.moc"
