/*
 * TTestDocument serves both as the parts a .tly reader and writer use and as the tape lookup the
 * total manager needs. All its tapes share one mediator, so any message a tape posts lands in the
 * one deferred request queue. Every tape the document owns or creates passes through ConnectTape,
 * which sends its pending totals to the shared total manager and registers it with the auxiliary
 * manager. Posted requests wait in the queue until RunRequests drains them, so tests must go
 * through Type or RunRequests for posted work to take effect.
 */
#pragma once
// A document wired by hand for the ".tly" file tests: a main tape with a total manager, memory
// and side tapes made on demand, auxiliary tapes from an auxiliary tape manager, results
// tables, a page layout and the two report properties on a headless printer. Keys typed into
// a tape run the requests they post after each key, as the window would.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tape/calculator.h"
#include "engine/tape/tape_request_runner.h"
#include "engine/tape_fill.h"
#include "engine/totals/total_manager.h"
#include "events/event_catalogue.h"
#include "foundation/deferred_request_codes.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"
#include "output/page_model.h"
#include "platform/deferred_requests.h"
#include "platform/headless_printer.h"
#include "settings/tape_page_layout.h"
#include "table/results_table.h"
#include "tapes/auxiliary_calculator_manager.h"
#include "tapes/calculator_memory.h"
#include "tapes/side_calculator.h"
#include "tly/tly_document_dump.h"
#include "tly/tly_document_parts.h"

namespace tally::test {

class TTestDocument : public ITlyDocumentParts, public ITotalTapes {
public:
    TTestDocument() {
        // A posted window message becomes a deferred request whose code is the message number less
        // kFirstUserMessage: a message at kFirstUserMessage + 5 queues request 5, with both
        // parameters kept.
        bus_.Add(events::FileObj_PostMainFormWindowsMsg, [this](const TOsMsgVariables* message) {
            queue_.Post({message->MessageNumber - requests::kFirstUserMessage, message->FirstParam,
                         message->SecondParam});
        });
        // Whichever tape asks the bus for the main tape object gets main_.
        bus_.Add(events::FileObj_GetMainTapeCalcObject, [this](TMedObjectReference* out) {
            out->ObjRef = &main_;
        });
        // Only main_ is connected here; memory, side and auxiliary tapes are connected when they
        // are made.
        ConnectTape(main_);
        // Both report properties start in inches, with each of the four margins set to one inch
        // through pointers to its setter.
        for (TWyn_ReportProperties* report : {&tapeReport_, &tableReport_}) {
            report->SetUnits(TPageUnits::Inches);
            for (auto set : {&TWyn_ReportProperties::SetLeftMargin, &TWyn_ReportProperties::SetRightMargin,
                             &TWyn_ReportProperties::SetTopMargin, &TWyn_ReportProperties::SetBottomMargin}) {
                (report->*set)(1.0L);
            }
        }
    }

