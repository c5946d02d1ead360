/*
 * Tests the checks and database steps behind the small registers (natures, offices, folders,
 * keywords, contracts) against the fixture's database. Each cell check takes a column index and
 * the typed text and returns a CellVerdict (accepted, value, message, title), which the tests
 * compare row by row against a table of cases. Folder and process tests seed rows with addFolder
 * and addProcess, then read the index row and the register row back through folderOf, so each
 * expectation shows both CodPasta values side by side. Contract tests check that contract numbers
 * are mirrored into PatentesDesenhos with both type flags at zero.
 */
#include "AuxiliaryFixture.h"

#include "registers/parties/AuxiliaryRegisters.h"

#include <QSqlQuery>

using namespace orv;
using orv::test::AuxiliaryTest;

namespace {

// An empty subclass, so these TEST_F cases get a suite name of their own while reusing every
// helper of AuxiliaryTest.
class AuxiliaryRegistersTest : public AuxiliaryTest {};

// Builds n 'x' characters, so a table can hit a length limit exactly and one past it, e.g.
// repeat(50) accepted and repeat(51) refused for a 50-character field.
QString repeat(int n) { return QString(n, QLatin1Char('x')); }

// One row of a cell table: col is the column index handed to the check, typed is the text entered,
// and accepted chooses which of stored or message the loop compares.
struct CellCase {
    int col;
    QString typed;
    bool accepted;
    QVariant stored;  // when accepted
    QString message;  // when refused
};

TEST_F(AuxiliaryRegistersTest, NaturesShippedWithTheirRegisters)
{
    auto codes = [&](const char* view) {
        QStringList out;
        // The view name is spliced in with arg because a table or view name cannot be a bound
        // parameter.
        QSqlQuery q = db().query(QStringLiteral("SELECT Código_Natureza FROM %1").arg(QString::fromLatin1(view)));
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    // The lists are compared in the order the views return them; DI is expected in both views.
    EXPECT_EQ(codes("QryNatPatente"), QStringList({"10", "11", "12", "13", "20", "21", "22", "CA", "DI", "MI", "MU", "PI"}));
    EXPECT_EQ(codes("QryNatDesenho"), QStringList({"30", "DI"}));
    EXPECT_EQ(value(QStringLiteral("SELECT Desc_Natureza FROM Natureza WHERE Código_Natureza = 'PI'")).toString(),
              QStringLiteral("Patente de Invenção"));
    // Every code has two characters and the flags read "SIM" or "NÃO".
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Natureza WHERE length(Código_Natureza) <> 2 "
                                   "OR Patentes NOT IN ('SIM', 'NÃO') OR DesenhoIndustrial NOT IN ('SIM', 'NÃO') "
                                   "OR length(Desc_Natureza) > 50")),
              0);
}

TEST_F(AuxiliaryRegistersTest, NatureCells)
{
    const QString exists = QStringLiteral("Código de NAtureza já existente !");
    const QString twoChars = QStringLiteral("Código de Natureza tem que ter 2 caracteres !");
    const QString sOrN = QStringLiteral("Digite apenas 'S' ou 'N' !");
    // Column 0 is the code, 1 the description, 2 and 3 the yes/no flags, 4 a column with no rule.
    // Flags take S or N in any case, or the full word the column shows, and always store the
    // upper-case word. An empty code gets the length message, not the duplicate one.
    const CellCase cases[] = {
        {0, "P", false, {}, twoChars},
        {0, "PIX", false, {}, twoChars},
        {0, "", false, {}, twoChars},
        {0, "pi", false, {}, exists}, // found without regard to case
        {0, "Mu", false, {}, exists},
        {0, "XY", true, "XY", {}},
        {1, repeat(50), true, repeat(50), {}},
        {1, repeat(51), false, {}, QStringLiteral("Descrição de Natureza pode ter no máximo 50 caracteres !")},
        {2, "s", true, "SIM", {}},
        {2, "S", true, "SIM", {}},
        {3, "n", true, "NÃO", {}},
        // What the column shows, typed back, is taken too.
        {2, "SIM", true, "SIM", {}},
        {3, "Sim", true, "SIM", {}},
        {2, "não", true, "NÃO", {}},
        {3, "NÃO", true, "NÃO", {}},
        {2, "x", false, {}, sOrN},
        {2, "SI", false, {}, sOrN},
        {3, "NAO S", false, {}, sOrN},
        {3, "", false, {}, sOrN},
        {4, "anything", true, "anything", {}},
    };
    // Accepted rows check the stored value; refused rows check the message and that every refusal
    // carries the register's title.
    for (const CellCase& c : cases) {
        const CellVerdict v = checkNatureCell(db(), c.col, c.typed);
        EXPECT_EQ(v.accepted, c.accepted) << c.col << " " << c.typed.toStdString();
        if (c.accepted) {
            EXPECT_EQ(v.value, c.stored) << c.typed.toStdString();
        } else {
            EXPECT_EQ(v.message, c.message) << c.typed.toStdString();
            EXPECT_EQ(v.title, QStringLiteral("Cadastro de Naturezas"));
        }
    }
}

