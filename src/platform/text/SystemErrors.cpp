/*
 * Puts the system's and Qt's error texts into Portuguese. systemErrorText looks an errno code up
 * in systemTexts. portugueseFileError rewrites a message Qt already wrote: it replaces each
 * English strerror text of the codes in that same table, then each of Qt's own English phrases
 * listed in qtTexts. Both functions share one table, so any code added there is served by both.
 */
#include "platform/text/SystemErrors.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace orv::text {

namespace {

// The errors a file operation meets in an office.
const std::pair<int, const char*> systemTexts[] = {
    {ENOENT, "arquivo ou pasta inexistente"},
    {EACCES, "permissão negada"},
    {EPERM, "operação não permitida"},
    {ENOSPC, "disco cheio"},
    {EDQUOT, "cota de disco excedida"},
    {EIO, "erro de entrada e saída no disco"},
    {EROFS, "disco somente para leitura"},
    {EISDIR, "é uma pasta"},
    {ENOTDIR, "não é uma pasta"},
    {ENOTEMPTY, "a pasta não está vazia"},
    {EEXIST, "o arquivo já existe"},
    {EBUSY, "o arquivo está em uso"},
    {ETXTBSY, "o arquivo está em uso"},
    {ENAMETOOLONG, "nome de arquivo longo demais"},
    {EMFILE, "arquivos abertos demais"},
    {ENFILE, "arquivos abertos demais no sistema"},
    {ENOMEM, "memória insuficiente"},
    {EFBIG, "arquivo grande demais"},
    {ELOOP, "ligações simbólicas demais no caminho"},
    {EXDEV, "o arquivo está em outro disco"},
    {ESTALE, "o arquivo na rede não está mais disponível"},
    {ETIMEDOUT, "a rede não respondeu a tempo"},
    {ENOLCK, "o disco não oferece bloqueios de arquivo"},
    {EOPNOTSUPP, "operação não suportada por este disco"},
    {EINVAL, "argumento inválido"},
    {EAGAIN, "recurso temporariamente indisponível"},
    {EINTR, "operação interrompida"},
};

// Qt's own texts around the system's.
const std::pair<const char*, const char*> qtTexts[] = {
    {"Partial write. Partition full?", "gravação incompleta: o disco está cheio?"},
    {"Unknown error", "erro desconhecido"},
    {"Filename refers to a directory", "o nome é de uma pasta"},
    {"Writing canceled by application", "gravação cancelada pelo programa"},
};

} // namespace

QString systemErrorText(int code)
{
    // The first entry with the code wins, so EBUSY and ETXTBSY both give the same text.
    for (const auto& [known, text] : systemTexts) {
        if (known == code)
            return QString::fromUtf8(text);
    }
    // A code not in the table keeps its number, e.g. 9999 gives "erro 9999 do sistema".
    return QStringLiteral("erro %1 do sistema").arg(code);
}

QString portugueseFileError(const QString& reason)
{
    QString out = reason;
    for (const auto& [code, text] : systemTexts) {
        // The English wording is asked of strerror on each call rather than written out here, so
        // it follows whatever the C library in use returns.
        const QString english = QString::fromLocal8Bit(std::strerror(code));
        // An empty text would match at every position, so it is skipped.
        if (!english.isEmpty())
            out.replace(english, QString::fromUtf8(text), Qt::CaseInsensitive);
    }
    // Qt's own phrases are replaced after the system's, and again without regard to case; a text
    // found in neither table stays as it was.
    for (const auto& [english, text] : qtTexts)
        out.replace(QString::fromLatin1(english), QString::fromUtf8(text), Qt::CaseInsensitive);
    return out;
}

} // namespace orv::text
