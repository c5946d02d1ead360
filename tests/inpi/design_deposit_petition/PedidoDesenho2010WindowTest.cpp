/*
 * Drives the design-deposit request window through its fixture. open() registers the design
 * petition forms before opening, stored() reads one column of the row with a given name, and
 * claimPriority() ticks Prioridade and fills the first priority line. After each click the tests
 * compare the window's boxes, the services message log and the PedidoDepósitoDesenho table. Some
 * rows are written through other, so the window meets data it did not save. The tests cover
 * defaults and validation, which blocks are stored or kept while hidden, layout and tab order,
 * reloading when the window is reactivated, conflicts with a changed row, and the 84-column print
 * file read back with mergeFileCells.
 */
#include "MergeFileCells.h"
#include "RequestWindowFixture.h"

#include "inpi/design_deposit_petition/DesignDepositPetitionForms.h"
#include "inpi/design_deposit_petition/DesignRequests.h"
#include "inpi/design_deposit_petition/frmPedidoDesenho2010.h"
#include "platform/ui/RealMessageBoxes.h"
#include "support/KeysOnABox.h"

#include <QDir>
#include <QFile>

#include <map>

using namespace orv;

namespace {

const QString Title = QStringLiteral("Pedido de Registro de Desenho Industrial");
const QString Table = QStringLiteral("PedidoDepósitoDesenho");

class DesignRequestWindowTest : public test::RequestWindowTest<frmPedidoDesenho2010> {
protected:
    void open()
    {
        // The forms are registered before RequestWindowTest::open opens the window by name.
        registerDesignDepositPetitionForms(*g);
        RequestWindowTest::open(QStringLiteral("frmPedidoDesenho2010"));
    }
    void saveAs(const QString& nome, const QString& título)
    {
        type(QStringLiteral("Nome"), nome);
        type(QStringLiteral("Título"), título);
        click(w->Gravar);
    }
    QVariant stored(const QString& f, const QString& nome)
    {
        // Rows are found by exact Nome, so each test gives each of its requests a different name.
        return field(Table, f, QStringLiteral("Nome = ?"), {nome});
    }
    void claimPriority(const QString& number)
    {
        // Prioridade is ticked first so the priority line is shown. The country goes in through
        // setBoundText rather than by typing.
        w->Prioridade->setValue(1);
        w->Country[0]->setBoundText(QStringLiteral("DE"));
        type(QStringLiteral("NumDep(0)"), number);
        type(QStringLiteral("DataDep(0)"), QStringLiteral("1/2/2013"));
    }
};

TEST_F(DesignRequestWindowTest, OpensWithItsDefaultsAndSavesEveryBlockFromItsBoxes)
{
    open();
    // On open the country is BR, the first secrecy option is chosen, and the priority and document
    // blocks are hidden with a zero sheet total.
    EXPECT_EQ(w->País->boundText(), QStringLiteral("BR"));
    EXPECT_TRUE(w->Sigilo[0]->value());
    EXPECT_EQ(w->Prioridade->value(), 0);
    EXPECT_TRUE(w->Country[0]->isHidden());
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("AnexoPrior"))->isHidden());
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("0"));

    // An empty save is refused on the applicant's name first, then on the title, with focus moved
    // to Título.
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Nome do Depositante não pode ficar em branco ! ")});
    EXPECT_EQ(services.lastMessage().title, Title);
    type(QStringLiteral("Nome"), QStringLiteral("Acme"));
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(lastText(), QStringLiteral(" Título do Desenho não pode ficar em branco ! "));
    EXPECT_EQ(QApplication::focusWidget(), w->Título);

    type(QStringLiteral("Título"), QStringLiteral("Garrafa"));
    // UF and UFAutor are both typed in lower case, but only UF is stored upper-cased, as the row
    // checks below show.
    type(QStringLiteral("UF"), QStringLiteral("sp"));
    type(QStringLiteral("UFAutor"), QStringLiteral("rj"));
    type(QStringLiteral("Bairro"), QStringLiteral("Centro"));
    // Never left before the save: still stored in upper case.
    w->Lugar->setText(QStringLiteral("são paulo"));
    w->Sigilo[1]->setValue(true);
    w->PessoaFísica[0]->setValue(true);
    claimPriority(QStringLiteral("DE 1"));
    // Tab 2 holds the document marks and their sheet counts.
    w->SSTab1->setTab(2);
    w->Documento[3]->setValue(1);
    type(QStringLiteral("Fls(3)"), QStringLiteral("3"));
    w->Documento[7]->setValue(1);
    // Ticking the last document moves focus to OutrosDocs.
    EXPECT_EQ(QApplication::focusWidget(), w->OutrosDocs);
    type(QStringLiteral("Fls(7)"), QStringLiteral("2"));
    // TotFls sums the counts typed so far: 3 + 2 = 5.
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("5"));
    services.clearMessages();
    // Cancel on the confirmation leaves the table empty. The next click, with no answer queued,
    // saves.
    services.answerNext(ui::Answer::Cancel);
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Salvar Pedido de Registro de Desenho?")});
    EXPECT_EQ(rows(Table), 0);
    click(w->Gravar);
    EXPECT_EQ(lastText(), QStringLiteral(" Pedido incluído com sucesso."));

    // código_registro 1 is the number given to the first saved request.
    const auto row = db::findRowImage(db(), Table, QStringLiteral("código_registro = 1"), {});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("UF")).toString(), QStringLiteral("SP"));
    EXPECT_EQ(row->value(QStringLiteral("UFAutor")).toString(), QStringLiteral("rj"));
    EXPECT_EQ(row->value(QStringLiteral("Bairro")).toString(), QStringLiteral("Centro"));
    EXPECT_EQ(row->value(QStringLiteral("Lugar")).toString(), QStringLiteral("SÃO PAULO"));
    // The second secrecy option stores 0, and the first applicant kind stores 1.
    EXPECT_EQ(row->value(QStringLiteral("Sigilo")).toInt(), 0);
    EXPECT_EQ(row->value(QStringLiteral("PessoaFísica")).toInt(), 1);
    EXPECT_EQ(row->value(QStringLiteral("país1")).toString(), QStringLiteral("DE"));
    // A priority date typed day first is stored in ISO form.
    EXPECT_EQ(row->value(QStringLiteral("DataDepósito1")).toString(), QStringLiteral("2013-02-01"));
    EXPECT_EQ(row->value(QStringLiteral("flsrelatdescritivo")).toInt(), 3);
    EXPECT_EQ(row->value(QStringLiteral("totalfls")).toInt(), 5);
    EXPECT_TRUE(row->value(QStringLiteral("DataLocal")).isNull());

    // Same applicant in another case and same title: one request, its number kept.
    type(QStringLiteral("Nome"), QStringLiteral("ACME"));
    click(w->Gravar);
    EXPECT_EQ(rows(Table), 1);
    EXPECT_EQ(field(Table, QStringLiteral("código_registro")).toInt(), 1);
}

