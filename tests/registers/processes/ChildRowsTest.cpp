/*
 * Checks the copy between the scratch tables the grids edit and a process's permanent child
 * tables. typeInGrids fills the scratch tables as typing would, saveChildRows writes them under
 * the process's key, and loadChildRows reads them back into emptied scratch tables. column
 * flattens each Recordset row into '|'-joined text for comparison. The tests cover the number
 * forms of each register, repeated saves, emptied grids and two stations working at once.
 */
#include "ProcessesFixture.h"

#include "platform/db/Recordset.h"
#include "registers/processes/ChildRows.h"

namespace {

using namespace orv::processes;
using orv::db::Database;
using orv::db::Recordset;

class ChildRowsTest : public orv::test::ProcessesTest {
protected:
    // What the grids would hold after the user typed them.
    void typeInGrids(Database& station, const QStringList& countries, const QStringList& classes)
    {
        // Cleared first, so each call replaces what the previous one left.
        clearScratchTables(station);
        int i = 0;
        // The i-th country gets date 2010-01-i and number "P-i", e.g. "JAPÃO", second, gets
        // 2010-01-02 and "P-2".
        for (const QString& country : countries)
            station.execute(QStringLiteral("INSERT INTO PrioridadesTemp (Data_Prioridade, País_Prioridade, "
                                           "Num_Prioridade, sigla) VALUES (?, ?, ?, 'XX')"),
                            {QDate(2010, 1, ++i), country, QStringLiteral("P-%1").arg(i)});
        for (const QString& c : classes) {
            station.execute(QStringLiteral("INSERT INTO ClassificTemp (classificação, Descrição) VALUES (?, 'd')"), {c});
            // The roots row takes the first four characters, so "A01B 1/00" gives "A01B".
            station.execute(QStringLiteral("INSERT INTO PchaveTemp (classificação) VALUES (?)"), {c.left(4)});
        }
    }

    QStringList column(Database& station, const QString& sql, const QVariantList& params = {})
    {
        Recordset rs(station, sql, params);
        QStringList out;
        // NULL fields become empty strings here, unlike the "<null>" of the window tests.
        for (; !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << rs.field(i).toString();
            out << fields.join(u'|');
        }
        return out;
    }
};

TEST_F(ChildRowsTest, SavedRowsComeBackUnderEachRegistersNumberForm)
{
    // priority is the form Prioridades stores and key the form of the classification tables, e.g.
    // PI 00123455 is "0012345-5" in one and "PI 0012345-5" in the other, while a "10" number stays
    // raw in Prioridades.
    struct Case {
        Register reg;
        const char* nature;
        const char* number;
        const char* priority; // how Prioridades files it
        const char* key;
        const char* classTable;
        const char* keyField;
    };
    const Case cases[] = {
        {Register::Patents, "PI", "00123455", "0012345-5", "PI 0012345-5", "ClassificPatentes", "Nat_Número_Patente"},
        {Register::Patents, "10", "20120123452", "20120123452", "10 2012 012345-2", "ClassificPatentes",
         "Nat_Número_Patente"},
        {Register::Patents, "PI", "US123", "US123-", "PI US123-", "ClassificPatentes", "Nat_Número_Patente"},
        {Register::Designs, "DI", "12345679", "12345679", "DI 1234567-9", "ClassificDesenhos", "Nat_Número_Desenho"},
        {Register::Designs, "30", "20030000017", "20030000017", "30 2003 000001-7", "ClassificDesenhos",
         "Nat_Número_Desenho"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString nature = QString::fromLatin1(c.nature);
        const QString number = QString::fromLatin1(c.number);
        const QString key = QString::fromLatin1(c.key);
        typeInGrids(*db, {QStringLiteral("BRASIL"), QStringLiteral("JAPÃO")}, {QStringLiteral("A01B 1/00")});
        saveChildRows(*db, c.reg, nature, number);
        saveChildRows(*db, c.reg, nature, number); // twice: still two priorities
        EXPECT_EQ(column(*db, QStringLiteral("SELECT País_Prioridade FROM Prioridades WHERE nat_patente = ? "
                                             "AND número_patente = ? ORDER BY rowid"),
                         {nature, QString::fromLatin1(c.priority)}),
                  (QStringList{QStringLiteral("BRASIL"), QStringLiteral("JAPÃO")}));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                            .arg(QString::fromLatin1(c.classTable), QString::fromUtf8(c.keyField)),
                        {key}),
                  1);

        clearScratchTables(*db);
        // After clearing, loading restores exactly what was typed, the "XX" codes included.
        loadChildRows(*db, c.reg, nature, number);
        EXPECT_EQ(column(*db, QStringLiteral("SELECT * FROM PrioridadesTemp")),
                  (QStringList{QStringLiteral("2010-01-01|BRASIL|P-1|XX"), QStringLiteral("2010-01-02|JAPÃO|P-2|XX")}));
        EXPECT_EQ(column(*db, QStringLiteral("SELECT * FROM ClassificTemp")), QStringList{key + QStringLiteral("|A01B 1/00|d")});
        EXPECT_EQ(column(*db, QStringLiteral("SELECT * FROM PchaveTemp")), QStringList{key + QStringLiteral("|A01B")});
    }
    // every process kept its own rows
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades")), 10);
}

TEST_F(ChildRowsTest, EmptiedGridsRemoveOnlyThisProcesssRows)
{
    typeInGrids(*db, {QStringLiteral("BRASIL")}, {QStringLiteral("C07D"), QStringLiteral("A61K")});
    saveChildRows(*db, Register::Patents, QStringLiteral("PI"), QStringLiteral("00123455"));
    // The same scratch rows are saved under a second process, MU 00000400.
    saveChildRows(*db, Register::Patents, QStringLiteral("MU"), QStringLiteral("00000400"));

    clearScratchTables(*db);
    // Saving emptied scratch tables removes PI's rows; the two roots rows and both classification
    // rows left are MU's.
    saveChildRows(*db, Register::Patents, QStringLiteral("PI"), QStringLiteral("00123455"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades WHERE nat_patente = 'PI'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ClassificPatentes WHERE Nat_Número_Patente = 'PI 0012345-5'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PchavePatentes")), 2);
    EXPECT_EQ(column(*db, QStringLiteral("SELECT classificação FROM ClassificPatentes ORDER BY rowid")),
              (QStringList{QStringLiteral("C07D"), QStringLiteral("A61K")}));
}

TEST_F(ChildRowsTest, EachWorkstationEditsItsOwnScratchRows)
{
    // A second connection acting as another workstation, with scratch rows of its own.
    auto other = openSecond();
    typeInGrids(*db, {QStringLiteral("BRASIL")}, {QStringLiteral("C07D")});
    typeInGrids(*other, {QStringLiteral("CHILE"), QStringLiteral("PERU")}, {});
    // This station sees only its own single priority.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PrioridadesTemp")), 1);

    // the other station's clearing and saving leave this one's grids alone
    saveChildRows(*other, Register::Designs, QStringLiteral("DI"), QStringLiteral("12345679"));
    clearScratchTables(*other);
    saveChildRows(*db, Register::Patents, QStringLiteral("PI"), QStringLiteral("00123455"));
    // The design's priorities are filed under the raw "12345679" and come first, followed by the
    // patent's.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT número_patente, País_Prioridade FROM Prioridades ORDER BY rowid")),
              (QStringList{QStringLiteral("12345679|CHILE"), QStringLiteral("12345679|PERU"),
                           QStringLiteral("0012345-5|BRASIL")}));
}

} // namespace
