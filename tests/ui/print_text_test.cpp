// Printed text measured once: the measurer's kept metrics, characters and widths against fresh
// Qt measurements, and the printer canvas's glyph drawing against Qt's own text layout in the
// PDF it writes.

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ui/print/qt_canvas.h"
#include "ui/print/qt_font_glyphs.h"
#include "ui/print/qt_printer.h"
#include "ui/qt_text.h"
#include "ui/qt_text_measurer.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

TFontDescription Font(const char* name, int size, bool bold = false, bool italic = false) {
    TFontDescription font;
    font.Name = name;
    font.Size = size;
    font.Bold = bold;
    font.Italic = italic;
    return font;
}

// Fonts with and without kerning (DejaVu Sans kerns "AV" and joins "fi"), in several styles.
const std::vector<TFontDescription>& Fonts() {
    static const std::vector<TFontDescription> fonts{
        Font("Arial", 10),         Font("Arial", 8, true),         Font("DejaVu Sans", 10),
        Font("DejaVu Sans", 14, false, true), Font("Courier New", 10), Font("Times New Roman", 12, true, true)};
    return fonts;
}

// Numbers as the tape prints them, words with kerned pairs and ligatures, Windows-1252 letters,
// blanks inside and at the ends, and characters shaping treats apart.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts{
        "+1,234.56", "12,345,678.90-", "==========", "T", "0.00", "AVATAR To. Wy", "office fifty", "\x80 9.50",
        "\xE9t\xE9 \xD7 \xF7", "Invoice 12", " lead", "trail ", " ", "a\tb", "soft\xADhyphen", "", "Line"};
    return texts;
}

int FreshWidth(const TFontDescription& font, const std::string& text, const QPaintDevice* device) {
    const QFontMetrics metrics = device ? QFontMetrics(ToQFont(font), device) : QFontMetrics(ToQFont(font));
    return metrics.horizontalAdvance(ToQString(text));
}

int FreshHeight(const TFontDescription& font, const QPaintDevice* device) {
    return (device ? QFontMetrics(ToQFont(font), device) : QFontMetrics(ToQFont(font))).height();
}

// A glyph shown on a PDF page: its font resource and size, its place and its glyph id.
struct TShownGlyph {
    QString Font;
    double Size = 0;
    double X = 0;
    double Y = 0;
    QString Glyph;
};

// The glyphs the page descriptions of a PDF that Qt wrote show, in order, from the text
// objects' "Tf", "Td" and "Tj" operators; and how many text objects there are.
std::vector<TShownGlyph> ShownGlyphs(const QString& pdf, int& textObjects) {
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    std::vector<TShownGlyph> shown;
    textObjects = 0;
    static const QRegularExpression token(QStringLiteral("\\S+"));
    for (qsizetype at = bytes.indexOf("stream"); at >= 0; at = bytes.indexOf("stream", at + 1)) {
        const qsizetype start = bytes.indexOf('\n', at) + 1;
        const qsizetype end = bytes.indexOf("endstream", start);
        if (start <= 0 || end < 0) break;
        // qUncompress wants the length first; a generous guess grows as needed.
        QByteArray packed(4, '\0');
        const quint32 guess = static_cast<quint32>((end - start) * 16 + 1024);
        for (int i = 0; i < 4; ++i) packed[i] = static_cast<char>((guess >> (24 - 8 * i)) & 0xFF);
        packed += bytes.mid(start, end - start);
        const QString page = QString::fromLatin1(qUncompress(packed));
        at = end;
        if (!page.contains(QStringLiteral("\nBT\n")) || !page.contains(QStringLiteral(" Tj\n"))) continue;
        QStringList operands;
        TShownGlyph current;
        for (auto words = token.globalMatch(page); words.hasNext();) {
            const QString word = words.next().captured();
            if (word == QLatin1String("BT")) {
                ++textObjects;
                current.X = current.Y = 0;
            } else if (word == QLatin1String("Tf") && operands.size() >= 2) {
                current.Font = operands[operands.size() - 2];
                current.Size = operands.back().toDouble();
            } else if (word == QLatin1String("Td") && operands.size() >= 2) {
                current.X += operands[operands.size() - 2].toDouble();
                current.Y += operands.back().toDouble();
            } else if (word == QLatin1String("Tj") && !operands.isEmpty()) {
                current.Glyph = operands.back();
                shown.push_back(current);
            }
            const bool isOperator = !word.isEmpty() && word[0].isLetter();
            if (isOperator) {
                operands.clear();
            } else {
                operands.push_back(word);
            }
        }
    }
    return shown;
}

