/*
 * Tests how a read gazette issue's dispatches are applied to the office's registers. The pure
 * rules come first: term deadlines, validity and exam dates, and the kind of a dispatch code. Then
 * the fixture builds Patentes, DesenhoIndustrial, the PatentesDesenhos index and Despachos rows,
 * stores an issue with storeIssue, runs AtualizaCadastros, and reads rows back as string lists,
 * with "(null)" for a null and "(no row)" for a missing row. Each test registers codes and
 * processes before it reads the issue and applies it. Some tests open a second connection to act
 * as another workstation writing between the question and the run.
 */
#include "GazetteFixture.h"
#include "RealIssue.h"

#include <QSet>

#include "gazette/ApplyDispatches.h"
#include "gazette/IssueReader.h"
#include "platform/text/Encoding.h"
#include "registers/processes/PatentRecord.h"
#include "registers/processes/ProcessNumbers.h"

namespace {

using namespace orv::gazette;
using orv::test::dmy;
using orv::test::issueText;

// Multiples of 365 count as calendar years, so 15/01/2008 + 365 is 15/01/2009, even though 2008 is
// a leap year. Any other term counts as days: 60 days runs 16 days to the end of January, then 29
// to the end of February, then 15 into March, giving 15/03/2008. Zero and negative terms move the
// date the same way.
TEST(ApplyRulesTest, TermRule)
{
    // Expected deadline for an issue date and a term in days.
    const struct {
        QDate issue;
        int term;
        QDate deadline;
    } cases[] = {
        {dmy(15, 1, 2008), 365, dmy(15, 1, 2009)},  // a calendar year, not 365 days
        {dmy(15, 1, 2008), 730, dmy(15, 1, 2010)},
        {dmy(15, 1, 2008), 1095, dmy(15, 1, 2011)},
        {dmy(15, 1, 2008), 1825, dmy(15, 1, 2013)},
        {dmy(15, 1, 2008), 3650, dmy(15, 1, 2018)},
        {dmy(15, 1, 2008), 366, dmy(15, 1, 2009)},  // days: 2008 is a leap year
        {dmy(15, 1, 2008), 60, dmy(15, 3, 2008)},
        {dmy(29, 2, 2008), 365, dmy(28, 2, 2009)},
        {dmy(15, 1, 2008), 0, dmy(15, 1, 2008)},
        {dmy(15, 1, 2008), -10, dmy(5, 1, 2008)},
    };
    for (const auto& c : cases) {
        // Labels a failing case by its term, which is unique in the table.
        SCOPED_TRACE(c.term);
        EXPECT_EQ(termDeadline(c.issue, c.term), c.deadline);
    }
}

// CalculaVigenciaRPI gets a grant's validity from the nature, the base date and the grant date.
// The table shows which of base + N and grant + M wins for each nature and grant date. It also
// shows that natures outside PI, MU, DI and MI, numeric natures, and lowercase natures give no
// date.
TEST(ApplyRulesTest, ValidityOfAGrantAndExamOfAPublication)
{
    // An empty `validity` means the rule gives no date, and an empty `base` means the process has
    // none.
    const struct {
        const char* nature;
        QDate base;
        QDate grant;
        QDate validity;
    } cases[] = {
        {"PI", dmy(10, 1, 1995), dmy(5, 3, 2013), dmy(5, 3, 2023)},  // an old grant: grant + 10 beats base + 20
        {"MU", dmy(1, 6, 2008), dmy(10, 9, 2013), dmy(1, 6, 2023)},  // base + 15 beats grant + 7
        {"PI", dmy(10, 1, 2012), dmy(4, 11, 2025), dmy(10, 1, 2032)}, // current law: no floor from the grant
        {"PI", {}, dmy(5, 3, 2013), dmy(5, 3, 2023)},
        {"PI", {}, dmy(4, 11, 2025), {}},
        {"MU", {}, dmy(4, 11, 2025), {}},
        {"DI", dmy(1, 2, 2010), dmy(4, 11, 2025), dmy(1, 2, 2025)},
        {"DI", dmy(1, 2, 1990), dmy(15, 5, 1997), dmy(1, 2, 2000)},
        {"MI", dmy(1, 2, 2010), dmy(4, 11, 2025), dmy(1, 2, 2020)},
        {"DI", {}, dmy(4, 11, 2025), {}},
        {"10", dmy(10, 1, 2012), dmy(4, 11, 2025), {}}, // the gazette's rule names letter natures only
        {"C1", dmy(10, 1, 2012), dmy(4, 11, 2025), {}},
        {"pi", dmy(10, 1, 2012), dmy(4, 11, 2025), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nature);
        // The nature goes in as Latin-1 text, exactly as written in the table, with no change of
        // case.
        EXPECT_EQ(CalculaVigenciaRPI(QString::fromLatin1(c.nature), c.base, c.grant), c.validity);
    }
    // The exam date is the base + 3 calendar years, and an invalid base gives an invalid date.
    EXPECT_EQ(CalculaDataExameRPI(dmy(20, 4, 2011)), dmy(20, 4, 2014));
    EXPECT_FALSE(CalculaDataExameRPI({}).isValid());

    // Codes are matched whole: "16.10" is not "16.1", and neither are "3.1.1", " 3.1" with its
    // leading space, or the empty code.
    EXPECT_EQ(dispatchKind(QStringLiteral("16.1")), DispatchKind::Grant);
    EXPECT_EQ(dispatchKind(QStringLiteral("39")), DispatchKind::Grant);
    for (const char* code : {"3.1", "3.2", "31", "32"})
        EXPECT_EQ(dispatchKind(QString::fromLatin1(code)), DispatchKind::Publication) << code;
    for (const char* code : {"16.10", "1.3", "3.1.1", " 3.1", ""})
        EXPECT_EQ(dispatchKind(QString::fromLatin1(code)), DispatchKind::Other) << code;
}

// A patent or design as the registers keep it.
struct Process {
    // Written as "NATURE NUMBER". addPatent and addDesign split it with readKey and also store it
    // whole. The tests fill these fields by position, so the field order here is the order of
    // every brace list below.
    const char* key;
    // Stored as patente_terceiro or desenho_terceiro. A third party's process gets the second set
    // of texts in its Despachos row.
    bool thirdParty = false;
    int client = 0;
    // An ISO date as text. nullptr becomes an SQL null through text().
    const char* filing = nullptr;
    // When it is set, the PCT column is also set to true. The grant in
    // AnIssueAppliedToTheRegisters takes this date as the validity base.
    const char* pctFiling = nullptr; // and the PCT flag
    bool deactivated = false;
    // addPatent writes this field and `exam`, while addDesign ignores both.
    const char* validity = nullptr;
    const char* exam = nullptr;
};

// Builds a small office in `db` and applies issues to it with the edit right.
class ApplyDispatchesTest : public orv::test::GazetteTest {
protected:
    // The date every readIssue stores, which every expected date in the 1930 tests is counted
    // from.
    const QDate issueDate = dmy(15, 1, 2008);

