/*
 * Exercises the design register's record functions against the test database: including a design,
 * loading it with CarregaDesenho, saving, renumbering, deleting, stepping through numbers, finding
 * the next payment, and the form checks run before include and save. include wraps includeDesign
 * and the load that follows it. typeInGrids fills the scratch tables beforehand, so the include
 * carries those rows into the permanent child tables. saveDesign and deleteDesign take the
 * LoadedDesign from the latest load, so a test reloads after each save before saving again.
 */
#include "ProcessesFixture.h"

#include "registers/processes/ChildRows.h"
#include "registers/processes/DesignRecord.h"
#include "registers/processes/History.h"
#include "registers/processes/ProcessNumbers.h"

#include <functional>

namespace {

using namespace orv::processes;
using orv::db::Step;
using orv::test::dmy;

class DesignRecordTest : public orv::test::ProcessesTest {
protected:
    // Every include and save receives this fixed date, so results do not depend on the day the
    // test runs.
    const QDate today = dmy(10, 3, 2024);

    // Client 7, type PED and a payment at quinquennium index 1 only, leaving index 0 invalid,
    // which the load test checks.
    static DesignFields design(const QString& nature, const QString& number)
    {
        DesignFields d;
        d.nature = nature;
        d.number = number;
        d.client = 7;
        d.type = QStringLiteral("PED");
        d.registration = dmy(1, 3, 2024);
        d.filing = dmy(5, 3, 2004);
        d.numeroRpi = QStringLiteral("1750");
        d.providencia = QStringLiteral("Aguardar");
        d.titulo = QStringLiteral("Garrafa");
        d.quinquenniumPaid[1] = dmy(2, 2, 2014);
        return d;
    }

    // What the grids would hold after the user typed them.
    void typeInGrids(const QStringList& countries, const QString& cls)
    {
        clearScratchTables(*db);
        for (const QString& country : countries)
            db->execute(QStringLiteral("INSERT INTO PrioridadesTemp (Data_Prioridade, País_Prioridade, Num_Prioridade) "
                                       "VALUES (?, ?, 'P1')"),
                        {dmy(1, 1, 2003), country});
        db->execute(QStringLiteral("INSERT INTO ClassificTemp (classificação, Descrição) VALUES (?, 'd')"), {cls});
        db->execute(QStringLiteral("INSERT INTO PchaveTemp (classificação) VALUES (?)"), {cls});
    }

    // Expects no clash, then returns the record as loaded, ready for saveDesign or deleteDesign.
    LoadedDesign include(const DesignFields& d)
    {
        EXPECT_EQ(includeDesign(*db, d, false, today), NumberClash::None);
        std::optional<LoadedDesign> loaded = CarregaDesenho(*db, d.nature, d.number);
        EXPECT_TRUE(loaded.has_value());
        return *loaded;
    }

    int rowsOfKey(const QString& table, const QString& field, const QString& key)
    {
        // The table and field names are pasted into the SQL, while the key is bound as a
        // parameter.
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, field), {key});
    }
};

