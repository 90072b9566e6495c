// The catalogue of bus events: one entry per event, by its index, and names from outside found
// whatever their letter case.

#include "events/event_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tally {
namespace {

std::string Lower(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

TEST(EventCatalogueTest, EveryEventHasAnIndexOfItsOwnAndANameNoOtherSpellingShares) {
    const auto catalogue = EventCatalogue();
    ASSERT_EQ(catalogue.size(), events::kEventCount);
    std::set<std::string> names;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(catalogue[i].Event.Index, i) << catalogue[i].Event.Name;
        EXPECT_TRUE(names.insert(Lower(catalogue[i].Event.Name)).second) << catalogue[i].Event.Name;
    }
    // The typed constants are the entries' events, visited in the same order.
    std::vector<TEventRef> visited;
    ForEachEvent([&visited](const auto& event) { visited.push_back(event); });
    ASSERT_EQ(visited.size(), catalogue.size());
    for (std::size_t i = 0; i < visited.size(); ++i) {
        EXPECT_EQ(visited[i].Name, catalogue[i].Event.Name);
        EXPECT_EQ(visited[i].Index, catalogue[i].Event.Index);
    }
}

TEST(EventCatalogueTest, NamesFromOutsideAreFoundWhateverTheirLetterCase) {
    const TCatalogueEntry& entry = EventCatalogue()[events::FileMgr_SpecifyTapeDecimalPlaces.Index];
    for (const std::string_view spelling :
         {"FileMgr_SpecifyTapeDecimalPlaces", "filemgr_specifytapedecimalplaces", "FILEMGR_SPECIFYTAPEDECIMALPLACES"}) {
        EXPECT_EQ(FindEvent(spelling), &entry) << spelling;
    }
    for (const std::string_view unknown :
         {"", "FileMgr_SpecifyTapeDecimalPlace", "FileMgr_SpecifyTapeDecimalPlacesX", "SpecifyTapeDecimalPlaces"}) {
        EXPECT_EQ(FindEvent(unknown), nullptr) << unknown;
    }
}

// The file manager's commands are the application bus's "FileMgr_" events; its relays of the
// same names on the file manager's bus are not among them.
TEST(EventCatalogueTest, TheFileManagersCommandsAreItsApplicationBusEvents) {
    const auto isCommand = [](const auto& event) { return IsFileManagerCommand(EventCatalogue()[event.Index]); };
    EXPECT_TRUE(isCommand(events::FileMgr_NewFile));
    EXPECT_TRUE(isCommand(events::gstrFileMgr_SetCurrDocPageOrient));
    EXPECT_FALSE(isCommand(events::FileMgr_GetStartupDecimalPlaces));
    EXPECT_FALSE(isCommand(events::ApplCtl_GetStartupDecimalPlaces));
    EXPECT_FALSE(isCommand(events::UI_ShowTapeLineNum));
}

}  // namespace
}  // namespace tally
