#pragma once
// The glyphs of one font on one paint device, taken character by character from Qt's own
// shaping, so that a text made of such characters is measured and laid out without being
// shaped again. A print job measures and draws a million texts written with a few dozen
// characters: each character and each pair of neighbours is shaped once.
//
// A text is laid out from its characters when every character is one glyph of the font itself
// (not of a fallback font) and every pair of neighbours shapes as its two glyphs side by side,
// at most moved together or apart (kerning). Its advance is then the sum of the characters'
// advances and the pairs' kerning, as Qt's shaping of the whole text gives it. Any other text
// (a ligature, a control character, a character the font lacks) is left to Qt.

#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

class QPaintDevice;

namespace tally {

// Lengths in Qt's fixed point: 1/64 pixel.
using TFixed = std::int64_t;

// Qt's rounding of a fixed-point length to whole pixels (half a pixel up).
constexpr int RoundFixed(TFixed length) { return static_cast<int>((length + 32) >> 6); }

// The glyphs of a text and the pen position of each, from the text's start.
struct TGlyphLine {
    std::vector<quint32> Glyphs;
    std::vector<TFixed> Positions;
    TFixed Advance = 0;
};

class QtFontGlyphs {
public:
    // The font as bound to the device (QFont(font, device)); no device: the screen.
    QtFontGlyphs(const QFont& font, const QPaintDevice* device);

    // The advance of the text; nothing when it is not laid out from its characters.
    std::optional<TFixed> Advance(std::string_view text);
    // The text's glyphs and their positions; false when it is not laid out from its characters.
    bool LayOut(std::string_view text, TGlyphLine& line);
    // The font the glyphs belong to: the font's own, not a fallback.
    const QRawFont& RawFont() const { return rawFont_; }
    // How far the baseline lies below the top of the line, in pixels.
    qreal Ascent() const { return ascent_; }

private:
    enum class TShape : std::uint8_t { Unknown, Single, Complex };
    struct TCharacter {
        TShape Shape = TShape::Unknown;
        quint32 Glyph = 0;
        TFixed Advance = 0;
    };
    static constexpr std::int16_t kUnknownPair = std::numeric_limits<std::int16_t>::min();
    static constexpr std::int16_t kComplexPair = kUnknownPair + 1;

    // The walk shared by Advance and LayOut; the line is filled when given.
    std::optional<TFixed> Walk(std::string_view text, TGlyphLine* line);
    // Shapes the character the first time it is met.
    const TCharacter& Character(unsigned char byte);
    // Shapes the pair of two single characters: the kerning between them, or kComplexPair when
    // the pair does not shape as their two glyphs.
    std::int16_t PairKerning(unsigned char first, unsigned char second);
    TFixed ShapedAdvance(const QString& text) const;

    QFont font_;
    const QPaintDevice* device_;
    QFontMetricsF metrics_;
    std::array<TCharacter, 256> characters_;
    // Per pair of bytes (first * 256 + second): kUnknownPair, kComplexPair or the kerning.
    std::vector<std::int16_t> kerning_;
    QRawFont rawFont_;
    qreal ascent_ = 0;
    bool hasAscent_ = false;
};

}  // namespace tally