TEST_F(DesignRecordTest, IncludedDesignLoadsBackWithEveryRowItOwns)
{
    typeInGrids({QStringLiteral("US"), QStringLiteral("FR")}, QStringLiteral("09-01"));
    DesignFields d = design(QStringLiteral("DI"), QStringLiteral("12345679"));
    d.thirdParty = true;
    const LoadedDesign loaded = include(d);

    EXPECT_EQ(loaded.fields.client.toInt(), 7);
    EXPECT_TRUE(orv::db::isNull(loaded.fields.holder));
    EXPECT_TRUE(orv::db::isNull(loaded.fields.office));
    EXPECT_EQ(loaded.fields.filing, dmy(5, 3, 2004));
    EXPECT_EQ(loaded.fields.numeroRpi, QStringLiteral("1750"));
    EXPECT_EQ(loaded.fields.titulo, QStringLiteral("Garrafa"));
    EXPECT_EQ(loaded.fields.quinquenniumPaid[1], dmy(2, 2, 2014));
    EXPECT_FALSE(loaded.fields.quinquenniumPaid[0].isValid());
    EXPECT_TRUE(loaded.fields.thirdParty);

    const QString key = QStringLiteral("DI 1234567-9");
    // The index row marks a design rather than a patent, with the third-party flag and client
    // kept.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PatentesDesenhos WHERE num_patente_desenho = ? "
                                   "AND isdesenho = 1 AND ispatente = 0 AND Terceiro = 1 AND Código_Cliente = 7"),
                    {key}),
              1);
    // The include wrote eight Histórico rows under the key, the count later tests expect after
    // saves.
    EXPECT_EQ(rowsOfKey(QStringLiteral("Histórico"), QStringLiteral("nat_número_patente"), key), 8);
    EXPECT_EQ(rowsOfKey(QStringLiteral("ClassificDesenhos"), QStringLiteral("Nat_Número_Desenho"), key), 1);
    // Prioridades keeps the nature and the raw number "12345679", not the key.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades WHERE nat_patente = 'DI' "
                                   "AND número_patente = '12345679'")),
              2);
    // Loading copied the child rows back into the grids' tables.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PrioridadesTemp")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PchaveTemp")), 1);
}

TEST_F(DesignRecordTest, InclusionRefusesANumberAlreadyTaken)
{
    struct Case {
        const char* indexRow; // null: none
        bool isPatent;
        bool isDesign;
        bool designRow;
        NumberClash clash;
        const char* message;
    };
    // The index lookup ignores case, since "di 1234567-9" still clashes; the patent message has no
    // space in "deDesenho", and it is compared exactly.
    const Case cases[] = {
        {"DI 1234567-9", true, false, false, NumberClash::IndexPatent,
         "Número de Processo deDesenho Industrial já existente como Patente !"},
        {"di 1234567-9", false, true, false, NumberClash::Index,
         "Número de Processo de Desenho Industrial já existente !"},
        // Neither flag: the number is a contract's or a program's.
        {"DI 1234567-9", false, false, false, NumberClash::IndexContract,
         "Número de Processo de Desenho Industrial já existente como Contrato ou Programa !"},
        {nullptr, false, false, true, NumberClash::Register, "Número de Processo já existente !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        db->execute(QStringLiteral("DELETE FROM PatentesDesenhos"));
        db->execute(QStringLiteral("DELETE FROM DesenhoIndustrial"));
        if (c.indexRow)
            db->execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho) "
                                       "VALUES (?, ?, ?)"),
                        {QString::fromUtf8(c.indexRow), int(c.isPatent), int(c.isDesign)});
        if (c.designRow)
            db->execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho) "
                                       "VALUES ('DI', '12345679')"));
        const int history = count(QStringLiteral("SELECT count(*) FROM Histórico"));
        const NumberClash clash = includeDesign(*db, design(QStringLiteral("DI"), QStringLiteral("12345679")), false, today);
        EXPECT_EQ(clash, c.clash);
        EXPECT_EQ(clashMessage(clash), QString::fromUtf8(c.message));
        // A refused include writes no history and adds no design row.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico")), history);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DesenhoIndustrial")), c.designRow ? 1 : 0);
    }
}

