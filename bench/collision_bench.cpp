// The collision search of the real issue 2861 (3,545 items) against 2,000
// classification roots of 1,000 patents and 500 keywords in 20 groups.

#include "BenchMain.h"

#include "gazette/Collisions.h"
#include "gazette/IssueReader.h"
#include "gazette/IssueText.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/text/Encoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orv::gazette;

constexpr int rootCount = 2000;
constexpr int keywordCount = 500;
constexpr int groupCount = 20;

struct Office {
    QTemporaryDir dir;
    std::unique_ptr<orv::db::Database> db;
    bool ready = false;

    Office()
    {
        const QString path = QStringLiteral(ORV_SHARED_FIXTURES "/rpi/P2861.txt");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        db = orv::db::Database::open(dir.filePath(QStringLiteral("Orvantis_be2000.Mdb")), QStringLiteral("bench"),
                                     true);
        orv::db::createSchema(*db, orv::db::SchemaKind::BackEnd);
        const IssueText issue = parseIssueText(orv::text::decodeUtf8OrCp1252(file.readAll()));
        storeIssue(*db, issue.header->NumRevista, issue.header->DataRevista, issue.items);

        orv::db::Transaction t(*db);
        // Roots over the sections and classes the issue publishes, most of
        // them never matching, two per patent.
        const char sections[] = "ABCDEFGH";
        for (int i = 0; i < rootCount; ++i) {
            const QString root = QStringLiteral("%1%2%3 %4")
                                     .arg(QLatin1Char(sections[i % 8]))
                                     .arg(1 + i % 99, 2, 10, QLatin1Char('0'))
                                     .arg(QLatin1Char(char('A' + i % 26)))
                                     .arg(1 + i % 50);
            db->execute(QStringLiteral("INSERT INTO PchavePatentes (Nat_Número_Patente, classificação) VALUES (?, ?)"),
                        {QStringLiteral("PI %1-0").arg(i / 2, 7, 10, QLatin1Char('0')), root});
        }
        for (int g = 1; g <= groupCount; ++g)
            db->execute(QStringLiteral("INSERT INTO Grupos (NumGrupo, NomeGrupo) VALUES (?, ?)"),
                        {g, QStringLiteral("GRUPO %1").arg(g)});
        const QStringList words{QStringLiteral("proteína"), QStringLiteral("bateria"), QStringLiteral("método"),
                                QStringLiteral("composição"), QStringLiteral("sistema")};
        for (int k = 0; k < keywordCount; ++k)
            db->execute(QStringLiteral("INSERT INTO PalavrasChave (NumGrupo, PalavraChave) VALUES (?, ?)"),
                        {1 + k % groupCount, k < 25 ? words[k % words.size()] : QStringLiteral("PALAVRA%1").arg(k)});
        t.commit();
        ready = true;
    }
};

Office* office = nullptr;

void BM_CollisionSearch(benchmark::State& state)
{
    if (!office || !office->ready) {
        state.SkipWithError("gazette fixture not present");
        return;
    }
    CollisionOutcome outcome;
    for (auto _ : state)
        outcome = AtualizaColidencias(*office->db);
    state.counters["items"] = outcome.items;
    state.counters["class_rows"] = outcome.classRows;
    state.counters["group_rows"] = outcome.groupRows;
}
BENCHMARK(BM_CollisionSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QCoreApplication>(argc, argv, [] { office = new Office; });
}
