/*
 * Exercises the patent register's storage rules against a test database: including a process with
 * child rows taken from scratch tables, loading it by nature and number, saving, renumbering a
 * provisional number, deleting, and refusing conflicting or stale writes. The fixture builds field
 * sets, registration entries and agendas on fixed dates. Each include first clears the scratch
 * tables and adds one priority row, so a test that includes by hand must repeat that order. Most
 * checks read the tables back with SQL counts and concatenations rather than through the loaders.
 * A large share checks how a certificate of addition (CA, or an office nature such as C1) follows
 * the PI patent of its number: fee rows, validity and computed validity through saves,
 * renumbering, deletion and schema upgrade. The rest covers box validation messages, computed-date
 * choices, the next payment and neighbour navigation.
 */
#include "ProcessesFixture.h"

#include "platform/db/Schema.h"
#include "platform/text/Dates.h"
#include "registers/processes/ChildRows.h"
#include "registers/processes/PatentRecord.h"

#include <functional>

namespace {

using namespace orv::processes;
using orv::test::dmy;

// Fixture helpers that return inputs on the same fixed dates, so expectations can be written as
// constants.
class PatentRecordTest : public orv::test::ProcessesTest {
protected:
    // Builds the smallest field set an include accepts here: client 7 and two dates, with dates[1]
    // as the filing date (the round-trip test reads it back as data_depósito 2008-11-30). Every
    // other field stays at its default, which the round-trip test relies on to see nulls.
    PatentFields patent(const QString& nature, const QString& number)
    {
        PatentFields f;
        f.nature = nature;
        f.number = number;
        // Tests check this client code again in the index row and after a load.
        f.client = 7;
        f.dates[0] = dmy(1, 3, 2010);
        // The filing equals the default agenda base, so rows computed at include count from the
        // process's own filing unless a test overrides the base.
        f.dates[1] = dmy(30, 11, 2008);
        return f;
    }

    // Uses the same today as agenda(), so the registration and the agenda rows written by one
    // include share a date.
    RegistrationEntry registration(const PatentFields& f)
    {
        RegistrationEntry e;
        e.nature = f.nature;
        e.number = f.number;
        e.today = dmy(1, 3, 2010);
        return e;
    }

    // The base is patent()'s default filing; tests overwrite it to stand for a window that counted
    // from another date, and the certificate tests show the stored rows ignore it.
    PatentAgenda agenda(const PatentFields& f)
    {
        PatentAgenda a;
        a.nature = f.nature;
        a.number = f.number;
        a.base = dmy(30, 11, 2008);
        a.today = dmy(1, 3, 2010);
        return a;
    }

    // Includes a process the way the register's window would: scratch tables cleared, one
    // classification row and one keyword row per class, one priority row, then includePatent.
    // Because ASSERT_EQ inside a void helper only returns from the helper, a refused include marks
    // the test failed but the calling test keeps running.
    void include(const PatentFields& f, const QStringList& classes = {})
    {
        // Without this, rows left in the scratch tables by an earlier include or by the test
        // itself would be taken as this process's children.
        clearScratchTables(*db);
        for (const QString& c : classes) {
            // Each class gets both a classification and a keyword scratch row; the round-trip test
            // still finds the class in ClassificTemp afterwards.
            db->execute(QStringLiteral("INSERT INTO ClassificTemp (classificação, Descrição) VALUES (?, 'd')"), {c});
            db->execute(QStringLiteral("INSERT INTO PchaveTemp (classificação) VALUES (?)"), {c});
        }
        // Exactly one priority row per include, carrying the raw number. The stored Prioridades
        // row ends up with the number formatted without the nature (0012345-5 for 00123455), and
        // PrioridadesTemp keeps its row after the include.
        db->execute(QStringLiteral("INSERT INTO PrioridadesTemp (Data_Prioridade, País_Prioridade, Num_Prioridade, "
                                   "sigla) VALUES (?, 'Brasil', ?, 'BR')"),
                    {dmy(1, 1, 2008), f.number});
        // Free is the only answer meaning the number was unused and the rows were written; the
        // other NumberCheck values are refusals, exercised in the include-refusal test.
        ASSERT_EQ(includePatent(*db, f, registration(f), agenda(f)), NumberCheck::Free);
    }

    // Every row kept about a process, by its key.
    int rowsOf(const QString& key)
    {
        // ?1 is bound once and reused by all five subqueries, so one key counts the record, its
        // index row, classes, keywords and history. Prioridades is left out because it stores the
        // number in another form, so tests count it separately.
        return count(QStringLiteral("SELECT (SELECT COUNT(*) FROM Patentes WHERE nat_número_patente = ?1)"
                                    " + (SELECT COUNT(*) FROM PatentesDesenhos WHERE num_patente_desenho = ?1)"
                                    " + (SELECT COUNT(*) FROM ClassificPatentes WHERE nat_número_patente = ?1)"
                                    " + (SELECT COUNT(*) FROM PchavePatentes WHERE nat_número_patente = ?1)"
                                    " + (SELECT COUNT(*) FROM Histórico WHERE nat_número_patente = ?1)"),
                     {key});
    }
};

// Sets each field to a distinct value, includes, loads and compares, then reads raw columns to
// check the stored forms.
TEST_F(PatentRecordTest, EveryFieldRoundTripsAndEmptyValuesAreNull)
{
    PatentFields f = patent(QStringLiteral("PI"), QStringLiteral("00123455"));
    f.holder = 9;
    f.folder = QStringLiteral("P-1");
    // Four flags are set through one chained assignment; foreign stays false, so a false flag is
    // also checked through the round trip.
    f.deactivated = f.thirdParty = f.examMarked = f.pct = true;
    f.type = QStringLiteral("PAT");
    // Fills dates[2] through dates[5] with 2/4/2012 to 5/4/2012, so each slot differs from the
    // others and a swapped column would show.
    for (int i = 2; i < 6; ++i)
        f.dates[static_cast<size_t>(i)] = dmy(i, 4, 2012);
    f.rpiNumber = QStringLiteral("2100");
    f.rpiDate = dmy(3, 5, 2011);
    f.despachoRpi = QStringLiteral("3.1");
    f.situacao = QStringLiteral("s");
    f.providencia = QStringLiteral("p");
    f.dataProvidencia = dmy(9, 9, 2011);
    f.vigCalc = dmy(30, 11, 2028);
    f.examCalc = dmy(30, 11, 2011);
    f.numPct = QStringLiteral("PCT/BR2008/1");
    f.numWo = QStringLiteral("WO1");
    f.pctFiling = dmy(1, 1, 2008);
    f.pctPublication = dmy(2, 2, 2008);
    f.titulo = QStringLiteral("Título");
    f.resumo = QStringLiteral("r");
    f.inventores = QStringLiteral("i");
    f.classNacional = QStringLiteral("c");
    f.observacoes = QStringLiteral("o");
    f.reivindicacoes = QStringLiteral("12");
    // All 18 payment slots get a different year, 2011 to 2028, for the same reason.
    for (int n = 0; n < 18; ++n)
        f.payments[static_cast<size_t>(n)] = dmy(1, 1, 2011 + n);
    // One class, A01B, so the child-row checks below have exactly one row to find.
    include(f, {QStringLiteral("A01B")});

    const std::optional<LoadedPatent> loaded = CarregaPatente(*db, QStringLiteral("PI"), QStringLiteral("00123455"));
    ASSERT_TRUE(loaded);
    const PatentFields& g = loaded->fields;
    // The key is the nature, a space, the first seven digits, a hyphen and the last digit:
    // 00123455 under PI gives PI 0012345-5.
    EXPECT_EQ(g.key(), QStringLiteral("PI 0012345-5"));
    EXPECT_EQ(g.client.toLongLong(), 7);
    EXPECT_EQ(g.holder.toLongLong(), 9);
    // office was never set, so it must load as a database null rather than an empty or zero value.
    EXPECT_TRUE(orv::db::isNull(g.office));
    EXPECT_EQ(g.folder, f.folder);
    EXPECT_TRUE(g.deactivated && g.thirdParty && g.examMarked && g.pct && !g.foreign);
    EXPECT_EQ(g.type, QStringLiteral("PAT"));
    // The whole dates array is compared at once, so any single slot that fails to round-trip fails
    // this check.
    EXPECT_EQ(g.dates, f.dates);
    EXPECT_EQ(g.rpiNumber, QStringLiteral("2100"));
    EXPECT_EQ(g.rpiDate, f.rpiDate);
    EXPECT_EQ(g.dataProvidencia, f.dataProvidencia);
    EXPECT_EQ(g.vigCalc, f.vigCalc);
    EXPECT_EQ(g.examCalc, f.examCalc);
    EXPECT_EQ(g.numWo, f.numWo);
    EXPECT_EQ(g.pctPublication, f.pctPublication);
    EXPECT_EQ(g.titulo, f.titulo);
    EXPECT_EQ(g.reivindicacoes, f.reivindicacoes);
    EXPECT_EQ(g.payments, f.payments);
    // Dates are stored as dates, empty texts as null.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT data_depósito FROM Patentes")).toString(), QStringLiteral("2008-11-30"));
    // An unset field is stored as NULL: código_advogado is null in the only Patentes row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Patentes WHERE código_advogado IS NULL")), 1);
    // The index row repeats the record; the scratch tables took the children.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PatentesDesenhos WHERE num_patente_desenho = 'PI 0012345-5' "
                                   "AND ispatente = 1 AND isdesenho = 0 AND CodPasta = 'P-1' AND Código_Cliente = 7 "
                                   "AND processo_desativo = 1 AND Terceiro = 1 AND data_depósito = '2008-11-30'")),
              1);
    // Priorities are keyed by the formatted number without its nature.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prioridades WHERE número_patente = '0012345-5'")), 1);
    // The scratch priority row is still there after the include; only the next include's clear
    // removes it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PrioridadesTemp")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ClassificTemp WHERE classificação = 'A01B'")), 1);
    // The include writes one registration row into Histórico.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Histórico WHERE complemento_despacho = "
                                   "'Cadastramento Processo'")),
              1);
}

