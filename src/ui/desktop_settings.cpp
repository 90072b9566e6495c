/*
 * Connects the settings storage to the application settings and the page layout defaults, both on
 * the shared application bus. It also moves the window's geometry between those settings and the
 * window. ApplyTo reads the height and position that Load put in the application settings.
 * SaveFrom copies the window's current geometry back and saves, showing a message box when the
 * save fails.
 */
#include "ui/desktop_settings.h"

#include <QGuiApplication>
#include <QScreen>

#include "foundation/notifications/notifier.h"
#include "ui/frm_calc.h"

namespace tally {

namespace {

int PrimaryScreenDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, a colour depth of 24 is assumed.
    return screen ? screen->depth() : 24;
}

// A saved position is used only when the window's top-left corner lands on a screen, so a
// monitor that is gone, or a hand-edited file, cannot put the window out of reach.
bool IsOnAScreen(const QPoint& topLeft) { return QGuiApplication::screenAt(topLeft + QPoint(8, 8)) != nullptr; }

}  // namespace

TDesktopSettings::TDesktopSettings()
    : TDesktopSettings(ResolveSettingsPaths(SystemSettingsLocations()), SystemFileCalls(), PrimaryScreenDepth()) {}

// Members are built in declaration order, so the bus and the storage exist before the two settings
// objects that are given them.
TDesktopSettings::TDesktopSettings(std::optional<TSettingsPaths> paths, const IFileCalls& calls, int colorDepth)
    : storage_(std::move(paths), calls),
      application_(&applicationBus_, storage_, colorDepth),
      pageLayoutDefaults_(&applicationBus_, storage_) {}

void TDesktopSettings::Load() {
    application_.SettingsStore = TSettingsStore::SettingsFile;
    // The page layout defaults use the same store as the application settings.
    pageLayoutDefaults_.SettingsStore = application_.SettingsStore;
    application_.Load();
    pageLayoutDefaults_.Load();
}

void TDesktopSettings::ApplyTo(TfrmCalc& window) {
    if (application_.FormHeight > 0) {
        const QScreen* screen = window.screen();
        // The height is capped at the screen's available height: a saved 1200 on a 1000-pixel work
        // area gives 1000. The width is left as it is.
        const int available = screen ? screen->availableGeometry().height() : application_.FormHeight;
        window.resize(window.width(), std::min(application_.FormHeight, available));
    }
    const QPoint topLeft(application_.FormLeft, application_.FormTop);
    // If either coordinate is -1, the window stays where it is.
    if (application_.FormLeft != -1 && application_.FormTop != -1 && IsOnAScreen(topLeft)) window.move(topLeft);
}

bool TDesktopSettings::SaveFrom(const TfrmCalc& window) {
    application_.FormHeight = window.height();
    application_.FormLeft = window.x();
    application_.FormTop = window.y();
    return SaveApplicationSettings(application_);
}

bool SaveApplicationSettings(TApplControlData& settings) {
    const TSaveResult saved = settings.Save();
    if (!saved) {
        Notifier().MessageBox(saved.Message(), "Tallyroll - Notify", TMessageBoxButtons::Ok, TMessageBoxIcon::Error);
    }
    // Only the Ok flag is returned; any failure message has already been shown.
    return saved.Ok;
}

}  // namespace tally
