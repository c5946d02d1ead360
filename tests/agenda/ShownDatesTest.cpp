// The agendas choose, order and show a register's fee row by the date of its
// window counted from its process's base date, whatever a stepped year
// or a declined recalculation left stored: rows stored a day early, a
// filing changed without recalculating, a certificate of addition whose
// windows are its original's.

#include "agenda/Agenda.h"

#include "AgendaFixture.h"
#include "platform/text/Dates.h"
#include "registers/processes/History.h"
#include "registers/processes/ProcessDates.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <tuple>

namespace orv::test {
namespace {

using namespace orv::agenda;

// One listed row: date shown, key, text, opening, deadline (payments only).
struct Listed {
    QString date, key, text, start, limit;
};

class ShownDatesTest : public AgendaTest {
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        client(7, "Cliente Sete");
    }

    void patent(const QString& key, const QString& nature, const QString& number, const QString& filing)
    {
        process(key, 'P', 7);
        db->execute("UPDATE Patentes SET nat_patente = ?, número_patente = ?, data_depósito = ? "
                    "WHERE nat_número_patente = ?",
                    {nature, number, filing, key});
    }
    void design(const QString& key, const QString& filing)
    {
        process(key, 'D', 7);
        db->execute("UPDATE DesenhoIndustrial SET data_depósito = ? WHERE nat_número_desenho = ?", {filing, key});
    }

