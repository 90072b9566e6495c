#pragma once
// Where `tallyroll-cli tape` reads its keys: the --keys argument or standard input. The keys are
// read twice, a piece at a time: once to check the whole script before anything runs, then to
// run it. The argument and a file on standard input are read again from their start; keys
// that come through a pipe or a terminal are kept in a temporary file while they are checked,
// so no reading holds the whole script in memory.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "cli/key_script.h"

namespace tally::cli {

// Keys kept from a pipe may fill at most this much of the temporary file's disk.
inline constexpr std::uint64_t kMaxKeptKeyBytes = std::uint64_t{4} << 30;

class TKeyInput {
public:
    // The text, which must outlive the input.
    static TKeyInput FromText(std::string_view keys);
    static TKeyInput FromStream(std::FILE* stream);

    // The keys from their start. The first reading of a pipe keeps what it reads for the next.
    TKeyTextSource Read();
    // Why the keys could not be read whole (a read error, the temporary file, ...); empty when
    // every reading so far saw them all.
    const std::string& Failure() const { return failure_; }

private:
    struct TKeptFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::size_t ReadStream(std::span<char> buffer);
    std::size_t FailWith(std::string failure);

    std::string_view text_;
    std::FILE* stream_ = nullptr;
    bool seekable_ = false;
    long long start_ = 0;  // where a seekable stream's keys begin
    std::unique_ptr<std::FILE, TKeptFile> kept_;
    std::uint64_t keptBytes_ = 0;
    int readings_ = 0;
    std::string failure_;
};

}  // namespace tally::cli
