#include "foundation/text_encoding.h"

#include <cstdint>

namespace tally {

namespace {

// Code points of 0x80..0x9F; the undefined bytes map to the C1 control of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Decodes one UTF-8 sequence at text[i]; advances i. Returns false for a malformed sequence
// (then i has moved past the offending byte).
bool DecodeUtf8(std::string_view text, std::size_t& i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80) {
        cp = b0;
        return true;
    }
    int extra;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1; cp = b0 & 0x1F; min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2; cp = b0 & 0x0F; min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3; cp = b0 & 0x07; min = 0x10000;
    } else {
        return false;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) return false;
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    return true;
}

// Appends the Windows-1252 form of every UTF-8 sequence of the text; false when some sequence
// was malformed or had no such form (it became `replacement`).
bool AppendWindows1252(std::string_view utf8, char replacement, std::string& out) {
    bool clean = true;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // A run of ASCII characters is the same in both.
        const std::size_t start = i;
        while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
        out.append(utf8.substr(start, i - start));
        if (i == utf8.size()) break;
        char32_t cp = 0;
        char byte = replacement;
        if (!DecodeUtf8(utf8, i, cp) || !UnicodeToWindows1252(cp, byte)) {
            byte = replacement;
            clean = false;
        }
        out.push_back(byte);
    }
    return clean;
}

// How many bytes a sequence that starts with this byte has (1 for a byte that starts none).
std::size_t SequenceLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char32_t Windows1252ToUnicode(unsigned char byte) noexcept {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

bool UnicodeToWindows1252(char32_t cp, char& byte) noexcept {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<char>(cp);
        return true;
    }
    for (int k = 0; k < 32; ++k) {
        if (kHigh[k] == cp) {
            byte = static_cast<char>(0x80 + k);
            return true;
        }
    }
    return false;
}

void AppendWindows1252AsUtf8(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of ASCII characters is the same in both.
        const std::size_t start = i;
        while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
        out.append(text.substr(start, i - start));
        if (i < text.size()) AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(text[i++])));
    }
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    AppendWindows1252AsUtf8(out, text);
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8, char replacement, bool* lossless) {
    std::string out;
    out.reserve(utf8.size());
    const bool clean = AppendWindows1252(utf8, replacement, out);
    if (lossless) *lossless = clean;
    return out;
}

std::size_t AppendUtf8PieceAsWindows1252(std::string_view piece, std::string& out, bool& lossless) {
    std::size_t complete = piece.size();
    for (std::size_t back = 1; back <= 3 && back <= piece.size(); ++back) {
        const auto byte = static_cast<unsigned char>(piece[piece.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;
        if (SequenceLength(byte) > back) complete = piece.size() - back;
        break;
    }
    if (!AppendWindows1252(piece.substr(0, complete), '?', out)) lossless = false;
    return complete;
}

std::string ValidUtf8(std::string_view bytes) {
    constexpr char32_t kReplacementCharacter = 0xFFFD;
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        AppendUtf8(out, DecodeUtf8(bytes, i, cp) ? cp : kReplacementCharacter);
    }
    return out;
}

}  // namespace tally
