// The open documents: file numbers, captions, new and close, switching, the first document's
// set-up from the last run, and the commands and relays on the application bus.

#include "file_manager/file_manager_fixture.h"

#include "engine/tape/calculator.h"
#include "events/appl_records.h"
#include "events/file_manager_command_records.h"
#include "events/file_manager_records.h"
#include "foundation/message_records.h"
#include "output/page_model.h"

namespace tally {
namespace {

namespace ev = events;
using test::FileManagerTest;

// With no start file, making the manager opens one document: it takes number 1 and the caption
// "Untitled(1)", holds nothing and has no change. Showing it raises the visible-file event once,
// which the fixture counts.
TEST_F(FileManagerTest, TheFirstDocumentIsUntitledNumberOneAndVisible) {
    TFileManager& manager = Manager();
    ASSERT_EQ(manager.Count(), 1);
    const TOpenFileInfo first = manager.VisibleFile();
    EXPECT_EQ(first.FileNumber, 1);
    EXPECT_EQ(first.FileName, "Untitled(1)");
    EXPECT_EQ(first.TabCaption, "Untitled(1)");
    EXPECT_TRUE(first.Untitled);
    EXPECT_TRUE(first.Empty);
    EXPECT_FALSE(first.Modified);
    EXPECT_EQ(manager.WindowCaption(), "Tallyroll - Untitled(1)");
    EXPECT_EQ(visibleFileChanges_, 1);
}

// Numbers of closed documents come back only when they were the highest.
TEST_F(FileManagerTest, ANewDocumentTakesOneMoreThanTheHighestOpenNumber) {
    // Each case names the document closed out of 1, 2 and 3, and the number the next new document
    // must get.
    struct Case {
        int closed;
        int next;
    };
    // Closing 2 leaves 1 and 3, so the highest open number is 3 and the new one is 4. Closing 3
    // leaves 1 and 2, so 3 is taken again. The manager is reset before each case so both start
    // from a fresh first document.
    for (const Case& c : {Case{2, 4}, Case{3, 3}}) {
        SCOPED_TRACE(c.closed);
        manager_.reset();
        TFileManager& manager = Manager();
        manager.NewFile();
        manager.NewFile();
        ASSERT_TRUE(manager.ViewFile(c.closed));
        manager.CloseCurrentFile();
        EXPECT_EQ(manager.NewFile().FileNumber(), c.next);
        EXPECT_EQ(manager.VisibleFile().FileName, "Untitled(" + std::to_string(c.next) + ")");
        EXPECT_EQ(manager.Count(), 3);
    }
}

// After 1 closes, only 2 is left. Closing that last document must leave a document open. The
// replacement keeps number 2, and its typed entry and memory change are gone.
TEST_F(FileManagerTest, ClosingTheOnlyDocumentLeavesAnEmptyUntitledOneWithItsNumber) {
    TFileManager& manager = Manager();
    manager.NewFile();
    manager.ViewFile(1);
    manager.CloseCurrentFile();
    ASSERT_EQ(Numbers(), std::vector<int>{2});
    Type(manager.Visible(), "5\n");
    manager.Visible().EnableMemory(true);
    manager.CloseCurrentFile();
    const TOpenFileInfo left = manager.VisibleFile();
    EXPECT_EQ(manager.Count(), 1);
    EXPECT_EQ(left.FileNumber, 2);
    EXPECT_EQ(left.TabCaption, "Untitled(2)");
    EXPECT_TRUE(left.Untitled);
    EXPECT_TRUE(left.Empty);
    EXPECT_FALSE(left.Modified);
    // Its parts stay enabled, empty.
    EXPECT_NE(manager.Visible().MemoryTape(), nullptr);
}

// Closing the visible document shows the next one when the first closes, else the previous.
TEST_F(FileManagerTest, ClosingTheVisibleDocumentShowsItsNeighbour) {
    // Documents 1 to 4 are open. Closing 1, the first, shows 2, the next one. Closing 3 shows 2,
    // the previous one. That leaves 2 and 4.
    TFileManager& manager = Manager();
    manager.NewFile();
    manager.NewFile();
    manager.NewFile();
    manager.ViewFile(1);
    manager.CloseCurrentFile();
    EXPECT_EQ(manager.VisibleFile().FileNumber, 2);
    manager.ViewFile(3);
    manager.CloseCurrentFile();
    EXPECT_EQ(manager.VisibleFile().FileNumber, 2);
    EXPECT_EQ(Numbers(), (std::vector<int>{2, 4}));
    // Viewing a closed number fails and leaves the visible document where it was.
    EXPECT_FALSE(manager.ViewFile(3));
    EXPECT_EQ(manager.VisibleFile().FileNumber, 2);
}

// Starting from 1 of three documents, three forward toggles give 2, 3, 1: the last wraps to the
// first. One backward toggle from 1 wraps to 3.
TEST_F(FileManagerTest, TogglingWalksTheOpenDocumentsBothWaysAndWrapsAround) {
    TFileManager& manager = Manager();
    manager.NewFile();
    manager.NewFile();
    manager.ViewFile(1);
    std::vector<int> forward;
    for (int i = 0; i < 3; ++i) {
        manager.ToggleOpenFiles(true);
        forward.push_back(manager.VisibleFile().FileNumber);
    }
    EXPECT_EQ(forward, (std::vector<int>{2, 3, 1}));
    manager.ToggleOpenFiles(false);
    EXPECT_EQ(manager.VisibleFile().FileNumber, 3);
    // Each document keeps its own tapes while another is shown.
    Type(manager.Visible(), "7\n");
    manager.ToggleOpenFiles(true);
    EXPECT_TRUE(Entries(manager.Visible()).empty());
    manager.ToggleOpenFiles(false);
    ASSERT_FALSE(Entries(manager.Visible()).empty());
    EXPECT_EQ(Entries(manager.Visible()).front(), "+7.00");
}

// The 30-character name is cut on its tab to its first 25 characters plus "...", 28 in all. The
// short name and the window caption keep all 30.
TEST_F(FileManagerTest, ALongFileNameIsCutOnItsTabButNotInTheWindowCaption) {
    const std::string name = "abcdefghijklmnopqrstuvwxyz.tly";  // 30 characters
    const std::string fileName = DocumentFile(name, "1\n");
    TFileManager& manager = Manager();
    ASSERT_TRUE(manager.OpenFile(fileName));
    EXPECT_EQ(manager.VisibleFile().TabCaption, "abcdefghijklmnopqrstuvwxy...");
    EXPECT_EQ(manager.VisibleFile().ShortName, name);
    EXPECT_EQ(manager.WindowCaption(), "Tallyroll - " + name);
}

// The first document takes over how the program was left, and that is no change to save.
TEST_F(FileManagerTest, TheFirstDocumentIsSetUpAsTheLastRunEnded) {
    // These settings go in before the first Manager() call, because the manager is made on first
    // use and reads them then.
    settings_.MemoryEnabled = true;
    settings_.SideTapeEnabled = true;
    settings_.AuxTapeIds = "a";
    settings_.TableIds = "a";
    settings_.ShowingLineNumbers = true;
    TTlyFile& first = Manager().Visible();
    // Each setting above turns on one part: memory, side tape, the "a" aux tape, the "a" table,
    // and the line-number column.
    EXPECT_EQ(first.EnabledParts(), DocumentPart::kMainTape | DocumentPart::kMemoryTape | DocumentPart::kSideTape |
                                        DocumentPart::kAuxTapes | DocumentPart::kTables);
    EXPECT_NE(first.TapeByName("Aux A"), nullptr);
    EXPECT_TRUE(first.MainTape().IsColumnShown(TTapeColumn::Line));
    EXPECT_EQ(first.VisibleKind(), TVisibleKind::MainTape);
    // The set-up from settings counts as no change, so closing this document would ask nothing.
    EXPECT_FALSE(first.IsModified());
}

// What the visible document had enabled and shown at the end of a run comes back in the first
// document of the next.
TEST_F(FileManagerTest, TheStateStoredAtTheEndSetsUpTheFirstDocumentOfTheNextRun) {
    // The visible document gets the side tape, aux tapes A and B, one table, the running-total
    // column and no thousands separators. Storing the shutdown state then writes these into the
    // settings.
    TTlyFile& last = Manager().Visible();
    last.EnableSide(true);
    last.AddAuxTape();
    last.AddAuxTape();
    last.AddTableNamed();
    last.ShowColumn(TTapeColumn::RunningTotal, true);
    last.ShowThousands(false);
    Manager().StoreShutdownState();
    // Two aux tapes store as the ids "ab" and one table as "a". Memory was never enabled, so it is
    // stored as off.
    EXPECT_EQ(settings_.AuxTapeIds, "ab");
    EXPECT_EQ(settings_.TableIds, "a");
    EXPECT_FALSE(settings_.MemoryEnabled);
    EXPECT_FALSE(settings_.ShowingTableAnnotations);
    const std::uint8_t parts = last.EnabledParts();

    // Resetting frees the manager and its commands. The next Manager() builds a fresh one that
    // reads what was just stored, as the next run would.
    manager_.reset();
    TTlyFile& next = Manager().Visible();
    EXPECT_EQ(next.EnabledParts(), parts);
    EXPECT_NE(next.TapeByName("Aux B"), nullptr);
    EXPECT_TRUE(next.MainTape().IsColumnShown(TTapeColumn::RunningTotal));
    EXPECT_TRUE(next.MainTape().IsColumnShown(TTapeColumn::TableColumns));
    EXPECT_FALSE(next.MainTape().ShowThousands());
}

// The commands are reached only through the application bus, with the fixture's pair holding the
// manager and its command bus.
TEST_F(FileManagerTest, TheFileCommandsAreServedOnTheApplicationBus) {
    TFileManager& manager = Manager();
    appBus_.Handle(ev::FileMgr_NewFile, nullptr, nullptr);
    EXPECT_EQ(manager.Count(), 2);
    TMedString name;
    appBus_.Handle(ev::FileMgr_GetCurrentFileName, nullptr, &name);
    EXPECT_EQ(name.Value, "Untitled(2)");

    TMedString fileName;
    fileName.Value = DocumentFile("bus.tly", "3\n");
    TMedBoolean opened;
    appBus_.Handle(ev::FileMgr_OpenFile, &fileName, &opened);
    EXPECT_TRUE(opened.Value);
    std::vector<std::string> names;
    TMedStringListPointer list;
    list.List = &names;
    appBus_.Handle(ev::FileMgr_GetListOfOpenFiles, nullptr, &list);
    // Untitled documents are listed by their captions and the opened file by its canonical name,
    // in file-number order.
    EXPECT_EQ(names, (std::vector<std::string>{"Untitled(1)", "Untitled(2)", Canonical(fileName.Value)}));

    TMedInteger number;
    number.Value = 1;
    // Viewing 1 and then toggling back wraps to the last document, 3, the opened file.
    appBus_.Handle(ev::FileMgr_ViewFile, &number, nullptr);
    EXPECT_EQ(manager.VisibleFile().FileNumber, 1);
    appBus_.Handle(ev::FileMgr_ToggleBackOpenFiles, nullptr, nullptr);
    EXPECT_EQ(manager.VisibleFile().FileNumber, 3);

    TMedBoolean on;
    on.Value = true;
    // Enabling memory acts on the visible document, the file opened as 3.
    appBus_.Handle(ev::FileMgr_EnableMemory, &on, nullptr);
    EXPECT_NE(manager.Visible().MemoryTape(), nullptr);
    TMedString tapeName;
    tapeName.Value = "Memory";
    appBus_.Handle(ev::FileMgr_SetVisibleDocByTapeName, &tapeName, nullptr);
    // With the memory tape shown, the menu info reports it by name and kind. No table was added,
    // so there is none.
    TMedFileMgr_FileMenuDecisionInfo menu;
    appBus_.Handle(ev::FileMgr_GetFileMenuDecisionInfo, nullptr, &menu);
    EXPECT_FALSE(menu.HasTable);
    EXPECT_EQ(menu.VisibleName, "Memory");
    EXPECT_EQ(menu.VisibleKind, TVisibleKind::MemoryTape);

    // Tape commands go to the visible document's current tape.
    tapeName.Value = "Tape";
    appBus_.Handle(ev::FileMgr_SetVisibleDocByTapeName, &tapeName, nullptr);
    Type(manager.Visible(), "5\n");
    TMedFileMgr_MenuItemToggleAction_DataIn toggle;
    toggle.Action = "ShowLineNums";
    toggle.Checked = true;
    appBus_.Handle(ev::FileMgr_PerformConfigureTapeAction, &toggle, nullptr);
    EXPECT_TRUE(manager.Visible().MemoryTape()->IsColumnShown(TTapeColumn::Line));
    TMedString action;
    action.Value = "EraseTape";
    // Erasing through the bus empties the visible document.
    appBus_.Handle(ev::FileMgr_PerformEditTapeAction, &action, nullptr);
    EXPECT_TRUE(manager.Visible().IsEmpty());
    // Document 1 never got the line column, so the configure action stayed within the visible
    // document.
    EXPECT_FALSE(manager.DocumentByNumber(1)->MainTape().IsColumnShown(TTapeColumn::Line));

    // Resetting the pair frees the command bus before the manager, and its handlers leave the
    // application bus with it.
    manager_.reset();
    EXPECT_FALSE(appBus_.Exists(ev::FileMgr_NewFile));
}

// Documents ask upward on the file manager's bus; the settings answer on the application bus.
TEST_F(FileManagerTest, WhatDocumentsAskIsRelayedToTheApplicationBus) {
    // Set before the manager is made, so the relayed query reads 4 from the settings on the
    // application bus.
    settings_.SetStartupDecimals(4);
    TFileManager& manager = Manager();
    TMedInteger decimals;
    manager.FileBus().Handle(ev::FileMgr_GetStartupDecimalPlaces, nullptr, &decimals);
    EXPECT_EQ(decimals.Value, 4);
    // Unanswered above, the query is not served and the sender's fallback stays.
    TMedString title;
    title.Value = "fallback";
    // Nothing on the application bus answers this query, so the call reports it unserved and
    // leaves the caller's value untouched.
    EXPECT_FALSE(manager.FileBus().HandleIfExists(ev::FileMgr_GetDefaultTapeTitle, nullptr, &title));
    EXPECT_EQ(title.Value, "fallback");
    // A request a document posts reaches the window's queue.
    TOsMsgVariables message;
    // The document posts the message number, which is the first user message plus the request. The
    // queue receives the request code alone, without the offset.
    message.MessageNumber = requests::kFirstUserMessage + requests::ShowMessageList;
    manager.FileBus().Handle(ev::FileMgr_PostMainFormWindowsMsg, &message, nullptr);
    std::vector<int> codes;
    queue_.Drain([&codes](const TDeferredRequest& request) { codes.push_back(request.Code); });
    EXPECT_EQ(codes, std::vector<int>{requests::ShowMessageList});
}


// The window makes its documents: each comes from the factory with the file manager's bus,
// its number and its caption; one that failed to load is dropped and its number is free.
TEST_F(FileManagerTest, DocumentsAreMadeByTheFactoryOnTheFileManagersBus) {
    // Each document the factory makes is recorded with the parent bus, number and file name it was
    // given.
    struct Made {
        TStMediator* bus;
        int number;
        std::string name;
    };
    std::vector<Made> made;
    // Only the bus and the factory are set, so this manager runs without the fixture's asker,
    // settings or file calls.
    TFileManagerSetup setup;
    setup.ApplicationBus = &appBus_;
    setup.Factory = [&](TTlyFileSetup document) {
        made.push_back({document.ParentBus, document.FileNumber, document.FileName});
        return std::make_unique<TTlyFile>(std::move(document));
    };
    TFileManager manager(std::move(setup));
    // Document 1 now holds an entry, so the failing file is loaded into a new document, number 2,
    // beside it.
    Type(manager.Visible(), "1\n");
    const std::string notOurs = folder_.File("notes.tly");
    test::WriteBytes(notOurs, "[Tallyroll File Version 3]\r\n[TapeData]\r\n1 S )\r\n2 S \r\n");
    // The factory is called a second time for this file before loading fails. The document is then
    // dropped, and the following NewFile gets number 2 again.
    EXPECT_FALSE(manager.OpenFile(notOurs));
    manager.NewFile();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].bus, &manager.FileBus());
    EXPECT_EQ(made[1].number, 2);
    EXPECT_EQ(made[1].name, Canonical(notOurs));
    EXPECT_EQ(made[2].number, 2);
    EXPECT_EQ(made[2].name, "Untitled(2)");
    EXPECT_EQ(manager.Count(), 2);
}

