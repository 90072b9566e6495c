/*
 * Holds a printer's page geometry and draws on a canvas in chosen units, either for printing or as
 * a scaled preview. TWyn_PrinterPageProperties reads the printer's metrics, replacing them with an
 * empty set when they don't make sense, and converts between units and printer pixels.
 * TWyn_ReportProperties adds orientation, font and margins, keeping each margin in whole printer
 * pixels and never inside the unprintable border. TTly_PrinterPage measures text on the printer
 * and maps coordinates to the canvas: shifted by the unprintable offset when printing, scaled to
 * the canvas in a preview. Changing the units, orientation or canvas reads the dependent geometry
 * again.
 */
#include "output/page_model.h"

#include <algorithm>
#include <cmath>

#include "output/text_wrap.h"
#include "settings/print_settings.h"

namespace tally {

namespace {

// Printer pixels per unit at a resolution.
long double PixelsPerUnit(TPageUnits units, int resolution) {
    switch (units) {
        // At 600 dpi an inch is 600 pixels and a millimetre is 600 / 25.4, about 23.6; pixels map
        // one to one.
        case TPageUnits::Inches: return resolution;
        case TPageUnits::Millimetres: return resolution / 25.4L;
        case TPageUnits::Pixels: break;
    }
    return 1;
}

long double UnitPerPixel(TPageUnits units, int resolution) {
    const long double perUnit = PixelsPerUnit(units, resolution);
    // A zero resolution, as with empty metrics, gives 1 rather than a division by zero.
    return perUnit > 0 ? 1 / perUnit : 1;
}

bool IsUsable(const TPrinterMetrics& m) {
    // Every size and resolution must be positive, and the printable area must lie within the
    // physical page.
    return m.PhysicalWidth > 0 && m.PhysicalHeight > 0 && m.PrintableWidth > 0 && m.PrintableHeight > 0 &&
           m.DpiX > 0 && m.DpiY > 0 && m.OffsetX >= 0 && m.OffsetY >= 0 &&
           m.OffsetX + m.PrintableWidth <= m.PhysicalWidth && m.OffsetY + m.PrintableHeight <= m.PhysicalHeight;
}

}  // namespace

int RoundHalfEvenToInt(long double value) {
    // Rounds to nearest, with ties going to the even neighbour: 2.5 gives 2, 3.5 gives 4, -0.5
    // gives 0, and 2.6 gives 3.
    const long double floor = std::floor(value);
    const long double fraction = value - floor;
    long double rounded = floor;
    // fmod of an odd floor is 1 or -1, so a tie rounds up only from an odd floor.
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(floor, 2.0L) != 0)) rounded = floor + 1;
    return static_cast<int>(rounded);
}

// ---- TWyn_PrinterPageProperties

TWyn_PrinterPageProperties::TWyn_PrinterPageProperties(IPrinter& printer) : printer_(printer) {
    // Names the base version explicitly; the report class's constructor then raises its own
    // margins.
    TWyn_PrinterPageProperties::ReadMetrics();
}

void TWyn_PrinterPageProperties::SetUnits(TPageUnits units) {
    if (units == units_) return;
    units_ = units;
    // The unit-per-pixel factors depend on the units, so they are computed again.
    ReadMetrics();
}

void TWyn_PrinterPageProperties::ReadMetrics() {
    const TPrinterMetrics metrics = printer_.Metrics();
    // Empty metrics make HasPage false and the resolutions zero.
    metrics_ = IsUsable(metrics) ? metrics : TPrinterMetrics{};
    unitPerPixelX_ = UnitPerPixel(units_, metrics_.DpiX);
    unitPerPixelY_ = UnitPerPixel(units_, metrics_.DpiY);
}

bool TWyn_PrinterPageProperties::HasPage() const { return metrics_.PhysicalWidth > 0; }

// ---- TWyn_ReportProperties

TWyn_ReportProperties::TWyn_ReportProperties(IPrinter& printer) : TWyn_PrinterPageProperties(printer) {
    // The margins are raised after every reading of the metrics, because the unprintable border
    // can change with the printer or orientation.
    RaiseMarginsToPrintable();
}

