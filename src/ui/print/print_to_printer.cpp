/*
 * Prints the visible report or tape on a printer the user picks. The print dialog opens with the
 * report's own orientation. If the user changes it there, the document is told before printing.
 * The job runs under a wait cursor, and a failed job is reported in a message box.
 */
#include "ui/print/print_to_printer.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "document/visible_print_source.h"
#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "ui/print/qt_printer.h"

namespace tally {

namespace {

bool IsLandscape(const QPrinter& printer) { return printer.pageLayout().orientation() == QPageLayout::Landscape; }

}  // namespace

void PrintVisibleToPrinter(QWidget* parent, TStMediator& applicationBus) {
    const TPrintSource source = VisiblePrintSource(applicationBus);
    // With no report properties there is nothing to print, so the dialog never opens.
    if (source.ReportProps == nullptr) return;
    QPrinter printer(QPrinter::HighResolution);
    StandInWhenNoPrinter(printer);
    const bool landscape = source.ReportProps->Orientation() == "Landscape";
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    // The document's page orientation is made to follow the dialog's choice: 1 for landscape, 0
    // for portrait.
    if (IsLandscape(printer) != landscape) {
        TMedInteger orientation;
        orientation.Value = IsLandscape(printer) ? 1 : 0;
        applicationBus.HandleIfExists(events::gstrFileMgr_SetCurrDocPageOrient, &orientation, nullptr);
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    TPrintJobResult result = TPrintJobResult::Failed;
    {
        // The scope makes the QtPrinter destructor end the document before the cursor is restored.
        QtPrinter qtPrinter(printer);
        result = PrintSource(source, qtPrinter);
    }
    QGuiApplication::restoreOverrideCursor();
    if (result == TPrintJobResult::Failed) {
        const std::string what = source.IsTable ? "table" : "tape";
        Notifier().MessageBox("Can not print the " + what + ": the printer did not start the document.",
                              CaptionInformation, TMessageBoxButtons::Ok, TMessageBoxIcon::Information);
    }
}

}  // namespace tally
