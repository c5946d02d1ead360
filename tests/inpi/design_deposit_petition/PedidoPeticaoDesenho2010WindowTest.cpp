/*
 * Tests the 2010 industrial design petition window against a seeded database. SetUp adds one
 * holder, an application key `Ped` with that holder and a filing date, a registration key `Reg`
 * with neither, and a patent key between them. The tests check the process lookup and type-ahead,
 * which fill the reference, holder and title blocks. They also check that marking an item moves no
 * other box, the tab order, save validation and update-by-number, the grid reload, delete guards
 * and the 92-column print file. `other` is a second connection, used for rows changed behind the
 * window's back.
 */
#include "MergeFileCells.h"
#include "RequestWindowFixture.h"

#include "inpi/design_deposit_petition/DesignDepositPetitionForms.h"
#include "inpi/design_deposit_petition/DesignProcessLookup.h"
#include "inpi/design_deposit_petition/frmPedidoPeticaoDesenho2010.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>

#include <map>

using namespace orv;

namespace {

const QString Table = QStringLiteral("PedidoPetiçãoDesenho");
const QString SaveTitle = QStringLiteral("Petição de Desenho Industrial 2010");
// The delete messages carry a shorter title than the save messages, and the tests check each
// separately.
const QString DeleteTitle = QStringLiteral("Petição de Desenho Industrial");
// Keys longer than the number box takes from the keyboard.
const QString Ped = QStringLiteral("DI 7001234-5");
// Registration key. With the space after "DI", "DI 30…" sorts before "DI 7…", so it is the first
// design key.
const QString Reg = QStringLiteral("DI 30 2013 001234-5");

class DesignPetitionWindowTest : public test::RequestWindowTest<frmPedidoPetiçãoDesenho2010> {
protected:
    void SetUp() override
    {
        RequestWindowTest::SetUp();
        // Seeding would run on a fixture that failed to start, so it is skipped.
        if (HasFatalFailure())
            return;
        addHolder(7001, QStringLiteral("ACME DESENHOS"), QStringLiteral("DE"),
                  QStringLiteral("Avenida Engenheiro Luís Carlos Berrini, 1500, conjunto 12"));
        addDesign(Ped, QStringLiteral("PED"), 7001, QStringLiteral("Garrafa"), QStringLiteral("2013-02-01"));
        // Holder 0 and an empty filing date store a row with no holder and a NULL date. The lookup
        // then reports both as absent.
        addDesign(Reg, QStringLiteral("REG"), 0, QStringLiteral("Copo"), QString());
        // A patent between them is never offered.
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente) VALUES ('DI 7001234-6', 1)"));
    }
    // Writes each design twice: as a DesenhoIndustrial row and as a PatentesDesenhos key flagged
    // isdesenho. The lookup tests rely on both rows existing.
    void addDesign(const QString& key, const QString& kind, int holder, const QString& title, const QString& filed)
    {
        // Static, so the running number keeps growing across every test in the process rather than
        // restarting per fixture.
        static int number = 0;
        db().execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, nat_número_desenho, "
                                    "Código_Titular, Tipo_Desenho, Título, data_depósito) VALUES ('DI', ?, ?, ?, ?, ?, ?)"),
                     {++number, key, holder, kind, title, filed.isEmpty() ? QVariant() : QVariant(filed)});
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, isdesenho) VALUES (?, 1)"), {key});
    }
    void open()
    {
        // The forms must be registered before the window can be opened by its name.
        registerDesignDepositPetitionForms(*g);
        RequestWindowTest::open(QStringLiteral("frmPedidoPetiçãoDesenho2010"));
    }
    // Fills the three fields save insists on, in the order it checks them, then presses Gravar.
    void savePetition(const QString& number, const QString& nome = QStringLiteral("Acme"),
                      const QString& título = QStringLiteral("Garrafa"))
    {
        type(QStringLiteral("NumProcesso"), number);
        type(QStringLiteral("Nome"), nome);
        type(QStringLiteral("Título"), título);
        click(w->Gravar);
    }
};

