/*
 * Tests the process history writers and helpers over the Histórico table. GravaHistoricoCadastro
 * writes one registration row. GeraAgendaPatente and GeraAgendaDesenho create, rewrite in place or
 * delete the generated fee rows, which are told apart by tipo_histórico: 1 for the exam, 3 to 20
 * for annuities, 21 to 24 for quinquennia and 25 to 27 for extensions. The window calculators,
 * text and date helpers, key builders, dispatch lookup and history query are checked directly.
 * Every generator gets the fixed today, and tests that reuse the table empty Histórico between
 * cases.
 */
#include "ProcessesFixture.h"

#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"
#include "registers/processes/History.h"
#include "registers/processes/ProcessNumbers.h"

#include <map>

namespace {

using namespace orv::processes;
using orv::db::Recordset;
using orv::test::dmy;

// Fixed day handed to every generator, so each stored Data can be compared exactly as
// "2024-04-15".
const QDate today = dmy(15, 4, 2024);

// A generated row as stored.
struct Row {
    // Row identity. The recalculation tests compare it before and after, to prove a row was
    // rewritten in place and not deleted and inserted again.
    qlonglong codigo = 0;
    // Every other field is kept as text. A null reads as "(null)", so an absent gazette number,
    // dispatch or deadline differs from an empty string. Dates come back as stored ISO text.
    QString nature, number, data, rpi, despacho, providencia, deadline, agenda, origin;
};

// Adds readers over Histórico keyed by the formatted process key, such as "PI 0012345-5".
class HistoryTest : public orv::test::ProcessesTest {
protected:
    // The process's rows by tipo_histórico (the first of each type).
    std::map<int, Row> rowsOf(const QString& key)
    {
        // Ordered by Codigo because emplace below never overwrites. Of several rows of one type,
        // only the earliest lands in the map.
        Recordset rs(*db, QStringLiteral("SELECT * FROM Histórico WHERE nat_número_patente = ? ORDER BY Codigo"), {key});
        // Keyed by tipo_histórico, so tests can reach the exam row as [1], annuity n as [n], and
        // the design rows as [21] to [27].
        std::map<int, Row> out;
        for (; !rs.eof(); rs.moveNext()) {
            // Reads one field as text and turns a null into the literal "(null)" that the
            // expectations compare against.
            const auto text = [&](const char* field) {
                const QVariant v = rs.field(QString::fromUtf8(field));
                return orv::db::isNull(v) ? QStringLiteral("(null)") : v.toString();
            };
            out.emplace(rs.field(QStringLiteral("tipo_histórico")).toInt(),
                        Row{rs.field(QStringLiteral("Codigo")).toLongLong(), text("nat_patente"),
                            text("número_patente"), text("Data"), text("Número_RPI"), text("código_despacho"),
                            text("Providência"), text("Data_Providência"), text("Agenda"), text("automático_manual")});
        }
        return out;
    }

    int rowCount(const QString& key)
    {
        // Counts every row of the key, including the registration and hand-typed rows that rowsOf
        // may fold together.
        return count(QStringLiteral("SELECT count(*) FROM Histórico WHERE nat_número_patente = ?"), {key});
    }

