// The side tape functions of a document: side calculations begun, ended, linked back and
// cancelled, the side total into another tape, and series copied to the side tape without the
// user's clipboard.
#include "commands/command_lists.h"
#include "cross_tape_fixture.h"
#include "tapes/auxiliary_calculator_manager.h"

namespace tally::test {
namespace {

class SideCommandsTest : public CrossTapeTest {
protected:
    SideCommandsTest() {
        doc_.EnableMemory(true);
        doc_.EnableSide(true);
    }
    // This dereferences the side tape pointer, so it only works while the side tape is enabled.
    TCalculator& Side() { return *doc_.SideTape(); }
};

TEST_F(SideCommandsTest, ASideCalculationBringsItsTotalBackToTheLineItStartedFrom) {
    // Setting a different option first shows that Begin Side switches the side tape to manual
    // start and End Side restores it.
    doc_.SideTape()->SetDataEntryOption(DataEntryOption::kEnterKeyStart);
    Script("12+[BeginSide]");
    EXPECT_TRUE(doc_.SideCalcActive());
    EXPECT_EQ(doc_.VisibleName(), "Side Tape");
    EXPECT_EQ(Side().DataEntryOption(), DataEntryOption::kManualStart);
    EXPECT_EQ(Commands().SideOriginTape(), &doc_.MainTape());
    // The side calculation keeps the side tape shown until it ends.
    EXPECT_FALSE(doc_.ShowByName("Tape", true));
    EXPECT_EQ(Beeps(), Rows{std::string(kLeaveSideDuringSideCalcText)});
    Beeps().clear();

    // A side series without its total is refused at End Side, and the calculation stays active.
    Script("2+3[EndSide]");
    EXPECT_EQ(Beeps(), Rows{std::string(kSideIncompleteText)});
    EXPECT_TRUE(doc_.SideCalcActive());
    Beeps().clear();

    Script("\n[EndSide]");
    EXPECT_FALSE(doc_.SideCalcActive());
    EXPECT_EQ(doc_.VisibleName(), "Tape");
    // The side total of 2+3, which is 5, fills the origin line after +12.00. The main tape gains
    // no total of its own.
    EXPECT_EQ(Lines(&doc_.MainTape()), (Rows{" |+12.00", " |+5.00"}));
    // End Side gives the side tape its own data entry option back.
    EXPECT_EQ(Side().DataEntryOption(), DataEntryOption::kEnterKeyStart);
    EXPECT_TRUE(Beeps().empty()) << Beeps().front();
}

TEST_F(SideCommandsTest, EndSideOverwritesTheOriginAnnotationOnlyWithText) {
    struct Case {
        const char* sideAnnotation;
        const char* expected;
    };
    // An empty side annotation keeps the origin line's "Rent", while a non-empty one replaces it.
    const Case cases[] = {{"", "Rent"}, {"Heating", "Heating"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sideAnnotation);
        doc_.Reset("Untitled(1)");
        Script("12+");
        TCalculator& main = doc_.MainTape();
        main.Lines().SetCell(1, TLineColumn::Annotations, "Rent");
        Script("[BeginSide]2+3\n");
        // The row just before LastLine() is the side total's line, and the test sets its
        // annotation there.
        Side().Lines().SetCell(Side().LastLine() - 1, TLineColumn::Annotations, c.sideAnnotation);
        Script("[EndSide]");
        EXPECT_EQ(main.Lines().Entries(1), "+5.00");
        EXPECT_EQ(main.Lines().Annotations(1), c.expected);
    }
}

TEST_F(SideCommandsTest, BeginSideRefusesWhatCannotTakeASideTotal) {
    // The open entry already holds 12, so it cannot take a side total.
    Script("12[BeginSide]");
    EXPECT_EQ(Beeps(), Rows{std::string(kBeginSideNotEmptyText)});
    EXPECT_FALSE(doc_.SideCalcActive());

    // A group total's line.
    doc_.Reset("Untitled(1)");
    Script("5\n\n");
    ASSERT_TRUE(doc_.MainTape().InsertGroupTotalAt(doc_.MainTape().FocusLine()));
    // Inserting the group total only queues a request, which RunRequests carries out before the
    // lines are searched.
    RunRequests();
    const TLineStore& lines = doc_.MainTape().Lines();
    LineIndex groupTotal = 0;
    while (lines.IsLine(groupTotal) && !lines.HasKind(groupTotal, 'g')) ++groupTotal;
    ASSERT_TRUE(lines.IsLine(groupTotal));
    doc_.MainTape().SetFocusLine(groupTotal);
    Beeps().clear();
    Script("[BeginSide]");
    EXPECT_EQ(Beeps(), Rows{std::string(kSideForGroupOrGrandText)});
    EXPECT_FALSE(doc_.SideCalcActive());

    // Not from the memory tape: said so.
    Beeps().clear();
    ASSERT_TRUE(doc_.ShowByName("Memory"));
    Script("[BeginSide]");
    EXPECT_FALSE(doc_.SideCalcActive());
    EXPECT_EQ(Beeps(), Rows{std::string(kSideFromWorkingTapeText)});
}

TEST_F(SideCommandsTest, EndSideLinkAndCancelSide) {
    Script("1+[BeginSide]4+5\n[EndSideLink]");
    EXPECT_FALSE(doc_.SideCalcActive());
    const TLineStore& main = doc_.MainTape().Lines();
    EXPECT_EQ(main.Entries(1), "+9.00");
    EXPECT_FALSE(main.Property(1, LineKey::kLinkId).empty());
    EXPECT_FALSE(Side().Lines().Property(3, LineKey::kLinkId).empty());
    // The side tape keeps data entry option 1 after a linked end and after a cancel.
    EXPECT_EQ(Side().DataEntryOption(), DataEntryOption::kManualStart);

    Script("+[BeginSide]7[CancelSide]");
    EXPECT_FALSE(doc_.SideCalcActive());
    EXPECT_EQ(doc_.VisibleName(), "Tape");
    EXPECT_EQ(doc_.MainTape().Lines().Entries(2), "+");

    // A new side calculation without a total is refused by End Side Link as incomplete, and it
    // stays active.
    Script("[BeginSide]7[EndSideLink]");
    EXPECT_EQ(Beeps(), Rows{std::string(kSideIncompleteText)});
    EXPECT_TRUE(doc_.SideCalcActive());
}

TEST_F(SideCommandsTest, TheSideTotalGoesIntoAnotherTape) {
    ASSERT_TRUE(doc_.ShowByName("Side Tape"));
    Script("4+5\n");
    // Row 3 is the side total line, and its annotation travels with the value.
    Side().Lines().SetCell(3, TLineColumn::Annotations, "Parts");
    ASSERT_TRUE(doc_.ShowByName("Tape"));
    Script("1+[SideToEntry]");
    // The second row shows the annotation after its own bar, because the total's "Parts" came
    // along.
    EXPECT_EQ(Lines(&doc_.MainTape()), (Rows{" |+1.00", " |+9.00|Parts"}));
    // Two Enters close the main series, and the link goes into the line that then has the focus.
    Script("\n\n[SideToEntryLink]");
    EXPECT_FALSE(doc_.MainTape().Lines().Property(doc_.MainTape().FocusLine(), LineKey::kLinkId).empty());
    EXPECT_TRUE(Beeps().empty()) << Beeps().front();

    // Not into the side tape itself (said so); nothing to link to on an empty side tape.
    const Rows side = Lines(&Side());
    ASSERT_TRUE(doc_.ShowByName("Side Tape"));
    Script("[SideToEntry]");
    // Sending the side total into the side tape itself changes no row.
    EXPECT_EQ(Lines(&Side()), side);
    EXPECT_EQ(Beeps(), Rows{std::string(kSideFromWorkingTapeText)});
    Beeps().clear();
    doc_.Reset("Untitled(1)");
    // After the reset the side tape is empty, so there is no total to link.
    Script("[SideToEntryLink]");
    EXPECT_EQ(Beeps(), Rows{std::string(kNoSideTotalToLinkText)});
}

TEST_F(SideCommandsTest, CopyToSideLeavesTheClipboardAlone) {
    clipboard_.SetText("the user's text");
    Script("12+5\n[CopyToSide]");
    // The whole closed series is copied, including its total and zero total rows. The clipboard
    // text set before is still there afterwards.
    EXPECT_EQ(Lines(&Side()), (Rows{" |+12.00", " |+5.00", "=|==========", "T|17.00", "Z|0.00", " |"}));
    EXPECT_EQ(clipboard_.GetText(), "the user's text");
    EXPECT_EQ(doc_.VisibleName(), "Tape");
    EXPECT_TRUE(Beeps().empty()) << Beeps().front();
}

TEST_F(SideCommandsTest, CopyToSideRefusalsAndTapes) {
    // The series is still open, so the copy is refused.
    Script("12+5[CopyToSide]");
    EXPECT_EQ(Beeps(), Rows{"A calculation series must end with either a total line or a zero total line before the "
                            "series can be copied to the side tape."});
    Beeps().clear();
    Script("\n");
    // From the memory tape nothing is copied (said so); from an auxiliary tape it is.
    ASSERT_TRUE(doc_.ShowByName("Memory"));
    Script("[CopyToSide]");
    // The earlier refusal copied nothing, so the side tape still holds only its blank line.
    EXPECT_EQ(Lines(&Side()), Rows{" |"});
    EXPECT_EQ(Beeps(), Rows{std::string(kSideFromWorkingTapeText)});
    Beeps().clear();
    doc_.AddAuxTape();
    // The typing lands on the newly added auxiliary tape: the side tape then holds only the series
    // of 3, not the main tape's 12+5.
    Script("3\n[CopyToSide]");
    EXPECT_EQ(Lines(&Side()), (Rows{" |+3.00", "=|==========", "T|3.00", "Z|0.00", " |"}));
    EXPECT_TRUE(Beeps().empty()) << Beeps().front();
}

}  // namespace
}  // namespace tally::test
