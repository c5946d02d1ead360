/*
 * Reads, compares, copies and writes the three kinds of child rows of a patent or design process:
 * priorities, classifications and roots. loadChildRows empties the scratch tables, copies a
 * process's stored rows into them and returns a ChildImage of what it copied. The grids then edit
 * the scratch tables through putScratchRows and readScratchRows, and saveChildRows deletes the
 * stored rows and copies the scratch rows back. Before a save or delete, childRowsUnchanged or
 * processUnchanged re-read the stored rows and compare them with the loaded image. Every copy and
 * read orders by rowid, so row order survives each round trip.
 */
#include "registers/processes/ChildRows.h"

#include "platform/db/Database.h"
#include "platform/db/RowImage.h"
#include "platform/db/Schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace orv::processes {

namespace {

// The classification and root tables of a register and their key field.
struct ChildTables {
    QString classifications;
    QString roots;
    QString keyField;
};

// Patents get the patent tables; any other register value gets the design tables.
ChildTables childTablesOf(Register reg)
{
    if (reg == Register::Patents)
        return {QStringLiteral("ClassificPatentes"), QStringLiteral("PchavePatentes"),
                QStringLiteral("Nat_Número_Patente")};
    return {QStringLiteral("ClassificDesenhos"), QStringLiteral("PchaveDesenhos"), QStringLiteral("Nat_Número_Desenho")};
}

// Two nulls match, and a null never matches a value. Other values compare as text, so the integer
// 1 and the text "1" match, while "abc" and "ABC" do not.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (db::isNull(a) || db::isNull(b))
        return db::isNull(a) == db::isNull(b);
    return a.toString() == b.toString();
}

// Rows match position by position: the same rows in another order, or one extra row, make the
// lists differ.
bool sameRows(const QList<QVariantList>& a, const QList<QVariantList>& b)
{
    if (a.size() != b.size())
        return false;
    for (int r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size())
            return false;
        for (int c = 0; c < a[r].size(); ++c)
            if (!sameValue(a[r][c], b[r][c]))
                return false;
    }
    return true;
}

// Copies each result row into a list of its column values, in the order the query returns them; a
// query with no rows gives an empty list.
QList<QVariantList> rowsOf(db::Database& db, const QString& sql, const QVariantList& params)
{
    QSqlQuery q = db.query(sql, params);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < q.record().count(); ++c)
            row << q.value(c);
        rows << row;
    }
    return rows;
}

} // namespace

bool ChildImage::operator==(const ChildImage& other) const
{
    return sameRows(priorities, other.priorities) && sameRows(classifications, other.classifications)
           && sameRows(roots, other.roots);
}

// Uses the same columns and rowid order that loadChildRows copies with, so an image read right
// after a load equals the one the load returned. Priorities are found by nature and priority
// number, the other two kinds by the formatted process key in the register's key field.
ChildImage readChildImage(db::Database& db, Register reg, const QString& nature, const QString& number)
{
    const QString key = FormataChaveProcesso(nature, number);
    const ChildTables tables = childTablesOf(reg);
    ChildImage image;
    image.priorities = rowsOf(db,
                              QStringLiteral("SELECT Data_Prioridade, País_Prioridade, Num_Prioridade, sigla "
                                             "FROM Prioridades WHERE nat_patente = ? AND número_patente = ? "
                                             "ORDER BY rowid"),
                              {nature, priorityNumber(reg, nature, number)});
    image.classifications =
        rowsOf(db,
               QStringLiteral("SELECT classificação, Descrição FROM %1 WHERE %2 = ? ORDER BY rowid")
                   .arg(tables.classifications, tables.keyField),
               {key});
    image.roots = rowsOf(db,
                         QStringLiteral("SELECT classificação FROM %1 WHERE %2 = ? ORDER BY rowid")
                             .arg(tables.roots, tables.keyField),
                         {key});
    return image;
}

bool childRowsUnchanged(db::Database& db, Register reg, const QString& nature, const QString& number,
                        const ChildImage& loaded)
{
    return readChildImage(db, reg, nature, number) == loaded;
}

// The main-row check and the child-row read run in one transaction, so both are read as one state.
bool processUnchanged(db::Database& db, const db::RowImage& row, Register reg, const QString& nature,
                      const QString& number, const ChildImage& loaded)
{
    db::Transaction transaction(db);
    const bool unchanged = db::isUnchanged(db, row) && childRowsUnchanged(db, reg, nature, number, loaded);
    transaction.commit();
    return unchanged;
}

// Roots is the fall-through: any kind the first two cases do not match returns the roots list.
const QList<QVariantList>& rowsOfKind(const ChildImage& image, ChildKind kind)
{
    switch (kind) {
    case ChildKind::Priorities: return image.priorities;
    case ChildKind::Classifications: return image.classifications;
    case ChildKind::Roots: break;
    }
    return image.roots;
}

