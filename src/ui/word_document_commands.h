#pragma once
// The Word commands of the File menu: the visible tape or table as a Word document (.docx),
// written with the progress window, into a file the user names or into a temporary file that
// the desktop's default program for it opens. The progress window is modal: the main window
// takes no input while the writer runs.

#include <QString>

#include <functional>

class QWidget;

namespace tally {

class IFileNameChooser;
class TStMediator;

// File > Print To Word Document File...: asks for the file's name (the dialog starts in the
// folder given), then writes it. A cancelled run writes nothing; a file that cannot be written
// is explained and the old one kept.
void PrintVisibleToWordFile(QWidget* window, TStMediator& applicationBus, IFileNameChooser& chooser,
                            const QString& startFolder);

// File > Print To Word Active Document: writes a new temporary file and opens it with the
// desktop's default program for Word documents; when none opens it, that is explained.
void PrintVisibleToWordActive(QWidget* window, TStMediator& applicationBus);

// Opens a written document: the desktop's default program (QDesktopServices) unless a test
// puts another in; false when nothing opened it.
using TDocumentOpener = std::function<bool(const QString& fileName)>;
void SetDocumentOpener(TDocumentOpener opener);

}  // namespace tally
