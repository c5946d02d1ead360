#pragma once

// Small ownership helpers over libzip, private to this folder.

#include <QFile>
#include <QString>

#include <zip.h>

#include <memory>

namespace orv::zip::detail {

// Discarding drops unsaved changes; a successful write closes explicitly.
struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileClose>;

// What a libzip error means, in Portuguese: its own texts are English and
// end up in the program's messages.
QString errorText(zip_error_t* error);

// Opens `path` with `flags`; on failure `errorText` says why.
inline ZipHandle openArchive(const QString& path, int flags, int& errorCode, QString& errorText)
{
    errorCode = ZIP_ER_OK;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), flags, &errorCode);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        errorText = detail::errorText(&error);
        zip_error_fini(&error);
    }
    return ZipHandle(archive);
}

inline QString archiveErrorText(zip_t* archive)
{
    return errorText(zip_get_error(archive));
}

inline QString fileErrorText(zip_file_t* file)
{
    return errorText(zip_file_get_error(file));
}

inline int archiveErrorCode(zip_t* archive)
{
    return zip_error_code_zip(zip_get_error(archive));
}

} // namespace orv::zip::detail
