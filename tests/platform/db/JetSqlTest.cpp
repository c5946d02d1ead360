/*
 * Tests translateJetSql, which rewrites Jet SQL text for the engine, and jetDateLiteralToIso. The
 * first suite needs no schema. It covers Delete forms, #..# dates, the ! separator, null
 * comparisons, True/False, double-quoted strings and renamed functions. Literals, comments and
 * parameters must come out untouched. The yes/no suites pass a YesNoColumns description and, for
 * bare criteria, the table named in `context`. Comparisons and assignments of -1 or a parameter
 * then change only for columns that are yes/no in the tables the statement uses.
 */
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"

#include <gtest/gtest.h>

using orv::db::translateJetSql;
using orv::db::YesNoColumns;

namespace {

// Jet input and the exact text expected out.
struct Case {
    const char* jet;
    const char* sqlite;
};

// Google Test calls this to print a parameter, so failure output shows the Jet text instead of raw
// bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.jet;
}

class TranslateJet : public ::testing::TestWithParam<Case> {};

TEST_P(TranslateJet, WithoutSchemaKnowledge)
{
    EXPECT_EQ(translateJetSql(QString::fromUtf8(GetParam().jet)).toStdString(), GetParam().sqlite);
}

// "= null" becomes IS only as a comparison: in WHERE, inside IIf or CASE, or after the first = of
// a SET item. Double quotes become single quotes, with an inner apostrophe doubled. Right becomes
// jet_right while LEFT JOIN is kept. An impossible #..# date is left for the engine to refuse.
INSTANTIATE_TEST_SUITE_P(
    Forms, TranslateJet,
    ::testing::Values(
        Case{"Delete ALL * from PchaveTemp", "Delete from PchaveTemp"},
        Case{"DELETE * FROM T WHERE a = 1", "DELETE FROM T WHERE a = 1"},
        Case{"delete T.* from T where a=1", "delete from T where a=1"},
        Case{"DELETE FROM T", "DELETE FROM T"},
        Case{"SELECT * FROM H WHERE Data >= #12/31/2014#", "SELECT * FROM H WHERE Data >= '2014-12-31'"},
        Case{"SELECT * FROM H WHERE Data = #3/5/2014#", "SELECT * FROM H WHERE Data = '2014-03-05'"},
        Case{"SELECT * FROM H WHERE Data < #12/31/2014 13:05:00#",
             "SELECT * FROM H WHERE Data < '2014-12-31 13:05:00'"},
        Case{"IIf([Patentes]![Patente_Terceiro],'TERCEIRO','PRÓPRIA')",
             "IIf([Patentes].[Patente_Terceiro],'TERCEIRO','PRÓPRIA')"},
        Case{"SELECT Patentes!Número FROM Patentes", "SELECT Patentes.Número FROM Patentes"},
        Case{"SELECT * FROM T WHERE a = null", "SELECT * FROM T WHERE a IS null"},
        Case{"SELECT * FROM T WHERE a<>Null AND b != NULL", "SELECT * FROM T WHERE a IS NOT Null AND b IS NOT NULL"},
        // an assignment of null stays an assignment
        Case{"UPDATE T SET a = null, b = NULL WHERE c = null", "UPDATE T SET a = null, b = NULL WHERE c IS null"},
        Case{"UPDATE T SET a = IIf(b = null, 1, 2), c = d <> null", "UPDATE T SET a = IIf(b IS null, 1, 2), c = d IS NOT null"},
        Case{"UPDATE T SET a = CASE WHEN b = null THEN 1 END", "UPDATE T SET a = CASE WHEN b IS null THEN 1 END"},
        Case{"SELECT * FROM T WHERE x = True AND y = False", "SELECT * FROM T WHERE x = 1 AND y = 0"},
        // Jet reads double quotes as a string
        Case{"IIf([Contratos]![Tipo]=\"C\",\"Contrato\",\"Programa\")",
             "IIf([Contratos].[Tipo]='C','Contrato','Programa')"},
        Case{"SELECT * FROM T WHERE n = \"D'Ávila\"", "SELECT * FROM T WHERE n = 'D''Ávila'"},
        // literals, comments and parameters are left alone
        Case{"SELECT * FROM T WHERE n = 'Delete ALL * from x = null #1/2/2000# True a!b'",
             "SELECT * FROM T WHERE n = 'Delete ALL * from x = null #1/2/2000# True a!b'"},
        Case{"SELECT * FROM T WHERE n = 'O''Brien' AND m = ? AND k = :name",
             "SELECT * FROM T WHERE n = 'O''Brien' AND m = ? AND k = :name"},
        Case{"SELECT a -- = null\nFROM T", "SELECT a -- = null\nFROM T"},
        Case{"SELECT * FROM T WHERE a != b", "SELECT * FROM T WHERE a != b"},
        Case{"SELECT ALL * FROM QryPatentes WHERE Nat_Patente = ?", "SELECT ALL * FROM QryPatentes WHERE Nat_Patente = ?"},
        Case{"SELECT Right(Num, 3) FROM A LEFT JOIN B ON A.x = B.x", "SELECT jet_right(Num, 3) FROM A LEFT JOIN B ON A.x = B.x"},
        // no date: left for the engine to refuse
        Case{"SELECT #13/45/2014#", "SELECT #13/45/2014#"}));

