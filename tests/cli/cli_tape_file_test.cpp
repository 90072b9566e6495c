// tallyroll-cli tape saves the document after the keys (--save) and starts from a saved one
// (--open): what was typed comes back with every part, and failures end with status 1.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/tape_run.h"

namespace {

using tally::test::RunResult;
using tally::test::RunTape;

// Each test works in a fresh folder under the system temporary folder, removed after the test;
// every test is skipped when TALLYROLL_CLI is unset.
class CliTapeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("TALLYROLL_CLI") == nullptr) GTEST_SKIP() << "TALLYROLL_CLI is not set";
        std::string pattern = (std::filesystem::temp_directory_path() / "cli_tape_file_XXXXXX").string();
        // mkdtemp fills in the X's in the string's own buffer through data(), and the returned
        // pointer becomes the folder path.
        folder_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
    }
    std::string File(const std::string& name) const { return (folder_ / name).string(); }
    // Bytes reads the whole file in binary mode so that \r\n line ends compare exactly; a file
    // that cannot be opened gives an empty string.
    static std::string Bytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder_;
};

// 5+ goes on the main tape. Memory, the side tape and an auxiliary tape labelled Rent are enabled,
// and 7+8 lands on that auxiliary tape. After switching back, 1 closes the main series at 6, and
// the table is enabled last.
TEST_F(CliTapeFileTest, ASavedDocumentOpensWithEveryPartAndTypingGoesOnAtTheEnd) {
    const std::string first = File("budget.tly");
    const RunResult typed =
        RunTape({"--save", first, "--keys",
                 "5+[EnableMemory][EnableSideTape][NewAuxTape=Rent]7+8\n[View=Tape]1\n[EnableTable]"});
    ASSERT_EQ(typed.status, 0) << typed.err;
    // An empty stderr means the run produced no beep, message or answer.
    EXPECT_EQ(typed.err, "");

    const RunResult opened = RunTape({"--open", first, "--show", "all", "--keys", "2\n"});
    EXPECT_EQ(opened.status, 0);
    EXPECT_EQ(opened.err, "");
    // Typing 2 after opening continues the main tape after its subtotal: 6.00 S, then +2.00, then
    // 8.00 T. The auxiliary tape is printed as Aux A with its 15.00 total, and memory, the side
    // tape and the table come back empty but present.
    EXPECT_EQ(opened.out,
              "# Tape\nEntries\t \tTable Columns\n+5.00\t \t\n+1.00\t \t\n==========\t=\t\n6.00\tS\t\n"
              "+2.00\t \t\n==========\t=\t\n8.00\tT\t\n\t \t\n\n"
              "# Memory\nEntries\t \tTable Columns\n\t \t\n\n"
              "# Side Tape\nEntries\t \tTable Columns\n\t \t\n\n"
              "# Aux A\nEntries\t \tTable Columns\n+7.00\t \t\n+8.00\t \t\n==========\t=\t\n15.00\tT\t\n\t \t\n\n"
              "# Table A\n\n");

    // Opened and saved without a key, the document writes the same bytes.
    const std::string second = File("again.tly");
    // No keys at all, so anything that differs between the two files comes from reading and
    // writing alone.
    const RunResult resaved = RunTape({"--open", first, "--save", second, "--keys", ""});
    EXPECT_EQ(resaved.status, 0) << resaved.err;
    // Byte equality shows that opening loses no part of the document and that saving it again adds
    // nothing.
    EXPECT_EQ(Bytes(second), Bytes(first));
}

