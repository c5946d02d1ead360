/*
 * Reads an issue archive into the Revista table. It checks the request, empties a work folder of
 * text files, unpacks only the issue's .txt entry there, parses it, settles the issue's number and
 * date, and replaces every row of Revista in one transaction. Each step returns either its result
 * or a ReadOutcome refusal, and LeRevista stops at the first refusal, so nothing is written unless
 * every check has passed. A guard empties the work folder again however LeRevista leaves, and
 * another widens SQLite's page cache only while storeIssue runs.
 */
#include "gazette/IssueReader.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/text/Dates.h"
#include "platform/text/OfficeFiles.h"
#include "platform/zip/EntryPath.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <zip.h>

#include <algorithm>
#include <map>

namespace orv::gazette {

namespace {

// The ".txt" files of the folder, whatever the case of the extension (name
// filters ignore case unless told otherwise).
QFileInfoList textFiles(const QString& folder)
{
    // Hidden and system files are listed too, so a leftover text file with those attributes is
    // still removed.
    return QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden | QDir::System,
                                      QDir::Name);
}

// Deletes the ".txt" files of the folder (read-only ones too: removing a
// file needs no right on the file itself); false when one stays.
bool removeTextFiles(const QString& folder)
{
    // The result of each removal is not checked; listing the folder again afterwards decides the
    // answer.
    for (const QFileInfo& file : textFiles(folder))
        QFile::remove(file.absoluteFilePath());
    return textFiles(folder).isEmpty();
}

// Empties the folder of text files again however the reading ends.
class TextFilesCleanup {
public:
    explicit TextFilesCleanup(const QString& folder) : m_folder(folder) {}
    // The destructor runs on every exit from LeRevista after the guard exists, including a thrown
    // error, so no unpacked text stays behind; its own result is ignored.
    ~TextFilesCleanup() { removeTextFiles(m_folder); }
    TextFilesCleanup(const TextFilesCleanup&) = delete;
    TextFilesCleanup& operator=(const TextFilesCleanup&) = delete;

private:
    QString m_folder;
};

// The archive's ".txt" entries: the names under which they would land in
// the folder (folder names dropped), by name, the sizes they declare, and
// why any other was refused.
struct TextEntries {
    QStringList names;
    // Keyed by landing name. When several entries land under one name, the largest declared size
    // is kept, so the size check covers the biggest of them.
    std::map<QString, zip_uint64_t> sizes;
    QStringList refusals;
};
// Nothing when the archive cannot be opened (the unpacking then says why).
std::optional<TextEntries> archiveTextEntries(const QString& archivePath)
{
    int error = 0;
    // Opened read-only. A failed open gives nothing and leaves the reason to the unpacking step.
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return std::nullopt;
    TextEntries entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive, index, 0);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        // Entries whose names do not end in .txt, in any letter case, are neither listed nor
        // refused.
        if (!name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
            continue;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
        // Whether the entry is a link is passed to the path check. File targets are listed,
        // Refused ones keep their reason, and targets of other kinds are skipped.
        const zip::EntryTarget target = zip::entryTarget(name, zip::isLinkEntry(attributes), false);
        if (target.kind == zip::EntryTarget::File) {
            entries.names << target.path;
            zip_stat_t st;
            zip_stat_init(&st);
            // A size is kept only when the archive declares one.
            if (zip_stat_index(archive, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
                entries.sizes[target.path] = std::max(entries.sizes[target.path], st.size);
        } else if (target.kind == zip::EntryTarget::Refused)
            entries.refusals << QStringLiteral("Entrada recusada (%1): %2").arg(target.path, name);
    }
    // zip_discard closes the archive without writing to it.
    zip_discard(archive);
    // Sorted so that the fallback in issueTextEntry is the first name in order.
    std::sort(entries.names.begin(), entries.names.end());
    return entries;
}

// The issue's text among the archive's: the one named like the archive,
// letter case aside, else the first by name; empty when there is none.
QString issueTextEntry(const QStringList& entries, const QString& archivePath)
{
    if (entries.isEmpty())
        return {};
    // completeBaseName drops only the last extension: "P2861.zip" gives "P2861", which matches an
    // entry "p2861.TXT".
    const QString archiveName = QFileInfo(archivePath).completeBaseName();
    for (const QString& entry : entries) {
        if (QFileInfo(entry).completeBaseName().compare(archiveName, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return entries.first();
}

// Every refusal offers only Ok; by default it is a critical message under the reading's title.
ReadOutcome refused(ReadStatus status, const QString& text, ui::Icon icon = ui::Icon::Critical,
                    const QString& title = readTitle())
{
    ReadOutcome outcome;
    outcome.status = status;
    outcome.message = {text, title, icon, ui::Buttons::Ok};
    return outcome;
}

QString notRead()
{
    return QStringLiteral("\n\nA revista não foi lida; a revista anterior foi mantida.");
}

// A text far beyond any real issue: what it holds too much of.
ReadOutcome tooLarge(const QString& fileName, const QString& what)
{
    // MaxIssueTextBytes >> 20 gives the limit in whole megabytes and drops any remainder.
    return refused(ReadStatus::TooLarge,
                   QStringLiteral("O arquivo %1 não parece ser uma Revista de Patentes do INPI: %2, muito além de "
                                  "qualquer revista real (até %3 MB de texto e %4 despachos).")
                           .arg(fileName, what, text::formatNumber(double(MaxIssueTextBytes >> 20), 0),
                                text::formatNumber(MaxIssueItems, 0))
                       + notRead());
}

QString textSize(qint64 bytes)
{
    // Divides by 1 MiB and shows one decimal, so 52428800 bytes shows as 50 with one decimal.
    return QStringLiteral("o texto tem %1 MB").arg(text::formatNumber(double(bytes) / (1 << 20), 1));
}

// The issue dates a reading accepts: from 1970 to the end of the year after `today`.
std::optional<ReadOutcome> dateOutOfRange(const QDate& date, const QDate& today, ReadStatus status)
{
    const QDate first(1970, 1, 1);
    // The upper bound follows the day of the reading: with today in year Y, any date up to 31
    // December of Y+1 passes.
    const QDate last(today.year() + 1, 12, 31);
    if (date >= first && date <= last)
        return std::nullopt;
    return refused(status,
                   QStringLiteral("A data da revista, %1, está fora do intervalo aceito (%2 a %3).")
                           .arg(text::formatDate(date), text::formatDate(first), text::formatDate(last))
                       + notRead(),
                   ui::Icon::Exclamation);
}

// The first item whose dispatch code does not fit `Despacho`, if any.
std::optional<ReadOutcome> codeTooLong(const std::vector<IssueItem>& items)
{
    for (const IssueItem& item : items) {
        // Compares the length in UTF-16 units with DespachoLength. Only the first code that is too
        // long is reported, and the whole issue is refused.
        if (item.Despacho.size() <= DespachoLength)
            continue;
        return refused(ReadStatus::CodeTooLong,
                       QStringLiteral("O item %1%2 da revista traz o código de despacho %3, mais longo que os %4 "
                                      "caracteres do campo Despacho.")
                               .arg(item.OrdemProc)
                               .arg(item.pat_ped.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(item.pat_ped),
                                    item.Despacho)
                               .arg(DespachoLength)
                           + notRead());
    }
    return std::nullopt;
}


// The request's own checks, before any file is touched: the right, the
// archive's name and a typed date.
std::optional<ReadOutcome> requestRefusal(const ReadRequest& request)
{
    // The checks run in this order and the first failure wins: no right, then an archive name with
    // no issue number, then a typed date that is invalid or out of range.
    if (!request.editRight)
        return refused(ReadStatus::NoRight, QStringLiteral("Acesso não autorizado !"), ui::Icon::Critical,
                       QStringLiteral("Leitura de Revistas"));
    if (const auto refusal = archiveNameRefusal(request.archivePath)) {
        ReadOutcome outcome;
        outcome.status = ReadStatus::BadArchiveName;
        outcome.message = *refusal;
        return outcome;
    }
    // A typed date is checked only when the request says one is used.
    if (request.typedDate && !request.typedIssueDate.isValid())
        return refused(ReadStatus::BadTypedDate, QStringLiteral("Data da Revista inválida !"),
                       ui::Icon::Exclamation);
    if (request.typedDate)
        return dateOutOfRange(request.typedIssueDate, request.today, ReadStatus::BadTypedDate);
    return std::nullopt;
}

// The issue's text file unpacked into the folder, or why it is not there.
struct UnpackedText {
    std::optional<ReadOutcome> refusal;
    QString path;         // the text file in the folder
    QString unzipMessage; // the unpacking's own messages, when it gave any
};

UnpackedText unpackIssueText(const QString& archivePath, const QString& folder)
{
    UnpackedText unpacked;
    // Only the issue's text is unpacked: nothing else the archive holds
    // reaches the folder.
    const QString archiveName = QFileInfo(archivePath).fileName();
    const std::optional<TextEntries> entries = archiveTextEntries(archivePath);
    // When the archive cannot be opened, entry stays empty and the unpacking below still runs, so
    // its own message becomes the refusal.
    const QString entry = entries ? issueTextEntry(entries->names, archivePath) : QString();
    const auto unzipFailed = [&archiveName](const QString& why) {
        return refused(ReadStatus::UnzipFailed,
                       QStringLiteral("Não foi possível descompactar o arquivo %1.\n\n").arg(archiveName) + why
                           + notRead());
    };
    // There is no text entry, only refused ones: the refusals, one per line, explain the failure.
    if (entries && entry.isEmpty() && !entries->refusals.isEmpty()) {
        unpacked.refusal = unzipFailed(entries->refusals.join(u'\n'));
        return unpacked;
    }
    // There is no text entry and nothing was refused: the archive holds no issue text at all.
    if (entries && entry.isEmpty()) {
        unpacked.refusal = refused(
            ReadStatus::NoText,
            QStringLiteral("O arquivo %1 não contém o texto da revista (arquivo .txt).").arg(archiveName) + notRead());
        return unpacked;
    }
    if (entries) {
        const auto declared = entries->sizes.find(entry);
        // The declared size is checked before unpacking, so an oversized text is refused without
        // being written; the limit is also passed to the unpacking.
        if (declared != entries->sizes.end() && declared->second > zip_uint64_t(MaxIssueTextBytes)) {
            unpacked.refusal = tooLarge(entry, textSize(qint64(declared->second)));
            return unpacked;
        }
    }
    zip::UnzipOptions options;
    options.HonorDirectories = false; // the entry lands directly in the folder
    // With no listed entry, the name is taken from the archive's: P2861.zip asks for P2861.txt.
    options.onlyEntry =
        entry.isEmpty() ? QFileInfo(archivePath).completeBaseName() + QStringLiteral(".txt") : entry;
    options.maxExtractBytes = MaxIssueTextBytes;
    const int unzipped = zip::UnzipArchive(archivePath, folder, options);
    // On a nonzero code the unpacking's last message is kept. It becomes a warning when the
    // reading succeeds, or the refusal's reason when no file appeared.
    unpacked.unzipMessage = unzipped != zip::UnzipOk ? zip::ArchiveLastMessage().trimmed() : QString();
    unpacked.path = folder + QLatin1Char('/') + options.onlyEntry;
    // Success is judged by the file being in the folder, not by the unpacking's return code.
    if (!QFileInfo::exists(unpacked.path))
        unpacked.refusal = unzipFailed(unpacked.unzipMessage);
    return unpacked;
}

// The unpacked text read and parsed, or why it is no issue.
struct ParsedIssue {
    std::optional<ReadOutcome> refusal;
    IssueText issue;
};

ParsedIssue parseIssueFile(const QString& textPath)
{
    ParsedIssue parsed;
    const QString fileName = QFileInfo(textPath).fileName();
    QFile file(textPath);
    if (!file.open(QIODevice::ReadOnly)) {
        parsed.refusal = refused(ReadStatus::NoText,
                                 QStringLiteral("Não foi possível ler o arquivo %1.").arg(fileName) + notRead());
        return parsed;
    }
    const qint64 size = file.size();
    // The size is checked before reading, so an oversized file is refused without being loaded.
    if (size > MaxIssueTextBytes) {
        parsed.refusal = tooLarge(fileName, textSize(size));
        return parsed;
    }
    {
        const QByteArray bytes = file.readAll(); // released once parsed
        file.close();
        parsed.issue = parseIssueBytes(bytes);
    }
    // The parser's findings are checked in a fixed order and only the first applies: a text cut
    // mid-character, then a text that is neither UTF-8 nor Windows-1252, then too many items, then
    // no items at all.
    if (parsed.issue.unreadable == UnreadableText::CutShort)
        parsed.refusal = refused(ReadStatus::CutShort,
                                 QStringLiteral("O arquivo %1 está incompleto: termina no meio de um caractere %2, "
                                                "como um arquivo cortado ao ser copiado ou baixado.")
                                         .arg(fileName, parsed.issue.cutEncoding)
                                     + notRead());
    else if (parsed.issue.unreadable == UnreadableText::NotText)
        parsed.refusal = refused(ReadStatus::NotText,
                                 QStringLiteral("O arquivo %1 não é um texto em UTF-8 nem em Windows-1252: %2 de seus "
                                                "%3 bytes são nulos. Um texto em UTF-16 ou UTF-32 é lido quando "
                                                "começa pela sua marca de ordem de bytes.")
                                         .arg(fileName, text::formatNumber(double(parsed.issue.nulBytes), 0),
                                              text::formatNumber(double(size), 0))
                                     + notRead());
    else if (parsed.issue.tooManyItems)
        parsed.refusal = tooLarge(
            fileName, QStringLiteral("o texto traz mais de %1 despachos").arg(text::formatNumber(MaxIssueItems, 0)));
    else if (parsed.issue.items.empty())
        parsed.refusal = refused(ReadStatus::NotAnIssue,
                                 QStringLiteral("O arquivo %1 não é uma Revista de Patentes do INPI: nenhum despacho "
                                                "encontrado.")
                                         .arg(fileName)
                                     + notRead());
    return parsed;
}

// The number and date the issue is stored under: the header's, or (with a
// typed date) the archive name's number and the typed date; or why neither.
struct IssueIdentity {
    std::optional<ReadOutcome> refusal;
    QString number;
    QDate date;
};

IssueIdentity issueIdentity(const IssueText& issue, const ReadRequest& request)
{
    IssueIdentity identity;
    // The archive name's number and the typed date are set first, so with a typed date they are
    // returned as they are and no header check runs.
    identity.number = issueNumberFromArchiveName(request.archivePath);
    identity.date = request.typedIssueDate;
    if (request.typedDate)
        return identity;
    const std::optional<IssueHeader>& header = issue.header;
    // A header that is present but has an empty NumRevista refuses the reading, quoting the header
    // line and its number field.
    if (header && header->NumRevista.isEmpty()) {
        identity.refusal = refused(ReadStatus::BadHeader,
                                   QStringLiteral("O cabeçalho da revista (\"%1\") traz o número %2: o número de uma "
                                                  "revista tem de 1 a 5 algarismos.")
                                           .arg(issue.headerLine.trimmed(), header->number)
                                       + notRead());
        return identity;
    }
    // A date where the header puts it, that no calendar has.
    static const QRegularExpression dateShaped(QStringLiteral("(?<![0-9])[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}(?![0-9])"));
    // Looked for only when the header's date is invalid: a day/month/year text that names no real
    // day gets this message instead of the general missing-date one.
    const QRegularExpressionMatch impossible =
        header && !header->DataRevista.isValid() ? dateShaped.match(issue.headerLine) : QRegularExpressionMatch();
    if (impossible.hasMatch()) {
        identity.refusal = refused(ReadStatus::NoIssueDate,
                                   QStringLiteral("O cabeçalho da revista (\"%1\") traz a data %2, que não existe.\n"
                                                  "Marque \"Usar Data da Revista digitada manualmente\" e digite a "
                                                  "data da revista.")
                                           .arg(issue.headerLine.trimmed(), impossible.captured(0))
                                       + notRead(),
                                   ui::Icon::Exclamation);
        return identity;
    }
    // With no header, or a header with no date-shaped text, the user is asked to type the date.
    if (!header || !header->DataRevista.isValid()) {
        identity.refusal = refused(ReadStatus::NoIssueDate,
                                   QStringLiteral("A data da revista não foi encontrada no cabeçalho do arquivo.\n"
                                                  "Marque \"Usar Data da Revista digitada manualmente\" e digite a "
                                                  "data da revista.")
                                       + notRead(),
                                   ui::Icon::Exclamation);
        return identity;
    }
    // The range check may find no fault. The number and date are set either way, and they are used
    // only when there is no refusal.
    identity.refusal = dateOutOfRange(header->DataRevista, request.today, ReadStatus::BadHeader);
    identity.number = header->NumRevista;
    identity.date = header->DataRevista;
    return identity;
}

// Whether the issue is read under `number` when that is not the archive
// name's: the user is asked, and without a way to ask it is not.
bool numberConfirmed(const IssueText& issue, const QString& number, const ReadRequest& request)
{
    const QString archiveNumber = issueNumberFromArchiveName(request.archivePath);
    // Only the digits after the first character are compared, so "P02861" and "P2861" agree and no
    // question is asked.
    if (number.mid(1).toInt() == archiveNumber.mid(1).toInt())
        return true;
    const ui::Message question{QStringLiteral("O arquivo %1 traz no cabeçalho a revista %2 (\"%3\"), não a %4.\n\n"
                                              "Lê a revista como %2 ?")
                                   .arg(QFileInfo(request.archivePath).fileName(), number,
                                        issue.headerLine.trimmed(), archiveNumber),
                               readTitle(), ui::Icon::Exclamation, ui::Buttons::YesNo};
    // With no confirmNumber callback the answer is no, and the reading is declined.
    return request.confirmNumber && request.confirmNumber(question);
}

} // namespace

QString readTitle()
{
    return QStringLiteral("Leitura de Revista");
}

std::optional<ui::Message> archiveNameRefusal(const QString& archivePath)
{
    // The archive name yields an issue number or an empty text; an empty text means the name does
    // not fit the Pxxxx.zip pattern.
    if (!issueNumberFromArchiveName(archivePath).isEmpty())
        return std::nullopt;
    return ui::Message{QStringLiteral("Arquivo não é de Revista do INPI (Pxxxx.zip) !"),
                       QStringLiteral("Leitura de Revista INPI"), ui::Icon::Critical, ui::Buttons::Ok};
}

ReadOutcome LeRevista(db::Database& db, const ReadRequest& request, const Progress& progress)
{
    if (auto refusal = requestRefusal(request))
        return *refusal;

    const QString folder = request.txtFolder;
    // The folder is created if needed and emptied of text files before unpacking, so a leftover
    // file cannot pass the existence check after unpacking. If a text file stays, the reading
    // stops here.
    if (!text::makeOfficeFolder(folder) || !removeTextFiles(folder))
        return refused(ReadStatus::TxtFolder,
                       QStringLiteral("Não foi possível esvaziar a pasta %1 dos arquivos de texto.")
                               .arg(QDir::toNativeSeparators(folder))
                           + notRead());
    const TextFilesCleanup cleanup(folder);

    const UnpackedText unpacked = unpackIssueText(request.archivePath, folder);
    if (unpacked.refusal)
        return *unpacked.refusal;
    const ParsedIssue parsed = parseIssueFile(unpacked.path);
    if (parsed.refusal)
        return *parsed.refusal;
    const IssueIdentity identity = issueIdentity(parsed.issue, request);
    if (identity.refusal)
        return *identity.refusal;
    if (auto refusal = codeTooLong(parsed.issue.items))
        return *refusal;
    // Declined carries no message, because the user has already answered the question.
    if (!numberConfirmed(parsed.issue, identity.number, request)) {
        ReadOutcome outcome;
        outcome.status = ReadStatus::Declined;
        return outcome;
    }

    // The callback receives the number and date before anything is written, and it is called even
    // if storing then fails.
    if (request.issueKnown)
        request.issueKnown(identity.number, identity.date);
    try {
        storeIssue(db, identity.number, identity.date, parsed.issue.items, progress);
    } catch (const db::DbError& e) {
        // A database error becomes a refusal; storeIssue commits only after its last insert.
        return refused(ReadStatus::DatabaseError,
                       QStringLiteral("A revista não pôde ser gravada: %1").arg(e.message()) + notRead());
    }

    ReadOutcome outcome;
    outcome.status = ReadStatus::Done;
    outcome.message = {QStringLiteral("Final de Leitura"), readTitle(), ui::Icon::None, ui::Buttons::Ok};
    // A successful reading still passes on any message the unpacking gave.
    outcome.unzipWarning = unpacked.unzipMessage;
    outcome.NumRevista = identity.number;
    outcome.DataRevista = identity.date;
    outcome.items = static_cast<int>(parsed.issue.items.size());
    return outcome;
}

namespace {

// The page cache the reading of `items` needs so that its inserts never spill
// to the file midway (which makes a large issue cost more than its size):
// about 4 KiB an item, never less than the connection has. SQLite takes the
// memory only as pages are used; the connection's own size comes back after
// the reading.
class ReadingCache {
public:
    // cache_size is in pages when positive and in KiB when negative. The comparison puts both into
    // negative KiB, counting a page as 4 KiB.
    ReadingCache(db::Database& db, std::size_t items) : m_db(db)
    {
        m_before = db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
        // For 10000 items this is -40000, about 40 MB; against SQLite's default of -2000, the
        // cache is widened.
        const qint64 wanted = -qint64(items) * 4; // negative: KiB
        const qint64 beforeKiB = m_before < 0 ? m_before : -m_before * 4;
        // More negative means larger. When the connection already has at least as much, m_before
        // becomes 0 and the destructor leaves the size alone.
        if (wanted < beforeKiB)
            set(wanted);
        else
            m_before = 0;
    }
    ~ReadingCache()
    {
        if (m_before != 0) {
            // A destructor must not throw, so a failed restore is swallowed.
            try {
                set(m_before);
            } catch (const db::DbError&) {
                // The connection keeps the larger cache: only memory.
            }
        }
    }
    ReadingCache(const ReadingCache&) = delete;
    ReadingCache& operator=(const ReadingCache&) = delete;

private:
    void set(qint64 size) { m_db.execute(QStringLiteral("PRAGMA cache_size = %1").arg(size)); }

    db::Database& m_db;
    qint64 m_before = 0;
};

} // namespace

void storeIssue(db::Database& db, const QString& NumRevista, const QDate& DataRevista,
                const std::vector<IssueItem>& items, const Progress& progress)
{
    // The cache guard is made before the transaction, so it is destroyed after it and restores the
    // size once the transaction has ended.
    const ReadingCache cache(db, items.size());
    db::Transaction transaction(db);
    // The delete of the old rows and the inserts of the new ones share the transaction, which is
    // committed only after the last row.
    db.execute(QStringLiteral("DELETE FROM Revista"));
    db::Statement insert(db.nativeHandle(),
                         QStringLiteral("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, Despacho, Patente, "
                                        "pedido, pat_ped, data_depósito, data_publicação, data_Concessão, Depositante, "
                                        "Titular, Procurador, classinternacional, ClassNacional, Unionista, Título, "
                                        "Resumo, complemento, Decisão, texto) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Empty texts are stored as nulls, never as empty strings.
    const auto text = [&insert](int index, const QString& value) {
        if (value.isEmpty())
            insert.bindNull(index);
        else
            insert.bindText(index, value);
    };
    // The number and date are the same for every row, so they are bound once. The loop rebinds
    // only 3 to 21 and relies on reset keeping the first two bound.
    text(1, NumRevista);
    insert.bindDate(2, DataRevista);
    const int total = static_cast<int>(items.size());
    int done = 0;
    for (const IssueItem& item : items) {
        insert.bindInt(3, item.OrdemProc);
        text(4, item.Despacho);
        text(5, item.Patente);
        text(6, item.pedido);
        text(7, item.pat_ped);
        insert.bindDate(8, item.data_depósito);
        insert.bindDate(9, item.data_publicação);
        insert.bindDate(10, item.data_Concessão);
        text(11, item.Depositante);
        text(12, item.Titular);
        text(13, item.Procurador);
        text(14, item.classinternacional);
        text(15, item.ClassNacional);
        text(16, item.Unionista);
        text(17, item.Título);
        text(18, item.Resumo);
        text(19, item.complemento);
        text(20, item.Decisão);
        text(21, item.texto);
        insert.step();
        insert.reset();
        // Progress is reported after each insert, counting from 1 up to the number of items, on
        // the calling thread.
        if (progress)
            progress(++done, total);
    }
    transaction.commit();
}

} // namespace orv::gazette