// A load that finds nothing must not clear scratch rows the window may already hold.
TEST_F(PatentRecordTest, AFindThatMissesLoadsNothingAndKeepsTheScratchRows)
{
    include(patent(QStringLiteral("PI"), QStringLiteral("00123455")));
    clearScratchTables(*db);
    // Stands for a row typed into the window's classification grid before the search.
    db->execute(QStringLiteral("INSERT INTO ClassificTemp (classificação) VALUES ('typed')"));
    // The same number under another nature is a miss: a load matches on both nature and number.
    EXPECT_FALSE(CarregaPatente(*db, QStringLiteral("MU"), QStringLiteral("00123455")));
    // An empty number, or an empty nature below, also misses rather than matching some row.
    EXPECT_FALSE(CarregaPatente(*db, QStringLiteral("PI"), QString()));
    EXPECT_FALSE(CarregaPatente(*db, QString(), QStringLiteral("00123455")));
    // The typed scratch row survived all three misses.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ClassificTemp")), 1);
}

// originalPatent looks under PI only, so an MU holding the same number isn't returned.
TEST_F(PatentRecordTest, TheOriginalOfACertificateIsSoughtUnderPiOnly)
{
    PatentFields mu = patent(QStringLiteral("MU"), QStringLiteral("80123453"));
    include(mu);
    // Only the MU exists at this point, so no patent is found.
    EXPECT_FALSE(originalPatent(*db, QStringLiteral("80123453")));
    PatentFields pi = patent(QStringLiteral("PI"), QStringLiteral("00123455"));
    pi.titulo = QStringLiteral("original");
    include(pi);
    const std::optional<PatentFields> original = originalPatent(*db, QStringLiteral("00123455"));
    ASSERT_TRUE(original);
    EXPECT_EQ(original->titulo, QStringLiteral("original"));
    // The returned fields are the PI record's own, told apart by its title.
    EXPECT_EQ(original->nature, QStringLiteral("PI"));
}

// A certificate of addition pays in the windows of the patent it adds to:
// whenever that patent's base moves (its filing saved with its own rows recalculated
// or not, its PCT filing), the certificate's stored annuity rows move to
// the same date of the same window counted from the new base, done rows
// too, in the transaction that saves that patent; what reads them (the
// next payment) gives the patent's windows. The certificate's own save
// counts from the patent as stored, not as its window last read it.
TEST_F(PatentRecordTest, ACertificatesStoredRowsFollowItsOriginalsBase)
{
    // The PI patent of 00000270 is filed on a leap day, so the window arithmetic is tried on 29
    // February.
    PatentFields original = patent(QStringLiteral("PI"), QStringLiteral("00000270"));
    original.dates[1] = dmy(29, 2, 2020);
    include(original);
    // The certificate shares the patent's number and has a later filing of its own, which its rows
    // must not count from.
    PatentFields certificate = patent(QStringLiteral("CA"), QStringLiteral("00000270"));
    certificate.dates[1] = dmy(1, 6, 2021);
    PatentAgenda rows = agenda(certificate);
    rows.base = dmy(30, 11, 2008); // as a window counting from a stale base would give
    // The agenda counts from 30/11/2008, yet the assertion after the include expects rows counted
    // from the patent's stored filing 29/2/2020. The include dates a certificate's rows from its
    // patent, not from the base it is handed.
    ASSERT_EQ(includePatent(*db, certificate, registration(certificate), rows), NumberCheck::Free);
    const QString key = certificate.key();
    // Reads one history row of a process as date|providência|agenda mark. tipo_histórico n selects
    // annuity n, and the stored annuity rows run from 3 to 20.
    const auto storedOf = [&](const QString& process, int n) {
        return db->scalar(QStringLiteral("SELECT Data_Providência || '|' || Providência || '|' || Agenda "
                                         "FROM Histórico WHERE nat_número_patente = ? AND tipo_histórico = ?"),
                          {process, n})
            .toString();
    };
    const auto stored = [&](int n) { return storedOf(key, n); };
    // Builds the text a fee row for annuity n should hold when counted from base. It starts with
    // the window's deadline, or its start when the row was moved to the opening. Then comes the
    // name, with two spaces after Anuidade and both bounds in dd/MM/yyyy, then the mark. PI
    // windows are used although the rows are the certificate's, since it pays in its patent's
    // windows.
    const auto expected = [](const QDate& base, int n, bool atOpening, const char* agendaMark) {
        const FeeWindow w = annuityWindow(QStringLiteral("PI"), base, n);
        return (atOpening ? w.start : w.deadline).toString(Qt::ISODate) + QStringLiteral("|Anuidade  %1 entre %2 e %3|")
                                                                              .arg(n)
                                                                              .arg(w.start.toString("dd/MM/yyyy"),
                                                                                   w.deadline.toString("dd/MM/yyyy"))
               + QString::fromLatin1(agendaMark);
    };
    // Included, its rows are its patent's windows as stored.
    EXPECT_EQ(stored(3), expected(dmy(29, 2, 2020), 3, false, "N"));
    // Annuity 3 paid; annuity 4 kept at its opening.
    db->execute(QStringLiteral("UPDATE Histórico SET Agenda = 'S' WHERE nat_número_patente = ? AND tipo_histórico = 3"),
                {key});
    // Annuity 4's row is moved to its window's opening so each step can check that a row kept at
    // its opening stays at the opening of the moved window.
    const FeeWindow fourth = annuityWindow(QStringLiteral("PI"), dmy(29, 2, 2020), 4);
    db->execute(QStringLiteral("UPDATE Histórico SET Data_Providência = ? WHERE nat_número_patente = ? "
                               "AND tipo_histórico = 4"),
                {fourth.start, key});

    // One change to the patent. base is the date the windows should count from afterwards: the
    // filing, or the PCT filing when one is given.
    struct Step {
        const char* name;
        QDate filing;
        QDate pctFiling; // the PCT route when given
        bool recalculated;
        QDate base;
    };
    // The steps run in order, each on what the last saved. The third keeps the second's filing but
    // adds an earlier PCT filing, 10/10/2019, which becomes the base.
    const Step steps[] = {
        {"filing saved with Sim", dmy(31, 1, 2020), {}, true, dmy(31, 1, 2020)},
        {"filing saved with Não", dmy(15, 3, 2020), {}, false, dmy(15, 3, 2020)},
        {"PCT filing", dmy(15, 3, 2020), dmy(10, 10, 2019), false, dmy(10, 10, 2019)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The patent is read afresh each step: a save with a stale read is refused as RowChanged,
        // as the save-refusal test shows.
        const std::optional<LoadedPatent> loaded = CarregaPatente(*db, QStringLiteral("PI"), original.number);
        ASSERT_TRUE(loaded);
        PatentFields f = loaded->fields;
        f.dates[1] = s.filing;
        f.pct = s.pctFiling.isValid();
        f.pctFiling = s.pctFiling;
        // own stays empty for a save answered Não, and then the patent's own rows must come out
        // unchanged; a recalculated save passes an agenda on the step's base.
        std::optional<PatentAgenda> own;
        if (s.recalculated) {
            own = agenda(f);
            own->base = s.base;
        }
        // Snapshot of the patent's own annuity 5 row, compared after a Não save.
        const QString ownBefore = storedOf(original.key(), 5);
        ASSERT_EQ(savePatent(*db, *loaded, f, own).result, PatentSaveResult::Saved);
        // "Não" leaves the patent's own rows as they were.
        if (!s.recalculated) {
            EXPECT_EQ(storedOf(original.key(), 5), ownBefore);
        }
        // Whatever the patent's own answer, the certificate's rows move: annuity 3 keeps its S
        // mark, annuity 4 stays at its window's start, and the rest sit on deadlines.
        EXPECT_EQ(stored(3), expected(s.base, 3, false, "S"));
        EXPECT_EQ(stored(4), expected(s.base, 4, true, "N"));
        for (int n = 5; n <= 20; ++n)
            EXPECT_EQ(stored(n), expected(s.base, n, false, "N")) << n;
        // nextPayment reads the certificate's stored rows; the paid annuity 3 is passed over, so
        // annuity 4 at its window's opening comes next.
        const std::optional<NextPayment> next = nextPayment(*db, key);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->deadline, annuityWindow(QStringLiteral("PI"), s.base, 4).start);
        // section(u'|', 1, 1) takes the middle field of the expected text, the providência alone.
        EXPECT_EQ(next->providencia, expected(s.base, 4, true, "N").section(u'|', 1, 1));
    }

    // The certificate saved from a window that counted from its patent's
    // old base: its rows are dated from the patent as stored now.
    const std::optional<LoadedPatent> loaded = CarregaPatente(*db, QStringLiteral("CA"), certificate.number);
    ASSERT_TRUE(loaded);
    // This agenda counts from 29/2/2020, the patent's base before the PCT step, as a window opened
    // earlier would.
    PatentAgenda stale = agenda(loaded->fields);
    stale.base = dmy(29, 2, 2020);
    ASSERT_EQ(savePatent(*db, *loaded, loaded->fields, stale).result, PatentSaveResult::Saved);
    // The rows are dated from 10/10/2019, the patent's stored PCT base, not from the stale agenda.
    EXPECT_EQ(stored(5), expected(dmy(10, 10, 2019), 5, false, "N"));
    // This save wrote the certificate's rows again from the agenda it was given, counted from the
    // patent's base, so annuity 4 is back on its deadline instead of the opening it had been kept
    // at.
    EXPECT_EQ(stored(4), expected(dmy(10, 10, 2019), 4, false, "N"));
}