    // Writes the patent and its index row. CodPasta is always 'P-1', and the index carries the
    // same deactivated flag as the record.
    void addPatent(const Process& p)
    {
        // Splits the key into nature and number. The history rows show "PI 0012345-5" as "PI" and
        // "00123455", and "10 2012 012345-2" as "10" and "20120123452".
        const auto typed = orv::processes::readKey(QString::fromLatin1(p.key));
        db->execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, "
                                   "patente_terceiro, Código_Cliente, data_depósito, PCT, Data_Depósito_PCT, "
                                   "processo_desativo, data_vigência, Data_exame, CodPasta) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'P-1')"),
                    {typed.nature, typed.number, QString::fromLatin1(p.key), p.thirdParty, p.client,
                     text(p.filing), p.pctFiling != nullptr, text(p.pctFiling), p.deactivated, text(p.validity),
                     text(p.exam)});
        addIndex(p.key, true, false, p.deactivated);
    }

    // A design row has no PCT, validity or exam column. Its index row is flagged as a design.
    void addDesign(const Process& p)
    {
        const auto typed = orv::processes::readKey(QString::fromLatin1(p.key));
        db->execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, nat_número_desenho, "
                                   "desenho_terceiro, Código_Cliente, data_depósito, processo_desativo) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {typed.nature, typed.number, QString::fromLatin1(p.key), p.thirdParty, p.client,
                     text(p.filing), p.deactivated});
        addIndex(p.key, false, true, p.deactivated);
    }

    // An index row alone is enough for a run to follow a process. Contracts are written with both
    // flags false and have no record.
    void addIndex(const char* key, bool patent, bool design, bool deactivated = false)
    {
        db->execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, "
                                   "processo_desativo) VALUES (?, ?, ?, ?)"),
                    {QString::fromLatin1(key), patent, design, deactivated});
    }

    // Writes one Despachos row with two sets of values. The office's own set takes the given
    // texts, term and flags. The third party's set is always "De terceiro <code>", "Acompanhar",
    // term 0, with no deactivation and no payment. A null `term` stays null.
    void addCode(const char* code, const char* situation, const char* action, QVariant term, bool deactivate = false,
                 bool payment = false)
    {
        db->execute(QStringLiteral("INSERT INTO Despachos (Código_Despacho, situação_despacho, tipo_providência, "
                                   "prazo_providência, Desat_Proc, AgendarPagamento, situação_despacho1, "
                                   "tipo_providência1, prazo_providência1, Desat_Proc1, AgendarPagamento1) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                    {QString::fromUtf8(code), text(situation), text(action), term, deactivate, payment,
                     QStringLiteral("De terceiro ") + QString::fromUtf8(code), QStringLiteral("Acompanhar")});
    }

    // The issue is stored at issueDate whatever date its "No ... de" line carries. The default
    // number P1930 matches the texts used here.
    void readIssue(const QString& text, const QString& number = QStringLiteral("P1930"))
    {
        storeIssue(*db, number, issueDate, parseIssueText(text).items);
    }

    static QVariant text(const char* value)
    {
        // A null pointer becomes a null QVariant, so the column is written as SQL null rather than
        // an empty string.
        return value ? QVariant(QString::fromUtf8(value)) : QVariant();
    }

    // Fields of the row that `sql` finds, "(null)" for null.
    QStringList fields(const QString& sql, const QVariantList& params = {})
    {
        // Only the first row is read, so a process with several history rows is checked with
        // group_concat instead.
        QSqlQuery q = db->query(sql, params);
        QStringList out;
        if (!q.next())
            return {QStringLiteral("(no row)")};
        for (int i = 0; i < q.record().count(); ++i)
            out << (q.value(i).isNull() ? QStringLiteral("(null)") : q.value(i).toString());
        return out;
    }

    QStringList patent(const char* key)
    {
        // The column order matters: tests take at(3) for the dispatch, at(6) for deactivation,
        // at(10) for validity, and mid(7) for the five dates.
        return fields(QStringLiteral("SELECT Data_Situação, Data_RPI, Número_RPI, Despacho_RPI, Situação, Providência, "
                                     "processo_desativo, Data_Providência, data_Concessão, data_publicação, "
                                     "data_vigência, Data_exame FROM Patentes WHERE nat_número_patente = ?"),
                      {QString::fromLatin1(key)});
    }

    QStringList history(const char* key)
    {
        return fields(QStringLiteral("SELECT nat_patente, número_patente, Número_RPI, Data, código_despacho, "
                                     "Providência, Data_Providência, Agenda, automático_manual, tipo_histórico, "
                                     "cartapagamento, cartaemitida FROM Histórico WHERE nat_número_patente = ?"),
                      {QString::fromLatin1(key)});
    }

    QStringList published(const char* key)
    {
        return fields(QStringLiteral("SELECT Código_Cliente, num_rpi, Data_RPI, Despacho, emite_carta, carta_emitida "
                                     "FROM ProcessosPublicados WHERE num_processo = ?"),
                      {QString::fromLatin1(key)});
    }

    int rows(const char* table)
    {
        // The table name is pasted into the SQL, so only literal names from the tests go here.
        return count(QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(table));
    }

    // An empty `confirm` means nobody can be asked. A second application of the same issue is then
    // declined, as ASecondApplicationIsAskedFirst shows.
    ApplyOutcome apply(std::function<bool(const orv::ui::Message&)> confirm = {})
    {
        ApplyRequest request;
        request.editRight = true;
        request.confirmReapply = std::move(confirm);
        return AtualizaCadastros(*db, request);
    }
};

