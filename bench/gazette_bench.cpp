// The weekly gazette work on the real issue 2861 (3,545 dispatches): reading
// it from its archive into Revista, empty or holding the previous issue, and
// applying it to a register of 20,000 patents of which 300 are published,
// over 200,000 history rows.

#include "BenchMain.h"

#include "gazette/ApplyDispatches.h"
#include "gazette/IssueReader.h"
#include "gazette/IssueText.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/text/Encoding.h"
#include "platform/zip/ZipArchive.h"
#include "registers/processes/ProcessNumbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace orv::gazette;

constexpr int registerSize = 20000;
constexpr int publishedProcesses = 300;
constexpr int historyRowsPerProcess = 10;

QString fixture()
{
    const QString path = QStringLiteral(ORV_SHARED_FIXTURES "/rpi/P2861.txt");
    return QFile::exists(path) ? path : QString();
}

// A program folder with the archive as INPI ships it (its text named in
// lower case) and an office back-end.
struct Office {
    QTemporaryDir dir;
    QString archive;
    QString txt;
    std::unique_ptr<orv::db::Database> db;

    explicit Office(const QString& name)
    {
        txt = dir.filePath(QStringLiteral("txt"));
        archive = dir.filePath(QStringLiteral("P2861.zip"));
        QFile::copy(fixture(), dir.filePath(QStringLiteral("p2861.txt")));
        orv::zip::ZipNameList names;
        names[1] = QStringLiteral("p2861.txt");
        orv::zip::CreateZipArchive(2, archive, names, false, false, dir.path());
        QFile::remove(dir.filePath(QStringLiteral("p2861.txt")));
        db = orv::db::Database::open(dir.filePath(QStringLiteral("Orvantis_be2000.Mdb")), name, true);
        orv::db::createSchema(*db, orv::db::SchemaKind::BackEnd);
    }

    ReadRequest request() const
    {
        ReadRequest r;
        r.archivePath = archive;
        r.txtFolder = txt;
        r.editRight = true;
        return r;
    }
};

bool read(benchmark::State& state, Office& office)
{
    const ReadOutcome outcome = LeRevista(*office.db, office.request());
    if (outcome.status != ReadStatus::Done || outcome.items != 3545) {
        state.SkipWithError(outcome.message.text.toStdString().c_str());
        return false;
    }
    return true;
}

// Unzip, decode, parse and store into an empty Revista.
void BM_ReadIssueIntoEmptyTable(benchmark::State& state)
{
    if (fixture().isEmpty())
        return state.SkipWithError("gazette fixture not present");
    Office office(QStringLiteral("bench_read_empty"));
    for (auto _ : state) {
        state.PauseTiming();
        office.db->execute(QStringLiteral("DELETE FROM Revista"));
        state.ResumeTiming();
        if (!read(state, office))
            break;
    }
}
BENCHMARK(BM_ReadIssueIntoEmptyTable)->Unit(benchmark::kMillisecond);

// The same over the previous issue's 3,545 rows, which it replaces.
void BM_ReadIssueOverThePreviousOne(benchmark::State& state)
{
    if (fixture().isEmpty())
        return state.SkipWithError("gazette fixture not present");
    Office office(QStringLiteral("bench_read_over"));
    if (!read(state, office))
        return;
    for (auto _ : state) {
        if (!read(state, office))
            break;
    }
}
BENCHMARK(BM_ReadIssueOverThePreviousOne)->Unit(benchmark::kMillisecond);

