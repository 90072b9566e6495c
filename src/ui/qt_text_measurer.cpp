/*
 * Measures text widths and line heights with Qt font metrics for the screen or a given device,
 * keeping per-font state in fonts_, a short list ordered by last use. Measures finds or creates a
 * font's TFontMeasures and moves it to the back. TextWidth first asks the font's glyphs for an
 * advance, and only texts they cannot give are measured with QFontMetrics and kept in a per-font
 * map that is emptied when it is full.
 */
#include "ui/qt_text_measurer.h"

#include <QFontMetrics>

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "ui/print/qt_font_glyphs.h"
#include "ui/qt_text.h"

namespace tally {

namespace {

struct TTextHash {
    using is_transparent = void;
    // Transparent hashing, with std::equal_to<>, lets Widths be searched with a string_view
    // without building a std::string.
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// With a device the font is made for that device's resolution; with null it stays the screen font.
QFont OnDevice(const QFont& font, const QPaintDevice* device) { return device ? QFont(font, device) : font; }

}  // namespace

struct QtTextMeasurer::TFontMeasures {
    TFontMeasures(const TFontDescription& description, const QPaintDevice* device)
        : Description(description),
          Font(OnDevice(ToQFont(description), device)),
          Metrics(Font),
          LineHeight(Metrics.height()),
          Glyphs(Font, device) {}

    TFontDescription Description;
    QFont Font;
    QFontMetrics Metrics;
    int LineHeight;
    QtFontGlyphs Glyphs;
    std::unordered_map<std::string, int, TTextHash, std::equal_to<>> Widths;
};

QFont ToQFont(const TFontDescription& font) {
    QFont qfont(ToQString(font.Name));
    if (font.Size > 0) qfont.setPointSize(font.Size);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    qfont.setStrikeOut(font.StrikeOut);
    return qfont;
}

QtTextMeasurer::QtTextMeasurer(const QPaintDevice* device) : device_(device) {}

QtTextMeasurer::~QtTextMeasurer() = default;

QtTextMeasurer::TFontMeasures& QtTextMeasurer::Measures(const TFontDescription& font) const {
    // The font used last is found without a search.
    if (!fonts_.empty() && fonts_.back()->Description == font) return *fonts_.back();
    const auto known =
        std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& kept) { return kept->Description == font; });
    if (known != fonts_.end()) {
        // Rotating moves the found entry to the back and keeps the others in their order; the
        // objects themselves do not move, as only the unique_ptrs are shifted.
        std::rotate(known, known + 1, fonts_.end());
    } else {
        // When eight fonts are kept, a ninth evicts the front entry, the least recently used.
        if (fonts_.size() >= kFontsKept) fonts_.erase(fonts_.begin());
        fonts_.push_back(std::make_unique<TFontMeasures>(font, device_));
    }
    return *fonts_.back();
}

int QtTextMeasurer::TextWidth(const TFontDescription& font, std::string_view text) const {
    TFontMeasures& measures = Measures(font);
    // Texts the glyph table can measure are rounded from its fixed-point advance and never enter
    // Widths.
    if (const std::optional<TFixed> advance = measures.Glyphs.Advance(text)) return RoundFixed(*advance);
    if (const auto known = measures.Widths.find(text); known != measures.Widths.end()) return known->second;
    const int width = measures.Metrics.horizontalAdvance(ToQString(text));
    // At 4096 texts the whole map is emptied rather than one entry evicted.
    if (measures.Widths.size() >= kTextsKeptPerFont) measures.Widths.clear();
    measures.Widths.emplace(text, width);
    return width;
}

int QtTextMeasurer::LineHeight(const TFontDescription& font) const { return Measures(font).LineHeight; }

QtFontGlyphs& QtTextMeasurer::Glyphs(const TFontDescription& font) const { return Measures(font).Glyphs; }

}  // namespace tally