// Makes the scratch tables first, so a read before any load finds empty tables.
ChildImage readScratchRows(db::Database& db)
{
    db::createProcessScratchTables(db);
    ChildImage image;
    image.priorities = rowsOf(db,
                              QStringLiteral("SELECT Data_Prioridade, País_Prioridade, Num_Prioridade, sigla "
                                             "FROM PrioridadesTemp ORDER BY rowid"),
                              {});
    image.classifications =
        rowsOf(db, QStringLiteral("SELECT classificação, Descrição FROM ClassificTemp ORDER BY rowid"), {});
    image.roots = rowsOf(db, QStringLiteral("SELECT classificação FROM PchaveTemp ORDER BY rowid"), {});
    return image;
}

// Deletes and reinserts the whole kind inside one transaction, so the table never keeps a
// half-written set. A column missing from a short row goes in as null, because QList::value
// returns a default QVariant past the end. Priority rows have no key column, while classification
// and root rows take `key` as their nat_número.
void putScratchRows(db::Database& db, ChildKind kind, const QList<QVariantList>& rows, const QString& key)
{
    db::createProcessScratchTables(db);
    db::Transaction transaction(db);
    switch (kind) {
    case ChildKind::Priorities:
        db.execute(QStringLiteral("DELETE FROM PrioridadesTemp"));
        for (const QVariantList& row : rows)
            db.execute(QStringLiteral("INSERT INTO PrioridadesTemp (Data_Prioridade, País_Prioridade, "
                                      "Num_Prioridade, sigla) VALUES (?, ?, ?, ?)"),
                       {row.value(0), row.value(1), row.value(2), row.value(3)});
        break;
    case ChildKind::Classifications:
        db.execute(QStringLiteral("DELETE FROM ClassificTemp"));
        for (const QVariantList& row : rows)
            db.execute(QStringLiteral("INSERT INTO ClassificTemp (nat_número, classificação, Descrição) "
                                      "VALUES (?, ?, ?)"),
                       {key, row.value(0), row.value(1)});
        break;
    case ChildKind::Roots:
        db.execute(QStringLiteral("DELETE FROM PchaveTemp"));
        for (const QVariantList& row : rows)
            db.execute(QStringLiteral("INSERT INTO PchaveTemp (nat_número, classificação) VALUES (?, ?)"),
                       {key, row.value(0)});
        break;
    }
    transaction.commit();
}

void clearScratchTables(db::Database& db)
{
    db::createProcessScratchTables(db);
    db::Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM PrioridadesTemp"));
    db.execute(QStringLiteral("DELETE FROM ClassificTemp"));
    db.execute(QStringLiteral("DELETE FROM PchaveTemp"));
    transaction.commit();
}

ChildImage loadChildRows(db::Database& db, Register reg, const QString& nature, const QString& number)
{
    const QString key = FormataChaveProcesso(nature, number);
    const ChildTables tables = childTablesOf(reg);
    // Table and field names below are the register's own, never typed text.
    clearScratchTables(db);
    // Clearing commits in its own transaction first. The copies and the image read then share this
    // one, so the image comes from the same state the copies were taken from.
    db::Transaction transaction(db);
    db.execute(QStringLiteral("INSERT INTO PrioridadesTemp (Data_Prioridade, País_Prioridade, Num_Prioridade, sigla) "
                              "SELECT Data_Prioridade, País_Prioridade, Num_Prioridade, sigla FROM Prioridades "
                              "WHERE nat_patente = ? AND número_patente = ? ORDER BY rowid"),
               {nature, priorityNumber(reg, nature, number)});
    // The key is bound twice: once as the nat_número written into every copied row, and once to
    // find the process's rows.
    db.execute(QStringLiteral("INSERT INTO ClassificTemp (nat_número, classificação, Descrição) "
                              "SELECT ?, classificação, Descrição FROM %1 WHERE %2 = ? ORDER BY rowid")
                   .arg(tables.classifications, tables.keyField),
               {key, key});
    db.execute(QStringLiteral("INSERT INTO PchaveTemp (nat_número, classificação) "
                              "SELECT ?, classificação FROM %1 WHERE %2 = ? ORDER BY rowid")
                   .arg(tables.roots, tables.keyField),
               {key, key});
    ChildImage image = readChildImage(db, reg, nature, number);
    transaction.commit();
    return image;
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

// Deletes the rows stored under the nature and number given, then copies every scratch row in, all
// in one transaction. On a renumbering these are the new nature and number, so rows under the old
// number are left for the caller to remove.
void saveChildRows(db::Database& db, Register reg, const QString& nature, const QString& number)
{
    const QString key = FormataChaveProcesso(nature, number);
    const QString priority = priorityNumber(reg, nature, number);
    const ChildTables tables = childTablesOf(reg);
    db::createProcessScratchTables(db);
    db::Transaction transaction(db);
    deleteChildRows(db, reg, nature, number);
    // The INSERT list differs from PrioridadesTemp's order and the SELECT list follows it, so the
    // bound priority number goes to número_patente and the nature to nat_patente.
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