void TWyn_ReportProperties::ReadMetrics() {
    TWyn_PrinterPageProperties::ReadMetrics();
    RaiseMarginsToPrintable();
}

void TWyn_ReportProperties::RaiseMarginsToPrintable() {
    leftMargin_ = std::max(leftMargin_, LeftUnprintable());
    rightMargin_ = std::max(rightMargin_, RightUnprintable());
    topMargin_ = std::max(topMargin_, TopUnprintable());
    bottomMargin_ = std::max(bottomMargin_, BottomUnprintable());
}

void TWyn_ReportProperties::SetOrientation(std::string_view orientation) {
    // Any other text is ignored, and the orientation stays as it was.
    if (orientation != "Portrait" && orientation != "Landscape") return;
    orientation_ = orientation;
    ApplyOrientation();
}

void TWyn_ReportProperties::ApplyOrientation() {
    Printer().SetOrientation(orientation_ == "Landscape" ? TPageOrientation::Landscape : TPageOrientation::Portrait);
    // The metrics are read again for the turned page, which also raises the margins to its
    // unprintable border.
    ReadMetrics();
}

void TWyn_ReportProperties::SetLeftMargin(long double value) {
    // The value in the current units becomes whole pixels: 0.5 inch at 600 dpi is 0.5 / (1/600) =
    // 300, raised to the unprintable width if that is larger.
    leftMargin_ = std::max(RoundHalfEvenToInt(value / UnitPerPixelX()), LeftUnprintable());
}
void TWyn_ReportProperties::SetRightMargin(long double value) {
    rightMargin_ = std::max(RoundHalfEvenToInt(value / UnitPerPixelX()), RightUnprintable());
}
void TWyn_ReportProperties::SetTopMargin(long double value) {
    topMargin_ = std::max(RoundHalfEvenToInt(value / UnitPerPixelY()), TopUnprintable());
}
void TWyn_ReportProperties::SetBottomMargin(long double value) {
    bottomMargin_ = std::max(RoundHalfEvenToInt(value / UnitPerPixelY()), BottomUnprintable());
}

void TWyn_ReportProperties::Assign(const TReportSettings& settings) {
    // Orientation comes first, so the margins are checked against the new page. The units are set
    // before the margins because the setters read values in the current units; any other unit name
    // keeps the current units.
    SetOrientation(settings.PageOrientation);
    if (settings.MarginUnits == kInches) SetUnits(TPageUnits::Inches);
    if (settings.MarginUnits == kMillimetres) SetUnits(TPageUnits::Millimetres);
    SetLeftMargin(settings.LeftMargin);
    SetRightMargin(settings.RightMargin);
    SetTopMargin(settings.TopMargin);
    SetBottomMargin(settings.BottomMargin);
    Font.Name = settings.FontName;
    Font.Size = settings.FontSize;
}

TReportSettings TWyn_ReportProperties::Settings() const {
    // A copy, so changing its units leaves this object as it was; pixel units are reported as
    // inches.
    TWyn_ReportProperties inUnits(*this);
    if (inUnits.Units() == TPageUnits::Pixels) inUnits.SetUnits(TPageUnits::Inches);
    TReportSettings settings;
    settings.MarginUnits = inUnits.Units() == TPageUnits::Millimetres ? kMillimetres : kInches;
    settings.LeftMargin = inUnits.LeftMargin();
    settings.RightMargin = inUnits.RightMargin();
    settings.TopMargin = inUnits.TopMargin();
    settings.BottomMargin = inUnits.BottomMargin();
    settings.FontName = Font.Name;
    settings.FontSize = Font.Size;
    settings.PageOrientation = orientation_;
    return settings;
}

// ---- TTly_PrinterPage

TTly_PrinterPage::TTly_PrinterPage(IPrinter& printer, ICanvas* canvas, bool printing, int screenDpiY)
    : printer_(printer), canvas_(canvas), printing_(printing), screenDpiY_(screenDpiY > 0 ? screenDpiY : 96) {
    RefreshGeometry();
    SetFont(font_);
    // A pen of 1/150 inch: one pixel on a coarse device, still visible on a fine one.
    SetPen(std::max(1, RoundHalfEvenToInt(resolutionX_ / 150.0L)), TPenStyle::Solid);
}

