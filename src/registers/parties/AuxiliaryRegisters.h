#pragma once

// The rules of the small registers kept in grids (attorney offices, natures,
// folders, keyword groups, contracts and software programs), apart from
// their windows so they can be tested on a database alone.
//
// Every multi-row write takes its own Transaction: called while the
// grid holds one (around its own write of the row), it becomes a
// savepoint of that one. Database failures arrive as orv::db::DbError.

#include <QString>
#include <QVariant>

namespace orv::db {
class Database;
} // namespace orv::db

namespace orv {

// What checking a typed cell gives: refused with a message (critical icon,
// the given title, empty for the program's), or accepted with the value the
// cell keeps (which may differ from what was typed: "s" becomes "SIM").
struct CellVerdict {
    bool accepted = true;
    QVariant value;
    QString message;
    QString title;

    static CellVerdict accept(const QVariant& value) { return {true, value, {}, {}}; }
    static CellVerdict refuse(const QString& message, const QString& title = {})
    {
        return {false, {}, message, title};
    }
};

// ---- attorney offices ------------------------------------------------------
CellVerdict checkOfficeCell(int col, const QString& text);

// ---- natures ---------------------------------------------------------------
inline const QString NaturesTitle = QStringLiteral("Cadastro de Naturezas");
// Column 0 is looked up in `Natureza` without regard to case.
CellVerdict checkNatureCell(db::Database& db, int col, const QString& text);

// ---- folders ---------------------------------------------------------------
inline const QString FoldersTitle = QStringLiteral("Pastas");
CellVerdict checkFolderCell(db::Database& db, int col, const QVariant& value);
bool folderHasProcesses(db::Database& db, const QString& code);
// "Pasta não pode ser excluída ! " LF CR "Existem Processos associados a ela !"
QString folderInUseMessage();
// Moves every process of folder `oldCode` to `newCode` in PatentesDesenhos,
// Patentes and DesenhoIndustrial, in that order; the number of index rows moved.
int moveFolderProcesses(db::Database& db, const QString& oldCode, const QString& newCode);
// Puts the process `key` into `folder`, or takes it out when it is there
// already, in its index row and in its register row (when it has one: a
// contract has none). The folder it is in afterwards (null: none); null as
// well, and nothing written, when the key has no index row.
QVariant toggleProcessFolder(db::Database& db, const QString& key, const QString& folder);
// Takes the process `key` out of `folder` in its register row and its index
// row; both rows stay. False, changing nothing, when its index row is no
// longer in that folder (another station moved it meanwhile).
bool takeProcessOutOfFolder(db::Database& db, const QString& key, bool isPatent, const QString& folder);

// ---- keyword groups --------------------------------------------------------
CellVerdict checkKeyword(const QString& text);
// Deletes the keywords of group `group` (the caller deletes the group row
// within the same transaction); the number deleted.
int deleteGroupKeywords(db::Database& db, qint64 group);

// ---- contracts and software programs ----------------------------------------
inline const QString ContractsTitle = QStringLiteral("Cadastro de Contratos e Programas de Computador");
// `previous` is the cell's value before the edit.
CellVerdict checkContractCell(db::Database& db, int col, const QString& text, const QVariant& previous);
// The index row of a contract written with its Contratos row: a new one for a
// new contract (`oldNumber` null), renamed when the number changed (added
// when it was missing). Only rows of neither register are touched: a patent
// or design key that happens to read the same stays as it is.
void mirrorContractNumber(db::Database& db, const QVariant& oldNumber, const QString& newNumber);
void deleteContractIndexRow(db::Database& db, const QString& number);
// "Deleta o Processo de Contrato123 ?"
QString contractDeleteQuestion(const QString& type, const QString& number);

} // namespace orv