// The file's tape lines name their table columns before the table's own sections follow; every
// assignment comes back, copies on into the table, and is saved again.
TEST_F(CliTapeFileTest, TableColumnAssignmentsComeBackFromTheFile) {
    // {Up}{Up} moves back to the 12 line; the tabs give it column 1 and the 5 line column 2, and
    // CopyToTable copies them into the table before saving.
    const std::string first = File("assigned.tly");
    const RunResult typed = RunTape({"--columns", "table", "--save", first, "--keys",
                                     "12+5+{Up}{Up}{Tab}1{Tab}{Tab}2{Tab}[Table:CopyToTable]"});
    ASSERT_EQ(typed.status, 0) << typed.err;
    // The saved tape section must already record column 2 against a tape line, ahead of the
    // table's own sections.
    ASSERT_NE(Bytes(first).find("2 C TCN=2,TCID="), std::string::npos) << Bytes(first);

    // Copying once more after opening shows that the assignments came back from the file and not
    // only as table rows.
    const RunResult opened =
        RunTape({"--open", first, "--columns", "table", "--show", "tape,table", "--keys", "[Table:CopyToTable]"});
    EXPECT_EQ(opened.status, 0);
    EXPECT_EQ(opened.err, "");
    // The tape prints the column numbers 1 and 2 beside 12.00 and 5.00. The table holds two
    // identical rows, the one that was saved and the one copied after opening, under a heading row
    // of empty quoted cells.
    EXPECT_EQ(opened.out,
              "Entries\t \tTable Columns\n+12.00\t \t1\n+5.00\t \t2\n+\t \t\n\n"
              "\"\"\t\"\"\n12.00\t5.00\n12.00\t5.00\n");

    const std::string second = File("again.tly");
    // Saved again without keys, the file with assignments is written back byte for byte.
    const RunResult resaved = RunTape({"--open", first, "--save", second, "--keys", ""});
    EXPECT_EQ(resaved.status, 0) << resaved.err;
    EXPECT_EQ(Bytes(second), Bytes(first));
}

// The memory total is the total of the memory tape's series, also in a document just opened.
TEST_F(CliTapeFileTest, AnOpenedDocumentsMemoryTotalIsItsMemorySeriesTotal) {
    const std::string file = File("memory.tly");
    // 100+50 totals 150, and MemPlusTotal puts that total on the memory tape before saving.
    ASSERT_EQ(RunTape({"--save", file, "--keys", "[EnableMemory]100+50\n[MemPlusTotal]\n"}).status, 0);
    const RunResult recalled = RunTape({"--open", file, "--keys", "m\n[MemTotalToEntry]\n"});
    EXPECT_EQ(recalled.status, 0);
    EXPECT_EQ(recalled.err, "");
    // Both recalls bring 150, the memory series total read from the file, so the second series
    // adds 150 twice and reaches 300.00 T.
    EXPECT_EQ(recalled.out,
              "Entries\t \n+100.00\t \n+50.00\t \n==========\t=\n150.00\tT\n0.00\tZ\n+150.00\t \n"
              "==========\t=\n150.00\tS\n+150.00\t \n==========\t=\n300.00\tT\n\t \n");
}

TEST_F(CliTapeFileTest, AFileThatCannotBeOpenedOrSavedEndsWithStatusOne) {
    // A plain file stands where a document is expected and, in the save case, where a folder is
    // expected.
    const std::string notFolder = File("plain.txt");
    std::ofstream(notFolder) << "not a folder\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--open", File("missing.tly"), "--keys", "1\n"},
         "Cannot open file \"" + File("missing.tly") + "\".  The file does not exist.\n"},
        {{"--open", notFolder, "--keys", "1\n"},
         "Cannot open file \"" + notFolder + "\".  It is not a Tallyroll file.\n"},
        {{"--save", notFolder + "/x.tly", "--keys", "1\n"}, "Cannot save file \"" + notFolder + "/x.tly\".  "},
    };
    for (const Case& c : cases) {
        // args[1] is the file path in every case, so the trace names the file that failed.
        SCOPED_TRACE(c.args[1]);
        const RunResult r = RunTape(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        // Only the prefix is compared, because the save failure continues with a reason from the
        // system; the check on the final character makes sure the message ends in a newline.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(r.err.back(), '\n');
    }
    // The failed save must not have created anything under the plain file's name.
    EXPECT_FALSE(std::filesystem::exists(notFolder + "/x.tly"));
}

