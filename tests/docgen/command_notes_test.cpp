/*
 * Checks the command-notes parser: "== Name" opens a section, blank lines split paragraphs, and
 * lines within a paragraph are joined by one space. Each input that names no command, repeats a
 * section or has text before the first section gives exactly one error.
 */
#include <gtest/gtest.h>

#include "tools/docgen/command_notes.h"

namespace tally::docgen {
namespace {

TEST(CommandNotes, ReadsParagraphsOfEachSection) {
    const TCommandNotes notes = ParseCommandNotes(
        "# a comment\n== DeleteLine\nRemoves the line\nwith the focus.\n\nSecond paragraph.\n== ZeroTotal\r\nCloses.\r\n");
    ASSERT_TRUE(notes.Errors.empty());
    ASSERT_EQ(notes.ByName.size(), 2u);
    EXPECT_EQ(notes.ByName.at("DeleteLine").Paragraphs,
              (std::vector<std::string>{"Removes the line with the focus.", "Second paragraph."}));
    EXPECT_EQ(notes.ByName.at("ZeroTotal").Paragraphs, std::vector<std::string>{"Closes."});
}

TEST(CommandNotes, RefusesWhatNamesNoCommand) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    const Case cases[] = {
        {"== NoSuchCommand\ntext\n", "line 1: no command is called \"NoSuchCommand\""},
        {"== DeleteLine\na\n== DeleteLine\nb\n", "line 3: \"DeleteLine\" has a section already"},
        {"stray text\n== DeleteLine\n", "line 1: text before the first section"},
        // A table command by its short name would be a second name for it.
        {"== CopyToTable\ntext\n", "line 1: no command is called \"CopyToTable\""},
    };
    for (const Case& c : cases) {
        const TCommandNotes notes = ParseCommandNotes(c.Text);
        ASSERT_EQ(notes.Errors.size(), 1u) << c.Text;
        EXPECT_EQ(notes.Errors[0], c.Error);
    }
}

}  // namespace
}  // namespace tally::docgen