    // Inserts a bare row with only the key, type and Agenda flag. The tests use it for rows the
    // generators do not own, such as type 0 or 40.
    void addRow(const QString& key, int type, const char* agenda = "N")
    {
        db->execute(QStringLiteral("INSERT INTO Histórico (nat_número_patente, tipo_histórico, Agenda) VALUES (?, ?, ?)"),
                    {key, type, QString::fromLatin1(agenda)});
    }
};

// Rows a generator made: pending, by a register, dated today, no gazette.
void expectNewAgendaRows(const std::map<int, Row>& rows, const char* nature, const char* number)
{
    // Every row in the map must match. Callers therefore pass it only maps where the key holds
    // nothing but generator rows.
    for (const auto& [type, row] : rows) {
        SCOPED_TRACE(type);
        EXPECT_EQ(row.nature, QString::fromLatin1(nature));
        EXPECT_EQ(row.number, QString::fromLatin1(number));
        // A generated row is dated the day it was made, not by its window.
        EXPECT_EQ(row.data, QStringLiteral("2024-04-15"));
        EXPECT_EQ(row.rpi, QStringLiteral("(null)"));
        EXPECT_EQ(row.despacho, QStringLiteral("(null)"));
        // "N" is pending. The recalculation tests set "S" to mark a row done.
        EXPECT_EQ(row.agenda, QStringLiteral("N"));
        EXPECT_EQ(row.origin, QStringLiteral("M"));
    }
}

// Design DI 12345679, keyed "DI 1234567-9", with its filing date parsed from dd/mm/yyyy. The
// fields go in the aggregate's order: nature, number, third party, at start, filing date, today.
DesignAgenda design(const char* filing, bool thirdParty = false, bool atStart = false)
{
    return {QStringLiteral("DI"), QStringLiteral("12345679"), thirdParty, atStart,
            orv::text::parseDate(QString::fromLatin1(filing)), today};
}

// Patent 00123455, keyed "<nature> 0012345-5", with the exam marked for 10/03/2013. Tests change
// the other flags afterwards.
PatentAgenda patent(const char* nature, const char* base)
{
    PatentAgenda p;
    p.nature = QString::fromLatin1(nature);
    p.number = QStringLiteral("00123455");
    p.examMarked = true;
    p.examDate = dmy(10, 3, 2013);
    p.base = orv::text::parseDate(QString::fromLatin1(base));
    p.today = today;
    return p;
}

TEST_F(HistoryTest, RegistrationRowTakesTheBoxesOrTheirStandIns)
{
    GravaHistoricoCadastro(*db, {QStringLiteral("10"), QStringLiteral("20030000017"), {}, 0, {}, {}, today});
    GravaHistoricoCadastro(*db, {QStringLiteral("DI"), QStringLiteral("12345679"), QStringLiteral("16.1"), 2751,
                                 QStringLiteral("Pagar taxa"), dmy(1, 6, 2024), today});

    // Read in insertion order: first the nature "10" row, then the DI row.
    Recordset rs(*db, QStringLiteral("Histórico"));
    // An 11-digit number under a numeric nature is grouped 4/6/1: "20030000017" becomes "2003
    // 000001-7".
    EXPECT_EQ(rs.field(QStringLiteral("nat_número_patente")).toString(), QStringLiteral("10 2003 000001-7"));
    EXPECT_EQ(rs.field(QStringLiteral("número_patente")).toString(), QStringLiteral("20030000017"));
    EXPECT_EQ(rs.field(QStringLiteral("código_despacho")).toString(), QStringLiteral("000"));
    EXPECT_EQ(rs.field(QStringLiteral("Número_RPI")).toInt(), 0);
    EXPECT_EQ(rs.field(QStringLiteral("Providência")).toString(), QStringLiteral(" "));
    EXPECT_TRUE(orv::db::isNull(rs.field(QStringLiteral("Data_Providência"))));
    EXPECT_EQ(rs.field(QStringLiteral("Data")).toString(), QStringLiteral("2024-04-15"));
    EXPECT_EQ(rs.field(QStringLiteral("complemento_despacho")).toString(), QStringLiteral("Cadastramento Processo"));
    // the table's defaults: an agenda entry only when it has a deadline
    EXPECT_EQ(rs.field(QStringLiteral("Agenda")).toString(), QStringLiteral("N"));
    EXPECT_EQ(rs.field(QStringLiteral("tipo_histórico")).toInt(), 0);
    rs.moveNext();
    // An 8-digit DI number is grouped 7/1 behind the nature.
    EXPECT_EQ(rs.field(QStringLiteral("nat_número_patente")).toString(), QStringLiteral("DI 1234567-9"));
    EXPECT_EQ(rs.field(QStringLiteral("código_despacho")).toString(), QStringLiteral("16.1"));
    EXPECT_EQ(rs.field(QStringLiteral("Número_RPI")).toInt(), 2751);
    EXPECT_EQ(rs.field(QStringLiteral("Providência")).toString(), QStringLiteral("Pagar taxa"));
    EXPECT_EQ(rs.field(QStringLiteral("Data_Providência")).toString(), QStringLiteral("2024-06-01"));
}

TEST_F(HistoryTest, DesignInclusionWritesSevenPendingRowsSteppedFiveYearsApart)
{
    const QString key = QStringLiteral("DI 1234567-9");
    // Filing 31/08/2010, reminded at the deadline. Quinquennium 2 opens 31/08/2014 and closes a
    // day short of a year later, 30/08/2015, which is the stored deadline. The label number is the
    // type minus 19 for quinquennia and minus 24 for extensions.
    GeraAgendaDesenho(*db, AgendaMode::Create, design("31/08/2010"));
    auto rows = rowsOf(key);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[21].providencia, QStringLiteral("Quinquênio 2 entre 31/08/2014 e 30/08/2015"));
    EXPECT_EQ(rows[21].deadline, QStringLiteral("2015-08-30"));
    EXPECT_EQ(rows[24].providencia, QStringLiteral("Quinquênio 5 entre 31/08/2029 e 30/08/2030"));
    EXPECT_EQ(rows[24].deadline, QStringLiteral("2030-08-30"));
    EXPECT_EQ(rows[25].providencia, QStringLiteral("Taxa de Prorrogação 1 entre 31/08/2019 e 30/08/2020"));
    EXPECT_EQ(rows[27].providencia, QStringLiteral("Taxa de Prorrogação 3 entre 31/08/2029 e 30/08/2030"));
    expectNewAgendaRows(rows, "DI", "12345679");