// Once a document's tab strip is gone and one file is open, the window recomputes its width.
TEST_F(FileManagerTest, TabsNotShowingAsksTheWindowForItsWidthOnlyWithOneFileOpen) {
    TFileManager& manager = Manager();
    // The lambda sends the tabs-not-showing notice up the file bus and returns the codes of every
    // request posted to the window's queue.
    const auto posted = [this, &manager] {
        manager.FileBus().Handle(events::FileMgr_OnFilesDocTabsNotShowing, nullptr, nullptr);
        std::vector<int> codes;
        queue_.Drain([&codes](const TDeferredRequest& request) { codes.push_back(request.Code); });
        return codes;
    };
    // With one document open, exactly one request is posted. With two open, none is.
    EXPECT_EQ(posted(), std::vector<int>{125});
    manager.NewFile();
    EXPECT_TRUE(posted().empty());
}

// The general options reach every open document, and the auxiliary tapes still to come.
TEST_F(FileManagerTest, GeneralOptionsReachEveryTapeOfEveryOpenDocument) {
    TFileManager& manager = Manager();
    // Document 1 gets an aux tape before the options arrive, and document 2 is made before them
    // too.
    manager.Visible().AddAuxTape();
    manager.NewFile();
    TGenlOptionsVariables options;
    options.AutoIncreaseDecimalPlaces = false;
    options.AutoSetTotalType = false;
    options.GrandTotalColor = 0x112233;
    options.ZeroTotalLineColor = 0x445566;
    options.GroupTotalCreationDisplayState = "ST";
    options.GrandTotalCreationDisplayState = "GT";
    appBus_.Handle(ev::FileMgr_ApplyGenlOptions, &options, nullptr);
    // This aux tape is made after the options, to show what a later tape takes.
    const std::string comingAux = manager.DocumentByNumber(1)->AddAuxTape();
    ASSERT_FALSE(comingAux.empty());

    // The three enabled tapes of document 1 (main, first aux, later aux) plus document 2's main
    // tape make four.
    std::vector<TCalculator*> tapes = manager.DocumentByNumber(1)->EnabledTapes();
    tapes.push_back(&manager.DocumentByNumber(2)->MainTape());
    ASSERT_EQ(tapes.size(), 4U);
    for (const TCalculator* tape : tapes) {
        SCOPED_TRACE(tape->TapeName());
        // Colours and the two display states reach every tape, the later aux tape included.
        EXPECT_EQ(tape->Colors().GrandTotal, 0x112233U);
        EXPECT_EQ(tape->Colors().ZeroTotal, 0x445566U);
        EXPECT_EQ(tape->GroupTotalCreationDisplayState(), "ST");
        EXPECT_EQ(tape->GrandTotalCreationDisplayState(), "GT");
        // The tape made after the options takes the manager's defaults for its own options.
        if (tape->TapeName() == comingAux) continue;
        // The two auto options are checked only on tapes that were open when the options came.
        EXPECT_FALSE(tape->AutoIncreaseDecimalPlaces());
        EXPECT_FALSE(tape->AutoSetTotalType());
    }
    // Display options change nothing the file keeps.
    EXPECT_FALSE(manager.DocumentByNumber(2)->IsModified());
}

