// Runs every registered Qt Test class, or only the one the first argument names
// (`test_ui TestKeypadPanel [functions...]`); the exit code is non-zero when any test failed.
#include <QApplication>
#include <QTest>

#include <vector>

#include "ui_test_registry.h"

namespace tally::test {

std::vector<TUiTestFactory>& UiTestClasses() {
    static std::vector<TUiTestFactory> classes;
    return classes;
}

}  // namespace tally::test

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString chosen = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    int failed = 0;
    for (const auto& make : tally::test::UiTestClasses()) {
        const std::unique_ptr<QObject> tests = make();
        const QString name = QString::fromLatin1(tests->metaObject()->className()).section(QStringLiteral("::"), -1);
        if (chosen.startsWith(QStringLiteral("Test")) || chosen.endsWith(QStringLiteral("Test"))) {
            if (name != chosen) continue;
            // The class name is no argument of the test itself.
            std::vector<char*> rest{argv[0]};
            rest.insert(rest.end(), argv + 2, argv + argc);
            failed += QTest::qExec(tests.get(), static_cast<int>(rest.size()), rest.data());
            continue;
        }
        failed += QTest::qExec(tests.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
