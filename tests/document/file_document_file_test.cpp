// The document saving itself and being opened from its file: a fresh document takes the
// place of the open one only when the whole file was read; a failed save keeps the work marked
// as modified and the old file as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/file_document.h"
#include "document/posted_requests.h"
#include "engine/tape/entry_line_index.h"
#include "engine/tape_route_typing.h"
#include "events/event_catalogue.h"
#include "links/link_test_fixture.h"
#include "platform/failing_file_calls.h"
#include "platform/ordinary_user.h"
#include "platform/temp_folder.h"
#include "tly/tly_document_dump.h"
#include "tly/tly_full_document.h"

namespace tally::test {
namespace {

class DocumentFileTest : public ::testing::Test {
protected:
    DocumentFileTest() : notifier_(platform_) { ServePostedRequests(fileBus_, queue_); }

    // Every document gets pages of its own, as the window gives each document its page control.
    TTlyFileSetup DocumentSetup() {
        TTlyFileSetup setup;
        setup.ParentBus = &fileBus_;
        setup.Clipboard = &clipboard_;
        setup.OwnPages = std::make_unique<HeadlessDocumentPages>();
        return setup;
    }

    // Types into the tapes of one document, running the requests they post as the window does.
    struct TTypist {
        DocumentFileTest& Test;
        TTlyFile& Document;
        void Type(TCalculator& tape, std::string_view keys) {
            TypeKeys(tape, keys, [this] { RunRequests(Document.MainTape()); });
        }
        void RunRequests(TCalculator&) {
            Test.queue_.Drain([this](const TDeferredRequest& request) { Document.RunRequest(request); });
        }
    };

    // A circle of links no file may hold: line 1 takes its value from line 3, which totals line 1.
    static void FillCircleOfLinks(TTlyFile& document) {
        ReplaceTapeLines(document.MainTape(), {{" ", "+1.00", Lid("AD+", 1)},
                                               {"=", "=========="},
                                               {"T", "1.00", Lid("AS+", 1)},
                                               {"Z", "0.00"},
                                               {" ", ""}});
    }

