/*
 * Builds the keyed queries the gazette browsers use to show a first entry and step one entry
 * forward or back. These are name lists over one column of a table, collision groups ordered by
 * name then number, and issue items ordered by OrdemProc. Each step first finds the current entry
 * by its shown key and then asks for its neighbour, so an unknown key moves nowhere. The file also
 * assembles the party searches' grid SQL and looks up an office process's register kind, an item's
 * text and whether a process is a patent.
 */
#include "gazette/GazetteLists.h"

#include "platform/db/Database.h"

#include <QSqlQuery>

namespace orv::gazette {

namespace {

db::KeyedList groupList()
{
    db::KeyedList keyed;
    keyed.source = collisionGroupList();
    // Names may repeat: the number tells their groups apart.
    keyed.orderBy = QStringList{QStringLiteral("NomeGrupo"), QStringLiteral("NumGrupo")};
    return keyed;
}

CollisionGroup groupOf(const db::RowImage& row)
{
    // NumGrupo is read as a 64-bit number and narrowed to qint32.
    return {qint32(row.value(QStringLiteral("NumGrupo")).toLongLong()), row.value(QStringLiteral("NomeGrupo")).toString()};
}

} // namespace

NameList collisionProcessList()
{
    // In NameList order: the view QryColidencias, the column pat_ped_orig, the table Colidencias.
    return {QStringLiteral("QryColidencias"), QStringLiteral("pat_ped_orig"), QStringLiteral("Colidencias")};
}

// The name lists are the distinct names of one column of their table, in
// that column's order: a seek on the table's index finds the next one
// without grouping the whole table. The names are the program's own.
std::optional<QString> firstName(db::Database& db, const NameList& list)
{
    // Reads the table, not the view, and skips empty names; no row gives a null, which means an
    // empty list.
    const QVariant name = db.scalar(
        QStringLiteral("SELECT [%1] FROM [%2] WHERE [%1] <> '' ORDER BY [%1] LIMIT 1").arg(list.field, list.table));
    if (db::isNull(name))
        return std::nullopt;
    return name.toString();
}

std::optional<QString> stepName(db::Database& db, const NameList& list, const QString& current, db::Step step)
{
    // Only from a name of the list: a typed text that is none moves nowhere.
    if (db::isNull(db.scalar(QStringLiteral("SELECT 1 FROM [%1] WHERE [%2] = ? AND [%2] <> '' LIMIT 1")
                                 .arg(list.table, list.field),
                             {current})))
        return std::nullopt;
    // Next seeks the smallest name above current and Previous the largest below it: among A, B and
    // C, Next from B gives C and Previous from A gives nothing.
    const bool next = step == db::Step::Next;
    const QVariant name =
        db.scalar(QStringLiteral("SELECT [%1] FROM [%2] WHERE [%1] %3 ? AND [%1] <> '' ORDER BY [%1] %4 LIMIT 1")
                      .arg(list.field, list.table, next ? QStringLiteral(">") : QStringLiteral("<"),
                           next ? QStringLiteral("ASC") : QStringLiteral("DESC")),
                  {current});
    if (db::isNull(name))
        return std::nullopt;
    return name.toString();
}

int rowCount(db::Database& db, const QString& source)
{
    // The source is one of the program's own names, never typed.
    return db.scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(source)).toInt();
}

QString collisionGroupList()
{
    return QStringLiteral("QryColidenciasGrupos");
}

std::optional<CollisionGroup> firstCollisionGroup(db::Database& db)
{
    // An empty filter gives the first group by name, then number.
    const std::optional<db::RowImage> row = db::readRow(db, groupList(), {});
    if (!row)
        return std::nullopt;
    return groupOf(*row);
}

std::optional<CollisionGroup> stepCollisionGroup(db::Database& db, qint32 current, db::Step step)
{
    const db::KeyedList keyed = groupList();
    // The current group's full row is read first so the step can compare both name and number,
    // which keeps two groups with the same name in a fixed order.
    const std::optional<db::RowImage> found = db::readRow(db, keyed, QStringLiteral("NumGrupo = ?"), {current});
    if (!found)
        return std::nullopt;
    const std::optional<db::RowImage> next = db::stepRow(db, keyed, *found, step);
    if (!next)
        return std::nullopt;
    return groupOf(*next);
}

QString partyColumn(Party party)
{
    // Titular, and any value the switch does not list, falls through to the holder column.
    switch (party) {
    case Party::Depositante:
        return QStringLiteral("Depositante");
    case Party::Procurador:
        return QStringLiteral("Procurador");
    case Party::Titular:
        break;
    }
    return QStringLiteral("Titular");
}

NameList partyNameList(Party party)
{
    // For Depositante this gives the source QryRevistaDepositante, the column Depositante and the
    // table Revista.
    return {QStringLiteral("QryRevista") + partyColumn(party), partyColumn(party), QStringLiteral("Revista")};
}

