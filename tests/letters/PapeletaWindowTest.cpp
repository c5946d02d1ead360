/*
 * Drives the complaint-slip window from the letters menu and checks Papeleta.txt, the messages
 * shown and the model and data handed to an office program. With no MailMergeType setting,
 * generating writes only the data file and reports success. With MailMergeType 2 and no model in
 * the forms folder, a file dialog asks for PapeletaReclame.dot. OfficeStandIn records the options
 * an attach received and can be made to hang or fail it, so the cancel and failure messages can be
 * checked. In every failure case the data file written before the hand-off is expected to remain.
 */
#include "LettersWindowFixture.h"

#include "letters/frmPapeletaRec.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/RealMessageBoxes.h"
#include "platform/word/OfficeStandIn.h"
#include "platform/word/WordStep.h"
#include "support/Typing.h"

#include <QFileInfo>
#include <QTest>

using namespace orv;
using orv::test::typeText;

namespace {

class PapeletaWindowTest : public orv::test::LettersWindowTest {
protected:
    frmPapeletaRec* open() { return openFromMenu<frmPapeletaRec>(QStringLiteral("frmPapeletaRec")); }
    // Ten columns, in the order each data row writes its fields.
    const QString header = QStringLiteral(
        "\"Titular\",\"DirPat\",\"DirMarcas\",\"Dirtec\",\"Outros\",\"Assunto\",\"NumProc\",\"Relato\",\"Data\","
        "\"Procurador\"");
};

} // namespace

TEST_F(PapeletaWindowTest, PrintingRightAfterOpeningWritesTheDefaults)
{
    frmPapeletaRec* w = open();
    ASSERT_TRUE(w);
    // Option2 is checked on opening; the default row shows it as 1 in the DirPat column with empty
    // texts elsewhere.
    EXPECT_TRUE(w->Option2->value());
    w->GerarArquivo->click();
    EXPECT_EQ(dataFileLines(QStringLiteral("Papeleta.txt")),
              (QStringList{header, QStringLiteral("\"\",\"1\",\"0\",\"0\",\"0\",\"\",\"\",\"\",\"\",\"\"")}));
    // No MailMergeType in the settings: the data file alone, and success.
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Arquivo gerado com sucesso ! "));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Papeleta de reclamação"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Exclamation);
}

TEST_F(PapeletaWindowTest, WhatIsTypedIsWrittenAndAReprintReplacesIt)
{
    orv::test::addClient(backEnd(), 3, QStringLiteral("José & Filhos"));
    orv::test::addPatent(backEnd(), QStringLiteral("PI 0101234-5"), QStringLiteral("PI"), 3);
    frmPapeletaRec* w = open();
    ASSERT_TRUE(w);
    w->Option4->click();
    w->Selec_Titular->setText(QStringLiteral("José & Filhos"));
    w->Processo->setText(QStringLiteral("PI 0101234-5"));
    // The quotes in the subject are doubled inside its quoted field in the file, and the backslash
    // is written as typed.
    w->Assunto->setText(QStringLiteral("Prazo \"vencido\" em C:\\INPI"));
    // The newline is written raw inside the Relato quotes, so this one record spans two physical
    // lines of the file.
    w->Relato->setPlainText(QStringLiteral("primeira linha\nsegunda linha"));
    w->Procurador->setText(QStringLiteral("Dr. Lima"));
    w->DataPap->setFocus(Qt::OtherFocusReason);
    typeText(QStringLiteral("5/3/2013"));
    QTest::mouseClick(w->Procurador, Qt::LeftButton);
    EXPECT_EQ(w->DataPap->text(), QStringLiteral("05/03/2013"));
    // The second print rewrites the file rather than appending to it, and each print tells its own
    // success, hence two messages.
    w->GerarArquivo->click();
    w->Option1->click();
    w->GerarArquivo->click();
    const QStringList lines = dataFileLines(QStringLiteral("Papeleta.txt"));
    // The two-line account stays inside its quotes; only the second print is left.
    EXPECT_EQ(lines, (QStringList{header,
                                  QStringLiteral("\"José & Filhos\",\"0\",\"1\",\"0\",\"0\",\"Prazo \"\"vencido\"\" em "
                                                 "C:\\INPI\",\"PI 0101234-5\",\"primeira linha"),
                                  QStringLiteral("segunda linha\",\"05/03/2013\",\"Dr. Lima\"")}));
    EXPECT_EQ(services.messages().size(), 2u);
}

