/*
 * Recognises and reads document files. TlyFileVersion reads the version from a first line.
 * IsFileOfThisProgram applies it to a file's first line alone. LoadTlyFile and LoadTlyText check
 * that version, pass every later line to a TTlyReader that fills a fresh document, and then call
 * the reader's Finish and the document's FinishLoad in that order. The first non-empty reason from
 * any step ends the load with that reason.
 */
#include "tly/tly_file.h"

#include <algorithm>
#include <charconv>

#include "platform/tly_text_file.h"
#include "tly/tly_file_format.h"
#include "tly/tly_file_reader.h"

namespace tally {

namespace {

// Far beyond any document (a million tape lines take about 30 MB); a larger file is not ours.
constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 30;
// Caps how much of the first line IsFileOfThisProgram reads.
constexpr std::size_t kMaxVersionLineLength = 256;

}  // namespace

int TlyFileVersion(std::string_view firstLine) {
    if (firstLine == tly::kVersion1Line) return 1;
    if (!firstLine.starts_with(tly::kVersionPrefix) || !firstLine.ends_with(']')) return 0;
    // Takes the text between the prefix and the closing ']'.
    const std::string_view number =
        firstLine.substr(tly::kVersionPrefix.size(), firstLine.size() - tly::kVersionPrefix.size() - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    int version = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), version);
    // Digits too many for an int make from_chars fail, and the version is then 0.
    return error == std::errc{} ? version : 0;
}

bool IsFileOfThisProgram(const std::string& fileName, int& version) {
    version = 0;
    TWyn_TextFile file;
    if (!file.Open(fileName, TWyn_TextFile::kRead)) return false;
    // The version line is short; a file that is no text needs no more than this looked at.
    file.SetLineLimit(kMaxVersionLineLength);
    file.ReadLine();
    version = TlyFileVersion(file.CurrentLine());
    return version > 0;
}

TTlyFileResult LoadTlyText(ITlyDocumentParts& freshDocument, std::string_view text) {
    // One line of the text at `start` without its line end; `start` moves past it.
    const auto nextLine = [&text](std::size_t& start) {
        // When the text has no final newline, find returns npos and min clamps it to the end of
        // the text. start then moves past the end, which ends the caller's loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // A CR LF line end loses its CR as well.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    };
    std::size_t start = 0;
    // Only the version that is written is accepted here, unlike LoadTlyFile, which takes a range.
    // An empty text gives an empty first line, so its version is 0 and the load fails.
    if (TlyFileVersion(nextLine(start)) != tly::kWrittenVersion) return {false, "it is not a Tallyroll file"};
    TTlyReader reader(freshDocument, text.size());
    while (start < text.size()) reader.ReadLine(nextLine(start));
    if (std::string reason = reader.Finish(); !reason.empty()) return {false, reason};
    if (std::string reason = freshDocument.FinishLoad(); !reason.empty()) return {false, reason};
    return {true, {}};
}

TTlyFileResult LoadTlyFile(ITlyDocumentParts& freshDocument, const std::string& fileName) {
    TWyn_TextFile file;
    if (!file.Open(fileName, TWyn_TextFile::kRead)) {
        if (file.LastError() == TWyn_TextFile::kFileNotFound) return {false, "the file does not exist"};
        return {false, "it cannot be read: " + file.OpenFailure()};
    }
    // The size is checked before any line is read.
    if (file.FileSize() > kMaxFileSize) return {false, "it is larger than 1 GB"};
    file.ReadLine();
    const int version = TlyFileVersion(file.CurrentLine());
    if (version <= 0) return {false, "it is not a Tallyroll file"};
    if (version < tly::kOldestReadVersion || version > tly::kWrittenVersion) {
        return {false, "it was made by a newer version of Tallyroll (file version " + std::to_string(version) + ")"};
    }
    TTlyReader reader(freshDocument, file.FileSize());
    while (!file.AtEnd()) {
        file.ReadLine();
        reader.ReadLine(file.CurrentLine());
    }
    // A read failure is reported before Finish, so lines from a partial read never reach
    // FinishLoad.
    if (!file.ReadFailure().empty()) return {false, "it cannot be read: " + file.ReadFailure()};
    file.Close();
    if (std::string reason = reader.Finish(); !reason.empty()) return {false, reason};
    if (std::string reason = freshDocument.FinishLoad(); !reason.empty()) return {false, reason};
    return {true, {}};
}

}  // namespace tally