// The floor of the reading: the issue's rows, already parsed and turned
// into the UTF-8 they are stored as, inserted into an empty Revista in one
// transaction by SQLite's own calls; with Revista's indexes (argument 1) or
// without them (0). The reading above does the same work plus unzipping,
// decoding, parsing and clearing the previous issue.
void BM_RevistaInsertFloor(benchmark::State& state)
{
    if (fixture().isEmpty())
        return state.SkipWithError("gazette fixture not present");
    Office office(QStringLiteral("bench_floor"));
    QFile file(fixture());
    file.open(QIODevice::ReadOnly);
    const IssueText issue = parseIssueBytes(file.readAll());
    const auto text = [](const QString& value) { return value.isEmpty() ? QByteArray() : value.toUtf8(); };
    const auto date = [](const QDate& value) {
        return value.isValid() ? value.toString(Qt::ISODate).toUtf8() : QByteArray();
    };
    std::vector<std::vector<QByteArray>> rows;
    for (const IssueItem& item : issue.items)
        rows.push_back({text(issue.header->NumRevista), date(issue.header->DataRevista),
                        QByteArray::number(item.OrdemProc), text(item.Despacho), text(item.Patente),
                        text(item.pedido), text(item.pat_ped), date(item.data_depósito), date(item.data_publicação),
                        date(item.data_Concessão), text(item.Depositante), text(item.Titular), text(item.Procurador),
                        text(item.classinternacional), text(item.ClassNacional), text(item.Unionista),
                        text(item.Título), text(item.Resumo), text(item.complemento), text(item.Decisão),
                        text(item.texto)});
    sqlite3* h = office.db->nativeHandle();
    if (state.range(0) == 0) {
        for (const char* index : {"Revista_OrdemProc", "Revista_PatPed", "Revista_Depositante", "Revista_Procurador",
                                  "Revista_Titular"})
            office.db->execute(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, Despacho, Patente, pedido, pat_ped, "
                       "data_depósito, data_publicação, data_Concessão, Depositante, Titular, Procurador, "
                       "classinternacional, ClassNacional, Unionista, Título, Resumo, complemento, Decisão, texto) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (const std::vector<QByteArray>& row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                const int column = int(i) + 1;
                if (i == 2)
                    sqlite3_bind_int(insert, column, row[i].toInt());
                else if (row[i].isNull())
                    sqlite3_bind_null(insert, column);
                else
                    sqlite3_bind_text(insert, column, row[i].constData(), int(row[i].size()), SQLITE_STATIC);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(h, "DELETE FROM Revista", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_finalize(insert);
}
BENCHMARK(BM_RevistaInsertFloor)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The program's own store of the parsed issue into an empty Revista: the
// same work as the floor, through the program's statement layer.
void BM_StoreParsedIssue(benchmark::State& state)
{
    if (fixture().isEmpty())
        return state.SkipWithError("gazette fixture not present");
    Office office(QStringLiteral("bench_store"));
    QFile file(fixture());
    file.open(QIODevice::ReadOnly);
    const IssueText issue = parseIssueBytes(file.readAll());
    for (auto _ : state) {
        storeIssue(*office.db, issue.header->NumRevista, issue.header->DataRevista, issue.items);
        state.PauseTiming();
        office.db->execute(QStringLiteral("DELETE FROM Revista"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreParsedIssue)->Unit(benchmark::kMillisecond);

// The store of an issue 1, 4 and 16 times the real one's size (its items
// repeated, each copy numbered on) into a Revista holding the previous issue
// of the same size, which it replaces: the time should grow with the size,
// not faster.
void BM_StoreScaledIssue(benchmark::State& state)
{
    if (fixture().isEmpty())
        return state.SkipWithError("gazette fixture not present");
    Office office(QStringLiteral("bench_store_scaled"));
    QFile file(fixture());
    file.open(QIODevice::ReadOnly);
    const IssueText issue = parseIssueBytes(file.readAll());
    std::vector<IssueItem> items;
    const int copies = static_cast<int>(state.range(0));
    const int perCopy = static_cast<int>(issue.items.size());
    for (int copy = 0; copy < copies; ++copy)
        for (IssueItem item : issue.items) {
            item.OrdemProc += copy * perCopy;
            items.push_back(std::move(item));
        }
    storeIssue(*office.db, issue.header->NumRevista, issue.header->DataRevista, items);
    for (auto _ : state)
        storeIssue(*office.db, issue.header->NumRevista, issue.header->DataRevista, items);
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_StoreScaledIssue)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

// Decoding and parsing alone, from the bytes of the text.
void BM_DecodeAndParse(benchmark::State& state)
{
    if (fixture().isEmpty())
        return state.SkipWithError("gazette fixture not present");
    QFile file(fixture());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseIssueBytes(bytes).items.size());
}
BENCHMARK(BM_DecodeAndParse)->Unit(benchmark::kMillisecond);

// The same text as an older issue gives it, in Windows-1252: no line with an
// accent is UTF-8.
void BM_DecodeAndParseWindows1252(benchmark::State& state)
{
    if (fixture().isEmpty())
        return state.SkipWithError("gazette fixture not present");
    QFile file(fixture());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = orv::text::toCp1252(QString::fromUtf8(file.readAll()));
    for (auto _ : state)
        benchmark::DoNotOptimize(parseIssueBytes(bytes).items.size());
}
BENCHMARK(BM_DecodeAndParseWindows1252)->Unit(benchmark::kMillisecond);

// The register: 20,000 patents, 300 of them published in the issue, ten
// history rows each, and a row in Despachos for every code of the issue.
void fillRegister(Office& o)
{
    orv::db::Database& db = *o.db;
    // A failed reading would time an application of no item at all.
    const ReadOutcome outcome = LeRevista(db, o.request());
    if (outcome.status != ReadStatus::Done || outcome.items != 3545)
        throw std::runtime_error("the issue was not read: " + outcome.message.text.toStdString());
    orv::db::Transaction transaction(db);
    db.execute(QStringLiteral("INSERT INTO Despachos (Código_Despacho, situação_despacho, tipo_providência, "
                              "prazo_providência, AgendarPagamento) "
                              "SELECT DISTINCT Despacho, 'Situação ' || Despacho, 'Providência', 60, "
                              "Despacho = '7.1' FROM Revista"));
    QStringList keys;
    QSet<QString> published;
    {
        orv::db::Statement issueKeys(db.nativeHandle(),
                                     QStringLiteral("SELECT DISTINCT pat_ped FROM Revista ORDER BY OrdemProc"));
        while (issueKeys.step()) {
            const QString key = issueKeys.value(0).toString();
            published.insert(key);
            if (keys.size() < publishedProcesses)
                keys << key;
        }
    }
    for (int serial = 0; keys.size() < registerSize; ++serial) {
        const QString key = QStringLiteral("PI %1-%2").arg(serial, 7, 10, QLatin1Char('0')).arg(serial % 10);
        if (!published.contains(key))
            keys << key;
    }
    sqlite3* h = db.nativeHandle();
    orv::db::Statement patent(h, QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, "
                                                "nat_número_patente, Código_Cliente, data_depósito, "
                                                "data_vigência) VALUES (?, ?, ?, ?, '2016-03-10', '2036-03-10')"));
    orv::db::Statement index(h, QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, "
                                               "Código_Cliente) VALUES (?, 1, ?)"));
    orv::db::Statement history(h, QStringLiteral("INSERT INTO Histórico (nat_patente, número_patente, "
                                                 "nat_número_patente, Data, Providência, automático_manual, "
                                                 "tipo_histórico) VALUES (?, ?, ?, '2020-01-01', 'Anuidade', "
                                                 "'M', ?)"));
    const auto run = [](orv::db::Statement& st, const QVariantList& values) {
        st.bindAll(values);
        st.step();
        st.reset();
    };
    for (int i = 0; i < keys.size(); ++i) {
        const auto typed = orv::processes::readKey(keys[i]);
        run(patent, {typed.nature, typed.number, keys[i], i % 3000 + 1});
        run(index, {keys[i], i % 3000 + 1});
        for (int r = 0; r < historyRowsPerProcess; ++r)
            run(history, {typed.nature, typed.number, keys[i], r + 1});
    }
    transaction.commit();
    db.execute(QStringLiteral("ANALYZE"));
}

Office& registerOffice()
{
    static std::unique_ptr<Office> office;
    if (!office) {
        auto filled = std::make_unique<Office>(QStringLiteral("bench_apply"));
        fillRegister(*filled);
        office = std::move(filled);
    }
    return *office;
}

// "Atualizar Cadastros" on the issue: one transaction over the 300 items.
// Every run after the first is a second application (answered Yes), which
// adds its history and published rows again.
void BM_ApplyIssue(benchmark::State& state)
{
    if (fixture().isEmpty())
        return state.SkipWithError("gazette fixture not present");
    Office* filled = nullptr;
    try {
        filled = &registerOffice();
    } catch (const std::runtime_error& e) {
        return state.SkipWithError(e.what());
    }
    Office& office = *filled;
    ApplyRequest request;
    request.editRight = true;
    request.confirmReapply = [](const orv::ui::Message&) { return true; };
    int applied = 0;
    for (auto _ : state) {
        const ApplyOutcome outcome = AtualizaCadastros(*office.db, request);
        if (outcome.status != ApplyStatus::Done) {
            state.SkipWithError(outcome.message.text.toStdString().c_str());
            break;
        }
        applied = outcome.applied;
    }
    state.counters["items"] = applied;
}
BENCHMARK(BM_ApplyIssue)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
