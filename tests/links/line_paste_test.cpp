// Paste Line: the refusals in their order (none leaves a line behind), and what the receiving
// line takes of the record's entry, link and table column.
#include "links/line_paste.h"

#include "engine/records/tape_record.h"
#include "foundation/numbers/entry_checks.h"
#include "link_test_fixture.h"

namespace tally::test {
namespace {

class LinePasteTest : public LinkTest {
protected:
    // Tests that loop call SetUpTape again so each case starts from this same tape.
    LinePasteTest() { SetUpTape(); }
    void SetUpTape() {
        ReplaceTapeLines(main_, {{" ", "+2.00", "LID=AS+" + Num(1)},
                                 {" ", "+", "LID=AD+" + Num(1)},
                                 {" ", "+", "LID=AS+" + Num(4)},
                                 {" ", "+", "TCID=c2,TCN=2"},
                                 {"=", "=========="},
                                 {"T", "2.00"},
                                 {"Z", "0.00", "TT=DE,SDP=2"},
                                 {" ", ""}});
    }

    // Puts a line record on the clipboard. The session id defaults to the manager's, the same
    // document; any other id stands for another document. A table column number is written only
    // alongside a column id.
    void PutLine(std::string_view operation, std::string entry, std::string linkId, std::string tableColId = {},
                 std::string seriesType = {}, std::string sessionId = {}) {
        TLineRecord record;
        record.sessionId = sessionId.empty() ? manager_.SessionId() : sessionId;
        record.operation = std::string(operation);
        record.entry = std::move(entry);
        record.linkId = std::move(linkId);
        record.tableColId = std::move(tableColId);
        record.tableColNum = record.tableColId.empty() ? "" : "9";
        record.seriesType = std::move(seriesType);
        clipboard_.SetText(WriteLineRecord(record));
    }

    // Converts the 1-based line to the 0-based index the line store takes.
    std::string Property(int line, std::string_view key) {
        return std::string(main_.Lines().Property(line - 1, key));
    }

