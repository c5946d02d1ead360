/*
 * Tests for the patent-copy request window, opened through CopiesWindowTest::openForm and driven
 * with the request-window helpers. Its print writes PedCopiaPatente.txt under the txt folder as a
 * header line and one record of 39 comma-separated, quoted values, which printedValues splits
 * apart. The other checks cover the messages, titles and focus left by validating the payment
 * number and the payment date.
 */
#include "CopiesWindowFixture.h"

#include "inpi/copies_declarations/frmPedidoCopiaPatente.h"
#include "platform/ui/RealMessageBoxes.h"

using namespace orv;

namespace {

const QString DataFile = QStringLiteral("PedCopiaPatente.txt");

class CopyRequestTest : public test::CopiesWindowTest<frmPedidoCópiaPatente> {
protected:
    void open() { openForm(QStringLiteral("frmPedidoCópiaPatente")); }
    // Splits the record line on "," and strips the opening quote of the first value and the
    // closing quote of the last. A doubled quote inside a value stays doubled. Anything other than
    // one header line and one record gives an empty list.
    QStringList printedValues()
    {
        const QStringList lines = dataFileLines(DataFile);
        if (lines.size() != 2)
            return {};
        QStringList values = lines[1].split(QStringLiteral("\",\""));
        values.first().remove(0, 1);
        values.last().chop(1);
        return values;
    }
};

TEST_F(CopyRequestTest, AFreshWindowPrintsOneRecordOfItsDefaults)
{
    makeTxtFolder();
    open();
    click(w->GerarArquivo);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Arquivo gerado com sucesso ! ")});
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Solicitação de Cópia de Patente - CEDIN"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Exclamation);

    const QStringList lines = dataFileLines(DataFile);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"NumDoc\",\"CodServ\",\"ValorPago\",\"DataPagto\",\"CPF\"")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\"Env4\",\"Local\",\"DataLocal\"")));
    // 38 commas in the header, so 39 columns.
    EXPECT_EQ(lines[0].count(QLatin1Char(',')), 38);
    QStringList expected(39, QString());
    // By default values 14–15 read 1, 0 and values 32–36 read 1, 0, 0, 0, 0; every other column is
    // empty.
    expected[14] = QStringLiteral("1");
    expected[15] = QStringLiteral("0");
    for (int i = 32; i < 37; ++i)
        expected[i] = i == 32 ? QStringLiteral("1") : QStringLiteral("0");
    EXPECT_EQ(printedValues(), expected);

    // Printed again, the file is replaced, never appended to.
    w->Envio[3]->setValue(true);
    w->Idioma[1]->setValue(true);
    click(w->GerarArquivo);
    const QStringList values = printedValues();
    ASSERT_EQ(values.size(), 39);
    // Choosing Idioma[1] moves the 1 from value 14 to 15, and choosing Envio[3] moves it from 32
    // to 35. A single record in the file shows the earlier print was replaced.
    EXPECT_EQ(values.mid(14, 2), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(values.mid(32, 5), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                              QStringLiteral("1"), QStringLiteral("0")}));
}