TEST_F(ApplyDispatchesTest, AnIssueAppliedToTheRegisters)
{
    // One code for each path: a publication, a grant, a payment to schedule, a deactivation with a
    // null term, a code with null texts, and a negative term.
    addCode("3.1", "Publicado", "Aguardar exame", 60);
    addCode("16.1", "Concedido", "Pagar expedição", 0);
    addCode("6.1", "Exigência", "Cumprir exigência", 90, false, true);
    addCode("11.1", "Arquivado", nullptr, QVariant(), true);
    addCode("25.1", "Transferido", "Avisar cliente", 365);
    addCode("9.9", nullptr, nullptr, QVariant());
    addCode("24.1", "Retificado", "Conferir", -30);

    // The stored exam 2000-01-01 is replaced by the filing + 3 years, and the stored validity is
    // kept.
    addPatent({"PI 0012345-5", false, 7, "2011-04-20", nullptr, false, "2031-04-20", "2000-01-01"});
    addDesign({"DI 1234567-9", false, 8, "2007-01-10"});
    // A third party's utility model with a PCT filing. Its grant below gets validity 2008-06-01 +
    // 15 = 2023-06-01, not a date counted from its 1999 filing.
    addPatent({"MU 0000040-0", true, 9, "1999-01-01", "2008-06-01", false, "2022-01-01"});
    // Deactivated before the run, to show that a dispatch without the flag turns it active again.
    addPatent({"10 2012 012345-2", false, 10, "2012-01-10", nullptr, true, "2032-01-10"});
    addIndex("000123456789", false, false); // a contract
    addIndex("000987654321", false, false);
    // An index row with no record still gets index, history and published rows.
    addIndex("PI 0999999-9", true, false);  // an index row without its patent

    // Nine items, eight of them on followed processes. PI 0123456-0 has no row here, so it is
    // skipped and left out of the progress total.
    readIssue(issueText({
        "No 1930 de 15/01/2008",
        "(Cd) 3.1", "(21) PI 0012345-5",
        "(Cd) 3.1", "(21) DI 1234567-9",
        "(Cd) 6.1", "(21) PI 0123456-0", // not the office's
        "(Cd) 16.1", "(11) MU 0000040-0",
        "(Cd) 6.1", "(21) BR 10 2012 012345-2 A2",
        "(Cd) 25.1", "(21) 000123456789",
        "(Cd) 11.1", "(21) PI 0999999-9",
        "(Cd) 9.9", "(21) DI 1234567-9",
        "(Cd) 24.1", "(21) 000987654321",
    }));

    // Each progress call must raise `done` by one over the same total of 8.
    int lastDone = 0;
    ApplyRequest request;
    request.editRight = true;
    request.progress = [&](int done, int total) {
        EXPECT_EQ(done, lastDone + 1);
        EXPECT_EQ(total, 8);
        lastDone = done;
    };
    const ApplyOutcome outcome = AtualizaCadastros(*db, request);
    ASSERT_EQ(outcome.status, ApplyStatus::Done) << outcome.message.text.toStdString();
    EXPECT_EQ(outcome.message.text, QStringLiteral("Final de Atualização"));
    EXPECT_EQ(outcome.message.title, QStringLiteral("Atualização de Cadastros"));
    EXPECT_EQ(outcome.message.icon, orv::ui::Icon::None);
    EXPECT_EQ(outcome.applied, 8);
    EXPECT_EQ(lastDone, 8);
    // The issue number is read from the "No 1930" line.
    EXPECT_EQ(outcome.issue.number, 1930);

    // Publication of a patent: publication date, exam request base + 3 years,
    // deadline by the term.
    EXPECT_EQ(patent("PI 0012345-5"),
              (QStringList{"2008-01-15", "2008-01-15", "1930", "3.1", "Publicado", "Aguardar exame", "0", "2008-03-15",
                           "(null)", "2008-01-15", "2031-04-20", "2014-04-20"}));
    // 15/01/2008 + 60 days gives 2008-03-15 as both the record's and the history's
    // Data_Providência.
    EXPECT_EQ(history("PI 0012345-5"), (QStringList{"PI", "00123455", "1930", "2008-01-15", "3.1", "Aguardar exame",
                                                    "2008-03-15", "N", "A", "0", "N", "N"}));
    EXPECT_EQ(published("PI 0012345-5"), (QStringList{"7", "1930", "2008-01-15", "3.1", "N", "N"}));
    // complemento keeps the item's own lines, each ended by CR LF.
    EXPECT_EQ(fields(QStringLiteral("SELECT complemento FROM ProcessosPublicados WHERE num_processo = 'PI 0012345-5'")),
              QStringList{"(Cd) 3.1\r\n(21) PI 0012345-5\r\n"});

    // A design: publication and then a code whose texts are empty (the last
    // item on a process wins in its record; each item has its history row).
    EXPECT_EQ(fields(QStringLiteral("SELECT Despacho_RPI, Situação, Providência, Data_Providência, data_publicação, "
                                    "data_Concessão FROM DesenhoIndustrial WHERE nat_número_desenho = 'DI 1234567-9'")),
              (QStringList{"9.9", " ", " ", "(null)", "2008-01-15", "(null)"}));
    // Ordered by Codigo, the design's two history rows show 3.1 with its deadline and then 9.9
    // with none.
    EXPECT_EQ(fields(QStringLiteral("SELECT group_concat(código_despacho || '/' || ifnull(Data_Providência, '-'), ' ') "
                                    "FROM (SELECT * FROM Histórico WHERE nat_número_patente = 'DI 1234567-9' "
                                    "ORDER BY Codigo)")),
              QStringList{"3.1/2008-03-15 9.9/-"});
    // Each item writes its own published row, so the design has two, both with client 8.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ProcessosPublicados WHERE num_processo = 'DI 1234567-9' "
                                   "AND Código_Cliente = 8")),
              2);

    // A third party's grant: the third party's set (term 0: the issue date
    // in the record, no deadline in the history); validity base + 15.
    EXPECT_EQ(patent("MU 0000040-0"),
              (QStringList{"2008-01-15", "2008-01-15", "1930", "16.1", "De terceiro 16.1", "Acompanhar", "0",
                           "2008-01-15", "2008-01-15", "(null)", "2023-06-01", "(null)"}));
    // With the third party's term of 0, the record holds the issue date while the history row
    // holds a null deadline.
    EXPECT_EQ(history("MU 0000040-0").at(6), QStringLiteral("(null)"));

    // A numeric nature: the eleven digits as the number; a payment to
    // schedule; a dispatch without the deactivate flag makes it active again.
    EXPECT_EQ(history("10 2012 012345-2"), (QStringList{"10", "20120123452", "1930", "2008-01-15", "6.1",
                                                        "Cumprir exigência", "2008-04-14", "N", "A", "40", "N", "N"}));
    // 15/01/2008 + 90 days gives 2008-04-14. The payment code's history row carries 40 in
    // tipo_histórico where the others carry 0.
    EXPECT_EQ(patent("10 2012 012345-2").at(6), QStringLiteral("0"));
    EXPECT_EQ(fields(QStringLiteral("SELECT processo_desativo FROM PatentesDesenhos "
                                    "WHERE num_patente_desenho = '10 2012 012345-2'")),
              QStringList{"0"});

    // A contract: no record, its number as filed, days for the term, no client.
    EXPECT_EQ(history("000123456789"), (QStringList{"(null)", "000123456789", "1930", "2008-01-15", "25.1",
                                                    "Avisar cliente", "2009-01-14", "N", "A", "0", "N", "N"}));
    // The contract's 365-day term gave 2009-01-14 above, which is 365 days on from 15/01/2008 and
    // not the calendar year termDeadline gives. Its published row has no client.
    EXPECT_EQ(published("000123456789").at(0), QStringLiteral("(null)"));
    // The -30 term of 24.1 leaves Data_Providência null.
    EXPECT_EQ(history("000987654321").at(6), QStringLiteral("(null)")); // a term below 0 gives none

    // An index row without its patent: index, history and published rows
    // only; deactivated by the dispatch.
    EXPECT_EQ(history("PI 0999999-9").mid(4, 3), (QStringList{"11.1", " ", "(null)"}));
    EXPECT_EQ(published("PI 0999999-9").at(0), QStringLiteral("(null)"));
    // Code 11.1 carries the deactivate flag, so the index row of a process with no record is still
    // set to 1.
    EXPECT_EQ(fields(QStringLiteral("SELECT processo_desativo FROM PatentesDesenhos "
                                    "WHERE num_patente_desenho = 'PI 0999999-9'")),
              QStringList{"1"});

    // One history row and one published row for each applied item, and none for the process the
    // office does not follow.
    EXPECT_EQ(rows("Histórico"), 8);
    EXPECT_EQ(rows("ProcessosPublicados"), 8);
    EXPECT_EQ(published("PI 0123456-0"), QStringList{"(no row)"});
}

