/*
 * Builds the catalogue table by expanding event_catalogue.def, one entry per event, and answers
 * name lookups on it with ASCII letter case ignored. Which of the three macros the .def uses for
 * an event sets its two file-name flags.
 */
#include "events/event_catalogue.h"

#include <algorithm>

namespace tally {

namespace {

constexpr TCatalogueEntry kCatalogue[] = {
#define TALLY_EVENT(bus, name, in, out) {events::name, TBus::bus, false, false},
#define TALLY_FILE_NAME_IN_EVENT(bus, name, in, out) {events::name, TBus::bus, true, false},
#define TALLY_FILE_NAME_OUT_EVENT(bus, name, in, out) {events::name, TBus::bus, false, true},
#include "events/event_catalogue.def"
};
// The table and the index enum are expanded from the same .def, so any difference in their counts
// fails the build.
static_assert(std::size(kCatalogue) == events::kEventCount);

// Only ASCII A to Z are folded; every other byte compares unchanged.
char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, [](char a, char b) { return FoldAscii(a) == FoldAscii(b); });
}

bool StartsWithName(std::string_view name, std::string_view prefix) {
    // The size check keeps a shorter name such as "File" from matching the prefix "FileMgr_".
    return name.size() >= prefix.size() && SameName(name.substr(0, prefix.size()), prefix);
}

}  // namespace

std::span<const TCatalogueEntry> EventCatalogue() { return kCatalogue; }

const TCatalogueEntry* FindEvent(std::string_view name) {
    const auto found = std::ranges::find_if(kCatalogue, [name](const TCatalogueEntry& entry) {
        return SameName(entry.Event.Name, name);
    });
    // A linear scan; the first entry whose name matches is returned.
    return found == std::end(kCatalogue) ? nullptr : &*found;
}

bool IsFileManagerCommand(const TCatalogueEntry& entry) {
    return entry.Bus == TBus::Application && HasFileManagerCommandName(entry.Event.Name);
}

bool HasFileManagerCommandName(std::string_view name) {
    return StartsWithName(name, "FileMgr_") || StartsWithName(name, "gstrFileMgr_");
}

}  // namespace tally
