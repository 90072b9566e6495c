// The sample documents in examples/ open, and hold what the manual says of them: the budget's
// group total and two table rows with column totals, the timesheet's hours with Friday linked
// from the side tape, the invoice's lines linked to the items' totals.

#include <gtest/gtest.h>

#include <string>

#include "cli/tape_run.h"

namespace tally::test {
namespace {

struct ExampleCase {
    const char* File;
    const char* Show;
    std::vector<std::string> Lines;  // tab-separated lines the shown part must have
};

TEST(CliExamples, EachSampleDocumentOpensWithWhatTheManualSays) {
    const ExampleCase cases[] = {
        {"household-budget.tly", "tape",
         {"+850.00\t \t\tRent", "987.00\tT\t1\tHousing", "362.60\tT\t2\tFood", "114.80\tT\t3\tTransport",
          "1,464.40\tg\t4\tMonth"}},
        {"household-budget.tly", "table",
         {"\"Housing\"\t\"Food\"\t\"Transport\"\t\"Month\"", "\"1,009.30\"\t377.05\t121.30\t\"1,507.65\"",
          "987.00\t362.60\t114.80\t\"1,464.40\"", "\"1,996.30\"\t739.65\t236.10\t\"2,972.05\""}},
        {"timesheet.tly", "tape",
         {"1\t+08:15\t \t\tMonday", "5\t+08:05\t \tFrom line  S6\tFriday, from the side tape", "7\t38:35\tT\t\tWeek 50"}},
        {"timesheet.tly", "side", {"1\t+12:15\t \t\tFriday: left for lunch", "6\t08:05\tT\tUsed at line  T5\t"}},
        {"invoice.tly", "tape",
         {"1\t+135.00\t \tFrom line  A4\tOffice chairs", "3\t+179.80\t \tFrom line  A14\tMonitor arms",
          "7\t434.80\tT\t\tInvoice total"}},
        {"invoice.tly", "aux:Items", {"12\tX89.90\t \t\t", "14\t179.80\tT\tUsed at line  T3\t"}},
    };
    for (const ExampleCase& example : cases) {
        const std::string file = std::string(TALLYROLL_SOURCE_DIR) + "/examples/" + example.File;
        const RunResult run = RunTape({"--open", file, "--show", example.Show, "--keys", ""});
        ASSERT_EQ(run.status, 0) << example.File << ": " << run.err;
        EXPECT_EQ(run.err, "") << example.File;
        for (const std::string& line : example.Lines) {
            EXPECT_NE(("\n" + run.out).find("\n" + line + "\n"), std::string::npos)
                << example.File << " (" << example.Show << ") lacks \"" << line << "\" in:\n" << run.out;
        }
    }
}

// The links hold: a changed quantity on the Items tape reaches the invoice's total.
TEST(CliExamples, TheInvoiceFollowsItsItems) {
    const std::string file = std::string(TALLYROLL_SOURCE_DIR) + "/examples/invoice.tly";
    const RunResult run = RunTape({"--open", file, "--keys", "[View=Aux A]{PgUp}{PgUp}{SelectAll}4\n[View=Tape]"});
    ASSERT_EQ(run.status, 0) << run.err;
    // 4 chairs at 45.00 instead of 3: 45.00 more.
    EXPECT_NE(run.out.find("\n1\t+180.00\t \tFrom line  A4\tOffice chairs\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n7\t479.80\tT\t\tInvoice total\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace tally::test
