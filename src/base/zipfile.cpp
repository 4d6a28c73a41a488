#include "base/zipfile.h"

#include "base/fileutils.h"
#include "base/vertaal.h"

#include <zip.h>

namespace kelvo {

namespace {

std::string ZipReason(zip_error_t *error)
{
    const char *text = zip_error_strerror(error);
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace

bool ZipSingleFile(const std::string &fileName, const std::string &zipName, std::string &reason)
{
    reason.clear();
    int code = 0;
    // libzip writes a truncated archive under a temporary name and renames it over the old one
    // when it is closed.
    zip_t *archive = zip_open(zipName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        reason = vertaal("model", "Zip-bestand kan niet worden gemaakt:") + " " + ZipReason(&error);
        zip_error_fini(&error);
        return false;
    }
    const auto fail = [&](zip_error_t *error) {
        reason = vertaal("model", "Zip-bestand kan niet worden gemaakt:") + " " + ZipReason(error);
        zip_discard(archive);
        return false;
    };
    zip_source_t *source = zip_source_file(archive, fileName.c_str(), 0, -1);
    if (source == nullptr) {
        return fail(zip_get_error(archive));
    }
    const zip_int64_t index = zip_file_add(archive, ExtractFileNameOrUrl(fileName).c_str(), source,
                                           ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        return fail(zip_get_error(archive));
    }
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) !=
        0) {
        return fail(zip_get_error(archive));
    }
    if (zip_close(archive) != 0) {
        return fail(zip_get_error(archive));
    }
    return true;
}

} // namespace kelvo