TEST_F(DesignRequestWindowTest, PrioritiesAreWrittenOnlyWhileClaimedAndLoadWhateverTheMark)
{
    open();
    type(QStringLiteral("Nome"), QStringLiteral("Acme"));
    claimPriority(QStringLiteral("DE 1"));
    type(QStringLiteral("Título"), QStringLiteral("Garrafa"));
    click(w->Gravar);
    ASSERT_EQ(w->Nome->text(), QStringLiteral("Acme"));

    // Saved again without the claim: the old priorities stay in the row.
    w->Prioridade->setValue(0);
    // Unticking the claim hides the priority block, dates included.
    EXPECT_TRUE(w->DataDep[0]->isHidden());
    // Typed into a hidden box. It must not reach the row while the claim is off.
    type(QStringLiteral("NumDep(0)"), QStringLiteral("changed"));
    click(w->Gravar);
    EXPECT_EQ(stored(QStringLiteral("Prioridade"), QStringLiteral("Acme")).toInt(), 0);
    EXPECT_EQ(stored(QStringLiteral("numdepósito1"), QStringLiteral("Acme")).toString(), QStringLiteral("DE 1"));

    // Loaded back: mark clear, block hidden, the old values inside it.
    w->GridRegExist->takeFocus();
    EXPECT_EQ(w->Prioridade->value(), 0);
    EXPECT_TRUE(w->Country[0]->isHidden());
    EXPECT_EQ(textOf(QStringLiteral("NumDep(0)")), QStringLiteral("DE 1"));
    // Ticking again shows the values that were loaded while the block was hidden.
    w->Prioridade->setValue(1);
    EXPECT_FALSE(w->Country[0]->isHidden());
    EXPECT_EQ(w->Country[0]->boundText(), QStringLiteral("DE"));

    // A new request without the claim leaves the priorities null and loads them empty.
    click(w->Limpar);
    type(QStringLiteral("Nome"), QStringLiteral("Beta"));
    type(QStringLiteral("Título"), QStringLiteral("Copo"));
    click(w->Gravar);
    EXPECT_TRUE(stored(QStringLiteral("numdepósito1"), QStringLiteral("Beta")).isNull());
    EXPECT_TRUE(stored(QStringLiteral("país1"), QStringLiteral("Beta")).isNull());
    // Row 1 is the second request saved, named Beta.
    w->GridRegExist->setCurrentCell(1, 0);
    ASSERT_EQ(w->Nome->text(), QStringLiteral("Beta"));
    EXPECT_TRUE(textOf(QStringLiteral("NumDep(0)")).isEmpty());
    EXPECT_TRUE(w->Country[0]->text().isEmpty());
}