    TBeepRecordingPlatform platform_;
    TInstalledNotifier notifier_;
    TStMediator fileBus_;
    TDeferredRequestQueue queue_;
    HeadlessClipboard clipboard_;
    TTempFolder folder_;
};

TEST_F(DocumentFileTest, AFullDocumentSavesAndOpensEqualAndSavesAgainToTheSameBytes) {
    TTlyFile original(DocumentSetup());
    TTypist typist{*this, original};
    FillFullDocument(original, typist);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(original.IsModified());
    EXPECT_FALSE(original.HasFile());
    // Without a file of its own there is nothing to save to.
    EXPECT_FALSE(original.Save().Ok);
    EXPECT_FALSE(std::filesystem::exists(original.FileName()));

    const std::string first = folder_.File("first.tly");
    const TTlyFileResult saved = original.SaveAs(first);
    ASSERT_TRUE(saved.Ok) << saved.Reason;
    EXPECT_EQ(original.FileName(), first);
    EXPECT_TRUE(original.HasFile());
    EXPECT_FALSE(original.IsModified());

    TOpenedTlyFile opened = OpenTlyFile(DocumentSetup(), first);
    ASSERT_TRUE(opened.Document) << opened.Reason;
    TTlyFile& copy = *opened.Document;
    EXPECT_EQ(copy.FileName(), first);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(copy.EnabledParts(), original.EnabledParts());
    EXPECT_EQ(DumpDocument(copy), DumpDocument(original));

    const std::string second = folder_.File("second.tly");
    ASSERT_TRUE(copy.SaveAs(second).Ok);
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

// The file's tables and auxiliary tapes are read as parts, not added as by the user: the table
// column stays as saved and the document opens on its main tape, without telling the window.
TEST_F(DocumentFileTest, OpeningKeepsTheSavedColumnsAndShowsTheMainTape) {
    TTlyFile original(DocumentSetup());
    TTypist{*this, original}.Type(original.MainTape(), "12+3\n");
    ASSERT_EQ(original.AddTableNamed(), "Table A");
    ASSERT_FALSE(original.AddAuxTape().empty());
    EXPECT_EQ(original.VisibleKind(), TVisibleKind::AuxTape);
    original.ShowColumn(TTapeColumn::TableColumns, false);
    ASSERT_TRUE(original.ShowByName("Tape"));
    const std::string file = folder_.File("parts.tly");
    ASSERT_TRUE(original.SaveAs(file).Ok);

    auto fresh = std::make_unique<TTlyFile>(DocumentSetup());
    std::vector<std::string> upward;
    fileBus_.Add(events::FileMgr_ShowTableColumnsState,
                 [&upward](const TMedBoolean*) { upward.emplace_back(events::FileMgr_ShowTableColumnsState.Name); });
    fileBus_.Add(events::FileMgr_VisibleDocumentChanged,
                 [&upward] { upward.emplace_back(events::FileMgr_VisibleDocumentChanged.Name); });
    TOpenedTlyFile opened = OpenTlyFileInto(std::move(fresh), file);
    ASSERT_TRUE(opened.Document) << opened.Reason;
    TTlyFile& copy = *opened.Document;
    EXPECT_EQ(copy.EnabledParts(), original.EnabledParts());
    for (const TCalculator* tape : copy.EnabledTapes()) {
        EXPECT_FALSE(tape->IsColumnShown(TTapeColumn::TableColumns)) << tape->TapeName();
        // Flagged at the load, not at the first key or menu opening after it.
        EXPECT_TRUE(tape->EntryLines().IsCurrent()) << tape->TapeName();
    }
    EXPECT_EQ(copy.VisibleKind(), TVisibleKind::MainTape);
    EXPECT_EQ(copy.VisibleName(), "Tape");
    EXPECT_EQ(&copy.CurrentTape(), &copy.MainTape());
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(upward, std::vector<std::string>{});
}

TEST_F(DocumentFileTest, AFailedOpenAnswersNoDocumentAndLeavesTheOpenOneAsItWas) {
    TTlyFile open(DocumentSetup());
    TTypist{*this, open}.Type(open.MainTape(), "12+3\n");
    const std::string name = open.FileName();
    const std::string content = DumpDocument(open);

    TTlyFile circle(DocumentSetup());
    FillCircleOfLinks(circle);
    const std::string circleFile = folder_.File("circle.tly");
    ASSERT_TRUE(circle.SaveAs(circleFile).Ok);
    const std::string notOurs = folder_.File("notes.tly");
    WriteBytes(notOurs, "shopping list\r\n");

    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {folder_.File("missing.tly"),
         "Cannot open file \"" + folder_.File("missing.tly") + "\".  The file does not exist."},
        {notOurs, "Cannot open file \"" + notOurs + "\".  It is not a Tallyroll file."},
        {folder_.Path().string(),
         "Cannot open file \"" + folder_.Path().string() + "\".  It cannot be read: Is a directory."},
        {circleFile, "Cannot open file \"" + circleFile + "\".  The links in the file form a circle: T1 to T3 to T1."},
    };
    for (const Case& c : cases) {
        const TOpenedTlyFile opened = OpenTlyFile(DocumentSetup(), c.file);
        EXPECT_EQ(opened.Document, nullptr) << c.file;
        EXPECT_EQ(CannotOpenFileMessage(c.file, opened.Reason), c.message);
    }
    EXPECT_EQ(open.FileName(), name);
    EXPECT_EQ(DumpDocument(open), content);
    EXPECT_TRUE(open.IsModified());
}

// A file may hold a destination whose value differs from its source's (edited by hand, or
// saved before its source changed): opening gives it the source's value, and every total over
// it follows, down a chain of links and into a group total.
TEST_F(DocumentFileTest, OpeningBringsStaleDestinationsAndTheTotalsOverThemUpToDate) {
    TTlyFile original(DocumentSetup());
    TCalculator& main = original.MainTape();
    ReplaceTapeLines(main, {{" ", "+12.50", Lid("AS+", 1)}, {"=", "=========="}, {"T", "12.50"}, {"Z", "0.00"},
                            {" ", "+12.50", Lid("AD+", 1)}, {" ", "+2.00"}, {"=", "=========="},
                            {"T", "14.50", Lid("AS+", 2)}, {"Z", "0.00"}, {" ", ""}});
    ASSERT_TRUE(main.InsertGroupTotalAt(main.LastLine()));
    const std::string aux = original.AddAuxTape();
    ASSERT_FALSE(aux.empty());
    ReplaceTapeLines(*original.TapeByName(aux), {{" ", "+14.50", Lid("AD+", 2)}, {"=", "=========="},
                                                 {"T", "14.50"}, {"Z", "0.00"}, {" ", ""}});
    const std::string file = folder_.File("stale.tly");
    ASSERT_TRUE(original.SaveAs(file).Ok);
    // The destination of link 1 and everything that follows from it, stored stale.
    std::string text = ReadBytes(file);
    const auto replaceAfter = [&text](std::string_view after, std::string_view from, std::string_view to) {
        const std::size_t at = text.find(from, text.find(after));
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replaceAfter("[TapeData]", "5 E +12.50", "5 E +1.00");
    replaceAfter("[TapeData]", "8 E 14.50", "8 E 3.00");
    replaceAfter("[TapeData]", " E 27.00", " E 15.50");
    replaceAfter(aux + "TapeData]", "1 E +14.50", "1 E +3.00");
    replaceAfter(aux + "TapeData]", "3 E 14.50", "3 E 3.00");
    WriteBytes(file, text);

    TOpenedTlyFile opened = OpenTlyFile(DocumentSetup(), file);
    ASSERT_TRUE(opened.Document) << opened.Reason;
    EXPECT_EQ(DumpDocument(*opened.Document), DumpDocument(original));
    const TLineStore& lines = opened.Document->MainTape().Lines();
    EXPECT_EQ(lines.Entries(4), "+12.50");
    EXPECT_EQ(lines.Entries(7), "14.50");
    EXPECT_EQ(lines.Entries(10), "27.00");
    EXPECT_EQ(opened.Document->TapeByName(aux)->Lines().Entries(2), "14.50");
    EXPECT_FALSE(opened.Document->IsModified());
}

// A memory tape that a file leaves open is closed at opening, with its links kept: a first line
// holding a destination is not taken for an edit of it when the closing moves the focus, and a
// last line that is an empty destination, which takes its number only from the links' refresh,
// is closed then too. The saved file opens again to the same document.
TEST_F(DocumentFileTest, AnOpenMemoryTapeWithADestinationOpensClosedWithItsLink) {
    const std::string destination = "1 C LID=AD+0000000000000007\r\n";
    const std::string cases[] = {
        "1 E \r\n1 S  \r\n" + destination,
        "1 E +2.00\r\n1 S  \r\n" + destination + "2 E ==========\r\n2 S =\r\n3 E 2.00\r\n3 S T\r\n4 E \r\n4 S  \r\n",
    };
    for (const std::string& memoryData : cases) {
        SCOPED_TRACE(memoryData);
        const std::string file = folder_.File("memory.tly");
        WriteBytes(file, "[Tallyroll File Version 3]\r\n[MemTapeParameters]\r\n[TapeData]\r\n1 E +2.00\r\n1 S  \r\n"
                         "1 C LID=AS+0000000000000007\r\n[MemTapeData]\r\n" + memoryData);
        TOpenedTlyFile opened = OpenTlyFile(DocumentSetup(), file);
        ASSERT_TRUE(opened.Document) << opened.Reason;
        const TLineStore& memory = opened.Document->MemoryTape()->Lines();
        std::vector<std::string> rows;
        for (LineIndex line = 0; line < memory.LineCount(); ++line) {
            rows.push_back(std::string(memory.Indicator(line)) + "|" + std::string(memory.Entries(line)) + "|" +
                           std::string(memory.Property(line, LineKey::kLinkId)));
        }
        EXPECT_EQ(rows, (std::vector<std::string>{" |+2.00|AD+0000000000000007", "=|==========|", "T|2.00|",
                                                  "Z|0.00|", " ||"}));
        EXPECT_FALSE(opened.Document->IsModified());

        const std::string saved = folder_.File("saved.tly");
        ASSERT_TRUE(opened.Document->SaveAs(saved).Ok);
        const TOpenedTlyFile reopened = OpenTlyFile(DocumentSetup(), saved);
        ASSERT_TRUE(reopened.Document) << reopened.Reason;
        EXPECT_EQ(DumpDocument(*reopened.Document), DumpDocument(*opened.Document));
    }
}

// Replacing the content (what Undo and Redo of a step that changed more than lines do) takes
// a text whole or not at all: a refused text leaves every part, every line and the changed
// mark as they were.
TEST_F(DocumentFileTest, ReplacedContentIsTakenWholeOrLeavesTheDocumentAsItWas) {
    TTlyFile document(DocumentSetup());
    TTypist typist{*this, document};
    FillFullDocument(document, typist);
    ASSERT_FALSE(HasFailure());
    const std::string full = TlyDocumentText(document, true);
    const std::uint8_t parts = document.EnabledParts();

    TTlyFile circle(DocumentSetup());
    FillCircleOfLinks(circle);
    const struct {
        const char* Name;
        std::string Text;
        const char* Reason;
    } refused[] = {
        {"not a document", "shopping list\r\n", "it is not a Tallyroll file"},
        {"cut short", full.substr(0, full.size() / 2), nullptr},
        {"a circle of links", TlyDocumentText(circle, true), "The links in the file form a circle: T1 to T3 to T1."},
    };
    for (const bool modified : {true, false}) {
        if (!modified) document.ClearModified();
        for (const auto& text : refused) {
            const std::string reason = document.ReplaceContent(text.Text);
            EXPECT_NE(reason, "") << text.Name;
            if (text.Reason != nullptr) EXPECT_EQ(reason, text.Reason) << text.Name;
            EXPECT_EQ(TlyDocumentText(document, true), full) << text.Name;
            EXPECT_EQ(document.EnabledParts(), parts) << text.Name;
            EXPECT_EQ(document.IsModified(), modified) << text.Name;
        }
    }

    TTlyFile other(DocumentSetup());
    TTypist{*this, other}.Type(other.MainTape(), "7+8\n");
    EXPECT_EQ(document.ReplaceContent(TlyDocumentText(other, true)), "");
    EXPECT_EQ(TlyDocumentText(document, true), TlyDocumentText(other, true));
}

TEST_F(DocumentFileTest, AFailedSaveKeepsTheOldFileTheNameAndTheModifiedFlag) {
    TTlyFile document(DocumentSetup());
    const std::string target = folder_.File("kept.tly");
    ASSERT_TRUE(document.SaveAs(target).Ok);
    const std::string oldBytes = ReadBytes(target);
    TTypist{*this, document}.Type(document.MainTape(), "7+8\n");
    document.EnableMemory(true);
    ASSERT_TRUE(document.IsModified());

    for (const FailingStep step : {FailingStep::Write, FailingStep::Fsync, FailingStep::Rename}) {
        const TTlyFileResult saved = document.Save(FailingCalls(step));
        EXPECT_FALSE(saved.Ok);
        EXPECT_FALSE(saved.Reason.empty());
        EXPECT_TRUE(document.IsModified());
        EXPECT_TRUE(document.MainTape().IsModified());
        EXPECT_EQ(ReadBytes(target), oldBytes);
    }
    const TTlyFileResult elsewhere = document.SaveAs(folder_.File("other.tly"), FailingCalls(FailingStep::Rename));
    EXPECT_FALSE(elsewhere.Ok);
    EXPECT_EQ(document.FileName(), target);
    EXPECT_EQ(CannotSaveFileMessage(target, "Permission denied"),
              "Cannot save file \"" + target + "\".  Permission denied.");
}

TEST_F(DocumentFileTest, ASaveIntoAReadOnlyFolderFailsAndKeepsTheModifiedFlag) {
    namespace fs = std::filesystem;
    TTlyFile document(DocumentSetup());
    TTypist{*this, document}.Type(document.MainTape(), "7+8\n");
    const fs::path locked = folder_.Path() / "locked";
    fs::create_directory(locked);
    fs::permissions(folder_.Path(), fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const TTlyFileResult refused = [&] {
        const test::TAsOrdinaryUser ordinary;
        return document.SaveAs((locked / "new.tly").string());
    }();
    EXPECT_FALSE(refused.Ok);
    EXPECT_FALSE(document.HasFile());
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(std::filesystem::exists(locked / "new.tly"));
}

}  // namespace
}  // namespace tally::test