TEST_F(CopyRequestTest, TheScreenGoesIntoItsColumnsAsItStands)
{
    makeTxtFolder();
    // The holder's third field, AR, later appears as the country in value 10.
    addHolder(5001, QStringLiteral("ACME"), QStringLiteral("AR"));
    open();
    w->Selec_Titular->takeFocus();
    keys(w->Selec_Titular, QStringLiteral("ACME"));
    QTest::keyClick(w->Selec_Titular, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->Nome);
    EXPECT_EQ(textOf(QStringLiteral("Bairro")), QStringLiteral("Centro"));
    EXPECT_EQ(textOf(QStringLiteral("UF")), QStringLiteral("sp"));
    type(QStringLiteral("Nome"), QStringLiteral("ACME \"Brasil\""));
    type(QStringLiteral("ValorPago"), QStringLiteral("1234,5"));
    QTest::keyClick(w->ValorPago, Qt::Key_Return);
    // On Return "1234,5" is formatted with a thousands dot and two decimals, and the focus goes to
    // Selec_Titular.
    EXPECT_EQ(w->ValorPago->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(QApplication::focusWidget(), w->Selec_Titular);
    type(QStringLiteral("Lugar"), QStringLiteral("rio de janeiro"));
    QTest::keyClick(w->Lugar, Qt::Key_Tab);
    type(QStringLiteral("DataLocal"), QStringLiteral("1/2/2014"));
    QTest::keyClick(w->DataLocal, Qt::Key_Tab);
    // Leaving the fields upper-cases the place and pads the date to 01/02/2014.
    EXPECT_EQ(w->Lugar->text(), QStringLiteral("RIO DE JANEIRO"));
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("01/02/2014"));
    w->Country[2]->setBoundText(QStringLiteral("DE"));
    type(QStringLiteral("Doc(2)"), QStringLiteral("DE 10 2013"));
    click(w->GerarArquivo);

    const QStringList values = printedValues();
    ASSERT_EQ(values.size(), 39);
    EXPECT_EQ(values[2], QStringLiteral("1.234,50"));
    EXPECT_EQ(values[4], QStringLiteral("12345678000199"));
    // The quotes typed in the name are doubled in the file.
    EXPECT_EQ(values[5], QStringLiteral(R"(ACME ""Brasil"")"));
    // The holder's fields are printed as filled in, so the state stays lower-case "sp".
    EXPECT_EQ(values.mid(7, 5), (QStringList{QStringLiteral("Centro"), QStringLiteral("Campinas"), QStringLiteral("sp"),
                                             QStringLiteral("AR"), QStringLiteral("13000-000")}));
    // The third country and document pair lands in values 24–25.
    EXPECT_EQ(values.mid(24, 2), (QStringList{QStringLiteral("DE"), QStringLiteral("DE 10 2013")}));
    EXPECT_EQ(values.mid(37), (QStringList{QStringLiteral("RIO DE JANEIRO"), QStringLiteral("01/02/2014")}));
}

TEST_F(CopyRequestTest, APaymentNumberIsCheckedAsTheFocusLeavesIt)
{
    open();
    struct Case {
        const char* number;
        const char* message; // none: accepted
    };
    // Empty and two twelve-digit numbers are accepted. 123456789011, which differs from an
    // accepted number only in its last digit, fails the check digit, and eleven digits fail the
    // length.
    const Case cases[] = {
        {"", nullptr},
        {"123456789010", nullptr},
        {"100000000007", nullptr},
        {"123456789011", " Número do Documento com check dígito errado ! "},
        {"12345678901", " Número do Documento tem que ter 12 dígitos ! "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        services.clearMessages();
        type(QStringLiteral("NumDoc"), QString::fromUtf8(c.number));
        QTest::keyClick(w->NumDoc, Qt::Key_Tab);
        if (!c.message) {
            EXPECT_TRUE(services.messageTexts().isEmpty());
            EXPECT_NE(QApplication::focusWidget(), w->NumDoc);
            continue;
        }
        EXPECT_EQ(services.messageTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(services.lastMessage().title, QStringLiteral("Formulário INPI"));
        EXPECT_EQ(QApplication::focusWidget(), w->NumDoc);
        // On a rejected number the focus returns to the field with the whole number selected,
        // ready to retype.
        EXPECT_EQ(w->NumDoc->selectedText(), QString::fromUtf8(c.number));
    }
}

TEST_F(CopyRequestTest, AWrongPaymentDateMeetsARealBoxAndKeepsTheFocus)
{
    open();
    // Real message boxes are used here instead of the recorded ones, so the test sees a box raised
    // while the focus is moving.
    test::RealMessageBoxes boxes;
    type(QStringLiteral("DataPagto"), QStringLiteral("30/02/2014"));
    // 30/02/2014 is not a real date; clicking another field raises the box, and the focus stays on
    // DataPagto.
    QTest::mouseClick(w->CodServ, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data de Pagamento inválida !")});
    EXPECT_EQ(w->focusWidget(), w->DataPagto);
}

} // namespace