TEST_F(DesignRecordTest, SavingTwiceKeepsOneSetOfRowsAndClearsSecrecy)
{
    typeInGrids({QStringLiteral("US"), QStringLiteral("FR")}, QStringLiteral("09-01"));
    LoadedDesign loaded = include(design(QStringLiteral("DI"), QStringLiteral("12345679")));
    // Sigilo is set behind the record, then loaded again, so the saves start from a secret row.
    db->execute(QStringLiteral("UPDATE DesenhoIndustrial SET Sigilo = 1"));
    loaded = *CarregaDesenho(*db, QStringLiteral("DI"), QStringLiteral("12345679"));
    // Saving twice, reloading after each, must not duplicate child or history rows.
    for (int i = 0; i < 2; ++i) {
        DesignFields edited = loaded.fields;
        edited.client = 9;
        edited.titulo.clear();
        ASSERT_EQ(saveDesign(*db, loaded, edited, true, false, today).result, SaveResult::Saved);
        loaded = *CarregaDesenho(*db, QStringLiteral("DI"), QStringLiteral("12345679"));
    }
    EXPECT_EQ(loaded.fields.client.toInt(), 9);
    EXPECT_TRUE(loaded.fields.titulo.isEmpty());
    // The cleared title is stored as NULL and Sigilo is back to 0.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DesenhoIndustrial WHERE Sigilo = 0 AND Título IS NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PatentesDesenhos WHERE Código_Cliente = 9")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ClassificDesenhos")), 1);
    // The recalculation rewrote the seven agenda rows in place.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico")), 8);
}

TEST_F(DesignRecordTest, RenumberingMovesTheProcessToItsNewKey)
{
    typeInGrids({QStringLiteral("US"), QStringLiteral("FR")}, QStringLiteral("09-01"));
    // A provisional number; its key is "DI ND12345-6".
    const LoadedDesign loaded = include(design(QStringLiteral("DI"), QStringLiteral("ND123456")));
    DesignFields edited = loaded.fields;
    edited.number = QStringLiteral("12345679");
    ASSERT_EQ(saveDesign(*db, loaded, edited, false, false, today).result, SaveResult::Saved);

    const QString oldKey = QStringLiteral("DI ND12345-6");
    const QString key = QStringLiteral("DI 1234567-9");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DesenhoIndustrial WHERE Número_desenho = '12345679' "
                                   "AND nat_número_desenho = ?"),
                    {key}),
              1);
    EXPECT_EQ(rowsOfKey(QStringLiteral("PatentesDesenhos"), QStringLiteral("num_patente_desenho"), key), 1);
    EXPECT_EQ(rowsOfKey(QStringLiteral("PatentesDesenhos"), QStringLiteral("num_patente_desenho"), oldKey), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico WHERE nat_número_patente = ? "
                                   "AND número_patente = '12345679'"),
                    {key}),
              8);
    for (const char* table : {"ClassificDesenhos", "PchaveDesenhos"}) {
        EXPECT_EQ(rowsOfKey(QString::fromUtf8(table), QStringLiteral("Nat_Número_Desenho"), oldKey), 0) << table;
        EXPECT_EQ(rowsOfKey(QString::fromUtf8(table), QStringLiteral("Nat_Número_Desenho"), key), 1) << table;
    }
    // Priorities move from the raw old number to the raw new one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades WHERE número_patente = 'ND123456'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades WHERE número_patente = '12345679'")), 2);
}

TEST_F(DesignRecordTest, RenumberingOntoATakenNumberWritesNothing)
{
    // The target number is included first, so the renumbering below finds it taken.
    include(design(QStringLiteral("DI"), QStringLiteral("12345679")));
    const LoadedDesign loaded = include(design(QStringLiteral("DI"), QStringLiteral("ND123456")));
    DesignFields edited = loaded.fields;
    edited.number = QStringLiteral("12345679");
    edited.titulo = QStringLiteral("outro");
    const SaveOutcome outcome = saveDesign(*db, loaded, edited, false, false, today);
    EXPECT_EQ(outcome.result, SaveResult::NumberTaken);
    EXPECT_EQ(outcome.clash, NumberClash::Index);
    // The refused save changed neither the title nor the old number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DesenhoIndustrial WHERE Título = 'outro'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DesenhoIndustrial WHERE Número_desenho = 'ND123456'")), 1);
}

