/*
 * Builds small PDFs laid out as Qt's engine writes them, merges their pages through MergePdfPages
 * and checks the bytes that come out. The first test interleaves the pages of three files. It
 * reads the merged file back through the merge and, when pdftotext is installed, has it show the
 * pages' texts in order. The other tests check the refusals. An order that does not name every
 * page exactly once is refused with one fixed message. A file damaged in one place is refused with
 * the reason that fits the damage.
 */
#include "output/pdf_page_merge.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tally {
namespace {

// A PDF laid out as Qt's engine writes one: document information, catalogue, a shared object,
// each page with its resources and a content stream whose length is an object of its own, the
// page tree last. Each page shows its text in a standard font.
std::string QtLikePdf(const std::vector<std::string>& pageTexts, const std::string& title = "first") {
    // Index 0 stays empty because object 0 is the cross-reference table's free entry; 1 is the
    // information, 2 the catalogue and 3 the page tree, which is filled last once the kids are
    // known.
    std::vector<std::string> objects(4);
    // The title holds an escaped parenthesis and a balanced nested pair, so only a reader of PDF
    // string syntax finds where it ends.
    objects[1] = "<<\n/Title (" + title + " \\) (nested) )\n/Producer (test)\n>>";
    objects[2] = "<<\n/Type /Catalog\n/Pages 3 0 R\n>>";
    std::string kids;
    // Appends an object and returns its number, which is its index in the list.
    const auto add = [&](std::string body) {
        objects.push_back(std::move(body));
        return std::to_string(objects.size() - 1);
    };
    const std::string font = add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (const std::string& text : pageTexts) {
        const std::string content = "BT /F1 24 Tf 72 700 Td (" + text + ") Tj ET";
        // The stream is added next and its length right after it, so the length is the following
        // number: for the first page, stream 5, length 6 and page 7.
        const std::string length = std::to_string(objects.size() + 1);
        const std::string stream = add("<<\n/Length " + length + " 0 R\n>>\nstream\n" + content + "\nendstream");
        // The stream's data runs up to "endstream" and includes the newline after the content,
        // hence the + 1.
        add(std::to_string(content.size() + 1));
        kids += add("<<\n/Type /Page\n/Parent 3 0 R\n/Contents " + stream + " 0 R\n/Resources << /Font << /F1 " +
                    font + " 0 R >> >>\n/MediaBox [0 0 595.000000 842.000000]\n>>") +
                " 0 R\n";
    }
    objects[3] = "<<\n/Type /Pages\n/Kids \n[\n" + kids + "]\n/Count " + std::to_string(pageTexts.size()) +
                 "\n/ProcSet [/PDF /Text]\n>>";
    // The header is 15 bytes, so object 1 starts at offset 15, which is the entry the refusal
    // cases alter.
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets(objects.size());
    for (std::size_t number = 1; number < objects.size(); ++number) {
        offsets[number] = pdf.size();
        pdf += std::to_string(number) + " 0 obj\n" + objects[number] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size()) + "\n0000000000 65535 f \n";
    for (std::size_t number = 1; number < objects.size(); ++number) {
        // Each entry is exactly 20 bytes, as the cross-reference format needs; the 21st byte takes
        // snprintf's terminating zero.
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[number]);
        pdf += entry;
    }
    pdf += "trailer\n<<\n/Size " + std::to_string(objects.size()) + "\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// The views point into the callers' strings. The callback's pieces are appended to `merged` after
// it is cleared. The returned reason is empty on success.
std::string Merge(const std::vector<std::string>& files, const std::vector<TPdfPageRef>& order, std::string& merged) {
    const std::vector<std::string_view> views(files.begin(), files.end());
    merged.clear();
    return MergePdfPages(views, order, [&](std::string_view bytes) { merged += bytes; });
}

// Returns what the command printed, or nothing if it could not be started.
std::string CommandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
        pclose(pipe);
    }
    return output;
}