TEST_F(AuxiliaryRegistersTest, OfficeCells)
{
    // The office code allows 5 characters and, unlike the folder code, an empty code is accepted.
    const CellCase cases[] = {
        {0, repeat(5), true, repeat(5), {}},
        {0, repeat(6), false, {}, QStringLiteral("Código não pode ter mais de 5 caracteres !")},
        {0, "", true, "", {}},
        {1, repeat(50), true, repeat(50), {}},
        {1, repeat(51), false, {}, QStringLiteral("Nome do Escritório não pode ter mais de 50 caracteres !")},
    };
    for (const CellCase& c : cases) {
        const CellVerdict v = checkOfficeCell(c.col, c.typed);
        EXPECT_EQ(v.accepted, c.accepted) << c.typed.toStdString();
        EXPECT_EQ(v.message, c.message);
        // The office check leaves the title empty on acceptance and on refusal alike.
        EXPECT_TRUE(v.title.isEmpty());
    }
}

TEST_F(AuxiliaryRegistersTest, FolderCells)
{
    // Seeded so the duplicate row has a match: "ARQUIVO-1" differs only in case and is still
    // refused.
    addFolder(QStringLiteral("Arquivo-1"));
    const CellCase cases[] = {
        {0, repeat(20), true, repeat(20), {}},
        {0, repeat(21), false, {}, QStringLiteral("Código da Pasta não pode ter mais de 20 caracteres !")},
        {0, "", false, {}, QStringLiteral("Código da Pasta não pode ficar em branco !")},
        {0, "ARQUIVO-1", false, {}, QStringLiteral("Código de Pasta já existente !")},
        {0, "Arquivo-2", true, "Arquivo-2", {}},
        {1, repeat(50), true, repeat(50), {}},
        {1, repeat(51), false, {}, QStringLiteral("descrição da Pasta não pode ter mais de 50 caracteres !")},
    };
    for (const CellCase& c : cases) {
        const CellVerdict v = checkFolderCell(db(), c.col, c.typed);
        EXPECT_EQ(v.accepted, c.accepted) << c.typed.toStdString();
        EXPECT_EQ(v.message, c.message) << c.typed.toStdString();
    }
    // A null value is refused like an empty code.
    EXPECT_FALSE(checkFolderCell(db(), 0, QVariant()).accepted);
    EXPECT_EQ(checkFolderCell(db(), 0, QStringLiteral("arquivo-1")).title, QStringLiteral("Pastas"));
}

TEST_F(AuxiliaryRegistersTest, FolderRenameMovesItsProcessesInTheThreeTables)
{
    addFolder(QStringLiteral("A"));
    addFolder(QStringLiteral("C"));
    addProcess(QStringLiteral("PI 1234567-8"), true, QStringLiteral("A"));
    addProcess(QStringLiteral("DI 7654321-0"), false, QStringLiteral("A"));
    addProcess(QStringLiteral("PI 1111111-1"), true, QStringLiteral("C"));
    // Returns 2, the processes that were in A; the patent in C keeps its folder in both of its
    // rows.
    EXPECT_EQ(moveFolderProcesses(db(), QStringLiteral("A"), QStringLiteral("B")), 2);
    EXPECT_EQ(folderOf(QStringLiteral("PI 1234567-8")), QStringList({"B", "B"}));
    EXPECT_EQ(folderOf(QStringLiteral("DI 7654321-0")), QStringList({"B", "B"}));
    EXPECT_EQ(folderOf(QStringLiteral("PI 1111111-1")), QStringList({"C", "C"}));

    // A failure in the last table leaves the first two as they were.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON DesenhoIndustrial "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The trigger aborts any update of DesenhoIndustrial, so the move throws db::DbError; the B
    // values read afterwards show the index and Patentes updates were undone along with it.
    EXPECT_THROW(moveFolderProcesses(db(), QStringLiteral("B"), QStringLiteral("D")), db::DbError);
    EXPECT_EQ(folderOf(QStringLiteral("PI 1234567-8")), QStringList({"B", "B"}));
    EXPECT_EQ(folderOf(QStringLiteral("DI 7654321-0")), QStringList({"B", "B"}));
}

