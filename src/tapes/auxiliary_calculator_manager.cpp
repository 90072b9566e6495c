/*
 * Owns the auxiliary tapes, each named after a letter that IsTapeLetter accepts, and answers the
 * document bus about which letters are enabled and which tape has a given letter. Tapes are
 * created by name or as the next free letter. Each new tape gets the stored display settings, the
 * document's default page header and title, and a hook back to this manager, and is kept alongside
 * a free-text label. A tape's letter is recorded in usedIds_ when it is created and dropped when
 * it is removed. First and Next walk the tapes through walkIndex_, which any removal resets.
 */
#include "tapes/auxiliary_calculator_manager.h"

#include <utility>

#include <algorithm>

#include "engine/tape/tape_view.h"
#include "events/event_catalogue.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"

namespace tally {

namespace ev = events;

namespace {
// A name is this prefix plus one upper-case letter, so a valid name is exactly five characters,
// such as "Aux K".
constexpr std::string_view kNamePrefix = "Aux ";

// ASCII-only case mapping that does not depend on the locale; any other character passes through
// unchanged.
char LowerAscii(char letter) { return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter; }
char UpperAscii(char letter) { return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter; }
}  // namespace

TAuxiliaryCalculatorManager::TAuxiliaryCalculatorManager(TStMediator* documentBus) : documentBus_(documentBus) {
    if (documentBus_ == nullptr) return;
    // A sender may leave either record out; there is nothing to answer then.
    documentBus_->Add(ev::AuxMgr_IsEnabledAuxTapeId, [this](const TMedChar* letter, TMedBoolean* enabled) {
        if (letter != nullptr && enabled != nullptr) enabled->Value = IsEnabledId(letter->Value);
    });
    // The answer reference is null when no tape has the letter.
    documentBus_->Add(ev::AuxMgr_GetAuxCalculatorById, [this](const TMedChar* letter, TMedObjectReference* tape) {
        if (letter != nullptr && tape != nullptr) tape->ObjRef = FindById(letter->Value);
    });
}

// The bus handlers capture this, so they are removed before the tapes are destroyed.
TAuxiliaryCalculatorManager::~TAuxiliaryCalculatorManager() {
    if (documentBus_ != nullptr) {
        documentBus_->Remove(ev::AuxMgr_IsEnabledAuxTapeId);
        documentBus_->Remove(ev::AuxMgr_GetAuxCalculatorById);
    }
    RemoveAll();
}

bool TAuxiliaryCalculatorManager::IsTapeLetter(char letter) {
    // Case-insensitive, so 'K' and 'k' are judged alike. A letter outside a to z, or one found in
    // kReservedLetters, is refused.
    const char lower = LowerAscii(letter);
    return lower >= 'a' && lower <= 'z' && kReservedLetters.find(lower) == std::string_view::npos;
}

std::string TAuxiliaryCalculatorManager::NameForId(char letter) {
    if (!IsTapeLetter(letter)) return {};
    return std::string(kNamePrefix) + UpperAscii(letter);
}

TCalculator* TAuxiliaryCalculatorManager::CreateNext(ITapeView* view) {
    if (!MoreAvailable()) return nullptr;
    // Takes the lowest free tape letter in alphabetical order. Returns null when MoreAvailable
    // says no or when every tape letter is already enabled.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (IsTapeLetter(letter) && !IsEnabledId(letter)) return CreateByName(NameForId(letter), view);
    }
    return nullptr;
}

TCalculator* TAuxiliaryCalculatorManager::CreateByName(std::string_view name, ITapeView* view) {
    // The name's shape is checked before its letter. "Aux k" is accepted and the tape is named
    // "Aux K", while "Aux", "Aux KK" or an already enabled letter give null.
    if (!MoreAvailable() || name.size() != kNamePrefix.size() + 1 || !name.starts_with(kNamePrefix)) return nullptr;
    const char letter = LowerAscii(name.back());
    if (!IsTapeLetter(letter) || IsEnabledId(letter)) return nullptr;
    // The tape's id is the lower-case letter, which is why FindById lowers the letter it is asked
    // for.
    auto tape = std::make_unique<TCalculator>(letter, documentBus_, view);
    tape->SetTapeName(NameForId(letter));
    // Settings, defaults and the hook are all given before the tape is stored and its letter
    // recorded.
    GiveDisplaySettings(*tape);
    GiveDefaults(*tape);
    ConnectTape(*tape);
    TCalculator* created = tape.get();
    tapes_.push_back({std::move(tape), {}});
    usedIds_.push_back(letter);
    return created;
}