    // ---- ITlyDocumentParts
    TCalculator& MainTape() override { return main_; }
    TCalculator* MemoryTape() override { return memory_.get(); }
    TCalculator* SideTape() override { return side_.get(); }
    TCalculator& EnableMemoryTape() override {
        // The tape is made and connected only on the first call; later calls return the same tape,
        // so it is never connected twice.
        if (!memory_) ConnectTape(*(memory_ = std::make_unique<TCalculatorMemory>(&bus_)));
        return *memory_;
    }
    TCalculator& EnableSideTape() override {
        if (!side_) ConnectTape(*(side_ = std::make_unique<TSideCalculator>(&bus_)));
        return *side_;
    }
    // Rebuilt on each call from the manager's current tapes, in index order, each paired with its
    // name.
    std::vector<std::pair<std::string, TCalculator*>> AuxiliaryTapes() override {
        std::vector<std::pair<std::string, TCalculator*>> tapes;
        for (int index = 0; index < aux_.Count(); ++index) {
            tapes.emplace_back(aux_.TapeAt(index)->TapeName(), aux_.TapeAt(index));
        }
        return tapes;
    }
    TCalculator* AddAuxiliaryTape(std::string_view tapeName) override {
        TCalculator* tape = aux_.CreateByName(tapeName);
        // When the manager returns null for a name, null is passed back and nothing is connected.
        if (tape) ConnectTape(*tape);
        return tape;
    }
    std::string TapeLabel(const TCalculator& tape) const override { return aux_.Label(&tape); }
    void SetTapeLabel(const TCalculator& tape, std::string label) override { aux_.SetLabel(&tape, std::move(label)); }
    std::vector<std::pair<std::string, TResultsTable*>> Tables() override {
        std::vector<std::pair<std::string, TResultsTable*>> tables;
        for (const auto& table : tables_) tables.emplace_back(table->TableName(), table.get());
        return tables;
    }
    TResultsTable* AddTable(std::string_view tableName) override {
        // Only seven-character names starting with "Table " pass, so "Table A" is accepted and
        // "Table AB" is not; a 27th table or a name already present gives null.
        if (tableName.size() != 7 || !tableName.starts_with("Table ") || tables_.size() >= 26) return nullptr;
        for (const auto& table : tables_) {
            if (table->TableName() == tableName) return nullptr;
        }
        auto& table = tables_.emplace_back(std::make_unique<TResultsTable>());
        table->SetTableName(std::string(tableName));
        return table.get();
    }
    TTapePageLayout& PageLayout() override { return layout_; }
    TWyn_ReportProperties& TapeReportProps() override { return tapeReport_; }
    TWyn_ReportProperties& TableReportProps() override { return tableReport_; }
    TRoundingMethod RoundingMethod() const override { return rounding_; }
    void SetRoundingMethod(TRoundingMethod method) override { rounding_ = method; }
    // The call is counted and the set answer is returned, whether or not the tapes are
    // recalculated.
    std::string FinishLoad() override {
        ++finishLoadCalls_;
        if (!recalculateOnFinish_) return finishLoadAnswer_;
        for (TCalculator* tape : AllTapes()) {
            tape->RefreshAll();
            RunRequests(*tape);
            // Cleared after the requests run, so the recalculation does not leave the tape marked
            // modified.
            tape->SetModified(false);
        }
        return finishLoadAnswer_;
    }

    // ---- ITotalTapes
    TCalculator* TapeById(char tapeId) override {
        // The first tape with the id wins, searched in AllTapes order; null if none matches.
        for (TCalculator* tape : AllTapes()) {
            if (tape->TapeId() == tapeId) return tape;
        }
        return nullptr;
    }

    // Main tape first, then memory and side only when enabled, then the auxiliary tapes in manager
    // order.
    std::vector<TCalculator*> AllTapes() {
        std::vector<TCalculator*> tapes{&main_};
        if (memory_) tapes.push_back(memory_.get());
        if (side_) tapes.push_back(side_.get());
        for (const auto& [name, tape] : AuxiliaryTapes()) tapes.push_back(tape);
        return tapes;
    }

    // Keys one by one ('\n' is Enter), the requests they post run after each.
    void Type(TCalculator& tape, std::string_view keys) {
        TypeKeys(tape, keys, [this, &tape] { RunRequests(tape); });
    }
    void RunRequests(TCalculator& tape) {
        // Every request waiting in the shared queue goes to a runner bound to this one tape,
        // whichever tape posted it.
        TTapeRequestRunner runner(tape);
        queue_.Drain([&runner](const TDeferredRequest& request) { runner.Run(request); });
    }

    // Everything the file holds, read from the model itself, one item a line.
    std::string Dump() { return DumpDocument(*this); }

    // Public so tests can count FinishLoad calls and set the text it returns.
    int finishLoadCalls_ = 0;
    std::string finishLoadAnswer_;
    // Off, an opened document keeps its lines exactly as read (the benchmarks time the file alone).
    bool recalculateOnFinish_ = true;

private:
    void ConnectTape(TCalculator& tape) {
        // All tapes share one total manager, so pending totals posted by any tape are processed
        // through it.
        tape.Hooks().ProcessPendingTotals = [this](TCalculator&) { totals_.ProcessPendingTotals(); };
        aux_.ConnectTape(tape);
    }

    HeadlessPrinter printer_;
    // Declared before every member that takes its address, because members are built in
    // declaration order.
    TStMediator bus_;
    TDeferredRequestQueue queue_;
    TCalculator main_{'t', &bus_};
    std::unique_ptr<TCalculatorMemory> memory_;
    std::unique_ptr<TSideCalculator> side_;
    TAuxiliaryCalculatorManager aux_{&bus_};
    std::vector<std::unique_ptr<TResultsTable>> tables_;
    // Takes the document as its ITotalTapes, so its lookups go through TapeById and AllTapes.
    TTotalManager totals_{bus_, *this};
    TTapePageLayout layout_{&bus_};
    TWyn_ReportProperties tapeReport_{printer_};
    TWyn_ReportProperties tableReport_{printer_};
    TRoundingMethod rounding_ = TRoundingMethod::Up;
};

}  // namespace tally::test