QString ownName()
{
    return QStringLiteral("O PRÓPRIO");
}

QString partyItems(Party party, const QString& name, QVariantList& params)
{
    const QString columns = QStringLiteral(
        "SELECT OrdemProc, Pat_Ped, Patente, Pedido, Despacho, Titular, Depositante, Procurador, NumRevista, texto "
        "FROM QryRevista ");
    const QString column = partyColumn(party);
    // The holder search treats "O PRÓPRIO" as a plain name. The other searches return the items
    // whose party equals their own holder, with nothing to bind.
    if (party != Party::Titular && name == ownName()) {
        params.clear();
        return columns + QStringLiteral("WHERE %1 = Titular ORDER BY Titular, OrdemProc").arg(column);
    }
    // Any other name is the single bound value. params is replaced in both branches, so the
    // caller's earlier values never reach the query.
    params = QVariantList{name};
    return columns + QStringLiteral("WHERE %1 = ? ORDER BY OrdemProc").arg(column);
}

namespace {

db::KeyedList itemsOf(const QString& source)
{
    db::KeyedList keyed;
    keyed.source = source;
    keyed.orderBy = QStringList{QStringLiteral("OrdemProc")};
    return keyed;
}

} // namespace

db::KeyedList issueItems()
{
    return itemsOf(QStringLiteral("Revista"));
}

db::KeyedList officeProcessItems()
{
    return itemsOf(QStringLiteral("QryMinhasPatentesPublicadas"));
}

db::KeyedList officeContractItems()
{
    return itemsOf(QStringLiteral("QryMeusContratosPublicados"));
}

std::optional<db::RowImage> firstItem(db::Database& db, const db::KeyedList& items)
{
    return db::readRow(db, items, {});
}

std::optional<db::RowImage> itemNumbered(db::Database& db, const db::KeyedList& items, int ordemProc)
{
    return db::readRow(db, items, QStringLiteral("OrdemProc = ?"), {ordemProc});
}

std::optional<db::RowImage> stepItem(db::Database& db, const db::KeyedList& items, int ordemProc, db::Step step)
{
    // Stepping starts from the current item's row, so an order number that is not in the list
    // gives nothing rather than its nearest neighbour.
    const std::optional<db::RowImage> current = itemNumbered(db, items, ordemProc);
    if (!current)
        return std::nullopt;
    return db::stepRow(db, items, *current, step);
}

RegisterKind officeProcessKind(db::Database& db, const QString& key, bool isPatent)
{
    // When the register holds the key more than once, the lowest rowid decides.
    QSqlQuery q = db.query(isPatent ? QStringLiteral("SELECT Tipo_Patente, patente_terceiro FROM Patentes "
                                                     "WHERE Nat_Número_Patente = ? ORDER BY rowid LIMIT 1")
                                    : QStringLiteral("SELECT Tipo_Desenho, desenho_terceiro FROM DesenhoIndustrial "
                                                     "WHERE Nat_Número_Desenho = ? ORDER BY rowid LIMIT 1"),
                           {key});
    RegisterKind kind;
    if (!q.next())
        return kind;
    // The type is compared in upper case, so "pat" counts as PAT. A patent of any type but PAT is
    // a PEDIDO, and a design of any type but PED is a REGISTRO.
    const QString type = q.value(0).toString().toUpper();
    if (isPatent)
        kind.TipoProc = type == QLatin1String("PAT") ? QStringLiteral("PATENTE") : QStringLiteral("PEDIDO");
    else
        kind.TipoProc = type == QLatin1String("PED") ? QStringLiteral("PEDIDO") : QStringLiteral("REGISTRO");
    // Any nonzero third-party flag gives TERCEIRO; zero or null gives PRÓPRIO.
    kind.PropTerc = q.value(1).toInt() != 0 ? QStringLiteral("TERCEIRO") : QStringLiteral("PRÓPRIO");
    return kind;
}

std::optional<QString> itemText(db::Database& db, const QString& numRevista, int ordemProc)
{
    // Matching the issue number as well means a number kept from an earlier issue finds nothing
    // rather than another issue's text.
    QSqlQuery q = db.query(QStringLiteral("SELECT texto FROM Revista WHERE OrdemProc = ? AND NumRevista = ?"),
                           {ordemProc, numRevista});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

std::optional<bool> isPatentProcess(db::Database& db, const QString& key)
{
    QSqlQuery q =
        db.query(QStringLiteral("SELECT ispatente FROM PatentesDesenhos WHERE num_patente_desenho = ?"), {key});
    if (!q.next())
        return std::nullopt;
    // Any nonzero ispatente counts as a patent.
    return q.value(0).toInt() != 0;
}

} // namespace orv::gazette
