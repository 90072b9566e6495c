#pragma once
// A printed page kept as the drawing calls that made it, to be drawn later on another canvas:
// a PDF can be written on other threads while the pages are composed on this one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace tally {

class TRecordedPage {
public:
    // 1 for the first page of a job.
    int Number() const { return number_; }
    // Makes the page's calls on the canvas, in order, starting with the drawing state (font,
    // pen, brush) the page began in, so pages may be drawn on canvases that drew others.
    void DrawOn(ICanvas& canvas) const;

private:
    friend class TRecordingCanvas;
    enum class TKind : std::uint8_t { Font, Pen, Brush, FillClip, Text, Line, Rectangle };
    struct TCall {
        TKind Kind;
        std::uint8_t Style;  // the pen style or the text's alignment
        std::uint32_t Text;  // the text's end in texts_; its start is the previous text's end
        int A, B, C, D;      // coordinates, the pen width, the brush colour or a font's index
    };

    int number_ = 0;
    std::vector<TCall> calls_;
    std::string texts_;
    std::vector<TFontDescription> fonts_;
};

// Records what is drawn on it, page by page; measures with the printer's measurer, as the
// canvas it stands for would.
class TRecordingCanvas final : public ICanvas {
public:
    // The clip rectangle is the printable area of the canvas the pages will be drawn on.
    TRecordingCanvas(const ITextMeasurer& measurer, TRect clip);

    int TextWidth(const TFontDescription& font, std::string_view text) const override;
    int LineHeight(const TFontDescription& font) const override;
    void SetFont(const TFontDescription& font) override;
    const TFontDescription& Font() const override { return font_; }
    void SetPen(int width, TPenStyle style) override;
    void SetBrushColor(std::uint32_t color) override;
    TRect ClipRect() const override { return clip_; }
    void FillClipRect() override;
    void DrawText(const TRect& rect, std::string_view text, TTextAlign align) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRectangle(const TRect& rect) override;

    // Hands over the page drawn so far; the next page begins in the state this one ended in.
    TRecordedPage TakePage();

private:
    void BeginPage();
    void Add(TRecordedPage::TKind kind, std::uint8_t style, int a = 0, int b = 0, int c = 0, int d = 0);
    void AddFont();

    const ITextMeasurer& measurer_;
    TRect clip_;
    TRecordedPage page_;
    // The drawing state, as QtCanvas starts it: no font chosen, a solid pen one pixel wide.
    TFontDescription font_;
    bool fontSet_ = false;
    int penWidth_ = 1;
    TPenStyle penStyle_ = TPenStyle::Solid;
    std::uint32_t brush_ = kWhite;
};

}  // namespace tally
