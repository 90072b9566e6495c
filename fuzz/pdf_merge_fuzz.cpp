// libFuzzer target for joining the PDF files of a job's writer threads: any bytes must be
// joined or refused with a reason, without crash, hang or unbounded allocation. The input is
// taken as one file and as two halves; a join that succeeds must read again as a file of as
// many pages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "output/pdf_page_merge.h"

namespace {

// Tries the orders of up to three pages per file, the files' pages one file after the other.
void TryJoins(const std::vector<std::string_view>& files) {
    for (std::size_t pages = 0; pages <= 3; ++pages) {
        std::vector<tally::TPdfPageRef> order;
        for (std::size_t file = 0; file < files.size(); ++file) {
            for (std::size_t page = 0; page < pages; ++page) order.push_back({file, page});
        }
        std::string joined;
        if (!tally::MergePdfPages(files, order, [&](std::string_view bytes) { joined += bytes; }).empty()) continue;
        std::vector<tally::TPdfPageRef> again;
        for (std::size_t page = 0; page < order.size(); ++page) again.push_back({0, page});
        const std::vector<std::string_view> single{joined};
        std::string rejoined;
        if (!tally::MergePdfPages(single, again, [&](std::string_view bytes) { rejoined += bytes; }).empty()) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TryJoins({bytes});
    TryJoins({bytes.substr(0, size / 2), bytes.substr(size / 2)});
    return 0;
}
