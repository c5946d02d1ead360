/*
 * Tests for the two PCT national-phase request windows, the FQ003 edition and the 2010 edition,
 * driven through the shared PctRequestWindow fixture. Both editions read and write the same
 * PedidoPCT table, so a request saved by one edition is loaded and saved again by the other. The
 * tests cover save refusals, totals, the extra boxes tied to documents, loading from the grid,
 * print columns, and where the focus and typed keys go after a refusal or a Cancelar answer. A
 * scripted answer is queued with services.answerNext before the action that asks the question;
 * test::RealMessageBoxes answers real dialogs only inside its scope.
 */
#include "RequestWindowFixture.h"

#include "inpi/patent_deposit/PatentDepositRequests.h"
#include "inpi/patent_deposit/frmPedPCT2010.h"
#include "inpi/patent_deposit/frmPedPCTFQ003.h"
#include "support/KeysOnABox.h"

using namespace orv;

namespace {

// Both editions store their requests in this one table, and pct() reads its columns back by
// number.
const QString Table = QStringLiteral("PedidoPCT");

// The fixture is typed on the shared base, so w reaches only common members; edition-only boxes
// such as NumCDs or artINPI need a dynamic_cast first.
class PctWindowTest : public test::RequestWindowTest<PctRequestWindow> {
protected:
    // Name and title have non-empty defaults, so a refusal from Gravar here can only come from the
    // number or from other boxes.
    void saveAs(const QString& number, const QString& nome = QStringLiteral("Acme"),
                const QString& título = QStringLiteral("Roda"))
    {
        type(QStringLiteral("NumPCT"), number);
        type(QStringLiteral("Nome"), nome);
        type(QStringLiteral("Título"), título);
        click(w->Gravar);
    }
    // The number is bound as a parameter, so a number holding a quote, like "PCT/BR2020/050'1",
    // reaches the lookup unchanged.
    QVariant pct(const QString& f, const QString& number)
    {
        return field(Table, f, QStringLiteral("NumPCT = ?"), {number});
    }
};

TEST_F(PctWindowTest, FQ003SavesByTheTypedNumberAndLoadsWithTheDocumentsExtraBoxes)
{
    open(QStringLiteral("frmPedPCTFQ003"));
    auto* fq003 = dynamic_cast<frmPedPCTFQ003*>(w);
    ASSERT_NE(fq003, nullptr);
    // A freshly opened FQ003 window already shows "0" in a hidden count box and in its own total.
    EXPECT_EQ(w->Fls[5]->text(), QStringLiteral("0"));
    EXPECT_EQ(fq003->TotFlsPedido->text(), QStringLiteral("0"));

    // The number is reported first, and the grid's next focus then loads nothing.
    click(w->Gravar);
    // With every box empty, exactly one message is shown: the number is checked before the name
    // and the title.
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Número do Processo não pode ficar em branco ! ")});
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("PCT - Entrada na Fase Nacional"));
    EXPECT_TRUE(w->skipNextGridLoad());

    // Marking document 9 moves the focus straight to its further box, NumCDs.
    w->Documento[9]->setValue(1);
    EXPECT_EQ(QApplication::focusWidget(), fq003->NumCDs);
    type(QStringLiteral("NumCDs"), QStringLiteral("2"));
    type(QStringLiteral("Fls(9)"), QStringLiteral("4"));
    w->Documento[15]->setValue(1);
    type(QStringLiteral("I88Outros"), QStringLiteral("Cessão"));
    type(QStringLiteral("Fls(15)"), QStringLiteral("1"));
    check(QStringLiteral("RestabDireito"))->setValue(1);
    type(QStringLiteral("Lugar"), QStringLiteral("rio de janeiro"));
    saveAs(QStringLiteral("PCT/BR2013/050'1"));
    EXPECT_EQ(services.lastMessage().text, QStringLiteral(" Pedido incluído com sucesso."));
    const QString number = QStringLiteral("PCT/BR2013/050'1");
    EXPECT_EQ(pct(QStringLiteral("NumCDs"), number).toInt(), 2);
    // Total 5 is Fls(9) 4 plus Fls(15) 1; the 2 discs typed in NumCDs are not sheets and are not
    // added.
    EXPECT_EQ(pct(QStringLiteral("TotFls"), number).toInt(), 5);
    // The place is stored in upper case whatever case was typed.
    EXPECT_EQ(pct(QStringLiteral("Lugar"), number).toString(), QStringLiteral("RIO DE JANEIRO"));
    // Document 3 was never marked, so its count is stored as 0.
    EXPECT_EQ(pct(QStringLiteral("fls83"), number).toInt(), 0);

