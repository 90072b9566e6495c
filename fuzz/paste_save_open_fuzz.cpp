// libFuzzer target for the pastes: whatever a paste takes from the clipboard must save into a
// file that opens again to the same document. Each input is a focus line and a clipboard text:
// its first byte, modulo the tape's line count, picks the focus line of a document with links,
// embedded series (one of them empty) and group and grand totals; the rest is put on the
// clipboard, and the paste of the record kind it begins with runs there as the Edit menu runs
// it. The document is then saved and opened again; an open that fails, or a document that
// differs from the pasted one, stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "commands/command_context.h"
#include "commands/command_registry.h"
#include "document/file_document.h"
#include "engine/records/tape_record.h"
#include "platform/clipboard.h"
#include "platform/temp_folder.h"
#include "tly/tly_document_dump.h"

namespace {

constexpr std::string_view kDocument =
    "[Tallyroll File Version 3]\r\n"
    "[TapeParameters]\r\n"
    "LinksCol=Yes\r\n"
    "AnnotationsCol=Yes\r\n"
    "TapeLineCount=31\r\n"
    "[TapeData]\r\n"
    "1 E +2.00\r\n"
    "1 S  \r\n"
    "1 C LID=AS+0000000000000001\r\n"
    "1 A first\r\n"
    "2 E +3.00\r\n"
    "2 S  \r\n"
    "2 C LID=AD+0000000000000001\r\n"
    "3 E ==========\r\n"
    "3 S =\r\n"
    "4 E 5.00\r\n"
    "4 S T\r\n"
    "4 C LID=AS+0000000000000002\r\n"
    "5 E 0.00\r\n"
    "5 S Z\r\n"
    "5 C TT=DE,SDP=2\r\n"
    "6 E +4.00\r\n"
    "6 S  \r\n"
    "7 E \r\n"
    "7 S (\r\n"
    "7 C STYP=e\r\n"
    "8 E +1.00\r\n"
    "8 S  \r\n"
    "8 C STYP=e\r\n"
    "9 E +2.00\r\n"
    "9 S  \r\n"
    "9 C STYP=e\r\n"
    "10 E \r\n"
    "10 S )\r\n"
    "10 C STYP=e,TT=DE,SDP=2\r\n"
    "11 E +3.00\r\n"
    "11 S  \r\n"
    "12 E \r\n"
    "12 S (\r\n"
    "12 C STYP=e\r\n"
    "13 E \r\n"
    "13 S  \r\n"
    "13 C STYP=e\r\n"
    "14 E \r\n"
    "14 S )\r\n"
    "14 C STYP=e,TT=DE,SDP=2\r\n"
    "15 E +0.00\r\n"
    "15 S  \r\n"
    "16 E X2.00\r\n"
    "16 S  \r\n"
    "16 C LID=AD+0000000000000002\r\n"
    "17 E ==========\r\n"
    "17 S =\r\n"
    "18 E 14.00\r\n"
    "18 S T\r\n"
    "19 E 0.00\r\n"
    "19 S Z\r\n"
    "19 C TT=DE,SDP=2\r\n"
    "20 E \r\n"
    "20 S [\r\n"
    "20 C STYP=gro\r\n"
    "21 E 19.00\r\n"
    "21 S g\r\n"
    "21 C STYP=gro\r\n"
    "22 E \r\n"
    "22 S ]\r\n"
    "22 C STYP=gro,TT=DE,SDP=2,TSD=SL,TSDS=V\r\n"
    "23 E +7.00\r\n"
    "23 S  \r\n"
    "24 E ==========\r\n"
    "24 S =\r\n"
    "25 E 7.00\r\n"
    "25 S T\r\n"
    "26 E 0.00\r\n"
    "26 S Z\r\n"
    "26 C TT=DE,SDP=2\r\n"
    "27 E \r\n"
    "27 S {\r\n"
    "27 C STYP=gra\r\n"
    "28 E 26.00\r\n"
    "28 S G\r\n"
    "28 C STYP=gra\r\n"
    "29 E \r\n"
    "29 S }\r\n"
    "29 C STYP=gra,TT=DE,SDP=2,TSD=SL,TSDS=V\r\n"
    "30 E +1.50\r\n"
    "30 S  \r\n"
    "31 E \r\n"
    "31 S  \r\n";

const tally::test::TTempFolder& Folder() {
    static const tally::test::TTempFolder folder;
    return folder;
}

// The command that pastes the record the text begins with.
std::string_view PasteCommandFor(tally::TRecordKind kind) {
    switch (kind) {
    case tally::TRecordKind::TapeLine: return "LinePaste";
    case tally::TRecordKind::CalcSeries: return "SeriesPaste";
    case tally::TRecordKind::EmbeddedSeries: return "EmbeddedSeriesPaste";
    case tally::TRecordKind::GroupTotalRange: return "GroupTotalRangePaste";
    case tally::TRecordKind::GrandTotalRange: return "GrandTotalRangePaste";
    case tally::TRecordKind::EntireTape: return "TapePaste";
    }
    return {};
}

tally::TOpenedTlyFile Open(const std::string& file, tally::IClipboard& clipboard) {
    tally::TTlyFileSetup setup;
    setup.Clipboard = &clipboard;
    return tally::OpenTlyFileInto(std::make_unique<tally::TTlyFile>(std::move(setup)), file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::optional<tally::TRecordKind> kind = tally::RecordKindOf(text);
    if (!kind) return 0;
    static const std::string base = [] {
        const std::string file = Folder().File("base.tly");
        tally::test::WriteBytes(file, kDocument);
        return file;
    }();
    tally::HeadlessClipboard clipboard;
    const std::unique_ptr<tally::TTlyFile> document = Open(base, clipboard).Document;
    if (document == nullptr) std::abort();
    tally::TCalculator& tape = document->CurrentTape();
    tape.SetFocusLine(static_cast<tally::LineIndex>(data[0] % tape.Lines().LineCount()));
    clipboard.SetText(std::string(text));
    const tally::TCommand* paste = tally::FindCommand(PasteCommandFor(*kind));
    if (paste == nullptr) std::abort();
    tally::TCommandContext context(*document);
    tally::RunCommand(context, *paste);

    const std::string saved = Folder().File("pasted.tly");
    if (!document->SaveAs(saved).Ok) std::abort();
    tally::HeadlessClipboard reopenedClipboard;
    const tally::TOpenedTlyFile opened = Open(saved, reopenedClipboard);
    if (opened.Document == nullptr) {
        std::fprintf(stderr, "the saved document does not open again: %s\n", opened.Reason.c_str());
        std::abort();
    }
    const std::string pastedDump = tally::test::DumpDocument(*document);
    const std::string openedDump = tally::test::DumpDocument(*opened.Document);
    if (pastedDump != openedDump) {
        std::fprintf(stderr, "pasted:\n%s\nopened again:\n%s\n", pastedDump.c_str(), openedDump.c_str());
        std::abort();
    }
    return 0;
}
