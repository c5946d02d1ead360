#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/ui/Services.h"

#include <gtest/gtest.h>

using namespace orv::ui;

TEST(ScriptedServices, MessageBoxesAnswerFromTheScriptAndAreKept)
{
    ScriptedServices s;
    s.answerNext(Answer::No);
    s.answerNext(Answer::Cancel);
    EXPECT_EQ(msgBox(QStringLiteral("Confirma exclusão ?"), Buttons::YesNo, Icon::Question,
                     QStringLiteral("Exclusão")),
              Answer::No);
    EXPECT_EQ(msgBox(QStringLiteral("Recalcular datas ?"), Buttons::OkCancel), Answer::Cancel);
    // Unscripted: the first button.
    EXPECT_EQ(msgBox(QStringLiteral("    Senha Inválida ! ")), Answer::Ok);
    EXPECT_EQ(msgBox(QStringLiteral("Sair ?"), Buttons::YesNoCancel), Answer::Yes);

    ASSERT_EQ(s.messages().size(), 4u);
    EXPECT_EQ(s.messages()[0].title, QStringLiteral("Exclusão"));
    EXPECT_EQ(s.messages()[0].icon, Icon::Question);
    // Blanks are part of the text; a box without a title carries the program's.
    EXPECT_EQ(s.messages()[2].text, QStringLiteral("    Senha Inválida ! "));
    EXPECT_EQ(s.messages()[2].title, programTitle());
    EXPECT_EQ(s.lastMessage().text, QStringLiteral("Sair ?"));
    EXPECT_TRUE(s.problems().isEmpty());

    // An answer the box cannot give is a fault of the test script.
    s.answerNext(Answer::Yes);
    EXPECT_EQ(msgBox(QStringLiteral("Ok só")), Answer::Ok);
    EXPECT_EQ(s.problems().size(), 1);
}

TEST(ScriptedServices, InputFileFolderClockAndBusy)
{
    ScriptedServices s;
    s.inputNext(QStringLiteral("123"));
    s.inputNext(std::nullopt);
    EXPECT_EQ(inputBox(QStringLiteral("Número :"), {}, QStringLiteral("0")), QStringLiteral("123"));
    EXPECT_EQ(inputBox(QStringLiteral("Número :")), std::nullopt);
    EXPECT_EQ(inputBox(QStringLiteral("Número :")), std::nullopt); // unscripted: cancelled
    ASSERT_EQ(s.inputs().size(), 3u);
    EXPECT_EQ(s.inputs()[0].defaultText, QStringLiteral("0"));

    s.openFileNext(QStringLiteral("/dados/Orvantis_be2000.Mdb"));
    FileRequest r{QStringLiteral("Localizar Banco de Dados"),
                  QStringLiteral("Banco de Dados (*.mdb)|*.mdb"), QStringLiteral("/dados"), {}};
    EXPECT_EQ(openFileDialog(r), QStringLiteral("/dados/Orvantis_be2000.Mdb"));
    EXPECT_EQ(openFileDialog(r), QString()); // cancel
    ASSERT_EQ(s.fileRequests().size(), 2u);
    EXPECT_EQ(s.fileRequests()[0].initialFolder, QStringLiteral("/dados"));

    s.pickFolderNext(QStringLiteral("/backup"));
    EXPECT_EQ(pickFolder(QStringLiteral("Pasta")), QStringLiteral("/backup"));
    EXPECT_EQ(pickFolder(QStringLiteral("Pasta")), QString());

    s.setToday(QDate(2004, 2, 29));
    EXPECT_EQ(today(), QDate(2004, 2, 29));

    {
        BusyScope busy;
        BusyScope nested;
        EXPECT_TRUE(s.busy());
    }
    EXPECT_FALSE(s.busy());
    EXPECT_EQ(s.busyTimes(), 1);
}

TEST(Services, OldFileFiltersBecomeQtFilters)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Bancos de Dados (*.mdb)|*.mdb", "Bancos de Dados (*.mdb)"},
        {"Modelos|*.dot;*.doc|Todos|*.*", "Modelos (*.dot *.doc);;Todos (*.*)"},
        {"Textos (*.txt)", "Textos (*.txt)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtFileFilter(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
