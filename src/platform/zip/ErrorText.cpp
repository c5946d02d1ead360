/*
 * Turns libzip's error codes into Portuguese messages for the program's own messages. libzipText
 * maps each code to one fixed text, and some codes share a text. errorText reads the zip code from
 * a zip_error_t and, when libzip recorded an operating-system error for it, appends that error's
 * own text in parentheses.
 */
#include "platform/zip/LibzipHandle.h"

#include "platform/text/SystemErrors.h"


namespace orv::zip::detail {

namespace {

// Some codes share one text because they mean the same thing to the user: SEEK and TELL are both a
// positioning error, ZLIB and COMPRESSED_DATA are both damaged data. A code not listed keeps its
// number, so 99 gives "erro 99 da biblioteca zip".
QString libzipText(int code)
{
    switch (code) {
    case ZIP_ER_OK:
        return QStringLiteral("nenhum erro");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("arquivo zip dividido em vários volumes, o que não é aceito");
    case ZIP_ER_RENAME:
        return QStringLiteral("não foi possível renomear o arquivo temporário");
    case ZIP_ER_CLOSE:
        return QStringLiteral("não foi possível fechar o arquivo zip");
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return QStringLiteral("erro de posicionamento no arquivo");
    case ZIP_ER_READ:
        return QStringLiteral("erro de leitura");
    case ZIP_ER_WRITE:
        return QStringLiteral("erro de gravação");
    case ZIP_ER_CRC:
        return QStringLiteral("os dados não conferem com a soma de verificação (CRC): arquivo danificado");
    case ZIP_ER_ZIPCLOSED:
        return QStringLiteral("o arquivo zip foi fechado");
    case ZIP_ER_NOENT:
        return QStringLiteral("arquivo não encontrado");
    case ZIP_ER_EXISTS:
        return QStringLiteral("o arquivo já existe");
    case ZIP_ER_OPEN:
        return QStringLiteral("não foi possível abrir o arquivo");
    case ZIP_ER_TMPOPEN:
        return QStringLiteral("não foi possível criar o arquivo temporário");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("dados compactados inválidos: arquivo danificado");
    case ZIP_ER_MEMORY:
        return QStringLiteral("memória insuficiente");
    case ZIP_ER_CHANGED:
        return QStringLiteral("a entrada foi alterada");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("método de compactação não suportado");
    case ZIP_ER_EOF:
        return QStringLiteral("fim inesperado do arquivo: arquivo incompleto");
    case ZIP_ER_INVAL:
        return QStringLiteral("argumento inválido");
    case ZIP_ER_NOZIP:
        return QStringLiteral("não é um arquivo zip");
    case ZIP_ER_INTERNAL:
        return QStringLiteral("erro interno da biblioteca zip");
    case ZIP_ER_INCONS:
        return QStringLiteral("arquivo zip inconsistente: arquivo danificado");
    case ZIP_ER_REMOVE:
        return QStringLiteral("não foi possível excluir o arquivo");
    case ZIP_ER_DELETED:
        return QStringLiteral("a entrada foi excluída");
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("método de criptografia não suportado");
    case ZIP_ER_RDONLY:
        return QStringLiteral("arquivo zip somente para leitura");
    case ZIP_ER_NOPASSWD:
        return QStringLiteral("senha não informada");
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("senha incorreta");
    case ZIP_ER_OPNOTSUPP:
        return QStringLiteral("operação não suportada");
    case ZIP_ER_INUSE:
        return QStringLiteral("recurso ainda em uso");
    case ZIP_ER_CANCELLED:
        return QStringLiteral("operação cancelada");
    default:
        return QStringLiteral("erro %1 da biblioteca zip").arg(code);
    }
}

} // namespace

QString errorText(zip_error_t* error)
{
    // A null error pointer has no code to read, so it is reported as libzip's internal error.
    if (!error)
        return libzipText(ZIP_ER_INTERNAL);
    const int code = zip_error_code_zip(error);
    QString text = libzipText(code);
    // Only a ZIP_ET_SYS system code is an errno value that systemErrorText can describe; a
    // zlib-type code, or a system code of 0, adds nothing. For example, ZIP_ER_OPEN with a system
    // code set gives the "não foi possível abrir o arquivo" text followed by that errno's text in
    // parentheses.
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        text += QStringLiteral(" (%1)").arg(text::systemErrorText(zip_error_code_system(error)));
    return text;
}

} // namespace orv::zip::detail
