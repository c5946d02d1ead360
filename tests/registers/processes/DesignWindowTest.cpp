/*
 * Tests the window for industrial design processes by driving it as a user would, through the
 * shared register-window fixture. The fixture supplies open, typeProcess, click, otherStation and
 * a services object that records every message box and can queue answers. Each test acts on the
 * window's controls and then checks three things: the recorded message texts and titles, the rows
 * in the test database, and the controls' text, visibility, place or focus. The helpers below
 * chain an include and a select, so most tests start from a stored, shown process.
 */
#include "RegisterWindowFixture.h"

#include "platform/db/RowImage.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "support/GridRows.h"
#include "support/KeysOnABox.h"
#include "support/Typing.h"
#include "registers/processes/ChildRows.h"
#include "registers/processes/frmDesenhoInd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <map>
#include <string>

using namespace orv;

namespace {

class DesignWindowTest : public test::RegisterWindowTest<frmDesenhoInd> {
protected:
    // Hands the base fixture the window's object name and a second string, as they stand.
    DesignWindowTest() : RegisterWindowTest(QStringLiteral("frmDesenhoInd"), QStringLiteral("Desenho")) {}

    // Types the process with typeProcess's default data and clicks Incluir with no answer queued,
    // so the confirmation takes the services' default answer, which the include test shows lets
    // the inclusion through. The messages are then cleared so a caller's checks see only its own
    // messages.
    void include(const QString& number)
    {
        typeProcess(number);
        click(w->Incluir);
        services.clearMessages();
    }
    // Calls loadSelected directly after filling the selector, so no key or focus event is needed
    // to load the process. The messages of the load are cleared.
    void select(const QString& number)
    {
        w->Selec_Desenho->setText(number);
        w->loadSelected();
        services.clearMessages();
    }
    // The condition is pasted after WHERE as raw SQL, and only params are bound. The default "1"
    // makes the query count every row of DesenhoIndustrial.
    int designs(const QString& where = QStringLiteral("1"), const QVariantList& params = {})
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM DesenhoIndustrial WHERE ") + where, params).toInt();
    }
};

// The payment boxes of the fee tab wait for a filing date.
TEST_F(DesignWindowTest, OpenedFromTheMenuItShowsNoPaymentBox)
{
    // A window opened from the menu has no filing date, so all four dtpgq boxes and all three
    // dtpgp boxes must stay hidden.
    open();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(w->dtpgq[i]->isVisible()) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w->dtpgp[i]->isVisible()) << i;
}

TEST_F(DesignWindowTest, IncludeWritesTheProcessAndClears)
{
    open();
    // typeProcess's default filing date is 05/03/2004. diq[0] lands four years on, at 05/03/2008,
    // and DataProc[3] twenty years on, at 05/03/2024, while DataProc[5] stays empty.
    typeProcess(QStringLiteral("12345679"));
    // The filing date gave the fee windows and the period dates.
    EXPECT_EQ(w->DataProc[1]->text(), QStringLiteral("05/03/2004"));
    EXPECT_EQ(w->diq[0]->text(), QStringLiteral("05/03/2008"));
    EXPECT_EQ(w->DataProc[3]->text(), QStringLiteral("05/03/2024"));
    EXPECT_TRUE(w->DataProc[5]->text().isEmpty());
    w->Número_RPI->setFocus();
    // Letters are refused and the box keeps no digit after 1750, so the typed 9 is lost.
    QTest::keyClicks(w->Número_RPI, QStringLiteral("17a50x9"));
    EXPECT_EQ(w->Número_RPI->text(), QStringLiteral("1750"));

    click(w->Incluir);
    // The first message is the confirmation answered by default, and the second is the success
    // report.
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Incluir Processo?"),
                                                    QStringLiteral("DI-12345679 foi incluído com sucesso !")}));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Inclusão Processos"));
    // The nature and the number are stored together with the last digit set off by a hyphen: DI
    // and 12345679 become "DI 1234567-9". The filing date is stored as an ISO date, and the client
    // is the one typeProcess chose.
    EXPECT_EQ(designs(QStringLiteral("nat_número_desenho = 'DI 1234567-9' AND Número_RPI = 1750 "
                                     "AND data_depósito = '2004-03-05' AND Código_Cliente = 1")),
              1);
    // The eight Histórico rows come from the inclusion alone, since the database starts empty of
    // processes. After the inclusion the form is emptied, and the selector's record source holds
    // the new process.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Histórico")).toInt(), 8);
    EXPECT_TRUE(w->Desenho->text().isEmpty());
    EXPECT_TRUE(w->Cliente->text().isEmpty());
    EXPECT_EQ(w->Desenhos.recordCount(), 1);
}

