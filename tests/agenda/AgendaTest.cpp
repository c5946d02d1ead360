/*
 * Checks the agenda queries, titles and helpers against a small database built by the AgendaTest
 * fixture. Fixture tests seed parties, processes and dated actions, run deadlinesQuery,
 * contractsQuery or paymentsQuery, and compare each returned row, joined with '|', to an expected
 * string. The fee-window test passes the raw payment rows through PaymentRows::complete, which
 * fills in the computed opening, limit and fine columns before they are read. The rest cover the
 * report titles, contractKind, the typed-mark parser, writeMark against a second connection,
 * processDetails and the feeWindow date arithmetic.
 */
#include "agenda/Agenda.h"

#include "AgendaFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using namespace orv::agenda;

// Expr1 is the pending letter: S for a row still pending, and N for the row stored with mark S, as
// the expected rows show.
const QStringList kDeadlineCols = {"Data_Providência", "Nat_Número_Patente", "Providência", "Nome_Cliente", "Expr1"};

// Actions are placed around the edges of the 2025 window so that each filter has a row to drop:
// dates just outside the window, a done mark, a deactivated process, a process without a client, a
// key never passed to process(), and an action with no date.
class DeadlinesTest : public AgendaTest {
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        client(7, "Cliente Sete");
        holder(7, "Titular Sete"); // a holder-only row: client code 0
        holder(8, "Titular Oito");
        process("PI 100", 'P', 7);
        process("DI 200", 'D', 7, true);
        process("9001", 'C', 7);
        process("PI 300", 'P', 0);  // no client
        action("PI 100", "2025-01-01", "primeiro dia");
        action("PI 100", "2025-12-31 15:30:00", "último dia, com hora");
        action("PI 100", "2024-12-31", "antes");
        action("PI 100", "2026-01-01", "depois");
        action("PI 100", "2025-06-01", "feita", "S");
        action("DI 200", "2025-06-01", "desativado");
        action("9001", "2025-05-01", "contrato");
        action("PI 300", "2025-05-01", "sem cliente");
        action("PI 999", "2025-05-01", "sem índice");
        action("PI 100", "", "sem prazo");
    }

    // Keeps each row from its third field on. For example, "2025-01-01|PI 100|primeiro dia|Cliente
    // Sete|S" becomes "primeiro dia|Cliente Sete|S", so the cases compare only the text, the
    // client and the pending letter.
    QStringList list(bool pendingOnly, bool includeDeactivated)
    {
        const ListQuery q = deadlinesQuery({QDate(2025, 1, 1), QDate(2025, 12, 31), pendingOnly, includeDeactivated});
        QStringList texts;
        for (const QString& row : rows(q.sql, q.params, kDeadlineCols))
            texts << row.section(u'|', 2);
        return texts;
    }
};

// The 15:30 action on 2025-12-31 is kept, so the upper bound covers the whole last day, while
// 2024-12-31 and 2026-01-01 fall out. The holders and the code-0 holder rows add no duplicate of a
// row, and PI 300, PI 999 and the dateless row are absent.
TEST_F(DeadlinesTest, ListsWholeDaysInOrderWithTheirClientOnce)
{
    const ListQuery q = deadlinesQuery({QDate(2025, 1, 1), QDate(2025, 12, 31), true, false});
    EXPECT_EQ(rows(q.sql, q.params, kDeadlineCols),
              (QStringList{"2025-01-01|PI 100|primeiro dia|Cliente Sete|S",
                           "2025-05-01|9001|contrato|Cliente Sete|S",
                           "2025-12-31 15:30:00|PI 100|último dia, com hora|Cliente Sete|S"}));
}

