#pragma once
// Reads a written .docx package back: its entries by name, each with its contents and date.

#include <zip.h>

#include <ctime>
#include <map>
#include <string>

namespace tally {

struct TZipEntry {
    std::string Content;
    std::time_t Time = 0;
};

// The package's entries by name; empty when it is no zip archive.
inline std::map<std::string, TZipEntry> ReadPackage(const std::string& file) {
    std::map<std::string, TZipEntry> entries;
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, i, 0, &stat) != 0) continue;
        TZipEntry& entry = entries[stat.name];
        entry.Time = stat.mtime;
        entry.Content.resize(stat.size);
        zip_file_t* part = zip_fopen_index(archive, i, 0);
        if (part == nullptr) continue;
        zip_fread(part, entry.Content.data(), stat.size);
        zip_fclose(part);
    }
    zip_close(archive);
    return entries;
}

}  // namespace tally
