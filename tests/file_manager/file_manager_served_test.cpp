// Every command the window sends to the documents is served on the application bus while the
// file manager exists, and none is left there after it is gone.

#include <vector>

#include "events/event_catalogue.h"
#include "file_manager/file_manager_fixture.h"

namespace tally {
namespace {

using test::FileManagerTest;

std::vector<TEventRef> WindowCommands() {
    std::vector<TEventRef> commands;
    for (const TCatalogueEntry& entry : EventCatalogue()) {
        if (IsFileManagerCommand(entry)) commands.push_back(entry.Event);
    }
    return commands;
}

TEST_F(FileManagerTest, EveryCommandTheWindowSendsIsServedWhileTheFileManagerLives) {
    const std::vector<TEventRef> commands = WindowCommands();
    EXPECT_EQ(commands.size(), 122u);
    Manager();
    for (const TEventRef command : commands) EXPECT_TRUE(appBus_.Exists(command)) << command.Name;
    manager_.reset();
    for (const TEventRef command : commands) EXPECT_FALSE(appBus_.Exists(command)) << command.Name;
}

}  // namespace
}  // namespace tally