    db->execute(QStringLiteral("DELETE FROM Histórico"));
    // At the start, the stored deadline is the window's opening: 2014-08-31 and not 2015-08-30.
    GeraAgendaDesenho(*db, AgendaMode::Create, design("31/08/2010", false, /*atStart=*/true));
    EXPECT_EQ(rowsOf(key)[21].deadline, QStringLiteral("2014-08-31"));

    db->execute(QStringLiteral("DELETE FROM Histórico"));
    // For a third party the label is kept with empty dates, hence the double space in "entre  e ",
    // and no deadline is stored.
    GeraAgendaDesenho(*db, AgendaMode::Create, design("31/08/2010", /*thirdParty=*/true, true));
    rows = rowsOf(key);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[21].providencia, QStringLiteral("Quinquênio 2 entre  e "));
    EXPECT_EQ(rows[26].providencia, QStringLiteral("Taxa de Prorrogação 2 entre  e "));
    for (const auto& [type, row] : rows)
        EXPECT_EQ(row.deadline, QStringLiteral("(null)")) << type;
}

TEST_F(HistoryTest, DesignRecalculationRewritesTheRowsInPlaceAndDeletionRemovesThem)
{
    const QString key = QStringLiteral("DI 1234567-9");
    // The registration row first, so the count after recalculation is 8: seven fee rows plus this
    // one.
    GravaHistoricoCadastro(*db, {QStringLiteral("DI"), QStringLiteral("12345679"), {}, 0, {}, {}, today});
    GeraAgendaDesenho(*db, AgendaMode::Create, design("31/08/2010"));
    const auto before = rowsOf(key);
    // Quinquennium 3 is marked done before the filing date changes to 10/01/2011.
    db->execute(QStringLiteral("UPDATE Histórico SET Agenda = 'S' WHERE Codigo = ?"), {before.at(22).codigo});

    // CreateOrUpdate finds each type's row and rewrites it. The Codigos stay the same, and a done
    // mark survives while its deadline moves to the new window.
    GeraAgendaDesenho(*db, AgendaMode::CreateOrUpdate, design("10/01/2011"));
    auto after = rowsOf(key);
    EXPECT_EQ(rowCount(key), 8);
    for (int type = 21; type <= 27; ++type)
        EXPECT_EQ(after[type].codigo, before.at(type).codigo) << type;
    EXPECT_EQ(after[21].providencia, QStringLiteral("Quinquênio 2 entre 10/01/2015 e 09/01/2016"));
    EXPECT_EQ(after[22].agenda, QStringLiteral("S")); // done stays done
    EXPECT_EQ(after[22].deadline, QStringLiteral("2021-01-09"));
    // Recalculation writes the extension label as "Prorrogação", where Create writes "Taxa de
    // Prorrogação".
    EXPECT_EQ(after[25].providencia, QStringLiteral("Prorrogação 1 entre 10/01/2020 e 09/01/2021"));

    // another process's rows are not this one's
    GeraAgendaDesenho(*db, AgendaMode::CreateOrUpdate,
                      {QStringLiteral("DI"), QStringLiteral("00000400"), false, false, dmy(1, 2, 2020), today});
    // Number 00000400 keys as "DI 0000040-0". With no rows yet, CreateOrUpdate creates all seven,
    // pending.
    EXPECT_EQ(rowCount(QStringLiteral("DI 0000040-0")), 7);
    EXPECT_EQ(rowsOf(QStringLiteral("DI 0000040-0"))[23].agenda, QStringLiteral("N"));

    // Delete removes only this key's generated types. The registration row stays, and so do the
    // other design's seven rows.
    GeraAgendaDesenho(*db, AgendaMode::Delete, design("10/01/2011"));
    EXPECT_EQ(rowCount(key), 1); // the registration row is the deletion's own business
    EXPECT_EQ(rowCount(QStringLiteral("DI 0000040-0")), 7);
}