void TAuxiliaryCalculatorManager::ConnectTape(TCalculator& tape) {
    // Lets each tape ask whether an auxiliary letter is enabled; the hook captures this.
    tape.Hooks().IsAuxTapeIdEnabled = [this](char letter) { return IsEnabledId(letter); };
}

std::string TAuxiliaryCalculatorManager::AskDefaultText(const TEvent<TNoRecord, TMedString>& event) const {
    TMedString answer;
    // A null bus or no answer leaves the default-constructed TMedString value.
    if (documentBus_ != nullptr) documentBus_->HandleIfExists(event, nullptr, &answer);
    return answer.Value;
}

void TAuxiliaryCalculatorManager::GiveDefaults(TCalculator& tape) const {
    tape.SetPageHeader(AskDefaultText(ev::FileObj_GetDefaultTapePageHeader));
    tape.SetTitle(AskDefaultText(ev::FileObj_GetDefaultTapeTitle));
}

void TAuxiliaryCalculatorManager::GiveDisplaySettings(TCalculator& tape) const {
    tape.SetColors(settings_.Colors);
    // A state the kind of total does not have is refused by the tape, which keeps its own.
    tape.SetGroupTotalCreationDisplayState(settings_.GroupTotalCreationDisplay);
    tape.SetGrandTotalCreationDisplayState(settings_.GrandTotalCreationDisplay);
}

void TAuxiliaryCalculatorManager::ApplyDisplaySettings(const TTapeColors& colors, std::string groupTotalCreationDisplay,
                                                       std::string grandTotalCreationDisplay) {
    // The values are stored first, so tapes created later get them through GiveDisplaySettings;
    // existing tapes are updated and repainted now.
    settings_.Colors = colors;
    settings_.GroupTotalCreationDisplay = std::move(groupTotalCreationDisplay);
    settings_.GrandTotalCreationDisplay = std::move(grandTotalCreationDisplay);
    for (TAuxTape& aux : tapes_) {
        GiveDisplaySettings(*aux.Tape);
        aux.Tape->View().Repaint();
    }
}

void TAuxiliaryCalculatorManager::Remove(TCalculator* tape) {
    // A null or unknown tape is ignored.
    const auto found = std::find_if(tapes_.begin(), tapes_.end(), [tape](const TAuxTape& aux) { return aux.Tape.get() == tape; });
    if (found == tapes_.end()) return;
    // Dropping the letter frees it for CreateNext and CreateByName.
    const std::size_t used = usedIds_.find(tape->TapeId());
    if (used != std::string::npos) usedIds_.erase(used, 1);
    if (current_ == tape) current_ = nullptr;
    // Any walk in progress ends here, because indices shift after the erase; Next then returns
    // null until First is called again.
    walkIndex_ = -1;
    tapes_.erase(found);
}

void TAuxiliaryCalculatorManager::RemoveByName(std::string_view name) { Remove(FindByName(name)); }

void TAuxiliaryCalculatorManager::RemoveAll() {
    while (!tapes_.empty()) Remove(tapes_.back().Tape.get());
}

TCalculator* TAuxiliaryCalculatorManager::FindById(char letter) const {
    // Ids are stored in lower case, so an upper-case letter finds its tape as well.
    const char lower = LowerAscii(letter);
    for (const TAuxTape& aux : tapes_) {
        if (aux.Tape->TapeId() == lower) return aux.Tape.get();
    }
    return nullptr;
}

TCalculator* TAuxiliaryCalculatorManager::FindByName(std::string_view name) const {
    for (const TAuxTape& aux : tapes_) {
        if (aux.Tape->TapeName() == name) return aux.Tape.get();
    }
    return nullptr;
}

bool TAuxiliaryCalculatorManager::IsAuxiliary(const TCalculator* tape) const { return Entry(tape) != nullptr; }

TCalculator* TAuxiliaryCalculatorManager::TapeAt(int index) const {
    return index >= 0 && index < Count() ? tapes_[static_cast<std::size_t>(index)].Tape.get() : nullptr;
}

const TAuxiliaryCalculatorManager::TAuxTape* TAuxiliaryCalculatorManager::Entry(const TCalculator* tape) const {
    for (const TAuxTape& aux : tapes_) {
        if (aux.Tape.get() == tape) return &aux;
    }
    return nullptr;
}

std::string TAuxiliaryCalculatorManager::Label(const TCalculator* tape) const {
    const TAuxTape* aux = Entry(tape);
    return aux != nullptr ? aux->Label : std::string();
}

