#include "RequestWindowFixture.h"

#include "inpi/patent_deposit/frmPedPatenteFQ001.h"
#include "platform/ui/RealMessageBoxes.h"
#include "support/KeysOnABox.h"

#include <QDir>
#include <QPointer>
#include <QFile>

#include <optional>

using namespace orv;

namespace {

const QString Title = QStringLiteral("Pedido de Patente ou de Certificado de Adição");
const QString Table = QStringLiteral("PedidoDepósitoPatente");

class FQ001WindowTest : public test::RequestWindowTest<frmPedPatenteFQ001> {
protected:
    void open() { RequestWindowTest::open(QStringLiteral("frmPedPatenteFQ001")); }
    void saveAs(const QString& nome, const QString& título)
    {
        type(QStringLiteral("Nome"), nome);
        type(QStringLiteral("Título"), título);
        click(w->Gravar);
    }
    void selectGridRow(int row)
    {
        w->GridRegExist->setCurrentCell(row, 0);
    }
};

TEST_F(FQ001WindowTest, SaveChecksNameThenTitleAsksAndStoresEveryFieldFromItsBox)
{
    open();
    EXPECT_EQ(w->País->boundText(), QStringLiteral("BR"));
    EXPECT_TRUE(w->Natureza[0]->value());
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->DataLocal->text().isEmpty());

    // Both empty: only the name is reported, and the focus goes there.
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Nome do Depositante não pode ficar em branco ! ")});
    EXPECT_EQ(services.lastMessage().title, Title);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Exclamation);
    EXPECT_EQ(QApplication::focusWidget(), w->Nome);
    services.clearMessages();
    type(QStringLiteral("Nome"), QStringLiteral("  "));
    click(w->Gravar);
    EXPECT_EQ(lastText(), QStringLiteral(" Título da Invenção não pode ficar em branco ! "));

    // Cancel at the question writes nothing.
    type(QStringLiteral("Nome"), QStringLiteral("D'Ávila Indústria"));
    type(QStringLiteral("Título"), QStringLiteral("Válvula"));
    services.clearMessages();
    services.answerNext(ui::Answer::Cancel);
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Salvar Pedido de Patente?")});
    EXPECT_EQ(rows(Table), 0);

    type(QStringLiteral("UF"), QStringLiteral("sp"));
    type(QStringLiteral("Lugar"), QStringLiteral("são paulo"));
    w->Natureza[2]->setValue(true);
    w->Country[1]->setBoundText(QStringLiteral("DE"));
    type(QStringLiteral("DataDep(1)"), QStringLiteral("1/2/2013"));
    type(QStringLiteral("NumDep(1)"), QStringLiteral("DE 10 2013"));
    w->Documento[6]->setValue(1);
    EXPECT_EQ(QApplication::focusWidget(), w->NumFig);
    QTest::keyClicks(w->NumFig, QStringLiteral("3"));
    type(QStringLiteral("Fls(6)"), QStringLiteral("10"));
    w->Documento[0]->setValue(1);
    type(QStringLiteral("Fls(0)"), QStringLiteral("2"));
    w->SelecRegistro->setValue(1);
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Salvar Pedido de Patente?"), QStringLiteral(" Pedido incluído com sucesso.")}));

    EXPECT_EQ(rows(Table), 1);
    const auto row = db::findRowImage(db(), Table, QStringLiteral("código_registro = 1"), {});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("Nome")).toString(), QStringLiteral("D'Ávila Indústria"));
    EXPECT_EQ(row->value(QStringLiteral("UF")).toString(), QStringLiteral("SP"));
    EXPECT_EQ(row->value(QStringLiteral("Lugar")).toString(), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(row->value(QStringLiteral("País")).toString(), QStringLiteral("BR"));
    EXPECT_EQ(row->value(QStringLiteral("país2")).toString(), QStringLiteral("DE"));
    EXPECT_EQ(row->value(QStringLiteral("país1")).toString(), QString());
    EXPECT_EQ(row->value(QStringLiteral("DataDepósito2")).toString(), QStringLiteral("2013-02-01"));
    EXPECT_TRUE(row->value(QStringLiteral("DataLocal")).isNull());
    EXPECT_EQ(row->value(QStringLiteral("modeloutilidade")).toInt(), 1);
    EXPECT_EQ(row->value(QStringLiteral("invenção")).toInt(), 0);
    EXPECT_EQ(row->value(QStringLiteral("NumFig")).toInt(), 3);
    EXPECT_EQ(row->value(QStringLiteral("flsdesenhos")).toInt(), 10);
    EXPECT_EQ(row->value(QStringLiteral("totalfls")).toInt(), 12);
    EXPECT_EQ(row->value(QStringLiteral("flsresumo")).toInt(), 0);
    EXPECT_EQ(row->value(QStringLiteral("Endereço")).toString(), QString());
    EXPECT_FALSE(row->value(QStringLiteral("Endereço")).isNull());
    EXPECT_EQ(row->value(QStringLiteral("Selecionaimp")).toInt(), 1);

    // Saving the same applicant and title again changes that request.
    type(QStringLiteral("Cidade"), QStringLiteral("Santos"));
    click(w->Gravar);
    EXPECT_EQ(rows(Table), 1);
    EXPECT_EQ(field(Table, QStringLiteral("Cidade")).toString(), QStringLiteral("Santos"));
}