TEST_F(HistoryTest, PatentInclusionWritesTheExamRowAndEighteenAnnuities)
{
    const QString key = QStringLiteral("PI 0012345-5");
    // PI with base 10/03/2010 gives 19 rows. The exam row is due on the exam date. Annuity n opens
    // n-1 years after the base and closes three months later: annuity 3 runs from 10/03/2012 to
    // 10/06/2012, and annuity 20 opens in 2029.
    GeraAgendaPatente(*db, AgendaMode::Create, patent("PI", "10/03/2010"));
    const auto rows = rowsOf(key);
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows.at(1).providencia, QStringLiteral("Requerimento Exame da Patente"));
    EXPECT_EQ(rows.at(1).deadline, QStringLiteral("2013-03-10"));
    EXPECT_EQ(rows.at(3).providencia, QStringLiteral("Anuidade  3 entre 10/03/2012 e 10/06/2012"));
    EXPECT_EQ(rows.at(3).deadline, QStringLiteral("2012-06-10"));
    EXPECT_EQ(rows.at(20).providencia, QStringLiteral("Anuidade  20 entre 10/03/2029 e 10/06/2029"));
    expectNewAgendaRows(rows, "PI", "00123455");
}

TEST_F(HistoryTest, PatentAnnuityRowsFollowNatureThirdPartyAndForeignAnswer)
{
    struct Case {
        const char* name;
        // The whole input for one case. Each case changes a single flag or nature from the plain
        // PI patent.
        PatentAgenda process;
        bool exam;            // an exam row is kept
        const char* third;    // deadline of annuity 3
        const char* fourth;   // deadline of annuity 4
        const char* eleventh; // deadline of annuity 11
        const char* sixteenth;
    };
    // At the start: every annuity deadline is its window's opening.
    PatentAgenda atStart = patent("PI", "10/03/2010");
    atStart.atStart = true;
    PatentAgenda thirdParty = patent("PI", "10/03/2010");
    thirdParty.thirdParty = true;
    // Foreign patents drop the exam row. foreignAnnuitiesDated decides whether annuities get dates
    // at all.
    PatentAgenda foreignYes = patent("PI", "10/03/2010");
    foreignYes.foreign = true;
    foreignYes.foreignAnnuitiesDated = true;
    PatentAgenda foreignNo = foreignYes;
    foreignNo.foreignAnnuitiesDated = false;
    PatentAgenda utilityAtStart = patent("21", "10/03/2010");
    utilityAtStart.atStart = true;
    PatentAgenda unmarked = patent("PI", "10/03/2010");
    unmarked.examMarked = false;
    // The text rowsOf gives a null deadline.
    const char* none = "(null)";
    // How far dates run depends on the nature: DI stops after 10, MU and 21 after 15, CA and PI go
    // to 20. In the last case the windows are counted from 30/11/2008. Annuity 3 opens 30/11/2010,
    // and three months later is clamped to 28/02/2011. Annuity 4 ends on 29/02/2012 because 2012
    // is a leap year.
    const Case cases[] = {
        {"at the start of each window", atStart, true, "2012-03-10", "2013-03-10", "2020-03-10", "2025-03-10"},
        {"DI stops at 10", patent("DI", "10/03/2010"), true, "2012-06-10", "2013-06-10", none, none},
        // a certificate of addition is dated through 20, as its grid shows
        {"a certificate goes on to 20", patent("CA", "10/03/2010"), true, "2012-06-10", "2013-06-10", "2020-06-10",
         "2025-06-10"},
        {"MU stops at 15", patent("MU", "10/03/2010"), true, "2012-06-10", "2013-06-10", "2020-06-10", none},
        {"21 stops at 15, also at the start", utilityAtStart, true, "2012-03-10", "2013-03-10", "2020-03-10", none},
        {"third party: no dates, exam as marked", thirdParty, true, none, none, none, none},
        {"foreign, dated: no exam row", foreignYes, false, "2012-06-10", "2013-06-10", "2020-06-10", "2025-06-10"},
        {"foreign, declined: no dates", foreignNo, false, none, none, none, none},
        {"exam not marked", unmarked, false, "2012-06-10", "2013-06-10", "2020-06-10", "2025-06-10"},
        // each year's window is counted from the base: 30/11 + 3 months is the
        // last day of February, the 29th in a leap year
        {"each year from the base, never from the year before", patent("PI", "30/11/2008"), true, "2011-02-28",
         "2012-02-29", "2019-02-28", "2024-02-29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same key function the generator files under, so "21" and "CA" keys need not be
        // written by hand.
        const QString key = FormataChaveProcesso(c.process.nature, c.process.number);
        GeraAgendaPatente(*db, AgendaMode::Create, c.process);
        const auto rows = rowsOf(key);
        // The exam row is there only where the case keeps it.
        EXPECT_EQ(rows.count(1), c.exam ? 1u : 0u);
        // All 18 annuity rows exist in every case; only their dates vary.
        for (int n = 3; n <= 20; ++n)
            EXPECT_EQ(rows.count(n), 1u) << n; // rows past the last annuity are made, without dates
        EXPECT_EQ(rows.at(3).deadline, QString::fromLatin1(c.third));
        EXPECT_EQ(rows.at(4).deadline, QString::fromLatin1(c.fourth));
        EXPECT_EQ(rows.at(11).deadline, QString::fromLatin1(c.eleventh));
        EXPECT_EQ(rows.at(16).deadline, QString::fromLatin1(c.sixteenth));
        db->execute(QStringLiteral("DELETE FROM Histórico"));
    }
    GeraAgendaPatente(*db, AgendaMode::Create, patent("DI", "10/03/2010"));
    // Past the nature's last annuity the label is still written, with its dates empty.
    EXPECT_EQ(rowsOf(QStringLiteral("DI 0012345-5")).at(11).providencia, QStringLiteral("Anuidade  11 entre  e "));
}

// Each annuity, quinquennium and extension row is dated and named by its
// own window as the register's grid shows it, never stepped from the row
// before, whether the office is reminded at the opening or the deadline.
TEST_F(HistoryTest, EveryFeeRowIsDatedAndNamedByTheRegistersWindowOfItsYear)
{
    // Filing dates at month ends and on 29 February, where adding months or years clamps the day.
    // They test that no window is stepped from a clamped predecessor.
    const char* const filings[] = {"30/11/2020", "31/08/2021", "29/02/2020", "29/11/2019", "31/01/2021",
                                   "31/03/2020", "28/02/2021", "01/03/2018", "10/03/2010"};
    const auto dmyText = [](const QDate& date) { return orv::text::formatDate(date); };
    for (const char* filing : filings) {
        for (bool atStart : {false, true}) {
            SCOPED_TRACE(std::string(filing) + (atStart ? " at the opening" : " at the deadline"));
            const QDate base = orv::text::parseDate(QString::fromLatin1(filing));
            PatentAgenda p = patent("PI", filing);
            p.atStart = atStart;
            GeraAgendaPatente(*db, AgendaMode::Create, p);
            const auto annuities = rowsOf(QStringLiteral("PI 0012345-5"));
            // Index 0 holds annuity 3 and index 17 annuity 20. The stored rows must match the
            // grid's windows exactly.
            const auto grid = CalculaAnuidades(QStringLiteral("PI"), base);
            for (int n = 3; n <= 20; ++n) {
                const FeeWindow& w = grid[std::size_t(n - 3)];
                EXPECT_EQ(annuities.at(n).deadline, orv::text::toIsoDate(atStart ? w.start : w.deadline)) << n;
                EXPECT_EQ(annuities.at(n).providencia, QStringLiteral("Anuidade  %1 entre %2 e %3")
                                                           .arg(n)
                                                           .arg(dmyText(w.start), dmyText(w.deadline)));
            }
            // The DI rows do not exist yet, so CreateOrUpdate creates them. That is why the
            // extension label here is the short "Prorrogação".
            GeraAgendaDesenho(*db, AgendaMode::CreateOrUpdate, design(filing, false, atStart));
            const auto fees = rowsOf(QStringLiteral("DI 1234567-9"));
            // quinquennia[0..3] serve types 21 to 24, and extensions[0..2] serve types 25 to 27.
            const DesignFeeWindows windows = CalculaQuinquenios(base);
            for (int type = 21; type <= 27; ++type) {
                const FeeWindow& w = type < 25 ? windows.quinquennia[std::size_t(type - 21)]
                                               : windows.extensions[std::size_t(type - 25)];
                const QString label = type < 25 ? QStringLiteral("Quinquênio %1").arg(type - 19)
                                                : QStringLiteral("Prorrogação %1").arg(type - 24);
                EXPECT_EQ(fees.at(type).deadline, orv::text::toIsoDate(atStart ? w.start : w.deadline)) << type;
                EXPECT_EQ(fees.at(type).providencia,
                          label + QStringLiteral(" entre %1 e %2").arg(dmyText(w.start), dmyText(w.deadline)));
            }
            // Clears both keys, so the next filing and reminder choice start from an empty table.
            db->execute(QStringLiteral("DELETE FROM Histórico"));
        }
    }
}

// A stored fee row's text names the window it is shown with; its label is
// kept, and a text of another form is kept whole.
TEST(FeeRowText, TheDatesAfterEntreAreTheWindows)
{
    // The opening and deadline come first. feeRowText writes these two into the text after
    // "entre".
    const FeeWindow w{dmy(30, 11, 2023), dmy(29, 2, 2024), dmy(30, 8, 2024)};
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Two dd/mm/yyyy dates after "entre" are replaced, and so is an empty pair. A label with no
    // "entre" or with words in place of dates is returned unchanged.
    const Case cases[] = {
        {"Anuidade  4 entre 28/11/2023 e 28/02/2024", "Anuidade  4 entre 30/11/2023 e 29/02/2024"},
        {"Taxa de Prorrogação 1 entre 30/08/2019 e 29/08/2020", "Taxa de Prorrogação 1 entre 30/11/2023 e 29/02/2024"},
        {"Anuidade  11 entre  e ", "Anuidade  11 entre 30/11/2023 e 29/02/2024"},
        {"pagar a anuidade", "pagar a anuidade"},
        {"Anuidade  4 entre amigos e vizinhos", "Anuidade  4 entre amigos e vizinhos"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(feeRowText(QString::fromUtf8(c.stored), w), QString::fromUtf8(c.shown));
    // A default window changes nothing: the stored text stays as it is.
    EXPECT_EQ(feeRowText(QStringLiteral("Anuidade  4 entre 28/11/2023 e 28/02/2024"), FeeWindow()),
              QStringLiteral("Anuidade  4 entre 28/11/2023 e 28/02/2024"));
}

// A stored fee row shows the date of its window that it stands for: the
// one its text names as the stored date, else the nearer of the two; with
// no window, what it stores.
TEST(FeeRowShownDate, TheStoredDateStandsForTheOpeningOrTheDeadline)
{
    // With the opening 30/11/2027 and the deadline 29/02/2028, a leap day, a stored date one day
    // early can still be told apart by its text.
    const FeeWindow w{dmy(30, 11, 2027), dmy(29, 2, 2028), dmy(30, 8, 2028)};
    struct Case {
        const char* name;
        QDate stored;
        const char* text;
        QDate shown;
    };
    // When the text names the stored date, its place decides: second means the deadline, first
    // means the opening. Otherwise the nearer end wins. From 14/01/2028 the opening is 45 days
    // back and the deadline 46 days ahead, so it counts as the opening.
    const Case cases[] = {
        {"the deadline a day early", dmy(28, 2, 2028), "Anuidade  4 entre 30/11/2027 e 28/02/2028", w.deadline},
        {"the opening named", dmy(30, 11, 2027), "Anuidade  4 entre 30/11/2027 e 29/02/2028", w.start},
        {"an old filing's opening", dmy(15, 3, 2027), "Anuidade  4 entre 15/03/2027 e 15/06/2027", w.start},
        {"an old filing's deadline", dmy(15, 6, 2027), "Anuidade  4 entre 15/03/2027 e 15/06/2027", w.deadline},
        {"no dates named, nearer the opening", dmy(1, 12, 2027), "pagar a anuidade", w.start},
        {"no dates named, nearer the deadline", dmy(1, 3, 2028), "pagar a anuidade", w.deadline},
        {"no dates named, a day nearer the opening", dmy(14, 1, 2028), "pagar a anuidade", w.start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(feeRowShownDate(c.stored, QString::fromUtf8(c.text), w), c.shown);
    }
    // Without a window the stored date is returned as is.
    EXPECT_EQ(feeRowShownDate(dmy(28, 2, 2028), QStringLiteral("Anuidade  4"), FeeWindow()), dmy(28, 2, 2028));
    // A row with no stored date stays without one.
    EXPECT_EQ(feeRowShownDate(QDate(), QStringLiteral("Anuidade  4"), w), QDate());
}

TEST_F(HistoryTest, PatentRecalculationKeepsDoneMarksAndDeletionLeavesOtherRows)
{
    const QString key = QStringLiteral("PI 0012345-5");
    GeraAgendaPatente(*db, AgendaMode::Create, patent("PI", "10/03/2010"));
    const auto before = rowsOf(key);
    // Annuity 5 is marked done and annuity 7 is deleted before the recalculation.
    db->execute(QStringLiteral("UPDATE Histórico SET Agenda = 'S' WHERE Codigo = ?"), {before.at(5).codigo});
    db->execute(QStringLiteral("DELETE FROM Histórico WHERE Codigo = ?"), {before.at(7).codigo});

    PatentAgenda changed = patent("PI", "01/07/2011");
    changed.examMarked = false;
    // New base 01/07/2011 with the exam unmarked. Annuity 5 now opens 01/07/2015 and is due three
    // months later, 2015-10-01, while keeping its Codigo and its "S".
    GeraAgendaPatente(*db, AgendaMode::CreateOrUpdate, changed);
    auto after = rowsOf(key);
    EXPECT_EQ(after.count(1), 0u); // unmarked: the exam row goes
    // Eighteen rows: the exam row is gone and annuity 7 is back as a pending row.
    EXPECT_EQ(after.size(), 18u);  // the missing annuity 7 is made again
    EXPECT_EQ(after[5].codigo, before.at(5).codigo);
    EXPECT_EQ(after[5].agenda, QStringLiteral("S"));
    EXPECT_EQ(after[5].deadline, QStringLiteral("2015-10-01"));
    EXPECT_EQ(after[7].agenda, QStringLiteral("N"));

    // gazette rows, typed rows and the registration row are not the generator's
    addRow(key, 0);
    addRow(key, 40);
    GravaHistoricoCadastro(*db, {QStringLiteral("PI"), QStringLiteral("00123455"), {}, 0, {}, {}, today});
    GeraAgendaPatente(*db, AgendaMode::Delete, changed);
    EXPECT_EQ(rowCount(key), 3);
    // No annuity or exam row is left under any key.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico WHERE tipo_histórico BETWEEN 1 AND 20")), 0);
}

TEST_F(HistoryTest, AGeneratorThatFailsHalfWayLeavesNoRowChanged)
{
    GeraAgendaPatente(*db, AgendaMode::Create, patent("PI", "10/03/2010"));
    // the engine refuses the last row's write, after seventeen were rewritten
    db->execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Histórico WHEN new.tipo_histórico = 20 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The refused write comes out as DbError from the generator.
    EXPECT_THROW(GeraAgendaPatente(*db, AgendaMode::CreateOrUpdate, patent("PI", "01/07/2011")), orv::db::DbError);
    // Annuity 3 still shows the 2010 base's deadline, so the rows already rewritten were rolled
    // back together.
    EXPECT_EQ(rowsOf(QStringLiteral("PI 0012345-5")).at(3).deadline, QStringLiteral("2012-06-10"));
    // The failure leaves no transaction open on the connection.
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(HistoryTest, ARowTypedForANumericNatureIsFiledUnderTheRealNumber)
{
    struct Case {
        const char* nature;
        const char* numberBox;
        const char* number;
        const char* key;
    };
    // A numeric nature keeps only the digits of the box. "PI" strips the trailing dash from the
    // number but keeps the box as typed in the key. An empty nature uses the box alone as number
    // and key.
    const Case cases[] = {
        {"DI", "1234567-9", "12345679", "DI 1234567-9"},
        {"30", "2003 000001-7", "20030000017", "30 2003 000001-7"},
        {"PI", "US123-", "US123", "PI US123-"},
        {"", "CT-2020/15", "CT-2020/15", "CT-2020/15"}, // a contract's own number
    };
    for (const Case& c : cases) {
        const HistoryRowIdentity id = typedRowIdentity(QString::fromLatin1(c.nature), QString::fromLatin1(c.numberBox));
        EXPECT_EQ(id.nature, QString::fromLatin1(c.nature));
        EXPECT_EQ(id.number, QString::fromLatin1(c.number));
        EXPECT_EQ(id.key, QString::fromLatin1(c.key));
        EXPECT_EQ(historyKey(QString::fromLatin1(c.nature), QString::fromLatin1(c.numberBox)), QString::fromLatin1(c.key));
    }

    // deleting the design finds the typed row by nature and number as typed
    const HistoryRowIdentity id = typedRowIdentity(QStringLiteral("30"), QStringLiteral("2003 000001-7"));
    // A hand-typed row stored under the identity derived above.
    db->execute(QStringLiteral("INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, automático_manual) "
                               "VALUES (?, ?, ?, 'M')"),
                {id.nature, id.number, id.key});
    // execute returns the number of rows changed. Exactly one row is found by the number and
    // nature as typed.
    EXPECT_EQ(db->execute(QStringLiteral("DELETE FROM Histórico WHERE número_patente = ? AND nat_patente = ?"),
                          {QStringLiteral("20030000017"), QStringLiteral("30")}),
              1);
}

TEST_F(HistoryTest, ADispatchCodeBringsTheSetOfTheProcessOwner)
{
    // One dispatch with an own set and a third-party set: the plain columns and the columns ending
    // in 1.
    db->execute(QStringLiteral("INSERT INTO Despachos (Código_Despacho, situação_despacho, tipo_providência, "
                               "prazo_providência, situação_despacho1, tipo_providência1, prazo_providência1) "
                               "VALUES ('PR1A', 'Própria', 'Agir', 60, 'De terceiro', 'Vigiar', 3650)"));
    // Only the code is given, so every other column stays null.
    db->execute(QStringLiteral("INSERT INTO Despachos (Código_Despacho) VALUES ('9.9')"));
    // The PI patent belongs to a third party and the MU patent to the office. The lookup reads
    // this flag through the process key.
    db->execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, patente_terceiro) "
                               "VALUES ('PI', '00123455', 'PI 0012345-5', 1), ('MU', '00000400', 'MU 0000040-0', 0)"));
    db->execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, nat_número_desenho, "
                               "desenho_terceiro) VALUES ('DI', '12345679', 'DI 1234567-9', 1)"));
    struct Case {
        const char* code;
        const char* key;
        const char* situation;
        const char* action;
        int term;
    };
    const Case cases[] = {
        {"PR1A", "MU 0000040-0", "Própria", "Agir", 60},
        {"pr1a", "PI 0012345-5", "De terceiro", "Vigiar", 3650}, // codes compare without letter case
        {"PR1A", "DI 1234567-9", "De terceiro", "Vigiar", 3650},
        {"PR1A", "CT-2020/15", "Própria", "Agir", 60},           // a contract is the office's own
        {"9.9", "MU 0000040-0", "", "", 0},                      // nulls: empty texts, no term
    };
    // A key found in no process table, such as a contract, gets the own set.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.key);
        const auto effect = historyDispatch(*db, QString::fromUtf8(c.code), QString::fromUtf8(c.key));
        ASSERT_TRUE(effect.has_value());
        EXPECT_EQ(effect->situation, QString::fromUtf8(c.situation));
        EXPECT_EQ(effect->action, QString::fromUtf8(c.action));
        EXPECT_EQ(effect->term, c.term);
    }
    // A code with no Despachos row gives no value.
    EXPECT_FALSE(historyDispatch(*db, QStringLiteral("16.1"), QStringLiteral("MU 0000040-0")).has_value());
    // The whole text is matched as one code value, so no row is found.
    EXPECT_FALSE(historyDispatch(*db, QStringLiteral("PR1A' OR '1'='1"), QStringLiteral("MU 0000040-0")).has_value());
}