TEST_F(DesignWindowTest, IncludeRefusesInItsOrder)
{
    open();
    // Each row repairs the fault of the row before it, so the message checked is always the first
    // check the window fails. The table therefore pins down the order of the checks: number,
    // client, nature, check digit (12345678 against the valid 12345679), filing date, then the
    // grant against the process type.
    struct Case {
        const char* nature;
        const char* number;
        const char* client;
        const char* filing;
        const char* grant;
        const char* message;
    };
    const Case cases[] = {
        {"DI", "", "1", "", "", "Número do Processo de Desenho Industrial é obrigatório."},
        {"DI", "12345679", "", "", "", "Nome do Cliente é obrigatório."},
        {"PI", "12345679", "1", "", "", "Natureza inválida !"},
        {"DI", "12345678", "1", "", "", "Número do Processo com dígito de verificação errado !"},
        {"DI", "12345679", "1", "", "", "Data de Depósito é obrigatória."},
        {"DI", "12345679", "1", "05/03/2004", "01/01/2000", "Se existe Data de Concessão, Tipo do Processo deve ser REGISTRO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        w->Natureza->setText(QString::fromUtf8(c.nature));
        w->Desenho->setText(QString::fromUtf8(c.number));
        // setBoundText is used for the client combo, where setText would not do.
        w->Cliente->setBoundText(QString::fromUtf8(c.client));
        w->DataProc[1]->setText(QString::fromUtf8(c.filing));
        w->DataProc[2]->setText(QString::fromUtf8(c.grant));
        // The messages are cleared so that front() is this click's first message.
        services.clearMessages();
        click(w->Incluir);
        // This is ASSERT rather than EXPECT, because front() on an empty list must not be reached.
        ASSERT_FALSE(services.messages().empty());
        EXPECT_EQ(services.messages().front().text, QString::fromUtf8(c.message));
        EXPECT_EQ(designs(), 0);
    }
    // A grant before 15/05/1997 is refused after the date questions.
    w->Natureza->setText(QStringLiteral("DI"));
    w->Tipo_Desenho->setCurrentText(QStringLiteral("REG"));
    w->DataProc[2]->setText(QStringLiteral("14/05/1997"));
    w->DataProc[3]->setText(QStringLiteral("01/01/2001"));
    services.clearMessages();
    click(w->Incluir);
    EXPECT_EQ(services.messageTexts(),
              QStringList({QStringLiteral("Data de Vigência calculada é diferente da cadastrada! Recalcula ?"),
                           QStringLiteral("Processos com data de Concessão anterior a 15/05/1997 devem ser "
                                          "cadastrados como Patentes !")}));
    EXPECT_EQ(designs(), 0);
}

TEST_F(DesignWindowTest, SelectingShowsTheProcessAndItsNextPayment)
{
    open();
    include(QStringLiteral("12345679"));
    select(QStringLiteral("12345679"));
    EXPECT_EQ(w->Desenho->text(), QStringLiteral("12345679"));
    EXPECT_EQ(w->Cliente->text(), QStringLiteral("ACME"));
    EXPECT_EQ(w->DesenhoLabel->text(), QStringLiteral("DI - 12345679"));
    EXPECT_EQ(w->DataProc[1]->text(), QStringLiteral("05/03/2004"));
    // The payment boxes come back once a process with a filing date is loaded, and the
    // next-payment fields are filled from it.
    EXPECT_FALSE(w->dtpgq[0]->isHidden());
    EXPECT_FALSE(w->DescPag->text().isEmpty());
    EXPECT_FALSE(w->DatPag->text().isEmpty());
    // Clearing also empties the next payment.
    click(w->Limpar);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Limpar todos os campos?"));
    EXPECT_TRUE(w->DescPag->text().isEmpty());
    EXPECT_TRUE(w->Desenho->text().isEmpty());
}

// The next-payment box shows the fee grid's window (see walkNextPaymentBox).
TEST_F(DesignWindowTest, TheNextPaymentBoxShowsTheGridsWindow)
{
    open();
    // The filing date 30/11/2020 replaces the default. The first expected pair is that date moved
    // four years, 30/11/2024, then five years less a day, 29/11/2025.
    typeProcess(QStringLiteral("12345679"), QStringLiteral("30/11/2020"));
    click(w->Incluir);
    ASSERT_EQ(services.lastMessage().text, QStringLiteral("DI-12345679 foi incluído com sucesso !"));
    // The lambdas read the boxes from w each time the walk calls them.
    const FirstFee second{QStringLiteral("12345679"), QStringLiteral("DI 1234567-9"), 21,
                          QStringLiteral("Quinquênio 2"), [this] { return w->diq[0]; }, [this] { return w->psmq[0]; }};
    walkNextPaymentBox(second, QStringLiteral("Recalcula datas e prazos de quinquênios e prorrogações ?"),
                       {{"30/11/2024", "29/11/2025"},
                        "29/02/2020",
                        {"29/02/2024", "27/02/2025"},
                        "2025-02-26",
                        "Quinquênio 2 entre 28/02/2024 e 26/02/2025",
                        "31/01/2020",
                        {"31/01/2024", "30/01/2025"}});
}

TEST_F(DesignWindowTest, SaveWritesAndRenumbersAProvisionalNumber)
{
    open();
    // An ND number is provisional, so the save may replace it with the definitive 12345679. The
    // recalculation question is answered No, yet the save still runs.
    include(QStringLiteral("ND123456"));
    select(QStringLiteral("ND123456"));
    w->Título->setText(QStringLiteral("Garrafa"));
    w->Desenho->setText(QStringLiteral("12345679"));
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(),
              QStringList({QStringLiteral("Recalcula datas e prazos de quinquênios e prorrogações ?"),
                           QStringLiteral("Alterações executadas!")}));
    EXPECT_EQ(designs(QStringLiteral("Número_desenho = '12345679' AND nat_número_desenho = 'DI 1234567-9' "
                                     "AND Título = 'Garrafa'")),
              1);
    // The eight history rows follow the process to its new number.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Histórico WHERE nat_número_patente = 'DI 1234567-9'"))
                  .toInt(),
              8);
    // Because the window was opened from the menu, the selector is emptied after the save.
    EXPECT_TRUE(w->Selec_Desenho->text().isEmpty()); // opened from the menu: cleared

    // A definitive number cannot change.
    select(QStringLiteral("12345679"));
    w->Desenho->setText(QStringLiteral("23456781"));
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Número do Processo não pode ser alterado!")}));
}