// What a tick shows has its place kept while hidden: claiming priorities or
// marking documents moves no other box, so a click lands where it is aimed.
TEST_F(DesignRequestWindowTest, TickingAClaimOrADocumentMovesNoOtherBox)
{
    open();
    QCoreApplication::processEvents();
    const QSize size = w->size();
    // Each entry names the tab that holds the mark, the mark to flip and one box that mark shows.
    struct Tick {
        int page;
        ui::CheckBox* mark;
        QWidget* shown;
    };
    const std::vector<Tick> ticks{{0, w->Prioridade, w->Country[1]},
                                  {2, w->Documento[0], w->Fls[0]},
                                  {2, w->Documento[3], w->Fls[3]},
                                  {2, w->Documento[7], w->OutrosDocs}};
    for (const Tick& t : ticks) {
        w->SSTab1->setTab(t.page);
        QCoreApplication::processEvents();
        std::map<QWidget*, QPoint> places;
        // Every widget visible on that tab is recorded, not a chosen few, so any shift is caught.
        for (QWidget* box : w->findChildren<QWidget*>())
            if (box->isVisible())
                places[box] = box->mapTo(w, QPoint());
        for (int mark : {1, 0, 1}) {
            t.mark->setValue(mark);
            QCoreApplication::processEvents();
            EXPECT_EQ(t.shown->isVisible(), mark == 1) << t.shown->objectName().toStdString();
            EXPECT_EQ(w->size(), size);
            for (const auto& [box, place] : places)
                EXPECT_EQ(box->mapTo(w, QPoint()), place) << box->objectName().toStdString();
        }
    }
}

// Tab goes through each frame as it reads: a box laid beside another is
// reached right after it.
TEST_F(DesignRequestWindowTest, TabFollowsTheBoxesAsTheyStand)
{
    open();
    w->SSTab1->setTab(1);
    QCoreApplication::processEvents();
    // tabsFrom is expected to return the names of the next boxes that Tab reaches from the named
    // one, in order.
    EXPECT_EQ(tabsFrom(QStringLiteral("NacionAutor"), 2),
              (QStringList{QStringLiteral("PaísAutor"), QStringLiteral("EnderAutor")}));
    EXPECT_EQ(tabsFrom(QStringLiteral("CEPProc"), 3),
              (QStringList{QStringLiteral("UFProc"), QStringLiteral("TelefProc"), QStringLiteral("faxProc")}));
    EXPECT_EQ(tabsFrom(QStringLiteral("EmailProc"), 2),
              (QStringList{QStringLiteral("Lugar"), QStringLiteral("DataLocal")}));
}