// The defaults of new tapes reach the open tapes still holding the former ones, the total lines
// there showing their counts at once; a tape's own choice stays. Every tape grid gets the font
// and the highlight.
TEST_F(FileManagerTest, NewTapeDefaultsReachTheOpenTapesStillHoldingTheFormerOnes) {
    // Open tapes start from this former default, manual start, because the manager is made after
    // it is set.
    settings_.SetDefaultDataEntry(DataEntryOption::kManualStart);
    TFileManager& manager = Manager();
    TTlyFile& first = manager.Visible();
    // Typing "1+2" gives the main tape a total line over two items. Its indicator is checked
    // below.
    first.EnableMemory(true);
    Type(first, "1+2\n");
    TTlyFile& second = manager.NewFile();
    // Document 2's main tape gets its own choices, adding machine and grand-total count, which the
    // new defaults must not overwrite.
    second.MainTape().SetDataEntryOption(DataEntryOption::kAddingMachine);
    second.MainTape().SetShowGrandTotalItemCount(true);
    TTlyFile& untouched = manager.NewFile();

    TGenlOptionsVariables options;
    options.DefaultDataEntry = DataEntryOption::kAutoStart;
    options.ShowSeriesTotalItemCount = true;
    options.ShowGroupTotalItemCount = true;
    options.TapeScreenFont = {.Name = "Mono", .Size = 14};
    options.FocusHighlightColor = 0x123456;
    appBus_.Handle(ev::FileMgr_ApplyGenlOptions, &options, nullptr);

    struct Case {
        const TCalculator* tape;
        int option;
        bool seriesCount, grandCount;
    };
    // The first main tape held the former default, so it moves to auto start. The second keeps
    // adding machine. Only the second turned the grand count on.
    const Case cases[] = {
        {&first.MainTape(), DataEntryOption::kAutoStart, true, false},
        {first.MemoryTape(), DataEntryOption::kManualStart, true, false},  // the memory tape's is fixed
        {&second.MainTape(), DataEntryOption::kAddingMachine, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tape->TapeName());
        EXPECT_EQ(c.tape->DataEntryOption(), c.option);
        EXPECT_EQ(c.tape->ShowSeriesTotalItemCount(), c.seriesCount);
        EXPECT_TRUE(c.tape->ShowGroupTotalItemCount());
        EXPECT_EQ(c.tape->ShowGrandTotalItemCount(), c.grandCount);
    }
    const TLineStore& lines = first.MainTape().Lines();
    bool countShown = false;
    // After the options, some line of the first main tape must show "T(2)", the total with its
    // item count of two.
    for (LineIndex line = 0; line < lines.LineCount(); ++line) countShown |= lines.Indicator(line) == "T(2)";
    EXPECT_TRUE(countShown);
    // The file keeps a tape's options: the document changed.
    EXPECT_TRUE(untouched.IsModified());
    // Every document's pages, the untouched one included, get the font and the highlight colour.
    for (const TTlyFile* document : {&first, &second, &untouched}) {
        const auto& pages = dynamic_cast<const HeadlessDocumentPages&>(document->Pages());
        EXPECT_EQ(pages.TapeFont().Name, "Mono");
        EXPECT_EQ(pages.TapeFocusColor(), 0x123456U);
    }
}