    // A second request without those documents, then each loaded from the grid.
    services.answerNext(ui::Answer::Ok);
    click(w->Limpar);
    EXPECT_TRUE(fq003->NumCDs->text().isEmpty());
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("09/07/2024"));
    saveAs(QStringLiteral("PCT/US2012/000007"), QStringLiteral("Beta"));
    EXPECT_EQ(rows(Table), 2);
    // Row 0 holds the first request; loading it shows NumCDs and I88Outros because its documents 9
    // and 15 are marked.
    w->GridRegExist->setCurrentCell(0, 0);
    ASSERT_EQ(w->NumPCT->text(), number);
    EXPECT_FALSE(fq003->NumCDs->isHidden());
    EXPECT_FALSE(w->I88Outros->isHidden());
    EXPECT_EQ(fq003->NumCDs->text(), QStringLiteral("2"));
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("5"));
    EXPECT_EQ(check(QStringLiteral("RestabDireito"))->value(), 1);
    // Row 1 has neither document marked, so both boxes hide and I88Outros is emptied rather than
    // keeping the previous request's text.
    w->GridRegExist->setCurrentCell(1, 0);
    ASSERT_EQ(w->NumPCT->text(), QStringLiteral("PCT/US2012/000007"));
    EXPECT_TRUE(fq003->NumCDs->isHidden());
    EXPECT_TRUE(w->I88Outros->isHidden());
    EXPECT_EQ(w->I88Outros->text(), QString());

    // A number changed after the load: the delete is refused and the grid's next focus loads nothing.
    type(QStringLiteral("NumPCT"), QStringLiteral("PCT/US2012/000008"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Selecione Pedido a ser excluído !")});
    // This title is written with a lower-case "fase", unlike the save refusal's title, and each
    // assertion keeps its own text.
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("PCT - Entrada na fase nacional"));
    EXPECT_EQ(QApplication::focusWidget(), w->NumPCT);
    EXPECT_TRUE(w->skipNextGridLoad());
    EXPECT_EQ(rows(Table), 2);
}

// A request saved by FQ003 is loaded and saved by 2010; the columns only FQ003 writes must survive
// that save.
TEST_F(PctWindowTest, EachEditionKeepsTheOthersFieldsAndThe2010TotalLeavesOutTheDiscs)
{
    open(QStringLiteral("frmPedPCTFQ003"));
    w->Documento[14]->setValue(1);
    type(QStringLiteral("Fls(14)"), QStringLiteral("6"));
    check(QStringLiteral("ListSeqBiol"))->setValue(1);
    saveAs(QStringLiteral("PCT/BR2020/000001"));
    // The first window is unloaded so that open() creates the 2010 window in its place.
    w->unload();

    open(QStringLiteral("frmPedPCT2010"));
    auto* e2010 = dynamic_cast<frmPedPCT2010*>(w);
    ASSERT_NE(e2010, nullptr);
    // Focusing the grid loads its current row, here the only saved request.
    w->GridRegExist->takeFocus();
    ASSERT_EQ(w->NumPCT->text(), QStringLiteral("PCT/BR2020/000001"));
    EXPECT_EQ(e2010->artINPI->text(), QString()); // never written by the other edition

    // The discs of the electronic listing are no sheets.
    w->Documento[9]->setValue(1);
    type(QStringLiteral("Fls(9)"), QStringLiteral("2"));
    w->Documento[1]->setValue(1);
    type(QStringLiteral("Fls(1)"), QStringLiteral("3"));
    // Total 3 counts only Fls(1); the 2 typed for document 9 go to flselet, as checked below, not
    // into the sheets.
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("3"));
    check(QStringLiteral("RequerSigilo"))->setValue(1);
    click(w->Gravar);

    const QString number = QStringLiteral("PCT/BR2020/000001");
    EXPECT_EQ(rows(Table), 1);
    // Columns written only by FQ003 (fls814, ListSeqBiol) keep the values saved there.
    EXPECT_EQ(pct(QStringLiteral("fls814"), number).toInt(), 6);
    EXPECT_EQ(pct(QStringLiteral("ListSeqBiol"), number).toInt(), 1);
    EXPECT_EQ(pct(QStringLiteral("flselet"), number).toInt(), 2);
    EXPECT_EQ(pct(QStringLiteral("TotFls"), number).toInt(), 3);
    EXPECT_EQ(pct(QStringLiteral("artINPI"), number).toInt(), 0);
    EXPECT_EQ(pct(QStringLiteral("RequerSigilo"), number).toInt(), 1);
    // An empty article comes back as "0".
    EXPECT_EQ(e2010->artINPI->text(), QStringLiteral("0"));
}