// A grant keeps the stored validity wherever CalculaVigenciaRPI gives no date. Issue 2861 is dated
// 04/11/2025, so the term of 60 gives 2026-01-03 and the term of 90 gives 2026-02-02.
TEST_F(ApplyDispatchesTest, AGrantThatGivesNoValidityKeepsTheStoredOne)
{
    addCode("16.1", "Concedido", "Pagar expedição", 60);
    addCode("3.1", "Publicado", "Aguardar exame", 0);
    addCode("6.1", "Exigência", "Cumprir", 90);
    // Numeric nature "10": the rule gives no date, so 2032-01-10 stays.
    addPatent({"10 2012 012345-2", false, 1, "2012-01-10", nullptr, false, "2032-01-10"});
    // No filing date and a grant under the current law, so 2030-12-31 stays and so does the exam
    // date.
    addPatent({"PI 0000001-0", false, 1, nullptr, nullptr, false, "2030-12-31", "2010-01-01"});
    // A filing date gives 2000-01-10 + 20 = 2020-01-10, which replaces 2099-12-31.
    addPatent({"PI 0000002-9", false, 1, "2000-01-10", nullptr, false, "2099-12-31"});
    // Gets 6.1 and then 3.1 in the same issue. The record ends with the publication's values.
    addPatent({"MU 0000003-7", false, 1, nullptr, nullptr, false, nullptr, "2011-11-11"});
    storeIssue(*db, QStringLiteral("P2861"), dmy(4, 11, 2025),
               parseIssueText(issueText({"No 2861 de 04/11/2025", "(Cd) 6.1", "(11) MU 0000003-7", "(Cd) 16.1",
                                         "(11) BR 10 2012 012345-2 B1", "(Cd) 16.1", "(11) PI 0000001-0 B1",
                                         "(Cd) 16.1", "(11) PI 0000002-9 B1", "(Cd) 3.1",
                                         "(21) MU 0000003-7"}))
                   .items);
    ASSERT_EQ(apply().status, ApplyStatus::Done);

    // The columns from Data_Providência to Data_exame.
    const auto dates = [&](const char* key) { return patent(key).mid(7); };
    // Numeric nature; no filing date on a grant of the current law: kept.
    EXPECT_EQ(dates("10 2012 012345-2"), (QStringList{"2026-01-03", "2025-11-04", "(null)", "2032-01-10", "(null)"}));
    EXPECT_EQ(dates("PI 0000001-0"), (QStringList{"2026-01-03", "2025-11-04", "(null)", "2030-12-31", "2010-01-01"}));
    // A filing date: the validity by the law in force.
    EXPECT_EQ(dates("PI 0000002-9"), (QStringList{"2026-01-03", "2025-11-04", "(null)", "2020-01-10", "(null)"}));
    // A publication without a base keeps the exam date; term 0 gives the
    // issue date itself. The ordinary code before it had its own deadline.
    EXPECT_EQ(dates("MU 0000003-7"), (QStringList{"2025-11-04", "(null)", "2025-11-04", "(null)", "2011-11-11"}));
    EXPECT_EQ(fields(QStringLiteral("SELECT group_concat(código_despacho || '/' || ifnull(Data_Providência, '-'), ' ') "
                                    "FROM (SELECT * FROM Histórico WHERE nat_número_patente = 'MU 0000003-7' "
                                    "ORDER BY Codigo)")),
              QStringList{"6.1/2026-02-02 3.1/-"});
}

