// The word step as windows run it: the model dialog and every failure go
// through the program's scripted services.
#include "platform/ui/ScriptedServices.h"
#include "platform/word/WordStepUi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::word;

TEST(WordStepUi, ModelDialogAndFailuresGoThroughTheServices)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    root.mkpath(QStringLiteral("txt"));
    QFile ini(root.filePath(QStringLiteral("Orvantis.Ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\r\nMailMergeType=2\r\nFormsLocation=" + root.filePath(QStringLiteral("forms")).toUtf8() +
              "\r\n");
    ini.close();
    OfficeEnvironment env; // no LibreOffice is needed to reach the dialog
    env.soffice = QStringLiteral("/bin/true");
    setOfficeEnvironment(&env);

    ui::ScriptedServices services;
    MergeTemplateRequest request;
    request.dataFilePath = root.filePath(QStringLiteral("txt/Papeleta.txt"));
    request.modelFileName = QStringLiteral("PapeletaReclame.dot");
    request.dialogTitle = QStringLiteral("Selecione o documento PapeletaReclame.dot");
    services.openFileNext(QString()); // cancelled
    EXPECT_FALSE(runWordStep(ini.fileName(), request, QStringLiteral("Papeleta de reclamação")));
    ASSERT_EQ(services.fileRequests().size(), 1u);
    EXPECT_EQ(services.fileRequests()[0].title, request.dialogTitle);
    EXPECT_EQ(services.fileRequests()[0].filter, QStringLiteral("*.dot|*.dot"));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Papeleta de reclamação"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_TRUE(services.lastMessage().text.startsWith(QStringLiteral("Nenhum modelo foi escolhido")));

    // A missing txt folder is told by the writer, titled the same way.
    root.rmdir(QStringLiteral("txt"));
    EXPECT_FALSE(writeDataFileTelling(request.dataFilePath, Separator::Comma, {QStringLiteral("A")}, {},
                                      QStringLiteral("Papeleta de reclamação")));
    EXPECT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);

    services.openFileNext(QStringLiteral("/modelos/Carta.doc"));
    EXPECT_EQ(chooseLetterModel(QStringLiteral("Selecione o Modêlo de Carta Avulsa a ser gerado")),
              QStringLiteral("/modelos/Carta.doc"));
    EXPECT_EQ(services.fileRequests().back().filter, QStringLiteral("*.doc;*.dot|*.doc;*.dot"));
    setOfficeEnvironment(nullptr);
}
