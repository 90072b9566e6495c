// Word documents written as .docx files: every part well-formed XML as libxml2's parser reads
// it, every part named by the content types and the relationships, the same bytes for the same
// document, control characters left out, the progress steps and cancelling, and writes that
// fail and keep the old file.

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "output/document_output_fixture.h"
#include "output/docx_package.h"
#include "output/docx_package_reader.h"
#include "output/word_document.h"
#include "platform/failing_file_calls.h"

namespace tally {
namespace {

using Col = TTapeColumn;

// The values of every `attribute="..."` in the text.
std::set<std::string> AttributeValues(const std::string& text, const std::string& attribute) {
    std::set<std::string> values;
    const std::regex pattern(" " + attribute + "=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        values.insert((*it)[1]);
    }
    return values;
}

// Records what the window would show; cancels at the given checkpoint (0: never).
class TRecordingProgress final : public IWordProgress {
public:
    explicit TRecordingProgress(long long cancelAt = 0) : cancelAt_(cancelAt) {}
    void ShowStep(const std::string& label, int bar) override {
        Labels.push_back(label);
        Bars.push_back(bar);
    }
    void SetBar(int bar) override { Bars.push_back(bar); }
    // Once asked for, a cancel stays asked for.
    bool CancelRequested() override { return ++Checkpoints >= cancelAt_ && cancelAt_ > 0; }