TEST_F(DesignRecordTest, ARowChangedByAnotherStationIsNeitherSavedNorDeleted)
{
    const LoadedDesign loaded = include(design(QStringLiteral("DI"), QStringLiteral("12345679")));
    auto other = openSecond();
    // The other station changes the row after this one loaded it.
    other->execute(QStringLiteral("UPDATE DesenhoIndustrial SET Título = 'da outra estação'"));

    DesignFields edited = loaded.fields;
    edited.titulo = QStringLiteral("minha");
    // Both the save and the delete notice the change and write nothing, so the history count stays
    // at eight.
    EXPECT_EQ(saveDesign(*db, loaded, edited, false, false, today).result, SaveResult::RowChanged);
    EXPECT_FALSE(deleteDesign(*db, loaded));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DesenhoIndustrial WHERE Título = 'da outra estação'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico")), 8);
}

TEST_F(DesignRecordTest, DeletingRemovesEveryRowOfTheProcessOnly)
{
    typeInGrids({QStringLiteral("US")}, QStringLiteral("09-01"));
    // Two designs, each with one US priority and one class.
    const LoadedDesign other = include(design(QStringLiteral("DI"), QStringLiteral("ND123456")));
    typeInGrids({QStringLiteral("US")}, QStringLiteral("09-01"));
    const LoadedDesign loaded = include(design(QStringLiteral("DI"), QStringLiteral("12345679")));
    ASSERT_TRUE(deleteDesign(*db, loaded));

    const QString key = QStringLiteral("DI 1234567-9");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DesenhoIndustrial")), 1);
    EXPECT_EQ(rowsOfKey(QStringLiteral("PatentesDesenhos"), QStringLiteral("num_patente_desenho"), key), 0);
    EXPECT_EQ(rowsOfKey(QStringLiteral("Histórico"), QStringLiteral("nat_número_patente"), key), 0);
    EXPECT_EQ(rowsOfKey(QStringLiteral("ClassificDesenhos"), QStringLiteral("Nat_Número_Desenho"), key), 0);
    EXPECT_EQ(rowsOfKey(QStringLiteral("PchaveDesenhos"), QStringLiteral("Nat_Número_Desenho"), key), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades WHERE número_patente = '12345679'")), 0);
    // The other process keeps all of its rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico")), 8);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PatentesDesenhos")), 1);
    // A process without its index row is deleted all the same.
    db->execute(QStringLiteral("DELETE FROM PatentesDesenhos"));
    EXPECT_TRUE(deleteDesign(*db, other));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DesenhoIndustrial")), 0);
}

TEST_F(DesignRecordTest, StepsWalkTheNatureInNumberOrder)
{
    for (const char* n : {"30000001", "10000001", "20000001"})
        db->execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho) VALUES ('DI', ?)"),
                    {QString::fromUtf8(n)});
    // A number of another nature that falls between DI numbers; stepping within DI never lands on
    // it.
    db->execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho) VALUES ('30', '15000001')"));
    const QString di = QStringLiteral("DI");
    EXPECT_EQ(stepDesign(*db, di, QStringLiteral("10000001"), Step::Next), QStringLiteral("20000001"));
    EXPECT_EQ(stepDesign(*db, di, QStringLiteral("20000001"), Step::Previous), QStringLiteral("10000001"));
    // There is nothing past the last number or before the first, so nullopt is returned.
    EXPECT_EQ(stepDesign(*db, di, QStringLiteral("30000001"), Step::Next), std::nullopt);
    EXPECT_EQ(stepDesign(*db, di, QStringLiteral("10000001"), Step::Previous), std::nullopt);
    // From a number deleted meanwhile, the neighbours of where it stood.
    EXPECT_EQ(stepDesign(*db, di, QStringLiteral("25000001"), Step::Previous), QStringLiteral("20000001"));
    // "15000001" is not a DI number, yet Next from it gives the following DI number.
    EXPECT_EQ(stepDesign(*db, di, QStringLiteral("15000001"), Step::Next), QStringLiteral("20000001"));
}