TEST_F(ApplyDispatchesTest, AMissingCodeStopsBeforeAnyWrite)
{
    addCode("3.1", "Publicado", "Aguardar exame", 60);
    addPatent({"PI 0012345-5", false, 7, "2011-04-20"});
    addPatent({"PI 0000001-0", false, 7, "2011-04-20"});
    addPatent({"PI 0000002-9", false, 7, "2011-04-20"});
    readIssue(issueText({"No 1930 de 15/01/2008", "(Cd) 3.1", "(21) PI 0012345-5", "(Cd) 77.7",
                         "(21) PI 0123456-0", // not the office's: its code does not matter
                         "(Cd) 8.8", "(21) PI 0000002-9", "(Cd) 7.7", "(21) PI 0000001-0"}));
    const QStringList before = patent("PI 0012345-5");

    const ApplyOutcome outcome = apply();
    // 8.8 comes first in the issue, but the message orders the codes by number, so 7.7 is listed
    // first.
    EXPECT_EQ(outcome.status, ApplyStatus::MissingCode);
    // Both, in INPI's order, not only the first in the issue's.
    EXPECT_EQ(outcome.message.text,
              QStringLiteral("Atualização de Cadastros e Históricos não pode ser feita pois estes 2 Despachos não "
                             "estão cadastrados:\r\n\n7.7, 8.8\r\n\nCadastre os Despachos e repita a função de "
                             "Atualização de Cadastros !"));
    EXPECT_EQ(outcome.message.title, QStringLiteral("Atualização de Cadastros"));
    EXPECT_EQ(outcome.message.icon, orv::ui::Icon::Critical);
    // The record, the history and the published rows are all untouched.
    EXPECT_EQ(patent("PI 0012345-5"), before);
    EXPECT_EQ(rows("Histórico"), 0);
    EXPECT_EQ(rows("ProcessosPublicados"), 0);

    // checkApply reports the same missing codes without writing. It counts 3 items, which are only
    // the followed ones.
    const auto check = checkApply(*db);
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->missingCodes, (QStringList{"7.7", "8.8"}));
    EXPECT_EQ(check->items, 3);
}

// An item whose "(Cd)" line carries no code can have no registered code: the
// run stops before any write, naming the item's process, not an empty code,
// and still naming every code Despachos lacks.
TEST_F(ApplyDispatchesTest, AnItemWithoutACodeIsNamedByItsProcessAndStopsBeforeAnyWrite)
{
    addCode("3.1", "Publicado", "Aguardar exame", 60);
    addPatent({"PI 0012345-5", false, 7, "2011-04-20"});
    addPatent({"PI 0000001-0", false, 7, "2011-04-20"});
    addPatent({"PI 0000002-9", false, 7, "2011-04-20"});
    readIssue(issueText({"No 1930 de 15/01/2008", "(Cd) 3.1", "(21) PI 0012345-5", "(Cd)", "(21) PI 0000001-0",
                         "(Cd) 7.7", "(21) PI 0000002-9"}));
    // The item whose "(Cd)" line is empty is listed by its process, apart from the codes.
    const auto check = checkApply(*db);
    ASSERT_TRUE(check.has_value());
    ASSERT_EQ(check->itemsWithoutCode, QStringList{"PI 0000001-0"});
    EXPECT_EQ(check->missingCodes, QStringList{"7.7"});
    const QStringList before = patent("PI 0012345-5");

    const ApplyOutcome outcome = apply();
    EXPECT_EQ(outcome.status, ApplyStatus::MissingCode);
    // The message has two parts: first the item without a code, then the single missing code in
    // singular wording.
    EXPECT_EQ(outcome.message.text,
              QStringLiteral("Atualização de Cadastros e Históricos não pode ser feita pois o item do processo "
                             "PI 0000001-0 não tem código de despacho (a linha (Cd) veio sem código) !\r\n\n"
                             "Verifique a revista lida.\r\n\n"
                             "Atualização de Cadastros e Históricos não pode ser feita pois o Despacho 7.7 não está "
                             "cadastrado !\r\n\nCadastre o Despacho e repita a função de Atualização de Cadastros !"));
    // The empty code is never named as a missing "Despacho".
    EXPECT_FALSE(outcome.message.text.contains(QStringLiteral("Despacho  não")));
    EXPECT_EQ(outcome.message.icon, orv::ui::Icon::Critical);
    EXPECT_EQ(patent("PI 0012345-5"), before);
    EXPECT_EQ(rows("Histórico"), 0);
    EXPECT_EQ(rows("ProcessosPublicados"), 0);
}