TEST_F(DesignRequestWindowTest, LoadingSelectsOneOptionOfEachPairAndNeverKeepsTheLastRequests)
{
    // Row A has Sigilo, PessoaFísica and AnexoPrior at 1, and a null País. Row B has them at 0 and
    // has no AnexoPrior value.
    other->execute(QStringLiteral("INSERT INTO PedidoDepósitoDesenho (Nome, Título, Sigilo, PessoaFísica, CPFAutor, "
                                  "AnexoPrior, País) VALUES ('A', 'T', 1, 1, '111', 1, NULL)"));
    other->execute(QStringLiteral("INSERT INTO PedidoDepósitoDesenho (Nome, Título, Sigilo, PessoaFísica, CPFAutor) "
                                  "VALUES ('B', 'T', 0, 0, '222')"));
    open();
    // Giving the grid focus loads its first row, A.
    w->GridRegExist->takeFocus();
    ASSERT_EQ(w->Nome->text(), QStringLiteral("A"));
    // A stored 1 selects the first option of each pair, and 0 selects the second, which matches
    // how the first test saved them.
    EXPECT_TRUE(w->Sigilo[0]->value());
    EXPECT_TRUE(w->PessoaFísica[0]->value());
    // A null country shows empty, not the BR default.
    EXPECT_TRUE(w->País->text().isEmpty());
    EXPECT_EQ(check(QStringLiteral("AnexoPrior"))->value(), 1);

    w->GridRegExist->setCurrentCell(1, 0);
    ASSERT_EQ(w->Nome->text(), QStringLiteral("B"));
    EXPECT_TRUE(w->Sigilo[1]->value());
    EXPECT_FALSE(w->Sigilo[0]->value());
    EXPECT_TRUE(w->PessoaFísica[1]->value());
    EXPECT_EQ(textOf(QStringLiteral("CPFAutor")), QStringLiteral("222"));
    // B leaves AnexoPrior unset, yet the box reads 0, so A's tick was not carried over.
    EXPECT_EQ(check(QStringLiteral("AnexoPrior"))->value(), 0);
}

TEST_F(DesignRequestWindowTest, ClearEmptiesTheRequestButKeepsTheApplicantKindAndASecrecyNo)
{
    open();
    type(QStringLiteral("Bairro"), QStringLiteral("Centro"));
    type(QStringLiteral("UFAutor"), QStringLiteral("rj"));
    type(QStringLiteral("NacionAutor"), QStringLiteral("brasileira"));
    check(QStringLiteral("NãoDivulga"))->setValue(1);
    w->Prioridade->setValue(1);
    w->Documento[7]->setValue(1);
    type(QStringLiteral("OutrosDocs"), QStringLiteral("laudo"));
    w->PessoaFísica[1]->setValue(true);
    w->Sigilo[1]->setValue(true);
    w->País->setBoundText(QStringLiteral("DE"));
    // Cancel on the clear confirmation keeps every box as it was.
    services.answerNext(ui::Answer::Cancel);
    click(w->Limpar);
    EXPECT_EQ(textOf(QStringLiteral("Bairro")), QStringLiteral("Centro"));

    // The second Limpar, with no answer queued, clears.
    click(w->Limpar);
    EXPECT_EQ(services.lastMessage().title, Title);
    for (const char* box : {"Bairro", "UFAutor", "NacionAutor", "OutrosDocs"})
        EXPECT_TRUE(textOf(QString::fromUtf8(box)).isEmpty()) << box;
    EXPECT_EQ(check(QStringLiteral("NãoDivulga"))->value(), 0);
    EXPECT_EQ(w->Prioridade->value(), 0);
    EXPECT_TRUE(w->Country[0]->isHidden());
    EXPECT_TRUE(w->OutrosDocs->isHidden());
    // The clear refills DataLocal with the fixture's fixed day and puts País back to BR, instead
    // of leaving them empty.
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("09/07/2024"));
    EXPECT_EQ(w->País->boundText(), QStringLiteral("BR"));
    // The second option of each pair survives the clear.
    EXPECT_TRUE(w->PessoaFísica[1]->value());
    EXPECT_TRUE(w->Sigilo[1]->value());

    // "Sim" selected is unselected by the clear, leaving neither.
    w->Sigilo[0]->setValue(true);
    w->PessoaFísica[0]->setValue(true);
    click(w->Limpar);
    EXPECT_FALSE(w->Sigilo[0]->value());
    EXPECT_FALSE(w->Sigilo[1]->value());
    // The first applicant kind, unlike the first secrecy option, survives the clear.
    EXPECT_TRUE(w->PessoaFísica[0]->value());
}

