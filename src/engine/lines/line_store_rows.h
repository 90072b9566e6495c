#pragma once
// The row storage of the line table: rows in fixed blocks of 512, so that appending a line
// never moves the rows already there (a million-line tape would otherwise be copied whole
// each time a contiguous array outgrows its capacity), while indexing stays one shift and
// one mask. Slots past the last row are kept blank, ready for the next append.
//
// Share() hands out the rows as they are now at the cost of one pointer per block: the blocks
// are shared, and a block still shared is copied (Row::Clone) before it is changed, so the
// shared rows never change. The store and its shares are made, changed and freed on one thread;
// another may read a share's rows meanwhile, as nothing it reads changes.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace tally {

template <class Row>
class TBlockRows {
public:
    TBlockRows() = default;
    TBlockRows(TBlockRows&& other) noexcept
        : blocks_(std::move(other.blocks_)), size_(std::exchange(other.size_, 0)) {}
    TBlockRows& operator=(TBlockRows&& other) noexcept {
        blocks_ = std::move(other.blocks_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    // The rows as they are now; later changes of these rows do not reach the share.
    TBlockRows Share() const {
        TBlockRows share;
        share.blocks_ = blocks_;
        share.size_ = size_;
        return share;
    }

    std::size_t size() const { return size_; }
    Row& operator[](std::size_t i) { return OwnBlock(i >> kBlockBits)[i & kBlockMask]; }
    const Row& operator[](std::size_t i) const { return blocks_[i >> kBlockBits][i & kBlockMask]; }

    void Resize(std::size_t size) {
        const std::size_t blockCount = (size + kBlockSize - 1) >> kBlockBits;
        // Whole blocks past the end go as they are (a share keeps its own), then the slots
        // past the end of the last block kept are blanked.
        if (blockCount < blocks_.size()) blocks_.resize(blockCount);
        for (std::size_t i = size; i < std::min(size_, blockCount << kBlockBits); ++i) (*this)[i] = Row{};
        while (blocks_.size() < blockCount) blocks_.push_back(std::shared_ptr<Row[]>(new Row[kBlockSize]));
        size_ = size;
    }

    // Opens count blank rows at `at`, moving the rows behind them down.
    void InsertBlank(std::size_t at, std::size_t count) {
        Resize(size_ + count);
        for (std::size_t i = size_; i-- > at + count;) (*this)[i] = std::move((*this)[i - count]);
        for (std::size_t i = at; i < at + count; ++i) (*this)[i] = Row{};
    }

    void Erase(std::size_t first, std::size_t count) {
        for (std::size_t i = first; i + count < size_; ++i) (*this)[i] = std::move((*this)[i + count]);
        Resize(size_ - count);
    }

    // Moves count rows from first so that the first of them ends at `to`.
    void Move(std::size_t first, std::size_t count, std::size_t to) {
        std::vector<Row> moving;
        moving.reserve(count);
        for (std::size_t i = first; i < first + count; ++i) moving.push_back(std::move((*this)[i]));
        if (to < first) {
            for (std::size_t i = first + count; i-- > to + count;) (*this)[i] = std::move((*this)[i - count]);
        } else {
            for (std::size_t i = first; i < to; ++i) (*this)[i] = std::move((*this)[i + count]);
        }
        for (std::size_t i = 0; i < count; ++i) (*this)[to + i] = std::move(moving[i]);
    }

private:
    static constexpr std::size_t kBlockBits = 9;
    static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
    static constexpr std::size_t kBlockMask = kBlockSize - 1;

    // The block, copied first when a share holds it too.
    Row* OwnBlock(std::size_t index) {
        std::shared_ptr<Row[]>& block = blocks_[index];
        if (block.use_count() > 1) {
            std::shared_ptr<Row[]> copy(new Row[kBlockSize]);
            for (std::size_t i = 0; i < kBlockSize; ++i) copy[i] = block[i].Clone();
            block = std::move(copy);
        }
        return block.get();
    }

    std::vector<std::shared_ptr<Row[]>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace tally