void TAuxiliaryCalculatorManager::SetLabel(const TCalculator* tape, std::string label) {
    // Entry is the const lookup; an unknown tape changes nothing.
    if (auto* aux = const_cast<TAuxTape*>(Entry(tape))) aux->Label = std::move(label);
}

std::vector<std::string> TAuxiliaryCalculatorManager::Names() const {
    std::vector<std::string> names;
    for (const TAuxTape& aux : tapes_) names.push_back(aux.Tape->TapeName());
    return names;
}

std::vector<std::string> TAuxiliaryCalculatorManager::Labels() const {
    std::vector<std::string> labels;
    for (const TAuxTape& aux : tapes_) labels.push_back(aux.Label);
    return labels;
}

TCalculator* TAuxiliaryCalculatorManager::First() {
    // Example with two tapes: First gives tape 0 and sets the index to 1, Next gives tape 1 and
    // sets 2, and the next call finds nothing and sets -1.
    walkIndex_ = 0;
    return Next();
}

TCalculator* TAuxiliaryCalculatorManager::Next() {
    // A negative index means no walk is active, and the walk ends at the first index that TapeAt
    // refuses.
    TCalculator* tape = walkIndex_ >= 0 ? TapeAt(walkIndex_) : nullptr;
    walkIndex_ = tape != nullptr ? walkIndex_ + 1 : -1;
    return tape;
}

bool TAuxiliaryCalculatorManager::AllEmpty() const {
    // True when there are no tapes.
    return std::all_of(tapes_.begin(), tapes_.end(), [](const TAuxTape& aux) { return aux.Tape->IsBlank(); });
}

bool TAuxiliaryCalculatorManager::AllAnnotationsEmpty() const {
    return std::all_of(tapes_.begin(), tapes_.end(), [](const TAuxTape& aux) {
        const TLineStore& lines = aux.Tape->Lines();
        // Every line's annotations are checked, and the first non-empty one ends the search for
        // that tape.
        for (LineIndex line = 0; line < lines.LineCount(); ++line) {
            if (!lines.Annotations(line).empty()) return false;
        }
        return true;
    });
}

bool TAuxiliaryCalculatorManager::AnyModified() const {
    return std::any_of(tapes_.begin(), tapes_.end(), [](const TAuxTape& aux) { return aux.Tape->IsModified(); });
}

void TAuxiliaryCalculatorManager::SetModified(bool modified) {
    for (TAuxTape& aux : tapes_) aux.Tape->SetModified(modified);
}

void TAuxiliaryCalculatorManager::EraseAll() {
    // Tapes are kept but cleared: their content, the widths of shown columns, the page header and
    // title, the note lines and the label.
    for (TAuxTape& aux : tapes_) {
        TCalculator& tape = *aux.Tape;
        tape.EraseTape();
        for (const TTapeColumn column : tape.ShownColumns()) tape.RestoreColumnWidth(column);
        GiveDefaults(tape);
        tape.SetNoteLines({});
        aux.Label.clear();
    }
}

int TAuxiliaryCalculatorManager::WidestDisplay() const {
    int widest = 0;
    for (const TAuxTape& aux : tapes_) {
        int width = 0;
        // A tape's width is the sum of its shown columns' widths; the result is 0 when there are
        // no tapes.
        for (const TTapeColumn column : aux.Tape->ShownColumns()) width += aux.Tape->ColumnWidth(column);
        widest = std::max(widest, width);
    }
    return widest;
}

void TAuxiliaryCalculatorManager::ApplySettings(const TAuxTapeSettings& settings) {
    // Stored first, so tapes created later receive the display part of these settings through
    // GiveDisplaySettings.
    settings_ = settings;
    for (TAuxTape& aux : tapes_) {
        TCalculator& tape = *aux.Tape;
        GiveDisplaySettings(tape);
        tape.SetRoundingMethod(settings.RoundingMethod);
        tape.SetShowThousands(settings.ShowThousands);
        const std::pair<TTapeColumn, bool> columns[] = {
            {TTapeColumn::Annotations, settings.ShowAnnotations}, {TTapeColumn::Line, settings.ShowLineNumbers},
            {TTapeColumn::Links, settings.ShowLinks},             {TTapeColumn::RunningTotal, settings.ShowRunningTotal},
            {TTapeColumn::TableColumns, settings.ShowTableColumns}};
        for (const auto& [column, shown] : columns) {
            // Only columns whose shown state differs are switched; then each tape is refreshed and
            // repainted once.
            if (tape.IsColumnShown(column) != shown) tape.SetColumnShown(column, shown);
        }
        tape.RefreshAll();
        tape.View().Repaint();
    }
}

}  // namespace tally
