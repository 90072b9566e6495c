/*
 * Merges several PDF files into one file whose pages follow a given order. TPdfFile reads each
 * file's single cross-reference table, trailer, catalogue and flat page tree with a tokenizer over
 * PDF syntax, and refuses encrypted or updated files. MergePdfPages then checks that the order
 * names every page exactly once. TMergedPdf gives every kept object a new number and streams each
 * object to the write callback with its references renumbered and its stream data unchanged. It
 * then writes the first file's page tree with the new page list and count, and ends with a new
 * cross-reference table and trailer; an empty answer means success.
 */
#include "output/pdf_page_merge.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <vector>

namespace tally {

namespace {

using TObjectNumber = std::uint32_t;

// Bytes a file may have before its first object; Read refuses more, because Write copies exactly
// these bytes of the first file as the merged file's header.
constexpr std::size_t kMaxHeader = 64;

// Only all-digit text is an Integer; a signed or decimal number, true, false, null, obj and R all
// come out as Keyword. Brace stands for either brace.
enum class TTokenKind : std::uint8_t { Integer, Keyword, Name, String, DictOpen, DictClose, ArrayOpen, ArrayClose, Brace };

// A token is only its kind and the byte range [Begin, End) in the text it came from; TokenText
// recovers its text.
struct TToken {
    TTokenKind Kind;
    std::size_t Begin;
    std::size_t End;
};

// The PDF white-space characters, NUL included.
bool IsWhite(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

// Characters that end a regular token such as a name, number or keyword.
bool IsDelimiter(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
}

// The tokens of PDF syntax outside stream data.
class TTokenizer {
public:
    // Starts at any offset, such as an object's offset from the table, not only at the start of
    // the text.
    TTokenizer(std::string_view text, std::size_t position) : text_(text), position_(position) {}

    std::size_t Position() const { return position_; }
    bool Failed() const { return failed_; }

    // False at the end of the text or on a token that is not PDF syntax (then Failed()).
    bool Next(TToken& token) {
        // Comments count as blanks, so a '%' never starts a token.
        SkipBlanks();
        if (position_ >= text_.size()) return false;
        const std::size_t begin = position_;
        const char c = text_[position_];
        TTokenKind kind = TTokenKind::Keyword;
        if (c == '(') {
            if (!SkipLiteralString()) return Fail();
            kind = TTokenKind::String;
        } else if (c == '<' && At(position_ + 1) == '<') {
            position_ += 2;
            kind = TTokenKind::DictOpen;
        } else if (c == '>' && At(position_ + 1) == '>') {
            position_ += 2;
            kind = TTokenKind::DictClose;
        } else if (c == '<') {
            const std::size_t close = text_.find('>', position_);
            if (close == std::string_view::npos) return Fail();
            position_ = close + 1;
            kind = TTokenKind::String;
        } else if (c == '[' || c == ']' || c == '{' || c == '}') {
            ++position_;
            kind = c == '[' ? TTokenKind::ArrayOpen : c == ']' ? TTokenKind::ArrayClose : TTokenKind::Brace;
        } else if (c == '/') {
            ++position_;
            SkipRegular();
            kind = TTokenKind::Name;
        } else if (c == ')' || c == '>') {
            return Fail();
        } else {
            // Every other character is neither blank nor delimiter, so at least one character is
            // consumed and the tokenizer always moves on.
            SkipRegular();
            // For example "12" becomes Integer, while "-1", "1.5" and "obj" become Keyword.
            kind = IsDigits(text_.substr(begin, position_ - begin)) ? TTokenKind::Integer : TTokenKind::Keyword;
        }
        token = {kind, begin, position_};
        return true;
    }

private:
    static bool IsDigits(std::string_view text) {
        if (text.empty()) return false;
        for (const char c : text) {
            if (c < '0' || c > '9') return false;
        }
        return true;
    }
    // Answering NUL past the end lets the two-character checks look one byte ahead without their
    // own bounds check.
    char At(std::size_t position) const { return position < text_.size() ? text_[position] : '\0'; }
    bool Fail() {
        failed_ = true;
        return false;
    }
    void SkipBlanks() {
        while (position_ < text_.size()) {
            if (IsWhite(text_[position_])) {
                ++position_;
            } else if (text_[position_] == '%') {
                while (position_ < text_.size() && text_[position_] != '\n' && text_[position_] != '\r') ++position_;
            } else {
                return;
            }
        }
    }
    void SkipRegular() {
        while (position_ < text_.size() && !IsWhite(text_[position_]) && !IsDelimiter(text_[position_])) ++position_;
    }
    // Balanced parentheses, a backslash escaping the character after it.
    bool SkipLiteralString() {
        // The first character read is the opening parenthesis, which raises depth to 1, so only
        // its matching close brings it back to 0. Example: "(a(b)c)" ends after the last ')', and
        // "(a\)b)" ends after the final ')' because the escaped one is skipped.
        std::size_t depth = 0;
        while (position_ < text_.size()) {
            const char c = text_[position_++];
            if (c == '\\') {
                // The escaped character is skipped even when it is a parenthesis; a backslash as
                // the last byte leaves the position past the text, and the loop ends with false.
                ++position_;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                return true;
            }
        }
        return false;
    }

    std::string_view text_;
    std::size_t position_;
    bool failed_ = false;
};

std::string_view TokenText(std::string_view text, const TToken& token) {
    return text.substr(token.Begin, token.End - token.Begin);
}

// A token that is not an Integer, or digits beyond 64 bits, yield nothing.
std::optional<std::uint64_t> TokenNumber(std::string_view text, const TToken& token) {
    if (token.Kind != TTokenKind::Integer) return std::nullopt;
    const std::string_view digits = TokenText(text, token);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

bool IsKeyword(std::string_view text, const TToken& token, std::string_view keyword) {
    return token.Kind == TTokenKind::Keyword && TokenText(text, token) == keyword;
}

// "N G R" at tokens[i]: the object it refers to.
std::optional<std::uint64_t> ReferenceAt(std::string_view text, const std::vector<TToken>& tokens, std::size_t i) {
    // For tokens "12 0 R" at i the answer is 12; the generation is only checked to be an integer,
    // and TokenNumber rejects a non-integer first token.
    if (i + 2 >= tokens.size() || tokens[i + 1].Kind != TTokenKind::Integer || !IsKeyword(text, tokens[i + 2], "R")) {
        return std::nullopt;
    }
    return TokenNumber(text, tokens[i]);
}

// The index of the token after the key of the outermost dictionary; nothing without the key.
std::optional<std::size_t> ValueOf(std::string_view text, const std::vector<TToken>& tokens, std::string_view key) {
    // Dictionaries and arrays both raise the depth, so a key inside a nested dictionary or array
    // never matches; the key also needs a token after it.
    int depth = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TTokenKind kind = tokens[i].Kind;
        if (kind == TTokenKind::DictOpen || kind == TTokenKind::ArrayOpen) ++depth;
        if (kind == TTokenKind::DictClose || kind == TTokenKind::ArrayClose) --depth;
        if (depth == 1 && kind == TTokenKind::Name && TokenText(text, tokens[i]) == key && i + 1 < tokens.size()) {
            return i + 1;
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> ReferenceOf(std::string_view text, const std::vector<TToken>& tokens,
                                         std::string_view key) {
    const std::optional<std::size_t> value = ValueOf(text, tokens, key);
    // Nothing when the key is missing or its value is not a reference.
    return value ? ReferenceAt(text, tokens, *value) : std::nullopt;
}

// One indirect object: "N G obj", its value (a dictionary followed by stream data, or any
// other value) and "endobj".
struct TObject {
    std::size_t ValueBegin = 0;  // after "obj"
    std::size_t ValueEnd = 0;    // where "stream" or "endobj" begins
    std::size_t StreamEnd = 0;   // after the stream data; ValueEnd when there is none
    std::size_t End = 0;         // after "endobj"
    std::vector<TToken> Tokens;  // the value's
};

// A file as Qt's engine writes it.
class TPdfFile {
public:
    explicit TPdfFile(std::string_view bytes) : bytes_(bytes) {}

    // The steps depend on each other: the table gives the offsets by which the catalogue and page
    // tree are found, and the trailer lies where the table ends. Each failure text completes the
    // sentence "A part of the PDF ..." that MergePdfPages builds.
    std::string Read() {
        if (!bytes_.starts_with("%PDF-")) return "is not a PDF file";
        if (std::string error = ReadCrossReferences(); !error.empty()) return error;
        // The header line and a line of binary bytes; the new file starts with them.
        if (firstObject_ > kMaxHeader) return "has more than a header before its first object";
        if (std::string error = ReadTrailer(); !error.empty()) return error;
        return ReadPages();
    }

    std::string_view Bytes() const { return bytes_; }
    std::size_t ObjectCount() const { return offsets_.size(); }
    // Precondition: number below ObjectCount(). Free entries and object 0 read as not in use.
    bool InUse(TObjectNumber number) const { return offsets_[number] != 0; }
    TObjectNumber Root() const { return root_; }
    TObjectNumber Info() const { return info_; }
    TObjectNumber PageTree() const { return pageTree_; }
    const std::vector<TObjectNumber>& Pages() const { return pages_; }
    std::size_t FirstObjectOffset() const { return firstObject_; }

    // Reads the object; false when it is not where the table says or is not whole. A stream's
    // length may be another object's value, but not that of a stream whose length is so again.
    bool ReadObject(TObjectNumber number, TObject& object, bool lengthElsewhere = true) const {
        if (number >= offsets_.size() || offsets_[number] == 0) return false;
        TTokenizer tokens(bytes_, offsets_[number]);
        TToken token{};
        // The object must begin with its own number, a generation and "obj"; an offset that points
        // at another object fails here.
        if (!tokens.Next(token) || TokenNumber(bytes_, token) != number || !tokens.Next(token) ||
            token.Kind != TTokenKind::Integer || !tokens.Next(token) || !IsKeyword(bytes_, token, "obj")) {
            return false;
        }
        object.ValueBegin = tokens.Position();
        object.Tokens.clear();
        // Collects the value's tokens until endobj or stream; running out of text answers false.
        while (tokens.Next(token)) {
            if (IsKeyword(bytes_, token, "endobj")) {
                // Without stream data StreamEnd equals ValueEnd, which IndirectInteger uses to
                // tell a plain value from a stream.
                object.ValueEnd = object.StreamEnd = token.Begin;
                object.End = token.End;
                return true;
            }
            if (IsKeyword(bytes_, token, "stream")) {
                object.ValueEnd = token.Begin;
                return ReadStreamEnd(tokens.Position(), object, lengthElsewhere);
            }
            object.Tokens.push_back(token);
        }
        return false;
    }

private:
    // The stream data starts after the end of line that follows "stream" and is /Length bytes
    // long; "endstream" and "endobj" follow it.
    bool ReadStreamEnd(std::size_t position, TObject& object, bool lengthElsewhere) const {
        // Only CRLF or LF after "stream" is accepted; a lone CR or any other byte fails the
        // object.
        if (bytes_.substr(position, 2) == "\r\n") {
            position += 2;
        } else if (bytes_.substr(position, 1) == "\n") {
            position += 1;
        } else {
            return false;
        }
        const std::optional<std::size_t> lengthToken = ValueOf(bytes_, object.Tokens, "/Length");
        if (!lengthToken) return false;
        // A reference's first token is itself an integer, so this direct reading is replaced below
        // when the value is "N G R".
        std::optional<std::uint64_t> length = TokenNumber(bytes_, object.Tokens[*lengthToken]);
        if (const std::optional<std::uint64_t> lengthObject = ReferenceAt(bytes_, object.Tokens, *lengthToken)) {
            // The length object is read with lengthElsewhere false, so a chain of indirect lengths
            // stops after one step.
            if (!lengthElsewhere) return false;
            length = IndirectInteger(*lengthObject);
        }
        // Written as a subtraction so the check cannot overflow; position is at most the text size
        // here.
        if (!length || *length > bytes_.size() - position) return false;
        // Blanks and comments after the data are skipped, so an end of line before "endstream" is
        // allowed.
        TTokenizer tokens(bytes_, position + *length);
        TToken token{};
        if (!tokens.Next(token) || !IsKeyword(bytes_, token, "endstream") || !tokens.Next(token) ||
            !IsKeyword(bytes_, token, "endobj")) {
            return false;
        }
        object.StreamEnd = position + *length;
        object.End = token.End;
        return true;
    }

    // The value of an object that is a single integer (a stream's length written after it).
    std::optional<std::uint64_t> IndirectInteger(std::uint64_t number) const {
        TObject object;
        // The object must hold exactly one token and no stream; "8 0 obj 1234 endobj" gives 1234.
        if (number >= offsets_.size() || !ReadObject(static_cast<TObjectNumber>(number), object, false) ||
            object.Tokens.size() != 1 || object.StreamEnd != object.ValueEnd) {
            return std::nullopt;
        }
        return TokenNumber(bytes_, object.Tokens[0]);
    }

    std::string ReadCrossReferences() {
        // startxref must lie in the last 1024 bytes, and rfind takes its last occurrence.
        const std::size_t tail = bytes_.size() > 1024 ? bytes_.size() - 1024 : 0;
        const std::size_t keyword = bytes_.rfind("startxref");
        if (keyword == std::string_view::npos || keyword < tail) return "has no cross-reference table";
        // 9 is the length of "startxref".
        TTokenizer tokens(bytes_, keyword + 9);
        TToken token{};
        std::optional<std::uint64_t> start;
        if (tokens.Next(token)) start = TokenNumber(bytes_, token);
        if (!start || *start >= bytes_.size()) return "has a cross-reference table that is not where it says";
        tokens = TTokenizer(bytes_, static_cast<std::size_t>(*start));
        std::optional<std::uint64_t> first;
        std::optional<std::uint64_t> count;
        if (tokens.Next(token) && IsKeyword(bytes_, token, "xref") && tokens.Next(token)) first = TokenNumber(bytes_, token);
        // Only a table whose first subsection starts at object 0 is read; first == 0u is false
        // when first is empty.
        if (first == 0u && tokens.Next(token)) count = TokenNumber(bytes_, token);
        if (!count || *count == 0) return "has a cross-reference table that does not start at object 0";
        std::size_t position = tokens.Position();
        while (position < bytes_.size() && IsWhite(bytes_[position])) ++position;
        // Each entry is exactly 20 bytes, so the table must fit in the rest of the file: a count
        // of 3 needs at least 60 bytes. This also guarantees every 20-byte substr below is whole.
        if (*count > (bytes_.size() - position) / 20) return "has a cross-reference table that is cut short";
        offsets_.assign(static_cast<std::size_t>(*count), 0);
        firstObject_ = bytes_.size();
        for (std::size_t number = 0; number < offsets_.size(); ++number, position += 20) {
            const std::string_view entry = bytes_.substr(position, 20);
            std::uint64_t offset = 0;
            // An entry is a ten-digit offset, a space, a five-digit generation that is not read, a
            // space, 'n' or 'f', and a two-byte end of line.
            const auto [end, error] = std::from_chars(entry.data(), entry.data() + 10, offset);
            if (error != std::errc() || end != entry.data() + 10 || entry[10] != ' ' || entry[16] != ' ' ||
                (entry[17] != 'n' && entry[17] != 'f')) {
                return "has a cross-reference entry that cannot be read";
            }
            // Free entries and object 0 keep offset 0, which is what InUse tests.
            if (entry[17] == 'f' || number == 0) continue;
            if (offset == 0 || offset >= bytes_.size()) return "has a cross-reference entry outside the file";
            offsets_[number] = static_cast<std::size_t>(offset);
            // firstObject_ ends as the lowest offset in use, which is where the header Write
            // copies ends.
            firstObject_ = std::min(firstObject_, offsets_[number]);
        }
        // The trailer must follow the single subsection directly; a second subsection leaves
        // something other than "trailer" there, and ReadTrailer fails.
        trailer_ = position;
        return {};
    }

    std::string ReadTrailer() {
        TTokenizer tokens(bytes_, trailer_);
        TToken token{};
        if (!tokens.Next(token) || !IsKeyword(bytes_, token, "trailer")) return "has no trailer";
        std::vector<TToken> trailer;
        int depth = 0;
        // Collects tokens up to the close of the first dictionary; nested dictionaries are counted
        // so that their closes do not end it.
        while (tokens.Next(token)) {
            trailer.push_back(token);
            if (token.Kind == TTokenKind::DictOpen) ++depth;
            if (token.Kind == TTokenKind::DictClose && --depth == 0) break;
        }
        // A file with /Encrypt or /Prev in its trailer is refused.
        if (ValueOf(bytes_, trailer, "/Encrypt") || ValueOf(bytes_, trailer, "/Prev")) {
            return "is encrypted or updated in place";
        }
        const std::optional<std::uint64_t> root = ReferenceOf(bytes_, trailer, "/Root");
        const std::optional<std::uint64_t> info = ReferenceOf(bytes_, trailer, "/Info");
        if (!root || *root >= offsets_.size() || !InUse(static_cast<TObjectNumber>(*root))) {
            return "names no catalogue";
        }
        root_ = static_cast<TObjectNumber>(*root);
        // Info is optional; an absent or unused one leaves info_ at 0, which WriteCrossReferences
        // takes as no document information.
        if (info && *info < offsets_.size() && InUse(static_cast<TObjectNumber>(*info))) {
            info_ = static_cast<TObjectNumber>(*info);
        }
        return {};
    }

    std::string ReadPages() {
        TObject object;
        // object is reused: after the next ReadObject it holds the page tree.
        if (!ReadObject(root_, object)) return "has a catalogue that cannot be read";
        const std::optional<std::uint64_t> tree = ReferenceOf(bytes_, object.Tokens, "/Pages");
        if (!tree || *tree >= offsets_.size() || !ReadObject(static_cast<TObjectNumber>(*tree), object)) {
            return "has a page tree that cannot be read";
        }
        pageTree_ = static_cast<TObjectNumber>(*tree);
        const std::optional<std::size_t> kids = ValueOf(bytes_, object.Tokens, "/Kids");
        if (!kids || object.Tokens[*kids].Kind != TTokenKind::ArrayOpen) return "has a page tree that lists no pages";
        std::size_t i = *kids + 1;
        // Kids are read three tokens at a time as "N G R", and each must be a /Page, so a tree
        // with intermediate page nodes is refused. An empty /Kids gives a file with no pages.
        for (; i < object.Tokens.size() && object.Tokens[i].Kind != TTokenKind::ArrayClose; i += 3) {
            const std::optional<std::uint64_t> page = ReferenceAt(bytes_, object.Tokens, i);
            if (!page || *page >= offsets_.size() || !IsPage(static_cast<TObjectNumber>(*page))) {
                return "has a page tree that holds something other than pages";
            }
            pages_.push_back(static_cast<TObjectNumber>(*page));
        }
        // Reaching the end without ']' means the page list was never closed.
        if (i >= object.Tokens.size()) return "has a page tree that cannot be read";
        return {};
    }

    bool IsPage(TObjectNumber number) const {
        TObject object;
        if (!ReadObject(number, object)) return false;
        const std::optional<std::size_t> type = ValueOf(bytes_, object.Tokens, "/Type");
        // The name token is compared exactly, so "/Pages" does not count as a page.
        return type && TokenText(bytes_, object.Tokens[*type]) == "/Page";
    }

    std::string_view bytes_;
    std::vector<std::size_t> offsets_;  // by object number; 0 for an object not in use
    std::size_t firstObject_ = 0;
    std::size_t trailer_ = 0;
    TObjectNumber root_ = 0;
    TObjectNumber info_ = 0;
    TObjectNumber pageTree_ = 0;
    std::vector<TObjectNumber> pages_;
};

// Writes the merged file: every object of every file under a new number, one page tree.
class TMergedPdf {
public:
    // Both references are kept, so this object must not outlive the files or the callback;
    // MergePdfPages uses it within one expression.
    TMergedPdf(const std::vector<TPdfFile>& files, const std::function<void(std::string_view)>& write)
        : files_(files), write_(write) {}

    // Output goes to write_ as it is produced, so after a failure what was written so far has
    // already reached the callback.
    std::string Write(std::span<const TPdfPageRef> order) {
        Number();
        // The first file's bytes before its first object become the new header.
        Put(files_[0].Bytes().substr(0, files_[0].FirstObjectOffset()));
        for (std::size_t file = 0; file < files_.size(); ++file) {
            for (TObjectNumber number = 1; number < files_[file].ObjectCount(); ++number) {
                // Left-out objects (number 0) are skipped. Every file's page tree maps to
                // pageTree_, which WritePageTree writes once.
                if (numbers_[file][number] == 0 || numbers_[file][number] == pageTree_) continue;
                if (!CopyObject(file, number)) return "has an object that cannot be read";
            }
        }
        if (!WritePageTree(order)) return "has a page tree that cannot be read";
        WriteCrossReferences();
        return {};
    }

private:
    // The first file's page tree becomes the merged one, and every file's tree refers to it;
    // the other files' catalogues and document information are left out.
    void Number() {
        // pageTree_ is always 1. Example: file 0 with objects 1 to 5 and tree 2 maps 1→2, 2→1 and
        // 3, 4, 5 to themselves. File 1 with objects 1 to 4, tree 1, info 3 and root 4 then maps
        // 1→1 and 2→6, leaves 3 and 4 at 0, and next_ ends at 7.
        pageTree_ = next_++;
        numbers_.resize(files_.size());
        for (std::size_t file = 0; file < files_.size(); ++file) {
            const TPdfFile& pdf = files_[file];
            numbers_[file].assign(pdf.ObjectCount(), 0);
            for (TObjectNumber number = 1; number < pdf.ObjectCount(); ++number) {
                if (!pdf.InUse(number)) continue;
                if (number == pdf.PageTree()) {
                    numbers_[file][number] = pageTree_;
                } else if (file == 0 || (number != pdf.Root() && number != pdf.Info())) {
                    numbers_[file][number] = next_++;
                }
            }
        }
        // One offset per new number; number 0 stays the free entry.
        offsets_.assign(next_, 0);
    }

    void Put(std::string_view text) {
        write_(text);
        // written_ is the offset of the next output byte, recorded for each object for the
        // cross-reference table.
        written_ += text.size();
    }

    void PutNumber(std::uint64_t value) {
        // 24 bytes hold the 20 digits of the largest 64-bit value.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        Put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    void BeginObject(TObjectNumber number) {
        offsets_[number] = written_;
        PutNumber(number);
        // Every new object gets generation 0; the source text after "obj", blanks included,
        // follows.
        Put(" 0 obj");
    }

    // The tokens' text with each reference to an object given its new number; false on a
    // reference to an object the file does not have.
    bool PutRenumbered(std::size_t file, const TObject& object, std::size_t from, std::size_t to, std::size_t& copied) {
        const std::string_view bytes = files_[file].Bytes();
        // Only the value's tokens are scanned; stream data is never looked at. copied marks how
        // far the source text has been written and carries over between calls.
        for (std::size_t i = from; i < to; ++i) {
            const std::optional<std::uint64_t> reference = ReferenceAt(bytes, object.Tokens, i);
            if (!reference) continue;
            // A reference to a left-out object, such as another file's catalogue, or to a number
            // past the table fails the copy.
            if (*reference >= numbers_[file].size() || numbers_[file][*reference] == 0) return false;
            Put(bytes.substr(copied, object.Tokens[i].Begin - copied));
            PutNumber(numbers_[file][*reference]);
            // Only the object number is replaced; the generation and "R" after it are copied with
            // the next stretch of source text, and i steps over them.
            copied = object.Tokens[i].End;
            i += 2;
        }
        return true;
    }

    bool CopyObject(std::size_t file, TObjectNumber number) {
        if (!files_[file].ReadObject(number, object_)) return false;
        BeginObject(numbers_[file][number]);
        std::size_t copied = object_.ValueBegin;
        if (!PutRenumbered(file, object_, 0, object_.Tokens.size(), copied)) return false;
        // The stream data and what follows it are copied as they are.
        Put(files_[file].Bytes().substr(copied, object_.End - copied));
        // Each copied object ends on its own line.
        Put("\n");
        return true;
    }

    // The first file's page tree with the pages of all files in order and their count.
    bool WritePageTree(std::span<const TPdfPageRef> order) {
        const TPdfFile& first = files_[0];
        if (!first.ReadObject(first.PageTree(), object_)) return false;
        const std::string_view bytes = first.Bytes();
        const std::optional<std::size_t> kids = ValueOf(bytes, object_.Tokens, "/Kids");
        const std::optional<std::size_t> count = ValueOf(bytes, object_.Tokens, "/Count");
        if (!kids || !count || object_.Tokens[*count].Kind != TTokenKind::Integer) return false;
        // The page list ends at the first ']' after /Kids; all its old entries are dropped.
        std::size_t kidsEnd = *kids;
        while (kidsEnd < object_.Tokens.size() && object_.Tokens[kidsEnd].Kind != TTokenKind::ArrayClose) ++kidsEnd;
        if (kidsEnd == object_.Tokens.size()) return false;
        BeginObject(pageTree_);
        std::size_t copied = object_.ValueBegin;
        // The tokens before, between and after the page list and the count, in their order.
        struct TPart {
            std::size_t Begin, End;  // tokens replaced
            bool Kids;
        };
        TPart parts[2] = {{*kids, kidsEnd + 1, true}, {*count, *count + 1, false}};
        // The two replacements are put in token order, so the copy runs forward through the source
        // text once.
        if (parts[1].Begin < parts[0].Begin) std::swap(parts[0], parts[1]);
        std::size_t token = 0;
        for (const TPart& part : parts) {
            // Tokens before the part are copied with their references renumbered, then the raw
            // text up to the part's first token.
            if (!PutRenumbered(0, object_, token, part.Begin, copied)) return false;
            Put(bytes.substr(copied, object_.Tokens[part.Begin].Begin - copied));
            if (part.Kids) {
                Put("[\n");
                for (const TPdfPageRef& page : order) {
                    // Each page of the order is named by its object's new number; an order of file
                    // 1 page 0, then file 0 page 0, lists the second file's first page first.
                    PutNumber(numbers_[page.File][files_[page.File].Pages()[page.Page]]);
                    Put(" 0 R\n");
                }
                Put("]");
            } else {
                // /Count becomes the length of the order, which NamesEveryPageOnce made equal to
                // the total pages of all files.
                PutNumber(order.size());
            }
            // Skips the source text of the replaced tokens.
            copied = object_.Tokens[part.End - 1].End;
            token = part.End;
        }
        if (!PutRenumbered(0, object_, token, object_.Tokens.size(), copied)) return false;
        // The rest of the tree object, up to and including endobj.
        Put(bytes.substr(copied, object_.End - copied));
        Put("\n");
        return true;
    }

    void WriteCrossReferences() {
        const std::size_t start = written_;
        // One subsection from 0 covers all new numbers; once Write gets here, CopyObject or
        // WritePageTree has given every number below next_ an offset.
        Put("xref\n0 ");
        PutNumber(next_);
        Put("\n0000000000 65535 f \n");
        char entry[21];
        for (TObjectNumber number = 1; number < next_; ++number) {
            // Each entry is 20 bytes: a ten-digit offset, a five-digit generation, 'n', a space
            // and a newline. The buffer has room for snprintf's closing NUL, which is not written
            // out.
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets_[number]);
            Put(std::string_view(entry, 20));
        }
        Put("trailer\n<<\n/Size ");
        PutNumber(next_);
        // Only the first file's document information and catalogue survive, under their new
        // numbers.
        if (files_[0].Info() != 0) {
            Put("\n/Info ");
            PutNumber(numbers_[0][files_[0].Info()]);
            Put(" 0 R");
        }
        Put("\n/Root ");
        PutNumber(numbers_[0][files_[0].Root()]);
        Put(" 0 R\n>>\nstartxref\n");
        // startxref gives the offset at which "xref" was written.
        PutNumber(start);
        Put("\n%%EOF\n");
    }

    const std::vector<TPdfFile>& files_;
    const std::function<void(std::string_view)>& write_;
    std::vector<std::vector<TObjectNumber>> numbers_;  // per file, by old number; 0: left out
    std::vector<std::size_t> offsets_;                 // by new number
    TObjectNumber pageTree_ = 0;
    TObjectNumber next_ = 1;
    std::size_t written_ = 0;
    TObject object_;
};

// Every page of every file exactly once.
bool NamesEveryPageOnce(const std::vector<TPdfFile>& files, std::span<const TPdfPageRef> order) {
    // Each (file, page) must be in range and appear once, and the order's length must equal the
    // total page count, so the order is a permutation. Files of 2 and 3 pages need exactly 5
    // entries.
    std::vector<std::vector<bool>> named(files.size());
    std::size_t total = 0;
    for (std::size_t file = 0; file < files.size(); ++file) {
        named[file].assign(files[file].Pages().size(), false);
        total += files[file].Pages().size();
    }
    if (order.size() != total) return false;
    for (const TPdfPageRef& page : order) {
        if (page.File >= files.size() || page.Page >= named[page.File].size() || named[page.File][page.Page]) {
            return false;
        }
        named[page.File][page.Page] = true;
    }
    return true;
}

}  // namespace

std::string MergePdfPages(std::span<const std::string_view> files, std::span<const TPdfPageRef> order,
                          const std::function<void(std::string_view)>& write) {
    if (files.empty()) return "there are no pages";
    std::vector<TPdfFile> pdfs;
    pdfs.reserve(files.size());
    for (const std::string_view bytes : files) {
        // Each TPdfFile holds a view of the caller's bytes, which must stay alive until the merge
        // returns. Reading stops at the first file that fails.
        pdfs.emplace_back(bytes);
        if (std::string error = pdfs.back().Read(); !error.empty()) return "A part of the PDF " + error + ".";
    }
    if (!NamesEveryPageOnce(pdfs, order)) return "The pages of the parts of the PDF are not named once each.";
    // The merger is a temporary that lives only within this expression.
    if (std::string error = TMergedPdf(pdfs, write).Write(order); !error.empty()) {
        return "A part of the PDF " + error + ".";
    }
    return {};
}

}  // namespace tally