TEST_F(DesignPetitionWindowTest, TheLookupReadsTheRegisterAndTheTypeAheadReadsByKey)
{
    // Lower case still finds the stored upper-case key, so the lookup ignores case.
    const auto ped = inpi::findDesignProcess(db(), QStringLiteral("di 7001234-5"));
    ASSERT_TRUE(ped);
    EXPECT_EQ(ped->key, Ped);
    EXPECT_TRUE(ped->application);
    EXPECT_EQ(ped->filingDate, QDate(2013, 2, 1));
    ASSERT_TRUE(ped->holder);
    EXPECT_EQ(ped->holder->value(QStringLiteral("Nome_Cliente")).toString(), QStringLiteral("ACME DESENHOS"));
    const auto reg = inpi::findDesignProcess(db(), Reg);
    ASSERT_TRUE(reg);
    EXPECT_FALSE(reg->application);
    EXPECT_FALSE(reg->filingDate.isValid());
    EXPECT_FALSE(reg->holder);
    EXPECT_FALSE(inpi::findDesignProcess(db(), QStringLiteral("DI 9999999-9")));

    struct Case {
        const char* from;
        const char* first;
    };
    // Expected first rows: "" gives `Reg`, the smallest design key. The patent key "DI 7001234-6"
    // gives no row, because the only design keys ("DI 30…", "DI 7001234-5") sort before it and
    // patents are never listed. "DI 7" gives `Ped`. "ZZ" gives nothing.
    for (const Case& c : {Case{"", "DI 30 2013 001234-5"}, Case{"DI 7001234-6", ""}, Case{"DI 7", "DI 7001234-5"},
                          Case{"ZZ", ""}}) {
        db::Recordset list = inpi::designProcessesFrom(db(), QString::fromUtf8(c.from));
        // An empty list gives an empty string, so the "no row" cases compare against "".
        const QString first = list.eof() ? QString() : list.field(0).toString();
        EXPECT_EQ(first, QString::fromUtf8(c.first)) << c.from;
    }
    // The nature prefix is matched without regard to case, and only design natures pass when
    // Designs is asked.
    EXPECT_TRUE(inpi::isNatureCode(db(), QStringLiteral("di123"), inpi::NatureOf::Designs));
    EXPECT_FALSE(inpi::isNatureCode(db(), QStringLiteral("PI123"), inpi::NatureOf::Designs));
    EXPECT_FALSE(inpi::isNatureCode(db(), QStringLiteral("XX"), inpi::NatureOf::Designs));
}

TEST_F(DesignPetitionWindowTest, PickingAProcessByTypingFillsTheReferenceHolderAndTitleWhole)
{
    open();
    // Typed first, so the check at the end shows that picking a process leaves this field alone.
    type(QStringLiteral("Nacionalidade"), QStringLiteral("alemã"));
    w->Processo->takeFocus();
    // The type-ahead completes "di" to the first design key, `Reg`. Adding " 7" narrows the match
    // to `Ped`.
    QTest::keyClicks(w->Processo, QStringLiteral("di"));
    EXPECT_EQ(w->Processo->text(), Reg);
    QTest::keyClicks(w->Processo, QStringLiteral(" 7"));
    EXPECT_EQ(w->Processo->text(), Ped);
    // A key that would find nothing is dropped.
    QTest::keyClicks(w->Processo, QStringLiteral("x"));
    EXPECT_EQ(w->Processo->text(), Ped);
    // Return copies the pick into NumProcesso, moves focus there, and fills the rest from the
    // lookup. The filing date 2013-02-01 is shown as 01/02/2013, and Ref[0] is set because `Ped`
    // is an application.
    QTest::keyClick(w->Processo, Qt::Key_Return);
    EXPECT_EQ(w->NumProcesso->text(), Ped);
    EXPECT_EQ(QApplication::focusWidget(), w->NumProcesso);
    EXPECT_EQ(w->DataDepósito->text(), QStringLiteral("01/02/2013"));
    EXPECT_TRUE(w->Ref[0]->value());
    EXPECT_EQ(w->Nome->text(), QStringLiteral("ACME DESENHOS"));
    EXPECT_EQ(textOf(QStringLiteral("Endereço")), QStringLiteral("Avenida Engenheiro Luís Carlos Berrini, 1500, conjunto 12"));
    EXPECT_EQ(textOf(QStringLiteral("CNPJ")), QStringLiteral("12345678000199"));
    EXPECT_EQ(w->País->boundText(), QStringLiteral("DE"));
    EXPECT_EQ(w->Selec_Titular->text(), QStringLiteral("ACME DESENHOS"));
    EXPECT_EQ(textOf(QStringLiteral("Nacionalidade")), QStringLiteral("alemã"));
    EXPECT_EQ(w->Título->text(), QStringLiteral("Garrafa"));

    // A registration without a holder: the holder block stays as it was.
    w->Processo->setText(Reg);
    // Called directly, so the lookup runs without the list's click handling.
    w->BuscaProcessoDesenho();
    EXPECT_EQ(w->NumProcesso->text(), Reg);
    EXPECT_TRUE(w->Ref[1]->value());
    // `Reg` has no filing date, so the date box is emptied rather than left with `Ped`'s.
    EXPECT_TRUE(w->DataDepósito->text().isEmpty());
    EXPECT_EQ(w->Nome->text(), QStringLiteral("ACME DESENHOS"));
    EXPECT_EQ(w->Título->text(), QStringLiteral("Copo"));

    // The list's first release opens it and looks nothing up; the second does.
    w->NumProcesso->clear();
    // The first release only opens the list, so NumProcesso stays empty until the second release.
    emit w->Processo->mouseUp();
    EXPECT_TRUE(w->NumProcesso->text().isEmpty());
    emit w->Processo->mouseUp();
    EXPECT_EQ(w->NumProcesso->text(), Reg);

    // Saved whole, the long key finds its petition again.
    click(w->Gravar);
    // The key is longer than the number box accepts from the keyboard, yet it is stored whole.
    EXPECT_EQ(field(Table, QStringLiteral("NumProcesso")).toString(), Reg);
}

