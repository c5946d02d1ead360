// The browsers of the office's own items in the issue read: its patents and
// designs, and its contracts and software programs.

#include "GazetteMenuFixture.h"

#include "gazette/frmMeusContratosPublicados.h"
#include "gazette/frmMeusProcPublicados.h"
#include "platform/ui/MultiLineTextBox.h"

#include <QLabel>

using namespace orv;

namespace {

// Fixture that seeds, through db(), one issue in Revista together with the office name, the
// patent/design index, the patent and design registers and the contracts, then opens the
// office-item browsers from the gazette menu.
class OfficeItemsWindowTest : public test::GazetteMenuTest {
protected:
    // Inserts one Revista row of issue P2861 dated 2025-11-04 whose texto is "texto <ordem>". Only
    // order 1 gets a deposit date (2020-01-31, shown as 31/01/2020); every other order stores
    // NULL. A null QVariant for titular stores NULL, as item 2 uses.
    void addItem(int ordem, const QString& patPed, const QVariant& titular = QStringLiteral("TITULAR"))
    {
        db().execute(QStringLiteral("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, Despacho, pat_ped, "
                                    "Titular, Depositante, data_depósito, texto) "
                                    "VALUES ('P2861', '2025-11-04', ?, '3.1', ?, ?, 'DEPOSITANTE', ?, ?)"),
                     {ordem, patPed, titular, ordem == 1 ? QVariant(QStringLiteral("2020-01-31")) : QVariant(),
                      QStringLiteral("texto %1").arg(ordem)});
    }
    // Flags a process key as patent, design or neither in PatentesDesenhos. In the first test item
    // 4, which gets no row here, is not among the three listed.
    void indexRow(const QString& key, bool patent, bool design)
    {
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho) "
                                    "VALUES (?, ?, ?)"),
                     {key, patent, design});
    }
    // Empties Controle before inserting, so a later call replaces the name issue() set; the third
    // test relies on this to clear it.
    void officeName(const QVariant& name)
    {
        db().execute(QStringLiteral("DELETE FROM Controle"));
        db().execute(QStringLiteral("INSERT INTO Controle (nome_escritorio) VALUES (?)"), {name});
    }
    // Items in Revista out of their order; the office's patent (own, granted),
    // design (a third party's application), a patent its register lacks, a
    // contract and a program, and someone else's patent.
    void issue()
    {
        officeName(QStringLiteral("ESCRITORIO"));
        // Added as 3, 1, 2, 4, 5, 6, yet both browsers step in ascending OrdemProc, so they sort
        // by order rather than by insertion.
        addItem(3, QStringLiteral("DI 0000003-3"));
        addItem(1, QStringLiteral("PI 0000001-1"));
        // A contract item with a NULL holder; the contracts browser is expected to show the
        // applicant "DEPOSITANTE" in its place.
        addItem(2, QStringLiteral("C 2"), QVariant());
        addItem(4, QStringLiteral("PI 0000004-4"));
        addItem(5, QStringLiteral("P 5"));
        addItem(6, QStringLiteral("PI 0000006-6"));
        indexRow(QStringLiteral("PI 0000001-1"), true, false);
        indexRow(QStringLiteral("DI 0000003-3"), false, true);
        indexRow(QStringLiteral("PI 0000006-6"), true, false);
        indexRow(QStringLiteral("C 2"), false, false);
        indexRow(QStringLiteral("P 5"), false, false);
        // Patent 1 is 'pat' with patente_terceiro 0, expected as PATENTE / PRÓPRIO; design 3 is
        // 'PED' with desenho_terceiro 1, expected as PEDIDO / TERCEIRO. Item 6 has no register
        // row, so both labels stay empty for it.
        db().execute(QStringLiteral("INSERT INTO Patentes (Nat_Número_Patente, Tipo_Patente, patente_terceiro) "
                                    "VALUES ('PI 0000001-1', 'pat', 0)"));
        db().execute(QStringLiteral("INSERT INTO DesenhoIndustrial (Nat_Número_Desenho, Tipo_Desenho, "
                                    "desenho_terceiro) VALUES ('DI 0000003-3', 'PED', 1)"));
        // Types 'C' and 'P' are expected to read "Contrato" and "Programa de Computador" in the
        // contracts browser.
        db().execute(QStringLiteral("INSERT INTO Contratos (Tipo, Processo) VALUES ('C', 'C 2'), ('P', 'P 5')"));
    }
};

} // namespace

