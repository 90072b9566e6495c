/*
 * Hands out the key text as a source of pieces that can be read from its start more than once. A
 * regular file is read again by seeking back to where it stood at FromStream. Any other stream is
 * copied to a temporary file during the first reading and replayed from that copy afterwards. The
 * first failure is kept, and it ends every later piece.
 */
#include "cli/key_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace tally::cli {

TKeyInput TKeyInput::FromText(std::string_view keys) {
    TKeyInput input;
    input.text_ = keys;
    return input;
}

TKeyInput TKeyInput::FromStream(std::FILE* stream) {
    TKeyInput input;
    input.stream_ = stream;
    struct stat status {};
    // Only a regular file with a valid position counts as seekable; pipes and terminals fall
    // through to the copy.
    if (::fstat(::fileno(stream), &status) == 0 && S_ISREG(status.st_mode)) {
        input.start_ = ::ftello(stream);
        input.seekable_ = input.start_ >= 0;
    }
    return input;
}

std::size_t TKeyInput::FailWith(std::string failure) {
    if (failure_.empty()) failure_ = std::move(failure);
    return 0;
}

// A piece of the stream's keys: from the stream itself, or from the temporary file that kept a
// pipe's keys on the first reading.
std::size_t TKeyInput::ReadStream(std::span<char> buffer) {
    if (!failure_.empty()) return 0;
    // Read has already counted this reading, so from the second one on a stream that cannot seek
    // reads the copy.
    std::FILE* from = readings_ > 1 && !seekable_ ? kept_.get() : stream_;
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), from);
    if (count == 0 && std::ferror(from)) return FailWith(std::string("cannot read the keys: ") + std::strerror(errno));
    // Only the first reading of a stream that cannot seek copies; a count of 0 marks the end.
    if (readings_ > 1 || seekable_ || count == 0) return count;
    keptBytes_ += count;
    if (keptBytes_ > kMaxKeptKeyBytes) return FailWith("the keys on standard input run past 4 GiB");
    if (std::fwrite(buffer.data(), 1, count, kept_.get()) != count) {
        return FailWith(std::string("cannot keep the keys in a temporary file: ") + std::strerror(errno));
    }
    return count;
}

TKeyTextSource TKeyInput::Read() {
    ++readings_;
    if (stream_ == nullptr) return TextSource(text_);
    if (seekable_ && ::fseeko(stream_, start_, SEEK_SET) != 0) {
        FailWith(std::string("cannot read the keys again: ") + std::strerror(errno));
    } else if (!seekable_ && readings_ == 1) {
        kept_.reset(std::tmpfile());
        if (!kept_) FailWith(std::string("cannot keep the keys in a temporary file: ") + std::strerror(errno));
    } else if (!seekable_ && (std::fflush(kept_.get()) != 0 || ::fseeko(kept_.get(), 0, SEEK_SET) != 0)) {
        FailWith(std::string("cannot read the kept keys: ") + std::strerror(errno));
    }
    return [this](std::span<char> buffer) { return ReadStream(buffer); };
}

}  // namespace tally::cli