TEST_F(DesignWindowTest, TheFolderIsStoredAndDeleteInItsBoxEmptiesIt)
{
    // The folder must exist in Pastas before the window can take P-7.
    db().execute(QStringLiteral("INSERT INTO Pastas (CodPasta, DescPasta) VALUES ('P-7', 'Sétima')"));
    open();
    include(QStringLiteral("12345679"));
    select(QStringLiteral("12345679"));
    w->SelPasta->setText(QStringLiteral("P-7"));
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    EXPECT_EQ(designs(QStringLiteral("CodPasta = 'P-7'")), 1);
    // The folder is written both to the process row and to PatentesDesenhos.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CodPasta FROM PatentesDesenhos")).toString(), QStringLiteral("P-7"));

    select(QStringLiteral("12345679"));
    EXPECT_EQ(w->SelPasta->text(), QStringLiteral("P-7"));
    w->SelPasta->setFocus();
    // The Delete key empties the folder box, and the following save stores NULL rather than an
    // empty code.
    QTest::keyClick(w->SelPasta, Qt::Key_Delete);
    EXPECT_TRUE(w->SelPasta->text().isEmpty());
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    EXPECT_EQ(designs(QStringLiteral("CodPasta IS NULL")), 1);
}

TEST_F(DesignWindowTest, AnotherStationsClassificationIsNeverOverwrittenNorDeleted)
{
    open();
    include(QStringLiteral("12345679"));
    select(QStringLiteral("12345679"));
    // Another station adds a classification after this window loaded the process, so the window's
    // copy is stale when the save begins.
    otherStation(QStringLiteral("INSERT INTO ClassificDesenhos (Nat_Número_Desenho, classificação) "
                                "VALUES ('DI 1234567-9', '09-01')"));
    w->Terceiro->setValue(1);
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    ASSERT_GE(services.messages().size(), 2u);
    // The row-changed notice comes second to last. The save is abandoned: the other station's
    // classification survives, desenho_terceiro stays 0, and ClassificTemp is reloaded with that
    // classification.
    EXPECT_EQ(services.messages().at(services.messages().size() - 2).text, db::rowChangedMessage());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ClassificDesenhos")).toInt(), 1);
    EXPECT_EQ(designs(QStringLiteral("desenho_terceiro = 0")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT classificação FROM ClassificTemp")).toString(), QStringLiteral("09-01"));
    EXPECT_EQ(w->Terceiro->value(), 1); // the user's tick, kept over the reload

    // The process is marked inactive directly, so that Excluir gets past the check on active
    // processes before the other station deletes the classification.
    db().execute(QStringLiteral("UPDATE DesenhoIndustrial SET processo_desativo = 1"));
    select(QStringLiteral("12345679"));
    otherStation(QStringLiteral("DELETE FROM ClassificDesenhos"));
    services.clearMessages();
    click(w->Excluir);
    // The delete stops at the row-changed notice alone, so the process survives and no delete
    // question is asked.
    EXPECT_EQ(services.messageTexts(), QStringList({db::rowChangedMessage()}));
    EXPECT_EQ(designs(), 1);
}

TEST_F(DesignWindowTest, SaveOverARowAnotherStationChangedTellsAndReloads)
{
    open();
    include(QStringLiteral("12345679"));
    select(QStringLiteral("12345679"));
    otherStation(QStringLiteral("UPDATE DesenhoIndustrial SET Título = 'da outra'"));
    w->Título->setText(QStringLiteral("minha"));
    // The clipboard is cleared so the check at the end proves that the window itself put the
    // user's lost title there.
    QApplication::clipboard()->clear();
    click(w->AlterarDados);
    ASSERT_GE(services.messages().size(), 2u);
    // After the row-changed notice, the last message names the fields the other station also
    // changed. The stored and the shown title are both the other station's.
    EXPECT_EQ(services.messages().at(services.messages().size() - 2).text, db::rowChangedMessage());
    EXPECT_TRUE(services.lastMessage().text.contains(QStringLiteral("O outro usuário também alterou Título")))
        << services.lastMessage().text.toStdString();
    EXPECT_EQ(designs(QStringLiteral("Título = 'da outra'")), 1);
    EXPECT_EQ(w->Título->text(), QStringLiteral("da outra"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("minha"));

    // Nor is a process deleted, nor the question asked, over another's change.
    otherStation(QStringLiteral("UPDATE DesenhoIndustrial SET processo_desativo = 1, Título = 'de novo'"));
    w->Desenho_Desativo->setValue(1);
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList({db::rowChangedMessage()}));
    EXPECT_EQ(designs(), 1);
    // The refusal reloads the row, so the other station's new title is shown.
    EXPECT_EQ(w->Título->text(), QStringLiteral("de novo"));
}

TEST_F(DesignWindowTest, DeleteTakesTheSelectorsProcessAndOnlyAnInactiveOne)
{
    open();
    include(QStringLiteral("12345679"));
    select(QStringLiteral("12345679"));
    // An active process is refused before any question is asked.
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Processo ativo não pode ser excluído !")}));
    w->Desenho_Desativo->setValue(1);
    // The question names 12345679 rather than 99999999, so the delete takes its number from the
    // selector, not from the number box. The first answer, No, leaves the row in place.
    w->Desenho->setText(QStringLiteral("99999999"));
    services.clearMessages();
    services.answerNext(ui::Answer::No);
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Exclui Processo 12345679 ?")}));
    EXPECT_EQ(designs(), 1);
    services.clearMessages();
    // With the default answer the process is deleted, together with its Histórico and
    // PatentesDesenhos rows, and the selector loses it.
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(),
              QStringList({QStringLiteral("Exclui Processo 12345679 ?"), QStringLiteral("Processo excluído !")}));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Exclusão Processos"));
    EXPECT_EQ(designs(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Histórico")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM PatentesDesenhos")).toInt(), 0);
    EXPECT_EQ(w->Desenhos.recordCount(), 0);
}

