// The keypad: its keys type into the tape as the keyboard does, its command keys run their
// commands, the focus stays in the tape, and its captions follow the number format.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "foundation/numbers/format_settings.h"
#include "ui/keypad_panel.h"
#include "ui/tape_grid.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

using test::Program;
using test::TypeOn;

void Click(TfrmCalc& window, const std::vector<const char*>& keys) {
    for (const char* name : keys) {
        QAbstractButton* key = window.Keypad().Key(name);
        QVERIFY2(key != nullptr, name);
        QVERIFY2(key->isEnabled(), name);
        QTest::mouseClick(key, Qt::LeftButton);
        // The deferred requests a key posts run after its event, as they do for the keyboard.
        QCoreApplication::processEvents();
    }
}

// Each line's indicator and entry, and the entry being typed.
std::vector<std::string> Shown(const TCalculator& tape) {
    std::vector<std::string> shown;
    const TLineStore& lines = tape.Lines();
    for (LineIndex line = 0; line < lines.LineCount(); ++line) {
        shown.push_back(std::string(lines.Indicator(line)) + "|" + std::string(lines.Entries(line)));
    }
    shown.push_back("editor " + tape.Editor().Text);
    return shown;
}

}  // namespace

class TestKeypadPanel : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ResetFormatSettings(); }

    void keypadAddsUpAndTheFocusStaysInTheTape() {
        Program program;
        QVERIFY(QTest::qWaitForWindowActive(&program.window));
        Click(program.window, {"btnKey1", "btnKey2", "btnAdd", "btnKey5", "btnEquals"});
        const TCalculator& tape = program.window.Tape();
        const TLineStore& lines = tape.Lines();
        QCOMPARE(lines.Entries(0), std::string_view("+12.00"));
        QCOMPARE(lines.Entries(1), std::string_view("+5.00"));
        QCOMPARE(lines.Entries(3), std::string_view("17.00"));
        QCOMPARE(lines.Indicator(3), std::string_view("T"));
        QCOMPARE(QApplication::focusWidget(), program.window.Grid().CellEditor());
    }

    // A click sends what the key sends: the same keys typed on the keyboard give the same tape.
    void keypadTypesAsTheKeyboardDoes_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("typed");
        QTest::newRow("operators") << QStringList{"btnKey8", "btnMultiply", "btnKey4", "btnSubtract", "btnKey3",
                                                  "btnDivide", "btnKey2", "btnEquals"}
                                   << QStringLiteral("8*4-3/2=");
        QTest::newRow("decimal and time") << QStringList{"btnKey7", "btnDecimal", "btnKey5", "btnAdd", "btnKey1",
                                                         "btnTimeSeparator", "btnKey3", "btnKey0"}
                                          << QStringLiteral("7.5+1:30");
        QTest::newRow("power and root, Backspace")
            << QStringList{"btnKey9", "btnPower", "btnKey2", "btnRoot", "btnKey3", "btnKey4", "btnBackspace"}
            << QStringLiteral("9p2r34\b");
        QTest::newRow("fraction") << QStringList{"btnKey1", "btnFractionLeader", "btnKey3"} << QStringLiteral("1 3");
    }
    void keypadTypesAsTheKeyboardDoes() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, typed);
        Program clicked;
        std::vector<std::string> names;
        for (const QString& click : clicks) names.push_back(click.toStdString());
        std::vector<const char*> keys;
        for (const std::string& name : names) keys.push_back(name.c_str());
        Click(clicked.window, keys);

        Program keyboard;
        QLineEdit* editor = keyboard.window.Grid().CellEditor();
        for (const QChar c : typed) {
            // The numeric pad's operator keys, as the keypad's are.
            if (c == QLatin1Char('*')) {
                QTest::keyClick(editor, Qt::Key_Asterisk, Qt::KeypadModifier);
            } else if (c == QLatin1Char('/')) {
                QTest::keyClick(editor, Qt::Key_Slash, Qt::KeypadModifier);
            } else if (c == QLatin1Char('\b')) {
                QTest::keyClick(editor, Qt::Key_Backspace);
            } else {
                QTest::keyClick(editor, c.toLatin1());
            }
            QCoreApplication::processEvents();
        }
        QCOMPARE(Shown(clicked.window.Tape()), Shown(keyboard.window.Tape()));
        QVERIFY(clicked.window.Tape().Lines().LineCount() > 1 || !clicked.window.Tape().Editor().Text.empty());
    }

    // CE, Insert Line, Delete Line and Erase Tape run their commands on the tape. "12+5\n" gives
    // "+12.00", "+5.00", the rule, "17.00" and the open line; CE and Erase Tape are clicked
    // with "7" typed in the open line, Insert Line and Delete Line on the "+5.00" line.
    void commandKeysRunTheirCommands_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("linesAdded");
        QTest::addColumn<QString>("secondEntry");
        QTest::addColumn<QString>("editor");
        QTest::newRow("CE") << "btnClearEntry" << 0 << "+5.00" << "";
        QTest::newRow("Insert Line") << "btnInsertLine" << 1 << "" << "";
        QTest::newRow("Delete Line") << "btnDeleteLine" << -1 << "==========" << "==========";
        QTest::newRow("Erase Tape") << "btnEraseTape" << -4 << "" << "";
    }
    void commandKeysRunTheirCommands() {
        QFETCH(QString, key);
        QFETCH(int, linesAdded);
        QFETCH(QString, secondEntry);
        QFETCH(QString, editor);
        Program program;
        TCalculator& tape = program.window.Tape();
        TypeOn(tape, "12+5\n");
        if (key == QLatin1String("btnDeleteLine") || key == QLatin1String("btnInsertLine")) {
            tape.SetFocusLine(1);
        } else {
            TypeOn(tape, "7");
        }
        const int before = tape.Lines().LineCount();
        Click(program.window, {qPrintable(key)});
        QCOMPARE(tape.Lines().LineCount(), before + linesAdded);
        QCOMPARE(QString::fromStdString(tape.Editor().Text), editor);
        const std::string_view second = tape.Lines().LineCount() > 1 ? tape.Lines().Entries(1) : std::string_view();
        QCOMPARE(QString::fromStdString(std::string(second)), secondEntry);
    }

    void zeroTotalKeyClosesTheSeries() {
        Program program;
        TCalculator& tape = program.window.Tape();
        TypeOn(tape, "12+5\n");
        Click(program.window, {"btnZeroTotal"});
        const TLineStore& lines = tape.Lines();
        QCOMPARE(lines.Entries(3), std::string_view("17.00"));
        QCOMPARE(lines.Indicator(4), std::string_view("Z"));
    }

    // Ctrl with the numeric pad's decimal point turns the decimal key's mode; the decimal key,
    // pressed on the numeric pad or the main keyboard or clicked on the keypad, then types the
    // separator, the fraction leader or the time separator.
    void decimalKeyTypesWhatItsModeSays_data() {
        QTest::addColumn<int>("turns");
        QTest::addColumn<QString>("typed");
        QTest::newRow("normal") << 0 << "1.5 1.5 1.5";
        QTest::newRow("fraction leader") << 1 << "1 5 1 5 1 5";
        QTest::newRow("time separator") << 2 << "1:5 1:5 1:5";
        QTest::newRow("normal again") << 3 << "1.5 1.5 1.5";
    }
    void decimalKeyTypesWhatItsModeSays() {
        QFETCH(int, turns);
        QFETCH(QString, typed);
        Program program;
        QLineEdit* editor = program.window.Grid().CellEditor();
        for (int turn = 0; turn < turns; ++turn) {
            QTest::keyClick(editor, Qt::Key_Period, Qt::ControlModifier | Qt::KeypadModifier);
        }
        QCOMPARE(program.window.DecimalKeyMode(), turns % 3);
        QStringList shown;
        for (const int way : {0, 1, 2}) {
            Click(program.window, {"btnClearEntry", "btnKey1"});
            if (way == 0) QTest::keyClick(editor, Qt::Key_Period, Qt::KeypadModifier);
            if (way == 1) Click(program.window, {"btnDecimal"});
            if (way == 2) QTest::keyClick(editor, '.');
            Click(program.window, {"btnKey5"});
            shown << QString::fromStdString(program.window.Tape().Editor().Text);
        }
        QCOMPARE(shown.join(QLatin1Char(' ')), typed);
        // An annotation keeps its full stops.
        program.window.Tape().SetColumnShown(TTapeColumn::Annotations, true);
        program.window.Grid().SyncFromTape();
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(program.window.Tape().FocusColumn(), TTapeColumn::Annotations);
        QTest::keyClicks(program.window.Grid().CellEditor(), QStringLiteral("a.b"));
        QCOMPARE(program.window.Grid().CellEditor()->text(), QStringLiteral("a.b"));
    }

    // The decimal key shows and types the locale's separator; with a space as thousand
    // separator fractions lead with "_"; a "/" divide character shows on its key.
    void captionsFollowTheNumberFormat() {
        SetFormatSeparators(",", "\xA0");
        SetDivideOperChar('/');
        Program program;
        TKeypadPanel& keypad = program.window.Keypad();
        QCOMPARE(keypad.Key("btnDecimal")->text(), QStringLiteral(","));
        QCOMPARE(keypad.Key("btnDivide")->text(), QStringLiteral("/"));
        QAbstractButton* leader = keypad.Key("btnFractionLeader");
        QCOMPARE(leader->text(), QStringLiteral("_"));
        QVERIFY(leader->toolTip().startsWith(QStringLiteral("Underscore (for fractions).")));
        Click(program.window, {"btnKey7", "btnDecimal", "btnKey5"});
        QCOMPARE(program.window.Tape().Editor().Text, std::string("7,5"));
        Click(program.window, {"btnClearEntry", "btnKey1", "btnFractionLeader"});
        QCOMPARE(program.window.Tape().Editor().Text, std::string("1_"));

        ResetFormatSettings();
        Program defaults;
        QCOMPARE(defaults.window.Keypad().Key("btnDivide")->text(), QStringLiteral("\u00F7"));
        QAbstractButton* space = defaults.window.Keypad().Key("btnFractionLeader");
        QCOMPARE(space->text(), QStringLiteral("space"));
        QCOMPARE(space->font().pointSize(), 8);
        QCOMPARE(space->toolTip(), QStringLiteral("Space (for fractions).  A space must precede the first digit of "
                                                  "the numerator for all fractions."));
    }
};

TALLY_REGISTER_UI_TEST(TestKeypadPanel);

}  // namespace tally

#include "keypad_panel_test.moc"
