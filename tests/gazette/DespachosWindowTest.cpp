/*
 * Drives the dispatch register window through its include, save, delete, clear and step buttons
 * over a small Despachos table, checking each message shown, what is stored and what the boxes
 * hold afterward. The fixture opens the window modeless, and select stands for a pick from the
 * list by loading a code and moving the focus off the selector. Answers are queued before a click;
 * a question with no queued answer confirms, as the include, delete and clear cases show. Other
 * cases cover another station's changes, pasted text, term checks and a user without the edit
 * right.
 */
#include "GazetteWindowFixture.h"

#include "gazette/frmDespachos.h"
#include "platform/db/RowImage.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MultiLineTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

using namespace orv;

namespace {

// Holds the open window; w stays null until open succeeds.
class DespachosWindowTest : public test::GazetteWindowTest {
protected:
    frmDespachos* w = nullptr;

    void open()
    {
        w = openModeless<frmDespachos>(QStringLiteral("frmDespachos"));
        ASSERT_NE(w, nullptr);
    }
    // As a pick from the list: the code loads and the focus moves on, so a
    // click on a button no longer leaves the selector.
    void select(const QString& code)
    {
        w->Selec_Despacho->setText(code);
        w->loadSelected();
        w->Situação[0]->takeFocus();
    }
    // Codes as the window's Despachos data control holds them, in its order, so a test sees the
    // list refresh after an include or delete.
    QStringList listed()
    {
        QStringList codes;
        for (int i = 0; i < w->Despachos.recordCount(); ++i)
            codes << w->Despachos.value(i, QStringLiteral("Código_Despacho")).toString();
        return codes;
    }
    // Empty here means the selector, code, first situation, second term and description boxes hold
    // no text and the first deactivate box is unchecked; the other boxes are not looked at.
    bool windowEmpty() const
    {
        return w->Selec_Despacho->text().isEmpty() && w->Despacho->text().isEmpty() && w->Situação[0]->text().isEmpty()
               && w->Prazo[1]->text().isEmpty() && w->Descrição->text().isEmpty() && w->DesatProc->value() == 0;
    }
};

TEST_F(DespachosWindowTest, IncludeStoresTheBoxesNullsForEmptyOnesAndListsTheCode)
{
    addDispatch(QStringLiteral("3.1"));
    open();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("3.1")});
    QTest::keyClicks(w->Despacho, QStringLiteral("16.1"));
    w->Tit_Despacho->setText(QStringLiteral("Concessão"));
    w->Descrição->setText(QStringLiteral("duas\nlinhas"));
    w->Situação[0]->setText(QStringLiteral("Concedida"));
    w->Prazo[0]->setText(QStringLiteral("0060"));
    w->Prazo[1]->setText(QStringLiteral("-5"));
    w->DesatProc1->setValue(1);
    w->AgPag->setValue(1);
    click(w->Incluir);

    EXPECT_EQ(services.messageTexts(),
              QStringList({QStringLiteral("Incluir Despacho?"), QStringLiteral("16.1 foi incluido com sucesso.")}));
    // The include first asks with OK and Cancel; the success message follows only after OK.
    EXPECT_EQ(services.messages()[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(services.messages()[1].title, QStringLiteral("Inclusão Despachos"));
    EXPECT_EQ(dispatchField(QStringLiteral("16.1"), "Título_Despacho").toString(), QStringLiteral("Concessão"));
    EXPECT_EQ(dispatchField(QStringLiteral("16.1"), "descrição_despacho").toString(), QStringLiteral("duas\nlinhas"));
    EXPECT_EQ(dispatchField(QStringLiteral("16.1"), "prazo_providência").toInt(), 60);
    EXPECT_EQ(dispatchField(QStringLiteral("16.1"), "prazo_providência1").toInt(), -5);
    for (const char* field : {"situação_despacho1", "tipo_providência", "tipo_providência1"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(dispatchField(QStringLiteral("16.1"), field).isNull());
    }
    EXPECT_EQ(dispatchField(QStringLiteral("16.1"), "Desat_Proc").toInt(), 0);
    EXPECT_EQ(dispatchField(QStringLiteral("16.1"), "Desat_Proc1").toInt(), 1);
    EXPECT_EQ(dispatchField(QStringLiteral("16.1"), "AgendarPagamento").toInt(), 1);
    EXPECT_EQ(dispatchField(QStringLiteral("16.1"), "AgendarPagamento1").toInt(), 0);
    EXPECT_TRUE(windowEmpty());
    EXPECT_EQ(listed(), QStringList({QStringLiteral("16.1"), QStringLiteral("3.1")}));

    // Loading it back shows what was typed, the term as its number.
    select(QStringLiteral("16.1"));
    EXPECT_EQ(w->Prazo[0]->text(), QStringLiteral("60"));
    EXPECT_EQ(w->Descrição->text(), QStringLiteral("duas\nlinhas"));
    EXPECT_EQ(w->DesatProc1->value(), 1);
    EXPECT_EQ(w->AgPag1->value(), 0);
}

// Pasted as users paste from a spreadsheet or a letter: a code's line break
// becomes a blank (a code on two lines could never match a gazette's), and a
// title longer than its box is cut to the box, with a word to the user.
TEST_F(DespachosWindowTest, APasteTakesOneLineAndALongOneIsCutWithAWord)
{
    // With its CR LF turned into one blank the pasted code is "25.2 LINHA DOIS", 15 characters, so
    // the 10-character box keeps "25.2 LINHA" and the user is told once.
    open();
    w->Despacho->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("25.2\r\nLINHA DOIS"));
    QTest::keyClick(w->Despacho, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->Despacho->text(), QStringLiteral("25.2 LINHA"));
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(
        "O texto colado passou do limite deste campo e foi cortado para 10 caracteres.")});

    services.clearMessages();
    w->Tit_Despacho->setFocus();
    // 300 T's are cut to 70, the title box's limit, and the include then stores those 70.
    QApplication::clipboard()->setText(QString(300, QLatin1Char('T')));
    QTest::keyClick(w->Tit_Despacho, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(
        "O texto colado passou do limite deste campo e foi cortado para 70 caracteres.")});

    services.clearMessages();
    click(w->Incluir);
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Incluir Despacho?"),
                                                    QStringLiteral("25.2 LINHA foi incluido com sucesso.")}));
    EXPECT_EQ(dispatchField(QStringLiteral("25.2 LINHA"), "Título_Despacho").toString(), QString(70, QLatin1Char('T')));
}