TEST_F(FQ001WindowTest, AfterASaveTheGridsFirstRowIsShownAndTheGridLoadsByItsFocusRule)
{
    open();
    saveAs(QStringLiteral("Zeta"), QStringLiteral("Último"));
    saveAs(QStringLiteral("Alfa"), QStringLiteral("Primeiro"));
    // The grid lists by name: after the save the first row (not the one saved) is shown.
    EXPECT_EQ(w->Nome->text(), QStringLiteral("Alfa"));
    services.clearMessages();

    // Another row: the window loads it; another column of the same row loads nothing.
    selectGridRow(1);
    EXPECT_EQ(services.messageTexts(), QStringList());
    EXPECT_EQ(w->Nome->text(), QStringLiteral("Zeta"));
    type(QStringLiteral("Nome"), QStringLiteral("edited"));
    w->GridRegExist->setCurrentCell(1, 2);
    EXPECT_EQ(w->Nome->text(), QStringLiteral("edited"));

    // After Limpar the grid's next focus loads nothing, the one after that loads.
    services.answerNext(ui::Answer::Ok);
    click(w->Limpar);
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Pedido de Depósito de Patente"));
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("09/07/2024"));
    EXPECT_EQ(w->País->boundText(), QStringLiteral("BR"));
    EXPECT_TRUE(w->skipNextGridLoad());
    w->GridRegExist->takeFocus();
    EXPECT_TRUE(w->Nome->text().isEmpty());
    w->Nome->takeFocus();
    w->GridRegExist->takeFocus();
    EXPECT_EQ(w->Nome->text(), QStringLiteral("Zeta"));

    // A loaded request shows "0" in the hidden count boxes of documents not annexed.
    EXPECT_EQ(w->Fls[3]->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->Fls[3]->isHidden());
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("0"));
}

