/*
 * Test and Set touch one bit and keep its word's summary bit current, while Insert and Erase shift
 * bits with Read and Write, up to 64 at a time, then rebuild summary_ from the first touched word.
 * FindFirst and FindLast clamp their range, mask the partial end words and skip empty words
 * through the summary bits. words_ holds WordsFor(size_) words with the bits past size_ clear, and
 * summary_ one bit per word.
 */
#include "engine/lines/line_bits.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace tally {
namespace {

constexpr int kWordBits = 64;
// NextSetWord and PreviousSetWord return this when no word qualifies, which ends the loops in
// FindFirst and FindLast.
constexpr std::size_t kNoWord = std::numeric_limits<std::size_t>::max();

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
    const std::size_t at = WordOf(line);
    std::uint64_t& word = words_[at];
    word = value ? word | bit : word & ~bit;
    // The summary bit follows whether the word is nonzero, so clearing a word's last bit also
    // clears it.
    const std::uint64_t summaryBit = std::uint64_t{1} << (at % kWordBits);
    std::uint64_t& summary = summary_[at / kWordBits];
    summary = word != 0 ? summary | summaryBit : summary & ~summaryBit;
}

void TLineBits::Reset(LineIndex size) {
    size_ = std::max(size, 0);
    words_.assign(WordsFor(size_), 0);
    summary_.assign((words_.size() + kWordBits - 1) / kWordBits, 0);
}

void TLineBits::Summarize(std::size_t word) {
    // Resized first because Insert and Erase change the word count; every summary word from the
    // one holding word onward is rebuilt, since a shift can change any word after it.
    summary_.resize((words_.size() + kWordBits - 1) / kWordBits);
    for (std::size_t s = word / kWordBits; s < summary_.size(); ++s) {
        std::uint64_t bits = 0;
        const std::size_t end = std::min(words_.size(), (s + 1) * kWordBits);
        for (std::size_t w = s * kWordBits; w < end; ++w) {
            if (words_[w] != 0) bits |= std::uint64_t{1} << (w % kWordBits);
        }
        summary_[s] = bits;
    }
}

std::size_t TLineBits::NextSetWord(std::size_t from, std::size_t to) const {
    if (from > to) return kNoWord;
    std::size_t s = from / kWordBits;
    // Drops the summary bits of words below from; FindFirst only calls with from up to to, so s
    // stays inside summary_.
    std::uint64_t bits = summary_[s] & ~LowMask(static_cast<int>(from % kWordBits));
    for (;;) {
        if (bits != 0) {
            const std::size_t word = s * kWordBits + static_cast<std::size_t>(std::countr_zero(bits));
            return word <= to ? word : kNoWord;
        }
        if (++s > to / kWordBits) return kNoWord;
        bits = summary_[s];
    }
}

std::size_t TLineBits::PreviousSetWord(std::size_t from, std::size_t to) const {
    if (from < to) return kNoWord;
    std::size_t s = from / kWordBits;
    // The mask keeps words up to and including from; at from % 64 == 63 that is LowMask(64), all
    // bits.
    std::uint64_t bits = summary_[s] & LowMask(static_cast<int>(from % kWordBits) + 1);
    for (;;) {
        if (bits != 0) {
            const std::size_t word = s * kWordBits + kWordBits - 1 - static_cast<std::size_t>(std::countl_zero(bits));
            return word >= to ? word : kNoWord;
        }
        // The s == 0 test stops before the index would wrap below zero.
        if (s == 0 || --s < to / kWordBits) return kNoWord;
        bits = summary_[s];
    }
}

std::uint64_t TLineBits::Read(LineIndex pos, int count) const {
    const std::size_t word = WordOf(pos);
    const int bit = BitOf(pos);
    std::uint64_t bits = words_[word] >> bit;
    // bit != 0 avoids a shift by 64. Example: pos 60, count 8 takes bits 60..63 of word 0 as bits
    // 0..3, and word 1 shifted left by 4 supplies bits 4..7.
    if (bit != 0 && bit + count > kWordBits) bits |= words_[word + 1] << (kWordBits - bit);
    return bits & LowMask(count);
}