// A certificate of addition's stored fee rows are dated and named by the
// windows its register shows whenever the patent it adds to comes, moves
// or goes: that patent re-filed, included after it, renumbered onto its
// number from a provisional one or away from it, or deleted, a patent
// stored with its nature in lower case as one in upper case. Every
// certificate of the number follows, each to its own windows once no
// patent is left; a done row keeps its mark and a row kept at its window's
// opening stays there; the certificates' other history rows and the rows
// of another nature's process of the number stay as they were; the
// validity is the patent's while there is one, else the last it gave.
TEST_F(PatentRecordTest, ACertificatesStoredFeeRowsAreItsRegistersWindowsWheneverItsOriginalComesMovesOrGoes)
{
    // A certificate nature of the office's own besides CA.
    db->execute(QStringLiteral("INSERT INTO Natureza VALUES ('C1', 'Certificado de Adição', 'SIM', 'NÃO')"));
    // Each case is one way the patent of the certificates' number appears, moves or goes. A null
    // before means no patent exists until the change; a null after means the change deletes it.
    struct Case {
        const char* name;
        const char* number;  // the certificates'
        const char* before;  // the patent's number before, none when not registered
        const char* after;   // and after, none when deleted
        QDate refiled;       // the patent's new filing, when it changes
    };
    // In the onto case ND000003 becomes 00000270, so the certificates gain a patent. In the away
    // case, patent and certificates share ND000002 until the patent moves to 00000400, leaving
    // them without one.
    const Case cases[] = {
        {"re-filed", "00000270", "00000270", "00000270", dmy(29, 2, 2020)},
        {"included after its certificates", "00000270", nullptr, "00000270", {}},
        {"renumbered onto their number", "00000270", "ND000003", "00000270", {}},
        {"renumbered away from their number", "ND000002", "ND000002", "00000400", {}},
        {"deleted", "00000270", "00000270", nullptr, {}},
    };
    struct Certificate {
        const char* nature;
        QDate filing;
    };
    // Two certificates of one number, CA and the office's C1, with different filings, so their own
    // windows differ once no patent is left.
    const Certificate certificates[] = {{"CA", dmy(31, 12, 2024)}, {"C1", dmy(15, 6, 2025)}};
    const QDate originalFiling = dmy(31, 1, 2024);

    // Includes with a chosen agenda base. Scratch tables are cleared here because the case loop
    // empties only the main tables.
    const auto includeAs = [&](const PatentFields& f, const QDate& base) {
        clearScratchTables(*db);
        PatentAgenda a = agenda(f);
        a.base = base;
        ASSERT_EQ(includePatent(*db, f, registration(f), a), NumberCheck::Free);
    };
    // Sets the filing and takes both validity and computed validity from CalculaVigencia, so the
    // stored validities are ones the program would compute.
    const auto withFiling = [](PatentFields f, const QDate& filing) {
        f.dates[1] = filing;
        f.dates[3] = f.vigCalc = CalculaVigencia(f.nature, filing, {});
        return f;
    };
    struct Row {
        QDate date;
        QString providencia;
        QString mark;
    };
    // Splits a history row into date, text and mark. ifnull keeps a null date from nulling the
    // whole concatenation. A result without exactly three parts, such as no row at all, gives an
    // empty Row.
    const auto feeRow = [&](const QString& key, int n) {
        const QStringList r = db->scalar(QStringLiteral("SELECT ifnull(Data_Providência, '') || '|' || "
                                                        "Providência || '|' || Agenda FROM Histórico "
                                                        "WHERE nat_número_patente = ? AND tipo_histórico = ?"),
                                         {key, n})
                                  .toString()
                                  .split(u'|');
        return r.size() == 3 ? Row{orv::text::fromIsoDate(r[0]), r[1], r[2]} : Row{};
    };
    // A stored or expected row, readable in a failure.
    const auto line = [](const QDate& date, const QString& text, const QString& mark = {}) {
        return (orv::text::toIsoDate(date) + u'|' + text + u'|' + mark).toStdString();
    };
    // A window as start|deadline, reusing line() with the deadline in the text slot.
    const auto span = [&](const FeeWindow& w) { return line(w.start, orv::text::toIsoDate(w.deadline)); };
    // The windows a certificate's register shows, as its grid counts them.
    const auto registerWindows = [&](const Certificate& c, const QString& number) {
        const QString nature = QString::fromLatin1(c.nature);
        return CalculaAnuidades(nature, certificateFeeBase(*db, nature, number).value_or(c.filing));
    };

    // Every case runs with the patent stored as PI and again as pi, so a nature in lower case must
    // behave the same.
    for (const char* originalNature : {"PI", "pi"}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(originalNature) + ": " + k.name);
            // The main tables are emptied per case, so rows from the previous case, including the
            // other nature's run, can't match.
            for (const char* table : {"Patentes", "PatentesDesenhos", "Histórico", "Prioridades"})
                db->execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
            const QString number = QString::fromLatin1(k.number);
            const QString nature = QString::fromLatin1(originalNature);
            // The patent is registered before the certificates only when the case has a before
            // number.
            if (k.before)
                includeAs(withFiling(patent(nature, QString::fromLatin1(k.before)), originalFiling), originalFiling);
            QStringList keys;
            for (const Certificate& c : certificates) {
                const PatentFields f = withFiling(patent(QString::fromLatin1(c.nature), number), c.filing);
                // Each certificate is included on its own filing as base; when a patent already
                // exists, the include dates the rows from it instead.
                includeAs(f, c.filing);
                keys << f.key();
                // Annuity 3 paid; annuity 4 reminded at its window's opening.
                db->execute(QStringLiteral("UPDATE Histórico SET Agenda = 'S' WHERE nat_número_patente = ? "
                                           "AND tipo_histórico = 3"),
                            {f.key()});
                // The opening used is the register's own window for annuity 4, at index 1,
                // computed before the patent changes.
                db->execute(QStringLiteral("UPDATE Histórico SET Data_Providência = ? WHERE nat_número_patente = ? "
                                           "AND tipo_histórico = 4"),
                            {registerWindows(c, number)[1].start, f.key()});
                // A payment the gazette scheduled, named as a fee is, and a typed row.
                db->execute(QStringLiteral("INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, "
                                           "Data, Providência, Data_Providência, tipo_histórico) VALUES "
                                           "(?1, ?2, ?3, '2025-01-10', 'Anuidade  3 entre 31/12/2026 e 31/03/2027', "
                                           "'2027-03-31', 40), "
                                           "(?1, ?2, ?3, '2025-01-11', 'typed', '2026-03-31', NULL)"),
                            {f.nature, f.number, f.key()});
            }
            // A process of another nature under the same number, whose history must not move with
            // the certificates.
            const PatentFields other = withFiling(patent(QStringLiteral("MU"), number), dmy(1, 3, 2023));
            includeAs(other, other.dates[1]);
            // Joins, ordered by Codigo, every history row of the MU process and every certificate
            // row whose type is null or outside 3 to 20. These are the rows the change must leave
            // alone, including the type 40 row named like an annuity.
            const auto untouched = [&] {
                return db->scalar(QStringLiteral("SELECT group_concat(Codigo || '|' || ifnull(Data_Providência, '') "
                                                 "|| '|' || ifnull(Providência, '') || '|' || ifnull(Agenda, ''), "
                                                 "';') "
                                                 "FROM (SELECT * FROM Histórico WHERE nat_número_patente = ?3 "
                                                 "OR (nat_número_patente IN (?1, ?2) AND (tipo_histórico IS NULL "
                                                 "OR tipo_histórico NOT BETWEEN 3 AND 20)) ORDER BY Codigo)"),
                                  {keys[0], keys[1], other.key()})
                    .toString();
            };
            const QString untouchedBefore = untouched();
            // Reads both validity columns of each row of this number whose nature starts with C in
            // either case, in rowid order, so the two certificates come in inclusion order.
            const auto validities = [&] {
                return db->scalar(QStringLiteral("SELECT group_concat(ifnull(data_vigência, '-') || '|' || "
                                                 "ifnull(Data_Vig_Calc, '-'), ';') FROM (SELECT * FROM Patentes "
                                                 "WHERE número_patente = ? AND upper(substr(nat_patente, 1, 1)) = 'C' "
                                                 "ORDER BY rowid)"),
                                  {number})
                    .toString();
            };
            // Kept so a case that ends with no patent can be checked against the last validities
            // given.
            const QString validitiesBefore = validities();

            // The patent comes, moves or goes.
            if (!k.before) {
                // When there was no patent, it is included now, after the certificates.
                includeAs(withFiling(patent(nature, QString::fromLatin1(k.after)), originalFiling), originalFiling);
            } else {
                const std::optional<LoadedPatent> loaded = CarregaPatente(*db, nature, QString::fromLatin1(k.before));
                ASSERT_TRUE(loaded);
                if (!k.after) {
                    ASSERT_TRUE(deletePatent(*db, *loaded));
                } else {
                    // Renumbering and re-filing go through one save with no own agenda, so only
                    // the certificates' rows are at stake.
                    PatentFields f = loaded->fields;
                    f.number = QString::fromLatin1(k.after);
                    if (k.refiled.isValid())
                        f = withFiling(f, k.refiled);
                    ASSERT_EQ(savePatent(*db, *loaded, f, std::nullopt).result, PatentSaveResult::Saved);
                }
            }

            // A patent exists afterwards only when the case ends on the certificates' number; the
            // deleted case and the away case leave none.
            const std::optional<PatentFields> original = originalPatent(*db, number);
            EXPECT_EQ(original.has_value(), k.after && number == QLatin1String(k.after));
            for (int i = 0; i < 2; ++i) {
                const Certificate& c = certificates[i];
                SCOPED_TRACE(c.nature);
                const std::array<FeeWindow, 18> windows = registerWindows(c, number);
                // The basis stored for each certificate must exist in every case, with or without
                // a patent.
                const std::optional<FeeBasis> basis = storedFeeBasis(*db, keys[i]);
                ASSERT_TRUE(basis);
                for (int n = 3; n <= 20; ++n) {
                    SCOPED_TRACE(n);
                    const FeeWindow& w = windows[std::size_t(n - 3)];
                    ASSERT_FALSE(w.isEmpty());
                    // The agendas, the letters and the next-payment box count the same window.
                    EXPECT_EQ(span(feeRowWindow(*basis, n)), span(w));
                    const Row row = feeRow(keys[i], n);
                    // shownFeeRow is given the stored date and text and returns what the register
                    // shows; the stored text must already equal it.
                    const StoredFeeRow shown = shownFeeRow({n, row.date, row.providencia}, *basis);
                    // Expected: annuity 4 at its window's start and the others at the deadline,
                    // with annuity 3 marked S and the rest N, as set before the change.
                    EXPECT_EQ(line(row.date, row.providencia, row.mark),
                              line(n == 4 ? w.start : w.deadline, shown.providencia,
                                   QString::fromLatin1(n == 3 ? "S" : "N")));
                    // Showing a row never moves its date.
                    EXPECT_EQ(line(shown.date, {}), line(row.date, {}));
                }
            }
            // The patent's validity while there is one; else the last it gave.
            const QString validity = original ? orv::text::toIsoDate(original->dates[3]) : QString();
            // With a patent, both certificates hold its validity in both columns. Without one, the
            // validities read before the change are expected, so a deletion or move away leaves
            // the last validity given.
            EXPECT_EQ(validities().toStdString(),
                      (original ? validity + u'|' + validity + u';' + validity + u'|' + validity : validitiesBefore)
                          .toStdString());
            // The untouched rows compare as one string, so a changed date, text or mark in any of
            // them fails.
            EXPECT_EQ(untouched().toStdString(), untouchedBefore.toStdString());
            if (!k.before) {
                const Row third = feeRow(keys[0], 3);
                // For the included-after case, absolute values are checked. A PI filed 31/1/2024
                // gives validity 2044-01-31. Annuity 3 counts from that filing, window 31/01/2026
                // to 30/04/2026, not from the certificate's own filing 31/12/2024.
                EXPECT_EQ(validity.toStdString(), "2044-01-31");
                EXPECT_EQ(line(third.date, third.providencia), "2026-04-30|Anuidade  3 entre 31/01/2026 e 30/04/2026|");
            }
        }
    }
}