TEST_F(DesignRequestWindowTest, ComingBackToTheWindowReloadsTheGridsRequestUnlessCleared)
{
    open();
    type(QStringLiteral("Nome"), QStringLiteral("Acme"));
    type(QStringLiteral("Título"), QStringLiteral("Garrafa"));
    click(w->Gravar);
    // The stored row changes through other after the save, while the window still shows the old
    // row.
    other->execute(QStringLiteral("UPDATE PedidoDepósitoDesenho SET Cidade = 'Recife' WHERE Nome = 'Acme'"));
    type(QStringLiteral("Cidade"), QStringLiteral("typed"));
    // Another window of the program takes the front, then gives way: what
    // the user typed and has not saved stays, and nothing is asked.
    ui::Form elsewhere(QStringLiteral("frmOutra"));
    elsewhere.showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    services.clearMessages();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(textOf(QStringLiteral("Cidade")), QStringLiteral("typed"));
    EXPECT_TRUE(services.messageTexts().isEmpty()) << services.messageTexts().join(u'|').toStdString();

    // Typed back as shown, nothing is unsaved: coming back reads the
    // request as it is now stored.
    type(QStringLiteral("Cidade"), QString());
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(textOf(QStringLiteral("Cidade")), QStringLiteral("Recife"));
    EXPECT_TRUE(services.messageTexts().isEmpty()) << services.messageTexts().join(u'|').toStdString();

    // After Limpar, coming back loads nothing, so the name stays empty.
    click(w->Limpar);
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->Nome->text().isEmpty());
}

TEST_F(DesignRequestWindowTest, ASaveOverARequestAnotherWorkstationChangedIsRefused)
{
    open();
    type(QStringLiteral("Nome"), QStringLiteral("Acme"));
    type(QStringLiteral("Título"), QStringLiteral("Garrafa"));
    click(w->Gravar);
    // The columns do not overlap: Autor is changed through other and Cidade in the window.
    other->execute(QStringLiteral("UPDATE PedidoDepósitoDesenho SET Autor = 'Outro' WHERE Nome = 'Acme'"));
    type(QStringLiteral("Cidade"), QStringLiteral("Recife"));
    services.clearMessages();
    click(w->Gravar);
    // Refused, then told what of the user's typing was kept and what was not.
    const QStringList told = services.messageTexts();
    ASSERT_EQ(told.size(), 3) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(told.mid(0, 2), (QStringList{QStringLiteral("Salvar Pedido de Registro de Desenho?"), db::rowChangedMessage()}));
    EXPECT_TRUE(told[2].startsWith(QStringLiteral("O registro é mostrado como está agora, com as suas alterações em"))) << told[2].toStdString();
    // The box only this user changed keeps what was typed, to be saved again knowingly.
    EXPECT_EQ(textOf(QStringLiteral("Cidade")), QStringLiteral("Recife"));
    EXPECT_EQ(field(Table, QStringLiteral("Autor")).toString(), QStringLiteral("Outro"));
    // The box changed only through other is refreshed to the stored value.
    EXPECT_EQ(textOf(QStringLiteral("Autor")), QStringLiteral("Outro"));
}

TEST_F(DesignRequestWindowTest, APriorityDateLeftWithNoDateMeetsARealBox)
{
    open();
    w->Prioridade->setValue(1);
    test::RealMessageBoxes boxes;
    // The thirty-first of February is not a calendar date.
    type(QStringLiteral("DataDep(0)"), QStringLiteral("31/02/2013"));
    // Clicking the next priority line forces the date box to be left.
    QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("NumDep(1)")), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data inválida !")});
    // Focus stays on the bad date so it can be corrected.
    EXPECT_EQ(w->focusWidget(), w->DataDep[0]);
}

