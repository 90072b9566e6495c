/*
 * Lays out and draws the numbered pages of a line-by-line printout on a TTly_PrinterPage, working
 * in printer pixels. PreparePages must run first. It fixes the margins, the font, the column
 * widths and offsets, and splits the columns into side-by-side groups that fit the page width.
 * ComposePage then places the header, page number, notes, title and footer, and flows lines down
 * one column group after another until the page is full. Each page's first line is recorded in
 * contents_ as it is found, so a later page is reached by laying out the earlier ones without
 * drawing them.
 */
#include "output/lines_page_composer.h"

#include <algorithm>

#include "foundation/mediator.h"
#include "foundation/notifications/notifier.h"
#include "foundation/numbers/format_settings.h"
#include "foundation/text_encoding.h"
#include "output/column_groups.h"
#include "output/tape_print_texts.h"
#include "output/text_wrap.h"

namespace tally {

namespace {

constexpr std::string_view kSampleMultilineText = "Sample Multiline Text";
// Widest page number text; reserving its width keeps the page number area the same size whatever
// the number.
constexpr std::string_view kPageNumberSample = "Page 999";

// A file name is the system's bytes; it prints in the program's text, on one line.
std::string PrintableFileName(const std::string& systemName) {
    // Characters below 32, such as tabs and line breaks, become spaces, so the footer stays on one
    // line.
    std::string name = FileNameText(systemName);
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    return name;
}

}  // namespace

TLinesPageComposer::TLinesPageComposer(TWyn_ReportProperties& report, const TStMediator* fileNameBus)
    : report_(report), fileNameBus_(fileNameBus) {}

// ---- Preparing

bool TLinesPageComposer::PreparePages(TTly_PrinterPage& page) {
    // Cleared first, so a refused preparation leaves ComposePage returning false.
    prepared_ = false;
    const TPageUnits units = report_.Units();
    report_.ReadMetrics();
    page.SetFont(report_.Font);
    // The margins are read in pixels, and then the caller's units are put back.
    report_.SetUnits(TPageUnits::Pixels);
    L_ = RoundHalfEvenToInt(report_.LeftMargin());
    T_ = RoundHalfEvenToInt(report_.TopMargin()) + 1;
    R_ = RoundHalfEvenToInt(report_.PageWidth()) - RoundHalfEvenToInt(report_.RightMargin());
    B_ = RoundHalfEvenToInt(report_.PageHeight()) - RoundHalfEvenToInt(report_.BottomMargin());
    // W_ counts both edge pixels: with L_ 100 and R_ 4900 it is 4801.
    W_ = R_ - L_ + 1;
    report_.SetUnits(units);
    page.SetUnits(TPageUnits::Pixels);
    // font_ keeps the font the page settled on; every later size change returns to its size.
    font_ = page.Font();
    flags_ = FurnitureFlags();
    // Page starts found for earlier metrics or fonts no longer hold, so pagination begins again.
    contents_.Clear();

    // Read once per job; an empty name means no footer on any page.
    fileName_ = PrintableFileName(VisibleFileName(fileNameBus_));

    // The widths depend on the texts and the font only, so they are measured once per job and
    // a page too narrow for them is refused before anything is printed.
    BuildColumns(page);
    if (!FitColumnGroups(page)) {
        Notifier().MessageBox(PageWidthMessage(), CaptionInformation, TMessageBoxButtons::Ok,
                              TMessageBoxIcon::Information);
        return false;
    }
    prepared_ = true;
    return true;
}

long double TLinesPageComposer::WidestCell(const TPrintColPropListItem& column, TPrintLine first, TPrintLine end,
                                           TTly_PrinterPage& page) const {
    // Gives 0 when every cell in [first, end) is empty. No-break spaces are measured as ordinary
    // spaces.
    long double width = 0;
    for (TPrintLine line = first; line < end; ++line) {
        std::string text = CellText(line, column);
        if (text.empty()) continue;
        std::replace(text.begin(), text.end(), TFormatSettings::kNoBreakSpace, ' ');
        width = std::max(width, page.TextWidth(text));
    }
    return width;
}

void TLinesPageComposer::BuildColumns(TTly_PrinterPage& page) {
    columns_.Clear();
    FillPrintColumns(columns_);
    auto& items = columns_.Items();
    hM_ = RoundHalfEvenToInt(page.LineHeight());
    wM_ = RoundHalfEvenToInt(page.TextWidth("M"));
    // A line height of 50 and an M width of 40 give V_ 4 (3.5 rounds to even), P_ 16, H_ 40 and
    // gap_ 10.
    V_ = RoundHalfEvenToInt(0.07L * hM_);
    P_ = 4 * V_;
    H_ = wM_;
    gap_ = RoundHalfEvenToInt(0.25L * wM_);
    pw_ = page.PenWidth();

    // Widths are rounded to whole pixels before any offset is built on them.
    for (TPrintColPropListItem& column : items) column.Width = RoundHalfEvenToInt(MeasureColumn(column, page));
    headingLines_ = AlignHeadings(columns_, page);

    const bool colLines = flags_.ShowColLines;
    // Each column takes a rule of pen width when column lines show, then H_ padding, its text at
    // Offset, its width and another H_. With column lines, pw_ 1, H_ 10 and widths 50 and 30, the
    // offsets are 11 and 82 and groupWidth_ is 122. Without column lines the offsets are 11 and 81
    // and groupWidth_ is 121.
    int s = colLines ? 0 : pw_;
    for (auto& column : items) {
        if (colLines) s += pw_;
        s += H_;
        column.Offset = s;
        s += column.Width + H_;
    }
    // Adds the closing pen width; the rules and border below treat x + groupWidth_ - 1 as the
    // group's last pixel.
    groupWidth_ = s + pw_ - 1;
}

bool TLinesPageComposer::FitColumnGroups(TTly_PrinterPage& page) {
    auto& items = columns_.Items();
    // Only the first column marked Wrap can be resized to make the groups fit.
    const auto wrap = std::find_if(items.begin(), items.end(), [](const auto& column) { return column.Wrap; });
    const TColumnGroups groups = ColumnGroups();
    TColumnGroupRequest request;
    request.GroupWidth = groupWidth_;
    request.WrapWidth = wrap != items.end() ? wrap->Width : 0;
    request.SampleWidth = RoundHalfEvenToInt(page.TextWidth(kSampleMultilineText));
    request.PrintableWidth = W_;
    request.Gap = gap_;
    request.AutoCalc = groups.AutoCalc;
    request.Count = groups.Count;
    const auto layout = LayOutColumnGroups(request);
    // No layout means no group count fits the printable width, and PreparePages then refuses the
    // job.
    if (!layout) return false;
    groupCount_ = layout->Groups;
    groupWidth_ = layout->GroupWidth;
    // The wrap column takes the whole width change and every column to its right moves by it: a
    // width of 200 set to 260 shifts the later offsets by 60.
    if (wrap != items.end()) {
        const int change = layout->WrapWidth - wrap->Width;
        wrap->Width = layout->WrapWidth;
        for (auto after = wrap + 1; after != items.end(); ++after) after->Offset += change;
    }
    return true;
}

// ---- Page furniture

TLinesPageComposer::TFrame TLinesPageComposer::LayOutFurniture(int pageNumber, TTly_PrinterPage& page, bool draw) {
    // Places the elements from the top down, each below the last, and derives where the line area
    // starts and ends. draw only decides whether they are also drawn, so a page laid out just to
    // reach another gets the same frame.
    const int base = font_.Size;
    // The header, page number and footer use a size 2 points smaller, never below 8: 12 gives 10,
    // and 9 gives 8.
    const int smallSize = std::max(base - 2, 8);
    TFrame frame;
    // A y below T_ means nothing is placed yet; the next element then starts at T_ with no gap.
    int y = T_ - 1;
    frame.LinesBottom = B_;
    int lastHeight = 0;  // of the last element placed above the lines

    const std::string header = SemicolonsToLineBreaks(PageHeader());
    int headerRight = L_;
    if (!header.empty()) {
        page.SetFontSize(smallSize);
        // TextWidth gives the widest line, so the header is wrapped and drawn only that wide.
        headerRight = L_ + RoundHalfEvenToInt(page.TextWidth(header));
        lastHeight = RoundHalfEvenToInt(page.WrappedTextHeight(header, L_, headerRight));
        y = T_ + lastHeight;
    }
    if (flags_.ShowPageNumbers) {
        page.SetFontSize(smallSize);
        const int height = RoundHalfEvenToInt(page.LineHeight());
        const int pageNumberLeft = R_ - RoundHalfEvenToInt(page.TextWidth(kPageNumberSample));
        // The page number shares the top line with the header, and the lower of the two sets y.
        y = std::max(y, T_ + height);
        if (header.empty()) lastHeight = height;
        frame.PageNumberArea = {pageNumberLeft, T_, R_ - pageNumberLeft, height};
    }

    const std::string notes = pageNumber == 1 ? JoinNoteLines(NoteLines()) : std::string();
    int notesTop = 0;
    int notesBottom = 0;
    if (!notes.empty()) {
        frame.HasNotes = true;
        page.SetFontSize(base);
        lastHeight = RoundHalfEvenToInt(page.LineHeight());
        // After earlier elements, the notes leave one body line blank: with y 140 and a line
        // height of 50 they start at 190.
        notesTop = y < T_ ? T_ : y + lastHeight;
        notesBottom = RoundHalfEvenToInt(notesTop + page.WrappedTextHeight(notes, L_, R_));
        // The notes are cut at the bottom margin; NotesOverflow then keeps the border off the
        // page.
        if (notesBottom > B_) {
            notesBottom = B_;
            frame.Flags.NotesOverflow = true;
        }
        y = notesBottom;
    }

    const std::string title = SemicolonsToLineBreaks(Title());
    int titleTop = 0;
    int titleBottom = 0;
    bool hasTitle = false;
    // Once the notes reach the bottom margin, no title is placed.
    if (y >= B_) frame.Flags.TitleDropped = true;
    if (!title.empty() && !frame.Flags.TitleDropped) {
        page.SetFontSize(std::min(base + 2, 14));
        const int height = RoundHalfEvenToInt(page.LineHeight());
        titleTop = y < T_ ? T_ : y + height;
        titleBottom = RoundHalfEvenToInt(titleTop + page.WrappedTextHeight(title, L_, R_));
        // A title that would pass B_ is dropped whole rather than cut.
        if (titleBottom > B_) {
            frame.Flags.TitleDropped = true;
        } else {
            y = titleBottom;
            hasTitle = true;
            lastHeight = height;
        }
    }

    std::string footer;
    int footerHeight = 0;
    if (flags_.ShowFilenameFooter && !fileName_.empty()) {
        footer = FooterText(fileName_);
        page.SetFontSize(smallSize);
        footerHeight = RoundHalfEvenToInt(page.LineHeight());
        // The footer line and one blank line above it come off the line area: with B_ 6400 and a
        // footer height of 40, lines stop at 6320.
        frame.LinesBottom = B_ - footerHeight - footerHeight;
        // When the elements above already reach B_, the footer is dropped and the line area keeps
        // its full depth.
        if (y >= B_) {
            frame.LinesBottom = B_;
            frame.Flags.FooterDropped = true;
        }
    }
    page.SetFontSize(base);

    if (flags_.ShowColHeadings) {
        // Two blank lines of the last element's height come before the frame. The lines begin
        // below the top rule, a P_ padding, headingLines_ lines of hM_ and another P_.
        frame.FrameTop = y < T_ ? T_ : y + 2 * lastHeight;
        frame.LinesTop = frame.FrameTop + pw_ + P_ + headingLines_ * hM_ + P_;
        if (frame.LinesBottom < frame.LinesTop) frame.Flags.HeadingsDoNotFit = true;
    } else {
        frame.LinesTop = y < T_ ? T_ : y + 2 * hM_;
        frame.FrameTop = frame.LinesTop;
    }
    // A first page whose notes leave room for fewer than four lines and their padding carries the
    // notes alone; ComposePage moves every line to the next page.
    if (frame.HasNotes && frame.LinesBottom < frame.LinesTop + 4 * P_ + 4 * hM_) frame.Flags.NotesOnly = true;

    if (draw) {
        const TTextFlags wordBreak{TTextAlign::Left, true};
        if (!header.empty()) {
            page.SetFontSize(smallSize);
            page.DrawText(L_, T_, headerRight, T_ + lastHeight, header, wordBreak);
        }
        if (!notes.empty()) {
            page.SetFontSize(base);
            page.DrawText(L_, notesTop, R_, notesBottom, notes, wordBreak);
        }
        // No title is drawn over a line area that can hold no lines, though the header and notes
        // still are.
        if (hasTitle && !frame.Flags.HeadingsDoNotFit && !frame.Flags.NotesOnly) {
            page.SetFontSize(std::min(base + 2, 14));
            page.DrawText(L_, titleTop, R_, titleBottom, title, {TTextAlign::Centre, true});
        }
        if (!footer.empty() && !frame.Flags.FooterDropped) {
            page.SetFontSize(smallSize);
            page.DrawText(L_, B_ - footerHeight, R_, B_, footer, {});
        }
        page.SetFontSize(base);
    }
    return frame;
}

// ---- Lines

int TLinesPageComposer::RowHeight(TPrintLine line, TTly_PrinterPage& page) const {
    // Only wrapping and link columns can make a row taller than one line; their text is wrapped at
    // the column width.
    int height = hM_;
    for (const auto& column : columns_.Items()) {
        if (!column.Wrap && !column.Links) continue;
        const std::string text = CellText(line, column);
        if (text.empty()) continue;
        height = std::max(height, RoundHalfEvenToInt(page.WrappedTextHeight(text, 0, column.Width)));
    }
    return height;
}

void TLinesPageComposer::HorizontalRule(int x, int y, TTly_PrinterPage& page, TPenStyle style) const {
    page.SetPen(pw_, style);
    // MoveTo and LineTo take the vertical coordinate first.
    page.MoveTo(y, x);
    page.LineTo(y, x + groupWidth_ - 1);
    // Put back to solid, so the rules drawn later are not styled.
    page.SetPen(pw_, TPenStyle::Solid);
}

void TLinesPageComposer::VerticalRule(int x, int top, int bottom, TTly_PrinterPage& page) const {
    page.MoveTo(top, x);
    page.LineTo(bottom, x);
}

void TLinesPageComposer::DrawLine(TPrintLine line, int x, int y, TTly_PrinterPage& page) const {
    for (const auto& column : columns_.Items()) {
        const TPrintedCell cell = PrintedCell(line, column);
        if (cell.Text.empty()) continue;
        // Each non-empty cell gets its own background, and the brush returns to white before the
        // next one.
        page.SetBrushColor(cell.Background);
        const int left = x + column.Offset;
        const int right = left + column.Width;
        // Wrapping and link cells take as many lines as their text needs; other cells are one line
        // of hM_, aligned as the column says.
        if (column.Wrap || column.Links) {
            page.DrawText(left, y, right, y + page.WrappedTextHeight(cell.Text, left, right), cell.Text,
                          {TTextAlign::Left, true});
        } else {
            page.DrawText(left, y, right, y + hM_, cell.Text, {column.Alignment, false});
        }
        page.SetBrushColor(kWhite);
    }
}

void TLinesPageComposer::DrawHeadings(int x, const TFrame& frame, TTly_PrinterPage& page) const {
    if (!flags_.ShowColHeadings || frame.Flags.HeadingsDoNotFit || frame.Flags.NotesOnly) return;
    // The rule under the headings runs from the left margin to this group's right edge, so for
    // later groups it also crosses the gaps before them.
    page.MoveTo(frame.LinesTop, L_);
    page.LineTo(frame.LinesTop, x + groupWidth_ - 1);
    const auto& items = columns_.Items();
    if (items.empty()) return;
    const int top = frame.FrameTop + pw_ + P_;
    const long double height = page.LineHeight() * headingLines_;
    const TTextFlags flags{TTextAlign::Centre, HeadingsWordBreak()};
    for (const auto& column : items) {
        const int left = x + column.Offset;
        page.DrawText(left, top, left + column.Width, top + height, column.Heading, flags);
    }
}

void TLinesPageComposer::DrawColumnLines(int x, int group, const TFrame& frame, TTly_PrinterPage& page) const {
    if (!flags_.ShowColLines || frame.Flags.NotesOnly) return;
    const auto& items = columns_.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A rule sits pw_ + H_ left of each column's text, where BuildColumns counted it; the
        // first column of the first group gets none here.
        if (i == 0 && group == 1) continue;
        VerticalRule(x + items[i].Offset - H_ - pw_, frame.FrameTop, frame.LinesBottom, page);
    }
    // Every group except the last gets its closing rule here.
    if (group < groupCount_) VerticalRule(x + groupWidth_ - pw_, frame.FrameTop, frame.LinesBottom, page);
}

