/*
 * Drives the annuity-payment window as a user would, from the letters menu, and checks the period
 * it derives and the PagAnuidade.txt file it writes. SetUp seeds one client (code 3) with a plain
 * patent, a PCT patent whose PCT filing precedes its national filing, and a design. Tests pick a
 * patent by typing a prefix into the type-ahead combo and pressing Enter. period() then reads the
 * filing, start and end dates plus the annuity label. Messages and their titles are read back from
 * the fixture's recorded services.
 */
#include "LettersWindowFixture.h"

#include "letters/frmPagAnuidade.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "support/Typing.h"

#include <QTest>

using namespace orv;
using orv::test::typeText;

namespace {

class PagAnuidadeWindowTest : public orv::test::LettersWindowTest {
protected:
    void SetUp() override
    {
        LettersWindowTest::SetUp();
        orv::test::addClient(backEnd(), 3, QStringLiteral("Metalúrgica Sul"));
        orv::test::addPatent(backEnd(), QStringLiteral("PI 0501234-5"), QStringLiteral("PI"), 3, false,
                             QStringLiteral("2005-01-10"));
        orv::test::addPatent(backEnd(), QStringLiteral("PI 0807777-1"), QStringLiteral("PI"), 3, true,
                             QStringLiteral("2009-06-01"), QStringLiteral("2008-06-01"));
        orv::test::addDesign(backEnd(), QStringLiteral("DI 6900001-2"), 3);
    }
    frmPagAnuidade* open() { return openFromMenu<frmPagAnuidade>(QStringLiteral("frmPagAnuidade")); }
    void choosePatent(frmPagAnuidade* w, const QString& typed) { typeAndEnter(w->Selec_Patente, typed); }
    QStringList period(frmPagAnuidade* w)
    {
        return {w->DataDep->text(), w->DataInic->text(), w->DataFinal->text(), w->annuityText()};
    }
};

} // namespace

TEST_F(PagAnuidadeWindowTest, PrintingRightAfterOpening)
{
    frmPagAnuidade* w = open();
    ASSERT_TRUE(w);
    w->GerarArquivo->click();
    // With nothing chosen the data row still carries the default annuity label, and success is
    // told under the window's title.
    EXPECT_EQ(dataFileLines(QStringLiteral("PagAnuidade.txt")),
              (QStringList{QStringLiteral("\"Titular\",\"Pedido\",\"Patente\",\"NumPat\",\"DataDep\",\"DataInic\","
                                          "\"DataFinal\",\"Anuidade\",\"Local\",\"DataLocal\",\"RepLeg\",\"ProcHab\","
                                          "\"Proc\""),
                           QStringLiteral("\"\",\"'\",\"0\",\"\",\"\",\"\",\"\",\"3ª Anuidade\",\"\",\"\",\"'\",\"0\","
                                          "\"0\"")}));
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Arquivo gerado com sucesso ! ")});
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Pagamento de Anuidade"));
}

