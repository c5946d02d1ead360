/*
 * Drives the photocopy-request window through its fixture and checks the result in the table and
 * in the services message log. open() loads the form. save() ticks the two references, types their
 * numbers and the name, then clicks Gravar. stored() reads one column back by process number and
 * PatenteDesenho flag. The tests cover which number keys a request, what Gravar refuses and where
 * focus then goes, how the reference marks show and empty their boxes without moving others, how
 * rows with PatenteDesenho 1 stay apart, and how delete and save treat a row changed through
 * other. The log is cleared before any click whose messages are compared in full.
 */
#include "CopiesWindowFixture.h"

#include "inpi/copies_declarations/frmPedidoFotocopia2010.h"
#include "platform/ui/RealMessageBoxes.h"

#include <QGroupBox>

#include <map>

using namespace orv;

namespace {

// rows(), field() and stored() use this name, but the raw SQL below spells the table out itself,
// so a rename must change both.
const QString Table = QStringLiteral("PedidoFotocópia");
// Every validation refusal is expected to carry this title, checked through lastMessage().title.
const QString Title = QStringLiteral("Petição de Fotocópia");
// A process number of the numbering in force since 2012: 16 characters.
const QString NewNumber = QStringLiteral("10 2012 012345-2");

// save() goes through the visible boxes and Gravar, so the window's own save path is exercised.
// addDesignRow writes through other instead, so the window meets a row it never saved.
class PhotocopyTest : public test::CopiesWindowTest<frmPedidoFotocópia2010> {
protected:
    void open() { openForm(QStringLiteral("frmPedidoFotocópia2010")); }
    // A request with the references ticked as asked, saved.
    void save(const QString& photocopy, const QString& media, const QString& nome = QStringLiteral("Acme"))
    {
        // Each mark is set before its number is typed, because setting a reference to 0 empties
        // its number box, as TheReferenceMarksShowAndEmptyTheirBoxes shows.
        w->Ref1->setValue(photocopy.isEmpty() ? 0 : 1);
        w->Ref2->setValue(media.isEmpty() ? 0 : 1);
        if (!photocopy.isEmpty())
            type(QStringLiteral("NumProcesso1"), photocopy);
        if (!media.isEmpty())
            type(QStringLiteral("NumProcesso2"), media);
        // The name is always typed because an empty Nome is refused on save.
        type(QStringLiteral("Nome"), nome);
        click(w->Gravar);
    }
    // The design flag defaults to 0 so the lookup finds this window's row, not a PatenteDesenho 1
    // row under the same number. For example, stored("Nome", "PI0101", 1) reads the row
    // addDesignRow added.
    QVariant stored(const QString& f, const QString& number, int design = 0)
    {
        return field(Table, f, QStringLiteral("NumProcesso = ? AND PatenteDesenho = ?"), {number, design});
    }
    // The row is already marked for printing (Selecionaimp 1) and has PatenteDesenho 1, so the
    // window must leave it out of its grid, its deletes and its print file.
    void addDesignRow(const QString& number)
    {
        other->execute(QStringLiteral("INSERT INTO PedidoFotocópia (NumProcesso, Ref1, Nome, Selecionaimp, "
                                      "PatenteDesenho) VALUES (?, 1, 'Desenho SA', 1, 1)"),
                       {number});
    }
};

TEST_F(PhotocopyTest, ARequestIsKeptUnderThePhotocopyNumberWhenTickedElseTheMediaNumber)
{
    open();
    // On open the photocopy frame is hidden and the first sheet type is chosen. Both number boxes
    // take 16 characters, the length of NewNumber.
    EXPECT_TRUE(w->FrameRef1->isHidden());
    EXPECT_TRUE(w->TipoFls[0]->value());
    EXPECT_EQ(w->NumProcesso1->maxLength(), 16);
    EXPECT_EQ(w->NumProcesso2->maxLength(), 16);

    // Only the media copy: its number is the key; the photocopy reference keeps nothing.
    save({}, NewNumber);
    // Only the confirmation question and the success notice appear. Nothing else is raised when
    // only the media reference is ticked.
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Salvar Petição de Fotocópia?"), QStringLiteral(" Pedido incluído com sucesso.")}));
    EXPECT_EQ(rows(Table), 1);
    EXPECT_EQ(stored(QStringLiteral("NumProcesso2"), NewNumber).toString(), NewNumber);
    // With Ref1 at 0 the photocopy columns are null, not empty text.
    EXPECT_TRUE(stored(QStringLiteral("NumProcesso1"), NewNumber).isNull());
    EXPECT_TRUE(stored(QStringLiteral("DataDepósito1"), NewNumber).isNull());
    EXPECT_EQ(stored(QStringLiteral("flsimples"), NewNumber).toInt(), 1);
    // The grid lists the new request with its key in the first column.
    EXPECT_EQ(w->GridRegExist->columnText(0), NewNumber);

    // Both ticked: the photocopy number is the key; saving it again edits that request.
    services.clearMessages();
    // The number is saved in lower case as typed, and later lookups use that exact text as the
    // key.
    save(QStringLiteral("pi0101010-1"), QStringLiteral("MU0202020-2"));
    EXPECT_EQ(rows(Table), 2);
    EXPECT_EQ(stored(QStringLiteral("NumProcesso2"), QStringLiteral("pi0101010-1")).toString(),
              QStringLiteral("MU0202020-2"));
    // Same key, another name: the row count stays at 2, so this save updated the row instead of
    // inserting one.
    save(QStringLiteral("pi0101010-1"), QStringLiteral("MU0202020-2"), QStringLiteral("Beta"));
    EXPECT_EQ(rows(Table), 2);
    EXPECT_EQ(stored(QStringLiteral("Nome"), QStringLiteral("pi0101010-1")).toString(), QStringLiteral("Beta"));

    // A number left in the photocopy box while its reference is not ticked
    // neither finds nor is stored: the media number's request is edited, never duplicated.
    w->GridRegExist->setCurrentCell(0, 0);
    ASSERT_EQ(w->NumProcesso2->text(), NewNumber);
    // This is set directly while Ref1 stays 0, so the text sits in the box but the save must
    // ignore it. The last check confirms that the request keyed by the same number in lower case
    // keeps its name.
    w->NumProcesso1->setText(QStringLiteral("PI0101010-1"));
    type(QStringLiteral("Cidade"), QStringLiteral("Recife"));
    click(w->Gravar);
    EXPECT_EQ(rows(Table), 2);
    EXPECT_EQ(stored(QStringLiteral("Cidade"), NewNumber).toString(), QStringLiteral("Recife"));
    EXPECT_EQ(stored(QStringLiteral("Nome"), QStringLiteral("pi0101010-1")).toString(), QStringLiteral("Beta"));
}

TEST_F(PhotocopyTest, SaveChecksTheReferencesTheirNaturesAndTheName)
{
    open();
    // Each case gives the marks and texts to set, the single message expected, and the box that
    // should take focus (nullptr when focus is not checked). It also says whether the refusal
    // leaves the grid's one-load skip set.
    struct Case {
        int ref1, ref2;
        const char* number1;
        const char* number2;
        const char* nome;
        const char* message;
        const char* focus;
        bool skipsGridLoad;
    };
    // The cases are ordered by how far the save gets: no reference, empty photocopy number, bad
    // nature, empty media number with both ticked, bad media nature, then the name. Only the name
    // refusal is expected to leave the skip clear. The lower-case "mu" nature passes.
    const Case cases[] = {
        {0, 0, "", "", "Acme", " Pelo menos um dos Processos tem que estar preenchido! ", nullptr, true},
        {1, 0, "", "", "Acme", " Número do Processo não pode ficar em branco ! ", "NumProcesso1", true},
        {1, 0, "XX0101", "", "Acme", "Natureza do Processo é inválida !", "NumProcesso1", true},
        {1, 1, "PI0101", "", "Acme", " Número do Processo não pode ficar em branco ! ", "NumProcesso2", true},
        {0, 1, "", "ZZ0202", "Acme", "Natureza do Processo é inválida !", "NumProcesso2", true},
        {0, 1, "", "mu0202", "", " Nome do Interessado não pode ficar em branco ! ", "Nome", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Resetting between cases keeps earlier values from leaking into the next check.
        w->LimpaCampos();
        w->GridRegExist->takeFocus(); // spends the skip that the clear set
        w->Ref1->setValue(c.ref1);
        w->Ref2->setValue(c.ref2);
        w->NumProcesso1->setText(QString::fromUtf8(c.number1));
        w->NumProcesso2->setText(QString::fromUtf8(c.number2));
        w->Nome->setText(QString::fromUtf8(c.nome));
        // Cleared so the comparison sees only this click's message.
        services.clearMessages();
        click(w->Gravar);
        EXPECT_EQ(services.messageTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(services.lastMessage().title, Title);
        if (c.focus) {
            EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>(QString::fromUtf8(c.focus)));
        }
        EXPECT_EQ(w->skipNextGridLoad(), c.skipsGridLoad);
    }
    // No case gets past the checks, so nothing is written.
    EXPECT_EQ(rows(Table), 0);
}

TEST_F(PhotocopyTest, TheReferenceMarksShowAndEmptyTheirBoxes)
{
    open();
    w->Ref1->setValue(1);
    EXPECT_FALSE(w->FrameRef1->isHidden());
    type(QStringLiteral("NumProcesso1"), QStringLiteral("PI0101"));
    type(QStringLiteral("DataDepósito1"), QStringLiteral("2/3/2010"));
    w->Especific->setPlainText(QStringLiteral("2 cópias"));
    // The sheet type is changed before unticking to show that it survives. Only the number, date
    // and specification boxes are emptied.
    w->TipoFls[1]->setValue(true);
    w->Ref1->setValue(0);
    EXPECT_TRUE(w->FrameRef1->isHidden());
    EXPECT_TRUE(w->NumProcesso1->text().isEmpty());
    EXPECT_TRUE(w->DataDepósito1->text().isEmpty());
    EXPECT_TRUE(w->Especific->text().isEmpty());
    EXPECT_TRUE(w->TipoFls[1]->value());

    // Typed while Ref2 is still 0. Ticking keeps the text; only unticking empties it.
    type(QStringLiteral("NumProcesso2"), QStringLiteral("MU0202"));
    w->Ref2->setValue(1);
    EXPECT_EQ(w->NumProcesso2->text(), QStringLiteral("MU0202"));
    w->Ref2->setValue(0);
    EXPECT_TRUE(w->NumProcesso2->text().isEmpty());
}

// The frame the photocopy mark shows takes a place kept for it: the boxes
// around it stay where they were, so the next click lands where it is aimed.
TEST_F(PhotocopyTest, TickingThePhotocopyReferenceMovesNoOtherBox)
{
    open();
    // Lets pending layout run so the recorded positions are the settled ones.
    QCoreApplication::processEvents();
    const QSize size = w->size();
    std::map<QString, QPoint> places;
    const QStringList names{QStringLiteral("Lugar"), QStringLiteral("DataLocal"), QStringLiteral("CNPJ"),
                            QStringLiteral("NumProcesso2"), QStringLiteral("Gravar"), QStringLiteral("Sair")};
    for (const QString& name : names) {
        auto* box = w->findChild<QWidget*>(name);
        ASSERT_TRUE(box) << name.toStdString();
        // Positions are taken relative to the window, so a shift of any parent frame shows up as
        // well.
        places[name] = box->mapTo(w, QPoint());
    }
    // The sequence 1, 0, 1 checks both directions, and that a second showing lands where the first
    // did.
    for (int mark : {1, 0, 1}) {
        w->Ref1->setValue(mark);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->FrameRef1->isHidden(), mark == 0);
        EXPECT_EQ(w->size(), size);
        for (const QString& name : names)
            EXPECT_EQ(w->findChild<QWidget*>(name)->mapTo(w, QPoint()), places[name]) << name.toStdString();
    }
}

TEST_F(PhotocopyTest, ADesignRequestOfTheSameNumberIsNeverTouchedListedOrPrinted)
{
    // GerarArquivo is clicked below, so its output folder must exist.
    makeTxtFolder();
    addDesignRow(QStringLiteral("PI0101"));
    open();
    // The design row exists, yet the grid lists nothing.
    EXPECT_EQ(w->RegExist.recordCount(), 0);
    click(w->GerarArquivo);
    // With nothing listed, printing reports that there are no requests at all.
    EXPECT_EQ(lastText(), QStringLiteral("Não existem pedidos para impressão ! "));

    // The same number saved here is a request of its own.
    save(QStringLiteral("PI0101"), {});
    // Two rows now share PI0101, told apart by PatenteDesenho.
    EXPECT_EQ(rows(Table), 2);
    EXPECT_EQ(stored(QStringLiteral("Nome"), QStringLiteral("PI0101"), 1).toString(), QStringLiteral("Desenho SA"));
    EXPECT_EQ(w->RegExist.recordCount(), 1);
    services.clearMessages();
    click(w->GerarArquivo);
    // The wording changes from requests to records once the grid lists a request that is not
    // marked for printing.
    EXPECT_EQ(lastText(), QStringLiteral("Não existem registros para impressão ! "));

    // Deleted here, the design request stays.
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Exclui Pedido? "), QStringLiteral("Pedido excluído com sucesso !")}));
    // Only this window's row is removed; the design row's name is still readable below.
    EXPECT_EQ(rows(Table), 1);
    EXPECT_EQ(stored(QStringLiteral("Nome"), QStringLiteral("PI0101"), 1).toString(), QStringLiteral("Desenho SA"));
}

TEST_F(PhotocopyTest, DeleteOnlyTheRequestShownAndNotOneAnotherWorkstationChanged)
{
    open();
    // Nothing is selected yet, so the delete is refused before any question is asked.
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Selecione Pedido a ser excluído !")});
    save({}, QStringLiteral("MU0202"));
    save(QStringLiteral("PI0101"), {});
    // Row 1 is the PI0101 request, saved second. Ticking Ref1 on load shows that it was loaded.
    w->GridRegExist->setCurrentCell(1, 0);
    ASSERT_TRUE(w->Ref1->value() == 1);

    // The key on screen is no longer the grid's row: refused, the focus to the grid, which then skips one load.
    type(QStringLiteral("NumProcesso1"), QStringLiteral("PI0999"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Selecione Pedido a ser excluído !")});
    EXPECT_EQ(services.lastMessage().title, Title);
    EXPECT_EQ(QApplication::focusWidget(), w->GridRegExist);
    EXPECT_TRUE(w->skipNextGridLoad());
    EXPECT_EQ(rows(Table), 2);

    // Deleted at another workstation meanwhile: told, nothing else removed.
    type(QStringLiteral("NumProcesso1"), QStringLiteral("PI0101"));
    // The row is removed through other while the window still shows PI0101 as unchanged.
    other->execute(QStringLiteral("DELETE FROM PedidoFotocópia WHERE NumProcesso = 'PI0101'"));
    services.clearMessages();
    click(w->Excluir);
    // The message is shared with the other windows through db::rowChangedMessage().
    EXPECT_EQ(services.messageTexts(), QStringList{db::rowChangedMessage()});
    // Only the MU0202 row remains; the refused delete removed nothing more.
    EXPECT_EQ(rows(Table), 1);

    // The request shown is deleted after the question, and the window cleared.
    w->CarregaPedido(QString());
    ASSERT_EQ(w->NumProcesso2->text(), QStringLiteral("MU0202"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Pedido excluído com sucesso !"));
    EXPECT_EQ(rows(Table), 0);
    EXPECT_TRUE(w->NumProcesso2->text().isEmpty());
    // After the delete, the clear refills DataLocal with the fixture's fixed day instead of
    // leaving it empty.
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("09/07/2024"));
}

TEST_F(PhotocopyTest, DeleteRefusesWhenEitherReferenceDiffersFromTheStoredRequest)
{
    open();
    save(QStringLiteral("PI0101"), QStringLiteral("MU0202"));
    // Reloads the saved request so both number boxes match the stored row before one of them is
    // edited.
    w->CarregaPedido(QString());
    ASSERT_EQ(w->NumProcesso1->text(), QStringLiteral("PI0101"));
    // The key (the photocopy number) still matches the grid; the media number does not.
    type(QStringLiteral("NumProcesso2"), QStringLiteral("MU0999"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Selecione Pedido a ser excluído !")});
    EXPECT_EQ(QApplication::focusWidget(), w->GridRegExist);
    EXPECT_EQ(rows(Table), 1);
}

TEST_F(PhotocopyTest, ASaveOverARequestAnotherWorkstationChangedIsRefused)
{
    open();
    save(QStringLiteral("PI0101"), {});
    ASSERT_EQ(w->NumProcesso1->text(), QStringLiteral("PI0101"));
    // This UPDATE has no WHERE, so it changes every row, here just the one saved.
    other->execute(QStringLiteral("UPDATE PedidoFotocópia SET Cidade = 'Rio'"));
    // Typed after the outside change, so the window's copy is now stale against the stored row.
    type(QStringLiteral("Cidade"), QStringLiteral("Recife"));
    services.clearMessages();
    click(w->Gravar);
    // Refused, then told what of the user's typing was kept and what was not.
    const QStringList told = services.messageTexts();
    // If the count is wrong, the joined texts make the failure readable.
    ASSERT_EQ(told.size(), 3) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(told.mid(0, 2), (QStringList{QStringLiteral("Salvar Petição de Fotocópia?"), db::rowChangedMessage()}));
    EXPECT_TRUE(told[2].startsWith(QStringLiteral("O outro usuário também alterou"))) << told[2].toStdString();
    // With no condition, field() reads the only row. The value written through other stands.
    EXPECT_EQ(field(Table, QStringLiteral("Cidade")).toString(), QStringLiteral("Rio"));
}

TEST_F(PhotocopyTest, ADepositDateLeftWithNoDateMeetsARealBoxAndKeepsTheFocus)
{
    open();
    w->Ref1->setValue(1);
    // Scoped to this test: from here on, the messages are read from boxes.texts() instead of the
    // services log.
    test::RealMessageBoxes boxes;
    // The thirty-first of February is not a calendar date, so leaving the box must raise the
    // refusal.
    type(QStringLiteral("DataDepósito1"), QStringLiteral("31/02/2010"));
    QTest::mouseClick(w->NumProcesso1, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data de depósito inválida !")});
    EXPECT_EQ(w->focusWidget(), w->DataDepósito1);
    // The bad text is left selected, so the next keystroke replaces it.
    EXPECT_EQ(w->DataDepósito1->selectedText(), QStringLiteral("31/02/2010"));
}

TEST_F(PhotocopyTest, PrintWritesTheMarkedPatentRequestsInSeventeenColumns)
{
    makeTxtFolder();
    addHolder(5001, QStringLiteral("ACME"), QStringLiteral("AR"));
    open();
    w->Selec_Titular->setText(QStringLiteral("ACME"));
    // Fills the holder's boxes from the holder row added above, including email and country.
    w->BuscaTitular();
    EXPECT_EQ(textOf(QStringLiteral("Email")), QStringLiteral("a@b.c"));
    EXPECT_EQ(w->País->boundText(), QStringLiteral("AR"));
    w->Ref1->setValue(1);
    type(QStringLiteral("DataDepósito1"), QStringLiteral("2/3/2010"));
    w->Especific->setPlainText(QStringLiteral("Relatório \"completo\""));
    w->TipoFls[1]->setValue(true);
    // Marks this request for printing. It is reset to 0 before the second save, so only the first
    // request is written.
    w->SelecRegistro->setValue(1);
    // Typed in lower case, it comes out upper-cased in the print file.
    type(QStringLiteral("Lugar"), QStringLiteral("rio"));
    save(QStringLiteral("PI0101"), {}, QStringLiteral("ACME"));
    w->SelecRegistro->setValue(0);
    save({}, QStringLiteral("MU0202"), QStringLiteral("Outro"));
    // This row is marked but has PatenteDesenho 1, so it must not raise the count above 1.
    addDesignRow(QStringLiteral("DI0303"));
    services.clearMessages();
    click(w->GerarArquivo);
    EXPECT_EQ(lastText(),
              QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 1"));

    const QStringList lines = dataFileLines(QStringLiteral("PedidoFotocópia.txt"));
    ASSERT_EQ(lines.size(), 2);
    // A header of 17 quoted names separated by tabs, in the order the values follow.
    EXPECT_EQ(lines[0], QStringLiteral("\"NomeTit\"\t\"CPFTit\"\t\"EnderTit\"\t\"TelTit\"\t\"FaxTit\"\t\"EmailTit\"\t"
                                       "\"Ref1\"\t\"NumProc1\"\t\"DataDep1\"\t\"Especific\"\t\"FlSimples\"\t"
                                       "\"FlAutent\"\t\"Ref2\"\t\"NumProc2\"\t\"DataDep2\"\t\"Local\"\t\"DataLocal\""));
    // The deposit date prints zero-padded, and the embedded quotes come out doubled. An unticked
    // mark prints a single space. FlAutent is X because TipoFls[1] was chosen. The media columns
    // are empty because Ref2 was 0.
    const QStringList expected = {
        QStringLiteral("ACME"), QStringLiteral("12345678000199"),
        QStringLiteral("Rua X -  Campinas - 13000-000 - SP - AR"), QStringLiteral("1111"), QStringLiteral("2222"),
        QStringLiteral("a@b.c"), QStringLiteral("X"), QStringLiteral("PI0101"), QStringLiteral("02/03/2010"),
        QStringLiteral(R"(Relatório ""completo"")"), QStringLiteral(" "), QStringLiteral("X"), QStringLiteral(" "),
        QString(), QString(), QStringLiteral("RIO"), QString()};
    const QStringList values = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(values.size(), expected.size());
    // Each value is compared with its quotes added, so a missing quote fails too. The message
    // gives the 1-based column.
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i].toStdString(), (u'"' + expected[i] + u'"').toStdString()) << "column " << i + 1;
}

} // namespace