void TLinesPageComposer::DrawGroupEdges(int x, const TFrame& frame, TTly_PrinterPage& page) const {
    // Used only without column lines, when a group runs out of room: it closes the filled group on
    // the right and opens the next group gap_ further on.
    if (flags_.ShowColLines || frame.Flags.NotesOnly) return;
    VerticalRule(x + groupWidth_ - 1, frame.FrameTop, frame.LinesBottom, page);
    VerticalRule(x + groupWidth_ + gap_, frame.FrameTop, frame.LinesBottom, page);
}

void TLinesPageComposer::DrawBorder(int x, const TFrame& frame, TTly_PrinterPage& page) const {
    if (!flags_.ShowBorderLines || frame.Flags.NotesOverflow || frame.Flags.NotesOnly) return;
    // Spans from the left margin to the right edge of the group at x, which is the last group used
    // on the page.
    page.DrawRectangle(L_, frame.FrameTop, x + groupWidth_ - 1, frame.LinesBottom);
}

void TLinesPageComposer::DrawPageNumber(int pageNumber, const TFrame& frame, TTly_PrinterPage& page) const {
    if (!flags_.ShowPageNumbers) return;
    const TRect& area = frame.PageNumberArea;
    // The same reduced size as the furniture, then back to the body size.
    page.SetFontSize(std::max(font_.Size - 2, 8));
    page.DrawText(area.Left, area.Top, area.Left + area.Width, area.Top + area.Height,
                  "Page " + std::to_string(pageNumber), {TTextAlign::Right, false});
    page.SetFontSize(font_.Size);
}