// A request edited and not saved, left by Sair, the close box or another
// row of the grid: "Gravar as alterações?" is asked, and the answer decides;
// nothing changed asks nothing.
TEST_F(FQ001WindowTest, LeavingUnsavedEditsAsksWhetherToSaveThem)
{
    open();
    saveAs(QStringLiteral("Alfa"), QStringLiteral("Primeiro"));
    saveAs(QStringLiteral("Zeta"), QStringLiteral("Último"));
    ui::FormRegistry::instance().unloadAll();
    enum Way { Sair, CloseBox, OtherRow };
    const char* wayNames[] = {"Sair", "close box", "another row"};
    struct Reply {
        const char* name;
        bool edit;
        std::optional<ui::Answer> answer;
    } replies[] = {{"Sim", true, ui::Answer::Yes},
                   {"Não", true, ui::Answer::No},
                   {"Cancelar", true, ui::Answer::Cancel},
                   {"nothing changed", false, std::nullopt}};
    const QString where = QStringLiteral("Nome = 'Alfa'");
    for (Way way : {Sair, CloseBox, OtherRow}) {
        for (const Reply& reply : replies) {
            SCOPED_TRACE(std::string(wayNames[way]) + " / " + reply.name);
            db().execute(QStringLiteral("UPDATE [%1] SET Cidade = 'Santos'").arg(Table));
            open();
            selectGridRow(0);
            w->CarregaPedido(QString());
            ASSERT_EQ(w->Nome->text(), QStringLiteral("Alfa"));
            if (reply.edit)
                type(QStringLiteral("Cidade"), QStringLiteral("Campinas"));
            services.clearMessages();
            if (reply.answer)
                services.answerNext(*reply.answer);
            QPointer<frmPedPatenteFQ001> window = w;
            if (way == Sair)
                click(w->Sair);
            else if (way == CloseBox)
                w->close();
            else
                selectGridRow(1);
            QApplication::processEvents();

            EXPECT_EQ(services.messageTexts().contains(QStringLiteral("Gravar as alterações?")), reply.edit);
            EXPECT_EQ(field(Table, QStringLiteral("Cidade"), where).toString(),
                      reply.answer == ui::Answer::Yes ? QStringLiteral("Campinas") : QStringLiteral("Santos"));
            if (reply.answer == ui::Answer::Cancel) {
                ASSERT_TRUE(window && window->isVisible());
                EXPECT_EQ(w->Nome->text(), QStringLiteral("Alfa"));
                EXPECT_EQ(textOf(QStringLiteral("Cidade")), QStringLiteral("Campinas"));
                EXPECT_EQ(w->GridRegExist->row(), 0);
            } else if (way == OtherRow) {
                ASSERT_TRUE(window && window->isVisible());
                EXPECT_EQ(w->Nome->text(), QStringLiteral("Zeta"));
            } else {
                EXPECT_FALSE(window && window->isVisible());
            }
            ui::FormRegistry::instance().unloadAll();
        }
    }
}

// Another request clicked in the grid over unsaved edits, the question
// answered Cancelar, under the scripted box and a real one: the grid's
// cursor and its highlighted row go back with the boxes to the request shown.
TEST_F(FQ001WindowTest, CancelarOnAnotherRowOfTheGridTakesTheGridBackToTheRequestShown)
{
    open();
    saveAs(QStringLiteral("Alfa"), QStringLiteral("Primeiro"));
    saveAs(QStringLiteral("Zeta"), QStringLiteral("Último"));
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "real box" : "scripted box");
        selectGridRow(0);
        ASSERT_EQ(w->Nome->text(), QStringLiteral("Alfa"));
        type(QStringLiteral("Cidade"), QStringLiteral("Campinas"));
        services.clearMessages();
        const QRect other = w->GridRegExist->visualRect(w->GridRegExist->model()->index(1, 0));
        std::optional<test::RealMessageBoxes> boxes;
        if (real) {
            boxes.emplace();
            boxes->answerNext(QMessageBox::Cancel);
        } else {
            services.answerNext(ui::Answer::Cancel);
        }
        QWidget* cells = w->GridRegExist->viewport();
        QTest::mousePress(cells, Qt::LeftButton, {}, other.center());
        QTest::mouseRelease(cells, Qt::LeftButton, {}, other.center());
        QApplication::processEvents();
        const QStringList asked = real ? boxes->texts() : services.messageTexts();
        EXPECT_EQ(asked, QStringList{QStringLiteral("Gravar as alterações?")});
        EXPECT_EQ(w->Nome->text(), QStringLiteral("Alfa"));
        EXPECT_EQ(textOf(QStringLiteral("Cidade")), QStringLiteral("Campinas"));
        EXPECT_EQ(w->GridRegExist->row(), 0);
        QList<int> highlighted;
        for (const QModelIndex& cell : w->GridRegExist->selectionModel()->selectedIndexes())
            if (!highlighted.contains(cell.row()))
                highlighted << cell.row();
        EXPECT_EQ(highlighted, QList<int>{0});
        // Não at the question saves nothing, and the next request clicked shows.
        boxes.reset();
        services.answerNext(ui::Answer::No);
        QTest::mouseClick(cells, Qt::LeftButton, {}, other.center());
        EXPECT_EQ(w->Nome->text(), QStringLiteral("Zeta"));
    }
    EXPECT_TRUE(field(Table, QStringLiteral("Cidade"), QStringLiteral("Nome = 'Alfa'")).toString().isEmpty());
}

