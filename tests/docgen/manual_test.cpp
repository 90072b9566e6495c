// The manual as the build makes it: a page for every command of the registry and an anchor for
// every help topic, links that lead somewhere, and a check that notices when either is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands/command_registry.h"
#include "tools/docgen/command_pages.h"
#include "tools/docgen/manual_build.h"
#include "tools/docgen/manual_check.h"
#include "ui/help_topics.h"

namespace tally::docgen {
namespace {

namespace fs = std::filesystem;

// Reads the file's bytes whole; a file that cannot be opened gives empty text, so the find checks
// that use it fail instead of throwing.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binary mode writes the edited text back byte for byte, leaving line ends as they were read.
void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class ManualTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id in the folder name keeps concurrent runs of the suite from sharing one
        // build folder.
        folder_ = new fs::path(fs::temp_directory_path() / ("tallyroll-manual-test-" + std::to_string(::getpid())));
        const fs::path source = fs::path(TALLYROLL_SOURCE_DIR) / "docs/manual";
        // The fields are the manual's sources, the command notes, the output folder, the man page
        // path, a version and an install folder; the version and install folder show up in the man
        // page checked below.
        const TManualBuild build{source, source / "commands.txt", *folder_ / "manual", *folder_ / "tallyroll-cli.1",
                                 "9.9", "/usr/share/tallyroll/manual"};
        // The manual is built once for the whole suite, and the errors the build returned are kept
        // for the first test to compare.
        errors_ = new std::vector<std::string>(BuildManual(build));
    }
    static void TearDownTestSuite() {
        // Removes the built manual and every damaged copy, since all of them live under the one
        // folder.
        fs::remove_all(*folder_);
        delete folder_;
        delete errors_;
    }
    // A copy of the built manual the test may damage.
    fs::path DamageableCopy(const std::string& name) const {
        const fs::path copy = *folder_ / name;
        // Every test damages its own copy, so the shared manual under folder_ stays whole for the
        // other tests; overwrite_existing lets a name be reused.
        fs::copy(*folder_ / "manual", copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return copy;
    }

    static fs::path* folder_;
    static std::vector<std::string>* errors_;
};
fs::path* ManualTest::folder_ = nullptr;
std::vector<std::string>* ManualTest::errors_ = nullptr;

TEST_F(ManualTest, BuildsWholeFromTheSources) {
    EXPECT_EQ(*errors_, std::vector<std::string>{});
    EXPECT_EQ(ManualProblems(*folder_ / "manual"), std::vector<std::string>{});
}

TEST_F(ManualTest, TheBuildsManualIsWhole) {
    // What the help window of this build opens and what is installed.
    EXPECT_EQ(ManualProblems(TALLYROLL_BUILD_MANUAL_DIR), std::vector<std::string>{});
}

TEST_F(ManualTest, EveryCommandPageSaysWhereTheCommandIsAndHowTheToolRunsIt) {
    // Each page must hold its "command-<Name>" heading anchor, its shortcut in <kbd> when it has
    // one, and either the window-only notice or the command's bracketed key notation.
    for (const TCommand& command : Commands()) {
        const std::string page = ReadFile(*folder_ / "manual/commands" / CommandPageFile(command));
        EXPECT_NE(page.find("<h1 id=\"command-" + std::string(command.Name) + "\">"), std::string::npos) << command.Name;
        if (!command.Shortcut.empty()) {
            EXPECT_NE(page.find("<kbd>" + std::string(command.Shortcut)), std::string::npos) << command.Name;
        }
        if (command.WindowOnly()) {
            EXPECT_NE(page.find("Not available: the window carries it out."), std::string::npos) << command.Name;
        } else {
            EXPECT_NE(page.find("<code>[" + std::string(command.Name)), std::string::npos) << command.Name;
        }
    }
    // A command whose test refuses it in a situation shows the refusal the user would hear.
    const std::string memory = ReadFile(*folder_ / "manual/commands/MemPlusEntry.html");
    EXPECT_NE(memory.find("Memory is not enabled in this file."), std::string::npos);
}

TEST_F(ManualTest, NoticesAMissingCommandPageTopicAnchorOrLinkTarget) {
    const fs::path copy = DamageableCopy("damaged");
    fs::remove(copy / "commands/ZeroTotal.html");
    std::string numbers = ReadFile(copy / "numbers.html");
    // 15 is the length of id="topic-7900", so only the anchor's own text is replaced and topic
    // 7900 loses its anchor.
    numbers.replace(numbers.find("id=\"topic-7900\""), 15, "id=\"topic-7901\"");
    WriteFile(copy / "numbers.html", numbers);
    // Removing toolbox.html breaks two things at once: topic 8100 loses its anchor and
    // index.html's link to it leads nowhere.
    fs::remove(copy / "toolbox.html");
    const std::vector<std::string> problems = ManualProblems(copy);
    // Matches by prefix, since a report may carry more text after the part checked.
    const auto reported = [&problems](const std::string& start) {
        return std::any_of(problems.begin(), problems.end(), [&start](const std::string& p) { return p.starts_with(start); });
    };
    EXPECT_TRUE(reported("the command ZeroTotal has no page commands/ZeroTotal.html"));
    EXPECT_TRUE(reported("help topic 7900 has no anchor topic-7900 in numbers.html"));
    EXPECT_TRUE(reported("help topic 8100 has no anchor topic-8100 in toolbox.html"));
    EXPECT_TRUE(reported("index.html: the link toolbox.html leads nowhere"));
    // The renamed anchor also breaks keyboard.html's link into numbers.html, reported apart from
    // the missing topic.
    EXPECT_TRUE(reported("keyboard.html: the link numbers.html#topic-7900 names no anchor of numbers.html"));
}

TEST_F(ManualTest, TheIndexOfTermsListsDefinedTermsAndCommands) {
    const std::string terms = ReadFile(*folder_ / "manual/terms.html");
    EXPECT_NE(terms.find("<a href=\"tape.html#calculation-series\">calculation series</a>"), std::string::npos);
    EXPECT_NE(terms.find("<a href=\"commands/ZeroTotal.html\">Zero Total (command)</a>"), std::string::npos);
    // Sorted without regard to case: "calculation series" before "Clear Entry".
    EXPECT_LT(terms.find(">calculation series<"), terms.find(">Clear Entry (command)<"));
}

TEST_F(ManualTest, TheToolsManualPageListsEverySubcommandAndCommand) {
    const std::string page = ReadFile(*folder_ / "tallyroll-cli.1");
    // The man page header escapes the hyphen as "\-" and takes its version from the build's "9.9".
    EXPECT_TRUE(page.starts_with(".TH TALLYROLL\\-CLI 1 \"\" \"Tallyroll 9.9\""));
    for (const std::string section : {".SH \"THE tape COMMAND\"", ".SH \"THE convert COMMAND\"", "\\-\\-keys TEXT",
                                      "/usr/share/tallyroll/manual/index.html"}) {
        EXPECT_NE(page.find(section), std::string::npos) << section;
    }
    for (const TCommand& command : Commands()) {
        // Every registry command, including window-only ones, must appear in the man page in
        // bracket notation.
        EXPECT_NE(page.find("[" + std::string(command.Name)), std::string::npos) << command.Name;
    }
}

}  // namespace
}  // namespace tally::docgen