TEST_F(PctWindowTest, BoxesSelectOnFocusAndTakeAsManyCharactersAsTheFormsGive)
{
    struct Case {
        const char* form;
        const char* box;
        bool selectsOnFocus;
        int limit;
    };
    const Case cases[] = {
        {"frmPedPCTFQ003", "TotFlsPedido", true, 3},
        {"frmPedPCTFQ003", "EmailTit", false, 35},
        {"frmPedPCT2010", "EmailTit", false, 35},
        {"frmPedPCT2010", "EmailInventor", true, 35},
        {"frmPedPCT2010", "EmailProc", false, 35},
    };
    // The cases are grouped by form, so each form is opened once and kept open for the cases that
    // follow it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.box);
        if (!w || w->objectName() != QString::fromUtf8(c.form)) {
            if (w)
                w->unload();
            open(QString::fromUtf8(c.form));
        }
        auto* box = find<ui::TextBox>(QString::fromUtf8(c.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->maxLength(), c.limit);
        // The box's tab page is made current first, so the focus moves below can reach the box.
        for (int tab = 0; tab < w->SSTab1->count(); ++tab)
            if (w->SSTab1->widget(tab)->isAncestorOf(box))
                w->SSTab1->setTab(tab);
        box->setText(QStringLiteral("12"));
        // The focus leaves for the grid and comes back, so the box's own focus handling decides
        // whether "12" ends up selected.
        w->GridRegExist->takeFocus();
        box->takeFocus();
        EXPECT_EQ(box->selectedText(), c.selectsOnFocus ? QStringLiteral("12") : QString());
    }
}

TEST_F(PctWindowTest, AHolderAddressJoinsTheDistrict)
{
    // Holder 5001 comes from the fixture helper with an address and a district; 5002 is inserted
    // directly with only a street.
    addHolder(5001, QStringLiteral("ACME"), QStringLiteral("BR"));
    db().execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Código_Titular, Nome_Cliente, IsTit, "
                                "Tipo_Cliente, Ender_sede) VALUES (0, 5002, 'SEM BAIRRO', 'S', ' ', 'Rua Y')"));
    open(QStringLiteral("frmPedPCT2010"));
    w->Selec_Titular->setBoundText(QStringLiteral("5001"));
    w->BuscaTitular();
    EXPECT_EQ(textOf(QStringLiteral("Endereço")), QStringLiteral("Rua X - Centro"));
    EXPECT_EQ(textOf(QStringLiteral("EmailTit")), QStringLiteral("a@b.c"));
    w->Selec_Titular->setBoundText(QStringLiteral("5002"));
    w->BuscaTitular();
    // A holder with no district still gets the " - " separator, so the text ends in a space.
    EXPECT_EQ(textOf(QStringLiteral("Endereço")), QStringLiteral("Rua Y - "));
    EXPECT_TRUE(w->País->text().isEmpty());
}

TEST_F(PctWindowTest, The2010PrintNamesTheNatureAndPrintsCountsOnlyOfMarkedDocuments)
{
    // The store writes straight to the 2010 table, with no window; only Selecionaimp true makes
    // the row a printable line.
    inpi::RequestStore store(db(), inpi::pct2010RequestTable());
    store.save({{QStringLiteral("NumPCT"), QStringLiteral("A")},
                {QStringLiteral("invenção"), false},
                {QStringLiteral("modeloutilidade"), true},
                {QStringLiteral("i81"), false},
                {QStringLiteral("fls81"), 5},
                {QStringLiteral("i82"), true},
                {QStringLiteral("fls82"), 2},
                {QStringLiteral("Selecionaimp"), true}},
               nullptr);
    const inpi::PrintData data = inpi::printData(store, inpi::pct2010PrintColumns());
    // The 2010 print has 71 columns, while the other print column set checked at the end has 80.
    ASSERT_EQ(data.headers.size(), 71);
    ASSERT_EQ(data.lines.size(), 1);
    const auto column = [&](const char* h) { return data.lines[0].at(data.headers.indexOf(QString::fromUtf8(h))); };
    EXPECT_EQ(column("InvMod"), QStringLiteral("Modelo de Utilidade"));
    // Document 1 is unmarked, so its count of 5 prints as a single space; document 2 is marked, so
    // its 2 prints.
    EXPECT_EQ(column("Fl1"), QStringLiteral(" "));
    EXPECT_EQ(column("Fl2"), QStringLiteral("2"));
    EXPECT_EQ(inpi::pctPrintColumns().size(), 80u);
}


