#include "cli/file_manager_actions.h"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli/cli_command.h"
#include "cli/command_steps.h"
#include "events/event_catalogue.h"
#include "events/file_manager_command_records.h"
#include "foundation/message_records.h"
#include "foundation/text_encoding.h"

namespace tally::cli {
namespace {

// What a command takes and answers, as far as a text on the command line can carry it: the
// application bus's "FileMgr_..." events whose records are plain values. The snapshot records
// (the menus' decision records, the file state) are for the window. File names are the
// system's bytes (UTF-8), the other texts the program's own (Windows-1252, as the key script
// reads them): a file name typed in a value is converted back, and one answered is quoted as a
// text.
template <class In>
concept CValueRecord = std::same_as<In, TNoRecord> || std::same_as<In, TMedString> || std::same_as<In, TMedInteger> ||
    std::same_as<In, TMedLongint> || std::same_as<In, TMedBoolean> ||
    std::same_as<In, TMedFileMgr_MenuItemToggleAction_DataIn> || std::same_as<In, TMedFileMgr_SaveFileAs_DataIn> ||
    std::same_as<In, TMedFileMgr_SetTapeLabel_DataIn>;
template <class Out>
concept CAnswerRecord =
    std::same_as<Out, TNoRecord> || std::same_as<Out, TMedString> || std::same_as<Out, TMedInteger> ||
    std::same_as<Out, TMedLongint> || std::same_as<Out, TMedBoolean> || std::same_as<Out, TMedStringListPointer>;

std::optional<std::int32_t> NumberValue(std::string_view text) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

std::optional<bool> BooleanValue(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

// "first<separator>second"; nothing without the separator.
std::optional<std::pair<std::string_view, std::string_view>> TwoParts(std::string_view text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    return std::pair{text.substr(0, at), text.substr(at + 1)};
}

std::string TextValue(std::string_view text, bool fileName) {
    return fileName ? Windows1252ToUtf8(text) : std::string(text);
}

// The value each In record takes, as the refusals name it.
std::string_view ValueShape(std::type_identity<TMedString>, bool fileNames) {
    return fileNames ? "a file name" : "a text";
}
std::string_view ValueShape(std::type_identity<TMedInteger>, bool) { return "a whole number"; }
std::string_view ValueShape(std::type_identity<TMedLongint>, bool) { return "a whole number"; }
std::string_view ValueShape(std::type_identity<TMedBoolean>, bool) { return "true or false"; }
std::string_view ValueShape(std::type_identity<TMedFileMgr_MenuItemToggleAction_DataIn>, bool) {
    return "an action, a comma and true or false";
}
std::string_view ValueShape(std::type_identity<TMedFileMgr_SaveFileAs_DataIn>, bool fileNames) {
    return fileNames ? "two file names separated by |" : "two texts separated by |";
}
std::string_view ValueShape(std::type_identity<TMedFileMgr_SetTapeLabel_DataIn>, bool) {
    return "two texts separated by |";
}

// The In record made from the value; false when the value does not fit. Texts and file names
// always read (an empty one too).
bool ReadValue(std::string_view value, bool fileNames, TMedString& record) {
    record.Value = TextValue(value, fileNames);
    return true;
}
template <class Record>
    requires std::same_as<Record, TMedInteger> || std::same_as<Record, TMedLongint>
bool ReadValue(std::string_view value, bool, Record& record) {
    const std::optional<std::int32_t> number = NumberValue(value);
    if (number) record.Value = *number;
    return number.has_value();
}
bool ReadValue(std::string_view value, bool, TMedBoolean& record) {
    const std::optional<bool> on = BooleanValue(value);
    if (on) record.Value = *on;
    return on.has_value();
}
bool ReadValue(std::string_view value, bool, TMedFileMgr_MenuItemToggleAction_DataIn& record) {
    const auto parts = TwoParts(value, ',');
    const std::optional<bool> checked = parts ? BooleanValue(parts->second) : std::nullopt;
    if (!checked) return false;
    record.Action = std::string(parts->first);
    record.Checked = *checked;
    return true;
}
bool ReadValue(std::string_view value, bool fileNames, TMedFileMgr_SaveFileAs_DataIn& record) {
    const auto parts = TwoParts(value, '|');
    if (!parts) return false;
    record.PresentFileName = TextValue(parts->first, fileNames);
    record.NewFileName = TextValue(parts->second, fileNames);
    return true;
}
bool ReadValue(std::string_view value, bool, TMedFileMgr_SetTapeLabel_DataIn& record) {
    const auto parts = TwoParts(value, '|');
    if (!parts) return false;
    record.TapeName = std::string(parts->first);
    record.Label = std::string(parts->second);
    return true;
}

// An answer record and the text the answer line shows of it.
template <class Out>
struct TAnswer {
    Out Record;
    Out* Pointer() { return &Record; }
    std::string Text(bool fileNames) const {
        if constexpr (std::same_as<Out, TMedString>) {
            return fileNames ? FileNameText(Record.Value) : Record.Value;
        } else if constexpr (std::same_as<Out, TMedBoolean>) {
            return Record.Value ? "true" : "false";
        } else {
            return std::to_string(Record.Value);
        }
    }
};
template <>
struct TAnswer<TNoRecord> {
    TNoRecord* Pointer() { return nullptr; }
};
// A list answers its items separated by "; ".
template <>
struct TAnswer<TMedStringListPointer> {
    std::vector<std::string> Items;
    TMedStringListPointer Record;
    TMedStringListPointer* Pointer() {
        Record.List = &Items;
        return &Record;
    }
    std::string Text(bool fileNames) const {
        std::string text;
        for (const std::string& item : Items)
            text += (text.empty() ? "" : "; ") + (fileNames ? FileNameText(item) : item);
        return text;
    }
};

// What a file manager command did: whether it was served, and its answer line's value when it
// has an answer.
struct TSent {
    bool Served = false;
    std::optional<std::string> Answer;
};

struct TFileManagerCommand {
    std::string_view Name;
    // Empty when the command takes no value.
    std::string_view Shape{};
    std::function<bool(std::string_view value)> Fits{};
    std::function<TSent(TStMediator& bus, std::string_view value)> Send{};
};

template <class In, class Out>
TFileManagerCommand CommandOf(const TEvent<In, Out>& event, const TCatalogueEntry& entry) {
    TFileManagerCommand command{.Name = event.Name};
    const bool fileNameIn = entry.FileNameIn;
    if constexpr (!std::same_as<In, TNoRecord>) {
        command.Shape = ValueShape(std::type_identity<In>(), fileNameIn);
        command.Fits = [fileNameIn](std::string_view value) {
            In record;
            return ReadValue(value, fileNameIn, record);
        };
    }
    command.Send = [event, fileNameIn, fileNameOut = entry.FileNameOut](TStMediator& bus, std::string_view value) {
        TSent sent;
        TAnswer<Out> answer;
        if constexpr (std::same_as<In, TNoRecord>) {
            sent.Served = bus.HandleIfExists(event, nullptr, answer.Pointer());
        } else {
            In record;
            if (!ReadValue(value, fileNameIn, record)) return sent;
            sent.Served = bus.HandleIfExists(event, &record, answer.Pointer());
        }
        if constexpr (!std::same_as<Out, TNoRecord>) {
            if (sent.Served) sent.Answer = answer.Text(fileNameOut);
        }
        return sent;
    };
    return command;
}

// The file manager's commands on the application bus, by the catalogue.
const std::vector<TFileManagerCommand>& FileManagerCommands() {
    static const std::vector<TFileManagerCommand> commands = [] {
        std::vector<TFileManagerCommand> list;
        ForEachEvent([&list]<class In, class Out>(const TEvent<In, Out>& event) {
            if constexpr (CValueRecord<In> && CAnswerRecord<Out>) {
                const TCatalogueEntry& entry = EventCatalogue()[event.Index];
                if (IsFileManagerCommand(entry)) list.push_back(CommandOf(event, entry));
            }
        });
        return list;
    }();
    return commands;
}

// The command an action names, letter case ignored; null when the tool cannot send it.
const TFileManagerCommand* FindFileManagerCommand(std::string_view name) {
    const TCatalogueEntry* entry = FindEvent(name);
    if (entry == nullptr) return nullptr;
    const auto& commands = FileManagerCommands();
    const auto found = std::ranges::find(commands, entry->Event.Name, &TFileManagerCommand::Name);
    return found == commands.end() ? nullptr : &*found;
}

}  // namespace

bool IsFileManagerAction(std::string_view actionText) {
    // By the name's form, so that a name the file manager does not know is refused as one of its.
    return HasFileManagerCommandName(SplitAction(actionText).Name);
}

std::string CheckFileManagerAction(std::string_view actionText) {
    const TActionText action = SplitAction(actionText);
    const std::string shown = "[" + std::string(actionText) + "]";
    const TFileManagerCommand* command = FindFileManagerCommand(action.Name);
    if (command == nullptr) return "action " + shown + " is not a file manager command the tool can send";
    if (command->Shape.empty()) return action.HasValue ? "action " + shown + " takes no value" : std::string();
    if (!action.HasValue || !command->Fits(action.Value)) {
        return "action " + shown + " needs " + std::string(command->Shape);
    }
    return {};
}

void RunFileManagerAction(TStMediator& applicationBus, std::string_view actionText, std::FILE* err) {
    const TActionText action = SplitAction(actionText);
    const TFileManagerCommand* command = FindFileManagerCommand(action.Name);
    if (command == nullptr) return;
    const TSent sent = command->Send(applicationBus, action.Value);
    if (!sent.Served) {
        std::fprintf(err, "tallyroll-cli tape: [%.*s] is not served\n", static_cast<int>(action.Name.size()),
                     action.Name.data());
        return;
    }
    if (sent.Answer) WriteLine(err, "answer: " + std::string(command->Name) + "=" + *sent.Answer);
}

}  // namespace tally::cli
