/*
 * Builds zip archives with libzip from a numbered list of names, and holds the program-wide
 * message and password state that every archive operation reports through. CreateZipArchive clears
 * the last message and calls writeArchive. writeArchive expands each listed name with
 * collectEntries, writes nothing if any name fails, drops the archive's own path from the list,
 * then opens the archive and adds each entry through addEntry. With a progress callback, each file
 * source is wrapped in a CountedSource that feeds one WriteProgress as libzip reads the data
 * during zip_close, so a cancel shows up as a failed close. The print and password callbacks build
 * up the shared ArchiveState, which beginExtraction resets.
 */
#include "platform/zip/ZipArchive.h"

#include "platform/text/Encoding.h"
#include "platform/zip/LibzipHandle.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <new>
#include <vector>

namespace orv::zip {

namespace {

// Program-wide, as the archive classes expect: any instance reports the
// messages of the last operation, whichever instance ran it.
struct ArchiveState {
    // Text of the last operation; ZipPrintCallback appends to it, and UnzipPrintCallback
    // overwrites it with unzipMessages.
    QString lastMessage;
    QString unzipMessages;
    // Set by the first declined password request, so later requests in the same extraction answer
    // without asking again.
    bool passwordDeclined = false;
    PasswordPrompt passwordPrompt;
};

ArchiveState& state()
{
    // A function-local static, built on first use and shared by every caller.
    static ArchiveState s;
    return s;
}

void zipMessage(const QString& text)
{
    // Each zip message ends up as one line of the last message.
    ZipPrintCallback(text + QLatin1Char('\n'));
}

struct PendingEntry {
    QString storedName;
    QString sourcePath;
    bool folder = false;
};

// The archive holds names relative to where it will be extracted: no root,
// no "..", no "./".
QString storedNameFor(const QString& listedName)
{
    // Example: "../../docs/x.txt" stays as it is after cleanPath, then loses "../" twice to become
    // "docs/x.txt"; "./" cleans to "." and becomes empty.
    QString name = QDir::cleanPath(listedName);
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    while (name == QLatin1String("..") || name.startsWith(QLatin1String("../")))
        name.remove(0, name.size() == 2 ? 2 : 3);
    return name == QLatin1String(".") ? QString() : name;
}

// Expands one listed name; false when it names nothing that can be read.
bool collectEntries(const QString& listedName, const QDir& base, bool recurseFolders,
                    std::vector<PendingEntry>& entries)
{
    // A relative name resolves against base; an absolute one is used as it is, but it is still
    // stored without its root.
    const QFileInfo info(base.absoluteFilePath(listedName));
    if (!info.exists())
        return false;
    const QString stored = storedNameFor(listedName);
    if (!info.isDir()) {
        // A file whose name cleans to nothing has no name to store, so it counts as missing, the
        // same as an unreadable file.
        if (!info.isReadable() || stored.isEmpty())
            return false;
        entries.push_back({stored, info.absoluteFilePath(), false});
        return true;
    }
    // A folder listed as "." or "/" stores no entry of its own, and its contents are named without
    // a prefix.
    if (!stored.isEmpty())
        entries.push_back({stored, info.absoluteFilePath(), true});
    if (!recurseFolders)
        return true;

    QStringList below;
    QDirIterator it(info.absoluteFilePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        below << it.next();
    // Sorting fixes the order of the entries, and a folder's path sorts before the paths inside
    // it, so folders are added before their contents.
    below.sort();
    const QDir folder(info.absoluteFilePath());
    for (const QString& path : below) {
        const QFileInfo child(path);
        const QString name = (stored.isEmpty() ? QString() : stored + QLatin1Char('/'))
                             + folder.relativeFilePath(path);
        if (child.isDir())
            entries.push_back({name, path, true});
        else if (child.isFile() && child.isReadable())
            entries.push_back({name, path, false});
        else
            return false;
    }
    return true;
}

// The caller's progress, told as the listed files are read into the
// archive: like is counted with like (the files' own bytes against their
// sizes), so the share reaches 1 whatever the data compresses to. Once the
// caller answers false, the next read fails and libzip stops.
struct WriteProgress {
    const ZipProgress& progress;
    qint64 total = 0; // the bytes of every file added
    qint64 read = 0;
    int toldPermille = -1;
    bool stopped = false;

    // False when the caller stopped the writing.
    bool advance(qint64 bytes)
    {
        read += bytes;
        // Example: total 3000 and read 1500 give 500; a total of 0 reports 1000 at once.
        const int permille = total > 0 ? int(std::min<qint64>(1000, read * 1000 / total)) : 1000;
        // The caller is told at most once per thousandth, plus once when the last byte is read.
        if (!progress || (permille == toldPermille && read < total))
            return !stopped;
        toldPermille = permille;
        // After a false answer the caller is never asked again, and every later read fails.
        if (!stopped && !progress(std::min(1.0, double(read) / double(std::max<qint64>(total, 1)))))
            stopped = true;
        return !stopped;
    }
};

// A file's source, as libzip reads it, counted into the write's progress.
struct CountedSource {
    zip_source_t* file;
    WriteProgress* told;
    zip_error_t error;

    // The libzip source callback. It passes each command on to the wrapped file source, and counts
    // only successful reads into the progress.
    static zip_int64_t call(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* s = static_cast<CountedSource*>(self);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            return zip_source_open(s->file) == 0 ? 0 : s->failed();
        case ZIP_SOURCE_READ: {
            const zip_int64_t n = zip_source_read(s->file, data, length);
            if (n < 0)
                return s->failed();
            if (n > 0 && !s->told->advance(n)) {
                // ZIP_ER_CANCELLED makes libzip's read fail, and that ends the close.
                zip_error_set(&s->error, ZIP_ER_CANCELLED, 0);
                return -1;
            }
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            return zip_source_close(s->file) == 0 ? 0 : s->failed();
        case ZIP_SOURCE_STAT:
            return zip_source_stat(s->file, static_cast<zip_stat_t*>(data)) == 0 ? zip_int64_t(sizeof(zip_stat_t))
                                                                                 : s->failed();
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&s->error, data, length);
        // libzip sends FREE once it is done with the source; this frees the wrapped file source,
        // the error and the wrapper itself.
        case ZIP_SOURCE_FREE:
            zip_source_free(s->file);
            zip_error_fini(&s->error);
            delete s;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
    // Copies the wrapped source's error into this wrapper's own error, so that ZIP_SOURCE_ERROR
    // reports the real cause.
    zip_int64_t failed()
    {
        zip_error_set(&error, zip_error_code_zip(zip_source_error(file)), zip_error_code_system(zip_source_error(file)));
        return -1;
    }
};

// The source of a listed file: counted into `told` when given.
zip_source_t* fileSource(zip_t* archive, const QString& path, WriteProgress* told)
{
    // Start 0 and length -1 read the whole file.
    zip_source_t* file = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
    if (!file || !told)
        return file;
    auto* counted = new CountedSource{file, told, {}};
    zip_error_init(&counted->error);
    zip_source_t* source = zip_source_function(archive, &CountedSource::call, counted);
    if (!source) {
        // If the function source cannot be made, both the file source and the wrapper are freed
        // here, because libzip owns neither.
        zip_source_free(file);
        zip_error_fini(&counted->error);
        delete counted;
        return nullptr;
    }
    // Only wrapped files add to the total, so the total matches what advance will count.
    told->total += QFileInfo(path).size();
    return source;
}

// DOS times keep even seconds, so a file within a second of its entry is the
// same file.
bool isNewerThanEntry(const QString& path, zip_t* archive, zip_int64_t index)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0
        || !(st.valid & ZIP_STAT_MTIME))
        return true;
    const qint64 fileTime = QFileInfo(path).lastModified().toSecsSinceEpoch();
    // Example: an entry stamped 999 against a file at 1000 is not newer, while a file at 1002 is.
    // An entry without a valid mtime is always treated as older.
    return fileTime > static_cast<qint64>(st.mtime) + 1;
}

bool addEntry(zip_t* archive, const PendingEntry& entry, bool updatingZip, WriteProgress* told, QString& error)
{
    const QByteArray name = entry.storedName.toUtf8();
    if (entry.folder) {
        const QByteArray folderName = name + '/';
        // Folder entries are stored with a trailing slash; one that already exists, in any case,
        // is kept as it is.
        if (zip_name_locate(archive, folderName.constData(), ZIP_FL_NOCASE) >= 0)
            return true;
        if (zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8) < 0) {
            error = detail::archiveErrorText(archive);
            return false;
        }
        return true;
    }