// A request's box typed into, then another row clicked or Sair: "Gravar as
// alterações?" Sim, and the save's own question answered Cancelar, in real
// boxes. The request stays shown with its edit, and the keys typed next go
// on in the box; a Space presses nothing.
TEST_F(FQ001WindowTest, CancelarOnTheSavesOwnQuestionAfterSimGivesTheKeysBackToTheBox)
{
    open();
    saveAs(QStringLiteral("Alfa"), QStringLiteral("Primeiro"));
    saveAs(QStringLiteral("Zeta"), QStringLiteral("Último"));
    for (const bool bySair : {false, true}) {
        SCOPED_TRACE(bySair ? "Sair" : "another row");
        selectGridRow(0);
        ASSERT_EQ(w->Nome->text(), QStringLiteral("Alfa"));
        auto* city = find<QLineEdit>(QStringLiteral("Cidade"));
        ASSERT_NE(city, nullptr);
        city->setText(QString());
        test::mouseClick(city);
        test::typeKeys(QStringLiteral("Campinas"));
        {
            test::RealMessageBoxes boxes;
            boxes.answerNext(QMessageBox::Yes);
            boxes.answerNext(QMessageBox::Cancel);
            if (bySair) {
                test::mouseClick(w->Sair);
            } else {
                const QRect other = w->GridRegExist->visualRect(w->GridRegExist->model()->index(1, 0));
                QWidget* cells = w->GridRegExist->viewport();
                QTest::mousePress(cells, Qt::LeftButton, {}, other.center());
                QTest::mouseRelease(cells, Qt::LeftButton, {}, other.center());
            }
            QTest::qWait(30);
            EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Gravar as alterações?"),
                                                  QStringLiteral("Salvar Pedido de Patente?")}));
            ASSERT_TRUE(w->isVisible());
            EXPECT_EQ(w->Nome->text(), QStringLiteral("Alfa"));
            EXPECT_EQ(w->focusWidget(), city);
            test::typeKeys(QStringLiteral("6"));
            test::keyDown(Qt::Key_Space);
            test::keyUp(Qt::Key_Space);
            QTest::qWait(20);
            EXPECT_EQ(boxes.texts().size(), 2);
        }
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(city->text(), QStringLiteral("Campinas6 "));
        services.answerNext(ui::Answer::No);
        selectGridRow(1);
    }
    EXPECT_TRUE(field(Table, QStringLiteral("Cidade"), QStringLiteral("Nome = 'Alfa'")).toString().isEmpty());
}

TEST_F(FQ001WindowTest, ADoubleClickLoadsFromTheNameColumnOnly)
{
    open();
    saveAs(QStringLiteral("Acme"), QStringLiteral("Roda"));
    services.answerNext(ui::Answer::Ok);
    click(w->Limpar);
    ASSERT_TRUE(w->Nome->text().isEmpty());
    QWidget* cells = w->GridRegExist->viewport();
    const auto at = [&](int column) {
        return w->GridRegExist->visualRect(w->GridRegExist->model()->index(0, column)).center();
    };
    QTest::mouseDClick(cells, Qt::LeftButton, {}, at(2));
    EXPECT_TRUE(w->Nome->text().isEmpty());
    QTest::mouseDClick(cells, Qt::LeftButton, {}, at(0));
    EXPECT_EQ(w->Nome->text(), QStringLiteral("Acme"));
}

