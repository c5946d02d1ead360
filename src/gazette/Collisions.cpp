/*
 * Rebuilds the collision tables from the issue in Revista. AtualizaColidencias empties Colidencias
 * and ColidenciasGrupos inside one transaction and reads all roots, keywords and items into
 * memory. For each item it then writes one Colidencias row per matching classification root and
 * one ColidenciasGrupos row per keyword group found in the item's abstract or title. OfficeTitles
 * caches the office title of each root key across the items of one run. All reads finish before
 * the loop inserts, so rows written during the run are never read back.
 */
#include "gazette/Collisions.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QHash>
#include <QVariant>

#include <optional>
#include <vector>

namespace orv::gazette {

namespace {

// A classification root: key is the office process number and text is the classification prefix
// that items are compared with.
struct Root {
    QString key;
    QString text;
};

struct Keyword {
    qint32 group = 0;
    QString text;  // as stored
    // Uppercased once on reading, so the loop compares it with the item's uppercased text without
    // converting the keyword for each item.
    QString upper; // as compared
};

// The fields of an item the search reads and copies.
struct Item {
    QVariant NumRevista, OrdemProc, Despacho, classinternacional, pat_ped, Patente, pedido, Título, Titular,
        Resumo, data_depósito, texto;
};

std::vector<Root> readRoots(db::Database& db)
{
    std::vector<Root> roots;
    // Patents first, then designs, each in the order its rows were entered;
    // a row without a key or a root names nothing to compare.
    for (const char* sql : {"SELECT Nat_Número_Patente, classificação FROM PchavePatentes "
                            "WHERE Nat_Número_Patente IS NOT NULL AND classificação IS NOT NULL ORDER BY rowid",
                            "SELECT Nat_Número_Desenho, classificação FROM PchaveDesenhos "
                            "WHERE Nat_Número_Desenho IS NOT NULL AND classificação IS NOT NULL ORDER BY rowid"}) {
        // The rows of both queries go into one vector, so patent roots always come before design
        // roots.
        db::Statement rows(db, QString::fromUtf8(sql));
        while (rows.step())
            roots.push_back({rows.value(0).toString(), rows.value(1).toString()});
    }
    return roots;
}

std::vector<Keyword> readKeywords(db::Database& db)
{
    // Grouped by group so that an item gets one row per group; an empty
    // keyword or one whose group is gone is left where it is, unused.
    db::Statement rows(db, QStringLiteral(
        "SELECT p.NumGrupo, p.PalavraChave FROM PalavrasChave p INNER JOIN Grupos g ON g.NumGrupo = p.NumGrupo "
        "WHERE p.PalavraChave IS NOT NULL AND p.PalavraChave <> '' ORDER BY p.NumGrupo, p.rowid"));
    std::vector<Keyword> keywords;
    while (rows.step()) {
        const QString text = rows.value(1).toString();
        // The group number is read as 64 bits and narrowed to qint32.
        keywords.push_back({qint32(rows.int64Value(0)), text, text.toUpper()});
    }
    return keywords;
}

std::vector<Item> readItems(db::Database& db)
{
    db::Statement rows(db, QStringLiteral(
        "SELECT NumRevista, OrdemProc, Despacho, classinternacional, pat_ped, Patente, pedido, Título, Titular, "
        "Resumo, data_depósito, texto FROM Revista ORDER BY rowid"));
    std::vector<Item> items;
    while (rows.step()) {
        items.push_back({rows.value(0), rows.value(1), rows.value(2), rows.value(3), rows.value(4), rows.value(5),
                         rows.value(6), rows.value(7), rows.value(8), rows.value(9), rows.value(10),
                         rows.value(11)});
    }
    return items;
}

// The title of the office's process with that key, cut to 255 characters;
// null when it has none or the key is neither a patent nor a design.
class OfficeTitles {
public:
    explicit OfficeTitles(db::Database& db) : m_db(db) {}