// Each case sets code and second term, queues the answer to the first question and checks the
// messages. An empty code is refused before any question; "pr" is found equal to the stored PR
// only after confirmation, so the duplicate check ignores case; Cancel stops at the question; "1a"
// and a lone "-" fail the term check before anything is asked. Every case leaves the one stored
// row.
TEST_F(DespachosWindowTest, IncludeRefusalsWriteNothing)
{
    addDispatch(QStringLiteral("PR"));
    const struct {
        const char* code;
        const char* term;
        ui::Answer answer;
        QStringList texts;
        QString lastTitle;
    } cases[] = {
        {"", "", ui::Answer::Ok, {QStringLiteral("Código do Despacho é obrigatório.")}, QStringLiteral("Inclusão Despachos")},
        {"pr", "", ui::Answer::Ok,
         {QStringLiteral("Incluir Despacho?"), QStringLiteral("Código de Despacho já existente !")}, QStringLiteral("ERRO!")},
        {"9.9", "", ui::Answer::Cancel, {QStringLiteral("Incluir Despacho?")}, QStringLiteral("Inclusão Despachos")},
        {"9.9", "1a", ui::Answer::Ok, {QStringLiteral("Prazo em dias tem que ser numérico !")}, ui::programTitle()},
        {"9.9", "-", ui::Answer::Ok, {QStringLiteral("Prazo em dias tem que ser numérico !")}, ui::programTitle()},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + std::string(" ") + c.term);
        w->Despacho->setText(QString::fromUtf8(c.code));
        w->Prazo[1]->setText(QString::fromUtf8(c.term));
        services.clearMessages();
        services.answerNext(c.answer);
        click(w->Incluir);
        EXPECT_EQ(services.messageTexts(), c.texts);
        EXPECT_EQ(services.lastMessage().title, c.lastTitle);
        EXPECT_EQ(dispatchCount(), 1);
        // The boxes keep what was typed, to be corrected.
        EXPECT_EQ(w->Despacho->text(), QString::fromUtf8(c.code));
    }
}

