#pragma once
// The drawing canvas over a QPainter, in the device pixels of the painter's device.

#include <QColor>
#include <QPointF>

#include <vector>

#include "platform/canvas.h"
#include "ui/print/qt_font_glyphs.h"
#include "ui/qt_text_measurer.h"

class QPainter;
class QPaintDevice;

namespace tally {

QColor ToQColor(std::uint32_t bgr);

// How the canvas draws a line of text.
enum class TTextDrawing : std::uint8_t {
    // Qt lays out every text it draws.
    QtLayout,
    // A text the font's glyphs lay out (QtFontGlyphs) is drawn as its glyphs, at the places Qt's
    // layout gives them; other texts as with QtLayout. Printing draws so: the page description
    // comes out as Qt's layout writes it, without each text shaped again.
    FontGlyphs,
};

class QtCanvas : public ICanvas {
public:
    // The painter must be active on the device for as long as the canvas draws.
    QtCanvas(QPainter& painter, const QPaintDevice& device, TTextDrawing drawing = TTextDrawing::QtLayout);

    int TextWidth(const TFontDescription& font, std::string_view text) const override;
    int LineHeight(const TFontDescription& font) const override;
    void SetFont(const TFontDescription& font) override;
    const TFontDescription& Font() const override { return font_; }
    void SetPen(int width, TPenStyle style) override;
    void SetBrushColor(std::uint32_t color) override { brush_ = color; }
    TRect ClipRect() const override;
    void FillClipRect() override;
    void DrawText(const TRect& rect, std::string_view text, TTextAlign align) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRectangle(const TRect& rect) override;

private:
    // Draws the text as the font's glyphs; false when the glyphs cannot stand for Qt's layout.
    bool DrawGlyphs(const TRect& rect, std::string_view text, TTextAlign align);

    QPainter& painter_;
    const QPaintDevice& device_;
    TTextDrawing drawing_;
    QtTextMeasurer measurer_;
    TFontDescription font_;
    std::uint32_t brush_ = kWhite;
    TGlyphLine line_;
    std::vector<QPointF> positions_;
};

}  // namespace tally