// A certificate of addition's validity is the patent it adds to's: stored
// with that patent's validity whatever it was typed with, and following
// every change of it (its filing saved with its own rows recalculated or
// not, its PCT filing, its validity typed, its nature becoming PI) in the
// transaction that saves that patent; another certificate of the number
// follows too, a process of another nature with the number does not.
TEST_F(PatentRecordTest, ACertificatesValidityIsItsOriginalsThroughEveryChange)
{
    // One number shared by the patent, two certificates and an MU process.
    const QString number = QStringLiteral("00000270");
    // A certificate nature of the office's own besides CA.
    db->execute(QStringLiteral("INSERT INTO Natureza VALUES ('C1', 'Certificado de Adição', 'SIM', 'NÃO')"));
    PatentFields original = patent(QStringLiteral("PI"), number);
    original.dates[1] = dmy(29, 2, 2020);
    // The patent's validity, which each certificate of its number should take at include.
    original.dates[3] = dmy(29, 2, 2040);
    include(original);
    // Each other process is typed with 1/6/2036. The CA and C1 certificates are stored with the
    // patent's 29/2/2040 instead, while the MU keeps its own.
    for (const char* nature : {"CA", "C1", "MU"}) {
        PatentFields other = patent(QString::fromLatin1(nature), number);
        other.dates[1] = dmy(1, 6, 2021);
        other.dates[3] = dmy(1, 6, 2036); // what the box held
        include(other);
    }
    // Stored validity of one process, or '-' for null.
    const auto validityOf = [&](const char* nature, const QString& n) {
        return db->scalar(QStringLiteral("SELECT ifnull(data_vigência, '-') FROM Patentes WHERE nat_patente = ? "
                                         "AND número_patente = ?"),
                          {QString::fromLatin1(nature), n})
            .toString();
    };
    EXPECT_EQ(validityOf("CA", number), QStringLiteral("2040-02-29"));
    EXPECT_EQ(validityOf("C1", number), QStringLiteral("2040-02-29"));
    EXPECT_EQ(validityOf("MU", number), QStringLiteral("2036-06-01"));

    // edit changes the loaded patent, recalculated adds an own agenda, and validity is what the
    // patent and its certificates must hold after the save.
    struct Step {
        const char* name;
        std::function<void(PatentFields&)> edit;
        bool recalculated;
        QDate validity;
    };
    // The steps run in order on the stored patent. The last empties the validity, so the
    // certificates become null too.
    const Step steps[] = {
        {"filing saved with Sim", [](PatentFields& f) { f.dates[1] = dmy(31, 1, 2020), f.dates[3] = dmy(31, 1, 2040); },
         true, dmy(31, 1, 2040)},
        {"filing saved with Não", [](PatentFields& f) { f.dates[1] = dmy(15, 3, 2020), f.dates[3] = dmy(15, 3, 2040); },
         false, dmy(15, 3, 2040)},
        {"PCT filing",
         [](PatentFields& f) {
             f.pct = true;
             f.pctFiling = dmy(30, 11, 2019);
             f.dates[3] = dmy(30, 11, 2039);
         },
         false, dmy(30, 11, 2039)},
        {"validity typed", [](PatentFields& f) { f.dates[3] = dmy(1, 5, 2041); }, false, dmy(1, 5, 2041)},
        {"validity emptied", [](PatentFields& f) { f.dates[3] = QDate(); }, false, QDate()},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const std::optional<LoadedPatent> loaded = CarregaPatente(*db, QStringLiteral("PI"), number);
        ASSERT_TRUE(loaded);
        PatentFields f = loaded->fields;
        s.edit(f);
        std::optional<PatentAgenda> own;
        if (s.recalculated)
            own = agenda(f);
        ASSERT_EQ(savePatent(*db, *loaded, f, own).result, PatentSaveResult::Saved);
        const QString expected = s.validity.isValid() ? s.validity.toString(Qt::ISODate) : QStringLiteral("-");
        EXPECT_EQ(validityOf("PI", number), expected);
        EXPECT_EQ(validityOf("CA", number), expected);
        EXPECT_EQ(validityOf("C1", number), expected);
        EXPECT_EQ(validityOf("MU", number), QStringLiteral("2036-06-01"));
        // When the patent's validity is empty, certificateValidity still returns a value (an
        // optional holding a null QDate). This differs from the empty optional it gives when no PI
        // patent exists, as the late cases below show.
        EXPECT_EQ(certificateValidity(*db, QStringLiteral("CA"), number), std::optional<QDate>(s.validity));
    }

    // The certificate saved from a window that read an older validity is
    // stored with the patent's as it is now.
    const std::optional<LoadedPatent> certificate = CarregaPatente(*db, QStringLiteral("CA"), number);
    ASSERT_TRUE(certificate);
    PatentFields stale = certificate->fields;
    // A validity read before the steps is saved back. It is replaced by the patent's current one,
    // which is empty, so '-' is stored.
    stale.dates[3] = dmy(29, 2, 2040);
    ASSERT_EQ(savePatent(*db, *certificate, stale, std::nullopt).result, PatentSaveResult::Saved);
    EXPECT_EQ(validityOf("CA", number), QStringLiteral("-"));

    // A certificate registered before its patent keeps its own validity
    // until that patent is registered; a provisional number's patent whose
    // nature becomes PI (from 15 years to 20) is one from then on.
    struct Late {
        const char* name;
        const char* number;
        const char* firstNature; // the patent's as registered
        QDate firstValidity;
        QDate validity;          // as saved under PI
    };
    // In the later case a PI arrives after the certificate. In the other case an MU arrives on a
    // provisional number, and the certificate only follows once that process is saved as PI.
    const Late lates[] = {
        {"registered later", "00000400", "PI", dmy(30, 11, 2028), dmy(30, 11, 2028)},
        {"nature changed", "ND000001", "MU", dmy(30, 11, 2023), dmy(30, 11, 2028)},
    };
    for (const Late& l : lates) {
        SCOPED_TRACE(l.name);
        const QString n = QString::fromLatin1(l.number);
        PatentFields early = patent(QStringLiteral("CA"), n);
        // Typed before any patent exists. certificateValidity finds no patent, and the typed date
        // is kept.
        early.dates[3] = dmy(1, 1, 2030);
        include(early);
        EXPECT_FALSE(certificateValidity(*db, QStringLiteral("CA"), n));
        EXPECT_EQ(validityOf("CA", n), QStringLiteral("2030-01-01"));
        PatentFields first = patent(QString::fromLatin1(l.firstNature), n);
        first.dates[3] = l.firstValidity;
        include(first);
        // Only a first nature other than PI needs the save to PI; a first registration under PI
        // already gives its validity to the certificate.
        if (QLatin1String(l.firstNature) != QLatin1String("PI")) {
            EXPECT_EQ(validityOf("CA", n), QStringLiteral("2030-01-01"));
            const std::optional<LoadedPatent> loaded = CarregaPatente(*db, first.nature, n);
            ASSERT_TRUE(loaded);
            PatentFields f = loaded->fields;
            f.nature = QStringLiteral("PI");
            f.dates[3] = l.validity;
            ASSERT_EQ(savePatent(*db, *loaded, f, std::nullopt).result, PatentSaveResult::Saved);
        }
        // Either way, the certificate ends with the PI patent's validity.
        EXPECT_EQ(validityOf("CA", n), l.validity.toString(Qt::ISODate));
    }
}