TEST_F(DesignRequestWindowTest, AnEmptySheetCountIsStoredAsNoCountAndLoadsEmpty)
{
    open();
    type(QStringLiteral("Nome"), QStringLiteral("Acme"));
    type(QStringLiteral("Título"), QStringLiteral("Garrafa"));
    w->SSTab1->setTab(2);
    w->Documento[3]->setValue(1); // marked, its count left empty
    w->Documento[4]->setValue(1);
    type(QStringLiteral("Fls(4)"), QStringLiteral("0"));
    click(w->Gravar);
    // A marked document with an empty count stores null, the same as a document never marked.
    EXPECT_TRUE(db::isNull(stored(QStringLiteral("flsrelatdescritivo"), QStringLiteral("Acme"))));
    EXPECT_TRUE(db::isNull(stored(QStringLiteral("flsguia"), QStringLiteral("Acme")))); // never marked
    // An explicit 0 is stored as 0, not null.
    EXPECT_EQ(stored(QStringLiteral("flsreivindica"), QStringLiteral("Acme")).toInt(), 0);
    EXPECT_FALSE(db::isNull(stored(QStringLiteral("flsreivindica"), QStringLiteral("Acme"))));
    // No count was given except 0, so the total is 0.
    EXPECT_EQ(stored(QStringLiteral("totalfls"), QStringLiteral("Acme")).toInt(), 0);

    // On reload, the empty count and the 0 stay apart: one box is empty and the other shows "0".
    w->CarregaPedido(QString());
    EXPECT_EQ(w->Documento[3]->value(), 1);
    EXPECT_EQ(w->Fls[3]->text(), QString());
    EXPECT_EQ(w->Fls[4]->text(), QStringLiteral("0"));
}

TEST_F(DesignRequestWindowTest, ADividedRequestIsMarkedWhateverItsNumberReads)
{
    // Null and empty text print a space. Any other text, even "0" or "false", prints X.
    const std::pair<QVariant, const char*> cases[] = {{QVariant(), " "},
                                                      {QStringLiteral(""), " "},
                                                      {QStringLiteral("0"), "X"},
                                                      {QStringLiteral("false"), "X"},
                                                      {QStringLiteral("DI 123"), "X"}};
    for (const auto& [number, mark] : cases) {
        // The table is emptied between cases so printData sees exactly one row.
        db().execute(QStringLiteral("DELETE FROM PedidoDepósitoDesenho"));
        db().execute(QStringLiteral("INSERT INTO PedidoDepósitoDesenho (Nome, Título, NumPedDivisão, Selecionaimp) "
                                    "VALUES ('A', 'T', ?, 1)"),
                     {number});
        // The print data is built directly from the store, without going through the window.
        const inpi::PrintData data =
            inpi::printData(inpi::RequestStore(db(), inpi::designRequestTable()), inpi::designRequestPrintColumns());
        ASSERT_EQ(data.lines.size(), 1);
        EXPECT_EQ(data.lines[0].at(data.headers.indexOf(QStringLiteral("PD"))), QString::fromUtf8(mark))
            << number.toString().toStdString();
    }
}

