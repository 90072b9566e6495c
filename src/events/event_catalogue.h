#pragma once
// The catalogue of bus events: every event of the program, declared once in
// event_catalogue.def with its bus and the classes of its In and Out records, becomes a typed
// constant here (events::FileMgr_OpenFile is a TEvent<TMedString, TMedBoolean>) with a dense
// index of its own, which the buses keep their handlers by. Every sender and every handler
// names the constant, so the records they use are the catalogue's.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "events/appl_records.h"
#include "events/copy_manager_records.h"
#include "events/file_document_records.h"
#include "events/file_manager_command_records.h"
#include "events/file_manager_edit_records.h"
#include "events/file_manager_print_records.h"
#include "events/file_manager_records.h"
#include "events/file_manager_table_records.h"
#include "events/link_manager_records.h"
#include "events/table_manager_records.h"
#include "events/total_manager_records.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"

namespace tally {

// The bus an event is sent on: the application's (the window, the settings, the file
// manager's commands), the file manager's (what documents ask upward) or a document's.
enum class TBus : std::uint8_t { Application, FileManager, Document };

struct TCatalogueEntry {
    TEventRef Event;
    TBus Bus;
    // The texts of the event's In record, respectively its Out record, are file names in the
    // system's encoding, not texts of the program's own.
    bool FileNameIn;
    bool FileNameOut;
};

// Every event, in the catalogue's order (the order of their indexes).
std::span<const TCatalogueEntry> EventCatalogue();
// The event of that name, letter case ignored (names typed by a user); null when there is none.
const TCatalogueEntry* FindEvent(std::string_view name);
// One of the file manager's commands: its events on the application bus, which the window
// (and tallyroll-cli) sends.
bool IsFileManagerCommand(const TCatalogueEntry& entry);
// The name has the form of the file manager's commands ("FileMgr_..." or "gstrFileMgr_..."),
// letter case ignored.
bool HasFileManagerCommandName(std::string_view name);

}  // namespace tally

namespace tally::events {

namespace index {
enum : std::uint16_t {
#define TALLY_EVENT(bus, name, in, out) name,
#include "events/event_catalogue.def"
    kEventCount
};
}  // namespace index

inline constexpr std::size_t kEventCount = index::kEventCount;

#define TALLY_EVENT(bus, name, in, out) inline constexpr TEvent<in, out> name{{#name, index::name}};
#include "events/event_catalogue.def"

}  // namespace tally::events

namespace tally {

// Calls visit with every event of the catalogue, each as its own TEvent type.
template <class Visit>
void ForEachEvent(Visit&& visit) {
#define TALLY_EVENT(bus, name, in, out) visit(events::name);
#include "events/event_catalogue.def"
}

}  // namespace tally
