/*
 * Parameterised tests run the same checks against the two access-declaration forms, authorisation
 * and negative, each described by one Profile that gives its form name, table, message texts, data
 * file and column count. Each test opens the form through CopiesWindowTest::openForm, drives it
 * with the type and click helpers, and checks the messages recorded by services and the table rows
 * read through field and rows. The `other` connection changes rows behind the window, so saving
 * and deleting are checked against changes made elsewhere. Printing is checked through the
 * tab-separated data file written under the office's txt folder.
 */
#include "CopiesWindowFixture.h"

#include "inpi/copies_declarations/AccessDeclarationWindow.h"

using namespace orv;

namespace {

// One form's expectations; the strings are UTF-8 and are converted with QString::fromUtf8 where
// used.
struct Profile {
    const char* form;
    const char* table;
    const char* title;
    const char* notSelected;
    const char* deleteQuestion;
    const char* clearTitle;
    const char* dataFile;
    // 21 for the authorisation and 19 for the negative. The tests also use it to tell the profiles
    // apart: the NumAutoriza widget, header 10 and the suite names.
    int columns;
};

// Each entry becomes one instantiation of every TEST_P below.
const Profile Profiles[] = {
    {"frmPedResol207Autoriza", "PedidoAutorizaAcesso", "Resolução 207/2009 - Autorização de Acesso",
     "Selecione Autorização a ser excluída !", "Exclui Petição de Acesso? ", "Petição de Autorização de Acesso",
     "PedidoAutorizaAcesso.txt", 21},
    {"frmPedResol207Negativa", "PedidoNegativaAcesso", "Resolução 207/2009 - Negativa de Acesso",
     "Selecione Petição a ser excluída !", "Exclui Negativa de Acesso? ", "Petição de Negativa de Acesso",
     "PedidoNegativaAcesso.txt", 19},
};

class DeclarationTest : public test::CopiesWindowTest<AccessDeclarationWindow>,
                        public ::testing::WithParamInterface<Profile> {
protected:
    QString table() const { return QString::fromUtf8(GetParam().table); }
    QString title() const { return QString::fromUtf8(GetParam().title); }
    void open() { openForm(QString::fromUtf8(GetParam().form)); }
    // Types a name and title, then saves; a matching name and title update that row rather than
    // add one.
    void saveAs(const QString& nome, const QString& título)
    {
        type(QStringLiteral("Nome"), nome);
        type(QStringLiteral("Título"), título);
        click(w->Gravar);
    }
    // Looks a declaration up by its name and title, the pair that keys it; returns a null QVariant
    // when there is no such row.
    QVariant code(const QString& nome, const QString& título)
    {
        return field(table(), QStringLiteral("código_registro"), QStringLiteral("Nome = ? AND Título = ?"),
                     {nome, título});
    }
};

TEST_P(DeclarationTest, SaveChecksNameThenTitleAndKeysByNameAndTitleWithNumbersNeverReused)
{
    open();
    EXPECT_EQ(w->País->boundText(), QStringLiteral("BR"));
    EXPECT_TRUE(w->DataLocal->text().isEmpty());
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("NumAutoriza")) != nullptr,
              GetParam().columns == 21);

    // Saving checks the name first and then the title, moving the focus to Título on the second
    // message; nothing is written until both are filled.
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Nome do Interessado não pode ficar em branco ! ")});
    EXPECT_EQ(services.lastMessage().title, title());
    type(QStringLiteral("Nome"), QStringLiteral("Acme"));
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Título da Invenção não pode ficar em branco ! ")});
    EXPECT_EQ(QApplication::focusWidget(), w->Título);
    EXPECT_EQ(rows(table()), 0);

    type(QStringLiteral("Título"), QStringLiteral("Extrato"));
    // UF typed "sp" is stored as "SP", "1/2/2010" is read day first and stored as 2010-02-01, and
    // an empty DataLocal is stored as NULL.
    type(QStringLiteral("UF"), QStringLiteral("sp"));
    type(QStringLiteral("FaxProc"), QStringLiteral("3333"));
    type(QStringLiteral("dataPedDivisão"), QStringLiteral("1/2/2010"));
    services.clearMessages();
    click(w->Gravar);
    // A confirmation question comes first, then the success message.
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Salvar Petição de Acesso ?"), QStringLiteral(" Petição incluída com sucesso.")}));
    EXPECT_EQ(code(QStringLiteral("Acme"), QStringLiteral("Extrato")).toInt(), 1);
    EXPECT_EQ(field(table(), QStringLiteral("UF")).toString(), QStringLiteral("SP"));
    EXPECT_EQ(field(table(), QStringLiteral("faxProc")).toString(), QStringLiteral("3333"));
    EXPECT_EQ(field(table(), QStringLiteral("dataPedDivisão")).toString(), QStringLiteral("2010-02-01"));
    EXPECT_TRUE(field(table(), QStringLiteral("DataLocal")).isNull());

    // The same name and title change that declaration; another title adds one.
    type(QStringLiteral("Cidade"), QStringLiteral("Santos"));
    // Same name and title: the row is updated, so the count stays at 1.
    click(w->Gravar);
    EXPECT_EQ(rows(table()), 1);
    EXPECT_EQ(field(table(), QStringLiteral("Cidade")).toString(), QStringLiteral("Santos"));
    saveAs(QStringLiteral("Acme"), QStringLiteral("Óleo"));
    EXPECT_EQ(code(QStringLiteral("Acme"), QStringLiteral("Óleo")).toInt(), 2);
    // After a save the grid's first row is shown, whichever was saved.
    EXPECT_EQ(w->Título->text(), QStringLiteral("Extrato"));

    // The highest number deleted elsewhere is not given again.
    other->execute(QStringLiteral("DELETE FROM [%1] WHERE código_registro = 2").arg(table()));
    saveAs(QStringLiteral("Beta"), QStringLiteral("Resina"));
    EXPECT_EQ(code(QStringLiteral("Beta"), QStringLiteral("Resina")).toInt(), 3);
}

