// tallyroll-cli tape --docx, end to end: the shown tape or the table as a Word document, and a
// file that cannot be written or an option asked wrongly failing the run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/tape_run.h"
#include "output/docx_package_reader.h"
#include "platform/atomic_file.h"
#include "platform/temp_folder.h"

namespace tally::test {
namespace {

class CliTapeDocxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("TALLYROLL_CLI") == nullptr) GTEST_SKIP() << "TALLYROLL_CLI is not set";
    }
    TTempFolder folder_;
};

// The tape's lines in the table, the footer naming the document.
TEST_F(CliTapeDocxTest, WordDocumentOfTheShownTape) {
    const std::string fileName = folder_.File("tape.docx");
    const RunResult run = RunTape({"--columns", "line", "--docx", fileName, "--keys", "12+5+\n\n"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const auto package = ReadPackage(fileName);
    ASSERT_TRUE(package.contains("word/document.xml"));
    const std::string& body = package.at("word/document.xml").Content;
    for (const std::string text : {">+12.00<", ">+5.00<", ">17.00<", ">Line<", ">Entries<"}) {
        EXPECT_NE(body.find(text), std::string::npos) << text;
    }
    ASSERT_TRUE(package.contains("word/footer1.xml"));
    EXPECT_NE(package.at("word/footer1.xml").Content.find(">Tape in Untitled(1)<"), std::string::npos);
}

TEST_F(CliTapeDocxTest, WordDocumentOfTheTable) {
    const std::string fileName = folder_.File("table.docx");
    const RunResult run = RunTape({"--columns", "table,annotations", "--show", "table", "--docx", fileName, "--keys",
                                   "12+5+{Up}{Up}{Tab}1{Tab}Twelve{Tab}{Tab}2{Tab}Five{Tab}[Table:CopyToTable]"});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto package = ReadPackage(fileName);
    ASSERT_TRUE(package.contains("word/document.xml"));
    const std::string& body = package.at("word/document.xml").Content;
    EXPECT_NE(body.find(">Twelve<"), std::string::npos) << body;
    EXPECT_NE(body.find(">12.00<"), std::string::npos) << body;
    EXPECT_NE(package.at("word/footer1.xml").Content.find(">Table in Untitled(1)<"), std::string::npos);
}

// A folder of that name is not replaced: the run fails with the reason; several parts, a
// missing part, or --html, --pdf or --png-pages beside it are refused; --help names it.
TEST_F(CliTapeDocxTest, WordDocumentThatCannotBeWrittenOrIsAskedWronglyFailsTheRun) {
    const std::string folderName = folder_.File("taken");
    std::filesystem::create_directory(folderName);
    const RunResult run = RunTape({"--docx", folderName, "--keys", "1+"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Cannot write the Word document \"" + folderName + "\".  Is a directory.\n");
    EXPECT_TRUE(std::filesystem::is_directory(folderName));

    const std::string fileName = folder_.File("t.docx");
    EXPECT_EQ(RunTape({"--docx", fileName, "--show", "memory", "--keys", "1+"}).status, 1);
    for (const std::string show : {"all", "tape,table"}) {
        EXPECT_EQ(RunTape({"--docx", fileName, "--show", show, "--keys", "1+"}).status, 2) << show;
    }
    for (const std::string other : {"--html", "--pdf", "--png-pages"}) {
        EXPECT_EQ(RunTape({"--docx", fileName, other, folder_.File("other"), "--keys", "1+"}).status, 2) << other;
    }
    EXPECT_FALSE(std::filesystem::exists(fileName));
    EXPECT_NE(RunTape({"--help"}).out.find("--docx FILE"), std::string::npos);
}

}  // namespace
}  // namespace tally::test