// A certificate's computed validity, which its register offers at a save,
// is its validity: started from its patent (with or without that patent's
// data), it holds that patent's validity and not the date the patent
// computed for itself, and both follow every change of that patent's
// validity (its filing, its PCT filing, a validity typed apart from the
// computed one), a patent stored with its nature in lower case as one in
// upper case. Once the patent is deleted, the certificate holds and offers
// the last validity it was given, nothing older.
TEST_F(PatentRecordTest, ACertificatesComputedValidityFollowsItsOriginalsUntilThatIsDeleted)
{
    struct Original {
        const char* nature;
        const char* number;
        bool copyAll; // the answer to "Carrega Dados da Patente Original ?"
    };
    // One patent is stored as PI and started with copyAll; the other is stored in lower case and
    // started without copying. This covers both startCertificate modes and both cases of nature.
    const Original originals[] = {{"PI", "00000270", true}, {"pi", "00000400", false}};
    for (const Original& o : originals) {
        SCOPED_TRACE(o.nature);
        const QString number = QString::fromLatin1(o.number);
        PatentFields original = patent(QString::fromLatin1(o.nature), number);
        original.dates[1] = dmy(29, 2, 2020);
        original.dates[3] = dmy(29, 2, 2040);
        // Validity and computed validity agree here; a later step types a validity apart from the
        // computed one.
        original.vigCalc = dmy(29, 2, 2040);
        include(original);
        PatentFields typed = patent(QStringLiteral("CA"), number);
        typed.dates[1] = dmy(1, 6, 2021);
        const std::optional<PatentFields> found = originalPatent(*db, number);
        ASSERT_TRUE(found);
        // The certificate is included from startCertificate's fields, so it starts with the
        // validity the register would offer.
        include(startCertificate(typed, *found, o.copyAll).fields);
        PatentFields other = patent(QStringLiteral("MU"), number);
        other.dates[3] = other.vigCalc = dmy(1, 6, 2036);
        include(other);
        const auto stored = [&](const char* nature) {
            return db->scalar(QStringLiteral("SELECT ifnull(data_vigência, '-') || '|' || ifnull(Data_Vig_Calc, '-') "
                                             "FROM Patentes WHERE nat_patente = ? AND número_patente = ?"),
                              {QString::fromLatin1(nature), number})
                .toString();
        };
        const auto both = [](const QDate& validity) {
            return validity.toString(Qt::ISODate) + u'|' + validity.toString(Qt::ISODate);
        };
        // Right after the include, the certificate holds the patent's 2040-02-29 in both columns.
        EXPECT_EQ(stored("CA"), both(dmy(29, 2, 2040)));

        struct Step {
            const char* name;
            std::function<void(PatentFields&)> edit;
            QDate validity;
        };
        // Each step edits the stored patent in turn. In the third, vigCalc stays 2039-11-30 while
        // the validity becomes 2041-05-01, and the certificate must take the typed validity in
        // both columns.
        const Step steps[] = {
            {"filing",
             [](PatentFields& f) { f.dates[1] = dmy(31, 1, 2020), f.dates[3] = f.vigCalc = dmy(31, 1, 2040); },
             dmy(31, 1, 2040)},
            {"PCT filing",
             [](PatentFields& f) {
                 f.pct = true;
                 f.pctFiling = dmy(30, 11, 2019);
                 f.dates[3] = f.vigCalc = dmy(30, 11, 2039);
             },
             dmy(30, 11, 2039)},
            {"validity typed apart from the computed one", [](PatentFields& f) { f.dates[3] = dmy(1, 5, 2041); },
             dmy(1, 5, 2041)},
            {"PCT filing again",
             [](PatentFields& f) {
                 f.pctFiling = dmy(31, 10, 2019);
                 f.dates[3] = f.vigCalc = dmy(31, 10, 2039);
             },
             dmy(31, 10, 2039)},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            const std::optional<LoadedPatent> loaded = CarregaPatente(*db, original.nature, number);
            ASSERT_TRUE(loaded);
            PatentFields f = loaded->fields;
            s.edit(f);
            // No own agenda is passed, so the certificate follows through the patent's save alone.
            ASSERT_EQ(savePatent(*db, *loaded, f, std::nullopt).result, PatentSaveResult::Saved);
            EXPECT_EQ(stored("CA"), both(s.validity));
            EXPECT_EQ(stored("MU"), both(dmy(1, 6, 2036)));
        }

        const std::optional<LoadedPatent> last = CarregaPatente(*db, original.nature, number);
        ASSERT_TRUE(last);
        // The patent is deleted after the last step, whose validity was 2039-10-31.
        ASSERT_TRUE(deletePatent(*db, *last));
        // With no patent, certificateValidity gives nothing.
        EXPECT_FALSE(certificateValidity(*db, QStringLiteral("CA"), number));
        const std::optional<LoadedPatent> certificate = CarregaPatente(*db, QStringLiteral("CA"), number);
        ASSERT_TRUE(certificate);
        const PatentFields& c = certificate->fields;
        // The certificate keeps the last validity it was given, not its earlier 2040-02-29.
        EXPECT_EQ(c.dates[3], dmy(31, 10, 2039));
        // Both boxes hold the same date, so the register offers no change at save.
        EXPECT_EQ(computedDateAction(orv::text::formatDate(c.dates[3]), orv::text::formatDate(c.vigCalc)),
                  ComputedDate::Keep);
        // Saving the certificate alone leaves both columns as they were.
        ASSERT_EQ(savePatent(*db, *certificate, c, std::nullopt).result, PatentSaveResult::Saved);
        EXPECT_EQ(stored("CA"), both(dmy(31, 10, 2039)));
    }
}

// An office's certificates holding another validity than their patent's
// take it once, when the back-end is brought to the program's schema; a
// certificate without its patent, and a process of another nature, keep
// theirs.
TEST_F(PatentRecordTest, AnUpgradedBackEndsCertificatesHoldTheirOriginalsValidity)
{
    // Writes a bare Patentes row with a validity or NULL, bypassing includePatent so the data
    // before the upgrade can be anything.
    const auto add = [&](const char* nature, const char* number, const char* validity) {
        db->execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, "
                                   "data_vigência) VALUES (?, ?, ?, ?)"),
                    {QString::fromLatin1(nature), QString::fromLatin1(number),
                     FormataChaveProcesso(QString::fromLatin1(nature), QString::fromLatin1(number)),
                     validity ? QVariant(QString::fromLatin1(validity)) : QVariant()});
    };
    // Number 00000270 has a PI, a CA with another validity, a lower-case c1 without one, and an
    // MU. 00000400 has a CA with no patent. 00000500 has a PI without validity and a CA with one.
    add("PI", "00000270", "2039-11-30");
    add("CA", "00000270", "2040-02-29");
    add("c1", "00000270", nullptr);
    add("MU", "00000270", "2035-01-01");
    add("CA", "00000400", "2030-01-01");
    add("PI", "00000500", nullptr);
    add("CA", "00000500", "2031-01-01");
    // The version is set by hand before upgradeSchema; the next test checks it ends at
    // backEndSchemaVersion().
    db->execute(QStringLiteral("PRAGMA user_version = 13"));
    orv::db::upgradeSchema(*db);
    // Expected: both certificates of 00000270 take 2039-11-30, the lower-case c1 included. The MU
    // and the CA of 00000400 keep theirs, and the CA of 00000500 takes its patent's empty
    // validity.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(nat_número_patente || '=' || ifnull(data_vigência, '-'), "
                                        "' ') FROM (SELECT * FROM Patentes ORDER BY rowid)"))
                  .toString(),
              QStringLiteral("PI 0000027-0=2039-11-30 CA 0000027-0=2039-11-30 c1 0000027-0=2039-11-30 "
                             "MU 0000027-0=2035-01-01 CA 0000040-0=2030-01-01 PI 0000050-0=- CA 0000050-0=-"));
}

