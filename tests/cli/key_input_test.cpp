/*
 * Tests that each Read of a TKeyInput made from a stream hands out the same keys: a file yields
 * only what was there at the first reading, even after it grows, and a pipe's keys come back on a
 * second reading without an error.
 */
#include "cli/key_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace tally::cli {
namespace {

// Everything one reading of the input hands out, in small pieces as the script reader asks.
std::string ReadAll(TKeyInput& input) {
    TKeyTextSource source = input.Read();
    std::string text;
    // Three bytes makes the source hand out the text across many calls; the loop ends when a call
    // returns zero.
    char buffer[3];
    while (const std::size_t count = source(std::span<char>(buffer, sizeof buffer))) text.append(buffer, count);
    return text;
}

TEST(KeyInputTest, AFileThatGrowsAfterTheCheckRunsOnlyTheCheckedKeys) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("12+34+", file);
    std::rewind(file);
    TKeyInput input = TKeyInput::FromStream(file);
    EXPECT_EQ(ReadAll(input), "12+34+");
    std::fseek(file, 0, SEEK_END);
    std::fputs("{Esc}{Esc}", file);
    std::fflush(file);
    EXPECT_EQ(ReadAll(input), "12+34+");
    EXPECT_EQ(input.Failure(), "");
    std::fclose(file);
}

TEST(KeyInputTest, KeysFromAPipeAreKeptForTheSecondReading) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string keys = "7.5+\n2:30+\n";
    ASSERT_EQ(::write(ends[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    ::close(ends[1]);
    std::FILE* pipe = ::fdopen(ends[0], "r");
    ASSERT_NE(pipe, nullptr);
    TKeyInput input = TKeyInput::FromStream(pipe);
    EXPECT_EQ(ReadAll(input), keys);
    // A pipe cannot be rewound, so this second reading must come from keys kept by the first.
    EXPECT_EQ(ReadAll(input), keys);
    EXPECT_EQ(input.Failure(), "");
    std::fclose(pipe);
}

}  // namespace
}  // namespace tally::cli
