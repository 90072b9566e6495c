/*
 * Implements the recording canvas. Measurements scale the fixed 10-point metrics to the font's
 * size. Each draw call appends one operation stamped with the current font, brush and pen.
 */
#include "platform/headless_canvas.h"

#include <algorithm>

namespace tally {

namespace {

// Rounds to the nearest pixel. For example, width 7 at 12 points gives (84+5)/10 = 8, and at 1
// point gives (7+5)/10 = 1. A result of 0 is raised to 1, and the product is taken in long long.
int ScaleToFontSize(int pixelsAt10Points, int fontSize) {
    const long long scaled = (static_cast<long long>(pixelsAt10Points) * fontSize + 5) / 10;
    return static_cast<int>(std::max(1LL, scaled));
}

}  // namespace

// Counts bytes, so a two-byte UTF-8 character measures as two. For example, "abc" at 10 points is
// 3 × 7 = 21.
int HeadlessCanvas::TextWidth(const TFontDescription& font, std::string_view text) const {
    return static_cast<int>(text.size()) * ScaleToFontSize(metrics_.CharWidth, font.Size);
}

int HeadlessCanvas::LineHeight(const TFontDescription& font) const {
    return ScaleToFontSize(metrics_.LineHeight, font.Size);
}

// A width below 1, including 0 or a negative width, is recorded as 1.
void HeadlessCanvas::SetPen(int width, TPenStyle style) {
    penWidth_ = std::max(1, width);
    penStyle_ = style;
}

TCanvasOperation HeadlessCanvas::Operation(TCanvasOperationKind kind, TRect area, std::string text) const {
    return {kind, area, std::move(text), font_, TTextAlign::Left, brush_, penWidth_, penStyle_};
}

void HeadlessCanvas::FillClipRect() { operations_.push_back(Operation(TCanvasOperationKind::Fill, clip_)); }

void HeadlessCanvas::DrawText(const TRect& rect, std::string_view text, TTextAlign align) {
    TCanvasOperation operation = Operation(TCanvasOperationKind::Text, rect, std::string(text));
    operation.Align = align;
    operations_.push_back(std::move(operation));
}

// Stored as a start point and an offset, so a line from (10,20) to (4,20) gets width -6.
void HeadlessCanvas::DrawLine(int x1, int y1, int x2, int y2) {
    operations_.push_back(Operation(TCanvasOperationKind::Line, {x1, y1, x2 - x1, y2 - y1}));
}

void HeadlessCanvas::DrawRectangle(const TRect& rect) {
    operations_.push_back(Operation(TCanvasOperationKind::Rectangle, rect));
}

}  // namespace tally