// An item's sheet box and further boxes have their place kept while hidden:
// marking items moves no other box of either column, so the next click lands
// where it is aimed.
TEST_F(DesignPetitionWindowTest, MarkingItemsMovesNoOtherBox)
{
    open();
    // Items and their boxes sit on the second tab. The events are processed so that layout settles
    // before places are recorded.
    w->SSTab1->setTab(1);
    QCoreApplication::processEvents();
    const QSize size = w->size();
    std::map<QWidget*, QPoint> places;
    // Only boxes visible now are recorded. Boxes that appear when an item is marked are left out,
    // since they have no place yet.
    for (QWidget* box : w->findChildren<QWidget*>())
        if (box->isVisible())
            places[box] = box->mapTo(w, QPoint());
    // The first item, those with a gazette line, the five-year one and the last.
    for (int k : {1, 8, 9, 15, 19, 24}) {
        // Marking, unmarking and marking again checks that the sheet box follows the mark both
        // ways and that neither change shifts anything.
        for (int mark : {1, 0, 1}) {
            w->Documento[k]->setValue(mark);
            QCoreApplication::processEvents();
            EXPECT_EQ(w->Fls[k]->isVisible(), mark == 1) << k;
            // The window must not grow or shrink either, or every place would move with it.
            EXPECT_EQ(w->size(), size);
            for (const auto& [box, place] : places)
                EXPECT_EQ(box->mapTo(w, QPoint()), place) << k << " " << box->objectName().toStdString();
        }
    }
}

// Tab goes through the attorney's frame as it reads: the document number
// stands beside the registration and is reached right after it.
TEST_F(DesignPetitionWindowTest, TabFollowsTheAttorneysBoxesAsTheyStand)
{
    open();
    // The four boxes reached by Tab from NomeProc, and the one after faxProc, in the frame's
    // reading order.
    EXPECT_EQ(tabsFrom(QStringLiteral("NomeProc"), 4),
              (QStringList{QStringLiteral("APIProc"), QStringLiteral("CPFProc"), QStringLiteral("EnderProc"),
                           QStringLiteral("BairroProc")}));
    EXPECT_EQ(tabsFrom(QStringLiteral("faxProc"), 1), QStringList{QStringLiteral("EmailProc")});
}