    const zip_int64_t existing = zip_name_locate(archive, name.constData(), ZIP_FL_NOCASE);
    // When updating, an entry that exists is kept unless its file on disk is newer.
    if (existing >= 0 && updatingZip && !isNewerThanEntry(entry.sourcePath, archive, existing))
        return true;

    zip_source_t* source = fileSource(archive, entry.sourcePath, told);
    if (!source) {
        error = detail::archiveErrorText(archive);
        return false;
    }
    bool ok;
    if (existing >= 0) {
        const auto index = static_cast<zip_uint64_t>(existing);
        ok = zip_file_replace(archive, index, source, 0) == 0;
        // The new spelling of a name that differs only in case wins.
        const char* old = ok ? zip_get_name(archive, index, ZIP_FL_ENC_RAW) : nullptr;
        if (ok && old && name != QByteArray(old))
            ok = zip_file_rename(archive, index, name.constData(), ZIP_FL_ENC_UTF_8) == 0;
    } else {
        ok = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) >= 0;
        if (!ok)
            zip_source_free(source);
    }
    if (!ok)
        error = detail::archiveErrorText(archive);
    return ok;
}

int writeArchive(int count, const QString& archivePath, const ZipNameList& names,
                 bool recurseFolders, bool updatingZip, const QString& baseFolder, const ZipProgress& progress)
{
    const QDir base(baseFolder.isEmpty() ? QDir::currentPath() : baseFolder);
    const QString target = base.absoluteFilePath(archivePath);
    // Counts outside 0 to the list size are clamped, so slot indexes stay in bounds.
    count = std::clamp(count, 0, ZipNameListSize);

    std::vector<PendingEntry> entries;
    QStringList missing;
    // Slot 0 is the placeholder, so reading starts at slot 1.
    for (int slot = 1; slot < count; ++slot) {
        if (!names[slot].isEmpty() && !collectEntries(names[slot], base, recurseFolders, entries))
            missing << names[slot];
    }
    if (!missing.isEmpty()) {
        // A backup that silently lacks a file is worse than none.
        for (const QString& name : missing)
            zipMessage(QStringLiteral("zip: arquivo não encontrado ou ilegível: %1").arg(name));
        zipMessage(QStringLiteral("zip: o arquivo %1 não foi gravado.").arg(target));
        return ZipOpenError;
    }
    // An archive written into a folder it stores must not swallow itself.
    const QString targetPath = QFileInfo(target).absoluteFilePath();
    // The comparison uses absolute paths, so the target is matched however archivePath was given.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const PendingEntry& e) { return e.sourcePath == targetPath; }),
                  entries.end());
    if (entries.empty()) {
        zipMessage(QStringLiteral("zip: nenhum arquivo a compactar."));
        return ZipNothingToDo;
    }

    int code = 0;
    QString why;
    detail::ZipHandle archive = detail::openArchive(
        target, ZIP_CREATE | (updatingZip ? 0 : ZIP_TRUNCATE), code, why);
    if (!archive) {
        // Open errors that mean the existing file is not a usable zip are reported as
        // ZipFormatError; any other failure counts as a write error.
        const bool notZip = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS;
        zipMessage(QStringLiteral("zip: não foi possível abrir %1: %2").arg(target, why));
        return notZip ? ZipFormatError : ZipWriteError;
    }
    WriteProgress told{progress};
    for (const PendingEntry& entry : entries) {
        // With no progress callback the file sources are not wrapped, and nothing is counted.
        if (!addEntry(archive.get(), entry, updatingZip, progress ? &told : nullptr, why)) {
            zipMessage(QStringLiteral("zip: %1: %2").arg(entry.storedName, why));
            return ZipWriteError;
        }
    }
    // libzip reads the file data and writes the archive here, so both read failures and a cancel
    // surface at this point.
    if (zip_close(archive.get()) != 0) {
        if (told.stopped) {
            zipMessage(QStringLiteral("zip: gravação de %1 cancelada.").arg(target));
            return ZipCancelled;
        }
        zipMessage(QStringLiteral("zip: não foi possível gravar %1: %2")
                       .arg(target, detail::archiveErrorText(archive.get())));
        return ZipWriteError;
    }
    // A successful zip_close has already freed the archive, so the handle gives it up instead of
    // closing it again.
    archive.release(); // closed
    return ZipOk;
}

} // namespace