    // The rows of a list completed as the agenda shows them.
    std::vector<Listed> completed(const ListQuery& q)
    {
        QSqlQuery rows = db->query(q.sql, q.params);
        QStringList columns;
        for (int c = 0; c < rows.record().count(); ++c)
            columns << rows.record().fieldName(c);
        const PaymentRows completion(columns);
        const auto value = [&columns](const QVariantList& values, const char* name) {
            const qsizetype at = columns.indexOf(QString::fromUtf8(name));
            return at < 0 || values[at].isNull() ? QString() : values[at].toString();
        };
        std::vector<Listed> out;
        while (rows.next()) {
            QVariantList values;
            for (int c = 0; c < columns.size(); ++c)
                values << rows.value(c);
            completion.complete(values);
            out.push_back({value(values, "Data_Providência"), value(values, "Nat_Número_Patente"),
                           value(values, "Providência"), value(values, "PrazoInicial"),
                           value(values, "PrazoSemMulta")});
        }
        return out;
    }
    std::vector<Listed> payments(const QDate& from, const QDate& to)
    {
        return completed(*paymentsQuery({from, to, true, true, true, false}));
    }
    std::vector<Listed> deadlines(const QDate& from, const QDate& to)
    {
        return completed(deadlinesQuery({from, to, true, false}));
    }
    static QStringList keysOf(const std::vector<Listed>& rows)
    {
        QStringList keys;
        for (const Listed& r : rows)
            keys << r.key + u' ' + r.date;
        return keys;
    }
};

// A row stored a day early (a year stepped from the
// one before, or a month's day lost) is listed in the period of the date
// its window shows, and not in the period ending the day before: at the
// deadline and at the opening, for patents and designs, in both agendas.
TEST_F(ShownDatesTest, ARowStoredADayEarlyIsListedOnTheDayItsWindowShows)
{
    struct Case {
        const char* name;
        bool design;
        const char* filing;
        int type;
        const char* stored;
        const char* text;
        const char* shown;
        const char* start;
    };
    const Case cases[] = {
        {"annuity at the deadline", false, "2024-11-30", 4, "2028-02-28", "Anuidade  4 entre 30/11/2027 e 28/02/2028",
         "2028-02-29", "2027-11-30"},
        {"annuity at the opening", false, "2024-02-29", 5, "2028-02-28", "Anuidade  5 entre 28/02/2028 e 28/05/2028",
         "2028-02-29", "2028-02-29"},
        {"quinquennium at the deadline", true, "2023-03-01", 21, "2028-02-28",
         "Quinquênio 2 entre 01/03/2027 e 28/02/2028", "2028-02-29", "2027-03-01"},
        {"extension at the opening", true, "2019-02-28", 25, "2028-02-28",
         "Taxa de Prorrogação 1 entre 28/02/2028 e 27/02/2029", "2028-02-28", "2028-02-28"},
        {"quinquennium at the opening", true, "2020-02-29", 22, "2029-02-28",
         "Quinquênio 3 entre 28/02/2029 e 27/02/2030", "2029-02-28", "2029-02-28"},
        {"quinquennium a day early at the opening", true, "2024-02-29", 21, "2028-02-28",
         "Quinquênio 2 entre 28/02/2028 e 27/02/2029", "2028-02-29", "2028-02-29"},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = (c.design ? QStringLiteral("DI %1") : QStringLiteral("PI %1")).arg(++serial);
        if (c.design)
            design(key, QString::fromLatin1(c.filing));
        else
            patent(key, QStringLiteral("PI"), QString::number(serial), QString::fromLatin1(c.filing));
        action(key, QString::fromLatin1(c.stored), QString::fromUtf8(c.text), "N", c.type);
        const QDate shown = QDate::fromString(QString::fromLatin1(c.shown), Qt::ISODate);
        const QString listed = key + u' ' + QString::fromLatin1(c.shown);
        for (bool paymentsAgenda : {true, false}) {
            SCOPED_TRACE(paymentsAgenda ? "payments" : "deadlines");
            const auto list = [&](const QDate& from, const QDate& to) {
                return paymentsAgenda ? payments(from, to) : deadlines(from, to);
            };
            const std::vector<Listed> onTheDay = list(shown, shown);
            EXPECT_EQ(keysOf(onTheDay), QStringList{listed});
            if (!onTheDay.empty() && paymentsAgenda) {
                EXPECT_EQ(onTheDay.front().start, QString::fromLatin1(c.start));
            }
            EXPECT_EQ(keysOf(list(shown.addDays(-28), shown.addDays(-1))), QStringList());
            EXPECT_EQ(keysOf(list(shown.addDays(1), shown.addDays(40))), QStringList());
        }
        db->execute("DELETE FROM Histórico");
    }
}

// A filing changed in the register and saved without recalculating: the
// rows keep their old dates and texts, the agenda lists each fee in the
// period of the window counted from the new filing, named by it, and in
// no other.
TEST_F(ShownDatesTest, AFilingChangedWithoutRecalculatingListsTheFeeInItsNewPeriodOnly)
{
    patent("PI 1", "PI", "1", "2020-06-15");
    processes::PatentAgenda agenda;
    agenda.nature = QStringLiteral("PI");
    agenda.number = QStringLiteral("1");
    agenda.base = QDate(2020, 6, 15);
    agenda.today = QDate(2020, 7, 1);
    processes::GeraAgendaPatente(*db, processes::AgendaMode::Create, agenda);
    db->execute("UPDATE Histórico SET nat_número_patente = 'PI 1' WHERE número_patente = '1'");
    db->execute("UPDATE Patentes SET data_depósito = '2020-01-15' WHERE nat_número_patente = 'PI 1'");

    const std::vector<Listed> spring = payments(QDate(2022, 1, 1), QDate(2022, 4, 30));
    ASSERT_EQ(spring.size(), 1u);
    EXPECT_EQ(spring[0].date, QStringLiteral("2022-04-15"));
    EXPECT_EQ(spring[0].text, QStringLiteral("Anuidade  3 entre 15/01/2022 e 15/04/2022"));
    EXPECT_EQ(keysOf(payments(QDate(2022, 5, 1), QDate(2022, 12, 31))), QStringList());
    EXPECT_EQ(keysOf(deadlines(QDate(2022, 5, 1), QDate(2022, 12, 31))), QStringList());
    EXPECT_EQ(keysOf(deadlines(QDate(2022, 4, 15), QDate(2022, 4, 15))), QStringList{"PI 1 2022-04-15"});
    // Every year's annuity once, at its new deadline, in order.
    const std::vector<Listed> all = payments(QDate(2000, 1, 1), QDate(2050, 12, 31));
    ASSERT_EQ(all.size(), 18u);
    for (int n = 3; n <= 20; ++n)
        EXPECT_EQ(all[std::size_t(n - 3)].date, QDate(2020 + n - 1, 4, 15).toString(Qt::ISODate)) << n;
}

// A certificate of addition's rows, even stored from its own filing, are
// listed by its original's windows, annuities 3 to 20, at the deadline as
// they were stored.
TEST_F(ShownDatesTest, ACertificatesFeesAreListedByItsOriginalsWindows)
{
    patent("PI 1001034-1", "PI", "10010341", "2020-11-30");
    patent("C1 1001034-1", "C1", "10010341", "2021-06-15");
    processes::PatentAgenda own;
    own.nature = QStringLiteral("C1");
    own.number = QStringLiteral("10010341");
    own.base = QDate(2021, 6, 15);
    own.today = QDate(2021, 7, 1);
    processes::GeraAgendaPatente(*db, processes::AgendaMode::Create, own);
    db->execute("UPDATE Histórico SET nat_número_patente = 'C1 1001034-1' WHERE nat_patente = 'C1'");

    const std::vector<Listed> rows = payments(QDate(2000, 1, 1), QDate(2050, 12, 31));
    ASSERT_EQ(rows.size(), 18u);
    for (int n = 3; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const Listed& row = rows[std::size_t(n - 3)];
        const processes::FeeWindow w = processes::annuityWindow(QStringLiteral("PI"), QDate(2020, 11, 30), n);
        EXPECT_EQ(row.key, QStringLiteral("C1 1001034-1"));
        EXPECT_EQ(row.date, w.deadline.toString(Qt::ISODate));
        EXPECT_EQ(row.start, w.start.toString(Qt::ISODate));
        EXPECT_EQ(row.text, QStringLiteral("Anuidade  %1 entre %2 e %3")
                                .arg(n)
                                .arg(text::formatDate(w.start), text::formatDate(w.deadline)));
    }
    EXPECT_EQ(keysOf(payments(QDate(2023, 2, 1), QDate(2023, 3, 31))), QStringList{"C1 1001034-1 2023-02-28"});
    EXPECT_EQ(keysOf(payments(QDate(2023, 6, 1), QDate(2023, 9, 30))), QStringList());
}

// A varied office: patents (some PCT, some utility models), certificates
// of addition, designs, filed over three years on every kind of day (29/02,
// months' ends); their fees stored at the opening or the deadline, a day
// off, a filing changed with "Não" afterwards; exam, gazette and typed rows,
// rows without a date, deactivated processes, processes without a client.
// A row that is no fee of its process's register (an exam, a gazette's
// row, a contract's, a fee of a process without a base date) shows the
// date it holds: its first ten characters, a time of day left out, and
// what is no date as it stands (an accented letter is one character).
TEST_F(ShownDatesTest, ARowOfNoRegisterFeeShowsTheFirstTenCharactersItHolds)
{
    const struct {
        int patent, design, type;
        QVariant stored;
        QVariant shown;
    } cases[] = {
        {1, 0, 1, QStringLiteral("2025-03-10 14:30:00"), QStringLiteral("2025-03-10")},
        {0, 1, 40, QStringLiteral("2025-03-10T14:30"), QStringLiteral("2025-03-10")},
        {0, 0, 5, QStringLiteral("2025-03-10"), QStringLiteral("2025-03-10")},
        {1, 0, 5, QStringLiteral("2025-03-11 08:00"), QStringLiteral("2025-03-11")},
        {1, 0, 0, QStringLiteral("ação é válida"), QStringLiteral("ação é vál")},
        {1, 0, 0, QStringLiteral("curta"), QStringLiteral("curta")},
        {1, 0, 0, QStringLiteral(""), QStringLiteral("")},
        {1, 0, 0, QVariant(), QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        const QVariant shown =
            db->scalar(QStringLiteral("SELECT fee_shown(?, ?, NULL, NULL, NULL, NULL, NULL, ?, ?, NULL)"),
                       {c.patent, c.design, c.type, c.stored});
        EXPECT_EQ(shown.isNull(), c.shown.isNull());
        EXPECT_EQ(shown.toString(), c.shown.toString());
    }
}

class ListReadingTest : public ShownDatesTest {
protected:
    void SetUp() override
    {
        ShownDatesTest::SetUp();
        client(8, "Cliente Oito");
        // Process i is filed on day 9 * i from 2019-01-01, and on the last
        // day of a month (29/02/2020 among them) when i % 5 = 0. A design
        // when i % 3 = 0; else a patent, a utility model when i % 8 = 1, PCT
        // when i % 10 = 2, a certificate of the patent before it when
        // i % 13 = 0 (filed later than its original).
        const QString base = QStringLiteral(
            "CASE WHEN i % 5 = 0 THEN date('2019-01-01', '+' || (i / 5) || ' months', '+1 month', '-1 day') "
            "ELSE date('2019-01-01', '+' || (9 * i) || ' days') END");
        db->execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 180) "
            "INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, processo_desativo, "
            "Código_Cliente) SELECT CASE WHEN i % 3 = 0 THEN 'DI ' WHEN i % 13 = 0 THEN 'C1 ' WHEN i % 8 = 1 "
            "THEN 'MU ' ELSE 'PI ' END || printf('%04d', CASE WHEN i % 13 = 0 AND i % 3 <> 0 THEN i - 1 ELSE i END), "
            "i % 3 <> 0, i % 3 = 0, i % 17 = 0, CASE WHEN i % 19 = 0 THEN 0 ELSE 7 + i % 2 END FROM n"));
        db->execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 180) "
            "INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, Código_Cliente, PCT, "
            "Data_Depósito_PCT, data_depósito) SELECT nature, num, nature || ' ' || num, 7, i % 10 = 2, "
            "CASE WHEN i % 10 = 2 THEN date(b, '-200 days') END, CASE WHEN nature = 'C1' THEN date(b, '+45 days') "
            "ELSE b END FROM (SELECT i, ") + base + QStringLiteral(
            " AS b, CASE WHEN i % 13 = 0 THEN 'C1' WHEN i % 8 = 1 THEN 'MU' ELSE 'PI' END AS nature, "
            "printf('%04d', CASE WHEN i % 13 = 0 THEN i - 1 ELSE i END) AS num FROM n WHERE i % 3 <> 0)"));
        db->execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 3 FROM n WHERE i < 180) "
            "INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, nat_número_desenho, Código_Cliente, "
            "data_depósito) SELECT 'DI', printf('%04d', i), 'DI ' || printf('%04d', i), 7, ") + base
                    + QStringLiteral(" FROM n"));
        // The fees as the registers store them, in SQLite's arithmetic (a
        // short month's day rolls over: rows a day or more off), every
        // third process reminded at the opening, every seventh a day early;
        // a certificate's from its own filing. Exams three years on.
        const QString off = QStringLiteral("CASE WHEN p.rowid % 7 = 0 THEN '-1 day' ELSE '+0 days' END");
        db->execute(QStringLiteral(
            "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 20) "
            "INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, Data_Providência, "
            "Providência, Agenda, tipo_histórico) "
            "SELECT p.nat_patente, p.número_patente, p.nat_número_patente, "
            "CASE WHEN k.n = 1 THEN date(base, '+3 years') WHEN p.rowid % 3 = 0 THEN date(base, '+' || (k.n - 1) "
            "|| ' years', ") + off + QStringLiteral(") ELSE date(base, '+' || (k.n - 1) || ' years', '+3 months', ")
                    + off + QStringLiteral(") END, "
            "CASE WHEN k.n = 1 THEN 'Requerimento Exame da Patente' ELSE 'Anuidade  ' || k.n || ' entre ' || "
            "strftime('%d/%m/%Y', date(base, '+' || (k.n - 1) || ' years')) || ' e ' || "
            "strftime('%d/%m/%Y', date(base, '+' || (k.n - 1) || ' years', '+3 months')) END, "
            "CASE WHEN k.n % 4 = 0 THEN 'S' ELSE 'N' END, k.n "
            "FROM (SELECT *, CASE WHEN PCT THEN Data_Depósito_PCT ELSE data_depósito END AS base FROM Patentes) "
            "AS p JOIN k ON k.n <> 2 AND (k.n <= 15 OR p.nat_patente <> 'MU')"));
        db->execute(QStringLiteral(
            "WITH RECURSIVE k(t) AS (SELECT 21 UNION ALL SELECT t + 1 FROM k WHERE t < 27) "
            "INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, Data_Providência, "
            "Providência, Agenda, tipo_histórico) "
            "SELECT 'DI', p.Número_desenho, p.nat_número_desenho, "
            "date(p.data_depósito, '+' || m || ' months', CASE WHEN p.rowid % 3 = 0 THEN '+0 days' "
            "ELSE '+12 months' END, CASE WHEN p.rowid % 3 = 0 THEN '+0 days' ELSE '-1 day' END, ") + off
                    + QStringLiteral("), "
            "CASE WHEN k.t < 25 THEN 'Quinquênio ' || (k.t - 19) ELSE 'Taxa de Prorrogação ' || (k.t - 24) END "
            "|| ' entre ' || strftime('%d/%m/%Y', date(p.data_depósito, '+' || m || ' months')) || ' e ' || "
            "strftime('%d/%m/%Y', date(p.data_depósito, '+' || m || ' months', '+12 months', '-1 day')), "
            "CASE WHEN k.t % 4 = 1 THEN 'S' ELSE 'N' END, k.t "
            "FROM DesenhoIndustrial AS p JOIN (SELECT t, CASE WHEN t < 25 THEN 48 + 60 * (t - 21) "
            "ELSE 108 + 60 * (t - 25) END AS m FROM k) AS k"));
        // Gazette and typed rows, some on a fee's day; a few without a date.
        db->execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
            "INSERT INTO Histórico (nat_número_patente, Data_Providência, Providência, Agenda, tipo_histórico) "
            "SELECT num_patente_desenho, CASE WHEN i % 97 = 0 THEN NULL ELSE date('2021-01-01', '+' || "
            "((i * 37) % 4000) || ' days') END, 'Providência ' || i, CASE WHEN i % 4 = 0 THEN 'S' ELSE 'N' END, "
            "CASE i % 3 WHEN 0 THEN 0 WHEN 1 THEN 40 ELSE 1 END FROM n JOIN PatentesDesenhos AS pd "
            "ON pd.rowid = 1 + i % 180"));
        // A certificate's nature as typed in lower case.
        db->execute(QStringLiteral("UPDATE Patentes SET nat_patente = 'c1' WHERE rowid = "
                                   "(SELECT min(rowid) FROM Patentes WHERE nat_patente = 'C1')"));
        // Filings changed afterwards with "Não": the rows keep their dates.
        db->execute(QStringLiteral("UPDATE Patentes SET data_depósito = date(data_depósito, '+107 days') "
                                   "WHERE rowid % 11 = 4"));
        db->execute(QStringLiteral("UPDATE DesenhoIndustrial SET data_depósito = date(data_depósito, '-75 days') "
                                   "WHERE rowid % 7 = 2"));
    }

    // Every row of the list as text, in its order.
    QStringList read(const ListQuery& q)
    {
        QStringList out;
        QSqlQuery rows = db->query(q.sql, q.params);
        while (rows.next()) {
            QStringList values;
            for (int c = 0; c < rows.record().count(); ++c)
                values << rows.record().fieldName(c) + u'=' + rows.value(c).toString();
            out << values.join(u'|');
        }
        return out;
    }

    // The list of every period, with every history row a candidate, its
    // shown date alone deciding: what the rows of a period and their order
    // must be (those of its days, in this order).
    QStringList everyRowDecides(ListQuery q)
    {
        const QString picked = QStringLiteral("Histórico.Codigo IN (SELECT Codigo FROM FeeCandidates)");
        EXPECT_EQ(q.sql.count(picked), 1);
        q.sql.replace(picked, QStringLiteral("1"));
        return read(q);
    }
    static QStringList within(const QStringList& rows, const QDate& from, const QDate& to)
    {
        const QString first = QStringLiteral("|FeeShown=") + from.toString(Qt::ISODate);
        const QString last = QStringLiteral("|FeeShown=") + to.toString(Qt::ISODate);
        QStringList out;
        for (const QString& row : rows) {
            const QString shown = row.mid(row.lastIndexOf(QStringLiteral("|FeeShown=")));
            if (shown >= first && shown <= last)
                out << row;
        }
        return out;
    }
};