// Saving rewrites only 3.1: the emptied situation becomes NULL, "007" becomes 7 and the deactivate
// box 1, while 3.2 keeps its value; the window empties afterward.
TEST_F(DespachosWindowTest, SaveRewritesTheLoadedCodeOnly)
{
    addDispatch(QStringLiteral("3.1"), QStringLiteral("Publicado"), 10);
    addDispatch(QStringLiteral("3.2"), QStringLiteral("Outro"), 20);
    open();
    select(QStringLiteral("3.1"));
    EXPECT_EQ(w->Despacho->text(), QStringLiteral("3.1"));
    EXPECT_EQ(w->Situação[0]->text(), QStringLiteral("Publicado"));
    EXPECT_EQ(w->Prazo[0]->text(), QStringLiteral("10"));
    w->Situação[0]->setText(QString());
    w->Prazo[0]->setText(QStringLiteral("007"));
    w->DesatProc->setValue(1);
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Alterações executadas!")});
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Salvar Alterações"));
    EXPECT_TRUE(dispatchField(QStringLiteral("3.1"), "situação_despacho").isNull());
    EXPECT_EQ(dispatchField(QStringLiteral("3.1"), "prazo_providência").toInt(), 7);
    EXPECT_EQ(dispatchField(QStringLiteral("3.1"), "Desat_Proc").toInt(), 1);
    EXPECT_EQ(dispatchField(QStringLiteral("3.2"), "situação_despacho").toString(), QStringLiteral("Outro"));
    EXPECT_TRUE(windowEmpty());
}

TEST_F(DespachosWindowTest, AStoredTermThatIsNoNumberIsRefusedAtSaveNeverWrittenAsNoTerm)
{
    // Written by another tool: the column takes any text.
    addDispatch(QStringLiteral("3.1"), QStringLiteral("Publicado"), QStringLiteral("dez"));
    // The stored "dez" is shown unchanged; at save it fails the number check, the focus goes to
    // the term box and nothing of the row is written, not even the changed situation.
    open();
    select(QStringLiteral("3.1"));
    EXPECT_EQ(w->Prazo[0]->text(), QStringLiteral("dez"));
    w->Situação[0]->setText(QStringLiteral("outra"));
    click(w->AlterarDados);

    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Prazo em dias tem que ser numérico !")});
    EXPECT_EQ(QApplication::focusWidget(), w->Prazo[0]);
    EXPECT_EQ(dispatchField(QStringLiteral("3.1"), "prazo_providência").toString(), QStringLiteral("dez"));
    EXPECT_EQ(dispatchField(QStringLiteral("3.1"), "situação_despacho").toString(), QStringLiteral("Publicado"));
}

// The loaded code cannot be saved under another code; the stored situation stays.
TEST_F(DespachosWindowTest, SaveRefusesAnEmptySelectionAndAChangedCode)
{
    addDispatch(QStringLiteral("3.1"), QStringLiteral("Publicado"));
    open();
    select(QStringLiteral("3.1"));
    w->Despacho->setText(QStringLiteral("3.9"));
    w->Situação[0]->setText(QStringLiteral("outra"));
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Código do Despacho não pode ser alterado!")});
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Exclamation);
    EXPECT_EQ(dispatchField(QStringLiteral("3.1"), "situação_despacho").toString(), QStringLiteral("Publicado"));

    // Delete in the selector empties it and keeps the boxes; a save then
    // asks whether it is an include.
    w->Despacho->setText(QStringLiteral("3.1"));
    w->Selec_Despacho->setFocus();
    QTest::keyClick(w->Selec_Despacho, Qt::Key_Delete);
    EXPECT_TRUE(w->Selec_Despacho->text().isEmpty());
    EXPECT_EQ(w->Situação[0]->text(), QStringLiteral("outra"));
    services.clearMessages();
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("Isto é uma inclusão? Caso positivo, use botão Incluir.")});
    EXPECT_EQ(dispatchField(QStringLiteral("3.1"), "situação_despacho").toString(), QStringLiteral("Publicado"));
}