TEST_P(DeclarationTest, DeleteOnlyTheDeclarationShownThenClear)
{
    open();
    saveAs(QStringLiteral("Acme"), QStringLiteral("Extrato"));
    saveAs(QStringLiteral("Beta"), QStringLiteral("Resina"));
    w->GridRegExist->setCurrentCell(1, 0);
    ASSERT_EQ(w->Nome->text(), QStringLiteral("Beta"));

    // The edited title matches no row, so deletion is refused with the profile's message, the
    // focus goes to Selec_Titular and both rows remain.
    type(QStringLiteral("Título"), QStringLiteral("Resina 2"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QString::fromUtf8(GetParam().notSelected)});
    EXPECT_EQ(services.lastMessage().title, title());
    EXPECT_EQ(QApplication::focusWidget(), w->Selec_Titular);
    EXPECT_EQ(rows(table()), 2);

    // Renamed at another workstation since it was read: never deleted blindly.
    type(QStringLiteral("Título"), QStringLiteral("Resina"));
    // The screen still holds the title it read, "Resina", while the row now says "Resina fina".
    // Confirming the delete ends with the row-changed message and deletes nothing.
    other->execute(QStringLiteral("UPDATE [%1] SET Título = 'Resina fina' WHERE Nome = 'Beta'").arg(table()));
    services.clearMessages();
    services.answerNext(ui::Answer::Ok);
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts().last(), db::rowChangedMessage());
    EXPECT_EQ(rows(table()), 2);

    // Moving to another row and back rereads Beta with its new title, after which the delete goes
    // through.
    w->GridRegExist->setCurrentCell(0, 0);
    w->GridRegExist->setCurrentCell(1, 0);
    ASSERT_EQ(w->Título->text(), QStringLiteral("Resina fina"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), (QStringList{QString::fromUtf8(GetParam().deleteQuestion),
                                                    QStringLiteral("Petição excluída com sucesso !")}));
    EXPECT_EQ(rows(table()), 1);
    EXPECT_TRUE(w->Nome->text().isEmpty());
    // After a delete the screen is cleared, with DataLocal and País filled again rather than left
    // as on opening.
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("09/07/2024"));
    EXPECT_EQ(w->País->boundText(), QStringLiteral("BR"));

    services.clearMessages();
    services.answerNext(ui::Answer::Ok);
    // Clearing asks under the profile's own title.
    click(w->Limpar);
    EXPECT_EQ(services.lastMessage().title, QString::fromUtf8(GetParam().clearTitle));
}