    std::vector<std::string> Labels;
    std::vector<int> Bars;
    long long Checkpoints = 0;

private:
    long long cancelAt_;
};

class WordDocumentTest : public DocumentOutputTest {
protected:
    TWordResult WriteTape(const std::string& file, IWordProgress& progress, bool pageLayout = true,
                          const IFileCalls& calls = SystemFileCalls()) {
        return pageLayout ? WriteTapeWordFile(file, tape_, layout_, report_, "Used at line  M999-", &appBus_,
                                              progress, calls)
                          : WriteTapeWordActive(file, tape_, layout_, report_, "Used at line  M999-", &appBus_,
                                                progress, calls);
    }
    std::map<std::string, TZipEntry> WrittenTape(bool pageLayout = true) {
        const std::string file = folder_.File(pageLayout ? "tape.docx" : "active.docx");
        TNoWordProgress progress;
        const TWordResult result = WriteTape(file, progress, pageLayout);
        EXPECT_EQ(result.Status, TWordStatus::Written) << result.Reason;
        return ReadPackage(file);
    }
    // Every part parses as XML.
    void ExpectWellFormed(const std::map<std::string, TZipEntry>& package) {
        for (const auto& [name, entry] : package) {
            const std::string file = folder_.File("part.xml");
            ASSERT_TRUE(WriteFileAtomically(file, entry.Content));
            EXPECT_EQ(XmllintComplaints(file), "") << name;
        }
    }
    void AddEveryText() {
        for (Col column : {Col::Line, Col::RunningTotal, Col::Links, Col::Annotations}) tape_.SetColumnShown(column, true);
        tape_.SetTitle("Household & <Co>;December");
        tape_.SetPageHeader("Acme \"Ltd\";Budget");
        tape_.SetNoteLines({"A note, ", "running on.", "", "Another."});
        fileName_ = "/home/user/budget.tly";
        AddSeriesOfEveryKind();
    }
};

// The file's parts, each well-formed; the content types name every part and the relationships
// every part but themselves; all entries carry one fixed date.
TEST_F(WordDocumentTest, PartsAreWellFormedAndNamed) {
    AddEveryText();
    for (const bool pageLayout : {true, false}) {
        const std::map<std::string, TZipEntry> package = WrittenTape(pageLayout);
        std::set<std::string> names;
        for (const auto& [name, entry] : package) names.insert(name);
        std::set<std::string> expected{"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml",
                                       "word/_rels/document.xml.rels"};
        if (pageLayout) expected.insert({"word/header1.xml", "word/footer1.xml"});
        EXPECT_EQ(names, expected);
        ExpectWellFormed(package);

        const std::set<std::string> overrides = AttributeValues(package.at("[Content_Types].xml").Content, "PartName");
        std::set<std::string> related;
        for (const std::string& target : AttributeValues(package.at("_rels/.rels").Content, "Target")) {
            related.insert(target);
        }
        for (const std::string& target : AttributeValues(package.at("word/_rels/document.xml.rels").Content, "Target")) {
            related.insert("word/" + target);
        }
        for (const std::string& name : names) {
            if (name.ends_with(".rels") || name == "[Content_Types].xml") continue;
            EXPECT_TRUE(overrides.contains("/" + name)) << name;
            EXPECT_TRUE(related.contains(name)) << name;
        }
        for (const std::string& target : related) EXPECT_TRUE(names.contains(target)) << target;
        // The document refers to the header and footer by the relationships' ids.
        const std::string& body = package.at("word/document.xml").Content;
        EXPECT_EQ(body.find("r:id=\"rIdHeader\"") != std::string::npos, pageLayout);
        const std::set<std::string> times = [&] {
            std::set<std::string> all;
            for (const auto& [name, entry] : package) all.insert(std::to_string(entry.Time));
            return all;
        }();
        EXPECT_EQ(times.size(), 1U);
    }
}

// The texts arrive escaped in their parts: the title in the table, the page heading and page
// number field in the header, the footer, the notes.
TEST_F(WordDocumentTest, TextsReachTheirParts) {
    AddEveryText();
    const std::map<std::string, TZipEntry> package = WrittenTape();
    const std::string& body = package.at("word/document.xml").Content;
    EXPECT_NE(body.find(">Household &amp; &lt;Co&gt;</w:t>"), std::string::npos);
    EXPECT_NE(body.find(">A note, running on.</w:t>"), std::string::npos);
    EXPECT_NE(body.find("<w:tblHeader/>"), std::string::npos);
    EXPECT_NE(body.find("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"C0C0C0\"/>"), std::string::npos);
    EXPECT_NE(body.find("<w:bottom w:val=\"triple\""), std::string::npos);
    EXPECT_NE(body.find("<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"), std::string::npos);
    const std::string& header = package.at("word/header1.xml").Content;
    EXPECT_NE(header.find(">Acme &quot;Ltd&quot;</w:t></w:r><w:r><w:tab/><w:t xml:space=\"preserve\">Page </w:t>"),
              std::string::npos);
    EXPECT_NE(header.find("w:instr=\" PAGE \""), std::string::npos);
    EXPECT_NE(package.at("word/footer1.xml").Content.find(">Tape in /home/user/budget.tly</w:t>"),
              std::string::npos)
        << package.at("word/footer1.xml").Content;
    const std::string& styles = package.at("word/styles.xml").Content;
    EXPECT_NE(styles.find("<w:rFonts w:ascii=\"Arial\""), std::string::npos);
    EXPECT_NE(styles.find("<w:tab w:val=\"right\" w:pos=\"9360\"/>"), std::string::npos);
}

// The same document gives the same bytes, in another file and another time zone too.
TEST_F(WordDocumentTest, SameDocumentSameBytes) {
    AddEveryText();
    TNoWordProgress progress;
    const std::string first = folder_.File("first.docx");
    ASSERT_EQ(WriteTape(first, progress).Status, TWordStatus::Written);
    const char* zone = std::getenv("TZ");
    const std::string savedZone = zone != nullptr ? zone : "";
    ::setenv("TZ", "Pacific/Kiritimati", 1);
    ::tzset();
    const std::string second = folder_.File("second.docx");
    const TWordResult written = WriteTape(second, progress);
    if (zone != nullptr) {
        ::setenv("TZ", savedZone.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    ASSERT_EQ(written.Status, TWordStatus::Written);
    const std::string bytes = ReadWholeFile(first, std::size_t{1} << 24).Text;
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, ReadWholeFile(second, std::size_t{1} << 24).Text);
}

// XML 1.0 has no place for control characters: they are left out of annotations, headings and
// file names alike, and the document stays readable.
TEST_F(WordDocumentTest, ControlCharactersAreLeftOut) {
    tape_.SetColumnShown(Col::Annotations, true);
    AddLine("+1.00", " ", "", "a\x01" "b\x7F" "c\x81" "d\x9D" "e\tf\x0Bg");
    tape_.SetTitle("T\x1Fitle");
    fileName_ = "/tmp/bad\x02name\xFF.tly";
    const std::map<std::string, TZipEntry> package = WrittenTape();
    ExpectWellFormed(package);
    const std::string& body = package.at("word/document.xml").Content;
    EXPECT_NE(body.find(">abcdefg</w:t>"), std::string::npos);
    EXPECT_NE(body.find(">Title</w:t>"), std::string::npos);
    EXPECT_NE(package.at("word/footer1.xml").Content.find("/tmp/badname\xEF\xBF\xBD.tly"), std::string::npos);
}

// A document without rows or columns still opens: no table, or the title rows alone.
TEST_F(WordDocumentTest, EmptyTablesStayValid) {
    SetTapeFlags([](TTapePrintFlags& flags) { flags.ShowColHeadings = false; });
    std::map<std::string, TZipEntry> package = WrittenTape();
    ExpectWellFormed(package);
    EXPECT_EQ(package.at("word/document.xml").Content.find("<w:tbl>"), std::string::npos);
    tape_.SetTitle("Only the title");
    package = WrittenTape();
    ExpectWellFormed(package);
    const std::string& body = package.at("word/document.xml").Content;
    EXPECT_NE(body.find("<w:gridCol w:w=\"9360\"/></w:tblGrid>"), std::string::npos);
}

// The file steps, their labels and the bar moving from 0 to 100; the table's own labels.
TEST_F(WordDocumentTest, ProgressShowsEachStep) {
    AddEntries(40);
    TRecordingProgress progress;
    ASSERT_EQ(WriteTape(folder_.File("steps.docx"), progress).Status, TWordStatus::Written);
    const std::string prefix = "Printing tape to Word Document file: \r\n" + folder_.File("steps.docx") + "\r\n";
    std::vector<std::string> expected;
    for (const char* step : {"Starting Word.", "Creating new Word document.", "Setting up page layout.",
                             "Creating Word table.", "Loading tape into Word table.",
                             "Completing Word table formatting.", "Saving file."}) {
        expected.push_back(prefix + step);
    }
    EXPECT_EQ(progress.Labels, expected);
    EXPECT_TRUE(std::is_sorted(progress.Bars.begin(), progress.Bars.end()));
    EXPECT_EQ(progress.Bars.front(), 0);
    EXPECT_EQ(progress.Bars.back(), 100);
    // The lines move the bar from 30 towards 90.
    EXPECT_NE(std::find(progress.Bars.begin(), progress.Bars.end(), 89), progress.Bars.end());
    // A checkpoint after every line.
    EXPECT_GT(progress.Checkpoints, 40);

    FillTable();
    TRecordingProgress tableProgress;
    ASSERT_EQ(WriteTableWordActive(folder_.File("table.docx"), table_, layout_, report_, &appBus_, tableProgress)
                  .Status,
              TWordStatus::Written);
    EXPECT_EQ(tableProgress.Labels,
              (std::vector<std::string>{"Printing table to Active Word Document: \r\n\r\nInitialization.",
                                        "Printing table to Active Word Document: \r\nCreating Word table.",
                                        "Printing table to Active Word Document: \r\nLoading Results Table into Word table.",
                                        "Printing table to Active Word Document: \r\nCompleting Word table formatting.",
                                        "Printing table to Active Word Document: \r\nCompleted."}));
}

// A cancel at any checkpoint writes nothing and leaves an old file as it was.
TEST_F(WordDocumentTest, CancelWritesNothing) {
    AddEntries(200);
    TRecordingProgress counting;
    const std::string file = folder_.File("cancelled.docx");
    ASSERT_EQ(WriteTape(file, counting).Status, TWordStatus::Written);
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    for (const long long at : {1LL, 5LL, 100LL, counting.Checkpoints - 1, counting.Checkpoints}) {
        TRecordingProgress progress(at);
        EXPECT_EQ(WriteTape(file, progress).Status, TWordStatus::Cancelled) << at;
        EXPECT_EQ(ReadWholeFile(file).Text, "old") << at;
    }
    TRecordingProgress progress(3);
    EXPECT_EQ(WriteTape(folder_.File("new.docx"), progress).Status, TWordStatus::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(folder_.File("new.docx")));
}

// The compression asks between its blocks, so a cancel comes through while it works.
TEST_F(WordDocumentTest, CompressionCanBeCancelled) {
    std::string large;
    for (int i = 0; large.size() < (std::size_t{4} << 20); ++i) large += "<w:p>" + std::to_string(i) + "</w:p>";
    const std::vector<TDocxPart> parts{{"word/document.xml", large}};
    TRecordingProgress counting;
    ASSERT_EQ(ZipDocxParts(parts, counting).Status, TDocxStatus::Done);
    EXPECT_GT(counting.Checkpoints, 2);
    TRecordingProgress cancelling(2);
    EXPECT_EQ(ZipDocxParts(parts, cancelling).Status, TDocxStatus::Cancelled);
}

// A write that fails says why and keeps the old file.
TEST_F(WordDocumentTest, FailedWriteKeepsTheOldFile) {
    AddEntries(3);
    const std::string file = folder_.File("kept.docx");
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    for (const test::FailingStep step :
         {test::FailingStep::Write, test::FailingStep::Fsync, test::FailingStep::Rename}) {
        TNoWordProgress progress;
        const TWordResult result = WriteTape(file, progress, true, test::FailingCalls(step));
        EXPECT_EQ(result.Status, TWordStatus::Failed);
        EXPECT_FALSE(result.Reason.empty());
        EXPECT_EQ(ReadWholeFile(file).Text, "old");
    }
    ASSERT_TRUE(WriteFileAtomically(folder_.File("a-file"), "x"));
    TNoWordProgress progress;
    const TWordResult result = WriteTape(folder_.File("a-file") + "/inside.docx", progress);
    EXPECT_EQ(result.Status, TWordStatus::Failed);
    EXPECT_FALSE(result.Reason.empty());
}

}  // namespace
}  // namespace tally
