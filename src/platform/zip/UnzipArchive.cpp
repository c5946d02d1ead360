/*
 * Extracts a zip archive into a folder with libzip and returns the worst result code met.
 * Extraction::run opens the archive, and plan reads every entry's stat and target before anything
 * is written. checkRoom then weighs the declared sizes against the limit and the free space, and
 * each planned entry passes through extractEntry, ensureFolder, openEntry and writeEntry. One
 * Extraction holds state for the whole run: the open archive, the last password that worked, the
 * running byte totals for progress, and the cancelled and refused flags that writeEntry sets and
 * run checks after each entry. Results are combined with std::max, so a larger code counts as
 * worse.
 */
#include "platform/text/Dates.h"
#include "platform/text/OfficeFiles.h"
#include "platform/zip/EntryPath.h"
#include "platform/zip/LibzipHandle.h"
#include "platform/zip/ZipArchive.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace orv::zip {

namespace {

void unzipMessage(const QString& text)
{
    // Each message goes to the print callback as one line.
    UnzipPrintCallback(text + QLatin1Char('\n'));
}

// Both a missing and a wrong password send openEntry back to ask again instead of failing the
// entry.
bool isPasswordError(int code)
{
    return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD;
}

// Tries after which an encrypted entry is skipped.
constexpr int passwordTries = 3;

// Sizes below 1 MiB are shown in KB, larger ones in MB, each with one decimal: 1536 bytes gives
// 1.5 KB, 3145728 gives 3.0 MB.
QString sizeText(qint64 bytes)
{
    constexpr double kilo = 1024.0;
    if (bytes < qint64(kilo * kilo))
        return text::formatNumber(double(bytes) / kilo, 1) + QStringLiteral(" KB");
    return text::formatNumber(double(bytes) / (kilo * kilo), 1) + QStringLiteral(" MB");
}

QString diskFullText(const QString& archive)
{
    return QStringLiteral("Espaço em disco insuficiente (disco cheio) para extrair %1.").arg(archive);
}

// Says why a file could not be written, a full disk by its name (the disk
// may fill while extracting, another program writing too).
int writeFailure(const QString& archive, const QString& target, const QString& why)
{
    // Less than 64 KiB free counts as a full disk. When the free space cannot be read, the message
    // falls back to the generic write failure.
    const std::optional<qint64> free = text::freeSpaceFor(QFileInfo(target).absolutePath());
    if (free && *free < qint64(65536)) {
        unzipMessage(diskFullText(archive));
        return UnzipDiskFull;
    }
    unzipMessage(QStringLiteral("Não foi possível gravar %1: %2").arg(target, why));
    return UnzipError;
}

// Each instance serves a single run, and the archive handle stays open from run until the object
// is destroyed.
class Extraction {
public:
    explicit Extraction(const UnzipOptions& options)
        : m_options(options)
    {
    }

    int run(const QString& archivePath, const QString& extractDir);

private:
    // One entry as plan found it: its archive index, its stat, and where it would land.
    struct Planned {
        zip_uint64_t index;
        zip_stat_t st;
        EntryTarget target;
    };
    bool plan(zip_int64_t count, std::vector<Planned>& planned, int& result);
    int checkRoom(const std::vector<Planned>& planned);
    int extractEntry(const Planned& entry);
    bool ensureFolder(const QStringList& parts, QString& folder);
    detail::ZipFileHandle openEntry(zip_uint64_t index, const zip_stat_t& st, const QString& name,
                                    int& result);
    int writeEntry(zip_file_t* file, const QString& target, const QString& name,
                   zip_uint64_t declaredSize);
    bool makeFolder(const QString& path);

