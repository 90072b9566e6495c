#pragma once
// Print settings given as lines of the document file, as a script gives them: the tapes' keys
// of "[ReportParameters]" with "PrintColNumTapeColNum=" lines for the print column order, and
// the tables' keys of "[AllTablesReportParameters]". Each line is checked before any is read;
// the accepted lines are read into the document as its file reader reads them.

#include <string>
#include <string_view>
#include <vector>

namespace tally {

class ITlyDocumentParts;

struct TPrintSettingLine {
    bool Table = false;  // a table key, else a tape key
    std::string Line;    // KEY=VALUE
};

// The keys each side takes, in the file's order.
const std::vector<std::string_view>& TapePrintSettingKeys();
const std::vector<std::string_view>& TablePrintSettingKeys();

// Why the line is refused (no "=", a key the side does not take, a value the key does not
// take); empty when accepted.
std::string CheckPrintSettingLine(const TPrintSettingLine& line);

// Reads the lines into the document: the tape keys, then the print columns (which replace the
// chosen print columns), then the table keys, each group in the order given.
void ApplyPrintSettingLines(ITlyDocumentParts& document, const std::vector<TPrintSettingLine>& lines);

}  // namespace tally
