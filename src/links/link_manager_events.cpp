/*
 * Connects a link manager to its document. RegisterEvents binds each "LinkMgr_" bus event to a
 * manager method, turning the records' tape pointers into tape ids and writing results into the
 * answer records. ConnectTape installs the calculator hooks through which tapes queue link sources
 * and ask for refreshes and display updates. The destructor removes exactly the events recorded at
 * registration, and the handlers ignore missing record pointers.
 */
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "events/link_manager_records.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"
#include "links/calculator_link_tape.h"
#include "links/link_manager.h"

namespace tally {

TLinkManager::~TLinkManager() {
    // bus_ stays null until RegisterEvents runs, so an unregistered manager has nothing to remove.
    if (bus_ == nullptr) return;
    for (const TEventRef event : registeredEvents_) bus_->Remove(event);
}

void TLinkManager::RegisterEvents(TStMediator& bus) {
    // bus_ is kept for the destructor, which removes the recorded events from the same bus.
    bus_ = &bus;
    // Every event must be added through this helper; an event added otherwise would not be removed
    // on destruction.
    auto add = [this, &bus](const auto& event, auto handler) {
        bus.Add(event, std::move(handler));
        registeredEvents_.push_back(event);
    };
    // A missing tape becomes '\0', which is passed on to the manager methods as the tape id.
    auto idOf = [](const TCalculator* tape) { return tape != nullptr ? tape->TapeId() : '\0'; };

    add(events::LinkMgr_GetCalcObjectByTapeId, [this](const TMedChar* id, TMedLnkMgr_CalculatorObject_Out* answer) {
        if (id == nullptr || answer == nullptr) return;
        // Only tapes backed by a calculator give an answer; any other ILinkTape gives null.
        const auto* tape = dynamic_cast<TCalculatorLinkTape*>(TapeById(id->Value));
        answer->Tape = tape != nullptr ? &tape->Calculator() : nullptr;
    });
    add(events::LinkMgr_GetDummyLinkSourceLinkId, [this](TMedString* answer) {
        if (answer != nullptr) answer->Value = DummySourceLinkData();
    });
    add(events::LinkMgr_GetDummyLinkDestLinkId, [this](const TMedString* given, TMedString* answer) {
        if (answer != nullptr && given != nullptr) {
            answer->Value = DummyDestLinkData(given->Value);
        }
    });
    add(events::LinkMgr_GetLinkNumberList, [this](const TMedStringListPointer* list) {
        if (list == nullptr || list->List == nullptr) return;
        // The list is cleared first, then filled in the set's sorted order without duplicates.
        list->List->clear();
        for (const std::string& number : LinkNumbers()) list->List->push_back(number);
    });
    add(events::LinkMgr_GetNewLinkNumber, [this](TMedString* answer) {
        if (answer != nullptr) answer->Value = NewLinkNumber();
    });
    add(events::LinkMgr_GetCurrentSessionId, [this](TMedString* answer) {
        if (answer != nullptr) answer->Value = sessionId_;
    });
    add(events::LinkMgr_IsValidLinkDataString,
        [this, idOf](const TMedLnkMgr_CheckValidLinkData_In* check, TMedLnkMgr_CheckValidLinkData_Out* answer) {
            if (check == nullptr || answer == nullptr) return;
            // Answers with the quick-link check for the entry text at that line.
            const TQuickLinkCheck result = CheckQuickLink(idOf(check->Tape), check->Line, check->LinkData);
            answer->Valid = result.Valid;
            answer->Message = result.Message;
        });
    add(events::LinkMgr_StoreEntryLinkData, [this, idOf](const TMedLnkMgr_StoreEntryLinkData_In* store) {
        if (store != nullptr) {
            StoreQuickLink(store->EntryText, idOf(store->Tape), store->Line, store->Key, store->SeriesKind);
        }
    });
    add(events::LinkMgr_SetAsLinkSource, [this, idOf](const TMedLnkMgr_SetLinkData_In* set, TMedBoolean* answer) {
        // A missing input record answers false without calling the manager.
        const bool done = set != nullptr && SetAsLinkSource(idOf(set->Tape), set->Line, set->FlagText);
        if (answer != nullptr) answer->Value = done;
    });
    add(events::LinkMgr_SetAsLinkDest, [this, idOf](const TMedLnkMgr_SetLinkData_In* set, TMedBoolean* answer) {
        const bool done = set != nullptr && SetAsLinkDest(idOf(set->Tape), set->Line, set->FlagText);
        if (answer != nullptr) answer->Value = done;
    });
    add(events::LinkMgr_SetAsTotalLinkSource,
        [this, idOf](const TMedLnkMgr_SetTotalLinkSourceData_In* set, TMedLnkMgr_SetTotalLinkSourceData_Out* answer) {
            if (set == nullptr || answer == nullptr) return;
            const std::optional<std::string> number = SetAsTotalLinkSource(idOf(set->Tape), set->Line);
            // A refusal answers Done false with an empty link number.
            answer->Done = number.has_value();
            answer->LinkNumber = number.value_or(std::string());
        });
    // The answer record is left untouched; no result is reported to the caller.
    add(events::LinkMgr_SetAsTotalLinkDest, [this, idOf](const TMedLnkMgr_SetTotalLinkDestData_In* set, TMedBoolean*) {
        if (set != nullptr) {
            SetAsTotalLinkDest(idOf(set->DestTape), set->DestLine, idOf(set->SourceTape), set->SourceLine,
                               set->LinkNumber);
        }
    });
    add(events::LinkMgr_Unlink, [this, idOf](const TMedLnkMgr_UnLinkData_In* unlink) {
        if (unlink != nullptr) Unlink(idOf(unlink->Tape), unlink->Line, unlink->Mode);
    });
    add(events::LinkMgr_RemoveBrokenLinks, [this] { RemoveBrokenLinks(); });
    add(events::LinkMgr_UpdateLinksDisplay, [this] { UpdateLinksDisplay(); });
    add(events::LinkMgr_RefreshLinkDestsInSeries, [this, idOf](const TMedLnkMgr_RefreshLinkDestsInSeries_In* refresh) {
        if (refresh != nullptr) {
            RefreshLinkDestsInSeries(idOf(refresh->Tape), refresh->SeriesStart);
        }
    });
    add(events::LinkMgr_PotentialCircLink, [this, idOf](TMedLnkMgr_PotentialCircLink_In* check, TMedBoolean* answer) {
        if (check == nullptr) return;
        const std::optional<std::string> chain = PotentialCircLink(idOf(check->Tape), check->Line, check->LinkData);
        // The chain goes back in the input record, and is written even when no answer record is
        // given.
        check->Chain = chain.value_or(std::string());
        if (answer != nullptr) answer->Value = chain.has_value();
    });
    add(events::LinkMgr_PasteSeriesCircLink,
        [this, idOf](const TMedLnkMgr_PasteSeriesCircLink_In* check, TMedLnkMgr_PasteSeriesCircLink_Out* answer) {
            if (check == nullptr || answer == nullptr) return;
            const std::optional<std::string> chain = PasteSeriesCircLink(idOf(check->Tape), check->LinkInfo);
            answer->Circular = chain.has_value();
            answer->Chain = chain.value_or(std::string());
        });
    add(events::LinkMgr_PasteMultSeriesCircLink, [this, idOf](const TMedLnkMgr_PasteMultipleSeriesCircLink_In* check,
                                                              TMedLnkMgr_PasteMultipleSeriesCircLink_Out* answer) {
        if (check == nullptr || answer == nullptr) return;
        // The record's fields fill TPastedBlock in its declared order: count, insert line, grand
        // range end, group range end.
        const std::optional<std::string> chain = PasteMultSeriesCircLink(
            idOf(check->Tape), check->LinkInfo,
            {check->LineCount, check->InsertLine, check->GrandRangeEnd, check->GroupRangeEnd});
        answer->Circular = chain.has_value();
        answer->Chain = chain.value_or(std::string());
    });
    add(events::LinkMgr_ZTLDeletionCircLink,
        [this, idOf](TMedLnkMgr_ZTLDeletionCircLink_In* check, TMedBoolean* answer) {
            if (check == nullptr) return;
            const std::optional<std::string> chain = ZeroTotalDeletionCircLink(idOf(check->Tape), check->Line);
            check->Chain = chain.value_or(std::string());
            if (answer != nullptr) answer->Value = chain.has_value();
        });
}

void TLinkManager::ConnectTape(TCalculator& tape) {
    // The hooks hold this manager by pointer through the captured this.
    TCalculatorHooks& hooks = tape.Hooks();
    // While a drain runs, the sources it queues are its own to refresh: a post-edit pass started
    // inside it sees nothing pending and cannot wait on it.
    hooks.GetPendingLinkCount = [this] { return refreshing_ ? 0 : PendingLinkCount(); };
    hooks.ProcessPendingLinks = [this] { ProcessLinkQueue(); };
    hooks.QueueLinkSource = [this](const std::string& linkData) { QueueLinkSource(linkData); };
    // Runs the whole queue at once, including sources queued earlier.
    hooks.QueueLinkSourceAtOnce = [this](const std::string& linkData) {
        QueueLinkSource(linkData);
        ProcessLinkQueue();
    };
    hooks.RefreshLinkDestLine = [this](TCalculator& t, LineIndex line) { RefreshLinkDest(t.TapeId(), line + 1); };
    hooks.OnLinksDisplayChange = [this](TCalculator&) { UpdateLinksDisplay(); };
}

}  // namespace tally