TEST_F(PagAnuidadeWindowTest, ThePatentAndTheAnnuityGiveThePeriod)
{
    frmPagAnuidade* w = open();
    ASSERT_TRUE(w);
    // Clicking an annuity with no patent chosen changes nothing but the option.
    w->Option3[5]->click();
    EXPECT_EQ(period(w), (QStringList{"", "", "", "3ª Anuidade"}));

    // The prefix "PI 05" matches only the first patent; Enter completes it, resets to the 3rd
    // annuity and moves focus to that option.
    choosePatent(w, QStringLiteral("PI 05"));
    EXPECT_EQ(w->Selec_Patente->text(), QStringLiteral("PI 0501234-5"));
    EXPECT_TRUE(w->Option3[0]->value());
    // Filing 10/01/2005 and the 3rd annuity give start = filing + 2 years = 10/01/2007, and end
    // one day before the next anniversary, 09/01/2008.
    EXPECT_EQ(period(w), (QStringList{"10/01/2005", "10/01/2007", "09/01/2008", "3ª Anuidade"}));
    EXPECT_EQ(QApplication::focusWidget(), w->Option3[0]);
    // Option3[17] is the 20th annuity: start 10/01/2005 + 19 years = 10/01/2024, end 09/01/2025.
    w->Option3[17]->click();
    EXPECT_EQ(period(w), (QStringList{"10/01/2005", "10/01/2024", "09/01/2025", "20ª Anuidade"}));

    // Another patent goes back to the 3rd annuity; a PCT patent counts from its PCT filing.
    choosePatent(w, QStringLiteral("PI 08"));
    EXPECT_TRUE(w->Option3[0]->value());
    // DataDep shows the PCT filing 01/06/2008, not the national 2009-06-01, and the period is
    // counted from it.
    EXPECT_EQ(period(w), (QStringList{"01/06/2008", "01/06/2010", "31/05/2011", "3ª Anuidade"}));
    // Option3[2] is the 5th annuity, giving 01/06/2012 to 31/05/2013 in the row written below.
    w->Option3[2]->click();
    w->Option2->click();
    w->Option4[1]->click();
    w->Lugar->setText(QStringLiteral("Campinas"));
    w->Selec_Titular->setText(QStringLiteral("Metalúrgica Sul"));
    w->GerarArquivo->click();
    EXPECT_EQ(dataFileLines(QStringLiteral("PagAnuidade.txt")).value(1),
              QStringLiteral("\"Metalúrgica Sul\",\"0\",\"'\",\"PI 0807777-1\",\"01/06/2008\",\"01/06/2012\","
                             "\"31/05/2013\",\"5ª Anuidade\",\"Campinas\",\"\",\"0\",\"'\",\"0\""));

    // Delete in the combo, then leaving it, empties the dates; the annuity stays.
    w->Selec_Patente->takeFocus();
    QTest::keyClick(w->Selec_Patente, Qt::Key_Delete);
    EXPECT_EQ(w->Selec_Patente->text(), QString());
    // Clicking Lugar moves focus out of the combo; the dates are cleared only then, not on the
    // Delete key itself.
    QTest::mouseClick(w->Lugar, Qt::LeftButton);
    EXPECT_EQ(period(w), (QStringList{"", "", "", "5ª Anuidade"}));
    EXPECT_TRUE(w->Option3[2]->value());
}

TEST_F(PagAnuidadeWindowTest, OnlyPatentsAreListedAndADateOfSignatureIsChecked)
{
    frmPagAnuidade* w = open();
    ASSERT_TRUE(w);
    // Only the two patents are listed, so "DI" matches nothing and the combo stays empty.
    choosePatent(w, QStringLiteral("DI"));
    EXPECT_EQ(w->Selec_Patente->text(), QString()); // a design is not offered
    EXPECT_EQ(w->Processos.recordCount(), 2);

    w->dataLocal->setFocus(Qt::OtherFocusReason);
    typeText(QStringLiteral("5/3/2013"));
    // Leaving the box pads the short date "5/3/2013" to "05/03/2013".
    QTest::mouseClick(w->Lugar, Qt::LeftButton);
    EXPECT_EQ(w->dataLocal->text(), QStringLiteral("05/03/2013"));
    w->dataLocal->setFocus(Qt::OtherFocusReason);
    w->dataLocal->selectAll();
    // Day 32 is impossible; the click on generate reports it with a critical icon and writes no
    // file, so dataFileLines returns an empty list.
    typeText(QStringLiteral("32/01/2013"));
    QTest::mouseClick(w->GerarArquivo, Qt::LeftButton);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Data inválida !")});
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_TRUE(dataFileLines(QStringLiteral("PagAnuidade.txt")).isEmpty());
}

TEST_F(PagAnuidadeWindowTest, APatentGoneFromTheRegisterIsTold)
{
    // Only the register row is deleted; the index row remains, so the combo still offers the key
    // but the lookup fails.
    backEnd().execute(QStringLiteral("DELETE FROM Patentes WHERE nat_número_patente = 'PI 0501234-5'"));
    frmPagAnuidade* w = open();
    ASSERT_TRUE(w);
    choosePatent(w, QStringLiteral("PI 05"));
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Patente PI 0501234-5 não encontrada !")});
    // After the failed lookup the dates stay empty and the annuity stays at its default.
    EXPECT_EQ(period(w), (QStringList{"", "", "", "3ª Anuidade"}));
}
