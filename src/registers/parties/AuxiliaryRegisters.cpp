/*
 * Checks the cells typed into the small grid registers and makes the database writes that go with
 * them. Each check returns a CellVerdict: either a refusal with a message, or the value the cell
 * should keep, which may be a normalised form of what was typed. Duplicate checks go through
 * anyRow against the register's own table. A process's folder is stored twice, in its
 * PatentesDesenhos index row and in its Patentes or DesenhoIndustrial row, so the folder writes
 * change both inside one Transaction. A contract's index row is the PatentesDesenhos row with both
 * ispatente and isdesenho at 0.
 */
#include "registers/parties/AuxiliaryRegisters.h"

#include "platform/db/Database.h"

#include <QSqlQuery>

namespace orv {

namespace {

// Whether the query finds a row.
bool anyRow(db::Database& db, const QString& sql, const QVariantList& params)
{
    // A query that finds nothing gives a null scalar, so any row selecting a non-null value counts
    // as found.
    return !db::isNull(db.scalar(sql, params));
}

// The register row of a process: table and key field.
struct RegisterRow {
    QString table;
    QString keyField;
};

// A patent's row is keyed by nat_número_patente in Patentes; any other process is keyed by
// nat_número_desenho in DesenhoIndustrial.
RegisterRow registerOf(bool isPatent)
{
    return isPatent ? RegisterRow{QStringLiteral("Patentes"), QStringLiteral("nat_número_patente")}
                    : RegisterRow{QStringLiteral("DesenhoIndustrial"), QStringLiteral("nat_número_desenho")};
}

void setRegisterFolder(db::Database& db, const QString& key, bool isPatent, const QVariant& folder)
{
    const RegisterRow r = registerOf(isPatent);
    // Only the table and field names are spliced into the text, and both come from registerOf; the
    // folder and key go in as bound parameters, so a null folder clears CodPasta.
    db.execute(QStringLiteral("UPDATE %1 SET CodPasta = ? WHERE %2 = ?").arg(r.table, r.keyField), {folder, key});
}

} // namespace

// ---- attorney offices ------------------------------------------------------

CellVerdict checkOfficeCell(int col, const QString& text)
{
    // Column 0 is the office code and is capped at 5 characters; every other column is held to the
    // 50-character name limit.
    if (col == 0 && text.size() > 5)
        return CellVerdict::refuse(QStringLiteral("Código não pode ter mais de 5 caracteres !"));
    if (col != 0 && text.size() > 50)
        return CellVerdict::refuse(QStringLiteral("Nome do Escritório não pode ter mais de 50 caracteres !"));
    return CellVerdict::accept(text);
}

// ---- natures ---------------------------------------------------------------

CellVerdict checkNatureCell(db::Database& db, int col, const QString& text)
{
    switch (col) {
    case 0:
        // The code must be exactly 2 characters, so "A" and "ABC" are both refused before the
        // database is asked.
        if (text.size() != 2)
            return CellVerdict::refuse(QStringLiteral("Código de Natureza tem que ter 2 caracteres !"), NaturesTitle);
        if (anyRow(db, QStringLiteral("SELECT 1 FROM Natureza WHERE Código_Natureza = ?"), {text}))
            return CellVerdict::refuse(QStringLiteral("Código de NAtureza já existente !"), NaturesTitle);
        return CellVerdict::accept(text);
    case 1:
        if (text.size() > 50)
            return CellVerdict::refuse(QStringLiteral("Descrição de Natureza pode ter no máximo 50 caracteres !"),
                                       NaturesTitle);
        return CellVerdict::accept(text);
    case 2:
    case 3: {
        // The column shows SIM or NÃO: typed whole, they are S and N too.
        const QString mark = text.toUpper();
        // The input is upper-cased before the compare, so "s" and "sim" both give SIM, and "n" or
        // "não" give NÃO.
        if (mark == QStringLiteral("S") || mark == QStringLiteral("SIM"))
            return CellVerdict::accept(QStringLiteral("SIM"));
        if (mark == QStringLiteral("N") || mark == QStringLiteral("NÃO"))
            return CellVerdict::accept(QStringLiteral("NÃO"));
        return CellVerdict::refuse(QStringLiteral("Digite apenas 'S' ou 'N' !"), NaturesTitle);
    }
    default:
        return CellVerdict::accept(text);
    }
}

// ---- folders ---------------------------------------------------------------

CellVerdict checkFolderCell(db::Database& db, int col, const QVariant& value)
{
    // A null value is checked as empty text, so a blank code in column 0 is refused.
    const QString text = db::isNull(value) ? QString() : value.toString();
    if (col != 0) {
        if (text.size() > 50)
            return CellVerdict::refuse(QStringLiteral("descrição da Pasta não pode ter mais de 50 caracteres !"));
        // A description column keeps the value exactly as given, which can be null; only the code
        // column is replaced with its text.
        return CellVerdict::accept(value);
    }
    if (text.isEmpty())
        return CellVerdict::refuse(QStringLiteral("Código da Pasta não pode ficar em branco !"));
    if (text.size() > 20)
        return CellVerdict::refuse(QStringLiteral("Código da Pasta não pode ter mais de 20 caracteres !"));
    // The duplicate check runs only after the blank and length checks have passed.
    if (anyRow(db, QStringLiteral("SELECT 1 FROM Pastas WHERE CodPasta = ?"), {text}))
        return CellVerdict::refuse(QStringLiteral("Código de Pasta já existente !"), FoldersTitle);
    return CellVerdict::accept(text);
}

bool folderHasProcesses(db::Database& db, const QString& code)
{
    // A folder counts as used as soon as any index row names it; the register tables are not
    // consulted.
    return anyRow(db, QStringLiteral("SELECT 1 FROM PatentesDesenhos WHERE CodPasta = ?"), {code});
}

QString folderInUseMessage()
{
    return QStringLiteral("Pasta não pode ser excluída ! \n\rExistem Processos associados a ela !");
}

int moveFolderProcesses(db::Database& db, const QString& oldCode, const QString& newCode)
{
    // All three updates share one transaction, so the index rows and the register rows either all
    // move or none does.
    db::Transaction tx(db);
    const int moved =
        db.execute(QStringLiteral("UPDATE PatentesDesenhos SET CodPasta = ? WHERE CodPasta = ?"), {newCode, oldCode});
    db.execute(QStringLiteral("UPDATE Patentes SET CodPasta = ? WHERE CodPasta = ?"), {newCode, oldCode});
    db.execute(QStringLiteral("UPDATE DesenhoIndustrial SET CodPasta = ? WHERE CodPasta = ?"), {newCode, oldCode});
    tx.commit();
    return moved;
}

QVariant toggleProcessFolder(db::Database& db, const QString& key, const QString& folder)
{
    db::Transaction tx(db);
    // If several index rows share the key, only the one with the lowest rowid is read and updated.
    QSqlQuery row = db.query(
        QStringLiteral("SELECT rowid, CodPasta, ispatente FROM PatentesDesenhos WHERE num_patente_desenho = ? "
                       "ORDER BY rowid LIMIT 1"),
        {key});
    // Returning here, before commit, means nothing is written when the key has no index row.
    if (!row.next())
        return {};
    const qint64 rowid = row.value(0).toLongLong();
    const QVariant current = row.value(1);
    const bool isPatent = row.value(2).toInt() != 0;
    // Closes the read before the updates run on the same connection.
    row.finish();
    // Already in this folder: out of it; otherwise into it, leaving any other.
    const bool inThisFolder = !db::isNull(current) && current.toString() == folder;
    // Example: current "P1" and folder "P1" gives null (taken out); current null or "P2" gives
    // "P1".
    const QVariant next = inThisFolder ? QVariant() : QVariant(folder);
    db.execute(QStringLiteral("UPDATE PatentesDesenhos SET CodPasta = ? WHERE rowid = ?"), {next, rowid});
    // This is called even for a contract, which has no register row; that UPDATE then matches no
    // row.
    setRegisterFolder(db, key, isPatent, next);
    tx.commit();
    return next;
}

bool takeProcessOutOfFolder(db::Database& db, const QString& key, bool isPatent, const QString& folder)
{
    db::Transaction tx(db);
    // Matching on CodPasta as well means a process some other station has already moved elsewhere
    // is left alone, and the early return skips the commit.
    if (db.execute(QStringLiteral("UPDATE PatentesDesenhos SET CodPasta = NULL "
                                  "WHERE num_patente_desenho = ? AND CodPasta = ?"),
                   {key, folder})
        == 0)
        return false;
    const RegisterRow r = registerOf(isPatent);
    // The register row is cleared only if it still names the same folder.
    db.execute(QStringLiteral("UPDATE %1 SET CodPasta = NULL WHERE %2 = ? AND CodPasta = ?").arg(r.table, r.keyField),
               {key, folder});
    tx.commit();
    return true;
}

// ---- keyword groups --------------------------------------------------------

CellVerdict checkKeyword(const QString& text)
{
    if (text.size() > 50)
        return CellVerdict::refuse(QStringLiteral(" Palavra Chave pode ter no máximo 50 caracteres !"));
    return CellVerdict::accept(text);
}

int deleteGroupKeywords(db::Database& db, qint64 group)
{
    // Returns the number of keywords deleted; the group row itself is left for the caller to
    // delete.
    return db.execute(QStringLiteral("DELETE FROM PalavrasChave WHERE NumGrupo = ?"), {group});
}

// ---- contracts and software programs ----------------------------------------

CellVerdict checkContractCell(db::Database& db, int col, const QString& text, const QVariant& previous)
{
    switch (col) {
    case 0: {
        // The type is upper-cased, so "c" is stored as "C".
        const QString type = text.toUpper();
        if (type != QStringLiteral("C") && type != QStringLiteral("P"))
            return CellVerdict::refuse(QStringLiteral("Digite apenas 'C' ou 'P' !"), ContractsTitle);
        return CellVerdict::accept(type);
    }
    case 1:
        if (text.isEmpty())
            return CellVerdict::refuse(QStringLiteral("Número do Processo não pode ficar em branco !"), ContractsTitle);
        if (text.size() > 16)
            return CellVerdict::refuse(QStringLiteral("Tamanho máximo deste campo é de 16 caracteres !"),
                                       ContractsTitle);
        // If the number is unchanged from before the edit, the duplicate lookup is skipped;
        // without this, the row would find itself and be refused.
        if (!db::isNull(previous) && previous.toString() == text)
            return CellVerdict::accept(text);
        if (anyRow(db, QStringLiteral("SELECT 1 FROM Contratos WHERE Processo = ?"), {text}))
            return CellVerdict::refuse(QStringLiteral(" Processo já cadastrado !"), ContractsTitle);
        return CellVerdict::accept(text);
    case 2:
        if (text.size() > 50)
            return CellVerdict::refuse(QStringLiteral("Tamanho máximo deste campo é de 50 caracteres !"),
                                       ContractsTitle);
        return CellVerdict::accept(text);
    default:
        return CellVerdict::accept(text);
    }
}

namespace {

const QString ContractIndexRow =
    QStringLiteral("num_patente_desenho = ? AND ispatente = 0 AND isdesenho = 0");

} // namespace

void mirrorContractNumber(db::Database& db, const QVariant& oldNumber, const QString& newNumber)
{
    db::Transaction tx(db);
    int renamed = 0;
    // A null or empty old number means there is nothing to rename, so renamed stays 0 and a fresh
    // row is inserted.
    if (!db::isNull(oldNumber) && !oldNumber.toString().isEmpty()) {
        // The subquery picks the lowest-rowid contract index row carrying the old number, so only
        // that one row is renamed.
        renamed = db.execute(QStringLiteral("UPDATE PatentesDesenhos SET num_patente_desenho = ? WHERE rowid = "
                                            "(SELECT rowid FROM PatentesDesenhos WHERE %1 ORDER BY rowid LIMIT 1)")
                                 .arg(ContractIndexRow),
                             {newNumber, oldNumber});
    }
    // A new contract, or one whose index row had gone missing.
    if (renamed == 0)
        db.execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho) VALUES (?)"), {newNumber});
    tx.commit();
}

void deleteContractIndexRow(db::Database& db, const QString& number)
{
    // Deletes every contract index row with this number; patent and design rows with the same key
    // do not match the condition.
    db.execute(QStringLiteral("DELETE FROM PatentesDesenhos WHERE %1").arg(ContractIndexRow), {number});
}

QString contractDeleteQuestion(const QString& type, const QString& number)
{
    return QStringLiteral("Deleta o Processo de ")
        + (type == QStringLiteral("C") ? QStringLiteral("Contrato") : QStringLiteral("Programa de Computador"))
        + number + QStringLiteral(" ?");
}

} // namespace orv