TEST_F(DesignRequestWindowTest, PrintWritesEightyFourColumnsForTheMarkedRequests)
{
    // GerarArquivo writes into the txt folder under the fixture's folder, so that folder must
    // exist.
    QDir(folder).mkpath(QStringLiteral("txt"));
    const QString dataFile = QDir(folder).filePath(QStringLiteral("txt/PedidoDesenho.txt"));
    // Marked: a divided request with priorities, a secret, a physical person,
    // a document with its count, another with a count but no mark.
    other->execute(QStringLiteral(
        "INSERT INTO PedidoDepósitoDesenho (Nome, Título, NumPedDivisão, Prioridade, país1, DataDepósito1, Sigilo, "
        "NãoDivulga, PessoaFísica, AnexoDepositante, AnexoDeclara32, guia, flsguia, procuração, flsprocuração, "
        "totalfls, DataLocal, Selecionaimp) VALUES (?, 'T', '123', 1, 'DE', '2013-02-01', 1, 0, 1, "
        "1, 0, 1, 3, 0, 4, 3, '2024-07-09', 1)"),
        {QStringLiteral("A \"B\" \\ C")});
    // A marked row with a null division number, for the empty and unmarked cells.
    other->execute(QStringLiteral("INSERT INTO PedidoDepósitoDesenho (Nome, Título, NumPedDivisão, Selecionaimp) "
                                  "VALUES ('Plain', 'T', NULL, 1)"));
    // This row is not marked for printing, so the total below counts only 2.
    other->execute(QStringLiteral("INSERT INTO PedidoDepósitoDesenho (Nome, Título, Selecionaimp) VALUES ('Unmarked', 'T', 0)"));
    open();
    click(w->GerarArquivo);
    EXPECT_EQ(lastText(), QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 2"));
    const auto lines = test::mergeFileCells(dataFile);
    // One header line plus the two marked rows.
    ASSERT_EQ(lines.size(), 3u);
    const QList<QByteArray> header = lines[0];
    ASSERT_EQ(header.size(), 84);
    EXPECT_EQ(header.first(), "NomeTit");
    EXPECT_EQ(header.last(), "DataLocal");
    // The header name "AD" appears twice, and the two columns hold different values for the same
    // row.
    EXPECT_EQ(header[13], "AD");
    EXPECT_EQ(header[48], "AD");
    const QList<QByteArray> first = lines[1];
    ASSERT_EQ(first.size(), 84);
    EXPECT_EQ(first[0], "A \"\"B\"\" \\ C"); // the merge reader's quoting, backslash as it was
    EXPECT_EQ(first[13], "X");
    EXPECT_EQ(first[48], " ");
    // The division mark and its number.
    EXPECT_EQ(first[15], "X");
    EXPECT_EQ(first[16], "123");
    EXPECT_EQ(first[20], "X");
    EXPECT_EQ(first[21], " ");
    EXPECT_EQ(first[22], "DE");
    // The priority date is printed day first.
    EXPECT_EQ(first[24], "01/02/2013");
    EXPECT_EQ(first[29], "X");
    EXPECT_EQ(first[30], " ");
    EXPECT_EQ(first[31], " ");
    EXPECT_EQ(first[32], "X");
    EXPECT_EQ(header[62], "D1");
    EXPECT_EQ(first[62], "X");
    EXPECT_EQ(first[63], "X");
    EXPECT_EQ(first[64], " ");
    EXPECT_EQ(header[65], "Fl1");
    EXPECT_EQ(first[65], "3");
    EXPECT_EQ(first[66], " ");
    EXPECT_EQ(header[67], "Fl2");
    EXPECT_EQ(first[67], " "); // a count of a document not attached is not printed
    // totalfls is printed as stored.
    EXPECT_EQ(first[81], "3");
    EXPECT_EQ(first[83], "09/07/2024");
    const QList<QByteArray> plain = lines[2];
    EXPECT_EQ(plain[0], "Plain");
    EXPECT_EQ(plain[15], " ");
    // A null number prints an empty cell, not the space that an unticked mark prints.
    EXPECT_EQ(plain[16], "");
    EXPECT_EQ(plain[20], " ");
    EXPECT_EQ(plain[21], "X");
    EXPECT_EQ(plain[24], "");
}

// A holder or a priority country that names none is refused when Tab
// leaves it; Enter or Esc on the refusal's OK leaves it once. Left by a change of tab (a click or
// Alt+letter), it keeps its tab.
TEST_F(DesignRequestWindowTest, EnterOrEscOnARefusalsOkLeavesItOnce)
{
    open();
    // Prioridade is ticked so the Country[0] box is shown. The same two boxes, values and labels
    // go to all three helpers.
    w->Prioridade->setValue(1);
    test::expectEachRefusalLeftOnce({{w->Selec_Titular, "999", "Titular"}, {w->Country[0], "ZZ", "País"}});
    test::expectTypedAheadNeverAnswersARefusal({{w->Selec_Titular, "999", "Titular"}, {w->Country[0], "ZZ", "País"}});
    test::expectEachRefusalKeepsItsTab(w->SSTab1, {{w->Selec_Titular, "999", "Titular"}, {w->Country[0], "ZZ", "País"}});
}

} // namespace
