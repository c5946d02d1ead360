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

namespace orv::zip {

namespace {

void unzipMessage(const QString& text)
{
    UnzipPrintCallback(text + QLatin1Char('\n'));
}

bool isPasswordError(int code)
{
    return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD;
}

// Tries after which an encrypted entry is skipped.
constexpr int passwordTries = 3;

class Extraction {
public:
    explicit Extraction(const UnzipOptions& options)
        : m_options(options)
    {
    }

    int run(const QString& archivePath, const QString& extractDir);

private:
    int extractEntry(zip_uint64_t index);
    bool ensureFolder(const QStringList& parts, QString& folder);
    detail::ZipFileHandle openEntry(zip_uint64_t index, const zip_stat_t& st, const QString& name,
                                    int& result);
    int writeEntry(zip_file_t* file, const QString& target, const QString& name);

    UnzipOptions m_options;
    detail::ZipHandle m_archive;
    QString m_root;
    QByteArray m_password; // the last one that opened an entry
    bool m_cancelled = false;
};

int Extraction::run(const QString& archivePath, const QString& extractDir)
{
    const QString archive = QFileInfo(archivePath).absoluteFilePath();
    if (archivePath.isEmpty() || !QFileInfo(archive).isFile()) {
        unzipMessage(QStringLiteral("Arquivo compactado não encontrado: %1").arg(archivePath));
        return UnzipNoArchive;
    }
    int code = 0;
    QString why = QStringLiteral("arquivo vazio");
    // libzip takes an empty file for an empty archive; it is no archive at all.
    if (QFileInfo(archive).size() > 0)
        m_archive = detail::openArchive(archive, ZIP_RDONLY, code, why);
    if (!m_archive) {
        unzipMessage(QStringLiteral("O arquivo %1 não é um arquivo zip válido ou está danificado (%2).")
                         .arg(archive, why));
        return UnzipNoArchive;
    }

    m_root = QDir(extractDir.isEmpty() ? QDir::currentPath() : extractDir).absolutePath();
    if (!QDir().mkpath(m_root)) {
        unzipMessage(QStringLiteral("Não foi possível criar a pasta %1.").arg(m_root));
        return UnzipError;
    }

    const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
    if (count <= 0) {
        unzipMessage(QStringLiteral("O arquivo %1 está vazio.").arg(archive));
        return UnzipWarning;
    }
    int worst = UnzipOk;
    for (zip_int64_t i = 0; i < count; ++i) {
        worst = std::max(worst, extractEntry(static_cast<zip_uint64_t>(i)));
        if (m_cancelled) {
            unzipMessage(QStringLiteral("Extração cancelada."));
            return UnzipCancelled;
        }
    }
    return worst;
}

int Extraction::extractEntry(zip_uint64_t index)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_archive.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
        unzipMessage(QStringLiteral("Entrada %1 ilegível: %2")
                         .arg(index)
                         .arg(detail::archiveErrorText(m_archive.get())));
        return UnzipError;
    }
    const QString name = QString::fromUtf8(st.name);
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(m_archive.get(), index, 0, &system, &attributes);

    const EntryTarget target = entryTarget(name, isLinkEntry(attributes), m_options.HonorDirectories);
    if (target.kind == EntryTarget::Skip)
        return UnzipOk;
    if (target.kind == EntryTarget::Refused) {
        unzipMessage(QStringLiteral("Entrada recusada (%1): %2").arg(target.path, name));
        return UnzipWarning;
    }

    QStringList parts = target.path.split(QLatin1Char('/'));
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
    if (existing.exists()) {
        if (m_options.PromptOverwrite) {
            const int answer = UnzipReplaceCallback(QDir::toNativeSeparators(path));
            if (answer == ReplaceCancel)
                m_cancelled = true;
            if (answer != ReplaceYes)
                return UnzipOk;
        } else if (!m_options.OverWriteFiles) {
            return UnzipOk;
        }
    }

    int result = UnzipOk;
    detail::ZipFileHandle file = openEntry(index, st, name, result);
    if (!file)
        return result;
    result = writeEntry(file.get(), path, name);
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
    folder = m_root;
    for (const QString& part : parts) {
        folder += QLatin1Char('/') + part;
        const QFileInfo info(folder);
        if (info.isSymLink())
            return false;
        if (info.exists()) {
            if (!info.isDir())
                return false;
        } else if (!QDir().mkdir(folder)) {
            return false;
        }
    }
    return true;
}

detail::ZipFileHandle Extraction::openEntry(zip_uint64_t index, const zip_stat_t& st,
                                            const QString& name, int& result)
{
    zip_t* archive = m_archive.get();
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
    zip_file_t* file = m_password.isEmpty() ? nullptr : tryPassword(m_password);
    bool tried = file || !m_password.isEmpty();
    for (int asked = 0; !file; ++asked) {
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
// replaces a good file.
int Extraction::writeEntry(zip_file_t* file, const QString& target, const QString& name)
{
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        unzipMessage(QStringLiteral("Não foi possível gravar %1: %2").arg(target, out.errorString()));
        return UnzipError;
    }
    std::array<char, 65536> buffer;
    zip_int64_t read = 0;
    while ((read = zip_fread(file, buffer.data(), buffer.size())) > 0) {
        if (out.write(buffer.data(), read) != read) {
            unzipMessage(QStringLiteral("Não foi possível gravar %1: %2").arg(target, out.errorString()));
            out.cancelWriting();
            return UnzipError;
        }
    }
    if (read < 0) {
        unzipMessage(QStringLiteral("Erro ao extrair %1: %2")
                         .arg(name, QString::fromUtf8(zip_file_strerror(file))));
        out.cancelWriting();
        return UnzipError;
    }
    if (!out.commit()) {
        unzipMessage(QStringLiteral("Não foi possível gravar %1: %2").arg(target, out.errorString()));
        return UnzipError;
    }
    return UnzipOk;
}

} // namespace

int UnzipArchive(const QString& archivePath, const QString& extractDir, const UnzipOptions& options)
{
    beginExtraction();
    Extraction extraction(options);
    return extraction.run(archivePath, extractDir);
}

} // namespace orv::zip