// With no process shown, a nature only narrows the selector: what was
// typed stays.
TEST_F(DesignWindowTest, ANatureTakenWithNoProcessShownOnlyNarrowsTheSelector)
{
    // A row is inserted directly under nature 30, so the selector has exactly one process of that
    // nature to narrow to.
    db().execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho) VALUES ('30', '20030000017')"));
    open();
    w->Título->setText(QStringLiteral("rascunho"));
    w->Natureza->setText(QStringLiteral("30"));
    // runValidate triggers the nature check as leaving the box would. The draft title typed before
    // it survives.
    EXPECT_TRUE(w->Natureza->runValidate());
    EXPECT_EQ(w->Desenhos.recordCount(), 1);
    EXPECT_EQ(w->Título->text(), QStringLiteral("rascunho"));
}

TEST_F(DesignWindowTest, DateBoxesRefuseWhatIsNoDate)
{
    open();
    struct Case {
        ui::DateBox* box;
        const char* message;
        const char* title;
    };
    // 31/04/2004 does not exist, since April has 30 days. An empty title in a row means the title
    // is not checked.
    const Case cases[] = {{w->DataProc[2], "Data de Concessão inválida !", ""},
                          {w->Data_Providência, "Data inválida !", ""},
                          {w->dtpgq[2], "Data de Pagamento inválida !", "Data de Pagamento"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        services.clearMessages();
        c.box->setText(QStringLiteral("31/04/2004"));
        EXPECT_FALSE(c.box->runValidate());
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.lastMessage().text, QString::fromUtf8(c.message));
        if (*c.title) {
            EXPECT_EQ(services.lastMessage().title, QString::fromUtf8(c.title));
        }
        // The refused date is emptied from the box before the next case.
        c.box->setText({});
    }
}

