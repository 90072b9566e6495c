/*
 * Records what a composer draws as compact calls and replays them later on another canvas. Each
 * call becomes a fixed TCall; texts go end to end into one string per page and fonts into a
 * per-page table, so a call holds only an end offset or a font index. TakePage hands the page over
 * and opens the next by first recording the current font, pen and brush, which lets DrawOn replay
 * any page on its own.
 */
#include "output/recorded_page.h"

namespace tally {

void TRecordedPage::DrawOn(ICanvas& canvas) const {
    // Each text runs from the previous Text call's end to its own: with texts "AB" then "CDE" the
    // calls hold 2 and 5, giving substr(0, 2) and substr(2, 3).
    std::uint32_t textStart = 0;
    for (const TCall& call : calls_) {
        switch (call.Kind) {
            case TKind::Font: canvas.SetFont(fonts_[static_cast<std::size_t>(call.A)]); break;
            case TKind::Pen: canvas.SetPen(call.A, static_cast<TPenStyle>(call.Style)); break;
            case TKind::Brush: canvas.SetBrushColor(static_cast<std::uint32_t>(call.A)); break;
            case TKind::FillClip: canvas.FillClipRect(); break;
            case TKind::Text:
                canvas.DrawText({call.A, call.B, call.C, call.D},
                                std::string_view(texts_).substr(textStart, call.Text - textStart),
                                static_cast<TTextAlign>(call.Style));
                textStart = call.Text;
                break;
            case TKind::Line: canvas.DrawLine(call.A, call.B, call.C, call.D); break;
            case TKind::Rectangle: canvas.DrawRectangle({call.A, call.B, call.C, call.D}); break;
        }
    }
}

TRecordingCanvas::TRecordingCanvas(const ITextMeasurer& measurer, TRect clip) : measurer_(measurer), clip_(clip) {
    page_.number_ = 1;
    BeginPage();
}

int TRecordingCanvas::TextWidth(const TFontDescription& font, std::string_view text) const {
    return measurer_.TextWidth(font, text);
}

int TRecordingCanvas::LineHeight(const TFontDescription& font) const { return measurer_.LineHeight(font); }

void TRecordingCanvas::Add(TRecordedPage::TKind kind, std::uint8_t style, int a, int b, int c, int d) {
    // Every call stores the texts' current size; only Text calls use it, and DrawText appends
    // first so the size is the text's end.
    page_.calls_.push_back({kind, style, static_cast<std::uint32_t>(page_.texts_.size()), a, b, c, d});
}

void TRecordingCanvas::AddFont() {
    // A page uses a few fonts: the one chosen last is looked for first.
    auto& fonts = page_.fonts_;
    // Searching down from the end, index stops one past a match: with fonts [A, B] and A chosen it
    // stops at 1 and records index 0; with no match it reaches 0, the font is added and index
    // becomes the new size.
    std::size_t index = fonts.size();
    while (index > 0 && !(fonts[index - 1] == font_)) --index;
    if (index == 0) {
        fonts.push_back(font_);
        index = fonts.size();
    }
    Add(TRecordedPage::TKind::Font, 0, static_cast<int>(index - 1));
}

void TRecordingCanvas::BeginPage() {
    // Before SetFont no font is recorded, matching a canvas with no font chosen.
    if (fontSet_) AddFont();
    Add(TRecordedPage::TKind::Pen, static_cast<std::uint8_t>(penStyle_), penWidth_);
    Add(TRecordedPage::TKind::Brush, 0, static_cast<int>(brush_));
}

void TRecordingCanvas::SetFont(const TFontDescription& font) {
    font_ = font;
    fontSet_ = true;
    AddFont();
}

void TRecordingCanvas::SetPen(int width, TPenStyle style) {
    penWidth_ = width;
    penStyle_ = style;
    Add(TRecordedPage::TKind::Pen, static_cast<std::uint8_t>(style), width);
}

void TRecordingCanvas::SetBrushColor(std::uint32_t color) {
    brush_ = color;
    Add(TRecordedPage::TKind::Brush, 0, static_cast<int>(color));
}

void TRecordingCanvas::FillClipRect() { Add(TRecordedPage::TKind::FillClip, 0); }

void TRecordingCanvas::DrawText(const TRect& rect, std::string_view text, TTextAlign align) {
    page_.texts_.append(text);
    Add(TRecordedPage::TKind::Text, static_cast<std::uint8_t>(align), rect.Left, rect.Top, rect.Width, rect.Height);
}

void TRecordingCanvas::DrawLine(int x1, int y1, int x2, int y2) {
    Add(TRecordedPage::TKind::Line, 0, x1, y1, x2, y2);
}

void TRecordingCanvas::DrawRectangle(const TRect& rect) {
    Add(TRecordedPage::TKind::Rectangle, 0, rect.Left, rect.Top, rect.Width, rect.Height);
}

TRecordedPage TRecordingCanvas::TakePage() {
    TRecordedPage page = std::move(page_);
    // Reset so the new page starts with empty calls, texts and fonts whatever the move left; font
    // indices restart from 0, and BeginPage records the state again.
    page_ = TRecordedPage();
    page_.number_ = page.number_ + 1;
    BeginPage();
    return page;
}

}  // namespace tally