TEST_F(PapeletaWindowTest, AnImpossibleDateKeepsTheFocusAndPrintsNothing)
{
    frmPapeletaRec* w = open();
    ASSERT_TRUE(w);
    w->DataPap->setFocus(Qt::OtherFocusReason);
    // 31/02/2013 is shaped like a date, but February has no 31st.
    typeText(QStringLiteral("31/02/2013"));
    {
        // The box the user meets: a real one, shown while the focus moves.
        test::RealMessageBoxes boxes;
        QTest::mouseClick(w->GerarArquivo, Qt::LeftButton);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data inválida !")});
    }
    // The box has closed by now; processing events lets the focus go back to the date box before
    // it is checked.
    QApplication::processEvents();
    EXPECT_EQ(w->focusWidget(), w->DataPap);
    EXPECT_TRUE(dataFileLines(QStringLiteral("Papeleta.txt")).isEmpty());

    // An empty date is accepted, so clearing it lets the print succeed.
    w->DataPap->clear();
    QTest::mouseClick(w->GerarArquivo, Qt::LeftButton);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Arquivo gerado com sucesso ! ")});
}

TEST_F(PapeletaWindowTest, FailuresAreToldWithoutSuccess)
{
    frmPapeletaRec* w = open();
    ASSERT_TRUE(w);
    // Without the txt folder the data file cannot be written; the single message is critical and
    // names the folder.
    ASSERT_TRUE(QDir(folder + QStringLiteral("/txt")).removeRecursively());
    w->GerarArquivo->click();
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_TRUE(services.lastMessage().text.contains(QStringLiteral("txt"))) << services.lastMessage().text.toStdString();

    // The model missing from the forms folder is asked for; a cancelled
    // dialog is told and nothing claims success.
    QDir(folder).mkdir(QStringLiteral("txt"));
    ini::WriteIniValue(g->IniFilePath, QStringLiteral("Database"), QStringLiteral("MailMergeType"), QStringLiteral("2"));
    word::OfficeEnvironment env;
    // soffice is set to /bin/true, and the environment is reset to nullptr right after the click
    // so later tests do not inherit it.
    env.soffice = QStringLiteral("/bin/true");
    word::setOfficeEnvironment(&env);
    services.clearMessages();
    w->GerarArquivo->click();
    word::setOfficeEnvironment(nullptr);
    // One file request asks for the model by name; no file comes back from it, so the cancel
    // message is the only message.
    ASSERT_EQ(services.fileRequests().size(), 1u);
    EXPECT_EQ(services.fileRequests()[0].title, QStringLiteral("Selecione o documento PapeletaReclame.dot"));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_TRUE(services.lastMessage().text.startsWith(QStringLiteral("Nenhum modelo foi escolhido")));
    EXPECT_EQ(dataFileLines(QStringLiteral("Papeleta.txt")).size(), 2); // the data file is kept
}

TEST_F(PapeletaWindowTest, AWaitForLibreOfficeCancelledClaimsNoSuccess)
{
    orv::test::OfficeStandIn office;
    // The settings let the window find the model in folder; hangAttach keeps the attach from
    // finishing, and cancelWaitAfter(300) cancels the wait so the click can return.
    orv::test::OfficeStandIn::attachingSettings(g->IniFilePath, folder, QStringLiteral("PapeletaReclame.dot"));
    office.hangAttach();
    services.cancelWaitAfter(300);
    frmPapeletaRec* w = open();
    ASSERT_TRUE(w);
    w->GerarArquivo->click();
    ASSERT_EQ(services.waits().size(), 1u);
    EXPECT_EQ(services.waits()[0].text, QStringLiteral("Abrindo o modelo no LibreOffice (espera de até 20 segundos)…"));
    ASSERT_EQ(services.messages().size(), 1u); // the cancel told, no success
    EXPECT_TRUE(services.lastMessage().text.startsWith(
        QStringLiteral("A abertura do modelo no LibreOffice foi cancelada: o documento não foi aberto.")))
        << services.lastMessage().text.toStdString();
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Papeleta de reclamação"));
    EXPECT_EQ(dataFileLines(QStringLiteral("Papeleta.txt")).size(), 2); // the data file is kept
}

