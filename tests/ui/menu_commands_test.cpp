// Every menu item of the registry's commands against its bus event: on the same small
// documents, an enabled item clicked in the menu and the event another program sends leave
// the same document (every tape's lines, the table, the enabled parts and what is shown).
// tallyroll-cli's steps are compared with the bus events in the command-line tests, so the
// three faces agree.

#include <QAction>
#include <QMenu>
#include <QTest>

#include <concepts>
#include <functional>
#include <regex>
#include <string>

#include "commands/command_registry.h"
#include "document/file_document.h"
#include "events/event_catalogue.h"
#include "file_manager/file_manager.h"
#include "foundation/message_records.h"
#include "tly/tly_document_dump.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

using test::Program;
using test::TypeOn;

struct TSituation {
    const char* Name;
    std::function<void(TfrmCalc&)> Prepare;
};

// Small documents, each with its focus where many items are enabled.
const TSituation kSituations[] = {
    {"a closed series, focus on its second entry",
     [](TfrmCalc& window) {
         TypeOn(window.Tape(), "12+5+3\n\n");
         window.RunCommandByName("GoToTapeLine", "2", true);
     }},
    {"two series and a group total, focus in the first",
     [](TfrmCalc& window) {
         TypeOn(window.Tape(), "3+1+2\n\n7+8\n\n\n");
         window.RunCommandByName("GoToTapeLine", "1", true);
     }},
    {"every part enabled, an entry on the open line",
     [](TfrmCalc& window) {
         for (const char* part : {"EnableMemory", "EnableSideTape", "EnableTable"}) {
             window.RunCommandByName(part, "on", true);
         }
         TypeOn(window.Tape(), "40+2\n");
     }},
    {"memory with a total, its tape shown",
     [](TfrmCalc& window) {
         window.RunCommandByName("EnableMemory", "on", true);
         TypeOn(window.Tape(), "9+1\n");
         window.RunCommandByName("MemPlusTotal");
         window.RunCommandByName("View", "Memory", true);
     }},
};

// Sends the command's event with the record another program would send for the value; false
// when the event's record is none a menu item's value makes.
bool SendAsAnotherProgram(TStMediator& bus, const TCommand& command, const TCommandValue& value) {
    const bool off = command.Value == TValueKind::Switch && !value.On;
    const TEventRef target = off && !command.BusEventOff.IsNone() ? command.BusEventOff : command.BusEvent;
    const std::string action(!value.On && !command.BusActionOff.empty() ? command.BusActionOff : command.ActionOnBus());
    bool sent = false;
    ForEachEvent([&]<class In, class Out>(const TEvent<In, Out>& event) {
        if (event != target) return;
        if constexpr (std::same_as<In, TNoRecord>) {
            sent = bus.HandleIfExists(event, nullptr, nullptr);
        } else if constexpr (std::same_as<In, TMedString>) {
            TMedString record;
            record.Value = command.BusForm == TBusForm::ActionName ? action : value.Text;
            sent = bus.HandleIfExists(event, &record, nullptr);
        } else if constexpr (std::same_as<In, TMedInteger>) {
            // A choice goes by its number.
            TMedInteger record;
            record.Value = value.Number;
            for (const TCommandChoice& choice : command.Choices) {
                if (choice.Value == value.Text) record.Value = choice.BusNumber;
            }
            sent = bus.HandleIfExists(event, &record, nullptr);
        } else if constexpr (std::same_as<In, TMedBoolean>) {
            TMedBoolean record;
            record.Value = value.On;
            sent = bus.HandleIfExists(event, &record, nullptr);
        } else if constexpr (std::same_as<In, TMedFileMgr_MenuItemToggleAction_DataIn>) {
            TMedFileMgr_MenuItemToggleAction_DataIn record;
            record.Action = std::string(command.ActionOnBus());
            record.Checked = value.On;
            sent = bus.HandleIfExists(event, &record, nullptr);
        }
    });
    return sent;
}

// Link numbers and table column ids are drawn at random: each run of 16 digits becomes "#".
std::string Shown(TfrmCalc& window) {
    static const std::regex randomNumber("[0-9]{16}");
    return "shown " + window.Document().VisibleName() + "\n" +
           std::regex_replace(test::DumpDocument(window.Document()), randomNumber, "#");
}

// The commands a menu item runs without asking for a value, and the choice of each item.
std::vector<std::pair<const TCommand*, std::string>> MenuItems() {
    std::vector<std::pair<const TCommand*, std::string>> items;
    for (const TCommand& command : Commands()) {
        if (command.WindowOnly() || command.Menu.empty() || command.BusEvent.IsNone()) continue;
        if (command.Group == TCommandGroup::File) continue;
        if (command.Value == TValueKind::Choice) {
            for (const TCommandChoice& choice : command.Choices) items.emplace_back(&command, choice.Value);
        } else if (command.Value == TValueKind::None || command.Value == TValueKind::Switch) {
            items.emplace_back(&command, std::string());
        }
    }
    return items;
}

}  // namespace

class TestMenuCommands : public QObject {
    Q_OBJECT

private slots:
    void eachMenuItemDoesWhatItsBusEventDoes() {
        int compared = 0;
        for (const TSituation& situation : kSituations) {
            for (const auto& [command, choice] : MenuItems()) {
                const QString where = QStringLiteral("%1 / %2 %3")
                                          .arg(QLatin1String(situation.Name))
                                          .arg(QLatin1String(command->Name.data(), command->Name.size()))
                                          .arg(QString::fromStdString(choice));
                std::string clicked;
                TCommandValue value;
                {
                    Program program;
                    situation.Prepare(program.window);
                    QMenu* menu = program.window.CommandMenu(command->Menu);
                    QVERIFY2(menu != nullptr, qPrintable(where));
                    emit menu->aboutToShow();
                    QAction* item = program.window.CommandAction(command->Name, choice);
                    QVERIFY2(item != nullptr, qPrintable(where));
                    if (!item->isEnabled()) continue;
                    // What the click asks for: the other state of a check mark, or the choice.
                    std::string why;
                    const std::string text =
                        command->Value == TValueKind::Switch ? (item->isChecked() ? "off" : "on") : choice;
                    value = *ParseCommandValue(*command, text, command->Value != TValueKind::None, why);
                    item->trigger();
                    QCoreApplication::processEvents();
                    clicked = Shown(program.window);
                }
                Program program;
                situation.Prepare(program.window);
                QVERIFY2(SendAsAnotherProgram(program.window.ApplicationBus(), *command, value), qPrintable(where));
                QCoreApplication::processEvents();
                QVERIFY2(Shown(program.window) == clicked, qPrintable(where));
                ++compared;
            }
        }
        // Most items are enabled somewhere in these documents.
        QVERIFY(compared > 60);
    }
};

TALLY_REGISTER_UI_TEST(TestMenuCommands);

}  // namespace tally

#include "menu_commands_test.moc"