void TTly_PrinterPage::AttachCanvas(ICanvas* canvas) {
    // Font, pen and brush live on the canvas, so each is applied again to the new one.
    canvas_ = canvas;
    RefreshGeometry();
    ApplyCanvasFont();
    SetPen(penWidth_, penStyle_);
    SetBrushColor(brush_);
}

void TTly_PrinterPage::SetUnits(TPageUnits units) {
    if (units == units_) return;
    units_ = units;
    RefreshGeometry();
}

void TTly_PrinterPage::RefreshGeometry() {
    // Built fresh, so the current printer metrics are read each time.
    const TWyn_PrinterPageProperties printer(printer_);
    offsetX_ = printer.LeftUnprintable();
    offsetY_ = printer.TopUnprintable();
    resolutionX_ = printer.ResolutionX();
    resolutionY_ = printer.ResolutionY();
    measureScaleX_ = PixelsPerUnit(units_, resolutionX_);
    measureScaleY_ = PixelsPerUnit(units_, resolutionY_);
    // When printing, without a canvas, or without a usable page, drawing uses the measuring scale
    // unchanged.
    if (printing_ || !canvas_ || !printer.HasPage()) {
        drawScaleX_ = measureScaleX_;
        drawScaleY_ = measureScaleY_;
        return;
    }
    // A preview maps the whole physical page onto the canvas.
    const TRect clip = canvas_->ClipRect();
    // In pixel units, a clip 850 wide over a 5100-pixel page gives a draw scale of 1/6.
    // previewFontFactor_ is canvas pixels per page inch over the screen dpi: a clip 1100 high over
    // an 11-inch page at 96 dpi gives about 1.04.
    drawScaleX_ = static_cast<long double>(clip.Width) / printer.PhysicalWidth() * measureScaleX_;
    drawScaleY_ = static_cast<long double>(clip.Height) / printer.PhysicalHeight() * measureScaleY_;
    const long double pageInches = static_cast<long double>(printer.PhysicalHeight()) / resolutionY_;
    previewFontFactor_ = clip.Height / pageInches / screenDpiY_;
    ApplyCanvasFont();
}

void TTly_PrinterPage::Clear() {
    if (canvas_) canvas_->FillClipRect();
}

void TTly_PrinterPage::SetFont(const TFontDescription& font) {
    font_ = font;
    // The line height is always measured on the printer, so the layout is the same in preview and
    // in print.
    fontHeight_ = printer_.Measurer().LineHeight(font_);
    fontSize_ = font_.Size;
    ApplyCanvasFont();
}

void TTly_PrinterPage::SetFontSize(int size) {
    // The same size is a no-op, which skips measuring again.
    if (size == font_.Size) return;
    TFontDescription font = font_;
    font.Size = size;
    SetFont(font);
}

void TTly_PrinterPage::ApplyCanvasFont() {
    if (!canvas_) return;
    TFontDescription canvasFont = font_;
    if (!printing_) {
        // In a preview, 10 points at 600 dpi is about 83.3 printer pixels, and at a preview scale
        // of 1/6 the canvas font is about 13.9 pixels high.
        canvasFont.Size = std::max(1, RoundHalfEvenToInt(fontSize_ * previewFontFactor_));
        // The exact height keeps the text in proportion with the page at every bitmap size.
        canvasFont.PixelHeight = static_cast<double>(fontSize_ * resolutionY_ / 72.0L * PreviewScaleY());
    }
    canvas_->SetFont(canvasFont);
}

// Canvas pixels per printer pixel, or 1 when there is no scale.
long double TTly_PrinterPage::PreviewScaleX() const { return measureScaleX_ > 0 ? drawScaleX_ / measureScaleX_ : 1; }

long double TTly_PrinterPage::PreviewScaleY() const { return measureScaleY_ > 0 ? drawScaleY_ / measureScaleY_ : 1; }

int TTly_PrinterPage::PrinterWidth(std::string_view text) const { return printer_.Measurer().TextWidth(font_, text); }

long double TTly_PrinterPage::TextWidth(std::string_view text) const {
    // Measured in printer pixels and returned in the page's units; for text with line breaks, the
    // widest line counts.
    if (!HasLineBreak(text)) return PrinterWidth(text) / measureScaleX_;
    int widest = 0;
    for (const std::string& line : SplitTextLines(text)) widest = std::max(widest, PrinterWidth(line));
    return widest / measureScaleX_;
}

