// The situations the command pages show are really made: in each, a command that needs it may
// run, where it may not in a new document.

#include <gtest/gtest.h>

#include <algorithm>

#include "commands/command_registry.h"
#include "tools/docgen/command_situations.h"

namespace tally::docgen {
namespace {

std::size_t IndexOf(std::string_view name) {
    const auto commands = Commands();
    const auto found = std::find_if(commands.begin(), commands.end(), [name](const TCommand& c) { return c.Name == name; });
    return static_cast<std::size_t>(found - commands.begin());
}

TEST(CommandSituations, EachSituationIsMadeAsItsLabelSays) {
    const auto situations = ManualSituations();
    const auto availability = EvaluateSituations(situations);
    ASSERT_EQ(availability.size(), situations.size());
    // The command each situation (after the first, a new document) makes available.
    const char* const witnesses[] = {"DeleteLine", "LineCopy", "SelCut", "LinePaste", "DeleteGroupTotal",
                                     "DeleteEmbeddedSeries", "MemPlusEntry", "MemDeleteLine", "EndSide",
                                     "Table:ShowColTotal"};
    ASSERT_EQ(std::size(witnesses), situations.size());
    for (std::size_t s = 1; s < situations.size(); ++s) {
        const std::size_t command = IndexOf(witnesses[s]);
        EXPECT_TRUE(availability[s][command].Available) << situations[s].Label << ": " << witnesses[s];
        EXPECT_FALSE(availability[0][command].Available) << witnesses[s];
    }
    // A refused command carries its explanation when it has one.
    EXPECT_EQ(availability[0][IndexOf("MemDeleteLine")].Refusal,
              "Memory is not enabled in this file.  Choose Options, Enable Memory first.");
}

TEST(CommandSituations, KeysThatDoNotRunNameTheSituation) {
    const TSituation broken[] = {{"a broken one", "[NoSuchCommand]"}};
    try {
        EvaluateSituations(broken);
        FAIL() << "an unknown command was run";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "a broken one: unknown action [NoSuchCommand]");
    }
}

}  // namespace
}  // namespace tally::docgen
