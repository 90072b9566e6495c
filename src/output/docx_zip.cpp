// The package's parts zipped in memory with libzip. Every entry carries the same date, so the
// bytes depend on the parts alone; the compression reports to the progress, which may cancel.

#include <zip.h>

#include <ctime>
#include <memory>

#include "output/docx_package.h"

namespace tally {

namespace {

// Deflate's level: the parts are repetitive XML, which the fastest level already packs well.
constexpr zip_uint32_t kCompressionLevel = 1;

// 1 January 2000, 00:00 local time: libzip stores local times, so this is the same stored
// date in every time zone.
std::time_t EntryTime() {
    std::tm date{};
    date.tm_year = 100;
    date.tm_mday = 1;
    date.tm_isdst = -1;
    return std::mktime(&date);
}

struct TSourceDeleter {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using TSource = std::unique_ptr<zip_source_t, TSourceDeleter>;

TDocxBytes Failure(std::string reason) { return {TDocxStatus::Failed, {}, std::move(reason)}; }

// The bytes of a closed in-memory archive.
TDocxBytes ReadBack(zip_source_t* buffer) {
    if (zip_source_open(buffer) != 0) return Failure(zip_error_strerror(zip_source_error(buffer)));
    TDocxBytes result;
    if (zip_source_seek(buffer, 0, SEEK_END) == 0) {
        const zip_int64_t size = zip_source_tell(buffer);
        if (size >= 0 && zip_source_seek(buffer, 0, SEEK_SET) == 0) {
            result.Bytes.resize(static_cast<std::size_t>(size));
            if (zip_source_read(buffer, result.Bytes.data(), static_cast<zip_uint64_t>(size)) == size) {
                zip_source_close(buffer);
                return result;
            }
        }
    }
    result = Failure(zip_error_strerror(zip_source_error(buffer)));
    zip_source_close(buffer);
    return result;
}

int CancelRequested(zip_t*, void* progress) { return static_cast<IWordProgress*>(progress)->CancelRequested() ? 1 : 0; }

}  // namespace

TDocxBytes ZipDocxParts(const std::vector<TDocxPart>& parts, IWordProgress& progress) {
    zip_error_t error;
    zip_error_init(&error);
    TSource buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) {
        TDocxBytes failed = Failure(zip_error_strerror(&error));
        zip_error_fini(&error);
        return failed;
    }
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        TDocxBytes failed = Failure(zip_error_strerror(&error));
        zip_error_fini(&error);
        return failed;
    }
    // The archive takes the buffer on; this keeps it for reading back after the close.
    zip_source_keep(buffer.get());
    const std::time_t entryTime = EntryTime();
    for (const TDocxPart& part : parts) {
        zip_source_t* source = zip_source_buffer(archive, part.Content.data(), part.Content.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, part.Name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            TDocxBytes failed = Failure(zip_strerror(archive));
            zip_discard(archive);
            return failed;
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        zip_file_set_mtime(archive, entry, entryTime, 0);
        zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, kCompressionLevel);
    }
    // Asked between the blocks it compresses, so a cancel comes through while it works.
    zip_register_cancel_callback_with_state(archive, CancelRequested, nullptr, &progress);
    if (zip_close(archive) != 0) {
        const bool cancelled = zip_error_code_zip(zip_get_error(archive)) == ZIP_ER_CANCELLED;
        TDocxBytes failed = cancelled ? TDocxBytes{TDocxStatus::Cancelled, {}, {}} : Failure(zip_strerror(archive));
        zip_discard(archive);
        return failed;
    }
    return ReadBack(buffer.get());
}

}  // namespace tally
