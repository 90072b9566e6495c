/*
 * Prints the part of a document that --show picks into a PDF file, a folder of PNG pages or a Word
 * document, all taken from the print source of what the window shows. ShowPart first makes the
 * chosen tape or table the visible part and then builds the print source from the application bus,
 * so it runs before any output is written. PDF and PNG output exist only in builds with
 * TALLYROLL_WITH_PDF; without it PrintToFiles names the option asked for and fails. Each public
 * function returns an exit status and explains failures on `err`.
 */
#include "cli/tape_print.h"

#include <string>

#include "cli/cli_command.h"
#include "document/file_document.h"
#include "document/visible_print_source.h"
#include "foundation/text_encoding.h"
#include "output/word_document.h"
#ifdef TALLYROLL_WITH_PDF
#include "ui/print/print_to_files.h"
#endif

namespace tally::cli {

namespace {

// Starts the error lines that PrintPdf and the build without PDF support write themselves.
constexpr std::string_view kPrefix = "tallyroll-cli tape: ";

#ifdef TALLYROLL_WITH_PDF
// The reason a refused job gave went to standard error as its message box.
int PrintPdf(const TPrintSource& source, std::string_view pdfFile, std::FILE* err) {
    // Only Failed falls through to the message below; Refused returns failure and adds nothing
    // here.
    switch (PrintToPdf(source, std::string(pdfFile))) {
        case TPrintJobResult::Printed: return kExitOk;
        case TPrintJobResult::Refused: return kExitFailure;
        case TPrintJobResult::Failed: break;
    }
    WriteLine(err, std::string(kPrefix) + "cannot write the PDF file '" + FileNameText(pdfFile) + "'");
    return kExitFailure;
}

int PrintPngPages(const TPrintSource& source, std::string_view folder, std::FILE* out, std::FILE* err) {
    const TPngPages pages = WritePngPages(source, std::string(folder));
    // The names are listed before the result is checked, so pages written before a failure still
    // appear on `out`.
    for (const std::string& file : pages.Files) WriteLine(out, FileNameText(file));
    if (pages.Result == TPrintJobResult::Failed) {
        // An empty failure text is replaced by a general reason, so the error line is never blank.
        WriteLine(err, FileNameText(pages.Failure.empty() ? "cannot write the pages" : pages.Failure));
    }
    // Refused fails as well as Failed, but only Failed writes a line here.
    return pages.Result == TPrintJobResult::Printed ? kExitOk : kExitFailure;
}
#endif

// Shows the part in the document; what the window's print commands then take is the visible
// part of the visible document. False, with the reason on `err`, when the document lacks it.
bool ShowPart(const TStMediator& applicationBus, TTlyFile& document, const TShowChoice& choice,
              const TCalculator& typedTape, TPrintSource& source, std::FILE* err) {
    TShownPart part;
    // FindShownPart has already written the reason on `err`.
    if (!FindShownPart(document, choice, typedTape, part, err)) return false;
    if (part.Tape != nullptr) document.ShowTape(*part.Tape);
    if (part.Table != nullptr) document.ShowTable(*part.Table);
    // The source is taken after ShowTape or ShowTable, because VisiblePrintSource reads what is
    // shown now; taken earlier it would print the part that was visible before.
    source = VisiblePrintSource(applicationBus);
    return true;
}

}  // namespace

int WriteWordFile(const TStMediator& applicationBus, TTlyFile& document, const TShowChoice& choice,
                  const TCalculator& typedTape, const std::string& docxFile, std::FILE* err) {
    TPrintSource source;
    if (!ShowPart(applicationBus, document, choice, typedTape, source, err)) return kExitFailure;
    TNoWordProgress progress;
    // Starts as Failed with a reason, so a source without report properties is reported as a file
    // that cannot be written.
    TWordResult result{TWordStatus::Failed, "there is no document to write"};
    if (source.ReportProps != nullptr) {
#ifdef TALLYROLL_WITH_PDF
        // With PDF support, the Word document is written inside WithPdfPrinterReport's callback,
        // using the report it hands over rather than source.ReportProps itself.
        WithPdfPrinterReport(*source.ReportProps, [&](const TWyn_ReportProperties& report) {
            result = WriteWordDocument(source, TWordTarget::File, docxFile, report, progress);
        });
#else
        result = WriteWordDocument(source, TWordTarget::File, docxFile, *source.ReportProps, progress);
#endif
    }
    if (result.Status == TWordStatus::Written) return kExitOk;
    WriteLine(err, CannotWriteWordDocumentMessage(docxFile, result.Reason));
    return kExitFailure;
}

int PrintToFiles(const TStMediator& applicationBus, TTlyFile& document, const TShowChoice& choice,
                 const TCalculator& typedTape, const TPrintFiles& files, std::FILE* out, std::FILE* err) {
#ifdef TALLYROLL_WITH_PDF
    TPrintSource source;
    if (!ShowPart(applicationBus, document, choice, typedTape, source, err)) return kExitFailure;
    if (!files.PdfFile.empty()) {
        // A PDF that fails stops here, before any PNG page is written; when both outputs are asked
        // for, the PDF comes first.
        if (const int status = PrintPdf(source, files.PdfFile, err); status != kExitOk) return status;
    }
    // The PNG result becomes the exit status.
    if (!files.PngFolder.empty()) return PrintPngPages(source, files.PngFolder, out, err);
    return kExitOk;
#else
    (void)applicationBus;
    (void)document;
    (void)choice;
    (void)typedTape;
    (void)out;
    // When both outputs were asked for, the message names --pdf.
    const std::string_view option = files.PdfFile.empty() ? "--png-pages" : "--pdf";
    WriteLine(err, std::string(kPrefix) + std::string(option) +
                       " is not available in this build (it was built without Qt)");
    return kExitFailure;
#endif
}

}  // namespace tally::cli