TEST(HistoryDeadline, TheTermCountsDaysAndExactlyTenYearsForThreeThousandSixHundredFifty)
{
    struct Case {
        QDate rowDate;
        int term;
        QDate current;
        QDate expected;
    };
    // The deadline the row already has, returned when there is no row date.
    const QDate kept = dmy(5, 5, 2015);
    // Terms are days added to the row date: 10/01/2014 plus 60 is 11/03/2014. Only 3650 means ten
    // calendar years, so 29/02/2012 lands on 28/02/2022. 3653 days covers the three leap days and
    // also lands on 10/01/2022. A term of zero or less gives no date.
    const Case cases[] = {
        {dmy(10, 1, 2014), 60, kept, dmy(11, 3, 2014)},
        {dmy(29, 2, 2012), 3650, kept, dmy(28, 2, 2022)},
        {dmy(10, 1, 2014), 365, kept, dmy(10, 1, 2015)},
        {dmy(10, 1, 2012), 3653, kept, dmy(10, 1, 2022)},
        {dmy(10, 1, 2014), 0, kept, QDate()},
        {dmy(10, 1, 2014), -5, kept, QDate()},
        {QDate(), 60, kept, kept}, // a row without a date keeps its deadline
        {QDate(), 0, QDate(), QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(historyDeadline(c.rowDate, c.term, c.current), c.expected) << c.term;
}

TEST_F(HistoryTest, OneProcesssHistoryIsReadThroughTheIndexInDateOrder)
{
    const QString key = QStringLiteral("PI 0012345-5");
    // Two rows share a date, which checks the tie order.
    for (const char* date : {"2021-05-01", "2020-01-01", "2021-05-01"})
        db->execute(QStringLiteral("INSERT INTO Histórico (nat_número_patente, Data) VALUES (?, ?)"),
                    {key, QString::fromLatin1(date)});
    // Another process's row, which the query must leave out.
    db->execute(QStringLiteral("INSERT INTO Histórico (nat_número_patente, Data) VALUES ('PI 0000040-0', '2019-01-01')"));

    // The key is given in lower case and still matches. Rows come by Data, and equal dates by
    // Codigo: 2 first, then 1.
    Recordset rs(*db, historyQuery(), {QStringLiteral("pi 0012345-5")});
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.field(QStringLiteral("Data")).toString(), QStringLiteral("2020-01-01"));
    EXPECT_EQ(rs.field(QStringLiteral("Codigo")).toInt(), 2);
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("Codigo")).toInt(), 1);

    // SQLite's query plan lists its steps in the detail column. The read must go through the
    // Histórico_Processo index.
    Recordset plan(*db, QStringLiteral("EXPLAIN QUERY PLAN ") + historyQuery(), {key});
    QStringList steps;
    for (; !plan.eof(); plan.moveNext())
        steps << plan.field(QStringLiteral("detail")).toString();
    EXPECT_TRUE(steps.join(u'|').contains(QStringLiteral("USING INDEX Histórico_Processo"))) << steps.join(u'|').toStdString();
}

} // namespace
