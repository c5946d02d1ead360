#include "registers/processes/ChildRows.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

namespace orv::processes {

namespace {

// The classification and root tables of a register and their key field.
struct ChildTables {
    QString classifications;
    QString roots;
    QString keyField;
};

ChildTables childTablesOf(Register reg)
{
    if (reg == Register::Patents)
        return {QStringLiteral("ClassificPatentes"), QStringLiteral("PchavePatentes"),
                QStringLiteral("Nat_Número_Patente")};
    return {QStringLiteral("ClassificDesenhos"), QStringLiteral("PchaveDesenhos"), QStringLiteral("Nat_Número_Desenho")};
}

} // namespace

void clearScratchTables(db::Database& db)
{
    db::createProcessScratchTables(db);
    db::Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM PrioridadesTemp"));
    db.execute(QStringLiteral("DELETE FROM ClassificTemp"));
    db.execute(QStringLiteral("DELETE FROM PchaveTemp"));
    transaction.commit();
}

void loadChildRows(db::Database& db, Register reg, const QString& nature, const QString& number)
{
    const QString key = FormataChaveProcesso(nature, number);
    const ChildTables tables = childTablesOf(reg);
    // Table and field names below are the register's own, never typed text.
    clearScratchTables(db);
    db::Transaction transaction(db);
    db.execute(QStringLiteral("INSERT INTO PrioridadesTemp (Data_Prioridade, País_Prioridade, Num_Prioridade, sigla) "
                              "SELECT Data_Prioridade, País_Prioridade, Num_Prioridade, sigla FROM Prioridades "
                              "WHERE nat_patente = ? AND número_patente = ? ORDER BY rowid"),
               {nature, priorityNumber(reg, nature, number)});
    db.execute(QStringLiteral("INSERT INTO ClassificTemp (nat_número, classificação, Descrição) "
                              "SELECT ?, classificação, Descrição FROM %1 WHERE %2 = ? ORDER BY rowid")
                   .arg(tables.classifications, tables.keyField),
               {key, key});
    db.execute(QStringLiteral("INSERT INTO PchaveTemp (nat_número, classificação) "
                              "SELECT ?, classificação FROM %1 WHERE %2 = ? ORDER BY rowid")
                   .arg(tables.roots, tables.keyField),
               {key, key});
    transaction.commit();
}

void deleteChildRows(db::Database& db, Register reg, const QString& nature, const QString& number)
{
    const QString key = FormataChaveProcesso(nature, number);
    const ChildTables tables = childTablesOf(reg);
    db::Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM Prioridades WHERE nat_patente = ? AND número_patente = ?"),
               {nature, priorityNumber(reg, nature, number)});
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tables.classifications, tables.keyField), {key});
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tables.roots, tables.keyField), {key});
    transaction.commit();
}

void saveChildRows(db::Database& db, Register reg, const QString& nature, const QString& number)
{
    const QString key = FormataChaveProcesso(nature, number);
    const QString priority = priorityNumber(reg, nature, number);
    const ChildTables tables = childTablesOf(reg);
    db::createProcessScratchTables(db);
    db::Transaction transaction(db);
    deleteChildRows(db, reg, nature, number);
    db.execute(QStringLiteral("INSERT INTO Prioridades (número_patente, nat_patente, Data_Prioridade, "
                              "País_Prioridade, sigla, Num_Prioridade) SELECT ?, ?, Data_Prioridade, "
                              "País_Prioridade, sigla, Num_Prioridade FROM PrioridadesTemp ORDER BY rowid"),
               {priority, nature});
    db.execute(QStringLiteral("INSERT INTO %1 (%2, classificação, Descrição) "
                              "SELECT ?, classificação, Descrição FROM ClassificTemp ORDER BY rowid")
                   .arg(tables.classifications, tables.keyField),
               {key});
    db.execute(QStringLiteral("INSERT INTO %1 (%2, classificação) SELECT ?, classificação FROM PchaveTemp ORDER BY rowid")
                   .arg(tables.roots, tables.keyField),
               {key});
    transaction.commit();
}

} // namespace orv::processes
