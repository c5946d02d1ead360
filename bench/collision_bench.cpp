// The collision search of the real issue 2861 (3,545 items) against 2,000
// classification roots of 1,000 patents and 500 keywords in 20 groups; and
// one step of the browsers and searches over that issue and its result.

#include "BenchMain.h"

#include "gazette/Collisions.h"
#include "gazette/GazetteLists.h"
#include "gazette/IssueReader.h"
#include "gazette/IssueText.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/text/Encoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orv::gazette;

// Two roots per patent, so the 2,000 roots cover 1,000 patents; the 500 keywords are dealt over
// the 20 groups in turn.
constexpr int rootCount = 2000;
constexpr int keywordCount = 500;
constexpr int groupCount = 20;

// Built once by main's prepare, outside the timings; `ready` is set only at the very end, so an
// unreadable fixture leaves it false and `db` null, and every benchmark checks it through ready()
// before touching the back-end.
struct Office {
    QTemporaryDir dir;
    std::unique_ptr<orv::db::Database> db;
    bool ready = false;

    Office()
    {
        const QString path = QStringLiteral(ORV_SHARED_FIXTURES "/rpi/P2861.txt");
        QFile file(path);
        // A missing fixture does not fail the run: each benchmark skips with an error, without
        // setting workFailed, so the exit status stays zero.
        if (!file.open(QIODevice::ReadOnly))
            return;
        db = orv::db::Database::open(dir.filePath(QStringLiteral("Orvantis_be2000.Mdb")), QStringLiteral("bench"),
                                     true);
        orv::db::createSchema(*db, orv::db::SchemaKind::BackEnd);
        const IssueText issue = parseIssueText(orv::text::decodeUtf8OrCp1252(file.readAll()));
        storeIssue(*db, issue.header->NumRevista, issue.header->DataRevista, issue.items);

        // One transaction holds every root, group and keyword insert; the issue itself is stored
        // before it.
        orv::db::Transaction t(*db);
        // Roots over the sections and classes the issue publishes: the
        // first 50 subclasses it prints, the rest mostly never matching;
        // two per patent.
        QStringList printed;
        // Collects the distinct first four characters of each classification in print order, at
        // most 50; shorter classifications are passed over.
        for (const IssueItem& item : issue.items) {
            const QString subclass = item.classinternacional.left(4);
            if (subclass.size() == 4 && !printed.contains(subclass) && printed.size() < 50)
                printed << subclass;
        }
        const char sections[] = "ABCDEFGH";
        for (int i = 0; i < rootCount; ++i) {
            // Past the printed subclasses a root is made up from i: with 50 printed, i = 60 gives
            // section 'E' (60 % 8 = 4), 61 (1 + 60 % 99), 'I' ('A' + 60 % 26) and 11 (1 + 60 %
            // 50), so "E61I 11".
            const QString root = i < printed.size() ? printed.at(i)
                                                    : QStringLiteral("%1%2%3 %4")
                                                          .arg(QLatin1Char(sections[i % 8]))
                                                          .arg(1 + i % 99, 2, 10, QLatin1Char('0'))
                                                          .arg(QLatin1Char(char('A' + i % 26)))
                                                          .arg(1 + i % 50);
            // Roots i and i + 1 share patent i / 2: i = 5 and i = 4 both go to "PI 0000002-0".
            db->execute(QStringLiteral("INSERT INTO PchavePatentes (Nat_Número_Patente, classificação) VALUES (?, ?)"),
                        {QStringLiteral("PI %1-0").arg(i / 2, 7, 10, QLatin1Char('0')), root});
        }
        for (int g = 1; g <= groupCount; ++g)
            db->execute(QStringLiteral("INSERT INTO Grupos (NumGrupo, NomeGrupo) VALUES (?, ?)"),
                        {g, QStringLiteral("GRUPO %1").arg(g)});
        const QStringList words{QStringLiteral("proteína"), QStringLiteral("bateria"), QStringLiteral("método"),
                                QStringLiteral("composição"), QStringLiteral("sistema")};
        // Keywords 0 to 24 cycle the five real words, five times each, and the rest are "PALAVRA"
        // plus k; k goes to group 1 + k % 20, so k = 19 to group 20.
        for (int k = 0; k < keywordCount; ++k)
            db->execute(QStringLiteral("INSERT INTO PalavrasChave (NumGrupo, PalavraChave) VALUES (?, ?)"),
                        {1 + k % groupCount, k < 25 ? words[k % words.size()] : QStringLiteral("PALAVRA%1").arg(k)});
        t.commit();
        ready = true;
    }
};