// An office's certificates holding a computed validity copied once from
// their patent take their patent's validity as both validity and computed
// one when the back-end is brought to the program's schema, a patent
// stored with its nature in lower case included; a certificate whose patent
// is gone holds the validity it holds as computed, one that never had a
// computed validity keeps none, and a process of another nature keeps its own.
TEST_F(PatentRecordTest, AnUpgradedBackEndsCertificatesOfferNoComputedValidityTheyDoNotHold)
{
    // As in the previous test, but Data_Vig_Calc is written as well.
    const auto add = [&](const char* nature, const char* number, const char* validity, const char* computed) {
        const auto dateOrNull = [](const char* date) {
            return date ? QVariant(QString::fromLatin1(date)) : QVariant();
        };
        db->execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, "
                                   "data_vigência, Data_Vig_Calc) VALUES (?, ?, ?, ?, ?)"),
                    {QString::fromLatin1(nature), QString::fromLatin1(number),
                     FormataChaveProcesso(QString::fromLatin1(nature), QString::fromLatin1(number)),
                     dateOrNull(validity), dateOrNull(computed)});
    };
    // The PI keeps its own pair, with a computed date that differs from its validity.
    add("PI", "00000270", "2039-10-31", "2039-09-30");
    add("CA", "00000270", "2039-10-31", "2040-02-29");
    add("c1", "00000270", "2039-10-31", nullptr);
    add("MU", "00000270", "2035-01-01", "2034-01-01");
    // The patent is stored in lower case; its CA below moves from 2040-02-29 to the patent's
    // 2039-10-31 in both columns.
    add("pi", "00000400", "2039-10-31", "2039-10-31");
    add("CA", "00000400", "2040-02-29", "2040-02-29");
    // This CA has no patent, so its validity 2039-10-31 becomes its computed one as well.
    add("CA", "00000500", "2039-10-31", "2040-02-29");
    // With no validity, the computed date is dropped, giving -|-.
    add("CA", "00000600", nullptr, "2040-02-29");
    // This one never had a computed date and keeps none.
    add("CA", "00000700", "2030-01-01", nullptr);
    add("MU", "00000800", "2030-01-01", "2031-01-01");
    db->execute(QStringLiteral("PRAGMA user_version = 15"));
    orv::db::upgradeSchema(*db);
    // After the upgrade, the stored version is the program's current one.
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA user_version")).toInt(), orv::db::backEndSchemaVersion());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(nat_número_patente || '=' || ifnull(data_vigência, '-') "
                                        "|| '|' || ifnull(Data_Vig_Calc, '-'), ', ') "
                                        "FROM (SELECT * FROM Patentes ORDER BY rowid)"))
                  .toString()
                  .toStdString(),
              std::string("PI 0000027-0=2039-10-31|2039-09-30, CA 0000027-0=2039-10-31|2039-10-31, "
                             "c1 0000027-0=2039-10-31|2039-10-31, MU 0000027-0=2035-01-01|2034-01-01, "
                             "pi 0000040-0=2039-10-31|2039-10-31, CA 0000040-0=2039-10-31|2039-10-31, "
                             "CA 0000050-0=2039-10-31|2039-10-31, CA 0000060-0=-|-, "
                             "CA 0000070-0=2030-01-01|-, MU 0000080-0=2030-01-01|2031-01-01"));
}

TEST(CertificateStartTest, TheCertificateKeepsItsOwnIdentityAndTypedFilingDates)
{
    PatentFields original;
    original.nature = QStringLiteral("PI");
    original.number = QStringLiteral("00123455");
    original.client = 7;
    original.folder = QStringLiteral("P-1");
    original.titulo = QStringLiteral("original");
    original.pct = true;
    original.numPct = QStringLiteral("PCT/1");
    // Six different dates, so each copied or cleared slot can be told apart.
    original.dates = {dmy(1, 1, 2009), dmy(30, 11, 2008), dmy(2, 2, 2015), dmy(30, 11, 2028), dmy(3, 3, 2010),
                      dmy(4, 4, 2011)};
    original.vigCalc = dmy(1, 1, 2029); // what it computed for itself, apart from its validity
    original.pctFiling = dmy(1, 6, 2008);
    original.payments[0] = dmy(5, 5, 2011);
    original.examMarked = true;

    // The typed certificate; its own nature, filing and PCT filing must survive the copy.
    PatentFields certificate;
    certificate.nature = QStringLiteral("C1");
    certificate.number = QStringLiteral("00123455");
    certificate.titulo = QStringLiteral("typed");
    certificate.dates[1] = dmy(10, 10, 2012);
    certificate.pctFiling = dmy(9, 9, 2012);

    // With copyAll true the patent's data is copied, but not the certificate's identity or its
    // typed filing dates.
    const CertificateStart all = startCertificate(certificate, original, true);
    EXPECT_EQ(all.fields.nature, QStringLiteral("C1"));
    EXPECT_EQ(all.fields.dates[1], dmy(10, 10, 2012));
    EXPECT_EQ(all.fields.pctFiling, dmy(9, 9, 2012));
    // Both validity and computed validity take the patent's validity 30/11/2028, not its vigCalc
    // 1/1/2029.
    EXPECT_EQ(all.fields.dates[3], dmy(30, 11, 2028));
    EXPECT_EQ(all.fields.vigCalc, dmy(30, 11, 2028));
    EXPECT_EQ(all.fields.titulo, QStringLiteral("original"));
    EXPECT_EQ(all.fields.client.toInt(), 7);
    EXPECT_TRUE(all.fields.pct);
    EXPECT_EQ(all.fields.payments[0], dmy(5, 5, 2011));
    // Not copied: PCT number, grant, publication and exam dates, exam mark.
    EXPECT_TRUE(all.fields.numPct.isEmpty());
    EXPECT_FALSE(all.fields.dates[2].isValid() || all.fields.dates[4].isValid() || all.fields.dates[5].isValid());
    EXPECT_FALSE(all.fields.examMarked);
    // The windows are its patent's, counted from that patent's PCT filing.
    EXPECT_EQ(all.feeBase, dmy(1, 6, 2008));

    // With copyAll false the typed title stays and the client stays null, but the validity and the
    // fee base still come from the patent.
    const CertificateStart validityOnly = startCertificate(certificate, original, false);
    EXPECT_EQ(validityOnly.fields.titulo, QStringLiteral("typed"));
    EXPECT_TRUE(orv::db::isNull(validityOnly.fields.client));
    EXPECT_EQ(validityOnly.fields.dates[3], dmy(30, 11, 2028));
    EXPECT_EQ(validityOnly.fields.vigCalc, dmy(30, 11, 2028));
    EXPECT_EQ(validityOnly.feeBase, dmy(1, 6, 2008));

    // A patent added to that is no PCT patent counts from its filing, whatever
    // the certificate's own PCT filing.
    original.pct = false;
    // Without PCT, the base is the patent's filing 30/11/2008; the certificate's own pctFiling
    // 9/9/2012 is ignored in both modes.
    EXPECT_EQ(startCertificate(certificate, original, true).feeBase, dmy(30, 11, 2008));
    EXPECT_EQ(startCertificate(certificate, original, false).feeBase, dmy(30, 11, 2008));
}

TEST_F(PatentRecordTest, IncludeRefusesANumberAlreadyHeldWithoutWritingAnything)
{
    include(patent(QStringLiteral("PI"), QStringLiteral("00123455")));
    // Three index rows: one flagged as a design, and two with neither flag, one of them on a
    // number a case below asks for.
    db->execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, isdesenho) VALUES "
                               "('DI 1234567-9', 1), ('C-99', 0), ('PI 0012346-3', 0)"));
    // A record whose index row went missing.
    db->execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente) VALUES "
                               "('MU', '80123453', 'MU 8012345-3')"));
    struct Case {
        const char* nature;
        const char* number;
        NumberCheck expected;
    };
    // Each case reaches a different check: the included PI's own index row, a design row, a row
    // with neither flag, a Patentes row without an index row, and three natures outside the
    // register, one of them empty.
    const Case cases[] = {{"PI", "00123455", NumberCheck::IndexedAsPatent},
                          {"DI", "12345679", NumberCheck::IndexedAsDesign},
                          // A contract's or a program's number (neither flag set).
                          {"PI", "00123463", NumberCheck::IndexedAsContract},
                          {"MU", "80123453", NumberCheck::InPatents},
                          {"30", "20030000017", NumberCheck::UnknownNature},
                          {"ZZ", "00000019", NumberCheck::UnknownNature},
                          {"", "00000019", NumberCheck::UnknownNature}};
    // History count taken first, to show that refusals write no history.
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM Histórico"));
    for (const Case& c : cases) {
        const PatentFields f = patent(QString::fromUtf8(c.nature), QString::fromUtf8(c.number));
        EXPECT_EQ(includePatent(*db, f, registration(f), agenda(f)), c.expected) << c.nature;
    }
    // Only the PI included by this test and the hand-written MU are in Patentes.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Patentes")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Histórico")), before);
}