    UnzipOptions m_options;
    detail::ZipHandle m_archive;
    QString m_archivePath;
    QString m_root;
    QByteArray m_password; // the last one that opened an entry
    // Set by writeEntry; run checks both after every entry and stops the loop at once.
    bool m_cancelled = false;
    bool m_refused = false;
    qint64 m_total = 0;   // what the planned entries declare, in all
    qint64 m_written = 0; // what was written of it so far
};

int Extraction::run(const QString& archivePath, const QString& extractDir)
{
    const QString archive = QFileInfo(archivePath).absoluteFilePath();
    // An empty path is rejected on its own, before its absolute form is tested.
    if (archivePath.isEmpty() || !QFileInfo(archive).isFile()) {
        unzipMessage(QStringLiteral("Arquivo compactado não encontrado: %1").arg(archivePath));
        return UnzipNoArchive;
    }
    int code = 0;
    // This reason is used only when the file is empty, because openArchive is then never called to
    // fill it in.
    QString why = QStringLiteral("arquivo vazio");
    // libzip takes an empty file for an empty archive; it is no archive at all.
    if (QFileInfo(archive).size() > 0)
        m_archive = detail::openArchive(archive, ZIP_RDONLY, code, why);
    if (!m_archive) {
        unzipMessage(QStringLiteral("O arquivo %1 não é um arquivo zip válido ou está danificado (%2).")
                         .arg(archive, why));
        return UnzipNoArchive;
    }

    m_archivePath = archive;
    // An empty extractDir extracts into the current directory.
    m_root = QDir(extractDir.isEmpty() ? QDir::currentPath() : extractDir).absolutePath();

    const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
    // A negative count means libzip could not count the entries, and it is treated like an empty
    // archive: a warning, not an error.
    if (count <= 0) {
        unzipMessage(QStringLiteral("O arquivo %1 está vazio.").arg(archive));
        return UnzipWarning;
    }
    std::vector<Planned> planned;
    int worst = UnzipOk;
    if (!plan(count, planned, worst))
        return worst;
    // The room check runs before the root folder is made, so a refused extraction leaves nothing
    // behind.
    if (const int room = checkRoom(planned); room != UnzipOk)
        return room;

    for (const Planned& entry : planned) {
        // Each addition is capped at what still fits in qint64, so the total stops at the maximum
        // instead of wrapping around.
        if (entry.target.kind == EntryTarget::File)
            m_total += qint64(std::min<zip_uint64_t>(entry.st.size, zip_uint64_t(std::numeric_limits<qint64>::max() - m_total)));
    }
    if (!makeFolder(m_root)) {
        unzipMessage(QStringLiteral("Não foi possível criar a pasta %1.").arg(m_root));
        return UnzipError;
    }
    for (const Planned& entry : planned) {
        worst = std::max(worst, extractEntry(entry));
        // Cancellation returns at once: the remaining entries are never extracted, and those
        // already written stay.
        if (m_cancelled) {
            unzipMessage(QStringLiteral("Extração cancelada."));
            return UnzipCancelled;
        }
        // A refusal from inspect ends the whole extraction as UnzipRefused, whatever worse result
        // was already recorded.
        if (m_refused)
            return UnzipRefused;
    }
    return worst;
}

// Reads every entry's name, size and place before anything is written, so
// that the whole extraction can be refused at once. False when it must stop
// (`result` says why).
bool Extraction::plan(zip_int64_t count, std::vector<Planned>& planned, int& result)
{
    // The position in planned of the first entry whose path matches onlyEntry with the same case.
    std::optional<std::size_t> sameCase;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        Planned entry{index, {}, {}};
        zip_stat_init(&entry.st);
        // An unreadable entry is counted as an error and left out of the plan, but planning goes
        // on with the other entries.
        if (zip_stat_index(m_archive.get(), index, 0, &entry.st) != 0
            || !(entry.st.valid & ZIP_STAT_NAME) || !(entry.st.valid & ZIP_STAT_SIZE)) {
            unzipMessage(QStringLiteral("Entrada %1 ilegível: %2")
                             .arg(index)
                             .arg(detail::archiveErrorText(m_archive.get())));
            result = std::max(result, int(UnzipError));
            continue;
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // The return value is ignored: if the call fails, attributes stays 0, which isLinkEntry
        // reads as not a link.
        zip_file_get_external_attributes(m_archive.get(), index, 0, &system, &attributes);
        entry.target = entryTarget(QString::fromUtf8(entry.st.name), isLinkEntry(attributes),
                                   m_options.HonorDirectories);
        // Without onlyEntry every entry is planned, skipped and refused ones included, so that
        // extractEntry reports them in order.
        if (m_options.onlyEntry.isEmpty()) {
            planned.push_back(entry);
            continue;
        }
        // onlyEntry is compared, ignoring case, with the target path, which is only the last name
        // when HonorDirectories is off.
        if (entry.target.kind != EntryTarget::File
            || entry.target.path.compare(m_options.onlyEntry, Qt::CaseInsensitive) != 0)
            continue;
        // With entries "dados.txt" and then "Dados.txt" and onlyEntry "Dados.txt", both are
        // planned, sameCase becomes 1 and "Dados.txt" is chosen; with no exact-case match, the
        // first one wins.
        if (entry.target.path == m_options.onlyEntry && !sameCase)
            sameCase = planned.size();
        planned.push_back(entry);
    }
    if (m_options.onlyEntry.isEmpty())
        return true;
    if (planned.empty()) {
        unzipMessage(QStringLiteral("O arquivo %1 não contém %2.").arg(m_archivePath, m_options.onlyEntry));
        result = UnzipNotFound;
        return false;
    }
    // Copied first because assign would otherwise overwrite the element it reads.
    const Planned chosen = planned[sameCase.value_or(0)];
    planned.assign(1, chosen);
    return true;
}

// The declared sizes against the free space and the ceiling. A header may
// still lie; writeEntry holds each entry to what it declared.
int Extraction::checkRoom(const std::vector<Planned>& planned)
{
    qint64 needed = 0;
    for (const Planned& entry : planned) {
        if (entry.target.kind != EntryTarget::File)
            continue;
        // A sum that would overflow is set to the maximum, which is above any limit, so such an
        // archive is always refused.
        if (entry.st.size > zip_uint64_t(std::numeric_limits<qint64>::max() - needed)) {
            needed = std::numeric_limits<qint64>::max();
            break;
        }
        needed += qint64(entry.st.size);
    }
    // A negative limit refuses every archive, since needed is never below 0; the message then
    // shows the limit as 0.
    if (needed > m_options.maxExtractBytes) {
        unzipMessage(QStringLiteral("O arquivo %1 ocupa %2 descompactado, acima do limite de %3 "
                                    "para extração. Nada foi extraído.")
                         .arg(m_archivePath, sizeText(needed),
                              sizeText(std::max<qint64>(0, m_options.maxExtractBytes))));
        return UnzipDiskFull;
    }
    // When the free space is unknown, only the limit is checked.
    const std::optional<qint64> free = text::freeSpaceFor(m_root);
    if (free && needed > *free) {
        unzipMessage(diskFullText(m_archivePath)
                     + QStringLiteral(" São necessários %1 e há %2 livres em %3. Nada foi extraído.")
                           .arg(sizeText(needed), sizeText(*free), m_root));
        return UnzipDiskFull;
    }
    return UnzipOk;
}

int Extraction::extractEntry(const Planned& entry)
{
    const zip_uint64_t index = entry.index;
    const zip_stat_t& st = entry.st;
    const QString name = QString::fromUtf8(st.name);
    const EntryTarget& target = entry.target;
    if (target.kind == EntryTarget::Skip)
        return UnzipOk;
    // A refused entry's path holds the reason; the entry is reported and extraction goes on with
    // the next one.
    if (target.kind == EntryTarget::Refused) {
        unzipMessage(QStringLiteral("Entrada recusada (%1): %2").arg(target.path, name));
        return UnzipWarning;
    }

    QStringList parts = target.path.split(QLatin1Char('/'));
    // For "a/b/c.txt", parts becomes a, b and fileName becomes c.txt; a Folder entry keeps all its
    // parts.
    const QString fileName = target.kind == EntryTarget::File ? parts.takeLast() : QString();
    QString folder;
    if (!ensureFolder(parts, folder)) {
        unzipMessage(QStringLiteral("Entrada recusada (pasta fora do destino ou impossível de criar): %1")
                         .arg(name));
        return UnzipWarning;
    }
    if (target.kind == EntryTarget::Folder)
        return UnzipOk;

    const QString path = folder + QLatin1Char('/') + fileName;
    const QFileInfo existing(path);
    // The target is tested as a link even when the link points nowhere, since QSaveFile would
    // otherwise write through it.
    if (existing.isSymLink()) {
        // Writing through it could land anywhere.
        unzipMessage(QStringLiteral("Entrada recusada (o destino é um vínculo simbólico): %1").arg(name));
        return UnzipWarning;
    }
    if (existing.isDir()) {
        unzipMessage(QStringLiteral("Não foi possível extrair %1: já existe uma pasta com esse nome.")
                         .arg(name));
        return UnzipError;
    }
    // With no one to ask, a file there already is kept: the answer that
    // loses nothing.
    if (existing.exists() && (m_options.PromptOverwrite || !m_options.OverWriteFiles))
        return UnzipOk;

    int result = UnzipOk;
    // openEntry sets result itself when it returns no file: an error, or a warning for a skipped
    // encrypted entry.
    detail::ZipFileHandle file = openEntry(index, st, name, result);
    if (!file)
        return result;
    result = writeEntry(file.get(), path, name, st.size);
    // The modification time is set only after a successful write and only when the archive records
    // one; if reopening fails, the time is left as it is.
    if (result == UnzipOk && (st.valid & ZIP_STAT_MTIME)) {
        QFile written(path);
        if (written.open(QIODevice::ReadWrite))
            written.setFileTime(QDateTime::fromSecsSinceEpoch(st.mtime), QFileDevice::FileModificationTime);
    }
    return result;
}

// Creates the folders one by one below the root, so that a link already
// standing in the target folder can never lead the extraction elsewhere.
bool Extraction::ensureFolder(const QStringList& parts, QString& folder)
{
    // Each level is tested in turn, so a link or a plain file at any depth refuses the entry
    // before anything below it is made.
    folder = m_root;
    for (const QString& part : parts) {
        folder += QLatin1Char('/') + part;
        const QFileInfo info(folder);
        if (info.isSymLink())
            return false;
        if (info.exists()) {
            if (!info.isDir())
                return false;
        } else if (!makeFolder(folder)) {
            return false;
        }
    }
    return true;
}

// A folder the extraction makes is the office's (2770), whatever the umask;
// one that exists already keeps its mode.
bool Extraction::makeFolder(const QString& path)
{
    // A folder that already exists is accepted without changing its mode.
    return QFileInfo(path).isDir() || text::makeOfficeFolder(path);
}

detail::ZipFileHandle Extraction::openEntry(zip_uint64_t index, const zip_stat_t& st,
                                            const QString& name, int& result)
{
    zip_t* archive = m_archive.get();
    // An entry counts as encrypted only when its stat reports a method other than none.
    const bool encrypted =
        (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    if (!encrypted) {
        detail::ZipFileHandle file(zip_fopen_index(archive, index, 0));
        if (!file) {
            unzipMessage(QStringLiteral("Erro ao extrair %1: %2").arg(name, detail::archiveErrorText(archive)));
            result = UnzipError;
        }
        return file;
    }

    auto tryPassword = [&](const QByteArray& password) {
        return zip_fopen_index_encrypted(archive, index, 0, password.constData());
    };
    // The password that opened an earlier entry is tried first, so entries sharing one password
    // ask the user only once.
    zip_file_t* file = m_password.isEmpty() ? nullptr : tryPassword(m_password);
    // tried means the archive's last error belongs to this entry, so it can be checked.
    bool tried = file || !m_password.isEmpty();
    // asked counts the prompts: after three wrong passwords, or when the callback returns
    // non-zero, the loop gives up and the entry is skipped.
    for (int asked = 0; !file; ++asked) {
        // An error other than a password one, such as damaged data, ends at once with UnzipError
        // instead of asking again.
        if (tried && !isPasswordError(detail::archiveErrorCode(archive))) {
            unzipMessage(QStringLiteral("Erro ao extrair %1: %2").arg(name, detail::archiveErrorText(archive)));
            result = UnzipError;
            return {};
        }
        QByteArray password;
        if (asked == passwordTries || UnzipPasswordCallback(password) != 0)
            break;
        file = tryPassword(password);
        tried = true;
        if (file)
            m_password = password;
    }
    if (!file) {
        unzipMessage(QStringLiteral("%1 ignorado: senha incorreta ou não informada.").arg(name));
        result = UnzipWarning;
    }
    return detail::ZipFileHandle(file);
}

// Written beside the target and renamed into place, so a damaged entry never
// replaces a good file. An entry that holds more than its header declared is
// dropped: the room was checked against the declared sizes.
int Extraction::writeEntry(zip_file_t* file, const QString& target, const QString& name,
                           zip_uint64_t declaredSize)
{
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return writeFailure(m_archivePath, target, out.errorString());
    // The office's before the first byte: an extraction that stops midway
    // leaves nothing readable by others.
    if (!text::setOfficeFileMode(out.handle(), QFileInfo(target).absolutePath())
        && ::fchmod(out.handle(), text::OfficeFileMode) != 0) {
        out.cancelWriting();
        return writeFailure(m_archivePath, target, QStringLiteral("não foi possível restringir o acesso ao arquivo"));
    }
    std::array<char, 65536> buffer;
    zip_int64_t read = 0;
    zip_uint64_t written = 0;
    while ((read = zip_fread(file, buffer.data(), buffer.size())) > 0) {
        written += zip_uint64_t(read);
        // An entry declaring 100 bytes fails on its first 65536-byte read: it is dropped, and the
        // room check stays true for what is written.
        if (written > declaredSize) {
            unzipMessage(QStringLiteral("Erro ao extrair %1: a entrada tem mais dados do que declara "
                                        "(arquivo danificado ou adulterado); ela não foi gravada.")
                             .arg(name));
            out.cancelWriting();
            return UnzipError;
        }
        // inspect sees each chunk before it is written; a non-empty reason refuses the whole
        // extraction, not just this entry.
        if (m_options.inspect) {
            const QString why = m_options.inspect(buffer.data(), read);
            if (!why.isEmpty()) {
                unzipMessage(why);
                out.cancelWriting();
                m_refused = true;
                return UnzipRefused;
            }
        }
        if (out.write(buffer.data(), read) != read) {
            const QString why = out.errorString();
            out.cancelWriting();
            return writeFailure(m_archivePath, target, why);
        }
        m_written += read;
        // A false return from progress cancels the extraction; UnzipOk is returned so that worst
        // is unchanged, and run reads m_cancelled.
        if (m_options.progress && !m_options.progress(m_written, m_total)) {
            out.cancelWriting();
            m_cancelled = true;
            return UnzipOk;
        }
    }
    // A negative read is a libzip read error; the partial file is abandoned, so the old one stays.
    if (read < 0) {
        unzipMessage(QStringLiteral("Erro ao extrair %1: %2")
                         .arg(name, detail::fileErrorText(file)));
        out.cancelWriting();
        return UnzipError;
    }
    if (!out.commit())
        return writeFailure(m_archivePath, target, out.errorString());
    // A file replaced in place (QSaveFile keeps an old file's mode).
    text::setOfficeFileMode(target);
    return UnzipOk;
}

} // namespace

int UnzipArchive(const QString& archivePath, const QString& extractDir, const UnzipOptions& options)
{
    // A new Extraction is made for each call, so passwords, totals and flags never carry over from
    // one archive to the next.
    beginExtraction();
    Extraction extraction(options);
    return extraction.run(archivePath, extractDir);
}

} // namespace orv::zip
