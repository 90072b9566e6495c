#pragma once
// Text measurement with Qt's font metrics, for the screen or a given paint device (a printer).

#include <QFont>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

class QPaintDevice;

namespace tally {

class QtFontGlyphs;

// The Qt font of a font description; the colour is not part of a QFont.
QFont ToQFont(const TFontDescription& font);

// Keeps what it measured: the metrics of each font (making them costs far more than measuring),
// each font's characters and pairs of characters (most texts are measured from them, see
// QtFontGlyphs), and the widths of the other texts it met, a bounded number per font. A printer
// measures with a measurer of its own for each job.
class QtTextMeasurer : public ITextMeasurer {
public:
    // The fonts and the texts of each kept at most; past that the oldest font, or the font's
    // texts, are measured afresh.
    static constexpr std::size_t kFontsKept = 8;
    static constexpr std::size_t kTextsKeptPerFont = 4096;

    // Measures for the device's resolution; without one, for the screen.
    explicit QtTextMeasurer(const QPaintDevice* device = nullptr);
    ~QtTextMeasurer() override;
    QtTextMeasurer(const QtTextMeasurer&) = delete;
    QtTextMeasurer& operator=(const QtTextMeasurer&) = delete;

    int TextWidth(const TFontDescription& font, std::string_view text) const override;
    int LineHeight(const TFontDescription& font) const override;
    // The font's characters as it measures them, for drawing on the same device.
    QtFontGlyphs& Glyphs(const TFontDescription& font) const;

private:
    struct TFontMeasures;
    TFontMeasures& Measures(const TFontDescription& font) const;

    const QPaintDevice* device_;
    // The most recently used last.
    mutable std::vector<std::unique_ptr<TFontMeasures>> fonts_;
};

}  // namespace tally
