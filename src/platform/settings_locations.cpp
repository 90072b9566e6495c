/*
 * Works out where the settings and registry files live. A writable settings file beside the
 * executable wins and marks the install portable; otherwise the per-user configuration folder,
 * taken from the XDG variable or HOME, is used. ResolveSettingsPaths learns these facts only
 * through ISettingsLocations, so tests can supply fixed folders, while SystemSettingsLocations
 * reads the environment and /proc/self/exe.
 */
#include "platform/settings_locations.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace tally {

namespace {

constexpr std::string_view ApplicationFolder = "tallyroll";

// An unset variable gives an empty view, which IsAbsolute rejects just like a relative value.
std::string_view EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// The XDG base folder's value when absolute, else its default under HOME; the program's
// folder in it.
std::optional<std::filesystem::path> UserDirFrom(std::string_view xdgValue, std::string_view home,
                                                 std::string_view defaultUnderHome) {
    if (IsAbsolute(xdgValue)) return std::filesystem::path(xdgValue) / ApplicationFolder;
    // Example: XDG_CONFIG_HOME unset and HOME "/home/u" give /home/u/.config/tallyroll.
    if (IsAbsolute(home)) return std::filesystem::path(home) / defaultUnderHome / ApplicationFolder;
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> UserConfigDirFrom(std::string_view xdgConfigHome,
                                                       std::string_view home) {
    return UserDirFrom(xdgConfigHome, home, ".config");
}

std::optional<std::filesystem::path> UserStateDirFrom(std::string_view xdgStateHome, std::string_view home) {
    return UserDirFrom(xdgStateHome, home, ".local/state");
}

std::optional<TSettingsPaths> ResolveSettingsPaths(const ISettingsLocations& locations) {
    TSettingsPaths paths;
    const std::filesystem::path portableFile = locations.ExecutableDir() / SettingsFileName;
    // The emptiness check keeps a failed executable lookup from turning portableFile into a bare
    // "tallyroll.ini" relative to the working directory.
    if (!locations.ExecutableDir().empty() && locations.IsWritableFile(portableFile)) {
        paths.Folder = locations.ExecutableDir();
        paths.Portable = true;
    } else if (auto userDir = locations.UserConfigDir()) {
        paths.Folder = *userDir;
    } else {
        return std::nullopt;
    }
    paths.SettingsFile = paths.Folder / SettingsFileName;
    paths.RegistryFile = paths.Folder / RegistryFileName;
    return paths;
}

std::optional<std::filesystem::path> SystemSettingsLocations::UserConfigDir() const {
    return UserConfigDirFrom(EnvironmentValue("XDG_CONFIG_HOME"), EnvironmentValue("HOME"));
}

std::optional<std::filesystem::path> SystemSettingsLocations::UserStateDir() const {
    return UserStateDirFrom(EnvironmentValue("XDG_STATE_HOME"), EnvironmentValue("HOME"));
}

std::filesystem::path SystemSettingsLocations::ExecutableDir() const {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

bool SystemSettingsLocations::IsWritableFile(const std::filesystem::path& path) const {
    std::error_code error;
    // A missing path or a folder fails here, so only an existing file is ever opened below.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // Opening for update neither creates nor truncates the file.
    std::fstream file(path, std::ios::in | std::ios::out);
    // The open succeeds only with both read and write access, so a read-only portable file gives
    // way to the per-user folder.
    return file.is_open();
}

}  // namespace tally
