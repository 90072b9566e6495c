#pragma once
// A temporary settings folder for tests of the desktop program's settings: XDG_CONFIG_HOME
// points at it for the object's lifetime, then goes back to what it was.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tally::test {

class TSettingsFolder {
public:
    TSettingsFolder()
        : oldXdg_(qgetenv("XDG_CONFIG_HOME")), hadXdg_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
    }
    ~TSettingsFolder() {
        if (hadXdg_) {
            qputenv("XDG_CONFIG_HOME", oldXdg_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }
    TSettingsFolder(const TSettingsFolder&) = delete;
    TSettingsFolder& operator=(const TSettingsFolder&) = delete;

    QString Path() const { return folder_.path(); }
    QString SettingsFile() const { return folder_.path() + "/tallyroll/tallyroll.ini"; }
    // Writes the settings file, making its folder first.
    bool WriteSettings(const QByteArray& text) const { return Write(SettingsFile(), text); }

    static bool Write(const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir folder_;
    QByteArray oldXdg_;
    bool hadXdg_;
};

}  // namespace tally::test