TEST_F(DesignWindowTest, TheKeyBoxShowsTheKeyOnTheClassificationTab)
{
    open();
    // The key is built from nature 30 and number 20030000017 as year 2003, serial 000001 and check
    // digit 7, giving "30 2003 000001-7". It is shown after a double click on the tab widget while
    // tab 2 is current.
    w->Natureza->setText(QStringLiteral("30"));
    w->Desenho->setText(QStringLiteral("20030000017"));
    w->SSTab1->setTab(2);
    emit w->SSTab1->dblClick();
    EXPECT_EQ(w->Desenho1->text(), QStringLiteral("30 2003 000001-7"));
}

// Where `c` stands in `window`, as "x,y w×h".
std::string placeIn(const QWidget* c, const QWidget* window)
{
    // mapTo from the origin gives the control's top-left corner in window coordinates, so a move
    // anywhere up its parent chain shows up in the result.
    const QPoint at = c->mapTo(window, QPoint());
    return QStringLiteral("%1,%2 %3×%4").arg(at.x()).arg(at.y()).arg(c->width()).arg(c->height()).toStdString();
}

// Each visible control of the window and where it stands in it.
std::map<QWidget*, std::string> placesOf(QWidget* window)
{
    std::map<QWidget*, std::string> places;
    // findChildren searches the whole tree. Only editable or clickable kinds count, so labels and
    // containers whose text or size changes are ignored, and so are hidden controls.
    for (QWidget* c : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                             qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractItemView*>(c) ||
                             qobject_cast<QPlainTextEdit*>(c);
        if (control && c->isVisible())
            places[c] = placeIn(c, window);
    }
    return places;
}

