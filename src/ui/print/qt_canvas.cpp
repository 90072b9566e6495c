#include "ui/print/qt_canvas.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>

#include "ui/qt_text.h"

namespace tally {

QColor ToQColor(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QtCanvas::QtCanvas(QPainter& painter, const QPaintDevice& device, TTextDrawing drawing)
    : painter_(painter), device_(device), drawing_(drawing), measurer_(&device) {
    SetPen(1, TPenStyle::Solid);
}

int QtCanvas::TextWidth(const TFontDescription& font, std::string_view text) const {
    return measurer_.TextWidth(font, text);
}

int QtCanvas::LineHeight(const TFontDescription& font) const { return measurer_.LineHeight(font); }

void QtCanvas::SetFont(const TFontDescription& font) {
    font_ = font;
    QFont qfont(ToQFont(font), &device_);
    if (font.PixelHeight > 0 && device_.logicalDpiY() > 0) qfont.setPointSizeF(font.PixelHeight * 72 / device_.logicalDpiY());
    painter_.setFont(qfont);
}

void QtCanvas::SetPen(int width, TPenStyle style) {
    QPen pen(Qt::black, width, style == TPenStyle::DashDot ? Qt::DashDotLine : Qt::SolidLine, Qt::FlatCap);
    painter_.setPen(pen);
}

TRect QtCanvas::ClipRect() const { return {0, 0, device_.width(), device_.height()}; }

void QtCanvas::FillClipRect() {
    const TRect clip = ClipRect();
    painter_.fillRect(QRect(clip.Left, clip.Top, clip.Width, clip.Height), ToQColor(brush_));
}

namespace {

// Where Qt's layout starts a line of the advance in the rectangle: at the left edge, its end
// at the right edge, or halfway, the half taken to the 1/64 pixel below.
TFixed LineStart(const TRect& rect, TFixed advance, TTextAlign align) {
    const TFixed left = TFixed{rect.Left} * 64;
    const TFixed space = TFixed{rect.Width} * 64 - advance;
    switch (align) {
        case TTextAlign::Left: break;
        case TTextAlign::Right: return left + space;
        case TTextAlign::Centre: return left + (space >= 0 ? space / 2 : (space - 1) / 2);
    }
    return left;
}

}  // namespace

bool QtCanvas::DrawGlyphs(const TRect& rect, std::string_view text, TTextAlign align) {
    // A highlight, an underline, a font scaled to an exact height (a preview's) or a
    // right-to-left layout (which mirrors the alignment) are left to Qt, and so is a text that
    // starts or ends with a blank (Qt's alignment treats those blanks apart). A Windows-1252
    // text has no right-to-left letter, so the automatic direction is left to right.
    if (drawing_ != TTextDrawing::FontGlyphs || brush_ != kWhite || font_.Underline || font_.StrikeOut ||
        font_.PixelHeight > 0 || painter_.layoutDirection() == Qt::RightToLeft || text.empty() ||
        text.front() == ' ' || text.back() == ' ') {
        return false;
    }
    // The painter's font is the measurer's: the same description on the same device.
    QtFontGlyphs& glyphs = measurer_.Glyphs(font_);
    if (!glyphs.LayOut(text, line_)) return false;
    // Qt puts the line at the top of the rectangle.
    const TFixed start = LineStart(rect, line_.Advance, align);
    const qreal baseline = rect.Top + glyphs.Ascent();
    positions_.clear();
    for (const TFixed x : line_.Positions) positions_.emplace_back(static_cast<qreal>(start + x) / 64, baseline);
    QGlyphRun run;
    run.setRawFont(glyphs.RawFont());
    run.setRawData(line_.Glyphs.data(), positions_.data(), static_cast<int>(positions_.size()));
    painter_.drawGlyphRun(QPointF(0, 0), run);
    return true;
}

void QtCanvas::DrawText(const TRect& rect, std::string_view text, TTextAlign align) {
    // Blanks on white leave the page as it is.
    if (brush_ == kWhite && text.find_first_not_of(' ') == std::string_view::npos) return;
    if (DrawGlyphs(rect, text, align)) return;
    const QRect area(rect.Left, rect.Top, rect.Width, rect.Height);
    const QString qtext = ToQString(text);
    // A preview's scaled font may come out a little wider than the printer's text it stands
    // for: it may reach past its rectangle rather than lose a character.
    int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    if (align == TTextAlign::Left) flags |= Qt::AlignLeft;
    if (align == TTextAlign::Right) flags |= Qt::AlignRight;
    if (align == TTextAlign::Centre) flags |= Qt::AlignHCenter;
    if (brush_ != kWhite) {
        // The text's own extent gets the background colour, as on a highlighted cell.
        painter_.fillRect(painter_.boundingRect(area, flags, qtext).intersected(area), ToQColor(brush_));
    }
    painter_.drawText(area, flags, qtext);
}

void QtCanvas::DrawLine(int x1, int y1, int x2, int y2) { painter_.drawLine(x1, y1, x2, y2); }

void QtCanvas::DrawRectangle(const TRect& rect) {
    painter_.save();
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRect(rect.Left, rect.Top, rect.Width, rect.Height));
    painter_.restore();
}

}  // namespace tally
