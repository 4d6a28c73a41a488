#pragma once

// The entries of a zip archive as the tests see them: name, content and whether the content was
// compressed with Deflate. Tests that use it link libzip.

#include <string>
#include <vector>
#include <zip.h>

namespace kelvo::testutil {

struct ZipEntry {
    std::string Name;
    std::string Content;
    bool Deflated = false;
};

// Empty when the archive cannot be read.
inline std::vector<ZipEntry> ReadArchive(const std::string &zipName)
{
    std::vector<ZipEntry> entries;
    int code = 0;
    zip_t *archive = zip_open(zipName.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) {
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        ZipEntry entry{stat.name, std::string(stat.size, '\0'), stat.comp_method == ZIP_CM_DEFLATE};
        if (zip_file_t *file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)) {
            zip_fread(file, entry.Content.data(), stat.size);
            zip_fclose(file);
        }
        entries.push_back(std::move(entry));
    }
    zip_close(archive);
    return entries;
}

} // namespace kelvo::testutil
