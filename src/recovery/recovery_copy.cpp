/*
 * Builds and checks recovery copies. RecoveryCopyText writes a header of key lines ended by CR LF,
 * an empty line and then the document text. ParseRecoveryCopy walks the same lines in the same
 * order with THeaderReader and refuses a copy whose first line, keys, numbers, length or checksum
 * do not match, naming the reason in Damage. ReadRecoveryCopy adds the file read, capped at
 * kMaxRecoveryCopySize, and turns a missing or unreadable file into a reason of the same kind.
 */
#include "recovery/recovery_copy.h"

#include <array>
#include <charconv>
#include <ctime>

#include "platform/atomic_file.h"
#include "platform/text_hash.h"
#include "tly/tly_file_format.h"

namespace tally {

namespace {

constexpr std::string_view kFirstLine = "[Tallyroll Recovery Copy 1]";
constexpr std::string_view kDocumentKey = "Document=";
constexpr std::string_view kWrittenKey = "Written=";
constexpr std::string_view kWriterKey = "Writer=";
constexpr std::string_view kSizeKey = "Size=";
constexpr std::string_view kChecksumKey = "Checksum=";
// A header line longer than this is no header of ours (a path is at most 4096 bytes).
constexpr std::size_t kMaxHeaderLine = 16384;

// Only text made wholly of digits of the base passes. from_chars refuses a leading '+' itself, and
// the explicit '-' check refuses the negative values it would accept for signed types: "12x" fails
// on end, "-5" on its sign.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text, int base = 10) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || text.front() == '-') {
        return std::nullopt;
    }
    return value;
}

// Reads the header a line at a time: each line must be the next one expected.
class THeaderReader {
public:
    explicit THeaderReader(std::string_view text) : text_(text) {}

    // The next line without its CR LF; none when the text ends first or the line is too long.
    std::optional<std::string_view> Line() {
        const std::size_t end = text_.find("\r\n", at_);
        // The position is not advanced on failure, so once one line is refused, every later Line
        // and Value call is refused as well.
        if (end == std::string_view::npos || end - at_ > kMaxHeaderLine) return std::nullopt;
        const std::string_view line = text_.substr(at_, end - at_);
        at_ = end + 2;
        return line;
    }
    // The value of the next line when it has the key.
    std::optional<std::string_view> Value(std::string_view key) {
        const std::optional<std::string_view> line = Line();
        if (!line || !line->starts_with(key)) return std::nullopt;
        return line->substr(key.size());
    }
    std::string_view Rest() const { return text_.substr(at_); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::string RecoveryCopyText(const TRecoveryCopyHeader& header, std::string_view documentText) {
    std::string text;
    text.reserve(documentText.size() + 256 + header.DocumentFile.size());
    // Each key is followed directly by its value and each line ends in CR LF, which is the only
    // separator THeaderReader splits on.
    text.append(kFirstLine).append("\r\n").append(kDocumentKey);
    // AppendEscaped here and tly::Unescape in the parser are used as a pair for the Document
    // value.
    tly::AppendEscaped(text, header.DocumentFile);
    text.append("\r\n").append(kWrittenKey).append(std::to_string(header.Written));
    text.append("\r\n").append(kWriterKey).append(std::to_string(header.Writer));
    text.append("\r\n").append(kSizeKey).append(std::to_string(documentText.size()));
    // HashDigits always gives 16 digits, which is exactly the length the parser requires.
    text.append("\r\n").append(kChecksumKey).append(HashDigits(TextHash(documentText)));
    // The blank line ends the header, and Size counts only the text after it.
    text.append("\r\n\r\n").append(documentText);
    return text;
}

TRecoveryCopyContents ParseRecoveryCopy(std::string_view text) {
    TRecoveryCopyContents contents;
    THeaderReader reader(text);
    // Comparing with an absent optional is unequal, so an empty or header-less text is refused
    // here.
    if (reader.Line() != kFirstLine) {
        contents.Damage = "it is not a Tallyroll recovery copy";
        return contents;
    }
    // Each Value consumes one line, so the keys must appear in exactly the order RecoveryCopyText
    // writes them.
    const std::optional<std::string_view> document = reader.Value(kDocumentKey);
    const std::optional<std::string_view> written = reader.Value(kWrittenKey);
    const std::optional<std::string_view> writer = reader.Value(kWriterKey);
    const std::optional<std::string_view> size = reader.Value(kSizeKey);
    const std::optional<std::string_view> checksum = reader.Value(kChecksumKey);
    const std::optional<std::string_view> empty = reader.Line();
    const auto writtenAt = written ? ParseNumber<std::int64_t>(*written) : std::nullopt;
    const auto writerId = writer ? ParseNumber<std::int64_t>(*writer) : std::nullopt;
    const auto length = size ? ParseNumber<std::uint64_t>(*size) : std::nullopt;
    const auto sum = checksum && checksum->size() == 16 ? ParseNumber<std::uint64_t>(*checksum, 16) : std::nullopt;
    // The comparison with an empty view is true both when the separator line is missing and when
    // it holds text.
    if (!document || !writtenAt || !writerId || !length || !sum || empty != std::string_view()) {
        contents.Damage = "its header is damaged";
        return contents;
    }
    // The header is kept even when the body turns out to be damaged, so a caller can still tell
    // which document a broken copy belonged to.
    contents.Header = TRecoveryCopyHeader{tly::Unescape(*document), *writtenAt, *writerId};
    const std::string_view rest = reader.Rest();
    // Example: Size=20311 with 20000 bytes after the blank line is cut short, and with 20400 bytes
    // it holds too much; only exactly 20311 bytes go on to the checksum.
    if (rest.size() < *length) {
        contents.Damage = "it is cut short";
    } else if (rest.size() > *length) {
        contents.Damage = "it holds more than its header says";
    } else if (TextHash(rest) != *sum) {
        contents.Damage = "its contents are damaged";
    } else {
        contents.DocumentText = rest;
    }
    return contents;
}

TRecoveryCopyContents ReadRecoveryCopy(const std::filesystem::path& file) {
    TFileText read = ReadWholeFile(file, kMaxRecoveryCopySize);
    // Each failure carries no header and no text, only the reason.
    if (!read.Exists) return {std::nullopt, {}, "it no longer exists"};
    if (!read.Result) return {std::nullopt, {}, "it cannot be read: " + read.Result.Reason};
    return ParseRecoveryCopy(read.Text);
}

std::string RecoveryTimeText(std::int64_t written) {
    const std::time_t time = static_cast<std::time_t>(written);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return "at an unknown time";
    std::array<char, 32> text{};
    // strftime returns 0 when the text does not fit, which gives an empty string rather than a cut
    // one.
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &local);
    return std::string(text.data(), length);
}

}  // namespace tally