TEST_F(DesignPetitionWindowTest, SaveChecksNumberNatureNameTitleThenWritesOnePetitionPerNumber)
{
    open();
    // With nothing filled, only the first failing check is reported, and each check stops the
    // save.
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Número do Processo não pode ficar em branco ! ")});
    EXPECT_EQ(services.lastMessage().title, SaveTitle);
    // A refused save sets a one-shot flag. The next time the grid takes focus it does not reload a
    // petition over the user's input, and that focus clears the flag.
    EXPECT_TRUE(w->skipNextGridLoad());
    w->GridRegExist->takeFocus();
    EXPECT_FALSE(w->skipNextGridLoad());

    // "PI" is a real nature but not a design one, so it fails, and focus returns to the number.
    type(QStringLiteral("NumProcesso"), QStringLiteral("PI 1"));
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Natureza do Processo é inválida !")});
    EXPECT_EQ(QApplication::focusWidget(), w->NumProcesso);
    EXPECT_TRUE(w->skipNextGridLoad());

    // Lower case passes the nature check and is stored as typed; the name is reported before the title.
    type(QStringLiteral("NumProcesso"), QStringLiteral("di 1"));
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Nome do Depositante não pode ficar em branco ! ")});
    type(QStringLiteral("Nome"), QStringLiteral("Acme"));
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Título da Invenção não pode ficar em branco ! ")});

    type(QStringLiteral("Título"), QStringLiteral("Garrafa"));
    // Marking item 8 shows its gazette line and puts focus on its first box.
    w->Documento[8]->setValue(1);
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>(QStringLiteral("I58NUmRPI")));
    type(QStringLiteral("I58NUmRPI"), QStringLiteral("2201"));
    type(QStringLiteral("I58DataRPI"), QStringLiteral("5/3/2013"));
    // "2a" is stored as 2 in nfls58 but adds nothing to TotFls. The total is therefore 3, from
    // item 25 alone.
    type(QStringLiteral("Fls(8)"), QStringLiteral("2a"));
    w->Documento[25]->setValue(1);
    type(QStringLiteral("Fls(25)"), QStringLiteral("3"));
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), (QStringList{QStringLiteral("Salvar Petição de Desenho Industrial?"),
                                                    QStringLiteral(" Pedido incluído com sucesso.")}));
    EXPECT_EQ(rows(Table), 1);
    EXPECT_EQ(field(Table, QStringLiteral("NumProcesso")).toString(), QStringLiteral("di 1"));
    EXPECT_EQ(field(Table, QStringLiteral("n58")).toInt(), 1);
    EXPECT_EQ(field(Table, QStringLiteral("nfls58")).toInt(), 2);
    // The date typed as 5/3/2013 (day/month) is stored as 2013-03-05.
    EXPECT_EQ(field(Table, QStringLiteral("I58DataRPI")).toString(), QStringLiteral("2013-03-05"));
    EXPECT_EQ(field(Table, QStringLiteral("i51")).toInt(), 1);
    EXPECT_EQ(field(Table, QStringLiteral("fls51")).toInt(), 3);
    EXPECT_EQ(field(Table, QStringLiteral("TotFls")).toInt(), 3); // "2a" counts nothing, yet is stored as 2
    // The application reference Ref[0] is the default, so the petition is saved with pedido 1.
    EXPECT_EQ(field(Table, QStringLiteral("pedido")).toInt(), 1);

    // The same number again (any case) edits that petition; an unmarked item drops its count and its line.
    ASSERT_EQ(w->NumProcesso->text(), QStringLiteral("di 1"));
    // Unmarking clears and hides the item's gazette boxes at once, before any save.
    w->Documento[8]->setValue(0);
    EXPECT_TRUE(textOf(QStringLiteral("I58NUmRPI")).isEmpty());
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("I58NUmRPI"))->isVisible());
    // "DI 1" matches the stored "di 1" regardless of case, so the save updates that row instead of
    // adding a second.
    type(QStringLiteral("NumProcesso"), QStringLiteral("DI 1"));
    click(w->Gravar);
    EXPECT_EQ(rows(Table), 1);
    EXPECT_EQ(field(Table, QStringLiteral("n58")).toInt(), 0);
    EXPECT_EQ(field(Table, QStringLiteral("nfls58")).toInt(), 0);
    EXPECT_TRUE(field(Table, QStringLiteral("I58DataRPI")).isNull());
}