TEST_F(ApplyDispatchesTest, MissingCodesAreNamedOnceEachInInpisOrder)
{
    const struct {
        const char* what;
        std::vector<const char*> codes; // of the office's items, in the issue's order
        const char* named;              // the list in the message
    } cases[] = {
        {"one", {"3.1", "8.8", "3.1"}, nullptr},
        {"numbers, not text", {"16.1", "3.2", "28.10.32", "1.3", "28.2", "3.1", "PR - X"},
         "1.3, 3.2, 16.1, 28.2, 28.10.32, PR - X"},
        {"ten a line", {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "1.10", "1.11", "1.12"},
         "1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 1.10\r\n1.11, 1.12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are cleared for each case, so keys and codes from the previous case cannot
        // satisfy or hide this case's codes.
        db->execute(QStringLiteral("DELETE FROM Despachos"));
        db->execute(QStringLiteral("DELETE FROM PatentesDesenhos"));
        addCode("3.1", "Publicado", "Aguardar exame", 60);
        QString text = QStringLiteral("No 1930 de 15/01/2008\r\n");
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            // The index is padded to four digits: i = 3 gives "PI 0000003-0".
            const QString key = QStringLiteral("PI 000%1-0").arg(i, 4, 10, QLatin1Char('0'));
            db->execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente) VALUES (?, 1)"),
                        {key});
            text += QStringLiteral("(Cd) %1\r\n(21) %2\r\n").arg(QString::fromUtf8(c.codes[i]), key);
        }
        readIssue(text);
        const ApplyOutcome outcome = apply();
        EXPECT_EQ(outcome.status, ApplyStatus::MissingCode);
        // 3.1 is registered, so the "one" case leaves 8.8 as the only missing code, in the
        // singular message. The duplicate 3.1 shows that repeats do not count.
        if (!c.named)
            EXPECT_TRUE(outcome.message.text.contains(QStringLiteral("pois o Despacho 8.8 não está cadastrado !")))
                << outcome.message.text.toStdString();
        else
            EXPECT_TRUE(outcome.message.text.contains(QStringLiteral("cadastrados:\r\n\n") + QString::fromUtf8(c.named)
                                                      + QStringLiteral("\r\n\nCadastre os Despachos")))
                << outcome.message.text.toStdString();
        EXPECT_EQ(rows("Histórico"), 0);
    }
}

// On an empty Despachos every distinct code of the followed items is named at once, in one block.
TEST_F(ApplyDispatchesTest, ANewOfficesFirstRealIssueNamesEveryCodeAtOnce)
{
    const std::optional<IssueText> stored = orv::test::storeRealIssue(*db);
    if (!stored)
        GTEST_SKIP() << "gazette fixture not present";
    // The office follows every process of the issue; Despachos is empty.
    db->execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente) "
                               "SELECT DISTINCT pat_ped, 1 FROM Revista WHERE pat_ped IS NOT NULL"));
    // Only items with a process are counted, because the office follows processes and the issue
    // can have items without one.
    QSet<QString> codes;
    for (const IssueItem& item : stored->items) {
        if (!item.pat_ped.isEmpty())
            codes.insert(item.Despacho);
    }
    // More than 50 codes, so the ten-per-line layout spans several lines.
    ASSERT_GT(codes.size(), 50);

    const ApplyOutcome outcome = apply();
    ASSERT_EQ(outcome.status, ApplyStatus::MissingCode);
    const QString& text = outcome.message.text;
    EXPECT_TRUE(text.contains(QStringLiteral("estes %1 Despachos").arg(codes.size()))) << text.toStdString();
    // A short block: the heading, the codes ten a line, the closing line.
    const QStringList blocks = text.split(QStringLiteral("\r\n\n"));
    ASSERT_EQ(blocks.size(), 3);
    const QStringList lines = blocks[1].split(QStringLiteral("\r\n"));
    // Ten codes a line, rounded up: 57 codes give (57 + 9) / 10 = 6 lines.
    EXPECT_EQ(lines.size(), (codes.size() + 9) / 10);
    QStringList named;
    for (const QString& line : lines)
        named << line.split(QStringLiteral(", "));
    EXPECT_EQ(QSet<QString>(named.begin(), named.end()), codes);
    EXPECT_EQ(named.size(), codes.size());
    // Numbers compare part by part: 2.6 comes before 2.10, and 3.1 before 16.1.
    EXPECT_EQ(named.indexOf(QStringLiteral("1.1")), 0) << named.join(u' ').toStdString();
    EXPECT_LT(named.indexOf(QStringLiteral("2.6")), named.indexOf(QStringLiteral("2.10")));
    EXPECT_LT(named.indexOf(QStringLiteral("3.1")), named.indexOf(QStringLiteral("16.1")));
    EXPECT_EQ(rows("Histórico"), 0);
    EXPECT_EQ(rows("ProcessosPublicados"), 0);
}

