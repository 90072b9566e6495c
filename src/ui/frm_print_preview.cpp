/*
 * Shows the visible document's pages one at a time in a modal window whose menu offers next and
 * previous page, zoom, printing and PDF output. pages_ keeps the current page and zoom and works
 * out the bitmap size, the scroll range and where the page is drawn. ShowCurrentPage renders the
 * current page into image_, fits the page view's scroll bars to it and enables the page menu
 * items, and the view paints image_ at PagePosition. Arrow and page keys pressed anywhere in the
 * window end up in the view, which turns them into scroll positions. PreviewVisibleDocument builds
 * a printer and passes TWindowPreview to PreviewSource, which opens the window on the composer it
 * is given.
 */
#include "ui/frm_print_preview.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <optional>

#include "document/visible_print_source.h"
#include "events/event_catalogue.h"
#include "events/file_manager_print_records.h"
#include "foundation/notifications/notifier.h"
#include "foundation/text_encoding.h"
#include "ui/print/preview_page_image.h"
#include "ui/print/print_to_files.h"
#include "ui/print/print_to_printer.h"
#include "ui/print/qt_printer.h"
#include "ui/qt_text.h"

namespace tally {

namespace {

// Arrow keys count with any modifiers, but Page Up and Page Down count only alone or with Ctrl
// alone. The keypad modifier is masked off first, so the keypad's page keys behave like the main
// ones; for example, Ctrl+Shift+PageDown gives nothing.
std::optional<TPreviewKey> PreviewKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
        case Qt::Key_Up: return TPreviewKey::Up;
        case Qt::Key_Down: return TPreviewKey::Down;
        case Qt::Key_Left: return TPreviewKey::Left;
        case Qt::Key_Right: return TPreviewKey::Right;
        case Qt::Key_PageUp:
            if (modifiers == Qt::NoModifier) return TPreviewKey::PageUp;
            if (modifiers == Qt::ControlModifier) return TPreviewKey::CtrlPageUp;
            break;
        case Qt::Key_PageDown:
            if (modifiers == Qt::NoModifier) return TPreviewKey::PageDown;
            if (modifiers == Qt::ControlModifier) return TPreviewKey::CtrlPageDown;
            break;
        default: break;
    }
    return std::nullopt;
}

// Uses the owner's screen, or the primary screen when there is no owner, rounded and kept at 1 or
// more; falls back to 96 when no screen is found.
int ScreenDpi(const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? std::max(1, qRound(screen->logicalDotsPerInchY())) : 96;
}

// When no handler on the bus answers FileMgr_GetPrintPreviewFormInfo, the fixed caption is used
// instead of one naming the table or tape and the file.
std::string WindowCaption(const TStMediator& applicationBus) {
    TMedFileMgr_PrintPreviewFormInfo info;
    if (!applicationBus.HandleIfExists(events::FileMgr_GetPrintPreviewFormInfo, nullptr, &info)) {
        return std::string(kPrintPreviewCaption);
    }
    return PrintPreviewCaption(info.VisibleKind == TVisibleKind::Table, info.VisibleName, FileNameText(info.FileName));
}

}  // namespace

// The page bitmap on a grey ground, with scroll bars while the page is larger than the view.
class TPreviewPageView final : public QAbstractScrollArea {
public:
    explicit TPreviewPageView(TfrmPrintPreview& form) : QAbstractScrollArea(&form), form_(form) {
        setAccessibleName(QStringLiteral("Page"));
        setFocusPolicy(Qt::StrongFocus);
    }