TEST_F(OfficeItemsWindowTest, PatentsAndDesignsInOrderWithTheirRegisterKind)
{
    issue();
    auto* w = openFromMenu<frmMeusProcPublicados>(menu->PesqMeusProc, QStringLiteral("frmMeusProcPublicados"));
    ASSERT_NE(w, nullptr);
    // Three items: 1, 3 and 6. Item 4 has no index row, and items 2 and 5 are flagged as neither
    // patent nor design.
    EXPECT_EQ(w->TotPub->text(), QStringLiteral("3"));
    EXPECT_EQ(w->OrdemProc->text(), QStringLiteral("1"));
    EXPECT_EQ(w->tipo->text(), QStringLiteral("Patente :"));
    EXPECT_EQ(w->TipoProc->text(), QStringLiteral("PATENTE"));
    EXPECT_EQ(w->PropTerc->text(), QStringLiteral("PRÓPRIO"));
    EXPECT_EQ(w->Depósito->text(), QStringLiteral("31/01/2020"));
    EXPECT_EQ(w->Publicação->text(), QString());
    EXPECT_EQ(w->DataRevista->text(), QStringLiteral("04/11/2025"));

    click(w->NextProc);
    EXPECT_EQ(w->Patente->text(), QStringLiteral("DI 0000003-3"));
    EXPECT_EQ(w->tipo->text(), QStringLiteral("Desenho Industrial :"));
    EXPECT_EQ(w->TipoProc->text(), QStringLiteral("PEDIDO"));
    EXPECT_EQ(w->PropTerc->text(), QStringLiteral("TERCEIRO"));
    click(w->NextProc);
    EXPECT_EQ(w->Patente->text(), QStringLiteral("PI 0000006-6"));
    EXPECT_EQ(w->TipoProc->text(), QString()); // no register row: nothing of another process
    EXPECT_EQ(w->PropTerc->text(), QString());
    // A step past the last item (6) keeps it; the three backward steps go 6 → 3 → 1 and then stay
    // on 1, the first.
    click(w->NextProc);
    EXPECT_EQ(w->OrdemProc->text(), QStringLiteral("6"));
    click(w->PrevProc);
    click(w->PrevProc);
    click(w->PrevProc);
    EXPECT_EQ(w->OrdemProc->text(), QStringLiteral("1"));
    // Unloading the browser shows the menu again.
    w->unload();
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(OfficeItemsWindowTest, ContractsAndProgramsOnlyInTheirBrowser)
{
    issue();
    auto* w = openFromMenu<frmMeusContratosPublicados>(menu->PesqmeusContratos,
                                                        QStringLiteral("frmMeusContratosPublicados"));
    ASSERT_NE(w, nullptr);
    // This browser has no own/third-party label at all.
    EXPECT_EQ(w->PropTerc, nullptr);
    EXPECT_EQ(w->TotPub->text(), QStringLiteral("2"));
    EXPECT_EQ(w->tipo->text(), QStringLiteral("Número do Processo :"));
    EXPECT_EQ(w->Patente->text(), QStringLiteral("C 2"));
    EXPECT_EQ(w->TipoProc->text(), QStringLiteral("Contrato"));
    EXPECT_EQ(w->Titular->text(), QStringLiteral("DEPOSITANTE")); // no holder: the applicant
    click(w->NextProc);
    EXPECT_EQ(w->Patente->text(), QStringLiteral("P 5"));
    EXPECT_EQ(w->TipoProc->text(), QStringLiteral("Programa de Computador"));
    EXPECT_EQ(w->texto->text(), QStringLiteral("texto 5"));
    // A step past the last item stays on P 5.
    click(w->NextProc);
    EXPECT_EQ(w->Patente->text(), QStringLiteral("P 5"));
}

TEST_F(OfficeItemsWindowTest, WithoutAnOfficeNameNothingIsListed)
{
    issue();
    // Clears the office name after the items are stored, so the empty listing comes from the name
    // alone.
    officeName(QString());
    auto* w = openFromMenu<frmMeusProcPublicados>(menu->PesqMeusProc, QStringLiteral("frmMeusProcPublicados"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->texto->text(), QStringLiteral("Não foi publicado nenhuma Patente/Desenho Industrial nesta edição !"));
    EXPECT_EQ(w->TotPub->text(), QStringLiteral("0"));
    // With nothing listed, the issue number and date still come from Revista, while the process
    // field stays empty even after a step.
    EXPECT_EQ(w->NumRevista->text(), QStringLiteral("P2861"));
    EXPECT_EQ(w->DataRevista->text(), QStringLiteral("04/11/2025"));
    EXPECT_EQ(w->Patente->text(), QString());
    click(w->NextProc);
    EXPECT_EQ(w->Patente->text(), QString());
}