// Prints every text of Texts() in every font into a PDF through the printer canvas drawing as
// asked: on white and highlighted, aligned left, right and centred in a wide rectangle and in
// one narrower than most texts, with a rule after each font. Answers the glyphs the PDF shows.
std::vector<TShownGlyph> PrintEveryText(TTextDrawing drawing, int& textObjects) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("texts.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, pdf);
    {
        QPainter painter(&printer);
        QtCanvas canvas(painter, printer, drawing);
        int top = 100;
        for (const TFontDescription& font : Fonts()) {
            canvas.SetFont(font);
            for (const std::uint32_t brush : {kWhite, std::uint32_t{0x00FFFF}}) {
                canvas.SetBrushColor(brush);
                for (const TTextAlign align : {TTextAlign::Left, TTextAlign::Right, TTextAlign::Centre}) {
                    for (const std::string& text : Texts()) {
                        canvas.DrawText({150, top, 2000, 240}, text, align);
                        canvas.DrawText({2500, top, 101, 240}, text, align);
                        top += 50;
                        if (top > 12000) {
                            printer.newPage();
                            top = 100;
                        }
                    }
                }
            }
            canvas.DrawLine(150, top, 2150, top);
        }
    }
    return ShownGlyphs(pdf, textObjects);
}

}  // namespace