std::vector<std::string> TTly_PrinterPage::WrapLines(std::string_view text, long double left, long double right) const {
    // The two edges are rounded to printer pixels separately, and the wrap width is their
    // difference.
    const int width = RoundHalfEvenToInt(right * measureScaleX_) - RoundHalfEvenToInt(left * measureScaleX_);
    return WrapTextLines(text, width, [this](std::string_view piece) { return PrinterWidth(piece); });
}

long double TTly_PrinterPage::WrappedTextHeight(std::string_view text, long double left, long double right) const {
    return WrapLines(text, left, right).size() * LineHeight();
}

int TTly_PrinterPage::DeviceX(long double x) const {
    // When printing, the unprintable offset is subtracted from each position; a preview draws the
    // whole physical page and keeps it.
    return RoundHalfEvenToInt(x * drawScaleX_) - (printing_ ? offsetX_ : 0);
}

int TTly_PrinterPage::DeviceY(long double y) const {
    return RoundHalfEvenToInt(y * drawScaleY_) - (printing_ ? offsetY_ : 0);
}

long double TTly_PrinterPage::DrawText(long double left, long double top, long double right, long double bottom,
                                       std::string_view text, TTextFlags flags) {
    const long double lineHeight = LineHeight();
    // One unbroken line is drawn without splitting the text into lines.
    if (!flags.WordBreak && !text.empty() && !HasLineBreak(text)) {
        // One line, as most cells are: drawn without cutting the text into lines.
        if (canvas_) {
            const int x1 = DeviceX(left);
            const int y1 = DeviceY(top);
            canvas_->DrawText({x1, y1, DeviceX(right) - x1, DeviceY(top + lineHeight) - y1}, text, flags.Align);
        }
        return lineHeight;
    }
    const std::vector<std::string> lines = flags.WordBreak ? WrapLines(text, left, right) : SplitTextLines(text);
    if (canvas_) {
        const int x1 = DeviceX(left);
        const int x2 = DeviceX(right);
        const int yBottom = DeviceY(bottom);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int y1 = DeviceY(top + i * lineHeight);
            // The first line is always drawn; later lines stop at the rectangle's bottom.
            if (i > 0 && y1 >= yBottom) break;  // clipped at the rectangle's bottom
            const int y2 = DeviceY(top + (i + 1) * lineHeight);
            canvas_->DrawText({x1, y1, x2 - x1, y2 - y1}, lines[i], flags.Align);
        }
    }
    // The height counts every line, including any that were clipped.
    return lines.size() * lineHeight;
}

void TTly_PrinterPage::MoveTo(long double vertical, long double horizontal) {
    penX_ = DeviceX(horizontal);
    penY_ = DeviceY(vertical);
}

void TTly_PrinterPage::LineTo(long double vertical, long double horizontal) {
    const int x = DeviceX(horizontal);
    const int y = DeviceY(vertical);
    if (canvas_) canvas_->DrawLine(penX_, penY_, x, y);
    penX_ = x;
    penY_ = y;
}

void TTly_PrinterPage::DrawRectangle(long double left, long double top, long double right, long double bottom) {
    if (!canvas_) return;
    const int x1 = DeviceX(left);
    const int y1 = DeviceY(top);
    canvas_->DrawRectangle({x1, y1, DeviceX(right) - x1, DeviceY(bottom) - y1});
}

void TTly_PrinterPage::SetPen(int width, TPenStyle style) {
    // A pen is never thinner than one pixel.
    penWidth_ = std::max(1, width);
    penStyle_ = style;
    // A preview draws the printer's pen at the bitmap's scale.
    const int canvasWidth = printing_ ? penWidth_ : std::max(1, RoundHalfEvenToInt(penWidth_ * PreviewScaleX()));
    if (canvas_) canvas_->SetPen(canvasWidth, penStyle_);
}

void TTly_PrinterPage::SetBrushColor(std::uint32_t color) {
    brush_ = color;
    if (canvas_) canvas_->SetBrushColor(color);
}

}  // namespace tally