void TLinesPageComposer::DrawNeverFits(TPrintLine line, int y, TTly_PrinterPage& page) const {
    const std::string text = NeverFitsText(line);
    const int height = RoundHalfEvenToInt(page.WrappedTextHeight(text, L_, R_));
    // The message sits against the bottom margin when it fits below y, and otherwise starts at y:
    // with B_ 6400, y 2000 and a height of 100 it is drawn from 6300.
    const int top = height < B_ - y ? B_ - height : y;
    page.DrawText(L_, top, R_, top + height, text, {TTextAlign::Left, true});
}

// ---- Composing a page

// Where the line flow stands: the page being laid out, its frame, the column group and the
// top of the next line.
struct TLinesPageComposer::TFlow {
    int Page = 1;
    TFrame Frame;
    int Group = 1;
    int X = 0;
    int Y = 0;
};

bool TLinesPageComposer::ComposePage(int pageNumber, TTly_PrinterPage& page) {
    // Returns true when lines remain after pageNumber. A page number past the last page clears the
    // page, draws nothing else and returns false.
    if (!prepared_ || pageNumber < 1) return false;
    page.SetBrushColor(kWhite);
    page.Clear();
    page.RefreshGeometry();
    page.SetFont(font_);
    page.SetPen(pw_, TPenStyle::Solid);

    // Page 1 always starts at FirstLine, which seeds the search for any later page.
    if (contents_.Empty()) contents_.Add({1, FirstLine()});
    // Starts from the asked page's recorded first line or, if none is recorded, from the last
    // recorded page, and walks forward page by page.
    const TPageContentsListItem start = contents_.Find(pageNumber).value_or(*contents_.Last());
    TFlow flow;
    TPrintLine line = start.FirstLine;
    // Pages before the one asked for are laid out with their own furniture, without drawing.
    const auto startPage = [&](int number) {
        flow.Page = number;
        const bool drawing = number == pageNumber;
        flow.Frame = LayOutFurniture(number, page, drawing);
        flow.Group = 1;
        flow.X = L_;
        if (drawing) {
            DrawHeadings(flow.X, flow.Frame, page);
            DrawColumnLines(flow.X, flow.Group, flow.Frame, page);
        }
        // Lines start one padding below the top of the line area.
        flow.Y = flow.Frame.LinesTop + P_;
    };
    startPage(start.Page);

    const TPrintLine end = EndLine();
    bool pageFinished = false;
    while (line < end && !pageFinished) {
        const bool drawing = flow.Page == pageNumber;
        const int rowHeight = RowHeight(line, page);
        const int c = BandBottom(line, flow.Y, rowHeight);
        const TFrame& frame = flow.Frame;
        const bool firstPageWithNotes = flow.Page == 1 && frame.HasNotes;
        // A line taller than the whole line area can never be placed, so the job stops, with a
        // message if this page is being drawn. A first page with notes is exempt, because its
        // shorter area only pushes the line on to the next page.
        if (!firstPageWithNotes && c - flow.Y > frame.LinesBottom - (frame.LinesTop + P_)) {
            if (drawing) DrawNeverFits(line, flow.Y, page);
            return false;
        }
        const bool notesOnly = firstPageWithNotes && frame.Flags.NotesOnly;
        // Passing the bottom in the last group, or any line on a notes-only first page, ends the
        // page.
        if (notesOnly || (c > frame.LinesBottom && flow.Group >= groupCount_)) {
            // The line starts the next page.
            contents_.Add({flow.Page + 1, line});
            // The asked page stops here. An earlier page instead opens the next one, and the loop
            // retries the same line on it.
            if (drawing) {
                pageFinished = true;
            } else {
                startPage(flow.Page + 1);
            }
            continue;
        }
        // Groups remain, so the line moves to the top of the next group, gap_ to the right.
        if (c > frame.LinesBottom) {
            if (drawing) DrawGroupEdges(flow.X, frame, page);
            ++flow.Group;
            flow.X += groupWidth_ + gap_;
            if (drawing) {
                DrawHeadings(flow.X, frame, page);
                DrawColumnLines(flow.X, flow.Group, frame, page);
            }
            flow.Y = frame.LinesTop + P_;
            continue;  // the same line at the top of the next group
        }
        if (drawing) {
            DrawLine(line, flow.X, flow.Y, page);
            DrawRules(line, flow.X, c, page);
        }
        // V_ separates each line from the next.
        flow.Y = c + V_;
        ++line;
    }
    // The border and page number come last, around the last group filled.
    if (flow.Page == pageNumber) {
        DrawBorder(flow.X, flow.Frame, page);
        DrawPageNumber(pageNumber, flow.Frame, page);
    }
    return line < end;
}

}  // namespace tally