// what() returns the description, converted to a std::string.
ArchiveError::ArchiveError(std::int32_t number, const QString& description, const QString& source)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
    , m_source(source)
{
}

QString ArchiveLastMessage()
{
    return state().lastMessage;
}

void setPasswordPrompt(PasswordPrompt prompt)
{
    state().passwordPrompt = std::move(prompt);
}

void ZipPrintCallback(const QString& text)
{
    state().lastMessage += text;
}

void UnzipPrintCallback(const QString& text)
{
    ArchiveState& s = state();
    // A text that begins with a line feed adds only one CR LF, and whatever follows the line feed
    // is dropped.
    s.unzipMessages += text.startsWith(QLatin1Char('\n')) ? QStringLiteral("\r\n") : text;
    s.lastMessage = s.unzipMessages;
}

int UnzipPasswordCallback(QByteArray& password)
{
    ArchiveState& s = state();
    if (s.passwordDeclined)
        return 1;
    QString answer;
    // A prompt that throws is treated like an empty answer, which declines the password.
    try {
        if (s.passwordPrompt)
            answer = s.passwordPrompt(QStringLiteral("Please Enter The Password!"));
    } catch (...) {
        answer.clear();
    }
    if (answer.isEmpty()) {
        s.passwordDeclined = true;
        return 1;
    }
    // The password is passed on in CP1252 bytes.
    password = text::toCp1252(answer);
    return 0;
}

void beginExtraction()
{
    ArchiveState& s = state();
    s.lastMessage.clear();
    s.unzipMessages.clear();
    s.passwordDeclined = false;
}

int CreateZipArchive(int count, const QString& archivePath, const ZipNameList& names,
                     bool recurseFolders, bool updatingZip, const QString& baseFolder, const ZipProgress& progress)
{
    // Each write starts with an empty message; running out of memory anywhere in the write becomes
    // ZipNoMemory instead of an exception.
    state().lastMessage.clear();
    try {
        return writeArchive(count, archivePath, names, recurseFolders, updatingZip, baseFolder, progress);
    } catch (const std::bad_alloc&) {
        zipMessage(QStringLiteral("zip: memória insuficiente."));
        return ZipNoMemory;
    }
}

} // namespace orv::zip