// Never deleted: the run ends through _Exit, so the database is not destroyed after Qt SQL's own
// globals.
Office* office = nullptr;

bool ready(benchmark::State& state)
{
    if (office && office->ready)
        return true;
    state.SkipWithError("gazette fixture not present");
    return false;
}

void BM_CollisionSearch(benchmark::State& state)
{
    if (!ready(state))
        return;
    CollisionOutcome outcome;
    // Each iteration repeats the whole search; the counters report the last one's outcome.
    for (auto _ : state)
        outcome = AtualizaColidencias(*office->db);
    state.counters["items"] = outcome.items;
    state.counters["class_rows"] = outcome.classRows;
    state.counters["group_rows"] = outcome.groupRows;
}
BENCHMARK(BM_CollisionSearch)->Unit(benchmark::kMillisecond);

// The searches' name lists hold one row per name the issue prints: a step
// from a name in the middle of the applicants' list.
void BM_StepApplicant(benchmark::State& state)
{
    if (!ready(state))
        return;
    orv::db::Database& db = *office->db;
    const NameList list = partyNameList(Party::Depositante);
    const int names = rowCount(db, list.source);
    // Every iteration steps from this same name, so each timing is one step from the middle of the
    // list.
    const QString middle = db.scalar(QStringLiteral("SELECT Depositante FROM QryRevistaDepositante LIMIT 1 OFFSET ?"),
                                     {names / 2})
                               .toString();
    for (auto _ : state)
        benchmark::DoNotOptimize(stepName(db, list, middle, orv::db::Step::Next));
    state.counters["names"] = names;
}
BENCHMARK(BM_StepApplicant)->Unit(benchmark::kMicrosecond);

// The rows of one applicant, as the grid and the report read them.
void BM_SelectApplicant(benchmark::State& state)
{
    if (!ready(state))
        return;
    orv::db::Database& db = *office->db;
    // The applicant with the most items, so the largest row set one applicant can give.
    const QString name = db.scalar(QStringLiteral("SELECT Depositante FROM Revista WHERE Depositante <> '' "
                                                  "GROUP BY Depositante ORDER BY count(*) DESC LIMIT 1"))
                             .toString();
    int rows = 0;
    for (auto _ : state) {
        // partyItems fills the parameters it returns with, so a fresh list each iteration keeps
        // them from piling up.
        QVariantList params;
        QSqlQuery q = db.query(partyItems(Party::Depositante, name, params), params);
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SelectApplicant)->Unit(benchmark::kMicrosecond);

// A step of the item browser from the middle of the issue.
void BM_StepItem(benchmark::State& state)
{
    if (!ready(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(stepItem(*office->db, issueItems(), 1772, orv::db::Step::Next));
}
BENCHMARK(BM_StepItem)->Unit(benchmark::kMicrosecond);

// A step of the classification browser over the search's result.
void BM_StepCollisionProcess(benchmark::State& state)
{
    if (!ready(state))
        return;
    orv::db::Database& db = *office->db;
    // Run once untimed so the result tables hold rows to step over; with no collisions there is
    // nothing to time.
    AtualizaColidencias(db);
    const std::optional<QString> first = firstName(db, collisionProcessList());
    if (!first) {
        state.SkipWithError("no collisions");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(stepName(db, collisionProcessList(), *first, orv::db::Step::Next));
    state.counters["processes"] = rowCount(db, collisionProcessList().source);
    state.counters["rows"] = rowCount(db, QStringLiteral("Colidencias"));
}
BENCHMARK(BM_StepCollisionProcess)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Creating the office here keeps the parsing and the inserts out of every benchmark's timing.
    return orv::bench::runBenchmarks<QCoreApplication>(argc, argv, [] { office = new Office; });
}
