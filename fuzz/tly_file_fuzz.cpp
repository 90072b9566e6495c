// libFuzzer target for the ".tly" file reader: any file must open into a document or be
// refused with a reason, without crash, hang or unbounded allocation. It reads into the real
// document, as the program opens files, so stored links, totals and tables go through the
// document's own checks. A document that opened must save, and the saved file must open
// again to the same document (compared item by item as tests/tly/tly_document_dump.h
// lists them; both dumps go to standard error when they differ).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "document/file_document.h"
#include "platform/temp_folder.h"
#include "tly/tly_document_dump.h"

namespace {

const tally::test::TTempFolder& Folder() {
    static const tally::test::TTempFolder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = Folder().File("input.tly");
    tally::test::WriteBytes(input, std::string_view(reinterpret_cast<const char*>(data), size));
    const tally::TOpenedTlyFile opened =
        tally::OpenTlyFileInto(std::make_unique<tally::TTlyFile>(tally::TTlyFileSetup{}), input);
    if (opened.Document == nullptr) return 0;
    const std::string saved = Folder().File("saved.tly");
    if (!opened.Document->SaveAs(saved).Ok) std::abort();
    const tally::TOpenedTlyFile reopened =
        tally::OpenTlyFileInto(std::make_unique<tally::TTlyFile>(tally::TTlyFileSetup{}), saved);
    if (reopened.Document == nullptr) {
        std::fprintf(stderr, "the saved document does not open again: %s\n", reopened.Reason.c_str());
        std::abort();
    }
    const std::string first = tally::test::DumpDocument(*opened.Document);
    const std::string second = tally::test::DumpDocument(*reopened.Document);
    if (first != second) {
        std::fprintf(stderr, "opened:\n%s\nsaved and opened again:\n%s\n", first.c_str(), second.c_str());
        std::abort();
    }
    return 0;
}
