/*
 * Makes a uniquely named folder under the system temp directory with mkdtemp and removes it with
 * everything in it when the object goes away, restoring owner access first. ReadBytes and
 * WriteBytes read and replace whole files as raw bytes, with no line-end translation.
 */
#pragma once
// A temporary folder for file tests, removed with everything in it, and whole-file helpers.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace tally::test {

class TTempFolder {
public:
    TTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tly_test_XXXXXX").string();
        // mkdtemp fills in the XXXXXX part in place, so it needs the string's writable buffer.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TTempFolder() {
        std::error_code error;
        // Lets remove_all enter a folder that a test has locked down; errors are ignored so the
        // destructor never throws.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(path_, error);
    }
    // No copies, so that only one object ever removes the folder.
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    // Gives an empty string for a missing file, because a stream that failed to open yields no
    // characters.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& fileName, std::string_view bytes) {
    // trunc replaces any earlier content instead of overwriting only its first bytes.
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tally::test