TEST_F(FQ001WindowTest, DeleteOnlyTheRequestShownAndNeverOneAnotherWorkstationChanged)
{
    open();
    saveAs(QStringLiteral("O'Brien"), QStringLiteral("Roda"));
    saveAs(QStringLiteral("Silva"), QStringLiteral("Eixo"));
    selectGridRow(0);
    ASSERT_EQ(w->Nome->text(), QStringLiteral("O'Brien"));

    // A name changed on screen: refused, nothing deleted.
    type(QStringLiteral("Nome"), QStringLiteral("O'brien"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Selecione Pedido a ser excluído !")});
    EXPECT_EQ(QApplication::focusWidget(), w->Selec_Titular);
    EXPECT_EQ(rows(Table), 2);

    // Another workstation changed the request since the grid read it.
    type(QStringLiteral("Nome"), QStringLiteral("O'Brien"));
    other->execute(QStringLiteral("UPDATE PedidoDepósitoPatente SET Título = 'Roda dentada' WHERE Nome = ?"),
                   {QStringLiteral("O'Brien")});
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{db::rowChangedMessage()});
    EXPECT_EQ(rows(Table), 2);

    // Shown as it now is, the request is deleted after the question.
    selectGridRow(1);
    selectGridRow(0);
    ASSERT_EQ(w->Título->text(), QStringLiteral("Roda dentada"));
    services.clearMessages();
    services.answerNext(ui::Answer::Cancel);
    click(w->Excluir);
    EXPECT_EQ(rows(Table), 2);
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Exclui Pedido de Patente? "), QStringLiteral("Pedido excluído com sucesso !")}));
    EXPECT_EQ(rows(Table), 1);
    EXPECT_TRUE(w->Nome->text().isEmpty());
    EXPECT_EQ(w->GridRegExist->columnText(0), QStringLiteral("Silva"));
}

TEST_F(FQ001WindowTest, ASaveOverARequestAnotherWorkstationChangedIsRefusedAndReloads)
{
    open();
    saveAs(QStringLiteral("Acme"), QStringLiteral("Roda"));
    ASSERT_EQ(w->Nome->text(), QStringLiteral("Acme"));
    other->execute(QStringLiteral("UPDATE PedidoDepósitoPatente SET Cidade = 'Rio' WHERE Nome = 'Acme'"));
    type(QStringLiteral("Cidade"), QStringLiteral("Recife"));
    services.clearMessages();
    click(w->Gravar);
    // Refused, then told what of the user's typing was kept and what was not.
    const QStringList told = services.messageTexts();
    ASSERT_EQ(told.size(), 3) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(told.mid(0, 2), (QStringList{QStringLiteral("Salvar Pedido de Patente?"), db::rowChangedMessage()}));
    EXPECT_TRUE(told[2].startsWith(QStringLiteral("O outro usuário também alterou"))) << told[2].toStdString();
    EXPECT_EQ(field(Table, QStringLiteral("Cidade")).toString(), QStringLiteral("Rio"));
    EXPECT_EQ(textOf(QStringLiteral("Cidade")), QStringLiteral("Rio"));
}

TEST_F(FQ001WindowTest, ARowWrittenElsewhereLoadsAsItReads)
{
    // Both priority kinds set, no nature, no country, counts left null.
    other->execute(QStringLiteral("INSERT INTO PedidoDepósitoPatente (Nome, Título, Interna, Unionista, País, "
                                  "Desenhos, flsdesenhos, DataLocal) VALUES ('Outra', 'Estação', 1, 1, NULL, 1, NULL, "
                                  "'2013-03-05')"));
    open();
    w->GridRegExist->takeFocus();
    ASSERT_EQ(w->Nome->text(), QStringLiteral("Outra"));
    EXPECT_EQ(w->Interna->value(), 0);
    EXPECT_EQ(w->Unionista->value(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w->Natureza[i]->value()) << i;
    EXPECT_TRUE(w->País->text().isEmpty());
    EXPECT_FALSE(w->Fls[6]->isHidden());
    EXPECT_TRUE(w->Fls[6]->text().isEmpty());
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("05/03/2013"));
}

TEST_F(FQ001WindowTest, DocumentsShowTheirCountsAndTheTotalCountsOnlySheets)
{
    open();
    w->Documento[6]->setValue(1);
    EXPECT_FALSE(w->Fls[6]->isHidden());
    EXPECT_FALSE(w->NumFig->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w->NumFig);
    QTest::keyClicks(w->NumFig, QStringLiteral("7"));
    w->Documento[0]->setValue(1);
    w->Documento[4]->setValue(1);
    type(QStringLiteral("Fls(0)"), QStringLiteral("2"));
    type(QStringLiteral("Fls(4)"), QStringLiteral("10"));
    type(QStringLiteral("Fls(6)"), QStringLiteral("1"));
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("13"));

    // Clearing a document empties and hides its count and lowers the total;
    // its extra box hides with its text kept.
    w->Documento[6]->setValue(0);
    EXPECT_TRUE(w->Fls[6]->isHidden());
    EXPECT_TRUE(w->Fls[6]->text().isEmpty());
    EXPECT_TRUE(w->NumFig->isHidden());
    EXPECT_EQ(w->NumFig->text(), QStringLiteral("7"));
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("12"));

    // A count that is no number is refused when left, and adds nothing meanwhile.
    type(QStringLiteral("Fls(4)"), QStringLiteral("abc"));
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("2"));
    QTest::keyClick(w->Fls[4], Qt::Key_Tab);
    EXPECT_EQ(lastText(), QStringLiteral("Valor inválido !"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), w->Fls[4]);
    QTest::keyClicks(w->Fls[4], QStringLiteral("4"));
    EXPECT_EQ(w->Fls[4]->text(), QStringLiteral("4"));

    // Priority kinds exclude each other; clearing one leaves the other.
    w->Interna->setValue(1);
    w->Unionista->setValue(1);
    EXPECT_EQ(w->Interna->value(), 0);
    w->Unionista->setValue(0);
    EXPECT_EQ(w->Interna->value(), 0);
}