void TLineBits::Write(LineIndex pos, int count, std::uint64_t bits) {
    const std::size_t word = WordOf(pos);
    const int bit = BitOf(pos);
    const std::uint64_t mask = LowMask(count);
    bits &= mask;
    // Only the count bits at pos change; summary_ is left as it is, so Insert and Erase rebuild it
    // afterwards.
    words_[word] = (words_[word] & ~(mask << bit)) | (bits << bit);
    if (bit != 0 && bit + count > kWordBits) {
        const int shift = kWordBits - bit;
        words_[word + 1] = (words_[word + 1] & ~(mask >> shift)) | (bits >> shift);
    }
}

void TLineBits::ClearTail() {
    words_.resize(WordsFor(size_));
    // Erase copies bits down without clearing where they came from; this zeroes what is left past
    // size_.
    if (BitOf(size_) != 0) words_.back() &= LowMask(BitOf(size_));
}

void TLineBits::Insert(LineIndex at, LineIndex count) {
    if (at < 0 || at > size_ || count <= 0) return;
    const LineIndex oldSize = size_;
    size_ += count;
    // Grown before copying, so the bits moved up have words to land in.
    words_.resize(WordsFor(size_), 0);
    // From the top down, so no bit is overwritten before it is read.
    for (LineIndex end = oldSize; end > at;) {
        const int chunk = static_cast<int>(std::min<LineIndex>(kWordBits, end - at));
        end -= chunk;
        // Example: size 100, Insert(10, 3) moves 36..99 to 39..102, then 10..35 to 13..38, and the
        // loop below clears 10..12.
        Write(end + count, chunk, Read(end, chunk));
    }
    for (LineIndex pos = at; pos < at + count;) {
        const int chunk = static_cast<int>(std::min<LineIndex>(kWordBits, at + count - pos));
        Write(pos, chunk, 0);
        pos += chunk;
    }
    Summarize(WordOf(at));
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
    Summarize(WordOf(first));
}

LineIndex TLineBits::FindFirst(LineIndex first, LineIndex last) const {
    first = std::max(first, 0);
    last = std::min(last, size_ - 1);
    if (first > last) return kNoLine;
    const std::size_t firstWord = WordOf(first);
    const std::size_t lastWord = WordOf(last);
    // The first word is read directly; each later word is the next one the summary marks nonzero,
    // up to lastWord.
    for (std::size_t word = firstWord; word != kNoWord; word = NextSetWord(word + 1, lastWord)) {
        std::uint64_t bits = words_[word];
        if (word == firstWord) bits &= ~LowMask(BitOf(first));
        if (word == lastWord) bits &= LowMask(BitOf(last) + 1);
        if (bits != 0) return static_cast<LineIndex>(word * kWordBits) + std::countr_zero(bits);
    }
    return kNoLine;
}

LineIndex TLineBits::FindLast(LineIndex first, LineIndex last) const {
    first = std::max(first, 0);
    last = std::min(last, size_ - 1);
    if (first > last) return kNoLine;
    const std::size_t firstWord = WordOf(first);
    const std::size_t lastWord = WordOf(last);
    for (std::size_t word = lastWord; word != kNoWord;
         word = word == 0 ? kNoWord : PreviousSetWord(word - 1, firstWord)) {
        std::uint64_t bits = words_[word];
        if (word == firstWord) bits &= ~LowMask(BitOf(first));
        if (word == lastWord) bits &= LowMask(BitOf(last) + 1);
        if (bits != 0) return static_cast<LineIndex>(word * kWordBits) + kWordBits - 1 - std::countl_zero(bits);
    }
    return kNoLine;
}

}  // namespace tally
