// The window as the crash test runs it in a process of its own (TestRecoveryWindow): keeping
// recovery copies in $XDG_STATE_HOME as the program does, it types into a saved document and
// into an untitled one through the window's keys, writes what each holds into the folder named
// by its argument ("saved.expected", "untitled.expected"), says "typed" and runs until it is
// killed.

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <string>

#include "document/file_document.h"
#include "recovery/recovery_manager.h"
#include "tly/tly_file.h"
#include "ui_program.h"

namespace {

void WriteText(const std::string& fileName, const std::string& text) {
    std::ofstream(fileName, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2 || !tally::SystemRecoveryFolder()) return 2;
    const std::string folder = argv[1];
    tally::test::Program program;
    tally::TfrmCalc& window = program.window;
    if (!QTest::qWaitForWindowActive(&window)) return 3;
    window.StartRecovery(*tally::SystemRecoveryFolder());

    tally::test::TypeIntoGrid(window, QStringLiteral("100+25\n"));
    window.RunCommandByName("SaveAs", folder + "/budget.tly", true);
    tally::test::TypeIntoGrid(window, QStringLiteral("12+5+8\n7*3\n"));
    WriteText(folder + "/saved.expected", tally::TlyDocumentText(window.Document(), true));
    window.RunCommandByName("New");
    tally::test::TypeIntoGrid(window, QStringLiteral("3*4\n19-2\n"));
    WriteText(folder + "/untitled.expected", tally::TlyDocumentText(window.Document(), true));
    std::puts("typed");
    std::fflush(stdout);
    return QApplication::exec();
}
