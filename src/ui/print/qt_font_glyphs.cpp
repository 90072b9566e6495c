/*
 * Fills the caches that QtFontGlyphs walks. Each byte is decoded from Windows-1252 and shaped
 * alone by Qt on one unwrapped line. It is kept as a single glyph only when Qt gives one glyph of
 * the font's own raw font at x 0 on the shared baseline. A pair of such characters is shaped
 * together once. It is kept as a kerning only when its glyphs and positions match the two singles
 * with the second moved by the change of advance. Walk sums advances and kernings byte by byte and
 * shapes lazily; Advance and LayOut both go through it.
 */
#include "ui/print/qt_font_glyphs.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <cmath>
#include <limits>

#include "foundation/text_encoding.h"

namespace tally {

namespace {

// Qt's lengths are whole multiples of 1/64, so this is exact.
TFixed ToFixed(qreal length) { return std::llround(length * 64); }

// The glyph runs of the text laid out by Qt on one line.
QList<QGlyphRun> ShapedRuns(const QString& text, const QFont& font, const QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    QTextOption option;
    // No wrapping and a single line keep the whole text on one line, so the glyph positions are
    // measured from the line's start and top.
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// A character the font may draw as a glyph of its own: not a control character, nor the soft
// hyphen, which shaping hides.
bool IsDrawnAlone(char32_t code) {
    // 0x7F and 0x80 to 0x9F are control code points, and 0xAD is the soft hyphen.
    return code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0) && code != 0xAD;
}

}  // namespace

QtFontGlyphs::QtFontGlyphs(const QFont& font, const QPaintDevice* device)
    : font_(font),
      device_(device),
      metrics_(font),
      kerning_(256 * 256, kUnknownPair),
      rawFont_(QRawFont::fromFont(font)) {}

TFixed QtFontGlyphs::ShapedAdvance(const QString& text) const { return ToFixed(metrics_.horizontalAdvance(text)); }

const QtFontGlyphs::TCharacter& QtFontGlyphs::Character(unsigned char byte) {
    TCharacter& character = characters_[byte];
    if (character.Shape != TShape::Unknown) return character;
    // Marking the character complex before any test means every early return below leaves it
    // complex, and it is never shaped again.
    character.Shape = TShape::Complex;
    const char32_t code = Windows1252ToUnicode(byte);
    if (!IsDrawnAlone(code) || !metrics_.inFontUcs4(code)) return character;
    const QString text(QChar(static_cast<char16_t>(code)));
    const QList<QGlyphRun> runs = ShapedRuns(text, font_, device_);
    // Several runs, several glyphs or a glyph of another raw font (a fallback) cannot be drawn
    // from this font alone.
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1 || runs[0].rawFont() != rawFont_) return character;
    const QPointF position = runs[0].positions()[0];
    if (position.x() != 0) return character;
    // Every glyph of the font stands on one baseline; the first character shaped gives it.
    if (!hasAscent_) {
        ascent_ = position.y();
        hasAscent_ = true;
    } else if (position.y() != ascent_) {
        return character;
    }
    character.Glyph = runs[0].glyphIndexes()[0];
    // The advance is in 1/64 pixel, so sums with pair kerning stay exact.
    character.Advance = ShapedAdvance(text);
    character.Shape = TShape::Single;
    return character;
}

std::int16_t QtFontGlyphs::PairKerning(unsigned char first, unsigned char second) {
    const TCharacter& a = Character(first);
    const TCharacter& b = Character(second);
    QString text;
    text += QChar(static_cast<char16_t>(Windows1252ToUnicode(first)));
    text += QChar(static_cast<char16_t>(Windows1252ToUnicode(second)));
    const QList<QGlyphRun> runs = ShapedRuns(text, font_, device_);
    // A ligature or a reordering gives a glyph list other than the two singles' glyphs.
    if (runs.size() != 1 || runs[0].rawFont() != rawFont_ ||
        runs[0].glyphIndexes() != QList<quint32>{a.Glyph, b.Glyph}) {
        return kComplexPair;
    }
    const QList<QPointF> positions = runs[0].positions();
    // For example, two advances of 640 and a pair advance of 1216 give a kerning of -64, and the
    // second glyph must then sit at x 576.
    const TFixed kerning = ShapedAdvance(text) - a.Advance - b.Advance;
    // Kerning moves the second glyph by the change of the pair's advance and nothing else.
    const bool onlyKerned = positions[0] == QPointF(0, ascent_) && positions[1].y() == ascent_ &&
                            ToFixed(positions[1].x()) == a.Advance + kerning;
    // The bound keeps a real kerning from equalling either sentinel and keeps it inside int16.
    const bool fits = kerning > kComplexPair && kerning <= std::numeric_limits<std::int16_t>::max();
    return onlyKerned && fits ? static_cast<std::int16_t>(kerning) : kComplexPair;
}

std::optional<TFixed> QtFontGlyphs::Walk(std::string_view text, TGlyphLine* line) {
    if (line) {
        line->Glyphs.clear();
        line->Positions.clear();
    }
    TFixed pen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const TCharacter& character = characters_[byte].Shape == TShape::Unknown ? Character(byte) : characters_[byte];
        if (character.Shape != TShape::Single) return std::nullopt;
        if (i > 0) {
            const auto previous = static_cast<unsigned char>(text[i - 1]);
            // The index is the first byte times 256 plus the second: 'A' (65) then 'V' (86) gives
            // 16726.
            std::int16_t& kerning = kerning_[previous * 256 + byte];
            if (kerning == kUnknownPair) kerning = PairKerning(previous, byte);
            // One complex character or pair gives up the whole text. LayOut then returns false
            // with the glyphs placed so far still in the line.
            if (kerning == kComplexPair) return std::nullopt;
            // The kerning is added before the position is stored, so it moves this glyph and all
            // that follow.
            pen += kerning;
        }
        if (line) {
            line->Glyphs.push_back(character.Glyph);
            line->Positions.push_back(pen);
        }
        pen += character.Advance;
    }
    // An empty text gives an advance of 0 and an empty line, which still counts as laid out.
    if (line) line->Advance = pen;
    return pen;
}

std::optional<TFixed> QtFontGlyphs::Advance(std::string_view text) { return Walk(text, nullptr); }

bool QtFontGlyphs::LayOut(std::string_view text, TGlyphLine& line) { return Walk(text, &line).has_value(); }

}  // namespace tally
