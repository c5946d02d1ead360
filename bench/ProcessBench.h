#pragma once

// What the process register benchmarks share: a back-end in a temporary
// folder, filled by the benchmark and then analysed, a spread pick of the
// processes, and the timing of an include or of the delete that follows it.

#include <benchmark/benchmark.h>

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace orv::bench {

struct ProcessBackEnd {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    // An empty office back-end; `fill` writes its rows in one transaction.
    template <class Fill> explicit ProcessBackEnd(Fill fill)
    {
        db = db::Database::open(dir.filePath(QStringLiteral("Orvantis_be2000.Mdb")), QStringLiteral("bench"), true);
        db::createSchema(*db, db::SchemaKind::BackEnd);
        {
            db::Transaction t(*db);
            fill(*db);
            t.commit();
        }
        db->execute(QStringLiteral("ANALYZE"));
        db->schemaChanged();
        db::createProcessScratchTables(*db);
    }
};

// The processes of a benchmark, 1 to `count`: the odd ones of a letter
// nature, numbered as eight digits, the even ones of a numeric nature,
// numbered 2010 and seven digits. `processRows()` opens a statement with
// the common table k(i, nat, num, key, prio) of them (key: the process key;
// prio: the number as priorities store it); its parameters are the count
// and the two natures.
inline QString numberOf(int i)
{
    return i % 2 ? QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))
                 : QStringLiteral("2010%1").arg(i, 7, 10, QLatin1Char('0'));
}

inline QString processRows()
{
    return QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), natures(l, d) AS (SELECT ?, ?), "
        "p(i, nat, num, letter) AS (SELECT i, CASE WHEN i % 2 THEN l ELSE d END, "
        "CASE WHEN i % 2 THEN printf('%08d', i) ELSE '2010' || printf('%07d', i) END, i % 2 FROM n, natures), "
        "k(i, nat, num, key, prio) AS (SELECT i, nat, num, nat || ' ' || CASE WHEN letter "
        "THEN substr(num, 1, 7) || '-' || substr(num, 8, 1) ELSE substr(num, 1, 4) || ' ' || substr(num, 5, 6) || '-' "
        "|| substr(num, 11, 1) END, CASE WHEN letter THEN substr(num, 1, 7) || '-' || substr(num, 8, 1) ELSE num END "
        "FROM p) ");
}

// Twenty history rows per process of processRows(), the first ten done,
// the rest pending, each with a deadline; `typeOfRow` is the type column's
// expression of the row's place j (0 to 19).
inline void addHistoryRows(db::Database& d, const QVariantList& params, const QString& typeOfRow)
{
    d.execute(processRows()
                  + QStringLiteral(", r(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM r WHERE j < 19) "
                                   "INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, Data, "
                                   "Providência, Data_Providência, Agenda, automático_manual, tipo_histórico) "
                                   "SELECT nat, num, key, '2020-01-01', 'Providência ' || j, "
                                   "date('2011-01-01', '+' || (j * 180) || ' days'), CASE WHEN j < 10 THEN 'S' "
                                   "ELSE 'N' END, 'A', %1 FROM k, r")
                      .arg(typeOfRow),
              params);
}

// Processes 1 to `count`, visited in a spread order.
inline int pick(int& i, int count)
{
    return 1 + (i++ * 7919) % count;
}

// Each iteration includes a process (`include` gives it back as loaded, or
// nothing) and deletes it (`remove`); only range(0) is timed: 0 the
// include, 1 the delete.
template <class Include, class Remove>
void timeIncludeOrDelete(benchmark::State& state, Include include, Remove remove)
{
    const bool timeDelete = state.range(0) != 0;
    for (auto _ : state) {
        if (timeDelete)
            state.PauseTiming();
        const auto loaded = include();
        if (!loaded) {
            if (timeDelete)
                state.ResumeTiming();
            state.SkipWithError("include failed");
            break;
        }
        if (timeDelete)
            state.ResumeTiming();
        else
            state.PauseTiming();
        const bool deleted = remove(*loaded);
        if (!timeDelete)
            state.ResumeTiming();
        if (!deleted) {
            state.SkipWithError("delete failed");
            break;
        }
    }
}

} // namespace orv::bench