struct YesNoCase {
    const char* jet;
    const char* sqlite;
    // Names the table for a criterion given without its statement; left empty, no table is passed.
    const char* context = ""; // the table of a criterion given alone
};

// PatentesDesenhos.IsPatente and Patentes.Processo_Desativo / Exame are
// yes/no; CartasPagamento.Exame and Revista.Patente are text, named like
// yes/no columns of other tables (Patentes.Exame, PedidoPetiçãoPatente.Patente).
YesNoColumns sampleYesNoColumns()
{
    // Keys are lowercase while the SQL uses mixed case, so matching must fold case. qualified
    // lists yes/no columns as table.column, and columnsByTable lists each table's columns so a
    // bare name can be resolved. CartasPagamento.Exame and Revista.Patente appear only in
    // columnsByTable, so they resolve to tables where they are not yes/no.
    YesNoColumns yesNo;
    yesNo.qualified = {QStringLiteral("patentesdesenhos.ispatente"), QStringLiteral("patentes.processo_desativo"),
                       QStringLiteral("patentes.exame"), QStringLiteral("pedidopetiçãopatente.patente")};
    yesNo.columnsByTable = {
        {QStringLiteral("patentesdesenhos"),
         {QStringLiteral("num_patente_desenho"), QStringLiteral("ispatente"), QStringLiteral("num"),
          QStringLiteral("n")}},
        {QStringLiteral("patentes"),
         {QStringLiteral("nat_número_patente"), QStringLiteral("processo_desativo"), QStringLiteral("exame"),
          QStringLiteral("codigo")}},
        {QStringLiteral("pedidopetiçãopatente"), {QStringLiteral("patente"), QStringLiteral("pedido")}},
        {QStringLiteral("cartaspagamento"), {QStringLiteral("processo"), QStringLiteral("exame")}},
        {QStringLiteral("revista"), {QStringLiteral("patente"), QStringLiteral("pedido")}},
    };
    return yesNo;
}

class TranslateYesNo : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(TranslateYesNo, TrueIsStoredAndComparedAsOne)
{
    const QString context = QString::fromUtf8(GetParam().context);
    // A yes/no column takes part only if the table passed or named in the statement owns it.
    EXPECT_EQ(translateJetSql(QString::fromUtf8(GetParam().jet), sampleYesNoColumns(),
                              context.isEmpty() ? QStringList() : QStringList{context})
                  .toStdString(),
              GetParam().sqlite);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TranslateYesNo,
    ::testing::Values(
        YesNoCase{"SELECT Num_Patente_Desenho,IsPatente FROM PatentesDesenhos Where (IsPatente = -1)",
                  "SELECT Num_Patente_Desenho,IsPatente FROM PatentesDesenhos Where (IsPatente = 1)"},
        YesNoCase{"Where (IsPatente =  -1) ORDER BY x", "Where (IsPatente =  1) ORDER BY x", "PatentesDesenhos"},
        YesNoCase{"Where (IsPatente =  0)", "Where (IsPatente =  0)", "PatentesDesenhos"},
        YesNoCase{"WHERE PatentesDesenhos.IsPatente = -1", "WHERE PatentesDesenhos.IsPatente = 1"},
        YesNoCase{"WHERE [Patentes]![Processo_Desativo] <> -1", "WHERE [Patentes].[Processo_Desativo] <> 1"},
        YesNoCase{"WHERE IsPatente = True", "WHERE IsPatente = 1", "PatentesDesenhos"},
        YesNoCase{"WHERE IsPatente = ?", "WHERE IsPatente = jet_yesno(?)", "PatentesDesenhos"},
        YesNoCase{"WHERE Outro = -1", "WHERE Outro = -1", "PatentesDesenhos"},
        YesNoCase{"UPDATE Patentes SET Processo_Desativo = -1 WHERE Codigo = -1",
                  "UPDATE Patentes SET Processo_Desativo = 1 WHERE Codigo = -1"},
        YesNoCase{"INSERT INTO PatentesDesenhos (Num, IsPatente) VALUES ('a', -1)",
                  "INSERT INTO PatentesDesenhos (Num, IsPatente) VALUES ('a', 1)"},
        YesNoCase{"INSERT INTO PatentesDesenhos (IsPatente, n) VALUES (?, -1)",
                  "INSERT INTO PatentesDesenhos (IsPatente, n) VALUES (jet_yesno(?), -1)"},
        YesNoCase{"INSERT INTO PatentesDesenhos (IsPatente, n) VALUES (-1 * x, 2)",
                  "INSERT INTO PatentesDesenhos (IsPatente, n) VALUES (-1 * x, 2)"}));