TEST_F(DesignPetitionWindowTest, ItemsShowTheirBoxesWhileMarkedAndLoadBackByName)
{
    open();
    w->SSTab1->setTab(1);
    // Item 19 shows an extension box and its label, and focuses the box.
    w->Documento[19]->setValue(1);
    EXPECT_TRUE(w->I517Prorrog->isVisible());
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("Label4"))->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->I517Prorrog);
    // The box keeps only one character, so "23" leaves "2".
    QTest::keyClicks(w->I517Prorrog, QStringLiteral("23"));
    EXPECT_EQ(w->I517Prorrog->text(), QStringLiteral("2"));
    // Unmarking hides both and empties the box, so a stale value cannot be saved.
    w->Documento[19]->setValue(0);
    EXPECT_FALSE(w->I517Prorrog->isVisible());
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("Label4"))->isVisible());
    EXPECT_TRUE(w->I517Prorrog->text().isEmpty());

    w->Documento[24]->setValue(1);
    EXPECT_EQ(QApplication::focusWidget(), w->I518Outros);
    type(QStringLiteral("I518Outros"), QStringLiteral("laudo"));
    w->Documento[3]->setValue(1);
    EXPECT_EQ(QApplication::focusWidget(), w->Fls[3]);
    type(QStringLiteral("Fls(3)"), QStringLiteral("4"));
    savePetition(QStringLiteral("DI 2"));
    click(w->Limpar);
    // Saved after Limpar, so "DI 1" is a second petition, with none of DI 2's marks.
    savePetition(QStringLiteral("DI 1"), QStringLiteral("Outro"), QStringLiteral("Copo"));
    // The grid's first petition is shown: DI 1, with nothing marked.
    ASSERT_EQ(w->NumProcesso->text(), QStringLiteral("DI 1"));
    EXPECT_EQ(w->Documento[24]->value(), 0);

    // Selecting the second grid row loads DI 2 by its number. The marks, the counts and the
    // visibility of the item boxes all return. TotFls is recomputed as 4 from Fls(3).
    w->GridRegExist->setCurrentCell(1, 0);
    ASSERT_EQ(w->NumProcesso->text(), QStringLiteral("DI 2"));
    EXPECT_EQ(w->Documento[3]->value(), 1);
    EXPECT_EQ(w->Fls[3]->text(), QStringLiteral("4"));
    EXPECT_EQ(w->Documento[24]->value(), 1);
    EXPECT_EQ(w->I518Outros->text(), QStringLiteral("laudo"));
    EXPECT_FALSE(w->I518Outros->isHidden());
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("4"));
}

TEST_F(DesignPetitionWindowTest, OfTheGazetteNumbersOnlyTheAppealsOneSelectsOnFocus)
{
    open();
    w->SSTab1->setTab(1);
    const std::pair<int, const char*> items[] = {{8, "I58NUmRPI"}, {9, "I59NumRPI"}, {15, "I514NumRPI"}};
    for (const auto& [item, name] : items) {
        SCOPED_TRACE(name);
        w->Documento[item]->setValue(1);
        auto* box = w->findChild<ui::TextBox*>(QString::fromUtf8(name));
        ASSERT_NE(box, nullptr);
        box->setText(QStringLiteral("2201"));
        // Focus leaves first and then comes back, so that gaining focus is what is tested.
        w->GridRegExist->takeFocus();
        box->takeFocus();
        // Only item 15's box selects its whole text when entered. The boxes of items 8 and 9
        // select nothing.
        EXPECT_EQ(box->selectedText(), item == 15 ? QStringLiteral("2201") : QString());
    }
}