// Each flag only adds rows. includeDeactivated brings in DI 200's "desativado", and pendingOnly
// false brings in "feita" with the letter N. Both of these rows fall on 2025-06-01, and DI 200's
// is expected before PI 100's.
TEST_F(DeadlinesTest, OptionsWidenTheList)
{
    struct Case {
        bool pendingOnly;
        bool deactivated;
        QStringList texts;
    };
    const Case cases[] = {
        {true, false, {"primeiro dia|Cliente Sete|S", "contrato|Cliente Sete|S", "último dia, com hora|Cliente Sete|S"}},
        {true, true, {"primeiro dia|Cliente Sete|S", "contrato|Cliente Sete|S", "desativado|Cliente Sete|S",
                      "último dia, com hora|Cliente Sete|S"}},
        {false, false, {"primeiro dia|Cliente Sete|S", "contrato|Cliente Sete|S", "feita|Cliente Sete|N",
                        "último dia, com hora|Cliente Sete|S"}},
        {false, true, {"primeiro dia|Cliente Sete|S", "contrato|Cliente Sete|S", "desativado|Cliente Sete|S",
                       "feita|Cliente Sete|N", "último dia, com hora|Cliente Sete|S"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list(c.pendingOnly, c.deactivated), c.texts) << c.pendingOnly << c.deactivated;
}

// Both dates print as dd/MM/yyyy, and a \r\n line break separates the window line from the pending
// clause.
TEST(AgendaTitles, NameTheWindowAndTheOptions)
{
    const QDate a(2025, 1, 2), b(2025, 12, 31);
    EXPECT_EQ(deadlinesTitle({a, b, false, true}),
              "Agenda de Providências de 02/01/2025 a 31/12/2025 - inclui Processos desativados\r\n"
              " Inclui Processos Pendentes e Não Pendentes");
    EXPECT_EQ(deadlinesTitle({a, b, true, false}),
              "Agenda de Providências de 02/01/2025 a 31/12/2025 - sem Processos desativados\r\n"
              " Inclui sómente Processos Pendentes");
    // The contracts options carry only the pending flag, so this title has no clause about
    // deactivated processes.
    EXPECT_EQ(contractsTitle({a, b, false}), "Providências de Contratos e Programas de Computador de 02/01/2025 a "
                                             "31/12/2025\r\n Inclui Processos Pendentes e Não Pendentes");
    struct Case {
        bool annuities, exams, deactivated;
        const char* title;
    };
    const Case cases[] = {
        {true, true, false, "Agenda de Pagamentos Anuidades e Exames de 02/01/2025 a 31/12/2025 - sem Processos desativos"},
        {true, false, false, "Agenda de Pagamentos Anuidades de 02/01/2025 a 31/12/2025 - sem Processos desativos"},
        {false, true, false, "Agenda de Pagamentos Exames de 02/01/2025 a 31/12/2025 - sem Processos desativos"},
        {false, true, true, "Agenda de Pagamentos de 02/01/2025 a 31/12/2025 - inclui Processos desativos"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paymentsTitle({a, b, true, c.annuities, c.exams, c.deactivated}), QString::fromUtf8(c.title));
}

class PaymentsTest : public AgendaTest {
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        client(7, "Cliente Sete");
        holder(7, "Titular Sete");
        holder(8, "Titular Oito");
        process("PI 100", 'P', 7);
        process("PI 300", 'P', 0);
        process("DI 200", 'D', 7, true);
        // Each fee row is stored at its window's opening, counted from its
        // process's filing.
        db->execute("UPDATE Patentes SET data_depósito = CASE nat_número_patente WHEN 'PI 100' THEN '2023-03-01' "
                    "ELSE '2023-05-02' END");
        db->execute("UPDATE DesenhoIndustrial SET data_depósito = '2021-06-01'");
        action("PI 100", "2025-02-01", "exame", "N", 1);
        action("PI 100", "2025-03-01", "anuidade", "N", 3);
        action("PI 100", "2025-04-01", "agendado", "S", 40);
        action("PI 100", "2025-04-02", "histórico", "N", 0);
        action("PI 300", "2025-05-01", "exame sem cliente", "N", 1);
        action("PI 300", "2025-05-02", "anuidade sem cliente", "N", 3);
        action("DI 200", "2025-06-01", "quinquênio", "N", 21);
    }

    // The window is fixed to 2025 whatever the case passes. An empty optional from paymentsQuery
    // becomes the single row "(none)", so the "neither" case compares like the others.
    QStringList list(PaymentOptions o)
    {
        o.from = QDate(2025, 1, 1);
        o.to = QDate(2025, 12, 31);
        const auto q = paymentsQuery(o);
        if (!q)
            return {"(none)"};
        return rows(q->sql, q->params, {"Providência", "Nome_Cliente"});
    }
};

// Rows come in date order, so exame (2025-02-01) precedes anuidade (2025-03-01). The type-0 row
// and PI 300's anuidade appear in no case, and PI 300's exam appears only when exams are chosen
// alone. The "all" case has its third flag false, which admits the row marked S.
TEST_F(PaymentsTest, FeeKindsAndOptionsChooseTheRows)
{
    struct Case {
        const char* name;
        PaymentOptions options;
        QStringList rows;
    };
    const Case cases[] = {
        {"both", {{}, {}, true, true, true, false}, {"exame|Cliente Sete", "anuidade|Cliente Sete"}},
        {"annuities", {{}, {}, true, true, false, false}, {"anuidade|Cliente Sete"}},
        // An exam of a process without a client is listed, once, without a name.
        {"exams", {{}, {}, true, false, true, false}, {"exame|Cliente Sete", "exame sem cliente|"}},
        {"all", {{}, {}, false, true, true, true},
         {"exame|Cliente Sete", "anuidade|Cliente Sete", "agendado|Cliente Sete", "quinquênio|Cliente Sete"}},
        {"neither", {{}, {}, true, false, false, false}, {"(none)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list(c.options), c.rows) << c.name;
}

// A listed row shows its fee with the window the process's register
// computes, whatever date and text the row holds: the date
// the office chose (opening or deadline, the nearer), the text naming the
// window, the three limits. A fee row of a process without a base date,
// and a contract's row, show what they hold; an exam request its window
// around its date.
TEST_F(AgendaTest, PaymentRowsShowTheWindowTheirRegisterComputes)
{
    client(7, "Cliente Sete");
    process("PI 1", 'P', 7);
    // PI 1's annuities open on the filing anniversary, 30 November. Annuity 4, stored from
    // 28/11/2023 to 28/02/2024, is shown from 30/11/2023 to 29/02/2024, with the fine limit at
    // 2024-08-30.
    db->execute("UPDATE Patentes SET nat_patente = 'PI', data_depósito = '2020-11-30' WHERE nat_número_patente = 'PI 1'");
    process("PI 2", 'P', 7); // a PCT process counts from its PCT filing
    db->execute("UPDATE Patentes SET nat_patente = 'PI', PCT = 1, Data_Depósito_PCT = '2021-08-31', "
                "data_depósito = '2022-03-01' WHERE nat_número_patente = 'PI 2'");
    process("PI 3", 'P', 7); // no filing date
    db->execute("UPDATE Patentes SET data_depósito = NULL WHERE nat_número_patente = 'PI 3'");
    process("DI 4", 'D', 7);
    // Because of the 29 February filing date, the stored text's 28/02/2016 is shown as 29/02/2016,
    // while the limit stays 2017-02-27.
    db->execute("UPDATE DesenhoIndustrial SET data_depósito = '2012-02-29' WHERE nat_número_desenho = 'DI 4'");
    process("9001", 'C', 7);
    action("PI 1", "2024-02-28", "Anuidade  4 entre 28/11/2023 e 28/02/2024", "N", 4);
    action("PI 1", "2024-11-28", "Anuidade  5 entre 28/11/2024 e 28/02/2025", "N", 5);
    action("PI 1", "2024-11-15", "exame", "N", 1);
    action("PI 2", "2023-08-30", "Anuidade  3 entre 30/08/2023 e 30/11/2023", "N", 3);
    action("PI 3", "2024-02-27", "Anuidade  4 entre 27/11/2023 e 27/02/2024", "N", 4);
    action("DI 4", "2017-02-27", "Quinquênio 2 entre 28/02/2016 e 27/02/2017", "N", 21);
    action("9001", "2024-03-01", "renovar", "N", 40);

    const auto q = paymentsQuery({QDate(2010, 1, 1), QDate(2030, 12, 31), true, true, true, false});
    ASSERT_TRUE(q);
    QSqlQuery rows = db->query(q->sql, q->params);
    QStringList columns;
    for (int c = 0; c < rows.record().count(); ++c)
        columns << rows.record().fieldName(c);
    // PaymentRows is built from the result's column names. complete then changes the row's values
    // in place, so the limit columns are read back from the same list afterwards.
    const PaymentRows payments(columns);
    QStringList shown;
    while (rows.next()) {
        QVariantList values;
        for (int c = 0; c < columns.size(); ++c)
            values << rows.value(c);
        payments.complete(values);
        QStringList line;
        for (const char* name : {"Nat_Número_Patente", "Data_Providência", "Providência", "PrazoInicial",
                                 "PrazoSemMulta", "PrazoComMulta"}) {
            // The search runs backwards and ignores case, so a name that occurs twice resolves to
            // its later column. A name that is missing leaves at equal to -1, which the assertion
            // reports.
            qsizetype at = columns.size() - 1;
            while (at >= 0 && columns[at].compare(QString::fromUtf8(name), Qt::CaseInsensitive) != 0)
                --at;
            ASSERT_GE(at, 0) << name << " in " << columns.join(", ").toStdString();
            const QVariant v = values[at];
            line << (v.isNull() ? QStringLiteral("-") : v.toString());
        }
        shown << line.join(u'|');
    }
    // PI 2 counts from its PCT filing date, 2021-08-31, rather than 2022-03-01. Its annuity 3
    // therefore runs from 31/08/2023 to 30/11/2023, with a fine until 2024-05-31. The exam stored
    // on 2024-11-15 gets the window 2024-08-15 to 2025-05-15 around its own date.
    EXPECT_EQ(shown, (QStringList{
                         "DI 4|2017-02-27|Quinquênio 2 entre 29/02/2016 e 27/02/2017|2016-02-29|2017-02-27|2017-08-28",
                         "PI 2|2023-08-31|Anuidade  3 entre 31/08/2023 e 30/11/2023|2023-08-31|2023-11-30|2024-05-31",
                         "PI 3|2024-02-27|Anuidade  4 entre 27/11/2023 e 27/02/2024|-|2024-02-27|-",
                         "PI 1|2024-02-29|Anuidade  4 entre 30/11/2023 e 29/02/2024|2023-11-30|2024-02-29|2024-08-30",
                         "9001|2024-03-01|renovar|-|2024-03-01|-",
                         "PI 1|2024-11-15|exame|2024-08-15|2024-11-15|2025-05-15",
                         "PI 1|2024-11-30|Anuidade  5 entre 30/11/2024 e 28/02/2025|2024-11-30|2025-02-28|2025-08-30",
                     }));
}

// 9001 is listed even though it is deactivated and has no client; its client name comes back as a
// single space. The patent PI 100 never appears.
TEST_F(AgendaTest, ContractsListOnlyProcessesThatAreNeither)
{
    process("PI 100", 'P', 7);
    process("9001", 'C', 0, true);
    process("9002", 'C', 5);
    action("PI 100", "2025-02-01", "patente");
    action("9001", "2025-03-01", "contrato desativado");
    action("9002", "2025-04-01", "programa feito", "S");
    auto list = [&](bool pendingOnly) {
        const ListQuery q = contractsQuery({QDate(2025, 1, 1), QDate(2025, 12, 31), pendingOnly});
        return rows(q.sql, q.params, {"Providência", "Nome_Cliente", "Expr1"});
    };
    EXPECT_EQ(list(true), (QStringList{"contrato desativado| |S"}));
    EXPECT_EQ(list(false), (QStringList{"contrato desativado| |S", "programa feito| |N"}));

    // Tipo C gives Contrato, both P and NULL give Programa de Computador, and a process with no
    // Contratos row gives an empty string.
    db->execute("INSERT INTO Contratos (Tipo, Processo) VALUES ('C', '9001'), ('P', '9002'), (NULL, '9003')");
    EXPECT_EQ(contractKind(*db, "9001"), "Contrato");
    EXPECT_EQ(contractKind(*db, "9002"), "Programa de Computador");
    EXPECT_EQ(contractKind(*db, "9003"), "Programa de Computador");
    EXPECT_EQ(contractKind(*db, "9004"), "");
}

// N marks the action done and S marks it pending again. Any other letter, or an empty string, is
// Invalid.
TEST(AgendaMarks, TypedLettersInEitherCase)
{
    EXPECT_EQ(pendingEdit("n"), PendingEdit::MarkDone);
    EXPECT_EQ(pendingEdit("N"), PendingEdit::MarkDone);
    EXPECT_EQ(pendingEdit("s"), PendingEdit::MarkPending);
    EXPECT_EQ(pendingEdit("X"), PendingEdit::Invalid);
    EXPECT_EQ(pendingEdit(""), PendingEdit::Invalid);
}

// writeMark takes the mark that was read and the mark wanted. It writes only when the stored mark
// still equals the read one, and returns AlreadySo when the read mark already equals the wanted
// one. It returns Changed when the stored mark differs from the read one or the row is gone. So
// after the second connection stores N, asking for N over a read S still gives Changed.
TEST_F(AgendaTest, AMarkIsWrittenOnlyOverWhatWasRead)
{
    const qint64 id = action("PI 100", "2025-02-01", "x");
    EXPECT_EQ(writeMark(*db, id, "N", "S"), MarkWrite::Written);
    EXPECT_EQ(readMark(*db, id).toString(), "S");
    EXPECT_EQ(writeMark(*db, id, "S", "S"), MarkWrite::AlreadySo);
    // Another station marked it pending again meanwhile: this one's stale read
    // does not overwrite it.
    auto other = openSecond();
    other->execute("UPDATE Histórico SET Agenda = 'N' WHERE Codigo = ?", {id});
    EXPECT_EQ(writeMark(*db, id, "S", "N"), MarkWrite::Changed);
    EXPECT_EQ(writeMark(*db, id + 1, "N", "S"), MarkWrite::Changed);
    // A row that is missing reads as an invalid QVariant, not as an empty mark.
    EXPECT_FALSE(readMark(*db, id + 1).isValid());
}

// registerFound is false both for the contract and for PI 400, which exists only in
// PatentesDesenhos; PI 999 is not indexed at all.
TEST_F(AgendaTest, DetailsOfAPatentADesignAndNeither)
{
    client(7, "Cliente Sete");
    holder(7, "Titular Sete");
    process("PI 100", 'P', 7, false, 7);
    process("DI 200", 'D', 0, false, 0); // no party: no name, though code-0 rows exist
    process("9001", 'C', 7);
    db->execute("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, Código_Cliente) VALUES ('PI 400', 1, 7)");

    ProcessDetails p = processDetails(*db, "PI 100");
    EXPECT_TRUE(p.indexed && p.isPatent && p.registerFound);
    EXPECT_EQ(p.clientName, "Cliente Sete");
    EXPECT_EQ(p.holderName, "Titular Sete");
    EXPECT_EQ(setDate(p.filed), "04/03/2010");
    EXPECT_EQ(setDate(p.granted), "");

    ProcessDetails d = processDetails(*db, "DI 200");
    EXPECT_TRUE(d.indexed && d.isDesign && !d.isPatent && d.registerFound);
    EXPECT_EQ(d.clientName, "");
    EXPECT_EQ(d.holderName, "");
    EXPECT_EQ(setDate(d.granted), "08/07/2012");

    ProcessDetails c = processDetails(*db, "9001");
    EXPECT_TRUE(c.indexed && !c.isPatent && !c.isDesign && !c.registerFound);
    ProcessDetails orphan = processDetails(*db, "PI 400");
    EXPECT_TRUE(orphan.indexed && orphan.isPatent && !orphan.registerFound);
    EXPECT_FALSE(processDetails(*db, "PI 999").indexed);
}

// A patent's window opens three months before the due date and a design's one year and a day
// before it; the fine limit is six months after the due date. A day that does not exist in the
// target month becomes that month's last day. So patent 2015-05-31 opens on 2015-02-28, and
// 2015-08-31 has its fine limit on 2016-02-29. Design 2016-02-29 opens on 2015-03-01.
TEST(AgendaFeeWindows, TheFineLimitIsSixMonthsOnAndShortMonthsTakeTheirLastDay)
{
    struct Case {
        QDate due;
        bool patent;
        QDate start, fine;
    };
    const Case cases[] = {
        {QDate(2015, 4, 30), false, QDate(2014, 5, 1), QDate(2015, 10, 30)},
        {QDate(2015, 5, 31), true, QDate(2015, 2, 28), QDate(2015, 11, 30)},
        {QDate(2016, 2, 29), false, QDate(2015, 3, 1), QDate(2016, 8, 29)},
        // A patent's annuity may be paid with a fine until six months after
        // its ordinary limit, as for a design.
        {QDate(2026, 7, 29), true, QDate(2026, 4, 29), QDate(2027, 1, 29)},
        {QDate(2015, 8, 31), true, QDate(2015, 5, 31), QDate(2016, 2, 29)},
    };
    for (const Case& c : cases) {
        const FeeWindow w = feeWindow(c.due, c.patent);
        EXPECT_EQ(w.start, c.start) << c.due.toString().toStdString();
        EXPECT_EQ(w.limit, c.due);
        EXPECT_EQ(w.fineLimit, c.fine) << c.due.toString().toStdString();
    }
}

} // namespace
} // namespace orv::test
