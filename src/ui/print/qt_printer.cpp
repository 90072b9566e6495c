/*
 * Wraps a QPrinter as the program's printer. Metrics come from the page layout at the printer's
 * resolution. A document is a QPainter begun on the printer, with a canvas that draws text as font
 * glyphs. NewPage and EndDocument do nothing unless that painter is active, and the destructor
 * ends any open document. When no printers exist, the QPrinter is switched to PDF output.
 */
#include "ui/print/qt_printer.h"

#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace tally {

void MakePdfPrinter(QPrinter& printer, const QString& fileName) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    // The page size follows the system locale: Letter where the US imperial system is used, A4
    // elsewhere.
    printer.setPageSize(QPageSize(inches ? QPageSize::Letter : QPageSize::A4));
}

void StandInWhenNoPrinter(QPrinter& printer) {
    // The PDF goes to whatever output file name the printer already holds.
    if (QPrinterInfo::availablePrinters().isEmpty()) MakePdfPrinter(printer, printer.outputFileName());
}

QtPrinter::QtPrinter(QPrinter& printer) : printer_(printer), measurer_(&printer) {
    // The painter's origin is the printable area's corner; the margins are the device's least.
    printer_.setFullPage(false);
    printer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QtPrinter::~QtPrinter() { EndDocument(); }

TPrinterMetrics QtPrinter::Metrics() const {
    const int resolution = printer_.resolution();
    const QPageLayout layout = printer_.pageLayout();
    const QRect full = layout.fullRectPixels(resolution);
    const QRect paint = layout.paintRectPixels(resolution);
    // Margins are the paint rectangle's offset from the full page in device pixels; at 1200 dpi a
    // quarter-inch margin gives 300.
    return {full.width(), full.height(), paint.width(), paint.height(), paint.left() - full.left(),
            paint.top() - full.top(), resolution, resolution};
}

void QtPrinter::SetOrientation(TPageOrientation orientation) {
    printer_.setPageOrientation(orientation == TPageOrientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
}

ICanvas* QtPrinter::BeginDocument() {
    // A second BeginDocument while a document is open returns null, as does a painter that fails
    // to begin.
    if (painter_.isActive() || !painter_.begin(&printer_)) return nullptr;
    canvas_ = std::make_unique<QtCanvas>(painter_, printer_, TTextDrawing::FontGlyphs);
    return canvas_.get();
}

void QtPrinter::NewPage() {
    if (painter_.isActive()) printer_.newPage();
}

void QtPrinter::EndDocument() {
    if (painter_.isActive()) painter_.end();
    // The canvas refers to the painter, so it is dropped once the painter has ended.
    canvas_.reset();
}

}  // namespace tally
