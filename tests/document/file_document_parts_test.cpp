// Enabling and disabling the parts of a document, its bus fallbacks and its state queries.
#include "document_test_fixture.h"
#include "events/event_catalogue.h"
#include "events/file_document_records.h"
#include "foundation/message_records.h"
#include "links/link_manager.h"
#include "links/link_test_fixture.h"
#include "table/table_manager.h"
#include "tapes/auxiliary_calculator_manager.h"

namespace tally::test {
namespace {

using Captions = std::vector<std::string>;

// Enabling the memory tape a second time must reuse the tape it made, with no second page. The tab
// strip is hidden while only the main tape's page exists and shown once the memory page joins it.
TEST_F(DocumentTest, EnablingMemoryTwiceKeepsOneMemoryTapeAndDisablingItWhileVisibleShowsTheMainTapeFirst) {
    int tabsHidden = 0;
    // Counts the notices sent up to the file bus when the tab strip goes away; exactly one is
    // expected after the memory tape is disabled.
    fileBus_.Add(events::FileMgr_OnFilesDocTabsNotShowing, [&tabsHidden] { ++tabsHidden; });
    EXPECT_FALSE(pages_.TabStripShown());
    doc_.EnableMemory(true);
    TCalculator* memory = doc_.MemoryTape();
    doc_.EnableMemory(true);
    // EnableMemoryTape hands back the tape that already exists, so the pointer taken after the
    // first enable stays valid.
    EXPECT_EQ(&doc_.EnableMemoryTape(), memory);
    EXPECT_EQ(pages_.Captions(), (Captions{"&Tape", "&Memory"}));
    EXPECT_TRUE(pages_.TabStripShown());
    EXPECT_EQ(doc_.EnabledParts(), DocumentPart::kMainTape | DocumentPart::kMemoryTape);
    EXPECT_EQ(doc_.TapeById('m'), memory);

    ASSERT_TRUE(doc_.ShowByName("Memory"));
    EXPECT_EQ(doc_.VisibleKind(), TVisibleKind::MemoryTape);
    EXPECT_EQ(&doc_.CurrentTape(), memory);
    // The memory tape is the visible and current tape here. Disabling it has to move the view and
    // the current tape to the main tape before the memory tape goes, so neither points at a
    // removed tape.
    doc_.EnableMemory(false);
    EXPECT_EQ(doc_.VisibleKind(), TVisibleKind::MainTape);
    EXPECT_EQ(&doc_.CurrentTape(), &doc_.MainTape());
    EXPECT_EQ(pages_.ActivePage(), pages_.PageWithCaption("&Tape"));
    EXPECT_EQ(doc_.MemoryTape(), nullptr);
    EXPECT_EQ(doc_.TapeById('m'), nullptr);
    EXPECT_EQ(pages_.Captions(), Captions{"&Tape"});
    EXPECT_FALSE(pages_.TabStripShown());
    EXPECT_EQ(tabsHidden, 1);
    EXPECT_EQ(doc_.EnabledParts(), DocumentPart::kMainTape);
}

// Column choices made on the main tape are copied into tapes created later. Here those are the
// side tape and the auxiliary tape, and both are checked.
TEST_F(DocumentTest, NewTapesTakeTheMainTapesColumnChoices) {
    doc_.ShowColumn(TTapeColumn::RunningTotal, true);
    doc_.ShowColumn(TTapeColumn::Annotations, false);
    doc_.EnableSide(true);
    ASSERT_EQ(doc_.AddAuxTape("Aux B"), "Aux B");
    TCalculator* aux = doc_.TapeByName("Aux B");
    for (const TCalculator* tape : {doc_.SideTape(), aux}) {
        EXPECT_TRUE(tape->IsColumnShown(TTapeColumn::RunningTotal)) << tape->TapeName();
        EXPECT_FALSE(tape->IsColumnShown(TTapeColumn::Annotations)) << tape->TapeName();
    }
    // An added auxiliary tape comes forward.
    EXPECT_EQ(doc_.VisibleName(), "Aux B");
    // The auxiliary manager's current tape follows the added tape, matching the page that came
    // forward.
    EXPECT_EQ(doc_.AuxManager().Current(), aux);
}

// TableColumnsShown gives one flag per enabled tape: main, memory, side, then the auxiliary tape.
// Adding the first table turns the table columns on for all four, and all tables share the single
// "Table" page. Removing the last one turns them off again.
TEST_F(DocumentTest, AddingATableShowsTableColumnsOnEveryTapeAndRemovingTheLastHidesThem) {
    doc_.EnableMemory(true);
    doc_.EnableSide(true);
    ASSERT_FALSE(doc_.AddAuxTape().empty());
    EXPECT_EQ(TableColumnsShown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(doc_.AddTableNamed(), "Table A");
    EXPECT_EQ(TableColumnsShown(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(pages_.Captions(), (Captions{"&Tape", "&Memory", "&Side Tape", "Aux A", "Table"}));
    EXPECT_NE(doc_.EnabledParts() & DocumentPart::kTables, 0);

    ASSERT_TRUE(doc_.ShowByName("Table A"));
    EXPECT_EQ(doc_.VisibleKind(), TVisibleKind::Table);
    // With a table showing, the current tape stays the main tape, so typed keys still have a tape
    // to go to.
    EXPECT_EQ(&doc_.CurrentTape(), &doc_.MainTape());
    doc_.RemoveTable("Table A");
    EXPECT_EQ(TableColumnsShown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(doc_.VisibleKind(), TVisibleKind::MainTape);
    EXPECT_EQ(doc_.EnabledParts() & DocumentPart::kTables, 0);
    EXPECT_TRUE(doc_.Tables().empty());
}

TEST_F(DocumentTest, ARefusedCreationLeavesNoPageAndNoBit) {
    ASSERT_EQ(doc_.AddAuxTape("Aux A"), "Aux A");
    ASSERT_EQ(doc_.AddTableNamed(), "Table A");
    // The flag is cleared first so that a refused creation which still marked the document as
    // changed would be caught.
    doc_.ClearModified();
    const Captions before = pages_.Captions();
    const std::uint8_t parts = doc_.EnabledParts();
    struct Case {
        const char* what;
        std::function<bool()> refused;
    };
    const Case cases[] = {
        {"a taken auxiliary name", [this] { return doc_.AddAuxiliaryTape("Aux A") == nullptr; }},
        {"a reserved letter", [this] { return doc_.AddAuxiliaryTape("Aux M") == nullptr; }},
        {"a malformed name", [this] { return doc_.AddAuxTape("Aux CC").empty(); }},
        {"a second table", [this] { return doc_.AddTable("Table A") == nullptr; }},
    };
    // Each refusal is checked for every side effect: no new caption, no new part bit and no change
    // mark.
    for (const Case& c : cases) {
        EXPECT_TRUE(c.refused()) << c.what;
        EXPECT_EQ(pages_.Captions(), before) << c.what;
        EXPECT_EQ(doc_.EnabledParts(), parts) << c.what;
        EXPECT_FALSE(doc_.IsModified()) << c.what;
    }
    EXPECT_EQ(doc_.AuxManager().Count(), 1);
    EXPECT_EQ(doc_.Tables().size(), 1u);

    // On a fresh document the refusals leave the auxiliary and table bits clear.
    TTlyFile fresh;
    EXPECT_EQ(fresh.AddAuxiliaryTape("Aux H"), nullptr);
    EXPECT_EQ(fresh.AddTable("Table B"), nullptr);
    EXPECT_EQ(fresh.EnabledParts(), DocumentPart::kMainTape);
    EXPECT_TRUE(fresh.Tables().empty());
}

// Link 1 has its source on the main tape and its destination on the auxiliary tape. Removing the
// auxiliary tape must also strip the link id from the main tape's first line, so no half of a link
// is left behind.
TEST_F(DocumentTest, RemovingAnAuxiliaryTapeTakesItsPageAndItsLinks) {
    TCalculator* aux = doc_.AddAuxiliaryTape("Aux A");
    ASSERT_NE(aux, nullptr);
    ReplaceTapeLines(doc_.MainTape(), {{" ", "+5.00", Lid("AS+", 1)}, {" ", ""}});
    ReplaceTapeLines(*aux, {{" ", "+5.00", Lid("AD+", 1)}, {" ", ""}});
    doc_.RemoveAuxTape("Aux A");
    EXPECT_EQ(doc_.AuxManager().Count(), 0);
    EXPECT_EQ(doc_.EnabledParts(), DocumentPart::kMainTape);
    EXPECT_EQ(pages_.Captions(), Captions{"&Tape"});
    EXPECT_EQ(doc_.VisibleKind(), TVisibleKind::MainTape);
    EXPECT_EQ(doc_.MainTape().Lines().Property(0, LineKey::kLinkId), "");
}

// With nothing on the file bus answering, the document bus gives its own fallbacks: 20 table data
// columns and 2 decimal places.
TEST_F(DocumentTest, DocumentEventsAnswerWithTheirFallbacksWhenNobodyAboveAnswers) {
    TStMediator& bus = doc_.DocumentBus();
    TMedInteger maxColumns;
    bus.Handle(events::FileObj_GetMaxTableDataCols, nullptr, &maxColumns);
    EXPECT_EQ(maxColumns.Value, 20);
    TMedInteger decimals;
    bus.Handle(events::FileObj_GetStartupDecimalPlaces, nullptr, &decimals);
    EXPECT_EQ(decimals.Value, 2);
    // A query the document passes upward is not served while nobody above answers it.
    TMedBoolean confirm;
    confirm.Value = true;
    // No handler is registered for this query yet. HandleIfExists reports false and leaves the
    // caller's value, true here, untouched.
    EXPECT_FALSE(bus.Exists(events::FileObj_ConfirmDeleteTableCol));
    EXPECT_FALSE(bus.HandleIfExists(events::FileObj_ConfirmDeleteTableCol, nullptr, &confirm));
    EXPECT_TRUE(confirm.Value);
    TMedObjectReference main;
    bus.Handle(events::FileObj_GetMainTapeCalcObject, nullptr, &main);
    EXPECT_EQ(main.ObjRef, &doc_.MainTape());
    TMedChar id;
    id.Value = 's';
    TMedFileObj_CalculatorObject_Out tape;
    // The tape id 's' finds no tape until the side tape is enabled. After that the same query
    // returns the side tape.
    bus.Handle(events::FileObj_GetCalcObjectByTapeId, &id, &tape);
    EXPECT_EQ(tape.Tape, nullptr);
    doc_.EnableSide(true);
    bus.Handle(events::FileObj_GetCalcObjectByTapeId, &id, &tape);
    EXPECT_EQ(tape.Tape, doc_.SideTape());

    // Answered above, the answers come from there.
    fileBus_.Add(events::FileMgr_GetMaxTableDataCols, [](TMedInteger* out) {
        out->Value = 35;
    });
    fileBus_.Add(events::FileMgr_GetDefaultTapeTitle, [](TMedString* out) {
        out->Value = "Expenses";
    });
    bus.Handle(events::FileObj_GetMaxTableDataCols, nullptr, &maxColumns);
    EXPECT_EQ(maxColumns.Value, 35);
    TMedString title;
    bus.Handle(events::FileObj_GetDefaultTapeTitle, nullptr, &title);
    EXPECT_EQ(title.Value, "Expenses");
    // Registering the confirmation above makes the query served as well, and the document passes
    // on the answer false.
    fileBus_.Add(events::FileMgr_ConfirmDeleteTableCol, [](TMedBoolean* out) { out->Value = false; });
    bus.Handle(events::FileObj_ConfirmDeleteTableCol, nullptr, &confirm);
    EXPECT_FALSE(confirm.Value);
}

TEST_F(DocumentTest, NewPartsTakeTheSettingsAnsweredAbove) {
    fileBus_.Add(events::FileMgr_GetTapeFocusHighlightColor, [](TMedColor* out) {
        out->Value = 0x00FF00;
    });
    fileBus_.Add(events::FileMgr_GetZeroTotalLineColor, [](TMedColor* out) {
        out->Value = 0x123456;
    });
    fileBus_.Add(events::FileMgr_GetStartupRoundingMethod, [](TMedInteger* out) {
        out->Value = 1;
    });
    fileBus_.Add(events::FileMgr_GetGroupTotalCreationDisplayState, [](TMedString* out) {
        out->Value = "ST";
    });
    fileBus_.Add(events::FileMgr_GetGrandTotalCreationDisplayState, [](TMedString* out) {
        out->Value = "GT";
    });
    // This document is built after the handlers are in place, unlike doc_, which shares the same
    // bus. So every part created here takes the answered colours, focus colour, rounding method
    // and total display states.
    TTlyFileSetup setup;
    setup.ParentBus = &fileBus_;
    TTlyFile document(std::move(setup));
    EXPECT_EQ(document.RoundingMethod(), TRoundingMethod::Even);
    EXPECT_EQ(document.MainTape().Colors().ZeroTotal, 0x123456u);
    EXPECT_EQ(document.AddTable({})->FocusColor(), 0x00FF00u);
    TCalculator* aux = document.AddAuxiliaryTape("Aux A");
    EXPECT_EQ(aux->Colors().ZeroTotal, 0x123456u);
    for (TCalculator* tape : {&document.MainTape(), &document.EnableMemoryTape(), aux}) {
        EXPECT_EQ(tape->GroupTotalCreationDisplayState(), "ST") << tape->TapeName();
        EXPECT_EQ(tape->GrandTotalCreationDisplayState(), "GT") << tape->TapeName();
    }
    // Unanswered, the zero total lines are light grey and new totals a single line.
    EXPECT_EQ(doc_.MainTape().Colors().ZeroTotal, 0xC0C0C0u);
    EXPECT_EQ(doc_.MainTape().GrandTotalCreationDisplayState(), "SL");
}

// The changed mark and emptiness are separate. Enabling a tape changes the structure without
// adding content, while typing a line does both. A document-wide setting such as rounding also
// marks the document as changed.
TEST_F(DocumentTest, EmptyAndModifiedFollowTheTapesTheTableAndTheStructure) {
    EXPECT_TRUE(doc_.IsEmpty());
    EXPECT_FALSE(doc_.IsModified());
    doc_.EnableMemory(true);
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_TRUE(doc_.IsEmpty());
    doc_.ClearModified();
    EXPECT_FALSE(doc_.IsModified());

    TCalculator* aux = doc_.AddAuxiliaryTape("Aux D");
    doc_.ClearModified();
    Type(*aux, "5\n");
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_FALSE(doc_.IsEmpty());
    doc_.ClearModified();
    doc_.SetRoundingMethod(TRoundingMethod::Even);
    EXPECT_TRUE(doc_.IsModified());

    // Reset renames the document, empties it and clears the mark. It keeps the parts already
    // enabled, here the memory tape and one auxiliary tape, and shows the main tape.
    doc_.Reset("Untitled(2)");
    EXPECT_TRUE(doc_.IsEmpty());
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(doc_.FileName(), "Untitled(2)");
    EXPECT_NE(doc_.MemoryTape(), nullptr);
    EXPECT_EQ(doc_.AuxManager().Count(), 1);
    EXPECT_EQ(doc_.VisibleKind(), TVisibleKind::MainTape);
}

// The rounding method is set before the side and auxiliary tapes exist. Those tapes take it on
// creation, as well as the tapes that were already enabled.
TEST_F(DocumentTest, RoundingMethodReachesEveryTapeAndLaterTapes) {
    doc_.EnableMemory(true);
    doc_.SetRoundingMethod(TRoundingMethod::Even);
    doc_.EnableSide(true);
    TCalculator* aux = doc_.AddAuxiliaryTape("Aux A");
    for (const TCalculator* tape : doc_.EnabledTapes()) {
        EXPECT_EQ(tape->RoundingMethod(), TRoundingMethod::Even) << tape->TapeName();
    }
    EXPECT_EQ(aux->RoundingMethod(), TRoundingMethod::Even);
}

TEST_F(DocumentTest, FinishLoadRefusesAStoredCircleOfLinksAndClearsTheFlagsOtherwise) {
    ReplaceTapeLines(doc_.MainTape(),
                     {{" ", "+1.00", Lid("AD+", 1)}, {"=", "=========="}, {"T", "1.00", Lid("AS+", 1)}, {"Z", "0.00"},
                      {" ", ""}});
    EXPECT_EQ(doc_.FinishLoad(), "The links in the file form a circle: T1 to T3 to T1.");

    // These lines replace the circle. The memory tape's first line is the source of link 2 with
    // +4.00, and the main tape's first line is its destination, stored as +1.00.
    TCalculator& memory = doc_.EnableMemoryTape();
    ReplaceTapeLines(memory, {{" ", "+4.00", Lid("AS+", 2)}, {"=", "=========="}, {"T", "4.00"}, {"Z", "0.00"}, {" ", ""}});
    ReplaceTapeLines(doc_.MainTape(), {{" ", "+1.00", Lid("AD+", 2)}, {" ", "+2.00"}, {" ", ""}});
    // The flag is forced on so the test can show that a successful FinishLoad clears it.
    doc_.MainTape().SetModified(true);
    EXPECT_EQ(doc_.FinishLoad(), "");
    EXPECT_FALSE(doc_.IsModified());
    // The destination took its source's value and the main tape recomputed its running value.
    EXPECT_EQ(doc_.MainTape().Lines().Entries(0), "+4.00");
}

}  // namespace
}  // namespace tally::test