TEST_F(DesignPetitionWindowTest, DeleteTakesOnlyThePetitionShownAndNeverOneChangedElsewhere)
{
    open();
    savePetition(QStringLiteral("DI 1"));
    ASSERT_EQ(w->NumProcesso->text(), QStringLiteral("DI 1"));
    // A number other than the one shown is refused. Nothing is looked up by the typed text.
    type(QStringLiteral("NumProcesso"), QStringLiteral("DI 9"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Selecione Pedido a ser excluído !")});
    EXPECT_EQ(services.lastMessage().title, DeleteTitle);
    EXPECT_EQ(QApplication::focusWidget(), w->NumProcesso);
    EXPECT_TRUE(w->skipNextGridLoad());

    // Renumbered at another workstation since the grid read it: nothing is deleted.
    type(QStringLiteral("NumProcesso"), QStringLiteral("DI 1"));
    // The row is renamed through the other connection after the grid read it. Delete then reports
    // the change and removes nothing.
    other->execute(QStringLiteral("UPDATE PedidoPetiçãoDesenho SET NumProcesso = 'DI 3'"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{db::rowChangedMessage()});
    EXPECT_EQ(rows(Table), 1);

    // An empty argument reloads from the grid, which now reads the renamed "DI 3".
    w->CarregaPedido(QString());
    ASSERT_EQ(w->NumProcesso->text(), QStringLiteral("DI 3"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Exclui Petição? "), QStringLiteral("Petição excluída com sucesso !")}));
    // A successful delete empties the form and restores the defaults: Ref[0] set and DataLocal
    // filled in.
    EXPECT_EQ(rows(Table), 0);
    EXPECT_TRUE(w->NumProcesso->text().isEmpty());
    EXPECT_TRUE(w->Ref[0]->value());
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("09/07/2024"));
}

TEST_F(DesignPetitionWindowTest, PrintWritesNinetyTwoColumnsWithCountsOnlyForMarkedItems)
{
    // The print file is written under folder/txt, which must already exist.
    QDir(folder).mkpath(QStringLiteral("txt"));
    other->execute(QStringLiteral("INSERT INTO PedidoPetiçãoDesenho (NumProcesso, Nome, registro, n58, nfls58, "
                                  "I58NUmRPI, n53, nfls53, i51, fls51, n519, I517Prorrog, TotFls, Selecionaimp) "
                                  "VALUES ('DI 1', 'Acme', 1, 1, 2, '2201', 0, 7, 0, 0, 1, '0', 2, 1)"));
    // This row has Selecionaimp 0, so it is left out, and the message reports 1 record written.
    other->execute(QStringLiteral("INSERT INTO PedidoPetiçãoDesenho (NumProcesso, Nome, Selecionaimp) VALUES ('DI 2', 'B', 0)"));
    open();
    click(w->GerarArquivo);
    EXPECT_EQ(lastText(), QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 1"));
    // Two lines, the header and one record. `at` looks up a cell by its header name.
    const auto lines = test::mergeFileCells(QDir(folder).filePath(QStringLiteral("txt/PedidoPetiçãoDesenho.txt")));
    ASSERT_EQ(lines.size(), 2u);
    const QList<QByteArray> header = lines[0];
    const QList<QByteArray> values = lines[1];
    ASSERT_EQ(header.size(), 92);
    ASSERT_EQ(values.size(), 92);
    auto at = [&](const char* name) { return values.value(header.indexOf(QByteArray(name))); };
    EXPECT_EQ(header[73], "f5");
    EXPECT_EQ(header[77], "e9Qui");
    EXPECT_EQ(header.last(), "DataLocal");
    EXPECT_EQ(at("NumProc"), "DI 1");
    // Column pedido was not given, so the Pedido cell is blank. Registro comes out as "X" because
    // registro is 1.
    EXPECT_EQ(at("Pedido"), " ");
    EXPECT_EQ(at("Registro"), "X");
    EXPECT_EQ(at("d8"), "X");
    // Item 8 is marked (n58 1), so its count 2 and gazette number print.
    EXPECT_EQ(at("Fl8"), "2");
    EXPECT_EQ(at("D8RPI"), "2201");
    EXPECT_EQ(at("d3"), " ");
    // The row has a count of 7 for an item whose mark n53 is 0. Counts print only for marked
    // items, so Fl3 stays blank like d3.
    EXPECT_EQ(at("Fl3"), " ");
    EXPECT_EQ(at("Fl25"), " ");
    EXPECT_EQ(at("e9"), "X");
    EXPECT_EQ(at("e9Qui"), " ");
    EXPECT_EQ(at("TotFl"), "2");
}

} // namespace