// A save that a command asked for and that did not happen fails the run once the keys are
// typed and the tape printed; the file keeps its bytes. The tool runs as an ordinary user, who
// may read the locked folder but not write into it.
TEST_F(CliTapeFileTest, ASaveACommandAskedForThatDidNotHappenEndsWithStatusOne) {
    namespace fs = std::filesystem;
    const std::string notFolder = File("plain.txt");
    std::ofstream(notFolder) << "not a folder\n";
    fs::create_directory(folder_ / "locked");
    const std::string kept = File("locked/kept.tly");
    // The kept file is written while the folder is still writable, and its bytes are recorded for
    // the check at the end.
    ASSERT_EQ(RunTape({"--save", kept, "--keys", "1\n"}).status, 0);
    const std::string keptBytes = Bytes(kept);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // Adding only grants read and search bits on folder_ and keeps its write bit. Setting the
    // locked folder to exactly these bits leaves no one able to write into it.
    fs::permissions(folder_, readOnly, fs::perm_options::add);
    fs::permissions(folder_ / "locked", readOnly);
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Each case types a line before saving, so the tape is printed before the failed save decides
    // the status.
    const Case cases[] = {
        {{"--keys", "1\n[FileMgr_SaveCurrentFile]"}, "message: Save not done. No file name was given.\n"},
        {{"--open", kept, "--keys", "2\n[FileMgr_SaveCurrentFile]"},
         "message: Cannot save file \"" + kept + "\".  Permission denied.\n"},
        {{"--keys", "1\n[FileMgr_SaveCurrentFileAs=" + notFolder + "/x.tly]"},
         "message: Cannot save file \"" + notFolder + "/x.tly\".  "},
        {{"--keys", "1\n[FileMgr_SaveFileByNameAs=Untitled(1)|" + File("locked/new.tly") + "]"},
         "answer: FileMgr_SaveFileByNameAs=Cannot save file \"" + File("locked/new.tly") + "\".  Permission denied.\n"},
        // The same saves by the names the command list gives them.
        {{"--open", kept, "--keys", "2\n[Save]"}, "message: Cannot save file \"" + kept + "\".  Permission denied.\n"},
        {{"--keys", "1\n[SaveAs=" + notFolder + "/x.tly]"}, "message: Cannot save file \"" + notFolder + "/x.tly\".  "},
    };
    for (const Case& c : cases) {
        // The last argument holds the keys and differs between cases, so the trace names the
        // failing case.
        SCOPED_TRACE(c.args.back());
        const RunResult r = RunTape(c.args, "", true);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        // The tape printed before the failure shows that the keys were typed and printed even
        // though the save failed.
        EXPECT_TRUE(r.out.starts_with("Entries\t \n+1.00\t \n")) << r.out;
    }
    // None of the failed saves changed the kept file's bytes.
    EXPECT_EQ(Bytes(kept), keptBytes);
    // Write permission is restored so that TearDown can remove the locked folder.
    fs::permissions(folder_ / "locked", fs::perms::owner_all);
}

// Saved through a symbolic link, the file it points at gets the document and the link stays.
TEST_F(CliTapeFileTest, SavingThroughASymbolicLinkWritesTheFileItPointsAt) {
    namespace fs = std::filesystem;
    fs::create_directory(folder_ / "real");
    const std::string target = File("real/budget.tly");
    const std::string link = File("budget.tly");
    ASSERT_EQ(RunTape({"--save", target, "--keys", "1+2\n"}).status, 0);
    // The relative target is resolved from the link's own folder, that is folder_/real/budget.tly.
    fs::create_symlink("real/budget.tly", link);
    // The three ways are: opening and saving through --save, the command saving the current file
    // under the link name, and a new document saved with --save.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--open", link, "--save", link, "--keys", "5\n"},
          {"--open", link, "--keys", "6\n[FileMgr_SaveCurrentFileAs=" + link + "]"},
          {"--save", link, "--keys", "7\n"}}) {
        SCOPED_TRACE(args.back());
        const RunResult saved = RunTape(args);
        ASSERT_EQ(saved.status, 0) << saved.err;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), "real/budget.tly");
        // Opening the target directly shows the same tape the save printed, so the link's target
        // received the document.
        EXPECT_EQ(RunTape({"--open", target, "--keys", ""}).out, saved.out);
        // The real folder still holds exactly one file, so no extra file was left next to the
        // target.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "real"), {}), 1);
    }
}