TEST_F(ApplyDispatchesTest, ASecondApplicationIsAskedFirst)
{
    addCode("3.1", "Publicado", "Aguardar exame", 60);
    addPatent({"PI 0012345-5", false, 7, "2011-04-20"});
    readIssue(issueText({"No 1930 de 15/01/2008", "(Cd) 3.1", "(21) PI 0012345-5"}));

    int asked = 0;
    QString question;
    const auto answer = [&](bool yes) {
        return [&, yes](const orv::ui::Message& m) {
            ++asked;
            question = m.text;
            EXPECT_EQ(m.buttons, orv::ui::Buttons::YesNo);
            EXPECT_EQ(m.title, QStringLiteral("Atualização de Cadastros"));
            // asked while nothing is locked: another station can still write
            EXPECT_FALSE(db->inTransaction());
            return yes;
        };
    };
    // The first application of an issue asks nothing.
    ASSERT_EQ(apply(answer(true)).status, ApplyStatus::Done);
    EXPECT_EQ(asked, 0);

    // Applying the same issue again asks first, and the question names the issue number. A "no"
    // writes nothing.
    EXPECT_EQ(apply(answer(false)).status, ApplyStatus::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(question.contains(QStringLiteral("1930"))) << question.toStdString();
    EXPECT_EQ(apply().status, ApplyStatus::Declined); // nobody to ask: not again
    EXPECT_EQ(rows("Histórico"), 1);
    EXPECT_EQ(rows("ProcessosPublicados"), 1);

    // A "yes" applies the issue again, adding a second set of rows rather than replacing the
    // first.
    EXPECT_EQ(apply(answer(true)).status, ApplyStatus::Done);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(rows("Histórico"), 2);
    EXPECT_EQ(rows("ProcessosPublicados"), 2);
}

// Every item's writes share one transaction, so one failed insert undoes the earlier item's writes
// as well.
TEST_F(ApplyDispatchesTest, AFailureRollsEverythingBack)
{
    addCode("3.1", "Publicado", "Aguardar exame", 60);
    addPatent({"PI 0012345-5", false, 7, "2011-04-20"});
    addPatent({"PI 0000001-0", false, 7, "2011-04-20"});
    readIssue(issueText({"No 1930 de 15/01/2008", "(Cd) 3.1", "(21) PI 0012345-5", "(Cd) 3.1",
                         "(21) PI 0000001-0"}));
    const QStringList before = patent("PI 0012345-5");
    // The temporary trigger refuses only the second item's published row, so the failure comes
    // after the first item is written.
    db->execute(QStringLiteral("CREATE TEMP TRIGGER refuse_second BEFORE INSERT ON main.ProcessosPublicados "
                               "WHEN NEW.num_processo = 'PI 0000001-0' BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));

    const ApplyOutcome outcome = apply();
    EXPECT_EQ(outcome.status, ApplyStatus::DatabaseError);
    EXPECT_EQ(outcome.message.icon, orv::ui::Icon::Critical);
    EXPECT_TRUE(outcome.message.text.contains(QStringLiteral("Nenhum cadastro foi alterado")));
    EXPECT_EQ(patent("PI 0012345-5"), before);
    EXPECT_EQ(rows("Histórico"), 0);
    EXPECT_EQ(rows("ProcessosPublicados"), 0);
    // No transaction is left open after the failure.
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(ApplyDispatchesTest, RefusedWithoutTheRightOrAnIssue)
{
    // A default ApplyRequest has no edit right, so the right is checked before the issue is.
    ApplyRequest noRight;
    ApplyOutcome outcome = AtualizaCadastros(*db, noRight);
    EXPECT_EQ(outcome.status, ApplyStatus::NoRight);
    EXPECT_EQ(outcome.message.text, QStringLiteral("Acesso não autorizado !"));
    EXPECT_EQ(outcome.message.title, QStringLiteral("Atualização de Cadastros"));
    EXPECT_EQ(outcome.message.icon, orv::ui::Icon::Critical);

    // No issue stored yet, which gives an exclamation icon and no title.
    EXPECT_FALSE(issueRead(*db));
    outcome = apply();
    EXPECT_EQ(outcome.status, ApplyStatus::NoIssue);
    EXPECT_EQ(outcome.message.text, QStringLiteral("Nenhuma revista lida !"));
    EXPECT_TRUE(outcome.message.title.isEmpty());
    EXPECT_EQ(outcome.message.icon, orv::ui::Icon::Exclamation);

    // An issue without any process of the office: nothing to write.
    readIssue(issueText({"No 1930 de 15/01/2008", "(Cd) 3.1", "(21) PI 0012345-5"}));
    EXPECT_TRUE(issueRead(*db));
    outcome = apply();
    EXPECT_EQ(outcome.status, ApplyStatus::Done);
    EXPECT_EQ(outcome.applied, 0);
    EXPECT_EQ(rows("Histórico"), 0);
}

TEST_F(ApplyDispatchesTest, AnotherWorkstationReplacedTheIssueMeanwhile)
{
    addCode("3.1", "Publicado", "Aguardar exame", 60);
    addPatent({"PI 0012345-5", false, 7, "2011-04-20"});
    readIssue(issueText({"No 1930 de 15/01/2008", "(Cd) 3.1", "(21) PI 0012345-5"}));
    ASSERT_EQ(apply().status, ApplyStatus::Done);

    // While the user answers, another station reads the next issue.
    auto other = openSecond();
    // The other station stores issue 1931 while the question is open. The run sees the change
    // after the answer and writes nothing more.
    const ApplyOutcome outcome = apply([&](const orv::ui::Message&) {
        storeIssue(*other, QStringLiteral("P1931"), dmy(22, 1, 2008),
                   parseIssueText(issueText({"No 1931 de 22/01/2008", "(Cd) 3.1", "(21) PI 0012345-5"})).items);
        return true;
    });
    EXPECT_EQ(outcome.status, ApplyStatus::Changed);
    EXPECT_EQ(rows("Histórico"), 1);
    EXPECT_EQ(rows("ProcessosPublicados"), 1);
}

// A grant of the real issue 2861 ("20 anos contados a partir de
// 22/11/2007") gives PI 0718986-9 its validity and, in the same run, its
// certificates of addition theirs, as validity and as computed one,
// whatever they held; a process of another nature with the number keeps
// its own. A station that loaded the certificate before the run does not
// write its old validity back.
TEST_F(ApplyDispatchesTest, AGrantGivesThePatentsValidityToItsCertificatesOfAddition)
{
    const std::optional<IssueText> stored = orv::test::storeRealIssue(*db);
    if (!stored)
        GTEST_SKIP() << "gazette fixture not present";
    // The certificates share the number 0718986-9 with the patent, while the MU with that number
    // is another nature.
    const QString patentKey = QStringLiteral("PI 0718986-9");
    addPatent({"PI 0718986-9", false, 3, "2007-11-22", nullptr, false, "2030-01-01"});
    addPatent({"CA 0718986-9", false, 3, "2008-05-05", nullptr, false, "2030-01-01"});
    addPatent({"C1 0718986-9", false, 3, "2009-05-05", nullptr, false, nullptr});
    addPatent({"MU 0718986-9", false, 3, "2007-11-22", nullptr, false, "2022-11-22"});
    for (const IssueItem& item : stored->items) {
        if (item.pat_ped != patentKey)
            continue;
        // Each code of the patent's items is added once, since an item can repeat a code already
        // registered.
        if (count(QStringLiteral("SELECT count(*) FROM Despachos WHERE Código_Despacho = ?"), {item.Despacho}) == 0)
            addCode(item.Despacho.toUtf8().constData(), "Concedido", "Pagar expedição", 60);
    }
    auto other = openSecond();
    // Loaded on the other connection before the run, so its copy of the CA row holds the old
    // validity.
    const std::optional<orv::processes::LoadedPatent> stale =
        orv::processes::CarregaPatente(*other, QStringLiteral("CA"), QStringLiteral("07189869"));
    ASSERT_TRUE(stale);

    ASSERT_EQ(apply().status, ApplyStatus::Done);
    const auto validity = [&](const char* key) { return patent(key).at(10); };
    EXPECT_EQ(patent("PI 0718986-9").at(3), QStringLiteral("16.1"));
    // Filing 2007-11-22 + 20 years gives 2027-11-22, and the patent's last dispatch is 16.1.
    EXPECT_EQ(validity("PI 0718986-9"), QStringLiteral("2027-11-22"));
    EXPECT_EQ(validity("CA 0718986-9"), QStringLiteral("2027-11-22"));
    EXPECT_EQ(validity("C1 0718986-9"), QStringLiteral("2027-11-22"));
    EXPECT_EQ(validity("MU 0718986-9"), QStringLiteral("2022-11-22"));
    // Their computed validity too: one whose patent is later deleted offers
    // no other.
    const auto computed = [&](const char* key) {
        return db->scalar(QStringLiteral("SELECT ifnull(Data_Vig_Calc, '-') FROM Patentes WHERE nat_número_patente = ?"),
                          {QString::fromLatin1(key)})
            .toString();
    };
    EXPECT_EQ(computed("CA 0718986-9"), QStringLiteral("2027-11-22"));
    EXPECT_EQ(computed("C1 0718986-9"), QStringLiteral("2027-11-22"));
    // MU keeps its own validity and gets no computed one.
    EXPECT_EQ(computed("MU 0718986-9"), QStringLiteral("-"));

    orv::processes::PatentFields f = stale->fields;
    f.thirdParty = true;
    // The save is refused as RowChanged, so the stale load cannot write 2030-01-01 back.
    EXPECT_EQ(orv::processes::savePatent(*other, *stale, f, std::nullopt).result,
              orv::processes::PatentSaveResult::RowChanged);
    EXPECT_EQ(validity("CA 0718986-9"), QStringLiteral("2027-11-22"));
}

TEST_F(ApplyDispatchesTest, TheRealIssueWithAppealAndNullityItems)
{
    const std::optional<IssueText> stored = orv::test::storeRealIssue(*db);
    if (!stored)
        GTEST_SKIP() << "gazette fixture not present";
    const IssueText& issue = *stored;

    // The office follows the first appeal, the first nullity and the last item.
    const QStringList heads{QStringLiteral("PR - Recursos"), QStringLiteral("PR - Nulidades")};
    std::vector<const IssueItem*> followed;
    for (const QString& head : heads) {
        for (const IssueItem& item : issue.items) {
            // An item is matched by its first line, the head of the section it sits in.
            if (item.texto.startsWith(QStringLiteral("(Cd) ") + head + QStringLiteral("\r\n"))) {
                followed.push_back(&item);
                break;
            }
        }
    }
    followed.push_back(&issue.items.back());
    // One appeal, one nullity and the last item. The assertion fails if the issue lacks either
    // head.
    ASSERT_EQ(followed.size(), 3u);
    QStringList keys;
    for (const IssueItem* item : followed) {
        keys << item->pat_ped;
        addPatent({item->pat_ped.toLatin1().constData(), false, 3, "2015-05-05"});
    }
    // every code the issue publishes for them
    int applying = 0;
    for (const IssueItem& item : issue.items) {
        if (!keys.contains(item.pat_ped))
            continue;
        // Every item on these processes is counted, repeats included, which is the count the run
        // must report as applied.
        ++applying;
        if (count(QStringLiteral("SELECT count(*) FROM Despachos WHERE Código_Despacho = ?"), {item.Despacho}) == 0)
            addCode(item.Despacho.toUtf8().constData(), "Situação", "Providência", 60);
    }

    const ApplyOutcome outcome = apply();
    ASSERT_EQ(outcome.status, ApplyStatus::Done) << outcome.message.text.toStdString();
    EXPECT_EQ(outcome.applied, applying);
    EXPECT_EQ(outcome.issue.DataRevista, dmy(4, 11, 2025));
    for (const IssueItem* item : followed) {
        SCOPED_TRACE(item->pat_ped.toStdString());
        // The item's code starts with a digit even though its text opens with the "PR - " head.
        EXPECT_TRUE(item->Despacho.front().isDigit());
        // Exactly one history row for each process and code pair.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico WHERE nat_número_patente = ? "
                                       "AND código_despacho = ?"),
                        {item->pat_ped, item->Despacho}),
                  1);
    }
}

} // namespace