// The payment boxes of the fee tab appear with a filing date and go with a
// cleared window; the fee windows beside them stay where they were.
TEST_F(DesignWindowTest, ThePaymentBoxesOfTheFeeTabMoveNoOtherBox)
{
    open();
    // processEvents lets the layout settle on the fee tab before anything is measured.
    w->SSTab1->setTab(3);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->dtpgq[0]->isHidden());
    const QSize size = w->size();
    const std::map<QWidget*, std::string> before = placesOf(w);
    // Only controls visible before the change are checked. The payment boxes that appear are not
    // in the map, so only their neighbours and the window's size must stay as they were.
    const auto expectUnmoved = [&] {
        EXPECT_EQ(w->size(), size);
        for (const auto& [c, place] : before)
            EXPECT_EQ(placeIn(c, w), place) << c->objectName().toStdString();
    };
    typeProcess(QStringLiteral("12345679"));
    QCoreApplication::processEvents();
    ASSERT_FALSE(w->dtpgq[0]->isHidden());
    expectUnmoved();
    // LimpaCampos is called directly, so no clear question is asked.
    w->LimpaCampos();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->dtpgp[2]->isHidden());
    expectUnmoved();
}

// Showing a process names it over the tabs; the tabs stay where they were.
TEST_F(DesignWindowTest, ShowingAProcessMovesNoBox)
{
    open();
    include(QStringLiteral("12345679"));
    QCoreApplication::processEvents();
    // The label is empty before the select and filled after it, so any move caused by its new text
    // would be caught.
    ASSERT_TRUE(w->DesenhoLabel->text().isEmpty());
    const QSize size = w->size();
    const std::map<QWidget*, std::string> before = placesOf(w);
    select(QStringLiteral("12345679"));
    QCoreApplication::processEvents();
    ASSERT_FALSE(w->DesenhoLabel->text().isEmpty());
    EXPECT_EQ(w->size(), size);
    for (const auto& [c, place] : before)
        EXPECT_EQ(placeIn(c, w), place) << c->objectName().toStdString();
}

// Tab walks the general tab as it reads: the process and its parties, the
// dates and the situation, then the priorities and the next payment.
TEST_F(DesignWindowTest, TabFollowsTheColumnsOfTheGeneralTab)
{
    open();
    // Array controls are named with their index in parentheses, as in DataProc(0).
    const QStringList reading{
        QStringLiteral("Natureza"),      QStringLiteral("Selec_Desenho"),    QStringLiteral("Desenho"),
        QStringLiteral("Cliente"),       QStringLiteral("Titular"),          QStringLiteral("Escritório"),
        QStringLiteral("SelPasta"),      QStringLiteral("Tipo_Desenho"),     QStringLiteral("Terceiro"),
        QStringLiteral("Desenho_Desativo"), QStringLiteral("AgendaInicio"),  QStringLiteral("DataProc(0)"),
        QStringLiteral("DataProc(5)"),   QStringLiteral("Número_RPI"),       QStringLiteral("Data_Providência"),
        QStringLiteral("GridPriorTemp"), QStringLiteral("DatPag"),           QStringLiteral("DescPag"),
        QStringLiteral("Incluir")};
    // The named controls in the order the focus chain reaches them.
    QStringList reached;
    QWidget* start = w->Natureza;
    // The walk goes round the circular focus chain from Natureza until it reaches Natureza again.
    // It keeps each listed name at its first visit and skips unlisted controls. Natureza is
    // prepended because the loop starts one step past it.
    for (QWidget* c = start->nextInFocusChain(); c != start; c = c->nextInFocusChain())
        if (reading.contains(c->objectName()) && !reached.contains(c->objectName()))
            reached << c->objectName();
    reached.prepend(start->objectName());
    EXPECT_EQ(reached.join(u' ').toStdString(), reading.join(u' ').toStdString());
}