TEST_F(DesignRecordTest, NextPaymentIsTheFirstPendingDatedAgendaRow)
{
    const QString key = QStringLiteral("DI 1234567-9");
    // With no history rows there is no next payment.
    EXPECT_EQ(nextPayment(*db, key), std::nullopt);
    const auto add = [&](const char* agenda, int type, const QVariant& deadline, const char* what) {
        db->execute(QStringLiteral("INSERT INTO Histórico (nat_número_patente, Agenda, tipo_histórico, "
                                   "Data_Providência, Providência) VALUES (?, ?, ?, ?, ?)"),
                    {key, QString::fromUtf8(agenda), type, deadline, QString::fromUtf8(what)});
    };
    // The result is the 2030 row, which was inserted before the 2025 one, so the earliest deadline
    // does not decide. The type 0 row, also pending and dated, is passed over, as are the done row
    // and the undated one.
    add("N", 0, dmy(1, 1, 2020), "registro");
    add("S", 21, dmy(1, 1, 2021), "feito");
    add("N", 22, QVariant(), "sem data");
    add("N", 24, dmy(1, 1, 2030), "quinquênio 5");
    add("N", 23, dmy(1, 1, 2025), "quinquênio 4");
    const std::optional<NextPayment> next = nextPayment(*db, key);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->providencia, QStringLiteral("quinquênio 5"));
    EXPECT_EQ(next->deadline, dmy(1, 1, 2030));
}

TEST_F(DesignRecordTest, OnlyTheDesignNaturesAreDesignNatures)
{
    EXPECT_TRUE(isDesignNature(*db, QStringLiteral("DI")));
    EXPECT_TRUE(isDesignNature(*db, QStringLiteral("30")));
    EXPECT_FALSE(isDesignNature(*db, QStringLiteral("PI")));
    // An empty nature is not a design nature.
    EXPECT_FALSE(isDesignNature(*db, QString()));
}

// Form text that passes every check; selected equals number, as when a process is loaded and kept
// under its own number.
DesignBoxes validDesignBoxes()
{
    DesignBoxes b;
    b.selected = b.number = QStringLiteral("00123455");
    b.nature = QStringLiteral("DI");
    b.client = QStringLiteral("ACME");
    b.type = QStringLiteral("PED");
    b.filing = QStringLiteral("30/11/2008");
    return b;
}