class TestPrintText : public QObject {
    Q_OBJECT

private slots:
    // Each width and line height the measurer keeps equals a fresh measurement, on the printer
    // and on the screen, with the fonts taken in turn so that a measure kept under the wrong
    // font would show.
    void measurerKeepsWhatFreshMetricsMeasure() {
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer, QString());
        const QPaintDevice* const screen = nullptr;
        for (const QPaintDevice* device : {static_cast<const QPaintDevice*>(&printer), screen}) {
            QtTextMeasurer measurer(device);
            for (int round = 0; round < 2; ++round) {
                for (const std::string& text : Texts()) {
                    for (const TFontDescription& font : Fonts()) {
                        const QByteArray where = QByteArray::fromStdString(font.Name + " / \"" + text + "\"");
                        QVERIFY2(measurer.TextWidth(font, text) == FreshWidth(font, text, device), where.constData());
                        QVERIFY2(measurer.LineHeight(font) == FreshHeight(font, device), where.constData());
                    }
                }
            }
        }
    }

    // Descriptions that differ in one property each get their own measures: measured in turn,
    // each gives its own fresh width, and the widths differ.
    void fontsThatDifferDoNotShareMeasures() {
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer, QString());
        const TFontDescription base = Font("DejaVu Sans", 10);
        TFontDescription bold = base;
        bold.Bold = true;
        TFontDescription larger = base;
        larger.Size = 11;
        TFontDescription other = base;
        other.Name = "Courier New";
        const std::vector<TFontDescription> family{base, bold, larger, other};
        // A text of plain characters and one that Qt measures whole (a tab).
        for (const std::string text : {"+1,234.56 Total", "1\t234"}) {
            QtTextMeasurer measurer(&printer);
            for (int round = 0; round < 2; ++round) {
                for (const TFontDescription& font : family) {
                    const int fresh = FreshWidth(font, text, &printer);
                    QCOMPARE(measurer.TextWidth(font, text), fresh);
                    if (&font != &family.front()) QVERIFY(fresh != FreshWidth(base, text, &printer));
                }
            }
        }
    }

    // More fonts and more texts than are kept: every width is still the fresh one.
    void measuresPastWhatIsKeptStayRight() {
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer, QString());
        QtTextMeasurer measurer(&printer);
        const TFontDescription font = Font("Arial", 10);
        for (std::size_t i = 0; i < QtTextMeasurer::kTextsKeptPerFont + 100; i += 7) {
            // A tab makes Qt measure the whole text, so these widths are the kept ones.
            const std::string text = std::to_string(i) + "\t" + std::to_string(i % 13);
            QCOMPARE(measurer.TextWidth(font, text), FreshWidth(font, text, &printer));
        }
        for (int size = 6; size < 6 + static_cast<int>(QtTextMeasurer::kFontsKept) + 3; ++size) {
            const TFontDescription sized = Font("Arial", size);
            QCOMPARE(measurer.TextWidth(sized, "12,345.67"), FreshWidth(sized, "12,345.67", &printer));
            QCOMPARE(measurer.LineHeight(sized), FreshHeight(sized, &printer));
        }
    }

    // The glyph layout takes texts whose characters Qt shapes one glyph each, and refuses the
    // others; its advance is Qt's.
    void fontGlyphsLayOutPlainTextsOnly() {
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer, QString());
        const QFont font(ToQFont(Font("DejaVu Sans", 10)), &printer);
        QtFontGlyphs glyphs(font, &printer);
        TGlyphLine line;
        QVERIFY(glyphs.LayOut("+1,234.56 AV", line));
        QCOMPARE(line.Glyphs.size(), std::size_t{12});
        QCOMPARE(RoundFixed(line.Advance), FreshWidth(Font("DejaVu Sans", 10), "+1,234.56 AV", &printer));
        // DejaVu Sans joins "fi" into one glyph; a tab and a soft hyphen are no glyphs of their own.
        QTextLayout ligature(QStringLiteral("fi"), font, &printer);
        ligature.beginLayout();
        ligature.createLine();
        ligature.endLayout();
        QCOMPARE(ligature.glyphRuns().value(0).glyphIndexes().size(), qsizetype{1});
        QVERIFY(!glyphs.LayOut("office", line));
        QVERIFY(!glyphs.Advance("a\tb"));
        QVERIFY(!glyphs.Advance("soft\xADhyphen"));
        QCOMPARE(glyphs.Advance(""), std::optional<TFixed>(0));
    }

    // The printer canvas's glyphs land where Qt's layout puts them, glyph for glyph, for every
    // font, text, alignment and highlight, each text one text object as Qt writes it (text
    // extraction goes by the objects as well as by the places).
    void glyphDrawingShowsWhatQtLayoutShows() {
        int qtObjects = 0;
        int glyphObjects = 0;
        const std::vector<TShownGlyph> qt = PrintEveryText(TTextDrawing::QtLayout, qtObjects);
        const std::vector<TShownGlyph> drawn = PrintEveryText(TTextDrawing::FontGlyphs, glyphObjects);
        QVERIFY(qt.size() > 1000);
        QCOMPARE(drawn.size(), qt.size());
        QCOMPARE(glyphObjects, qtObjects);
        for (std::size_t i = 0; i < qt.size(); ++i) {
            const QByteArray where = QByteArray::number(static_cast<qulonglong>(i));
            QVERIFY2(drawn[i].Font == qt[i].Font && drawn[i].Size == qt[i].Size && drawn[i].Glyph == qt[i].Glyph,
                     where.constData());
            // Qt writes positions relative to the glyph before, to 1/100,000 of a pixel.
            QVERIFY2(std::abs(drawn[i].X - qt[i].X) < 0.001 && std::abs(drawn[i].Y - qt[i].Y) < 0.001,
                     where.constData());
        }
    }
};

TALLY_REGISTER_UI_TEST(TestPrintText);

}  // namespace tally

#include "print_text_test.moc"
