/*
 * Checks that a print source has what its kind needs, carries the document's report settings over
 * to the printer, and hands the source to the table or tape job, for printing or for preview.
 */
#include "output/print_source.h"

namespace tally {

namespace {

bool IsComplete(const TPrintSource& source) {
    // A table source passes with no tape and even with a null Table; a tape source needs its Tape.
    return source.Layout != nullptr && source.ReportProps != nullptr && (source.IsTable || source.Tape != nullptr);
}

}  // namespace

TWyn_ReportProperties ReportOnPrinter(const TWyn_ReportProperties& document, IPrinter& printer) {
    TWyn_ReportProperties report(printer);
    report.Assign(document.Settings());
    report.Font = document.Font;
    return report;
}

TPrintJobResult PrintSource(const TPrintSource& source, IPrinter& printer) {
    if (!IsComplete(source)) return TPrintJobResult::Failed;
    TWyn_ReportProperties report = ReportOnPrinter(*source.ReportProps, printer);
    if (source.IsTable) return PrintTable(source.Table, *source.Layout, report, source.FileNameBus);
    return PrintTape(*source.Tape, *source.Layout, report, source.Prefixes, source.FileNameBus);
}

bool PreviewSource(const TPrintSource& source, IPrinter& printer, IPrintPreview& preview) {
    if (!IsComplete(source)) return false;
    TWyn_ReportProperties report = ReportOnPrinter(*source.ReportProps, printer);
    if (source.IsTable) {
        PreviewTable(source.Table, *source.Layout, report, source.FileNameBus, preview);
    } else {
        PreviewTape(*source.Tape, *source.Layout, report, source.Prefixes, source.FileNameBus, preview);
    }
    // True only says the preview was opened; the preview reports nothing back.
    return true;
}

}  // namespace tally