TEST_F(FQ001WindowTest, EveryDateBoxIsCheckedAgainAtSave)
{
    open();
    type(QStringLiteral("Nome"), QStringLiteral("Acme"));
    type(QStringLiteral("Título"), QStringLiteral("Roda"));
    // Filled without its own check having run.
    w->DataDep[2]->setText(QStringLiteral("31/02/2013"));
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Data de depósito inválida !")});
    EXPECT_EQ(QApplication::focusWidget(), w->DataDep[2]);
    EXPECT_EQ(rows(Table), 0);
}

TEST_F(FQ001WindowTest, ADateLeftWithNoDateMeetsARealBoxAndKeepsTheFocus)
{
    open();
    w->SSTab1->setTab(1);
    type(QStringLiteral("DataLocal"), QStringLiteral("1/2/2013"));
    QTest::keyClick(w->DataLocal, Qt::Key_Tab);
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("01/02/2013"));

    test::RealMessageBoxes boxes;
    type(QStringLiteral("DataLocal"), QStringLiteral("31/04/2013"));
    QTest::mouseClick(w->Lugar, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data inválida !")});
    // The box stays the window's focused control.
    EXPECT_EQ(w->focusWidget(), w->DataLocal);
    EXPECT_EQ(w->DataLocal->selectedText(), QStringLiteral("31/04/2013"));
}

TEST_F(FQ001WindowTest, ACountLeftWithNoNumberMeetsARealBoxAndKeepsTheFocus)
{
    open();
    w->SSTab1->setTab(2);
    w->Documento[0]->setValue(1);
    w->Documento[1]->setValue(1);
    type(QStringLiteral("Fls(0)"), QStringLiteral("4"));
    test::RealMessageBoxes boxes;
    type(QStringLiteral("Fls(1)"), QStringLiteral("x1"));
    QTest::mouseClick(w->Fls[0], Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Valor inválido !")});
    EXPECT_EQ(w->focusWidget(), w->Fls[1]);
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("4"));
    // The correction is typed over the refused text.
    EXPECT_EQ(w->Fls[1]->selectedText(), QStringLiteral("x1"));
    keys(w->Fls[1], QStringLiteral("12"));
    EXPECT_EQ(w->Fls[1]->text(), QStringLiteral("12"));
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("16"));
}

