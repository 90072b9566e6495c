#pragma once
// The main tape of a document as the print and Word benchmarks write it, with its page layout,
// report properties and the bus that names its file.

#include <string>

#include "bench_tapes.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"
#include "output/print_source.h"
#include "platform/headless_printer.h"
#include "settings/print_settings.h"
#include "settings/tape_page_layout.h"

namespace tally::bench {

// The main tape of a document with the Line, Entries, indicator and Annotations columns,
// every tenth line annotated, and the document's default page layout.
class TBenchDocument {
public:
    explicit TBenchDocument(int lines) {
        bus_.Add(events::FileObj_GetMainTapeCalcObject, [this](TMedObjectReference* out) {
            out->ObjRef = &tape_;
        });
        fileNames_.Add(events::FileMgr_GetVisibleFileName, [](TMedString* out) {
            out->Value = "Untitled(1)";
        });
        report_.Assign(TReportSettings{});
        tape_.SetColumnShown(TTapeColumn::Line, true);
        tape_.SetColumnShown(TTapeColumn::Annotations, true);
        FillClosedSeries(tape_.Lines(), lines);
        for (LineIndex line = 0; line < tape_.LastLine(); line += 10) {
            tape_.Lines().SetCell(line, TLineColumn::Annotations, "Invoice " + std::to_string(line));
        }
    }
    TPrintSource Source() { return {false, &tape_, nullptr, &layout_, &report_, {}, &fileNames_}; }
    // One column group a page: about 50 lines a page.
    void PrintOneGroup() { layout_.SetTapeColumnGroups(false, 1); }

private:
    TStMediator bus_;
    TStMediator fileNames_;
    TCalculator tape_{'t', &bus_};
    TTapePageLayout layout_{&bus_};
    HeadlessPrinter documentPrinter_;
    TWyn_ReportProperties report_{documentPrinter_};
};

}  // namespace tally::bench
