#pragma once
// A word processor document as an Office Open XML package (.docx): its XML parts, zipped with
// fixed entry times, so that the same document always gives the same bytes.

#include <string>
#include <vector>

#include "output/word_document_model.h"
#include "output/word_progress.h"

namespace tally {

struct TDocxPart {
    std::string Name;  // its path in the package
    std::string Content;
};

// "[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml",
// "word/_rels/document.xml.rels", then "word/header1.xml" and "word/footer1.xml" when the
// document has them. Texts are escaped; control characters are left out, as XML has no place
// for them. Empty when cancelled.
std::vector<TDocxPart> DocxParts(const TWordDocument& document, IWordProgress& progress);

enum class TDocxStatus { Done, Cancelled, Failed };

struct TDocxBytes {
    TDocxStatus Status = TDocxStatus::Done;
    std::string Bytes;   // the package
    std::string Reason;  // why it failed
};

// The parts zipped, each compressed, dated 1 January 2000.
TDocxBytes ZipDocxParts(const std::vector<TDocxPart>& parts, IWordProgress& progress);

}  // namespace tally
