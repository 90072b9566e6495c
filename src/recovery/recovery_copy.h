#pragma once
// A recovery copy: the text of a document with unsaved changes as its file would hold it, after
// a short header that says which document it is, when it was written and by which process, and
// how long the text is with its checksum, so a copy cut short or damaged is told from a sound
// one before anything is read from it:
//
//   [Tallyroll Recovery Copy 1]
//   Document=/home/ann/budget.tly        (empty for a document never saved)
//   Written=1702490000                   (seconds since 1970, UTC)
//   Writer=12345                         (the process id)
//   Size=20311
//   Checksum=0123456789abcdef            (FNV-1a, 64 bits, of the text)
//   <an empty line, then the text>
//
// Lines end in CR LF, as in the document file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tally {

struct TRecoveryCopyHeader {
    // The document's file; empty for a document never saved.
    std::string DocumentFile;
    std::int64_t Written = 0;
    std::int64_t Writer = 0;
};

// A copy larger than this is not one of ours (a million-line document takes about 30 MB).
inline constexpr std::uint64_t kMaxRecoveryCopySize = std::uint64_t{1} << 30;

std::string RecoveryCopyText(const TRecoveryCopyHeader& header, std::string_view documentText);

struct TRecoveryCopyContents {
    // None when even the header cannot be trusted.
    std::optional<TRecoveryCopyHeader> Header;
    std::string DocumentText;
    // Why the copy cannot be restored ("it is cut short"); empty when it is sound.
    std::string Damage;
};

TRecoveryCopyContents ParseRecoveryCopy(std::string_view text);
TRecoveryCopyContents ReadRecoveryCopy(const std::filesystem::path& file);

// When a copy was written, as the user reads it: "2023-12-13 18:03" in local time.
std::string RecoveryTimeText(std::int64_t written);

}  // namespace tally
