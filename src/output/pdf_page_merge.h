#pragma once
// Joins PDF files written by Qt's PDF engine into one document: the pages of one job printed
// on several threads, each thread writing a file of its own. Only the plain structure that
// engine writes is read (one cross-reference table from object 0, a flat tree of pages,
// unencrypted); anything else is refused with a reason, never guessed at.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tally {

// A page of one of the files: its index among the files and among the file's pages, from 0.
struct TPdfPageRef {
    std::size_t File = 0;
    std::size_t Page = 0;
};

// Writes one PDF of the pages in the given order, which must name every page of every file
// once; the document information and the page tree's other entries are the first file's.
// `write` receives the new file in pieces. Answers the reason it could not, or "" when done.
std::string MergePdfPages(std::span<const std::string_view> files, std::span<const TPdfPageRef> order,
                          const std::function<void(std::string_view)>& write);

}  // namespace tally