// Two prints with different data: the document opened for the first still
// reads the first print's row after the second, while the named data file
// holds the second.
TEST_F(PapeletaWindowTest, EachPrintsDocumentKeepsItsOwnRowAfterTheNextPrint)
{
    orv::test::OfficeStandIn office;
    orv::test::OfficeStandIn::attachingSettings(g->IniFilePath, folder, QStringLiteral("PapeletaReclame.dot"));
    frmPapeletaRec* w = open();
    ASSERT_TRUE(w);
    QStringList attached;
    // Each print gets a different Titular, and after each the --data path the attach received is
    // collected.
    for (const char* who : {"SESSAO-75-DADOS", "SESSAO-76-DADOS"}) {
        w->Selec_Titular->setText(QString::fromUtf8(who));
        w->GerarArquivo->click();
        EXPECT_EQ(services.lastMessage().text, QStringLiteral("Arquivo gerado com sucesso ! "));
        attached << office.attachOption(QStringLiteral("--data"));
    }
    ASSERT_EQ(attached.size(), 2);
    // Distinct paths show each print handed over its own copy of the rows rather than the shared
    // data file.
    EXPECT_NE(attached[0], attached[1]);
    // Yields the first field of the second line, the first data row's Titular with its quotes, or
    // an empty string when the file cannot be opened.
    const auto firstValue = [](const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")).value(1).section(QLatin1Char(','), 0, 0);
    };
    // Each under the data file's own name: the model's table is `Papeleta`.
    EXPECT_EQ(QFileInfo(attached[0]).fileName(), QStringLiteral("Papeleta.txt"));
    EXPECT_EQ(firstValue(attached[0]), QStringLiteral("\"SESSAO-75-DADOS\""));
    EXPECT_EQ(firstValue(attached[1]), QStringLiteral("\"SESSAO-76-DADOS\""));
    // The shared data file holds the second print's row, while the first copy still holds the
    // first.
    EXPECT_EQ(dataFileLines(QStringLiteral("Papeleta.txt")).value(1).section(QLatin1Char(','), 0, 0),
              QStringLiteral("\"SESSAO-76-DADOS\""));
}

// A model opened without its data (MailMergeType 2) that LibreOffice did
// not open is told as the failure it is, never as a success.
TEST_F(PapeletaWindowTest, AModelLibreOfficeDidNotOpenWithoutDataIsToldNotGenerated)
{
    orv::test::OfficeStandIn office;
    orv::test::OfficeStandIn::attachingSettings(g->IniFilePath, folder, QStringLiteral("PapeletaReclame.dot"));
    ini::WriteIniValue(g->IniFilePath, QStringLiteral("Database"), QStringLiteral("MailMergeType"), QStringLiteral("2"));
    // The attach fails with this code and detail; the message must be critical, explain the cause
    // and end with the detail after "Detalhe: ".
    office.failAttach(11, "o LibreOffice só o lê como texto simples (filtro Text)");
    frmPapeletaRec* w = open();
    ASSERT_TRUE(w);
    w->GerarArquivo->click();
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_TRUE(services.lastMessage().text.contains(QStringLiteral("como um documento de texto")))
        << services.lastMessage().text.toStdString();
    EXPECT_TRUE(services.lastMessage().text.endsWith(
        QStringLiteral("\nDetalhe: o LibreOffice só o lê como texto simples (filtro Text)")))
        << services.lastMessage().text.toStdString();
    // Opened without data: no copy of the rows was given.
    EXPECT_TRUE(office.attachOption(QStringLiteral("--data")).isEmpty());
    // The model alone was passed to the attach.
    EXPECT_FALSE(office.attachOption(QStringLiteral("--model")).isEmpty());
    EXPECT_EQ(dataFileLines(QStringLiteral("Papeleta.txt")).size(), 2); // the data file is kept
}