// The files' pages interleaved come out as one document of all the pages in that order, which
// the merge reads again and a PDF reader shows page by page.
TEST(PdfPageMergeTest, PagesOfSeveralFilesComeOutAsOneDocumentInTheGivenOrder) {
    const std::vector<std::string> files = {QtLikePdf({"A1", "A2", "A3"}), QtLikePdf({"B1"}, "second"),
                                            QtLikePdf({"C1", "C2"}, "third")};
    // Each pair is {file, page}, both counted from zero.
    const std::vector<TPdfPageRef> order = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}};
    std::string merged;
    ASSERT_EQ(Merge(files, order, merged), "");
    EXPECT_TRUE(merged.starts_with("%PDF-1.4\n"));
    EXPECT_NE(merged.find("(first \\) (nested) )"), std::string::npos);
    EXPECT_EQ(merged.find("(second"), std::string::npos) << "only the first file's information";

    std::string again;
    std::vector<TPdfPageRef> inOrder;
    // Each of the six merged pages named once in turn must merge again; naming a seventh page must
    // be refused.
    for (std::size_t page = 0; page < order.size(); ++page) inOrder.push_back({0, page});
    EXPECT_EQ(Merge({merged}, inOrder, again), "");
    inOrder.push_back({0, order.size()});
    EXPECT_NE(Merge({merged}, inOrder, again), "");

    // Skipping here keeps the checks above, which have already run.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "pdf_page_merge_test.pdf";
    std::ofstream(file, std::ios::binary) << merged;
    const std::string text = CommandOutput("pdftotext -q '" + file.string() + "' - 2>&1");
    std::filesystem::remove(file);
    // pdftotext ends each page with a form feed, so the texts show the interleaved order.
    EXPECT_EQ(text, "A1\n\n\fB1\n\n\fC1\n\n\fA2\n\n\fC2\n\n\fA3\n\n\f");
}

TEST(PdfPageMergeTest, AnOrderThatDoesNotNameEveryPageOnceIsRefused) {
    const std::vector<std::string> files = {QtLikePdf({"A1", "A2"}), QtLikePdf({"B1"})};
    std::string merged;
    // A page left out, a page named twice, a page past its file's last and a file past the list.
    for (const std::vector<TPdfPageRef>& order : std::vector<std::vector<TPdfPageRef>>{
             {{0, 0}, {0, 1}}, {{0, 0}, {0, 0}, {1, 0}}, {{0, 0}, {0, 1}, {1, 1}}, {{0, 0}, {0, 1}, {2, 0}}}) {
        EXPECT_EQ(Merge(files, order, merged), "The pages of the parts of the PDF are not named once each.");
    }
}

// A file that is not laid out as Qt writes one is refused with the reason, never guessed at.
TEST(PdfPageMergeTest, WhatIsNotAFileOfPagesIsRefusedWithItsReason) {
    // Each change keeps the length of the file, so the cross-reference table stays right.
    const std::string valid = QtLikePdf({"A1"});
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string pdf = valid;
        const std::size_t at = pdf.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? pdf : pdf.replace(at, from.size(), to);
    };
    struct TCase {
        std::string Pdf;
        std::string Reason;
    };
    // A one-page file has objects 0 to 7, hence "0 8" in the cross-reference table's header.
    const std::vector<TCase> cases = {
        {"", "is not a PDF file"},
        {replaced("%PDF-", "%XYZ-"), "is not a PDF file"},
        {replaced("startxref", "startxrex"), "has no cross-reference table"},
        {replaced("0000000015 00000 n", "0000000123 00000 n"), "has more than a header before its first object"},
        {replaced("startxref\n", "startxref\n9"), "has a cross-reference table that is not where it says"},
        {replaced("xref\n0 ", "xref\n1 "), "has a cross-reference table that does not start at object 0"},
        {replaced("xref\n0 8\n", "xref\n0 98\n"), "has a cross-reference table that is cut short"},
        {replaced("0000000015 00000 n", "00000000x5 00000 n"), "has a cross-reference entry that cannot be read"},
        {replaced("0000000015 00000 n", "9999999999 00000 n"), "has a cross-reference entry outside the file"},
        {replaced("/Root 2 0 R", "/Root 2 0 R /Encrypt 1 0 R"), "is encrypted or updated in place"},
        {replaced("/Root 2 0 R", "/Root 99 0 R"), "names no catalogue"},
        {replaced("/Pages 3 0 R", "/Pages 99 0 R"), "has a page tree that cannot be read"},
        {replaced("/Kids", "/Kidz"), "has a page tree that lists no pages"},
        {replaced("[\n7 0 R", "[\n2 0 R"), "has a page tree that holds something other than pages"},
        {replaced("/Producer (test)", "/Producer (test "), "has an object that cannot be read"},
        {replaced("\nendstream", "\nendstreaX"), "has an object that cannot be read"},
        // A stream's length is followed one object far: not to a stream whose length is so again.
        {replaced("/Length 6 0 R", "/Length 5 0 R"), "has an object that cannot be read"},
    };
    std::string merged;
    for (const TCase& test : cases) {
        // Every reason comes prefixed and closed with a full stop.
        EXPECT_EQ(Merge({test.Pdf}, {{0, 0}}, merged), "A part of the PDF " + test.Reason + ".") << test.Reason;
    }
}

}  // namespace
}  // namespace tally