TEST_F(FQ001WindowTest, AHolderFillsTheApplicantWhole)
{
    const QString longAddress = QStringLiteral("Avenida Engenheiro Luís Carlos Berrini, 1500, conjunto 12");
    addHolder(5001, QStringLiteral("ACME INDÚSTRIA"), QStringLiteral("DE"), longAddress);
    addHolder(5002, QStringLiteral("SEM PAÍS"), QVariant());
    open();
    w->Selec_Titular->takeFocus();
    keys(w->Selec_Titular, QStringLiteral("ACME INDÚSTRIA"));
    QTest::keyClick(w->Selec_Titular, Qt::Key_Return);
    EXPECT_EQ(w->Nome->text(), QStringLiteral("ACME INDÚSTRIA"));
    // Longer than the box takes from the keyboard, kept whole.
    EXPECT_EQ(textOf(QStringLiteral("Endereço")), longAddress);
    EXPECT_EQ(textOf(QStringLiteral("Qualificação")), QStringLiteral("Indústria"));
    EXPECT_EQ(textOf(QStringLiteral("UF")), QStringLiteral("sp"));
    EXPECT_EQ(w->País->boundText(), QStringLiteral("DE"));
    EXPECT_EQ(QApplication::focusWidget(), w->Nome);

    // A holder without a country empties the country picker; the save then stores no code.
    w->Selec_Titular->setText(QStringLiteral("SEM PAÍS"));
    w->BuscaTitular();
    EXPECT_TRUE(w->País->text().isEmpty());
    type(QStringLiteral("Título"), QStringLiteral("Roda"));
    click(w->Gravar);
    EXPECT_EQ(field(Table, QStringLiteral("País")).toString(), QString());
    EXPECT_EQ(field(Table, QStringLiteral("Nome")).toString(), QStringLiteral("SEM PAÍS"));
}