// A document's further box stands on the line under it: Tab reaches it right
// after the document's sheets, before the next document.
// A holder or a country of the international filing that names none is
// refused when Tab leaves it; Enter or Esc on the refusal's OK leaves it
// once, in both editions. Left by a change of tab (a click or
// Alt+letter), it keeps its tab.
TEST_F(PctWindowTest, EnterOrEscOnARefusalsOkLeavesItOnce)
{
    // The same three refusal checks run in each edition, and each window is unloaded before the
    // next one opens.
    for (const char* form : {"frmPedPCTFQ003", "frmPedPCT2010"}) {
        SCOPED_TRACE(form);
        open(QString::fromUtf8(form));
        // Each entry pairs a picker with a text that names no holder or country.
        test::expectEachRefusalLeftOnce({{w->Selec_Titular, "999", "Titular"}, {w->Country[0], "ZZ", "País"}});
        test::expectTypedAheadNeverAnswersARefusal({{w->Selec_Titular, "999", "Titular"}, {w->Country[0], "ZZ", "País"}});
        test::expectEachRefusalKeepsItsTab(w->SSTab1, {{w->Selec_Titular, "999", "Titular"}, {w->Country[0], "ZZ", "País"}});
        w->unload();
    }
}

// A request typed over, then another request clicked in the list of
// requests: Cancelar on the question keeps the request shown, and the keys
// typed next go on in the box being typed, not in the list.
TEST_F(PctWindowTest, AfterCancelarOnAnotherRequestTheKeysGoOnInTheBox)
{
    open(QStringLiteral("frmPedPCTFQ003"));
    saveAs(QStringLiteral("PCT/BR2020/000001"));
    services.answerNext(ui::Answer::Ok);
    click(w->Limpar);
    // A second saved request gives the grid another row to click.
    saveAs(QStringLiteral("PCT/BR2020/000002"));
    ASSERT_EQ(w->RegExist.recordCount(), 2);
    const QString shown = textOf(QStringLiteral("NumPCT"));
    ASSERT_FALSE(shown.isEmpty());
    auto* name = find<QLineEdit>(QStringLiteral("Nome"));
    ASSERT_NE(name, nullptr);
    test::mouseClick(name);
    // Typing in the name marks the shown request as edited, so clicking another row asks "Gravar
    // as alterações?".
    test::typeKeys(QStringLiteral("7"));
    const QString typed = name->text();
    ui::DataGrid* list = w->GridRegExist;
    // The first row whose first column is non-empty and differs from the shown number is the one
    // clicked.
    int other = -1;
    for (int row = 0; row < list->model()->rowCount() && other < 0; ++row)
        if (list->model()->index(row, 0).data().toString() != shown
            && !list->model()->index(row, 0).data().toString().isEmpty())
            other = row;
    ASSERT_GE(other, 0);
    {
        // Real dialogs are answered only while this object lives; leaving the block ends that.
        test::RealMessageBoxes boxes;
        boxes.answerNext(QMessageBox::Cancel);
        const QPoint at = list->visualRect(list->model()->index(other, 0)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        // The wait lets the question's dialog open and close and lets the queued focus changes run
        // before the checks.
        QTest::qWait(20);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Gravar as alterações?")});
        EXPECT_EQ(textOf(QStringLiteral("NumPCT")), shown);
        EXPECT_EQ(w->focusWidget(), name);
        test::typeKeys(QStringLiteral("8"));
    }
    EXPECT_EQ(name->text(), typed + QStringLiteral("8"));
}

// A request's city typed into, another request clicked in the list, "Gravar
// as alterações?" Sim and "Salvar PCT?" Cancelar, in real boxes: the keys
// typed next go on in the city.
TEST_F(PctWindowTest, CancelarOnSalvarPctAfterSimGivesTheKeysBackToTheBox)
{
    open(QStringLiteral("frmPedPCTFQ003"));
    saveAs(QStringLiteral("PCT/BR2020/000001"));
    services.answerNext(ui::Answer::Ok);
    click(w->Limpar);
    saveAs(QStringLiteral("PCT/BR2020/000002"));
    ASSERT_EQ(w->RegExist.recordCount(), 2);
    const QString shown = textOf(QStringLiteral("NumPCT"));
    auto* city = find<QLineEdit>(QStringLiteral("Cidade"));
    ASSERT_NE(city, nullptr);
    // A QTabWidget page sits inside the widget's internal stack, so the tab widget is the
    // grandparent; each ancestor that is a page is made current, which brings the city onto the
    // screen.
    for (QWidget* p = city; p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(p) >= 0)
                tabs->setCurrentWidget(p);
    test::mouseClick(city);
    test::typeKeys(QStringLiteral("Campinas"));
    const QString typed = city->text();
    ui::DataGrid* list = w->GridRegExist;
    int other = -1;
    for (int row = 0; row < list->model()->rowCount() && other < 0; ++row)
        if (list->model()->index(row, 0).data().toString() != shown
            && !list->model()->index(row, 0).data().toString().isEmpty())
            other = row;
    ASSERT_GE(other, 0);
    {
        test::RealMessageBoxes boxes;
        // The answers are used in order: Sim for "Gravar as alterações?", then Cancelar for the
        // save's own "Salvar PCT?".
        boxes.answerNext(QMessageBox::Yes);
        boxes.answerNext(QMessageBox::Cancel);
        const QPoint at = list->visualRect(list->model()->index(other, 0)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        QTest::qWait(30);
        EXPECT_EQ(boxes.texts(),
                  QStringList({QStringLiteral("Gravar as alterações?"), QStringLiteral("Salvar PCT?")}));
        EXPECT_EQ(textOf(QStringLiteral("NumPCT")), shown);
        EXPECT_EQ(w->focusWidget(), city);
        test::typeKeys(QStringLiteral("6"));
    }
    // The key typed after the dialogs closed is appended to the city, so the focus went back to
    // the box and not to the grid.
    EXPECT_EQ(city->text(), typed + QStringLiteral("6"));
}

TEST_F(PctWindowTest, FQ003TabReachesADocumentsFurtherBoxAfterItsSheets)
{
    open(QStringLiteral("frmPedPCTFQ003"));
    // Tab 2 holds the documents, and the further boxes shown for documents 9 and 15 are on it.
    w->SSTab1->setTab(2);
    w->Documento[9]->setValue(1);
    w->Documento[15]->setValue(1);
    // Marked document 9 is followed by its sheets and then NumCDs before document 10 is reached.
    EXPECT_EQ(tabsFrom(QStringLiteral("Documento(8)"), 4),
              (QStringList{QStringLiteral("Documento(9)"), QStringLiteral("Fls(9)"), QStringLiteral("NumCDs"),
                           QStringLiteral("Documento(10)")}));
    // Document 15's further box, I88Outros, comes right after its sheets.
    EXPECT_EQ(tabsFrom(QStringLiteral("Documento(15)"), 2),
              (QStringList{QStringLiteral("Fls(15)"), QStringLiteral("I88Outros")}));
}

} // namespace

// A request shown, its inventor typed on "Inventor/Procurador", then "Dados
// Gerais" chosen (with or without Sair's question answered Cancelar): the
// next key replaces nothing, and the applicant's name clicked into selects
// its text.
TEST_F(PctWindowTest, FQ003AChosenTabLeavesNoTextForTheNextKeyToReplace)
{
    open(QStringLiteral("frmPedPCTFQ003"));
    saveAs(QStringLiteral("PCT/BR2020/000001"));
    // The helper gets the tab widget, the box typed on the other tab, the name box clicked
    // afterwards, and Sair, whose question may be answered Cancelar.
    test::expectAChosenTabReplacesNothing(w->SSTab1, find<QLineEdit>(QStringLiteral("Inventor")),
                                          find<QLineEdit>(QStringLiteral("Nome")), w->Sair);
}
