#include "engine/lines/line_bits.h"

#include <algorithm>
#include <bit>

namespace tally {
namespace {

constexpr int kWordBits = 64;

std::size_t WordOf(LineIndex pos) { return static_cast<std::size_t>(pos) / kWordBits; }
int BitOf(LineIndex pos) { return static_cast<int>(static_cast<std::size_t>(pos) % kWordBits); }
std::size_t WordsFor(LineIndex size) { return (static_cast<std::size_t>(size) + kWordBits - 1) / kWordBits; }
// The lowest count bits (count 0..64).
std::uint64_t LowMask(int count) { return count >= kWordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1; }

}  // namespace

bool TLineBits::Test(LineIndex line) const {
    if (line < 0 || line >= size_) return false;
    return ((words_[WordOf(line)] >> BitOf(line)) & 1U) != 0;
}

void TLineBits::Set(LineIndex line, bool value) {
    if (line < 0 || line >= size_) return;
    const std::uint64_t bit = std::uint64_t{1} << BitOf(line);
    std::uint64_t& word = words_[WordOf(line)];
    word = value ? word | bit : word & ~bit;
}

void TLineBits::Reset(LineIndex size) {
    size_ = std::max(size, 0);
    words_.assign(WordsFor(size_), 0);
}

std::uint64_t TLineBits::Read(LineIndex pos, int count) const {
    const std::size_t word = WordOf(pos);
    const int bit = BitOf(pos);
    std::uint64_t bits = words_[word] >> bit;
    if (bit != 0 && bit + count > kWordBits) bits |= words_[word + 1] << (kWordBits - bit);
    return bits & LowMask(count);
}

void TLineBits::Write(LineIndex pos, int count, std::uint64_t bits) {
    const std::size_t word = WordOf(pos);
    const int bit = BitOf(pos);
    const std::uint64_t mask = LowMask(count);
    bits &= mask;
    words_[word] = (words_[word] & ~(mask << bit)) | (bits << bit);
    if (bit != 0 && bit + count > kWordBits) {
        const int shift = kWordBits - bit;
        words_[word + 1] = (words_[word + 1] & ~(mask >> shift)) | (bits >> shift);
    }
}

void TLineBits::ClearTail() {
    words_.resize(WordsFor(size_));
    if (BitOf(size_) != 0) words_.back() &= LowMask(BitOf(size_));
}

void TLineBits::Insert(LineIndex at, LineIndex count) {
    if (at < 0 || at > size_ || count <= 0) return;
    const LineIndex oldSize = size_;
    size_ += count;
    words_.resize(WordsFor(size_), 0);
    // From the top down, so no bit is overwritten before it is read.
    for (LineIndex end = oldSize; end > at;) {
        const int chunk = static_cast<int>(std::min<LineIndex>(kWordBits, end - at));
        end -= chunk;
        Write(end + count, chunk, Read(end, chunk));
    }
    for (LineIndex pos = at; pos < at + count;) {
        const int chunk = static_cast<int>(std::min<LineIndex>(kWordBits, at + count - pos));
        Write(pos, chunk, 0);
        pos += chunk;
    }
}

void TLineBits::Erase(LineIndex first, LineIndex count) {
    if (first < 0 || first >= size_ || count <= 0) return;
    count = std::min(count, size_ - first);
    // From the bottom up, so no bit is overwritten before it is read.
    for (LineIndex from = first + count; from < size_;) {
        const int chunk = static_cast<int>(std::min<LineIndex>(kWordBits, size_ - from));
        Write(from - count, chunk, Read(from, chunk));
        from += chunk;
    }
    size_ -= count;
    ClearTail();
}

LineIndex TLineBits::FindFirst(LineIndex first, LineIndex last) const {
    first = std::max(first, 0);
    last = std::min(last, size_ - 1);
    if (first > last) return kNoLine;
    const std::size_t lastWord = WordOf(last);
    std::uint64_t bits = words_[WordOf(first)] & ~LowMask(BitOf(first));
    for (std::size_t word = WordOf(first);; bits = words_[++word]) {
        if (word == lastWord) bits &= LowMask(BitOf(last) + 1);
        if (bits != 0) return static_cast<LineIndex>(word * kWordBits) + std::countr_zero(bits);
        if (word == lastWord) return kNoLine;
    }
}

LineIndex TLineBits::FindLast(LineIndex first, LineIndex last) const {
    first = std::max(first, 0);
    last = std::min(last, size_ - 1);
    if (first > last) return kNoLine;
    const std::size_t firstWord = WordOf(first);
    std::uint64_t bits = words_[WordOf(last)] & LowMask(BitOf(last) + 1);
    for (std::size_t word = WordOf(last);; bits = words_[--word]) {
        if (word == firstWord) bits &= ~LowMask(BitOf(first));
        if (bits != 0) return static_cast<LineIndex>(word * kWordBits) + kWordBits - 1 - std::countl_zero(bits);
        if (word == firstWord) return kNoLine;
    }
}

}  // namespace tally