// Answering No keeps the row and the boxes. The second click gets no queued answer, deletes 39,
// drops it from the list and empties the window; a third click with nothing selected only asks for
// a selection.
TEST_F(DespachosWindowTest, DeleteAsksAndTakesTheCodeOffTheList)
{
    addDispatch(QStringLiteral("3.1"));
    addDispatch(QStringLiteral("39"));
    open();
    select(QStringLiteral("39"));
    services.answerNext(ui::Answer::No);
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Exclui Despacho 39 ?")});
    EXPECT_EQ(services.lastMessage().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Question);
    EXPECT_EQ(dispatchCount(), 2);
    EXPECT_EQ(w->Despacho->text(), QStringLiteral("39"));

    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(),
              QStringList({QStringLiteral("Exclui Despacho 39 ?"), QStringLiteral("Despacho excluído !")}));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Exclamation);
    EXPECT_EQ(dispatchCount(), 1);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("3.1")});
    EXPECT_TRUE(windowEmpty());

    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Selecionar Despacho a ser excluído.")});
}

// The other station changes 3.1 after it was loaded; the save notices, shows the row-changed
// message and then one about the clipboard, and writes nothing.
TEST_F(DespachosWindowTest, AnotherStationsChangeIsNeverOverwritten)
{
    addDispatch(QStringLiteral("3.1"), QStringLiteral("Publicado"));
    addDispatch(QStringLiteral("39"));
    open();
    select(QStringLiteral("3.1"));
    w->Situação[0]->setText(QStringLiteral("minha"));
    otherStation(QStringLiteral("UPDATE Despachos SET situação_despacho = 'deles' WHERE Código_Despacho = '3.1'"));
    // The clipboard is cleared first, so any text in it afterward comes from the window.
    QApplication::clipboard()->clear();
    click(w->AlterarDados);
    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.messages().front().text, db::rowChangedMessage());
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Salvar Alterações"));
    EXPECT_TRUE(services.lastMessage().text.contains(QStringLiteral("área de transferência")));
    EXPECT_EQ(dispatchField(QStringLiteral("3.1"), "situação_despacho").toString(), QStringLiteral("deles"));
    // Both changed the box: it shows what is stored, the user's text waits
    // in the clipboard.
    EXPECT_EQ(w->Situação[0]->text(), QStringLiteral("deles"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("minha"));

    // A save right after works over the row as now shown.
    services.clearMessages();
    w->Situação[0]->setText(QStringLiteral("minha"));
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Alterações executadas!")});
    EXPECT_EQ(dispatchField(QStringLiteral("3.1"), "situação_despacho").toString(), QStringLiteral("minha"));

    // A code another station deleted: nothing is asked, the window empties.
    select(QStringLiteral("39"));
    otherStation(QStringLiteral("DELETE FROM Despachos WHERE Código_Despacho = '39'"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{db::rowChangedMessage()});
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Exclusão Despachos"));
    EXPECT_TRUE(windowEmpty());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("3.1")});
}

// Selecting 7.7, which is no stored code, loads nothing; with 7.7 typed as the code, save and
// delete both report it unregistered, and 3.1 and the count stay as they were.
TEST_F(DespachosWindowTest, ASelectionThatNamesNoCodeWritesNothing)
{
    addDispatch(QStringLiteral("3.1"), QStringLiteral("Publicado"));
    open();
    select(QStringLiteral("3.1"));
    select(QStringLiteral("7.7"));
    w->Despacho->setText(QStringLiteral("7.7"));
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Despacho 7.7 não cadastrado !")});
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Despacho 7.7 não cadastrado !")});
    EXPECT_EQ(dispatchField(QStringLiteral("3.1"), "situação_despacho").toString(), QStringLiteral("Publicado"));
    EXPECT_EQ(dispatchCount(), 1);
}

// Codes are ordered as text: 16.1, 2.1, 3.1, 39. From 2.1 the steps reach 3.1 and 39 and then stay
// on 39; four steps back go 3.1, 2.1, 16.1 and stay on 16.1. Each step loads its row without a
// message, and an empty selector steps nowhere.
TEST_F(DespachosWindowTest, PreviousAndNextStepInCodeOrderAndStopAtTheEnds)
{
    for (const char* code : {"39", "3.1", "16.1", "2.1"})
        addDispatch(QString::fromUtf8(code), QStringLiteral("sit ") + QString::fromUtf8(code));
    open();
    press(w->NextDesp); // an empty selector: nothing
    EXPECT_TRUE(w->Despacho->text().isEmpty());

    select(QStringLiteral("2.1"));
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        press(w->NextDesp);
        seen << w->Selec_Despacho->text() + QLatin1Char('=') + w->Situação[0]->text();
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("3.1=sit 3.1"), QStringLiteral("39=sit 39"),
                                 QStringLiteral("39=sit 39"), QStringLiteral("39=sit 39")}));
    for (int i = 0; i < 4; ++i)
        press(w->PrevDesp);
    EXPECT_EQ(w->Selec_Despacho->text(), QStringLiteral("16.1"));
    EXPECT_EQ(w->Despacho->text(), QStringLiteral("16.1"));
    EXPECT_TRUE(services.messages().empty());
}