// The layout notice marks only the visible document, number 2, as changed.
TEST_F(FileManagerTest, PageLayoutCommandsMarkTheVisibleDocumentChanged) {
    TFileManager& manager = Manager();
    manager.NewFile();
    appBus_.Handle(ev::FileMgr_PageLayoutSettingsApplied, nullptr, nullptr);
    EXPECT_TRUE(manager.Visible().IsModified());
    EXPECT_FALSE(manager.DocumentByNumber(1)->IsModified());

    manager.ViewFile(1);
    TTlyFile& document = manager.Visible();
    // A table is added and shown, so the orientation command applies to the table report.
    ASSERT_TRUE(document.ShowByName(document.AddTableNamed()));
    TMedInteger orientation;
    // Only 0 (portrait) and 1 (landscape) are orientations.
    orientation.Value = 2;
    // Value 2 is not an orientation, so the table keeps Portrait.
    appBus_.Handle(ev::gstrFileMgr_SetCurrDocPageOrient, &orientation, nullptr);
    EXPECT_EQ(document.TableReportProps().Orientation(), "Portrait");
    orientation.Value = 1;
    appBus_.Handle(ev::gstrFileMgr_SetCurrDocPageOrient, &orientation, nullptr);
    // Setting landscape on the shown table changes only the table report. The tape report stays
    // Portrait.
    EXPECT_EQ(document.TableReportProps().Orientation(), "Landscape");
    EXPECT_EQ(document.TapeReportProps().Orientation(), "Portrait");
    // The change mark is cleared first, so the next check proves that the tape's orientation
    // change sets it again.
    document.ClearModified();
    document.ShowByName("Tape");
    appBus_.Handle(ev::gstrFileMgr_SetCurrDocPageOrient, &orientation, nullptr);
    EXPECT_EQ(document.TapeReportProps().Orientation(), "Landscape");
    EXPECT_TRUE(document.IsModified());
}

}  // namespace
}  // namespace tally
