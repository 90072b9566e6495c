// Whether every entry of a stretch is valid is answered from the tape's flags of entry lines
// that may not be; after every kind of change the answer must be the walk's over the lines.
#include <functional>
#include <string>
#include <utility>

#include "foundation/numbers/format_settings.h"
#include "tape_test_fixture.h"

namespace tally {
namespace {

using test::TapeRow;

class EntryValidityTest : public test::TapeTest {
protected:
    ~EntryValidityTest() override { ResetFormatSettings(); }

    // What the tape said before it kept flags: each entry line, the open last line excepted.
    bool WalkedValid(LineIndex first, LineIndex last) const {
        const TLineStore& lines = tape_.Lines();
        for (LineIndex line = first; line <= last; ++line) {
            if (!lines.InGroup(line, LineGroup::kEntryLine)) continue;
            if (line == lines.LastLine() && lines.Entries(line).empty()) continue;
            if (!tape_.IsValidEntryAt(line)) return false;
        }
        return true;
    }
    // Every stretch of the tape, and stretches reaching past its ends.
    void ExpectAgreement(const std::string& step) const {
        SCOPED_TRACE(step);
        const LineIndex last = tape_.Lines().LastLine();
        int invalidStretches = 0;
        for (LineIndex from = -1; from <= last + 1; ++from) {
            for (LineIndex to = from; to <= last + 1; ++to) {
                const bool walked = WalkedValid(from, to);
                ASSERT_EQ(tape_.AreEntriesValid(from, to), walked) << from << ".." << to;
                invalidStretches += walked ? 0 : 1;
            }
        }
        // The tapes below always hold an invalid entry somewhere, so both answers are seen.
        EXPECT_GT(invalidStretches, 0);
        EXPECT_TRUE(tape_.AreEntriesValid(last, last));
    }
};

TEST_F(EntryValidityTest, TheAnswerFollowsEveryChangeOfTheLines) {
    Fill({{" ", "+10.00"},
          {"(", "", "STYP=e"},
          {" ", "+3.00", "STYP=e"},
          {"=", "==========", "STYP=e"},
          {"T", "3.00", "STYP=e"},
          {")", "", "STYP=e,TT=DE,SDP=2"},
          {" ", "+3.00"},
          {"=", "=========="},
          {"T", "16.00"},
          {"Z", "0.00", "TT=DE,SDP=2"},
          {" ", "+1x"},
          {" ", "\xF7" "2"},
          {" ", "+4", "STYP=x"},
          {" ", ""}});
    ExpectAgreement("filled");

    const std::pair<const char*, std::function<void(TLineStore&)>> steps[] = {
        {"an invalid entry corrected", [](TLineStore& l) { l.SetEntries(10, "+1"); }},
        {"a valid entry spoilt", [](TLineStore& l) { l.SetEntries(6, "+3..0"); }},
        {"blank lines inserted", [](TLineStore& l) { l.InsertLines(7, 2); }},
        {"a blank line filled", [](TLineStore& l) { l.SetEntries(7, "+2"); }},
        {"an entry line made a separator", [](TLineStore& l) { l.SetIndicator(8, "="); }},
        {"a series type no series has", [](TLineStore& l) { l.SetProperty(0, LineKey::kSeriesType, "x"); }},
        {"the series type cleared", [](TLineStore& l) { l.SetProperty(0, LineKey::kSeriesType, ""); }},
        {"the embedded series' owner given an unknown type",
         [](TLineStore& l) { l.SetProperty(6, LineKey::kSeriesType, "x"); }},
        {"a property list replaced", [](TLineStore& l) { l.SetParamsText(6, "TT=DE"); }},
        {"lines moved", [](TLineStore& l) { l.MoveLines(12, 2, 0); }},
        {"lines swapped", [](TLineStore& l) { l.SwapLines(0, 6); }},
        {"lines removed", [](TLineStore& l) { l.RemoveLines(1, 3); }},
        {"a row height", [](TLineStore& l) { l.SetRowHeight(2, 40); }},
        {"the open last line typed into", [](TLineStore& l) { l.SetEntries(l.LastLine(), "+7"); }},
        {"a new open last line", [](TLineStore& l) { l.InsertLines(l.LineCount(), 1); }},
    };
    for (const auto& [name, change] : steps) {
        change(tape_.Lines());
        ExpectAgreement(name);
    }

    // Settings that change which texts are numbers: the division sign stops being an operator.
    Fill({{" ", "+1"}, {" ", "\xF7" "2"}, {" ", "+1x"}, {" ", ""}});
    ASSERT_TRUE(tape_.AreEntriesValid(0, 1));
    SetDivideOperChar('/');
    EXPECT_FALSE(tape_.AreEntriesValid(0, 1));
    ExpectAgreement("the divide character changed");

    // Lines moved in from another store tell no observer.
    TLineStore other;
    test::FillTape(other, {{" ", "+1x"}, {" ", "+1"}, {" ", "+2"}, {" ", ""}});
    ASSERT_TRUE(tape_.AreEntriesValid(0, 0));
    tape_.Lines() = std::move(other);
    EXPECT_FALSE(tape_.AreEntriesValid(0, 0));
    ExpectAgreement("another store's lines moved in");
}

}  // namespace
}  // namespace tally