TEST_F(AuxiliaryRegistersTest, FolderWithProcessesIsInUse)
{
    addFolder(QStringLiteral("A"));
    addFolder(QStringLiteral("Vazia"));
    addProcess(QStringLiteral("PI 1234567-8"), true, QStringLiteral("A"));
    // Lowercase "a" finds the processes of folder "A", so the match ignores case.
    EXPECT_TRUE(folderHasProcesses(db(), QStringLiteral("a")));
    EXPECT_FALSE(folderHasProcesses(db(), QStringLiteral("Vazia")));
    // The two parts are joined by a line feed followed by a carriage return, in that order.
    EXPECT_EQ(folderInUseMessage(),
              QStringLiteral("Pasta não pode ser excluída ! ") + QChar(10) + QChar(13)
                  + QStringLiteral("Existem Processos associados a ela !"));
}

TEST_F(AuxiliaryRegistersTest, ToggleMovesAProcessInAndOut)
{
    // Neither "Outra" nor "A" is added to Pastas; the toggle works on the process rows alone.
    addProcess(QStringLiteral("PI 1234567-8"), true, QStringLiteral("Outra"));
    addProcess(QStringLiteral("DI 7654321-0"), false);
    // A contract key exists only as an index row, with no Patentes or DesenhoIndustrial row behind
    // it.
    db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho) VALUES ('CONTRATO-1')"));

    // In another folder: moves into this one; again: out of it.
    EXPECT_EQ(toggleProcessFolder(db(), QStringLiteral("PI 1234567-8"), QStringLiteral("A")), QVariant("A"));
    EXPECT_EQ(folderOf(QStringLiteral("PI 1234567-8")), QStringList({"A", "A"}));
    // Toggling again with the same folder returns null and clears the folder in both rows.
    EXPECT_TRUE(db::isNull(toggleProcessFolder(db(), QStringLiteral("PI 1234567-8"), QStringLiteral("A"))));
    EXPECT_EQ(folderOf(QStringLiteral("PI 1234567-8")), QStringList({"<null>", "<null>"}));

    EXPECT_EQ(toggleProcessFolder(db(), QStringLiteral("DI 7654321-0"), QStringLiteral("A")), QVariant("A"));
    EXPECT_EQ(folderOf(QStringLiteral("DI 7654321-0")), QStringList({"A", "A"}));

    // A contract has only its index row.
    EXPECT_EQ(toggleProcessFolder(db(), QStringLiteral("CONTRATO-1"), QStringLiteral("A")), QVariant("A"));
    // The second entry stays <null> because no register row exists for a contract.
    EXPECT_EQ(folderOf(QStringLiteral("CONTRATO-1")), QStringList({"A", "<null>"}));
    // An unknown key changes nothing.
    EXPECT_TRUE(db::isNull(toggleProcessFolder(db(), QStringLiteral("XX 0000000-0"), QStringLiteral("A"))));
    // Still three rows: the unknown key did not create an index row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PatentesDesenhos")), 3);
}

TEST_F(AuxiliaryRegistersTest, TakingAProcessOutKeepsItsRows)
{
    addProcess(QStringLiteral("DI 7654321-0"), false, QStringLiteral("A"));
    // Another station moved it to B meanwhile: it stays in B.
    db().execute(QStringLiteral("UPDATE PatentesDesenhos SET CodPasta = 'B'"));
    db().execute(QStringLiteral("UPDATE DesenhoIndustrial SET CodPasta = 'B'"));
    // The false argument marks a design. Taking it out of A fails because its rows now read B;
    // only a call naming B clears the folder, and both rows still exist afterwards.
    EXPECT_FALSE(takeProcessOutOfFolder(db(), QStringLiteral("DI 7654321-0"), false, QStringLiteral("A")));
    EXPECT_EQ(folderOf(QStringLiteral("DI 7654321-0")), QStringList({"B", "B"}));
    EXPECT_TRUE(takeProcessOutOfFolder(db(), QStringLiteral("DI 7654321-0"), false, QStringLiteral("B")));
    EXPECT_EQ(folderOf(QStringLiteral("DI 7654321-0")), QStringList({"<null>", "<null>"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PatentesDesenhos")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DesenhoIndustrial")), 1);
}

TEST_F(AuxiliaryRegistersTest, KeywordLimitAndGroupKeywords)
{
    // The limit is 50 characters; the refusal message starts with a space.
    EXPECT_TRUE(checkKeyword(repeat(50)).accepted);
    const CellVerdict refused = checkKeyword(repeat(51));
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.message, QStringLiteral(" Palavra Chave pode ter no máximo 50 caracteres !"));

    // Three keywords, two of them in group 1.
    db().execute(QStringLiteral("INSERT INTO PalavrasChave (NumGrupo, PalavraChave) VALUES (1, 'SOLAR'), "
                                "(1, 'PAINEL'), (2, 'MOTOR')"));
    // Returns the number of rows deleted, so group 2's keyword remains.
    EXPECT_EQ(deleteGroupKeywords(db(), 1), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PalavrasChave")), 1);
}