TEST_F(PatentRecordTest, SavingAProvisionalNumberRenumbersEverythingKeptAboutIt)
{
    // The provisional process gets class A01B and the other gets OTHER, so moved rows and
    // untouched rows can be told apart.
    include(patent(QStringLiteral("PI"), QStringLiteral("ND000001")), {QStringLiteral("A01B")});
    include(patent(QStringLiteral("PI"), QStringLiteral("00000019")), {QStringLiteral("OTHER")});
    const std::optional<LoadedPatent> loaded = CarregaPatente(*db, QStringLiteral("PI"), QStringLiteral("ND000001"));
    ASSERT_TRUE(loaded);
    // All rows under the provisional key, compared after the save with the rows under the new key.
    const int kept = rowsOf(QStringLiteral("PI ND00000-1"));
    PatentFields f = loaded->fields;
    f.number = QStringLiteral("00123455");
    f.titulo = QStringLiteral("novo");
    // The renumbering and a title change go through one save.
    EXPECT_EQ(savePatent(*db, *loaded, f, std::nullopt).result, PatentSaveResult::Saved);
    EXPECT_EQ(rowsOf(QStringLiteral("PI ND00000-1")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("PI 0012345-5")), kept);
    // History rows also hold the number in its own column; it must change with the key, so the two
    // counts match.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Histórico WHERE número_patente = '00123455'")),
              count(QStringLiteral("SELECT COUNT(*) FROM Histórico WHERE nat_número_patente = 'PI 0012345-5'")));
    // Priorities follow in their own number format, and none is left under the provisional number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prioridades WHERE número_patente = '0012345-5'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prioridades WHERE número_patente = 'ND00000-1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Patentes WHERE Título = 'novo'")), 1);
    // The other process is untouched.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ClassificPatentes WHERE classificação = 'OTHER'")), 1);
}

TEST_F(PatentRecordTest, SaveRefusesBeforeWritingAnything)
{
    include(patent(QStringLiteral("PI"), QStringLiteral("ND000001")));
    include(patent(QStringLiteral("PI"), QStringLiteral("00123455")));
    const std::optional<LoadedPatent> provisional =
        readPatent(*db, QStringLiteral("PI"), QStringLiteral("ND000001"));
    const std::optional<LoadedPatent> definitive = readPatent(*db, QStringLiteral("PI"), QStringLiteral("00123455"));
    ASSERT_TRUE(provisional && definitive);

    PatentFields onto = provisional->fields;
    onto.number = QStringLiteral("00123455");
    onto.titulo = QStringLiteral("x");
    // Moving the provisional number onto a held one is refused, and the outcome reports what holds
    // the number.
    const PatentSaveOutcome taken = savePatent(*db, *provisional, onto, std::nullopt);
    EXPECT_EQ(taken.result, PatentSaveResult::NumberTaken);
    EXPECT_EQ(taken.taken, NumberCheck::IndexedAsPatent);

    // Changing only the case of the provisional number counts as a save of the same number.
    PatentFields sameInOtherCase = provisional->fields;
    sameInOtherCase.number = QStringLiteral("nd000001");
    EXPECT_EQ(savePatent(*db, *provisional, sameInOtherCase, std::nullopt).result, PatentSaveResult::Saved);
    // COLLATE BINARY makes the match case-exact, so it shows the lower-case spelling is what is
    // stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Patentes WHERE número_patente = 'nd000001' COLLATE BINARY")),
              1);

    PatentFields locked = definitive->fields;
    locked.number = QStringLiteral("00000019");
    // A definitive number can't be changed.
    EXPECT_EQ(savePatent(*db, *definitive, locked, std::nullopt).result, PatentSaveResult::NumberLocked);

    // Another workstation changed the record since it was read.
    db->execute(QStringLiteral("UPDATE Patentes SET Situação = 'other' WHERE número_patente = '00123455'"));
    PatentFields changed = definitive->fields;
    changed.titulo = QStringLiteral("x");
    // The stored row no longer matches what was read, so the save is refused, and the delete after
    // it too.
    EXPECT_EQ(savePatent(*db, *definitive, changed, std::nullopt).result, PatentSaveResult::RowChanged);
    EXPECT_FALSE(deletePatent(*db, *definitive));

    // None of the refused saves wrote its title.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Patentes WHERE Título = 'x'")), 0);
    // The provisional process, now nd000001, and the definitive one were included the same way, so
    // equal row counts show both kept the same rows through the refusals.
    EXPECT_EQ(rowsOf(QStringLiteral("PI nd00000-1")), rowsOf(QStringLiteral("PI 0012345-5")));
}

TEST_F(PatentRecordTest, DeleteRemovesTheProcessAndOnlyIt)
{
    struct Case {
        const char* nature;
        const char* number;
    };
    // Runs for PI and for nature 10 with an 11-digit number. Tables aren't emptied between runs,
    // so rows are counted before and after rather than against a constant.
    for (const Case& c : {Case{"PI", "00123455"}, Case{"10", "20120123452"}}) {
        include(patent(QString::fromUtf8(c.nature), QString::fromUtf8(c.number)), {QStringLiteral("A01B")});
        // A second process of the same nature and class, which the delete must leave whole.
        include(patent(QString::fromUtf8(c.nature), QStringLiteral("ND999999")), {QStringLiteral("A01B")});
        const std::optional<LoadedPatent> loaded =
            readPatent(*db, QString::fromUtf8(c.nature), QString::fromUtf8(c.number));
        ASSERT_TRUE(loaded);
        const int others = rowsOf(FormataChaveProcesso(QString::fromUtf8(c.nature), QStringLiteral("ND999999")));
        EXPECT_TRUE(deletePatent(*db, *loaded));
        EXPECT_EQ(rowsOf(loaded->fields.key()), 0) << c.nature;
        // priorityNumber gives the form Prioridades stores the number in, so the query checks this
        // process's priorities went too.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prioridades WHERE nat_patente = ? AND número_patente = ?"),
                        {loaded->fields.nature,
                         priorityNumber(Register::Patents, loaded->fields.nature, loaded->fields.number)}),
                  0);
        EXPECT_EQ(rowsOf(FormataChaveProcesso(QString::fromUtf8(c.nature), QStringLiteral("ND999999"))), others);
    }
}

TEST_F(PatentRecordTest, BoxConversions)
{
    // Empty and blank boxes both give an invalid date.
    EXPECT_FALSE(DataParaCampo(QString()).isValid());
    EXPECT_FALSE(DataParaCampo(QStringLiteral("  ")).isValid());
    EXPECT_EQ(DataParaCampo(QStringLiteral("05/03/2010")), dmy(5, 3, 2010));
    // An empty RPI number is accepted; otherwise one to four digits, with leading zeros allowed.
    for (const char* ok : {"", "1", "2100", "0099"})
        EXPECT_TRUE(validRpiNumber(QString::fromUtf8(ok))) << ok;
    // Five digits, a letter, a leading space and a sign are each refused.
    for (const char* bad : {"12345", "21a", " 21", "-1"})
        EXPECT_FALSE(validRpiNumber(QString::fromUtf8(bad))) << bad;
}

TEST_F(PatentRecordTest, OnlyTheRegistersNaturesAreAccepted)
{
    // ZP is flagged for patents only and ZD for designs only.
    db->execute(QStringLiteral("INSERT INTO Natureza (Código_Natureza, Patentes, DesenhoIndustrial) VALUES "
                               "('ZP', 'SIM', 'NÃO'), ('ZD', 'NÃO', 'SIM')"));
    EXPECT_TRUE(isPatentNature(*db, QStringLiteral("ZP")));
    EXPECT_FALSE(isPatentNature(*db, QStringLiteral("ZD")));
    // Unknown and empty natures are refused.
    EXPECT_FALSE(isPatentNature(*db, QStringLiteral("ZZ")));
    EXPECT_FALSE(isPatentNature(*db, QString()));
}

// Boxes that pass every include and save check. selected equals number, so the save sees no number
// change.
PatentBoxes validBoxes()
{
    PatentBoxes b;
    b.selected = b.number = QStringLiteral("00123455");
    b.nature = QStringLiteral("PI");
    b.client = QStringLiteral("ACME");
    b.type = QStringLiteral("PED");
    b.pct = QStringLiteral("NÃO");
    b.filing = QStringLiteral("30/11/2008");
    return b;
}