    // The scroll bar values are the view's offset into the page image; PagePosition reads them
    // each time the page is painted.
    TPoint Scroll() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }
    void SetScroll(TPoint scroll) {
        horizontalScrollBar()->setValue(scroll.X);
        verticalScrollBar()->setValue(scroll.Y);
    }
    TSize Client() const { return {viewport()->width(), viewport()->height()}; }
    // The scroll bars reach over the range less what the view shows.
    void SetRange(TSize range) {
        const TSize client = Client();
        const TSize step = TPrintPreviewPages::ScrollStep(range);
        // For example, a range 1000 pixels wide in a 600-pixel view scrolls from 0 to 400, and a
        // range narrower than the view gives 0 to 0.
        horizontalScrollBar()->setRange(0, std::max(0, range.Width - client.Width));
        horizontalScrollBar()->setPageStep(client.Width);
        horizontalScrollBar()->setSingleStep(std::max(1, step.Width));
        verticalScrollBar()->setRange(0, std::max(0, range.Height - client.Height));
        verticalScrollBar()->setPageStep(client.Height);
        verticalScrollBar()->setSingleStep(std::max(1, step.Height));
        range_ = range;
    }
    TSize Range() const { return range_; }

protected:
    // The dark ground is filled first, then the image is drawn at the form's PagePosition, which
    // already takes the scroll values into account.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
        painter.drawImage(form_.PagePosition(), form_.PageImage());
    }
    // Renders the page again for the new viewport size, but only once the form is visible; before
    // that, showEvent does the first render.
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        if (form_.isVisible()) form_.ShowCurrentPage();
    }
    // Nothing is moved when scrolling, because the drawing position is recomputed from the scroll
    // values on the next paint.
    void scrollContentsBy(int, int) override { viewport()->update(); }
    void keyPressEvent(QKeyEvent* event) override {
        const std::optional<TPreviewKey> key = PreviewKey(*event);
        // Ignored keys travel on to the form, whose keyPressEvent hands them to QDialog, so keys
        // such as Escape still reach the dialog; preview keys never bounce back here.
        if (!key) {
            event->ignore();
            return;
        }
        SetScroll(TPrintPreviewPages::ScrollByKey(*key, Scroll(), range_, Client()));
    }

private:
    TfrmPrintPreview& form_;
    TSize range_;
};

// pages_ is built with screenDpi_, which holds its value at this point only if it is declared
// before pages_ in the class.
TfrmPrintPreview::TfrmPrintPreview(QWidget* owner, IPageComposer& composer, IPrinter& printer,
                                   TStMediator& applicationBus)
    : QDialog(owner),
      applicationBus_(applicationBus),
      screenDpi_(ScreenDpi(owner)),
      pages_(composer, printer, screenDpi_),
      view_(new TPreviewPageView(*this)) {
    setModal(true);
    setWindowTitle(ToQString(WindowCaption(applicationBus_)));
    auto* menu = new QMenuBar(this);
    mniNextPage_ = menu->addAction(QStringLiteral("&Next Page"), this, [this] { NextPage(); });
    mniPrevPage_ = menu->addAction(QStringLiteral("P&rev Page"), this, [this] { PrevPage(); });
    mniZoom_ = menu->addAction(QStringLiteral("&Zoom"), this, [this] { ToggleZoom(); });
    mniPrint_ = menu->addAction(QStringLiteral("&Print..."), this, [this] { PrintVisibleToPrinter(this, applicationBus_); });
    mniPdf_ = menu->addAction(QStringLiteral("Print To PD&F File..."), this, [this] { PrintToPdfFile(); });
    mniClose_ = menu->addAction(QStringLiteral("&Close"), this, &QDialog::accept);
    // Both page items start disabled; the first ShowCurrentPage, run on showing, sets them from
    // pages_.
    mniNextPage_->setEnabled(false);
    mniPrevPage_->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menu);
    layout->addWidget(view_);
    resize(kDesignedWidth, kDesignedHeight);
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

TfrmPrintPreview::~TfrmPrintPreview() = default;

QWidget* TfrmPrintPreview::PageView() const { return view_; }

TSize TfrmPrintPreview::ClientSize() const { return view_->Client(); }

QPoint TfrmPrintPreview::PagePosition() const {
    const TPoint at = pages_.DrawPosition(ClientSize(), {image_.width(), image_.height()}, view_->Scroll());
    return {at.X, at.Y};
}

