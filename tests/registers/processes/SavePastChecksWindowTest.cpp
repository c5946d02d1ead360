// The process registers never store what a box's own check refuses: a date
// typed that is no date is refused by Ctrl+Tab as by Tab, and by every way
// to a save that leaves no box (Incluir or Salvar Dados pressed without
// taking the focus, as an access key presses them, the question of a window
// closing), with the box's message, its page shown and the focus in it, and
// nothing written: a stored filing date is kept.

#include "RegisterWindowFixture.h"

#include "registers/processes/frmDesenhoInd.h"
#include "registers/processes/frmPatentes.h"

#include <QApplication>
#include <QTest>

using namespace orv;

namespace {

const QString FilingRefused = QStringLiteral("Data de Depósito inválida !");

// `box` given the focus and its text replaced by keys, as the user types.
void typeInto(ui::TextBox* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
    ASSERT_EQ(box->text(), text);
}

class PatentSaveChecksTest : public test::RegisterWindowTest<frmPatentes> {
protected:
    PatentSaveChecksTest() : RegisterWindowTest(QStringLiteral("frmPatentes"), QStringLiteral("Patente")) {}

    QString storedFiling(const QString& key)
    {
        return db().scalar(QStringLiteral("SELECT data_depósito FROM Patentes WHERE nat_número_patente = ?"), {key})
            .toString();
    }
    // The page of `box` in the register's tabs.
    int pageOf(QWidget* box)
    {
        for (int tab = 0; tab < w->SSTab1->count(); ++tab) {
            if (w->SSTab1->widget(tab)->isAncestorOf(box))
                return tab;
        }
        return -1;
    }
    int otherPage(QWidget* box) { return pageOf(box) == 0 ? 1 : 0; }
    int historyRows() { return db().scalar(QStringLiteral("SELECT count(*) FROM Histórico")).toInt(); }
};

TEST_F(PatentSaveChecksTest, AnIncludedProcessNeverStoresAFilingDateItsBoxRefuses)
{
    open();
    typeProcess(QStringLiteral("00000027"), QStringLiteral("10/01/2024"));
    ui::DateBox* filing = w->DataProc[1];
    const int page = pageOf(filing);
    typeInto(filing, QStringLiteral("31/02/2024"));
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(services.messageTexts(), QStringList{FilingRefused});
    EXPECT_EQ(w->SSTab1->tab(), page);
    EXPECT_EQ(QApplication::focusWidget(), filing);

    // The window showing another page, Incluir pressed without the focus.
    w->SSTab1->setTab(otherPage(filing));
    services.clearMessages();
    w->Incluir->click();
    EXPECT_EQ(services.messageTexts(), QStringList{FilingRefused});
    EXPECT_EQ(w->SSTab1->tab(), page);
    EXPECT_EQ(QApplication::focusWidget(), filing);
    EXPECT_EQ(filing->text(), QStringLiteral("31/02/2024"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Patentes")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM PatentesDesenhos")).toInt(), 0);
}

TEST_F(PatentSaveChecksTest, ASavedProcessKeepsItsFilingDateWhateverWayTheSaveIsReached)
{
    open();
    typeProcess(QStringLiteral("00000027"), QStringLiteral("10/01/2024"));
    click(w->Incluir);
    ASSERT_EQ(services.lastMessage().text, QStringLiteral("PI-00000027 foi incluido com sucesso."));
    const QString key = QStringLiteral("PI 0000002-7");
    ASSERT_EQ(storedFiling(key), QStringLiteral("2024-01-10"));
    w->Selec_Patente->setText(QStringLiteral("00000027"));
    w->loadSelected();
    ui::DateBox* filing = w->DataProc[1];

    // Salvar Dados pressed without the focus.
    typeInto(filing, QStringLiteral("31/02/2024"));
    services.clearMessages();
    w->AlterarDados->click();
    EXPECT_EQ(services.messageTexts(), QStringList{FilingRefused});
    EXPECT_EQ(QApplication::focusWidget(), filing);
    EXPECT_EQ(storedFiling(key), QStringLiteral("2024-01-10"));

    const int rowsBefore = historyRows();
    // The window closing, its question answered Sim, with the deadline
    // typed on another page left when the window showed this one.
    filing->setText(QStringLiteral("10/01/2024"));
    typeInto(w->Data_Providência, QStringLiteral("31/04/2024"));
    w->SSTab1->setTab(otherPage(w->Data_Providência));
    services.clearMessages();
    services.answerNext(ui::Answer::Yes);
    EXPECT_FALSE(w->unload(ui::UnloadMode::CloseBox));
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Gravar as alterações?"), QStringLiteral("Data inválida !")}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->SSTab1->tab(), pageOf(w->Data_Providência));
    EXPECT_EQ(QApplication::focusWidget(), w->Data_Providência);
    EXPECT_EQ(storedFiling(key), QStringLiteral("2024-01-10"));
    EXPECT_EQ(historyRows(), rowsBefore);

    // Corrected, the same way saves.
    w->Data_Providência->setText(QString());
    services.clearMessages();
    services.answerNext(ui::Answer::No);
    EXPECT_TRUE(w->unload(ui::UnloadMode::CloseBox));
}

class DesignSaveChecksTest : public test::RegisterWindowTest<frmDesenhoInd> {
protected:
    DesignSaveChecksTest() : RegisterWindowTest(QStringLiteral("frmDesenhoInd"), QStringLiteral("Desenho")) {}
};

TEST_F(DesignSaveChecksTest, AnIncludedDesignNeverStoresAFilingDateItsBoxRefuses)
{
    open();
    typeProcess(QStringLiteral("00000011"), QStringLiteral("10/01/2024"));
    typeInto(w->DataProc[1], QStringLiteral("31/02/2024"));
    services.clearMessages();
    w->Incluir->click();
    EXPECT_EQ(services.messageTexts(), QStringList{FilingRefused});
    EXPECT_EQ(QApplication::focusWidget(), w->DataProc[1]);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM DesenhoIndustrial")).toInt(), 0);
}

} // namespace