// Every grid of the window shows all its columns without scrolling sideways,
// each on its own tab.
TEST_F(DesignWindowTest, EveryGridShowsAllItsColumns)
{
    open();
    // Tabs 0 and 2 are checked. Only the grids visible on the current tab are measured, and a
    // scroll-bar maximum of 0 means every column fits.
    for (int tab : {0, 2}) {
        w->SSTab1->setTab(tab);
        QCoreApplication::processEvents();
        for (ui::DataGrid* grid : w->findChildren<ui::DataGrid*>()) {
            if (grid->isVisible()) {
                EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << grid->objectName().toStdString();
            }
        }
    }
}

} // namespace

namespace {

// A collision class refused when the user clicks another tab: the tab does
// not change, the class stays as typed with the focus in it.
TEST_F(DesignWindowTest, ARefusedClassKeepsItsTabAndTheFocus)
{
    open();
    w->Desenho->setText(QStringLiteral("00123455"));
    // The page holding the grid is looked up rather than fixed. Page 0 is excluded, so the later
    // click on tab 0 is a real change of tab.
    auto* grid = w->findChild<ui::DataGrid*>(QStringLiteral("GridRaizesDes"));
    ASSERT_NE(grid, nullptr);
    int page = -1;
    for (int i = 0; i < w->SSTab1->count(); ++i) {
        if (w->SSTab1->widget(i)->isAncestorOf(grid))
            page = i;
    }
    ASSERT_GT(page, 0);
    w->SSTab1->setTab(page);
    QApplication::processEvents();
    // Row recordCount is one past the last record, the grid's new-record line, and the click opens
    // its editor in column 1.
    const QModelIndex line = grid->model()->index(grid->dataSource()->recordCount(), 1);
    test::clickAt(grid->viewport(), grid->visualRect(line).center());
    // The code has 13 characters, one more than the limit of 12.
    const QString typed = QStringLiteral("B01B12345678X");
    test::typeText(typed);
    QTabBar* bar = w->SSTab1->tabBar();
    // Leaving for tab 0 triggers the class check, which refuses the code. The tab stays on the
    // grid's page, and the focus stays in the editor with the full text kept.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("Código da classificação não pode ter mais de 12 caracteres !")});
    EXPECT_EQ(w->SSTab1->tab(), page);
    EXPECT_TRUE(test::focusIn(grid));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), typed);
    // Nothing is written to PchaveTemp for a refused class.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM PchaveTemp")).toInt(), 0);
}

} // namespace

// A design shown, its title typed on "Descrição e Observações", then "Dados
// Gerais" chosen (with or without Sair's question answered Cancelar): the
// next key replaces nothing, and the situation clicked into selects its
// text.
TEST_F(DesignWindowTest, AChosenTabLeavesNoTextForTheNextKeyToReplace)
{
    open();
    include(QStringLiteral("12345679"));
    select(QStringLiteral("12345679"));
    // The situation is given a text that differs from the stored one, and the shared helper checks
    // the tab change with and without Sair's question.
    w->Situação->setText(QStringLiteral("Em exame55"));
    test::expectAChosenTabReplacesNothing(w->SSTab1, w->Título, w->Situação, w->Sair);
}