// Only the first show renders the page with opening set and gives the focus to the view; later
// shows do neither.
void TfrmPrintPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (opened_) return;
    opened_ = true;
    ShowCurrentPage(true);
    view_->setFocus();
}

// The image is rendered first and the scroll range is taken from its size, so the scroll bars
// match the new image before the repaint.
void TfrmPrintPreview::ShowCurrentPage(bool opening) {
    image_ = PreviewPageImage(pages_, pages_.BitmapSize(ClientSize()), screenDpi_, opening);
    view_->SetRange(TPrintPreviewPages::ScrollRange({image_.width(), image_.height()}));
    mniPrevPage_->setEnabled(pages_.CanShowPrevPage());
    mniNextPage_->setEnabled(pages_.CanShowNextPage());
    view_->viewport()->update();
}

void TfrmPrintPreview::NextPage() {
    if (!pages_.NextPage()) return;
    ShowCurrentPage();
}

void TfrmPrintPreview::PrevPage() {
    if (!pages_.PrevPage()) return;
    ShowCurrentPage();
}

void TfrmPrintPreview::ToggleZoom() {
    // The zoom is switched in pages_ before rendering, so ShowCurrentPage uses the new bitmap size
    // and scroll range.
    pages_.ToggleZoom();
    ShowCurrentPage();
    // Zoomed, the page starts at its top left corner.
    if (pages_.Zoomed()) view_->SetScroll({0, 0});
    view_->viewport()->update();
}

// Preview keys pressed while the focus is elsewhere in the window, such as on the menu bar, go to
// the page view, so the page scrolls from anywhere in the window.
void TfrmPrintPreview::keyPressEvent(QKeyEvent* event) {
    if (PreviewKey(*event)) {
        QCoreApplication::sendEvent(view_, event);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmPrintPreview::PrintToPdfFile() {
    const QString chosen = chooser_->SaveFileName(this, QStringLiteral("Tallyroll - Specify PDF Filename"), QString(),
                                                  QStringLiteral("PDF files (*.pdf);;All files (*)"),
                                                  QStringLiteral("pdf"));
    // An empty name means the file chooser was cancelled, and nothing is printed.
    if (chosen.isEmpty()) return;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    // The chosen name is made absolute before printing. Only a Failed result shows a message;
    // every other result passes silently.
    if (PrintToPdf(VisiblePrintSource(applicationBus_), path.toStdString()) == TPrintJobResult::Failed) {
        Notifier().MessageBox("Can not write the PDF file \"" + FileNameText(path.toStdString()) + "\".", CaptionInformation,
                              TMessageBoxButtons::Ok, TMessageBoxIcon::Information);
    }
}

namespace {

// Opens the preview window on the composer it is given.
class TWindowPreview final : public IPrintPreview {
public:
    TWindowPreview(QWidget* owner, IPrinter& printer, TStMediator& applicationBus)
        : owner_(owner), printer_(printer), applicationBus_(applicationBus) {}

    // The window runs modally and is destroyed when exec returns, so the composer only needs to
    // live through this call.
    void ShowPreview(IPageComposer& composer, TWyn_ReportProperties&) override {
        TfrmPrintPreview window(owner_, composer, printer_, applicationBus_);
        window.exec();
    }

private:
    QWidget* owner_;
    IPrinter& printer_;
    TStMediator& applicationBus_;
};

}  // namespace

// The printer, its wrapper and the preview object live on the stack through PreviewSource, which
// is where the modal window runs.
void PreviewVisibleDocument(QWidget* owner, TStMediator& applicationBus) {
    const TPrintSource source = VisiblePrintSource(applicationBus);
    QPrinter printer(QPrinter::HighResolution);
    StandInWhenNoPrinter(printer);
    QtPrinter qtPrinter(printer);
    TWindowPreview preview(owner, qtPrinter, applicationBus);
    PreviewSource(source, qtPrinter, preview);
}

}  // namespace tally