TEST_F(ListReadingTest, ReadInStepsOrWholeTheRowsAndTheirOrderAreThoseTheirShownDatesGive)
{
    struct Period {
        QDate from, to;
    };
    std::vector<Period> periods;
    for (QDate month(2024, 1, 1); month.year() == 2024; month = month.addMonths(1))
        periods.push_back({month, month.addMonths(1).addDays(-1)});
    for (int year : {2022, 2025, 2030})
        periods.push_back({QDate(year, 1, 1), QDate(year, 12, 31)});
    periods.push_back({QDate(2020, 6, 15), QDate(2034, 3, 10)});
    for (const QDate& day : {QDate(2024, 2, 28), QDate(2024, 2, 29), QDate(2028, 2, 29), QDate(2025, 2, 28),
                             QDate(2025, 3, 1), QDate(2026, 4, 30), QDate(2027, 8, 31), QDate(2029, 11, 30)})
        periods.push_back({day, day});

    const QDate first(2000, 1, 1);
    const QDate last(2060, 12, 31);
    struct Agenda {
        std::function<ListQuery(const QDate&, const QDate&, ListReading)> list;
        QStringList all;
    };
    std::vector<Agenda> agendas;
    for (bool pendingOnly : {true, false})
        agendas.push_back({[pendingOnly](const QDate& from, const QDate& to, ListReading r) {
                               return deadlinesQuery({from, to, pendingOnly, !pendingOnly}, r);
                           },
                           {}});
    for (const auto& [pendingOnly, annuities, exams] :
         {std::tuple{true, true, true}, {false, true, false}, {true, false, true}})
        agendas.push_back({[=](const QDate& from, const QDate& to, ListReading r) {
                               return *paymentsQuery({from, to, pendingOnly, annuities, exams, !pendingOnly}, r);
                           },
                           {}});
    for (Agenda& a : agendas) {
        a.all = everyRowDecides(a.list(first, last, ListReading::Whole));
        const ListQuery steps = a.list(first, last, ListReading::InSteps);
        EXPECT_EQ(read(steps), a.all);
        // A grid looks for a row within its source as within a subquery.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM (") + steps.sql + QStringLiteral(") AS s"),
                             steps.params)
                      .toInt(),
                  a.all.size());
    }
    int listed = 0;
    for (const Period& p : periods) {
        SCOPED_TRACE(p.from.toString(Qt::ISODate).toStdString() + " - " + p.to.toString(Qt::ISODate).toStdString());
        for (std::size_t i = 0; i < agendas.size(); ++i) {
            SCOPED_TRACE(i);
            const QStringList expected = within(agendas[i].all, p.from, p.to);
            EXPECT_EQ(read(agendas[i].list(p.from, p.to, ListReading::Whole)), expected);
            EXPECT_EQ(read(agendas[i].list(p.from, p.to, ListReading::InSteps)), expected);
            listed += int(expected.size());
        }
        if (HasFailure())
            break;
    }
    // Among them: fees shown on 29/02, and rows shown a day and months
    // away from the date they hold.
    EXPECT_GT(listed, 10000);
    int leapDays = 0, dayOff = 0, monthsOff = 0;
    for (const QString& row : agendas[0].all) {
        const QString shown = row.mid(row.lastIndexOf(QStringLiteral("|FeeShown=")) + 10, 10);
        const QDate held = QDate::fromString(row.mid(row.indexOf(QStringLiteral("Data_Providência=")) + 17, 10),
                                             Qt::ISODate);
        const qint64 off = std::abs(held.daysTo(QDate::fromString(shown, Qt::ISODate)));
        leapDays += shown.endsWith(QStringLiteral("-02-29")) ? 1 : 0;
        dayOff += off == 1 ? 1 : 0;
        monthsOff += off > 60 ? 1 : 0;
    }
    // The certificate typed in lower case is listed too.
    EXPECT_TRUE(agendas[2].all.join(u'\n').contains(QStringLiteral("Nat_Número_Patente=C1 0012|")));
    EXPECT_GT(leapDays, 5);
    EXPECT_GT(dayOff, 50);
    EXPECT_GT(monthsOff, 50);
}

} // namespace
} // namespace orv::test
