#include "output/recorded_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/headless_canvas.h"

namespace tally {
namespace {

using TPageOperations = std::vector<TCanvasOperation>;

// Three pages drawn with the font, pen and brush changed on one page and used on the next, as a
// composer draws them; `newPage` comes between the pages.
void DrawThreePages(ICanvas& canvas, const std::function<void()>& newPage) {
    canvas.DrawText({0, 0, 50, 16}, "before any font", TTextAlign::Left);
    canvas.SetFont({"Arial", 10});
    canvas.DrawText({0, 16, 50, 16}, "+1,234.50", TTextAlign::Right);
    canvas.SetPen(3, TPenStyle::DashDot);
    canvas.DrawLine(0, 40, 100, 40);
    newPage();
    canvas.DrawText({0, 0, 50, 16}, "+5.00", TTextAlign::Right);
    canvas.DrawLine(0, 20, 100, 20);
    canvas.SetFont({"Courier New", 12, true});
    canvas.SetBrushColor(0x00FF00);
    canvas.DrawText({10, 30, 70, 18}, "T", TTextAlign::Centre);
    canvas.SetFont({"Arial", 10});
    canvas.DrawText({10, 50, 70, 18}, "", TTextAlign::Left);
    newPage();
    canvas.FillClipRect();
    canvas.DrawText({0, 0, 50, 16}, "page three", TTextAlign::Left);
    canvas.SetPen(1, TPenStyle::Solid);
    canvas.SetBrushColor(kWhite);
    canvas.DrawRectangle({5, 5, 90, 90});
}

// Each page drawn later on a canvas of its own comes out as the page drawn directly: the state
// it began in goes with it.
TEST(RecordedPageTest, APageDrawnLaterOnAnotherCanvasIsThePageDrawnDirectly) {
    HeadlessCanvas direct;
    std::vector<TPageOperations> directPages;
    DrawThreePages(direct, [&] {
        directPages.push_back(direct.Operations());
        direct.ClearOperations();
    });
    directPages.push_back(direct.Operations());

    HeadlessCanvas measurer;
    TRecordingCanvas recording(measurer, direct.ClipRect());
    std::vector<TRecordedPage> recorded;
    DrawThreePages(recording, [&] { recorded.push_back(recording.TakePage()); });
    recorded.push_back(recording.TakePage());

    ASSERT_EQ(recorded.size(), directPages.size());
    // Drawn in another order, each on a fresh canvas.
    for (const std::size_t page : {2U, 0U, 1U}) {
        HeadlessCanvas replay;
        recorded[page].DrawOn(replay);
        EXPECT_EQ(recorded[page].Number(), static_cast<int>(page) + 1);
        EXPECT_EQ(replay.Operations(), directPages[page]) << "page " << page + 1;
    }
}

TEST(RecordedPageTest, MeasuresWithThePrintersMeasurerAndKeepsTheDrawingState) {
    HeadlessCanvas measurer({9, 20});
    TRecordingCanvas recording(measurer, {0, 0, 400, 500});
    const TFontDescription font{"Arial", 20, true};
    EXPECT_EQ(recording.TextWidth(font, "1234"), measurer.TextWidth(font, "1234"));
    EXPECT_EQ(recording.LineHeight(font), measurer.LineHeight(font));
    EXPECT_EQ(recording.ClipRect(), (TRect{0, 0, 400, 500}));
    recording.SetFont(font);
    recording.TakePage();
    EXPECT_EQ(recording.Font(), font);
}

}  // namespace
}  // namespace tally
