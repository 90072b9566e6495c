/*
 * Holds a document's print settings for tapes and tables, plus two column lists: the tape fields,
 * rebuilt from the main tape calculator that the document bus hands out, and the user's chosen
 * print fields. FollowTapeFields refreshes the tape fields and then brings the print fields in
 * line with them. Two cursor walks keep their position in member state:
 * FirstPrintField/NextPrintField and FirstTapeFieldKind/NextTapeFieldKind. Each First call resets
 * its walk and must come before the matching Next calls.
 */
#include "settings/tape_page_layout.h"

#include <algorithm>

#include "events/event_catalogue.h"
#include "foundation/message_records.h"

namespace tally {

// Reset runs here so a new layout starts from the same defaults that a later Reset restores; the
// tape fields stay empty until the first refresh.
TTapePageLayout::TTapePageLayout(TStMediator* documentBus) : documentBus_(documentBus) { Reset(); }

void TTapePageLayout::Reset() {
    tapeFlags_ = {};
    tapeColumnGroups_ = {};
    tableFlags_ = {};
    tableColumnGroups_ = {};
    tableLinesPerGroup_ = 5;
    printFields_.clear();
}

void TTapePageLayout::SetTapeColumnGroups(bool autoCalc, std::int32_t count) {
    // std::max keeps at least one group, so a count of 0 or -3 is stored as 1; autoCalc is stored
    // as given.
    tapeColumnGroups_ = {autoCalc, std::max(count, 1)};
}

void TTapePageLayout::SetTableColumnGroups(bool autoCalc, std::int32_t count) {
    tableColumnGroups_ = {autoCalc, std::max(count, 1)};
}

void TTapePageLayout::SetTableLinesPerGroup(std::int32_t lines) {
    // Unlike the column group setters, a bad value does not clamp here: the previous line count
    // simply stays.
    if (lines > 0) tableLinesPerGroup_ = lines;
}

const TTapeFieldsListItem* TTapePageLayout::FirstTapeField(TTapeColumn kind) const {
    // A linear search where the first match wins if the tape shows a kind twice; the pointer
    // points into tapeFields_ and is invalid after the list is rebuilt.
    const auto found = std::find_if(tapeFields_.begin(), tapeFields_.end(),
                                    [kind](const TTapeFieldsListItem& field) { return field.Kind == kind; });
    return found == tapeFields_.end() ? nullptr : &*found;
}

void TTapePageLayout::AddPrintField(TTapeColumn kind, std::int32_t printColNum) {
    if (const TTapeFieldsListItem* field = FirstTapeField(kind)) {
        // The qualified name reaches the free function that appends to the list, not this member
        // of the same name.
        tally::AddPrintField(printFields_, TPrintFieldsListItem::From(*field, printColNum));
    }
}

void TTapePageLayout::RefreshTapeFields() {
    // Returns before clearing, so a layout without a bus or without a handler keeps its earlier
    // tape fields.
    if (!documentBus_ || !documentBus_->Exists(events::FileObj_GetMainTapeCalcObject)) return;
    TMedObjectReference tape;
    documentBus_->Handle(events::FileObj_GetMainTapeCalcObject, nullptr, &tape);
    // The list is cleared only once the bus has answered; an answer without an object leaves it
    // empty.
    tapeFields_.clear();
    if (tape.ObjRef) FillTapeFields(*static_cast<const TCalculator*>(tape.ObjRef), tapeFields_);
}

void TTapePageLayout::FollowTapeFields() {
    // The refresh must come first, because the print fields are matched against the newly built
    // tape fields.
    RefreshTapeFields();
    UpdatePrintFieldsFromTape();
}

// Print fields follow the tape: a column that moved takes its new position, a column no
// longer shown leaves the print fields, and the rest are numbered again from 0.
void TTapePageLayout::UpdatePrintFieldsFromTape() {
    bool removed = false;
    // The countdown visits size-1 down to 0 and does nothing for an empty list.
    for (std::size_t index = printFields_.size(); index-- > 0;) {
        const TTapeColumn kind = printFields_[index].Kind;
        if (const TTapeFieldsListItem* field = FirstTapeField(kind)) {
            // Only the position follows the tape; PrintColNum changes only when some field was
            // removed.
            printFields_[index].Position = field->Position;
        } else {
            const auto first = std::find_if(printFields_.begin(), printFields_.end(),
                                            [kind](const TPrintFieldsListItem& item) { return item.Kind == kind; });
            printFields_.erase(first);
            removed = true;
        }
    }
    if (!removed) return;
    std::int32_t number = 0;
    // Renumbering in list order, for example print columns 0, 1, 2 whose middle one left become 0,
    // 1.
    for (TPrintFieldsListItem& item : printFields_) item.PrintColNum = number++;
}

bool TTapePageLayout::FirstPrintField(TPrintFieldsListItem& item) {
    // The print fields are brought up to date before the walk starts.
    FollowTapeFields();
    printWalkPosition_ = 0;
    if (!printFields_.empty()) {
        printWalkActive_ = true;
        item = printFields_.front();
        return true;
    }
    if (!tapeFields_.empty()) {
        // The counter numbers the tape fallback items 0, 1, 2 and is used only when no print
        // fields were chosen.
        printColumnCounter_ = 0;
        printWalkActive_ = true;
        item = TPrintFieldsListItem::From(tapeFields_.front(), 0);
        return true;
    }
    // Marking the walk inactive makes every following NextPrintField answer false.
    printWalkActive_ = false;
    return false;
}

bool TTapePageLayout::NextPrintField(TPrintFieldsListItem& item) {
    if (!printWalkActive_) return false;
    // The walked list is chosen again on each call by whether print fields exist.
    const std::size_t count = printFields_.empty() ? tapeFields_.size() : printFields_.size();
    // With three items, positions 0, 1 and 2 are handed out; the call made at position 2 ends the
    // walk.
    if (printWalkPosition_ + 1 >= count) {
        printWalkActive_ = false;
        return false;
    }
    ++printWalkPosition_;
    if (!printFields_.empty()) {
        item = printFields_[printWalkPosition_];
    } else {
        // The pre-increment gives 1, 2, … because FirstPrintField already handed out 0.
        item = TPrintFieldsListItem::From(tapeFields_[printWalkPosition_], ++printColumnCounter_);
    }
    return true;
}

std::optional<TTapeColumn> TTapePageLayout::FirstTapeFieldKind() {
    // Only the tape fields are refreshed here; the print fields are left as they are.
    RefreshTapeFields();
    tapeWalkPosition_ = 0;
    tapeWalkActive_ = !tapeFields_.empty();
    if (!tapeWalkActive_) return std::nullopt;
    return tapeFields_.front().Kind;
}

std::optional<TTapeColumn> TTapePageLayout::NextTapeFieldKind() {
    // Once the walk ends it stays ended until FirstTapeFieldKind is called again.
    if (!tapeWalkActive_ || tapeWalkPosition_ + 1 >= tapeFields_.size()) {
        tapeWalkActive_ = false;
        return std::nullopt;
    }
    return tapeFields_[++tapeWalkPosition_].Kind;
}

std::string TTapePageLayout::HeadingOf(TTapeColumn kind) const {
    const TTapeFieldsListItem* field = FirstTapeField(kind);
    return field ? field->Heading : std::string();
}

std::optional<TTapeColumn> TTapePageLayout::KindAtPosition(std::int32_t position) const {
    // Matching is by tape position, not by list index, and the first field found at that position
    // wins.
    const auto found = std::find_if(tapeFields_.begin(), tapeFields_.end(),
                                    [position](const TTapeFieldsListItem& field) { return field.Position == position; });
    if (found == tapeFields_.end()) return std::nullopt;
    return found->Kind;
}

}  // namespace tally