TEST_F(DesignRecordTest, IncludeAndSaveRefuseInTheirOrderWithTheirOwnWords)
{
    const char* const grantNeedsReg = "Se existe Data de Concessão, Tipo do Processo deve ser REGISTRO";
    const char* const grantedAsPatent =
        "Processos com data de Concessão anterior a 15/05/1997 devem ser cadastrados como Patentes !";
    struct Case {
        const char* what;
        std::function<void(DesignBoxes&)> change;
        // Empty strings mean that step raised no refusal.
        const char* include; // "" accepted
        const char* includeFocus;
        const char* save;
        const char* saveFocus;
    };
    // Where include and save disagree, the case shows their order, e.g. "granted as a patent on
    // PED": include names the type first, while save names the grant date first.
    const Case cases[] = {
        {"valid", [](DesignBoxes&) {}, "", "", "", ""},
        {"no number", [](DesignBoxes& b) { b.number.clear(); },
         "Número do Processo de Desenho Industrial é obrigatório.", "Desenho",
         "Número do Processo não pode ser alterado!", "Desenho"},
        {"no client", [](DesignBoxes& b) { b.client.clear(); }, "Nome do Cliente é obrigatório.", "Cliente",
         "Nome do Cliente não pode ficar em branco!", "Cliente"},
        // The save keeps the nature it loaded: only the insert looks it up.
        {"a patent's nature", [](DesignBoxes& b) { b.nature = QStringLiteral("PI"); }, "Natureza inválida !",
         "Natureza", "", ""},
        // A number kept as stored is checked by the insert alone.
        {"wrong digit", [](DesignBoxes& b) { b.number = b.selected = QStringLiteral("00123454"); },
         "Número do Processo com dígito de verificação errado !", "Desenho", "", ""},
        {"provisional renumbered with a wrong digit",
         [](DesignBoxes& b) { b.selected = QStringLiteral("ND000001"), b.number = QStringLiteral("00123454"); },
         "Número do Processo com dígito de verificação errado !", "Desenho",
         "Número do Processo com dígito de verificação errado !", "Desenho"},
        {"provisional renumbered too short",
         [](DesignBoxes& b) { b.selected = QStringLiteral("nd000001"), b.number = QStringLiteral("0012345"); },
         "Número do Processo tem que ter 8 dígitos !", "Desenho", "Número do Processo tem que ter 8 dígitos !",
         "Desenho"},
        {"provisional renumbered", [](DesignBoxes& b) { b.selected = QStringLiteral("nd000001"); }, "", "", "", ""},
        {"stored number changed",
         [](DesignBoxes& b) { b.number = QStringLiteral("00000019"); }, "", "",
         "Número do Processo não pode ser alterado!", "Desenho"},
        {"not loaded", [](DesignBoxes& b) { b.selected.clear(); }, "", "",
         "Isto é uma inclusão? Caso positivo, use botão Incluir.", "Selec_Desenho"},
        {"no filing", [](DesignBoxes& b) { b.filing = QStringLiteral("  "); }, "Data de Depósito é obrigatória.",
         "DataProc(1)", "", ""},
        {"no type", [](DesignBoxes& b) { b.type.clear(); }, "", "", "Tipo do Processo não pode ficar em branco!",
         "Tipo_Desenho"},
        {"grant on PED", [](DesignBoxes& b) { b.grant = QStringLiteral("01/01/2012"); }, grantNeedsReg,
         "Tipo_Desenho", grantNeedsReg, "Tipo_Desenho"},
        // The insert refuses the grant's date after it offered the computed
        // dates; the save before it looks at the type.
        {"granted as a patent",
         [](DesignBoxes& b) { b.type = QStringLiteral("REG"), b.grant = QStringLiteral("14/05/1997"); },
         grantedAsPatent, "DataProc(2)", grantedAsPatent, "DataProc(2)"},
        {"granted as a patent on PED", [](DesignBoxes& b) { b.grant = QStringLiteral("14/05/1997"); },
         grantNeedsReg, "Tipo_Desenho", grantedAsPatent, "DataProc(2)"},
        {"granted on the cut-off",
         [](DesignBoxes& b) { b.type = QStringLiteral("REG"), b.grant = QStringLiteral("15/05/1997"); }, "", "", "",
         ""},
    };
    // Each case starts from a fresh valid copy changed by its lambda.
    for (const Case& c : cases) {
        DesignBoxes b = validDesignBoxes();
        c.change(b);
        // The include refusal comes in two stages, and the grant check runs only when the first
        // stage found nothing.
        std::optional<Refusal> inc = includeDesignRefusal(*db, b);
        if (!inc)
            inc = includeDesignGrantRefusal(b); // after the computed dates are offered
        // The save refusal is worked out from the boxes alone, without the database.
        const std::optional<Refusal> sav = saveDesignRefusal(b);
        EXPECT_EQ(inc ? inc->message : QString(), QString::fromUtf8(c.include)) << c.what;
        EXPECT_EQ(inc ? inc->focus : QString(), QString::fromUtf8(c.includeFocus)) << c.what;
        EXPECT_EQ(sav ? sav->message : QString(), QString::fromUtf8(c.save)) << c.what;
        EXPECT_EQ(sav ? sav->focus : QString(), QString::fromUtf8(c.saveFocus)) << c.what;
    }
}

} // namespace