TEST_P(DeclarationTest, AHolderFillsTheInterestedPartyButNotItsEmail)
{
    // Holder 5001 has a null third field; choosing it fills the interested party from the holder
    // but leaves the e-mail already typed and País empty, and focus moves to Nome.
    addHolder(5001, QStringLiteral("ACME INDÚSTRIA"), QVariant());
    open();
    type(QStringLiteral("Email"), QStringLiteral("kept@x.com"));
    w->Selec_Titular->takeFocus();
    keys(w->Selec_Titular, QStringLiteral("ACME INDÚSTRIA"));
    QTest::keyClick(w->Selec_Titular, Qt::Key_Return);
    EXPECT_EQ(w->Nome->text(), QStringLiteral("ACME INDÚSTRIA"));
    EXPECT_EQ(textOf(QStringLiteral("Cidade")), QStringLiteral("Campinas"));
    EXPECT_EQ(textOf(QStringLiteral("Email")), QStringLiteral("kept@x.com"));
    EXPECT_TRUE(w->País->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->Nome);
}

TEST_P(DeclarationTest, PrintWritesTheMarkedDeclarationsInTheirColumns)
{
    makeTxtFolder();
    open();
    click(w->GerarArquivo);
    // With no saved declaration the print writes no file and says so.
    EXPECT_EQ(lastText(), QStringLiteral("Não existem petições para impressão ! "));

    saveAs(QStringLiteral("Primeira"), QStringLiteral("Um"));
    // The second, marked, with an empty city, state and country and a title on two lines.
    type(QStringLiteral("Nome"), QStringLiteral("Segunda \"SA\""));
    type(QStringLiteral("Endereço"), QStringLiteral("Rua A"));
    w->País->setText(QString());
    w->Título->setPlainText(QStringLiteral("Linha 1\nLinha 2"));
    type(QStringLiteral("Lugar"), QStringLiteral("rio"));
    type(QStringLiteral("DataLocal"), QStringLiteral("3/4/2024"));
    // Only this declaration is marked, so only it is printed, giving a header line and one record.
    w->SelecRegistro->setValue(1);
    click(w->Gravar);
    saveAs(QStringLiteral("Terceira"), QStringLiteral("Três"));
    services.clearMessages();
    click(w->GerarArquivo);
    EXPECT_EQ(lastText(),
              QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 1"));

    const QStringList lines = dataFileLines(QString::fromUtf8(GetParam().dataFile));
    ASSERT_EQ(lines.size(), 2);
    const QStringList headers = lines[0].split(QLatin1Char('\t'));
    ASSERT_EQ(headers.size(), GetParam().columns);
    // Headers 7 to 9 are Titulo, Pedido and DataDep; header 10 is NumAutoriza for the 21-column
    // form and Procurador for the 19-column one.
    EXPECT_EQ(headers.mid(7, 4), (QStringList{QStringLiteral("\"Titulo\""), QStringLiteral("\"Pedido\""),
                                              QStringLiteral("\"DataDep\""),
                                              GetParam().columns == 21 ? QStringLiteral("\"NumAutoriza\"")
                                                                       : QStringLiteral("\"Procurador\"")}));
    const QStringList values = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(values.size(), GetParam().columns);
    EXPECT_EQ(values[0], QStringLiteral(R"("Segunda ""SA""")"));  // a quote inside is doubled
    // The address column joins Endereço with the empty city, state and country, and the separators
    // stay in.
    EXPECT_EQ(values[2], QStringLiteral("\"Rua A -   -  - \""));
    // The title keeps its line break inside the quotes.
    EXPECT_EQ(values[7], QStringLiteral("\"Linha 1\nLinha 2\""));
    EXPECT_EQ(values[9], QStringLiteral("\"\""));
    // Lugar, typed "rio", is printed upper-case one column before the last; "3/4/2024" is printed
    // padded as 03/04/2024.
    EXPECT_EQ(values[GetParam().columns - 2], QStringLiteral("\"RIO\""));
    EXPECT_EQ(values.last(), QStringLiteral("\"03/04/2024\""));
}

INSTANTIATE_TEST_SUITE_P(BothDeclarations, DeclarationTest, ::testing::ValuesIn(Profiles),
                         [](const ::testing::TestParamInfo<Profile>& info) {
                             // Names the instantiations by column count, so that 21 gives
                             // Authorised and 19 gives NoAccess.
                             return info.param.columns == 21 ? std::string("Authorised") : std::string("NoAccess");
                         });

} // namespace