    TLinePaster paster_{main_, clipboard_, manager_};
};

TEST_F(LinePasteTest, RefusalsComeInOrderAndLeaveTheTapeAsItWas) {
    struct Case {
        LineIndex focus;
        std::string operation, entry, linkId, tableColId, seriesType;
        std::string explanation;
    };
    const std::string source9 = "AS+" + Num(9);
    // The cases are ordered so each meets its own refusal before any later check could apply.
    // Focus 3 is the table column line, focus 1 the destination of link 1, focus 2 the source of
    // link 4, and focus 0 holds a number while the record carries series type "c".
    const Case cases[] = {
        {3, "cut", "+1.00", "", "c9", "",
         "Cannot paste a cut tape line containing a table column assignment to another tape line containing a table "
         "column assignment.  Paste the cut line somewhere else to avoid losing the table column assignment."},
        {3, "cut", "+1.00", source9, "", "",
         "Cannot paste a cut tape line containing a Link Source to another tape line containing a Table column "
         "assignment.  Paste the cut line somewhere else to avoid losing the Link Source."},
        {1, "copy", "+1.00", "AD+" + Num(1), "", "",
         "Cannot paste a Link Destination line to another Link Destination line, both of which have the same line as "
         "a Link Source."},
        {1, "copy", "+1.00", "AS+" + Num(1), "", "", "Cannot paste a Link Source line to one of its own Link Destination lines."},
        {2, "copy", "+1.00", "AD+" + Num(4), "", "", "Cannot paste a Link Destination line to its own Link Source line."},
        {2, "copy", "+1.00", "AS+" + Num(4), "", "", "Paste not done due to program logic error."},
        {1, "cut", "+1.00", source9, "", "",
         "Cannot paste a cut tape line containing a Link Source to another tape line that is linked.  Paste the cut "
         "line somewhere else to avoid losing the Link Source."},
        {0, "copy", "+1.00", "", "", "c",
         "The number on the clipboard (+1.00) is incompatible with the total type of the calculation series "
         "containing the focus highlight."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.explanation);
        PutLine(c.operation, c.entry, c.linkId, c.tableColId, c.seriesType);
        const std::string record = clipboard_.GetText();
        main_.SetFocusLine(c.focus);
        // Each refusal must leave all 8 lines, the focus line's entry and the clipboard text as
        // they were, even for a cut record.
        EXPECT_FALSE(paster_.PasteLine());
        EXPECT_EQ(Explanation(), c.explanation);
        EXPECT_EQ(main_.Lines().LineCount(), 8);
        EXPECT_EQ(Entry(main_, c.focus + 1), c.focus == 0 ? "+2.00" : "+");
        EXPECT_EQ(clipboard_.GetText(), record);
    }
    // Text that is no line record gets a message of its own.
    clipboard_.SetText("no record");
    EXPECT_FALSE(paster_.PasteLine());
    EXPECT_EQ(Explanation(), "Can not paste a tape line when the clipboard does notcontain a tape line.");
}

TEST_F(LinePasteTest, FirstLineOfASeriesLosesOnlyALeadingPlus) {
    struct Case {
        std::string entry, expected;
    };
    // The empty last line starts a new series after the zero total, so a leading "+" is dropped
    // while a "-" stays.
    for (const Case& c : {Case{"+3.00", "3.00"}, Case{"-3.00", "-3.00"}}) {
        PutLine("copy", c.entry, "");
        main_.SetFocusLine(7);
        ASSERT_TRUE(paster_.PasteLine());
        EXPECT_EQ(Entry(main_, 8), c.expected);
    }
}

TEST_F(LinePasteTest, LineHoldingANumberGetsANewLineBeforeIt) {
    PutLine("copy", "+5.00", "");
    main_.SetFocusLine(0);
    ASSERT_TRUE(paster_.PasteLine());
    EXPECT_EQ(main_.Lines().LineCount(), 9);
    // Committed like a typed entry, which writes its operator.
    EXPECT_EQ(Entry(main_, 1), "+5.00");
    EXPECT_EQ(Entry(main_, 2), "+2.00");
    EXPECT_EQ(LinkOf(main_, 2), "AS+" + Num(1));
}

TEST_F(LinePasteTest, AQuickCopyTextInTheFocusEntryGivesWay) {
    struct Case {
        std::string typed, expected;
    };
    // Each typed text is replaced in the same line. A sign typed before it stays, so "-c3" gives
    // -5.00, and "c12" at a series start gives 5.00.
    for (const Case& c : {Case{"c12", "5.00"}, Case{"-c3", "-5.00"}, Case{"+ct", "+5.00"}}) {
        SCOPED_TRACE(c.typed);
        PutLine("copy", "+5.00", "");
        main_.SetFocusLine(7);
        main_.WriteEntry(7, c.typed);
        ASSERT_TRUE(paster_.PasteLine());
        EXPECT_EQ(main_.Lines().LineCount(), 8) << "no new line for a quick copy text";
        EXPECT_EQ(Entry(main_, 8), c.expected);
    }
}

TEST_F(LinePasteTest, ANumberTheSeriesRefusesLeavesNoLineBehind) {
    PutLine("copy", "\xF7" "0.00", "");
    main_.SetFocusLine(0);
    EXPECT_TRUE(CanPasteLine(main_, manager_.ClipboardContents(), manager_.SessionId()));
    EXPECT_FALSE(paster_.PasteLine());
    EXPECT_EQ(Explanation(), "Can not divide by zero.");
    EXPECT_EQ(main_.Lines().LineCount(), 8);
    EXPECT_EQ(Entry(main_, 1), "+2.00");
}

// A destination receiving a paste lets go of its source only when its new number is taken: a
// number refused by the menu test or by the series' arithmetic leaves the link pair as it was.
TEST_F(LinePasteTest, AReceivingDestinationLeavesItsSourceOnlyWhenTheNumberIsTaken) {
    struct Case {
        const char* name;
        std::string operatorOnly, entry;
        bool canPaste, pasted;
        std::string entryAfter, explanation;
    };
    const Case cases[] = {
        {"no number", "+", "+5..00", false, false, "+", std::string(kInvalidEntryNumberMessage)},
        {"a division by zero", "\xF7", "+0.00", true, false, "\xF7", "Can not divide by zero."},
        {"a number", "+", "+5.00", true, true, "+5.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpTape();
        main_.WriteEntry(1, c.operatorOnly);
        PutLine("copy", c.entry, "");
        main_.SetFocusLine(1);
        EXPECT_EQ(CanPasteLine(main_, manager_.ClipboardContents(), manager_.SessionId()), c.canPaste);
        EXPECT_EQ(paster_.PasteLine(), c.pasted);
        if (!c.pasted) {
            // The message is searched for rather than compared, so the expected text may be part
            // of a longer one.
            EXPECT_NE(Explanation().find(c.explanation), std::string::npos);
        }
        EXPECT_EQ(Entry(main_, 2), c.entryAfter);
        // Both halves of link 1 lose their link data only when the paste succeeds.
        EXPECT_EQ(LinkOf(main_, 1), c.pasted ? "" : "AS+" + Num(1));
        EXPECT_EQ(LinkOf(main_, 2), c.pasted ? "" : "AD+" + Num(1));
    }
}

TEST_F(LinePasteTest, APastedLineInsideTheTapeIsCommittedAndTotalled) {
    // Annotations are shown so the focus can stand in that column, where "c2 is a note" sits on
    // the empty line receiving the paste.
    main_.SetColumnShown(TTapeColumn::Annotations, true);
    // The focus may stand in the Annotations column, whose text is then no entry to commit.
    for (const TTapeColumn focusColumn : {TTapeColumn::Entries, TTapeColumn::Annotations}) {
        SCOPED_TRACE(static_cast<int>(focusColumn));
        ReplaceTapeLines(main_, {{" ", "+2.00"}, {" ", ""}, {"=", "=========="}, {"T", "2.00"}, {"Z", "0.00"}, {" ", ""}},
                         1);
        main_.Lines().SetCell(1, TLineColumn::Annotations, "c2 is a note");
        ASSERT_TRUE(main_.SelectCell(focusColumn, 1));
        PutLine("copy", "+5.00", "");
        ASSERT_TRUE(paster_.PasteLine());
        EXPECT_EQ(main_.Lines().LineCount(), 6);
        EXPECT_EQ(Entry(main_, 2), "+5.00");
        EXPECT_EQ(Entry(main_, 4), "7.00");
        EXPECT_FALSE(main_.FocusEntryChanged());
    }
}

TEST_F(LinePasteTest, CopiedDestinationJoinsItsSourceOnlyWithinTheDocument) {
    // A destination copied in the same session joins link 1 as a destination on the empty last
    // line.
    PutLine("copy", "+2.00", "AD+" + Num(1));
    main_.SetFocusLine(7);
    ASSERT_TRUE(paster_.PasteLine());
    EXPECT_EQ(LinkDataNumber(LinkOf(main_, 8)), Num(1));
    EXPECT_EQ(LinkDataRole(LinkOf(main_, 8)), 'D');
    // The open line keeps the destination's number as the text it was given.
    EXPECT_EQ(main_.SavedFocusEntry(), "2.00");

    ReplaceTapeLines(main_, {{" ", ""}});
    // The same destination from another session's record arrives without any link data.
    PutLine("copy", "+2.00", "AD+" + Num(1), "", "", "9999999999999999");
    main_.SetFocusLine(0);
    ASSERT_TRUE(paster_.PasteLine());
    EXPECT_EQ(LinkOf(main_, 1), "");
}

TEST_F(LinePasteTest, CutLineHandsOverItsTableColumnAndClearsTheClipboard) {
    // A cut line hands its table column id to the receiving line and leaves the clipboard empty.
    PutLine("cut", "+2.00", "", "c7");
    main_.SetFocusLine(7);
    ASSERT_TRUE(paster_.PasteLine());
    EXPECT_EQ(Property(8, LineKey::kTableColumnId), "c7");
    EXPECT_EQ(clipboard_.GetText(), "");
    // A copied one leaves its table column behind.
    ReplaceTapeLines(main_, {{" ", ""}});
    // A copy leaves its table column behind and keeps the clipboard text.
    PutLine("copy", "+2.00", "", "c7");
    main_.SetFocusLine(0);
    ASSERT_TRUE(paster_.PasteLine());
    EXPECT_EQ(Property(1, LineKey::kTableColumnId), "");
    EXPECT_NE(clipboard_.GetText(), "");
}


// The menu test of Paste Line says yes exactly when the paste, run on the same tape, fills a
// line; asking never beeps.
TEST_F(LinePasteTest, PasteLineMenuTestAgreesWithThePaste) {
    // The tape is given the clipboard for the menu test to look at.
    main_.SetClipboard(&clipboard_);
    struct Case {
        const char* name;
        LineIndex focus;
        std::string operation, entry, linkId, seriesType, sessionId;
        bool expected;
    };
    const Case cases[] = {
        {"into the open last line", 7, "copy", "+5.00", "", "", "", true},
        {"before a line with a number", 0, "copy", "+5.00", "", "", "", true},
        {"into an operator beside a table column", 3, "copy", "+5.00", "", "", "", true},
        {"a source from another document", 7, "copy", "+1.00", "AS+" + Num(1), "", "9999999999999999", true},
        {"before a total indicator line", 4, "copy", "+5.00", "", "", "", true},
        {"a destination onto a destination of its source", 1, "copy", "+1.00", "AD+" + Num(1), "", "", false},
        {"an incompatible total type", 7, "copy", "+1.00", "", "c", "", false},
    };
    // Snapshots every line's entry text, so a paste that changed nothing can be told from one that
    // filled a line.
    auto lineTexts = [this] {
        std::vector<std::string> texts;
        for (LineIndex line = 0; line <= main_.LastLine(); ++line) texts.emplace_back(main_.Lines().Entries(line));
        return texts;
    };
    // The menu test must not beep, must give the expected answer, and must agree with whether the
    // paste run right after it changes any line.
    auto check = [&](const std::string& name, LineIndex focus, bool expected) {
        SCOPED_TRACE(name);
        main_.SetFocusLine(focus);
        const int beeps = platform_.BeepCount();
        const bool can = CanPasteLine(main_, manager_.ClipboardContents(), manager_.SessionId());
        EXPECT_EQ(platform_.BeepCount(), beeps);
        EXPECT_EQ(can, expected);
        const auto before = lineTexts();
        // A fresh paster is built for each check.
        TLinePaster(main_, clipboard_, manager_).PasteLine();
        EXPECT_EQ(lineTexts() != before, can);
    };
    for (const Case& c : cases) {
        SetUpTape();
        PutLine(c.operation, c.entry, c.linkId, {}, c.seriesType, c.sessionId);
        check(c.name, c.focus, c.expected);
    }
    // A line record cut short is none.
    PutLine("copy", "+5.00", "");
    // Keeping only the first 40 characters leaves an incomplete line record.
    clipboard_.SetText(clipboard_.GetText().substr(0, 40));
    check("a record cut short", 7, false);
    // A plain number is no line record, so the menu test says no.
    clipboard_.SetText("12.50");
    check("a foreign text", 7, false);
}

}  // namespace
}  // namespace tally::test