// Leaving the term box with "1o" shows a critical message, keeps the focus there and selects the
// text; "-10" passes and the click reaches the other box.
TEST_F(DespachosWindowTest, TheTermBoxKeepsTheFocusUntilItHoldsANumber)
{
    open();
    w->Prazo[0]->setFocus();
    QTest::keyClicks(w->Prazo[0], QStringLiteral("1o"));
    QTest::mouseClick(w->Situação[1], Qt::LeftButton);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Prazo em dias tem que ser numérico !")});
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), w->Prazo[0]);
    EXPECT_EQ(w->Prazo[0]->selectedText(), QStringLiteral("1o"));

    services.clearMessages();
    w->Prazo[0]->setText(QStringLiteral("-10"));
    QTest::mouseClick(w->Situação[1], Qt::LeftButton);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(QApplication::focusWidget(), w->Situação[1]);
}

// Without the edit right each of the four buttons shows only the refusal, under its own title, and
// leaves the boxes and the table as they were. Stepping with the unsaved edit asks to save, and No
// moves on to 39.
TEST_F(DespachosWindowTest, WithoutTheEditRightOnlyLoadingAndSteppingWork)
{
    addDispatch(QStringLiteral("3.1"), QStringLiteral("Publicado"));
    addDispatch(QStringLiteral("39"));
    loginWithoutEditRight();
    open();
    select(QStringLiteral("3.1"));
    w->Situação[0]->setText(QStringLiteral("outra"));
    const std::pair<QAbstractButton*, QString> actions[] = {{w->Incluir, QStringLiteral("Inclusão Despachos")},
                                                            {w->AlterarDados, QStringLiteral("Salvar Alterações")},
                                                            {w->Excluir, QStringLiteral("Exclusão Despachos")},
                                                            {w->Limpar, QStringLiteral("Limpar Campos")}};
    for (const auto& [button, title] : actions) {
        SCOPED_TRACE(title.toStdString());
        services.clearMessages();
        click(button);
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.lastMessage().text, QStringLiteral("Acesso não autorizado !"));
        EXPECT_EQ(services.lastMessage().title, title);
    }
    EXPECT_EQ(w->Situação[0]->text(), QStringLiteral("outra"));
    EXPECT_EQ(dispatchField(QStringLiteral("3.1"), "situação_despacho").toString(), QStringLiteral("Publicado"));
    EXPECT_EQ(dispatchCount(), 2);
    // The edit cannot be saved; Não leaves it and steps on.
    services.clearMessages();
    services.answerNext(ui::Answer::No);
    press(w->NextDesp);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Gravar as alterações?")});
    EXPECT_EQ(w->Despacho->text(), QStringLiteral("39"));
}

// The first Clear is cancelled and keeps the boxes; the second gets no queued answer and empties
// them all, the second payment box too, putting the focus on the selector.
TEST_F(DespachosWindowTest, ClearEmptiesEverythingOnOk)
{
    addDispatch(QStringLiteral("3.1"), QStringLiteral("Publicado"), 30);
    open();
    select(QStringLiteral("3.1"));
    w->AgPag1->setValue(1);
    services.answerNext(ui::Answer::Cancel);
    click(w->Limpar);
    EXPECT_EQ(w->Despacho->text(), QStringLiteral("3.1"));
    click(w->Limpar);
    EXPECT_EQ(services.messageTexts(),
              QStringList({QStringLiteral("Limpar todos os campos?"), QStringLiteral("Limpar todos os campos?")}));
    EXPECT_TRUE(windowEmpty());
    EXPECT_EQ(w->AgPag1->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->Selec_Despacho);
}

} // namespace
