#pragma once
// Saving and opening ".tly" document files. Files are written in version 3 and read in
// versions 1 to 3.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lines/line_store.h"
#include "platform/atomic_file.h"
#include "tly/tly_document_parts.h"

namespace tally {

struct TTlyFileResult {
    bool Ok = false;
    std::string Reason;
};

// Writes the whole document. The file is replaced atomically: on failure the old file stays as
// it was and the reason is answered. The document is not changed.
TTlyFileResult SaveTlyFile(ITlyDocumentParts& document, const std::string& fileName,
                           const IFileCalls& calls = SystemFileCalls());

// The document as its file holds it; without lines, everything but the tapes' lines and line
// counts (what a change of lines leaves alone).
std::string TlyDocumentText(ITlyDocumentParts& document, bool withLines);

// The document's file text as it was when taken, to be written out later, also on another
// thread: the texts between the tapes' lines, and a snapshot of each tape's lines (taking one
// costs a pointer per 512 lines). Taken and freed on the document's thread (TLineSnapshot).
class TTlyDocumentSnapshot {
public:
    // The text each tape's lines follow; the last piece has none.
    struct TPiece {
        std::string Text;
        std::optional<TLineSnapshot> Lines;
    };

    explicit TTlyDocumentSnapshot(std::vector<TPiece> pieces) : pieces_(std::move(pieces)) {}
    // What TlyDocumentText with lines answered when the snapshot was taken.
    std::string Text() const;
    // The same text in pieces to be written one after the other (a long tape's lines are
    // written in two halves at once, each half a piece).
    std::vector<std::string> Texts() const;

private:
    std::vector<TPiece> pieces_;
};
TTlyDocumentSnapshot TlyDocumentSnapshot(ITlyDocumentParts& document);
// The data section of one tape ("Tape", "Memory", "Side Tape" or an auxiliary tape's name)
// holding these lines; added to a text without lines it makes the whole.
std::string TlyTapeLinesText(std::string_view tapeName, const TLineStore& lines);
// Reads a text TlyDocumentText wrote into a fresh document, as LoadTlyFile reads a file.
TTlyFileResult LoadTlyText(ITlyDocumentParts& freshDocument, std::string_view text);

// Reads the file into a fresh document and calls its FinishLoad; a file that cannot be read,
// is not a file of this program or holds a structure that cannot be repaired fails with the
// reason, and so does a non-empty answer of FinishLoad. The caller drops the document then.
TTlyFileResult LoadTlyFile(ITlyDocumentParts& freshDocument, const std::string& fileName);

// 1 for "[Tallyroll Tape]"; the number of "[Tallyroll File Version N]" when N is digits only;
// 0 for anything else.
int TlyFileVersion(std::string_view firstLine);

// The file exists, can be read, and its first line has a version above 0.
bool IsFileOfThisProgram(const std::string& fileName, int& version);

}  // namespace tally
