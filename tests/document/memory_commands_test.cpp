// The memory functions of a document: values and totals into the memory tape, values back, the
// links both ways, the recall of a memory entry from each kind of tape, and the automatic
// annotation of memory totals.
#include "commands/command_lists.h"
#include "cross_tape_fixture.h"
#include "engine/series/series_base.h"
#include "foundation/numbers/format_settings.h"

namespace tally::test {
namespace {


// Rows read as kind, bar, entry: "=" is the separator, "T" the total and "Z" the zero total. The
// memory tape keeps its own closed series after each store.
TEST_F(CrossTapeTest, MemoryFunctionsStoreAndBringBackValues) {
    struct Case {
        const char* script;
        Rows memory;
        Rows main;
    };
    const Rows totalled{" |+12.00", "=|==========", "T|17.00", " |"};
    // "5X3" stores +3.00 and "5-4" under Memory Minus stores +4.00. Storing the 17 total twice
    // gives a memory total of 17+17=34.
    const Case cases[] = {
        // The focus line's entry; a multiplication operator is dropped, a minus entry turned.
        {"12\n{Go1}[MemPlusEntry]", {" |+12.00", "=|==========", "T|12.00", "Z|0.00", " |"}, {}},
        {"5X3\n{Go2}[MemPlusEntry]", {" |+3.00", "=|==========", "T|3.00", "Z|0.00", " |"}, {}},
        {"5-4\n{Go2}[MemMinusEntry]", {" |+4.00", "=|==========", "T|4.00", "Z|0.00", " |"}, {}},
        // The series' total, twice: the memory total is their sum.
        {"12+5\n[MemPlusTotal][MemPlusTotal]",
         {" |+17.00", " |+17.00", "=|==========", "T|34.00", "Z|0.00", " |"}, {}},
        {"12+5\n[MemMinusTotal]", {" |-17.00", "=|==========", "T|-17.00", "Z|0.00", " |"}, {}},
        // Back into an empty entry or one holding only an operator.
        {"12+5\n[MemPlusTotal]\n1+[MemTotalToEntry]",
         {" |+17.00", "=|==========", "T|17.00", "Z|0.00", " |"},
         {" |+12.00", " |+5.00", "=|==========", "T|17.00", "Z|0.00", " |+1.00", " |+17.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case resets the document and then enables memory again, so stored lines never carry
        // from one case into the next.
        doc_.Reset("Untitled(1)");
        doc_.EnableMemory(true);
        Script(c.script);
        EXPECT_EQ(Lines(doc_.MemoryTape()), c.memory);
        // An empty main row list means the case does not check the main tape.
        if (!c.main.empty()) {
            EXPECT_EQ(Lines(&doc_.MainTape()), c.main);
        }
        EXPECT_TRUE(Beeps().empty()) << Beeps().front();
        Beeps().clear();
    }
}

TEST_F(CrossTapeTest, MemoryFunctionsRefuseOrDoNothing) {
    struct Case {
        const char* script;
        bool memoryEnabled;
        std::string beep;
    };
    // Each case expects exactly one beep, with the given text.
    const Case cases[] = {
        {"[MemTotalToEntryLink]", true, std::string(kNoMemoryTotalToLinkText)},
        {"12\n{Go1}[MemPlusEntry][MemTotalToEntry]", true,
         "The entry with the focus highlight must be blank, or contain only an operator character, in order to "
         "receive a number."},
        // Without memory each refuses, said once each.
        {"12+5\n[MemClear]", false, std::string(kMemoryNotEnabledText)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        doc_.Reset("Untitled(1)");
        doc_.EnableMemory(c.memoryEnabled);
        Script(c.script);
        EXPECT_EQ(Beeps(), c.beep.empty() ? Rows{} : Rows{c.beep});
        Beeps().clear();
    }
}

TEST_F(CrossTapeTest, OnTheMemoryTapeOnlyClearAndDeleteLineWork) {
    doc_.EnableMemory(true);
    // Two totals, 17 and 1, are stored, giving a memory total of 18.
    Script("12+5\n[MemPlusTotal]\n1\n[MemPlusTotal]");
    const Rows stored{" |+17.00", " |+1.00", "=|==========", "T|18.00", "Z|0.00", " |"};
    ASSERT_EQ(Lines(doc_.MemoryTape()), stored);
    ASSERT_TRUE(doc_.ShowByName("Memory"));
    // While the memory tape is shown, these three functions leave its rows unchanged.
    Script("[MemPlusTotal][MemPlusEntry][MemTotalToEntry]");
    EXPECT_EQ(Lines(doc_.MemoryTape()), stored);
    // Go1 puts the focus on index 0, the +17.00 line. Deleting it recomputes the memory total to
    // 1.
    Script("{Go1}[MemDeleteLine]");
    EXPECT_EQ(Lines(doc_.MemoryTape()), (Rows{" |+1.00", "=|==========", "T|1.00", "Z|0.00", " |"}));
    // Delete Line needs the memory tape shown.
    ASSERT_TRUE(doc_.ShowByName("Tape"));
    Script("[MemDeleteLine]");
    // From the main tape the delete does nothing, so the five memory rows remain.
    EXPECT_EQ(Lines(doc_.MemoryTape()).size(), 5u);
}

TEST_F(CrossTapeTest, MemoryTotalTakesTheSeriesTotalType) {
    doc_.EnableMemory(true);
    // 1:30 plus 0:45 makes 02:15. The stored value and the memory total keep the time format,
    // while the zero total still prints 0.00.
    Script("1:30+0:45\n[MemPlusTotal]");
    const TCalculator& memory = *doc_.MemoryTape();
    EXPECT_EQ(Lines(&memory), (Rows{" |+02:15", "=|==========", "T|02:15", "Z|0.00", " |"}));
    // Row 3 is the memory total line, after the stored value, an empty row and the separator. It
    // carries the series' total type.
    EXPECT_EQ(memory.Lines().Property(3, LineKey::kTotalType), "T2");
}

// A linked value into an empty memory starts its series (a minus link on the line that holds
// its minus); the next goes before the memory total.
TEST_F(CrossTapeTest, LinksIntoMemoryTakeTheirSourcesValue) {
    struct Case {
        const char* command;
        Rows memory;
    };
    const Case cases[] = {
        {"[MemPlusEntryLink]", {" |+12.00", " |+12.00", "=|==========", "T|24.00", "Z|0.00", " |"}},
        {"[MemMinusEntryLink]", {" |-12.00", " |-12.00", "=|==========", "T|-24.00", "Z|0.00", " |"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        doc_.Reset("Untitled(1)");
        doc_.EnableMemory(true);
        // Go1 moves the focus to index 0, the 12 entry, which becomes the link source for both
        // calls.
        Script("12\n{Go1}");
        Script(c.command);
        Script(c.command);
        const TCalculator& memory = *doc_.MemoryTape();
        EXPECT_EQ(Lines(&memory), c.memory);
        // Both memory entries and the source line on the main tape get a link id.
        EXPECT_FALSE(memory.Lines().Property(0, LineKey::kLinkId).empty());
        EXPECT_FALSE(memory.Lines().Property(1, LineKey::kLinkId).empty());
        EXPECT_FALSE(doc_.MainTape().Lines().Property(0, LineKey::kLinkId).empty());
        EXPECT_TRUE(Beeps().empty()) << Beeps().front();
    }
}

TEST_F(CrossTapeTest, TheMemoryTotalLinksIntoTheCurrentTape) {
    doc_.EnableMemory(true);
    // "12\n" closes a series on the main tape, and its total is stored in memory.
    Script("12\n[MemPlusTotal]");
    const TCalculator& memory = *doc_.MemoryTape();
    // The memory total linked into the line after the zero total.
    Script("\n[MemTotalToEntryLink]");
    // The main tape holds +12, the separator, the total and the zero total at indices 0 to 3. So
    // the linked memory total lands at index 4.
    EXPECT_EQ(doc_.MainTape().Lines().Entries(4), "+12.00");
    EXPECT_FALSE(doc_.MainTape().Lines().Property(4, LineKey::kLinkId).empty());
    // The memory rows are +12.00, the separator and the total, so index 2 is the memory total that
    // got the link.
    EXPECT_FALSE(memory.Lines().Property(2, LineKey::kLinkId).empty());
    EXPECT_TRUE(Beeps().empty()) << Beeps().front();
}

// Picking a memory line to bring into the tape the recall started from, for each kind of tape.
TEST_F(CrossTapeTest, RecallOfAMemoryEntryReturnsToTheTapeItStartedFrom) {
    doc_.EnableMemory(true);
    doc_.EnableSide(true);
    const std::string aux = doc_.AddAuxTape();
    ASSERT_TRUE(doc_.ShowByName("Tape"));
    Script("7+5\n[MemPlusTotal]\n3\n[MemPlusTotal]");
    TCalculator& memory = *doc_.MemoryTape();
    ASSERT_EQ(Lines(&memory), (Rows{" |+12.00", " |+3.00", "=|==========", "T|15.00", "Z|0.00", " |"}));
    // All three tapes are tried in turn. The aux string outlives the loop, so its c_str pointer
    // stays valid.
    for (const char* name : {"Tape", "Side Tape", aux.c_str()}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(doc_.ShowByName(name));
        TCalculator& tape = doc_.CurrentTape();
        // A lone operator leaves the entry open, which is what allows a recall into it.
        Script("+");
        EXPECT_TRUE(Commands().CanDoMemEntryToEntry());
        memory.SetFocusLine(1);
        // The memory rows are +12, +3, the separator, the total, the zero total and a blank line.
        // With the focus on index 1, the call returns 2, the 1-based line number.
        EXPECT_EQ(Commands().SetupForMemEntryToEntry(), 2);
        EXPECT_EQ(doc_.VisibleName(), "Memory");
        // A second setup while the recall is running returns 0.
        EXPECT_EQ(Commands().SetupForMemEntryToEntry(), 0);
        EXPECT_FALSE(doc_.ShowByName("Tape", true));
        EXPECT_EQ(Beeps(), Rows{std::string(kLeaveMemoryDuringRecallText)});
        Beeps().clear();
        Script("[TeardownForMemEntryToEntry][MemEntryToEntry]");
        EXPECT_EQ(&doc_.CurrentTape(), &tape);
        EXPECT_FALSE(doc_.MemoryRecallActive());
        // The recalled +3.00 fills the focus line of the tape the recall started from.
        EXPECT_EQ(tape.Lines().Entries(tape.FocusLine()), "+3.00");
        EXPECT_TRUE(Beeps().empty()) << Beeps().front();
    }
    // A focus line among the last four lines: the recall starts on line 1.
    memory.SetFocusLine(3);
    // Index 3 is the total row, one of the last four of the six memory rows. The recall returns 1
    // and moves the focus to index 0.
    EXPECT_EQ(Commands().SetupForMemEntryToEntry(), 1);
    EXPECT_EQ(memory.FocusLine(), 0);
}

TEST_F(CrossTapeTest, TheRecallLetterNeedsMemoryAndAnOpenEntry) {
    // Without memory, the recall letter is refused.
    Script("e");
    EXPECT_EQ(Beeps(), Rows{std::string(kCannotRecallText)});
    doc_.EnableMemory(true);
    Beeps().clear();
    // An entry that already holds 5 cannot take a recall, even with memory on.
    Script("5e");
    EXPECT_EQ(Beeps(), Rows{std::string(kCannotRecallText)});
    EXPECT_FALSE(doc_.MemoryRecallActive());
    // After "\n" closes the series, the entry is empty, so the letter starts a recall and shows
    // the memory tape.
    Script("\ne");
    EXPECT_TRUE(doc_.MemoryRecallActive());
    EXPECT_EQ(doc_.VisibleName(), "Memory");
}

TEST_F(CrossTapeTest, MemoryTotalsAreAnnotatedAutomatically) {
    struct Case {
        bool annotationsShown;
        bool automatic;
        const char* focusAnnotation;
        const char* totalAnnotation;
        const char* expected;
    };
    // The focus line, index 0, holds 12.50, and row 3 is the total. When automatic, the result is
    // the total annotation, the value and the focus annotation. With both empty it falls back to
    // the "using ... as variable" text. With annotations hidden, both annotations are ignored.
    // Without automatic, only the total annotation is used, and nothing at all when hidden.
    const Case cases[] = {
        {true, true, "", "", "using 12.5 as variable"},
        {false, true, "ignored", "ignored", "using 12.5 as variable"},
        {true, true, "rate", "Rent", "Rent 12.5 rate"},
        {true, false, "rate", "Rent", "Rent"},
        {false, false, "rate", "Rent", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        doc_.Reset("Untitled(1)");
        doc_.EnableMemory(true);
        Script("12.50+3\n");
        TCalculator& tape = doc_.MainTape();
        tape.Lines().SetCell(0, TLineColumn::Annotations, c.focusAnnotation);
        tape.Lines().SetCell(3, TLineColumn::Annotations, c.totalAnnotation);
        Commands().SetAutoAnnotateMemTotal(c.automatic);
        doc_.ShowColumn(TTapeColumn::Annotations, c.annotationsShown);
        tape.SetFocusLine(0);
        EXPECT_EQ(Commands().MemTotalAnnotation(tape), c.expected);
    }
}

TEST_F(CrossTapeTest, SwitchingAutomaticAnnotationOnShowsTheAnnotations) {
    doc_.ShowColumn(TTapeColumn::Annotations, false);
    doc_.EnableMemory(true);
    Commands().SetAutoAnnotateMemTotal(true);
    // Switching automatic annotation on shows the annotations column on both the main and the
    // memory tapes.
    EXPECT_TRUE(doc_.MainTape().IsColumnShown(TTapeColumn::Annotations));
    EXPECT_TRUE(doc_.MemoryTape()->IsColumnShown(TTapeColumn::Annotations));
    Script("4.10\n{Go1}[MemPlusTotal]");
    EXPECT_EQ(doc_.MemoryTape()->Lines().Annotations(0), "using 4.1 as variable");
}

TEST(AnnotationValueTextTest, WritesTheEntryValueWithoutTrailingZeros) {
    const std::pair<const char*, const char*> cases[] = {
        {"+12.50", "12.5"}, {"7.00", "7.0"}, {"X3", "3"}, {"-4.10", "-4.1"}, {"1,234.50", "1234.5"},
        {"12", "12"},       {"1 1/2", "1 1/2"}, {"01:30", "01:30"}, {"", ""},
    };
    // The operator and thousands separators are dropped, and trailing zeros are cut to one decimal
    // digit ("7.00" gives "7.0"). Whole numbers, fractions, times and empty text pass through
    // unchanged.
    for (const auto& [entries, expected] : cases) EXPECT_EQ(AnnotationValueText(entries), expected) << entries;
}

}  // namespace
}  // namespace tally::test