// Linux allows names of up to 255 bytes.
TEST_F(CliTapeFileTest, NamesOfUpTo255BytesAreSavedAndOpened) {
    // Four of the bytes are ".tly", so the stem is length - 4 characters long; 255 is the limit
    // named above.
    for (const std::size_t length : {std::size_t{248}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string name = File(std::string(length - 4, 'n') + ".tly");
        const RunResult saved = RunTape({"--save", name, "--keys", "1+2\n"});
        ASSERT_EQ(saved.status, 0) << saved.err;
        EXPECT_EQ(RunTape({"--open", name, "--keys", ""}).out, saved.out);
    }
    // Exactly two files exist, one per length, so neither name was shortened or renamed to a
    // different file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);
}

}  // namespace

// Print settings given by their file keys reach the saved document; a key or value the file
// does not take is a usage error that writes nothing.
TEST_F(CliTapeFileTest, PageLayoutKeysReachTheSavedDocument) {
    // Each --page-layout option carries one key; PrintColNumTapeColNum is given twice, with column
    // 1 before column 0.
    const RunResult run = RunTape({"--keys", "12\n5\n=\n[EnableTable]", "--columns", "line,annotations", "--page-layout",
                                   "Title=Quarterly", "--page-layout", "PageOrientation=Landscape", "--page-layout",
                                   "LeftMargin=1.5", "--page-layout", "PrintColNumTapeColNum=1 L", "--page-layout",
                                   "PrintColNumTapeColNum=0 A", "--table-layout", "LinesPerGroup=3",
                                   "--table-layout", "ShowBlankLines=Yes", "--save",
                                   File("layout.tly")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string saved = Bytes(File("layout.tly"));
    // LeftMargin is written with two decimals, and the two column entries are saved with column 0
    // first, each line ending in \r\n.
    for (const char* line : {"Title=Quarterly", "PageOrientation=Landscape", "LeftMargin=1.50", "LinesPerGroup=3",
                             "PrintColNumTapeColNum=0 A\r\nPrintColNumTapeColNum=1 L"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    }
    struct Refused {
        const char* Option;
        const char* Setting;
        const char* Why;
    };
    // LinesPerGroup is accepted only as a table key and Title only as a tape key, so each is
    // refused on the other option.
    for (const Refused& refused : {Refused{"--page-layout", "Bogus=1", "'Bogus' is no tape page layout key"},
                                   Refused{"--page-layout", "LinesPerGroup=3", "is no tape page layout key"},
                                   Refused{"--table-layout", "Title=x", "is no table page layout key"},
                                   Refused{"--page-layout", "LeftMargin=wide", "'wide' is no value of LeftMargin"},
                                   Refused{"--page-layout", "ShowRowLines=1", "is no value of ShowRowLines"},
                                   Refused{"--page-layout", "PrintColNumTapeColNum=0 X", "is no value"},
                                   Refused{"--page-layout", "NumOfColGroups=0", "is no value"},
                                   Refused{"--page-layout", "PageOrientation", "is no KEY=VALUE"}}) {
        // Every refusal must exit with status 2 and leave bad.tly unwritten, even though --save
        // was given.
        const RunResult bad = RunTape({"--keys", "1", refused.Option, refused.Setting, "--save", File("bad.tly")});
        EXPECT_EQ(bad.status, 2) << refused.Setting;
        EXPECT_NE(bad.err.find(refused.Why), std::string::npos) << bad.err;
        EXPECT_FALSE(std::filesystem::exists(File("bad.tly")));
    }
}