    QVariant of(const QString& key)
    {
        // Null titles are cached too, so a key with no process is queried at most once per run.
        const auto known = m_titles.constFind(key);
        if (known != m_titles.constEnd())
            return *known;
        QVariant title;
        // Patentes is asked before DesenhoIndustrial and the first row found wins, so a key
        // present in both tables gets the patent's title.
        for (const char* sql : {"SELECT Título FROM Patentes WHERE Nat_Número_Patente = ? ORDER BY rowid LIMIT 1",
                                "SELECT Título FROM DesenhoIndustrial WHERE Nat_Número_Desenho = ? "
                                "ORDER BY rowid LIMIT 1"}) {
            db::Statement find(m_db, QString::fromUtf8(sql));
            find.bind(1, key);
            if (find.step()) {
                title = find.value(0);
                break;
            }
        }
        // The cut applies only to a real title, so a missing title stays null rather than becoming
        // empty text.
        if (!db::isNull(title))
            title = title.toString().left(255);
        m_titles.insert(key, title);
        return title;
    }

private:
    db::Database& m_db;
    QHash<QString, QVariant> m_titles;
};

void insertClassRow(db::Database& db, const Item& item, const Root& root, const QVariant& title)
{
    db::Statement insert(db, QStringLiteral(
        "INSERT INTO Colidencias (NumRevista, OrdemProc, pat_ped, Patente, pedido, Despacho, classinternacional, "
        "pat_ped_orig, classorig, titulocolid, titularcolid, resumocolid, Depósito, tituloorig) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The bind order must follow the column list. The item's fields fill the item columns and the
    // *colid columns, while the root's key and text go to pat_ped_orig and classorig and the
    // office title goes to tituloorig.
    insert.bindAll({item.NumRevista, item.OrdemProc, item.pat_ped, item.Patente, item.pedido, item.Despacho,
                    item.classinternacional, root.key, root.text, item.Título, item.Titular, item.Resumo,
                    item.data_depósito, title});
    insert.step();
}

void insertGroupRow(db::Database& db, const Item& item, const Keyword& keyword)
{
    db::Statement insert(db, QStringLiteral(
        "INSERT INTO ColidenciasGrupos (NumRevista, NumGrupo, PalavraChave, OrdemProc, pat_ped, Patente, pedido, "
        "Despacho, titulocolid, titularcolid, resumocolid, Depósito, texto) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.bindAll({item.NumRevista, keyword.group, keyword.text, item.OrdemProc, item.pat_ped, item.Patente,
                    item.pedido, item.Despacho, item.Título, item.Titular, item.Resumo, item.data_depósito,
                    item.texto});
    insert.step();
}

} // namespace

bool limitedDispatch(const QString& despacho)
{
    return despacho.startsWith(QLatin1String("3.")) || despacho.startsWith(QLatin1String("1.3"));
}

namespace {

// The item's classes, trimmed; an empty piece matches no root.
QStringList classPieces(const QString& classText)
{
    QStringList pieces;
    for (const QString& piece : classText.split(u',')) {
        const QString trimmed = piece.trimmed();
        // Empty pieces are dropped: "A01B, ,A01C" gives the two pieces "A01B" and "A01C".
        if (!trimmed.isEmpty())
            pieces << trimmed;
    }
    return pieces;
}

bool anyBeginsWith(const QStringList& pieces, const QString& root)
{
    for (const QString& piece : pieces) {
        // A letter-case-free prefix test: the piece "A01B 1/00" begins with the root "a01b".
        if (piece.startsWith(root, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

bool classificationMatches(const QString& classText, const QString& root)
{
    return anyBeginsWith(classPieces(classText), root);
}

CollisionOutcome AtualizaColidencias(db::Database& db, const CollisionRequest& request)
{
    CollisionOutcome outcome;
    db::Transaction transaction(db);
    // Both tables are emptied before the early return below, so NothingToSearch also commits them
    // empty.
    db.execute(QStringLiteral("DELETE FROM Colidencias"));
    db.execute(QStringLiteral("DELETE FROM ColidenciasGrupos"));

    const std::vector<Root> roots = readRoots(db);
    const std::vector<Keyword> keywords = readKeywords(db);
    // With nothing to search, Revista is not read and outcome.items stays 0.
    if (roots.empty() && keywords.empty()) {
        transaction.commit();
        outcome.status = CollisionStatus::NothingToSearch;
        return outcome;
    }

    const std::vector<Item> items = readItems(db);
    outcome.items = int(items.size());
    OfficeTitles titles(db);
    for (const Item& item : items) {
        // Progress runs before the dispatch filter, so skipped items are reported too, together
        // with the row counts from before this item.
        if (request.progress)
            request.progress(item.OrdemProc.toInt(), outcome.items, outcome.classRows, outcome.groupRows);
        // The limit is asked again for each item, so changing the check box mid-run takes effect
        // from the next item; with no function set, every item takes part.
        if (request.dispatchLimit && request.dispatchLimit() && !limitedDispatch(item.Despacho.toString()))
            continue;

        const QString classText = item.classinternacional.toString();
        // An item without classes or without pat_ped skips only the class search; the keyword
        // search below still runs.
        if (!classText.isEmpty() && !db::isNull(item.pat_ped)) {
            const QString patPed = item.pat_ped.toString();
            const QStringList pieces = classPieces(classText);
            // Each matching root gives its own row: an item classed "A01B 1/00, F16K" gets two
            // rows against roots "A01" and "F16".
            for (const Root& root : roots) {
                // The office's own publication never collides with its roots.
                if (patPed == root.key || !anyBeginsWith(pieces, root.text))
                    continue;
                insertClassRow(db, item, root, titles.of(root.key));
                ++outcome.classRows;
            }
        }

        // Título is searched only when Resumo is null; a Resumo that is non-null but empty is
        // searched, and being empty it ends the item.
        const QVariant& searched = db::isNull(item.Resumo) ? item.Título : item.Resumo;
        const QString text = searched.toString().toUpper();
        if (text.isEmpty())
            continue;
        for (std::size_t i = 0; i < keywords.size(); ++i) {
            // This is a substring test, so the keyword "MOTOR" also matches inside "MOTORES".
            if (!text.contains(keywords[i].upper))
                continue;
            // The keywords are ordered by group, so the rest of a group sits right after i. With
            // group 5 holding MOTOR then BOMBA and a text containing both, only MOTOR is written
            // and the search moves on to group 6.
            insertGroupRow(db, item, keywords[i]);
            ++outcome.groupRows;
            // The rest of the group is passed over.
            while (i + 1 < keywords.size() && keywords[i + 1].group == keywords[i].group)
                ++i;
        }
    }
    // Committed only after every item is done; an exception thrown earlier leaves the transaction
    // uncommitted.
    transaction.commit();
    return outcome;
}

QString collisionSearchTitle()
{
    return QStringLiteral("Pesquisa de Colidências");
}

QString nothingToSearchText()
{
    return QStringLiteral("Não existem classificações e nem palavras chaves para pesquisa de colidências !");
}

QString collisionEndTitle()
{
    return QStringLiteral("Pesquisa Colidencias");
}

QString collisionEndText()
{
    return QStringLiteral("Final de Pesquisa");
}

} // namespace orv::gazette