// A column is yes/no as a column of the table the statement reads or
// writes (aliases, joins and subqueries included), never by its bare name.
INSTANTIATE_TEST_SUITE_P(
    ColumnsOfTheirOwnTable, TranslateYesNo,
    ::testing::Values(
        YesNoCase{"INSERT INTO CartasPagamento (Processo, Exame) VALUES (?, ?)",
                  "INSERT INTO CartasPagamento (Processo, Exame) VALUES (?, ?)"},
        YesNoCase{"INSERT INTO Patentes (Nat_Número_Patente, Exame) VALUES (?, ?)",
                  "INSERT INTO Patentes (Nat_Número_Patente, Exame) VALUES (?, jet_yesno(?))"},
        YesNoCase{"INSERT INTO Revista (pedido, Patente) VALUES (?, -1)",
                  "INSERT INTO Revista (pedido, Patente) VALUES (?, -1)"},
        YesNoCase{"UPDATE CartasPagamento SET Exame = ? WHERE Processo = ?",
                  "UPDATE CartasPagamento SET Exame = ? WHERE Processo = ?"},
        YesNoCase{"UPDATE Patentes SET Exame = ? WHERE Codigo = ?",
                  "UPDATE Patentes SET Exame = jet_yesno(?) WHERE Codigo = ?"},
        YesNoCase{"SELECT * FROM CartasPagamento WHERE Exame = ?", "SELECT * FROM CartasPagamento WHERE Exame = ?"},
        YesNoCase{"SELECT * FROM Revista r WHERE r.Patente = ? OR Patente <> ?",
                  "SELECT * FROM Revista r WHERE r.Patente = ? OR Patente <> ?"},
        YesNoCase{"SELECT * FROM CartasPagamento AS c INNER JOIN Patentes AS p ON p.Nat_Número_Patente = c.Processo "
                  "WHERE c.Exame = ? AND p.Exame = ?",
                  "SELECT * FROM CartasPagamento AS c INNER JOIN Patentes AS p ON p.Nat_Número_Patente = c.Processo "
                  "WHERE c.Exame = ? AND p.Exame = jet_yesno(?)"},
        YesNoCase{"SELECT * FROM (CartasPagamento c INNER JOIN Patentes ON Nat_Número_Patente = c.Processo) "
                  "WHERE Processo_Desativo = -1 AND c.Exame = -1",
                  "SELECT * FROM (CartasPagamento c INNER JOIN Patentes ON Nat_Número_Patente = c.Processo) "
                  "WHERE Processo_Desativo = 1 AND c.Exame = -1"},
        YesNoCase{"SELECT * FROM CartasPagamento WHERE Processo IN (SELECT Nat_Número_Patente FROM Patentes "
                  "WHERE Exame = -1) AND Exame = -1",
                  "SELECT * FROM CartasPagamento WHERE Processo IN (SELECT Nat_Número_Patente FROM Patentes "
                  "WHERE Exame = 1) AND Exame = -1"},
        YesNoCase{"SELECT Patente FROM Revista WHERE Patente = ? UNION SELECT Patente FROM PedidoPetiçãoPatente "
                  "WHERE Patente = ?",
                  "SELECT Patente FROM Revista WHERE Patente = ? UNION SELECT Patente FROM PedidoPetiçãoPatente "
                  "WHERE Patente = jet_yesno(?)"},
        YesNoCase{"Exame = ?", "Exame = ?", "CartasPagamento"},
        YesNoCase{"Exame = ?", "Exame = jet_yesno(?)", "Patentes"},
        YesNoCase{"Exame = ?", "Exame = ?"}));

// Month comes first and a two-digit year 14 becomes 2014. ISO text passes through, and 1:05 PM
// becomes 13:05:00. Impossible dates give an empty string, e.g. 2/29/2013 (no leap day) and
// 31/12/2014 (month 31).
TEST(JetDateLiteral, ReadsMonthFirstAndRefusesImpossibleDates)
{
    EXPECT_EQ(orv::db::jetDateLiteralToIso(QStringLiteral("12/31/2014")), QStringLiteral("2014-12-31"));
    EXPECT_EQ(orv::db::jetDateLiteralToIso(QStringLiteral("2/29/2012")), QStringLiteral("2012-02-29"));
    EXPECT_EQ(orv::db::jetDateLiteralToIso(QStringLiteral("1/2/14")), QStringLiteral("2014-01-02"));
    EXPECT_EQ(orv::db::jetDateLiteralToIso(QStringLiteral("2014-12-31")), QStringLiteral("2014-12-31"));
    EXPECT_EQ(orv::db::jetDateLiteralToIso(QStringLiteral("1/1/2014 1:05 PM")), QStringLiteral("2014-01-01 13:05:00"));
    EXPECT_TRUE(orv::db::jetDateLiteralToIso(QStringLiteral("2/29/2013")).isEmpty());
    EXPECT_TRUE(orv::db::jetDateLiteralToIso(QStringLiteral("31/12/2014")).isEmpty());
}

} // namespace