// The holder is typed by its code or by the start of its name, and Enter
// fills the applicant from it; a text that names no holder is refused when
// the box is left, and the applicant stays as it was.
TEST_F(FQ001WindowTest, AHolderTypedByItsCodeOrTheStartOfItsNameFillsTheApplicant)
{
    addHolder(5001, QStringLiteral("ACME INDÚSTRIA"), QStringLiteral("DE"));
    addHolder(5002, QStringLiteral("BETA COMÉRCIO"), QStringLiteral("BR"));
    open();
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {{"5002", "BETA COMÉRCIO"}, {"acme", "ACME INDÚSTRIA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w->Selec_Titular->takeFocus();
        w->Selec_Titular->lineEdit()->selectAll();
        keys(w->Selec_Titular, QString::fromUtf8(c.typed));
        QTest::keyClick(w->Selec_Titular, Qt::Key_Return);
        EXPECT_EQ(w->Nome->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(w->Selec_Titular->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(QApplication::focusWidget(), w->Nome);
    }
    services.clearMessages();
    w->Selec_Titular->takeFocus();
    w->Selec_Titular->lineEdit()->selectAll();
    keys(w->Selec_Titular, QStringLiteral("ZETA"));
    QTest::mouseClick(w->Nome, Qt::LeftButton);
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("Titular \"ZETA\" não encontrado !\nDigite o código ou o início do nome.")});
    EXPECT_TRUE(w->Selec_Titular->isAncestorOf(QApplication::focusWidget()) || w->Selec_Titular->hasFocus());
    EXPECT_EQ(w->Nome->text(), QStringLiteral("ACME INDÚSTRIA"));
}

// A holder or a priority country that names none is refused when Tab
// leaves it. Enter or Esc pressed on the refusal's OK, and let go once the
// refusal has closed, leaves it once; the picker keeps what was typed, for
// correcting, and the focus. Left by a change of tab (a click or Alt+letter)
// it keeps its tab.
TEST_F(FQ001WindowTest, EnterOrEscOnARefusalsOkLeavesItOnce)
{
    open();
    test::expectEachRefusalLeftOnce({{w->Selec_Titular, "999", "Titular"}, {w->Country[0], "ZZ", "País"}});
    test::expectTypedAheadNeverAnswersARefusal({{w->Selec_Titular, "999", "Titular"}, {w->Country[0], "ZZ", "País"}});
    test::expectEachRefusalKeepsItsTab(w->SSTab1, {{w->Selec_Titular, "999", "Titular"}, {w->Country[0], "ZZ", "País"}});
}

TEST_F(FQ001WindowTest, PrintWritesTheMarkedRequestsAndReportsWhatItCouldNotWrite)
{
    const QString txt = QDir(folder).filePath(QStringLiteral("txt"));
    const QString dataFile = QDir(txt).filePath(QStringLiteral("PedidoPatente.txt"));
    QDir(folder).mkpath(QStringLiteral("txt"));
    QFile old(dataFile);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    open();

    // No request at all: the old file stays.
    click(w->GerarArquivo);
    EXPECT_EQ(services.messageTexts(), (QStringList{QStringLiteral("Grava Arquivo para impressão ? "),
                                                    QStringLiteral("Não existem pedidos para impressão ! ")}));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Geração de Arquivo para Impressão"));
    EXPECT_TRUE(QFile::exists(dataFile));

    // Requests, none marked: the old file goes and none is written.
    saveAs(QStringLiteral("Acme"), QStringLiteral("Roda"));
    services.clearMessages();
    click(w->GerarArquivo);
    EXPECT_EQ(lastText(), QStringLiteral("Não existem registros para impressão ! "));
    EXPECT_FALSE(QFile::exists(dataFile));

    // One marked, with a document's count that prints only while marked.
    w->SelecRegistro->setValue(1);
    w->Documento[1]->setValue(1);
    type(QStringLiteral("Fls(1)"), QStringLiteral("3"));
    click(w->Gravar);
    w->SelecRegistro->setValue(0);
    saveAs(QStringLiteral("Beta"), QStringLiteral("Eixo"));
    services.clearMessages();
    click(w->GerarArquivo);
    EXPECT_EQ(lastText(),
              QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 1"));
    QFile written(dataFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3); // header, one request, and the end after the last CR LF
    EXPECT_TRUE(lines[0].startsWith("\"NomeTit\"\t\"QualifTit\""));
    EXPECT_EQ(lines[1].count('\t'), 79);
    EXPECT_TRUE(lines[1].startsWith("\"Acme\""));
    EXPECT_TRUE(lines[1].contains("\"X\"\t\"3\""));

    // A missing txt folder is reported, never a success.
    QFile::remove(dataFile);
    QDir(folder).rmdir(QStringLiteral("txt"));
    services.clearMessages();
    click(w->GerarArquivo);
    EXPECT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_FALSE(lastText().contains(QStringLiteral("sucesso")));
}


// A document's further box stands on the line under it: Tab reaches it right
// after the document's sheets, before the next document.
TEST_F(FQ001WindowTest, TabReachesADocumentsFurtherBoxAfterItsSheets)
{
    open();
    w->SSTab1->setTab(2);
    for (int i : {6, 8, 12})
        w->Documento[i]->setValue(1);
    EXPECT_EQ(tabsFrom(QStringLiteral("Documento(6)"), 3),
              (QStringList{QStringLiteral("Fls(6)"), QStringLiteral("NumFig"), QStringLiteral("Documento(7)")}));
    EXPECT_EQ(tabsFrom(QStringLiteral("Documento(8)"), 3),
              (QStringList{QStringLiteral("Fls(8)"), QStringLiteral("NumCDs"), QStringLiteral("Documento(9)")}));
    EXPECT_EQ(tabsFrom(QStringLiteral("Documento(12)"), 2),
              (QStringList{QStringLiteral("Fls(12)"), QStringLiteral("OutrosDocs")}));
}

} // namespace