TEST_F(AuxiliaryRegistersTest, ContractCells)
{
    // Seeds an existing process number for the duplicate case.
    db().execute(QStringLiteral("INSERT INTO Contratos (Tipo, Processo) VALUES ('C', 'ABC-1')"));
    const QString title = QStringLiteral("Cadastro de Contratos e Programas de Computador");
    struct Case {
        int col;
        QString typed;
        QVariant previous;
        bool accepted;
        QVariant stored;
        QString message;
    };
    // previous is the cell's value before editing: "abc-1" with no previous is refused as a
    // duplicate ignoring case, while "ABC-1" retyped over its own value is accepted. Type letters
    // are stored upper-case.
    const Case cases[] = {
        {0, "c", {}, true, "C", {}},
        {0, "p", {}, true, "P", {}},
        {0, "X", {}, false, {}, "Digite apenas 'C' ou 'P' !"},
        {0, "CP", {}, false, {}, "Digite apenas 'C' ou 'P' !"},
        {1, "", {}, false, {}, "Número do Processo não pode ficar em branco !"},
        {1, QString(16, '9'), {}, true, QString(16, '9'), {}},
        {1, QString(17, '9'), {}, false, {}, "Tamanho máximo deste campo é de 16 caracteres !"},
        {1, "abc-1", {}, false, {}, " Processo já cadastrado !"},
        {1, "ABC-1", "ABC-1", true, "ABC-1", {}}, // retyping its own number
        {2, repeat(50), {}, true, repeat(50), {}},
        {2, repeat(51), {}, false, {}, "Tamanho máximo deste campo é de 50 caracteres !"},
    };
    for (const Case& c : cases) {
        const CellVerdict v = checkContractCell(db(), c.col, c.typed, c.previous);
        EXPECT_EQ(v.accepted, c.accepted) << c.typed.toStdString();
        if (c.accepted) {
            EXPECT_EQ(v.value, c.stored) << c.typed.toStdString();
        } else {
            EXPECT_EQ(v.message, c.message) << c.typed.toStdString();
            EXPECT_EQ(v.title, title);
        }
    }
}

TEST_F(AuxiliaryRegistersTest, ContractNumberMirroredIntoTheIndex)
{
    // Only rows with both flags at zero are counted, so a patent row under the same key is not.
    auto indexRows = [&](const char* key) {
        return count(QStringLiteral("SELECT COUNT(*) FROM PatentesDesenhos WHERE num_patente_desenho = ? "
                                    "AND ispatente = 0 AND isdesenho = 0"),
                     {QString::fromUtf8(key)});
    };
    // A null previous number inserts a fresh index row.
    mirrorContractNumber(db(), QVariant(), QStringLiteral("CT-1"));
    EXPECT_EQ(indexRows("CT-1"), 1);
    // Renaming moves the row from CT-1 to CT-2 rather than adding a second one.
    mirrorContractNumber(db(), QStringLiteral("CT-1"), QStringLiteral("CT-2"));
    EXPECT_EQ(indexRows("CT-1"), 0);
    EXPECT_EQ(indexRows("CT-2"), 1);
    // An index row gone missing is written again.
    mirrorContractNumber(db(), QStringLiteral("CT-9"), QStringLiteral("CT-3"));
    EXPECT_EQ(indexRows("CT-3"), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PatentesDesenhos")), 2);

    // A patent whose key reads as a contract number is never touched.
    addProcess(QStringLiteral("PI 1234567-8"), true);
    // Neither call alters the patent's row, which keeps ispatente = 1.
    mirrorContractNumber(db(), QStringLiteral("PI 1234567-8"), QStringLiteral("CT-4"));
    deleteContractIndexRow(db(), QStringLiteral("PI 1234567-8"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PatentesDesenhos WHERE num_patente_desenho = "
                                   "'PI 1234567-8' AND ispatente = 1")),
              1);
    // A true contract row is removed.
    deleteContractIndexRow(db(), QStringLiteral("CT-2"));
    EXPECT_EQ(indexRows("CT-2"), 0);
}

TEST_F(AuxiliaryRegistersTest, ContractDeleteQuestion)
{
    // Type C reads "Contrato" and P "Programa de Computador"; the number is appended with no space
    // between.
    EXPECT_EQ(contractDeleteQuestion(QStringLiteral("C"), QStringLiteral("123")),
              QStringLiteral("Deleta o Processo de Contrato123 ?"));
    EXPECT_EQ(contractDeleteQuestion(QStringLiteral("P"), QStringLiteral("9")),
              QStringLiteral("Deleta o Processo de Programa de Computador9 ?"));
}

} // namespace