TEST(PatentChecks, IncludeAndSaveRefuseInTheirOrderWithTheirOwnWords)
{
    // what names the case, and change alters the valid boxes. include and save hold the expected
    // refusal texts, empty when accepted. focus is the control named by the include refusal.
    struct Case {
        const char* what;
        std::function<void(PatentBoxes&)> change;
        const char* include; // "" accepted
        const char* save;
        const char* focus;
    };
    // Include and save texts differ where their checks differ. A missing number reads as required
    // to the include but as changed to the save, since selected still holds the old number.
    const Case cases[] = {
        {"valid", [](PatentBoxes&) {}, "", "", ""},
        {"no number", [](PatentBoxes& b) { b.number.clear(); }, "Número do Processo de Patente é obrigatório.",
         "Número do Processo não pode ser alterado!", "Patente"},
        {"no client", [](PatentBoxes& b) { b.client.clear(); }, "Nome do Cliente é obrigatório.",
         "Nome do Cliente não pode ficar em branco!", "Cliente"},
        {"wrong digit", [](PatentBoxes& b) { b.number = b.selected = QStringLiteral("00123454"); },
         "Número do Processo de Patente com dígito de verificação errado !",
         "Número do Processo de Patente com dígito de verificação errado !", "Patente"},
        {"foreign number", [](PatentBoxes& b) { b.number = b.selected = QStringLiteral("US123"), b.foreign = true; },
         "", "", ""},
        {"no filing", [](PatentBoxes& b) { b.filing.clear(); }, "Data de Depósito é obrigatória.",
         "Data de Depósito é obrigatória.", "DataProc(1)"},
        {"PCT without filing", [](PatentBoxes& b) { b.filing.clear(), b.pct = QStringLiteral("SIM"); },
         "Data de Depósito PCT é obrigatória.", "Data de Depósito PCT é obrigatória.", "Data_Depósito_PCT"},
        {"grant on PED", [](PatentBoxes& b) { b.grant = QStringLiteral("01/01/2012"); },
         "Se existe Data de Concessão, Tipo do Processo deve ser PAT",
         "Se existe Data de Concessão, Tipo do Processo deve ser PAT", "Tipo_Patente"},
        {"DI granted late",
         [](PatentBoxes& b) {
             // The grant is 16/05/1997, a day after the cut-off the message names. The include and
             // save texts for it differ only in one letter's case, Data against data.
             b.nature = QStringLiteral("DI"), b.number = b.selected = QStringLiteral("ND000001");
             b.type = QStringLiteral("PAT"), b.grant = QStringLiteral("16/05/1997");
         },
         "Processos de Natureza MI ou DI com Data de Concessão posterior a 15/05/1997 devem ser cadastrados como "
         "Desenho Industrial !",
         "Processos de Natureza MI ou DI com data de Concessão posterior a 15/05/1997 devem ser cadastrados como "
         "Desenho Industrial !",
         "DataProc(2)"},
        {"MI without grant",
         [](PatentBoxes& b) { b.nature = QStringLiteral("MI"), b.number = b.selected = QStringLiteral("ND000001"); },
         "Processos de Natureza MI ou DI sem Data de Concessão devem ser cadastrados como Desenho Industrial !",
         "Processos de Natureza MI ou DI sem Data de Concessão devem ser cadastrados como Desenho Industrial !",
         "DataProc(2)"},
        // The save lets a DI keep "PED" with an early grant; the insert does not.
        {"DI on the cut-off as PED",
         [](PatentBoxes& b) {
             // On the cut-off day itself, the include refuses the grant on PED through the type
             // check, while the save lets it pass.
             b.nature = QStringLiteral("DI"), b.number = b.selected = QStringLiteral("ND000001");
             b.grant = QStringLiteral("15/05/1997");
         },
         "Se existe Data de Concessão, Tipo do Processo deve ser PAT", "", "Tipo_Patente"},
    };
    for (const Case& c : cases) {
        PatentBoxes b = validBoxes();
        c.change(b);
        // includeNatureRefusal runs only when includeRefusal passes.
        std::optional<Refusal> inc = includeRefusal(b);
        if (!inc)
            inc = includeNatureRefusal(b); // after the computed dates are offered
        const std::optional<Refusal> sav = saveRefusal(b);
        EXPECT_EQ(inc ? inc->message : QString(), QString::fromUtf8(c.include)) << c.what;
        EXPECT_EQ(sav ? sav->message : QString(), QString::fromUtf8(c.save)) << c.what;
        // Focus is checked only for include refusals.
        if (inc) {
            EXPECT_EQ(inc->focus, QString::fromUtf8(c.focus)) << c.what;
        }
    }
}

TEST(PatentChecks, SaveRefusesAChangedNumberUnlessProvisionalAndANewInsert)
{
    PatentBoxes b = validBoxes();
    b.number = QStringLiteral("00000019");
    // A definitive selected number with a different typed number is refused.
    EXPECT_EQ(saveRefusal(b)->message, QStringLiteral("Número do Processo não pode ser alterado!"));
    // A provisional selected number, even in lower case, may be renumbered.
    b.selected = QStringLiteral("nd000001");
    EXPECT_FALSE(saveRefusal(b));
    // With nothing selected, the refusal points the focus at the selection box.
    b.selected.clear();
    EXPECT_EQ(saveRefusal(b)->focus, QStringLiteral("Selec_Patente"));
}

TEST(PatentChecks, ComputedDates)
{
    // With both boxes empty, or only the typed date present, what is there is kept; only a
    // computed date with an empty box is taken.
    EXPECT_EQ(computedDateAction(QString(), QString()), ComputedDate::Keep);
    EXPECT_EQ(computedDateAction(QStringLiteral("01/01/2020"), QString()), ComputedDate::Keep);
    EXPECT_EQ(computedDateAction(QString(), QStringLiteral("01/01/2020")), ComputedDate::Take);
    // Dates are compared as dates: 1/1/2020 and 01/01/2020 match, so nothing is offered.
    EXPECT_EQ(computedDateAction(QStringLiteral("1/1/2020"), QStringLiteral("01/01/2020")), ComputedDate::Keep);
    EXPECT_EQ(computedDateAction(QStringLiteral("02/01/2020"), QStringLiteral("01/01/2020")), ComputedDate::Ask);
    // A third argument of false turns Ask into Keep.
    EXPECT_EQ(computedDateAction(QStringLiteral("02/01/2020"), QStringLiteral("01/01/2020"), false),
              ComputedDate::Keep);
}

TEST_F(PatentRecordTest, NextScheduledPaymentSkipsDoneRowsAndRowsWithoutDeadline)
{
    const QString key = QStringLiteral("PI 0012345-5");
    // With no rows for the key there is no next payment.
    EXPECT_FALSE(nextPayment(*db, key));
    // The rows are a type 0 gazette row, a done annuity 3, an annuity 4 without a date, then
    // annuities 5 and 6, with 6 dated earlier.
    db->execute(QStringLiteral("INSERT INTO Histórico (nat_número_patente, Agenda, tipo_histórico, Providência, "
                               "Data_Providência) VALUES (?1, 'N', 0, 'gazette', '2011-01-01'), "
                               "(?1, 'S', 3, 'done', '2011-02-01'), (?1, 'N', 4, 'no date', NULL), "
                               "(?1, 'N', 5, 'anuidade 5', '2013-02-28'), (?1, 'N', 6, 'anuidade 6', '2012-02-28')"),
                {key});
    const std::optional<NextPayment> next = nextPayment(*db, key);
    ASSERT_TRUE(next);
    // Annuity 5 is chosen although annuity 6's 2012-02-28 comes first, and the type 0 row is not
    // chosen although its date is the earliest of all.
    EXPECT_EQ(next->providencia, QStringLiteral("anuidade 5"));
    EXPECT_EQ(next->deadline, dmy(28, 2, 2013));
}

TEST_F(PatentRecordTest, PreviousAndNextStayWithinTheNature)
{
    // Inserted out of order, to show neighbours come from the number and not from insertion.
    for (const char* n : {"ND000003", "00000019", "ND000001"})
        include(patent(QStringLiteral("PI"), QString::fromUtf8(n)));
    // An MU whose number would fall between ND000001 and ND000003 if natures were mixed.
    include(patent(QStringLiteral("MU"), QStringLiteral("ND000002")));
    // The order is by text: 00000019, ND000001, ND000003, so digits come before letters.
    EXPECT_EQ(neighbourPatent(*db, QStringLiteral("PI"), QStringLiteral("00000019"), true), QStringLiteral("ND000001"));
    EXPECT_EQ(neighbourPatent(*db, QStringLiteral("PI"), QStringLiteral("ND000001"), true), QStringLiteral("ND000003"));
    // Past either end the answer is empty, as it is for an empty current number.
    EXPECT_EQ(neighbourPatent(*db, QStringLiteral("PI"), QStringLiteral("ND000003"), true), QString());
    EXPECT_EQ(neighbourPatent(*db, QStringLiteral("PI"), QStringLiteral("00000019"), false), QString());
    EXPECT_EQ(neighbourPatent(*db, QStringLiteral("PI"), QStringLiteral("ND000003"), false), QStringLiteral("ND000001"));
    EXPECT_EQ(neighbourPatent(*db, QStringLiteral("PI"), QString(), true), QString());
}

} // namespace
