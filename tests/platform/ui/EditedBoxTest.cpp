// After a question answered Cancelar, or a refusal closed, the keys go
// where the user was typing: the box being edited gets the focus back, its
// tab shown and its cursor where it was, whatever control raised the box.
// A refusal raised by a change of tab keeps the refused box's tab.

#include "RealMessageBoxes.h"
#include "TestWindow.h"

#include "platform/ui/EditableBoxes.h"
#include "platform/ui/EditedBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/ui/UnsavedEdits.h"
#include "support/KeysOnABox.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextEdit>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

using namespace orv;

namespace {

const QString Question = QStringLiteral("Gravar as alterações?");
const QString Refusal = QStringLiteral("Titular \"999\" não encontrado !");

// A window of two tabs, a box on each, a selector, a check box, a Próximo
// that asks, a Gravar that refuses and a Conferir that refuses pointing at
// the holder: it shows the holder's tab, then puts the focus in it.
class EditingWindow : public ui::Form {
public:
    EditingWindow()
        : ui::Form(QStringLiteral("frmEdicao"))
    {
        auto* layout = new QVBoxLayout(this);
        Selecionar = new QComboBox(this);
        Selecionar->setObjectName(QStringLiteral("Selecionar"));
        Selecionar->setEditable(true);
        Selecionar->addItems({QStringLiteral("A"), QStringLiteral("B")});
        ui::markAsChooser(Selecionar);
        layout->addWidget(Selecionar);
        SSTab1 = new ui::TabControl(QStringLiteral("SSTab1"), this);
        auto* general = new QWidget;
        auto* generalLayout = new QVBoxLayout(general);
        Titular = new ui::TextBox(QStringLiteral("Titular"), general);
        generalLayout->addWidget(Titular);
        Marca = new ui::CheckBox(QStringLiteral("Marca"), QStringLiteral("Marca"), general);
        generalLayout->addWidget(Marca);
        auto* documents = new QWidget;
        auto* documentsLayout = new QVBoxLayout(documents);
        Documentos = new ui::TextBox(QStringLiteral("Documentos"), documents);
        documentsLayout->addWidget(Documentos);
        SSTab1->addTab(general, QStringLiteral("Dados &Gerais"));
        SSTab1->addTab(documents, QStringLiteral("&Documentos Anexados"));
        layout->addWidget(SSTab1);
        auto* buttons = new QHBoxLayout;
        NextProc = new ui::RepeatButton(QStringLiteral("NextProc"), QStringLiteral(">"), QStringLiteral("Próximo"));
        Gravar = new ui::PictureButton(QStringLiteral("Gravar"), QStringLiteral("Gravar"));
        Conferir = new ui::PictureButton(QStringLiteral("Conferir"), QStringLiteral("Conferir"));
        buttons->addWidget(NextProc);
        buttons->addWidget(Gravar);
        buttons->addWidget(Conferir);
        layout->addLayout(buttons);

        connect(Titular, &ui::TextBox::validate, this, [this](bool& cancel) {
            if (Titular->text() != QLatin1String("999"))
                return;
            ui::msgBox(Refusal, ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
        });
        const auto ask = [] { ui::settleEdits(true, [] { return true; }, QStringLiteral("Salvar")); };
        connect(NextProc, &ui::RepeatButton::step, this, ask);
        connect(Selecionar->lineEdit(), &QLineEdit::returnPressed, this, ask);
        connect(Gravar, &QAbstractButton::clicked, this, [] {
            ui::msgBox(QStringLiteral("Nome é obrigatório."), ui::Buttons::Ok, ui::Icon::Exclamation);
        });
        connect(Conferir, &QAbstractButton::clicked, this, [this] {
            SSTab1->setTab(0);
            ui::msgBox(QStringLiteral("Titular é obrigatório."), ui::Buttons::Ok, ui::Icon::Exclamation);
            Titular->setFocus(Qt::OtherFocusReason);
        });
    }

    QComboBox* Selecionar;
    ui::TabControl* SSTab1;
    ui::TextBox* Titular;
    ui::CheckBox* Marca;
    ui::TextBox* Documentos;
    ui::RepeatButton* NextProc;
    ui::PictureButton* Gravar;
    ui::PictureButton* Conferir;

protected:
    void onQueryUnload(bool& cancel, ui::UnloadMode) override
    {
        cancel = !ui::settleEdits(true, [] { return true; }, QStringLiteral("Salvar"));
    }
};

class EditedBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = std::make_unique<EditingWindow>();
        w->load();
        w->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // The ways a box comes up: Próximo's question, the selector's question
    // (a letter typed and Enter), Gravar's refusal, the close box's
    // question, Conferir's refusal that points at the holder.
    enum class Way { Proximo, Selector, Refusal, CloseBox, PointedAt };
    void raiseABox(Way way)
    {
        switch (way) {
        case Way::Proximo:
            test::mouseClick(w->NextProc);
            break;
        case Way::Selector:
            test::mouseClick(w->Selecionar);
            test::typeKeys(QStringLiteral("B"));
            test::keyDown(Qt::Key_Return);
            test::keyUp(Qt::Key_Return);
            break;
        case Way::Refusal:
            test::mouseClick(w->Gravar);
            break;
        case Way::CloseBox:
            w->close();
            break;
        case Way::PointedAt:
            test::mouseClick(w->Conferir);
            break;
        }
    }

    ui::ScriptedServices services;
    std::unique_ptr<EditingWindow> w;
};

TEST_F(EditedBoxTest, AfterCancelarOrARefusalTheKeysGoOnInTheEditedBox)
{
    struct Case {
        const char* name;
        Way way;
        bool onSecondTab;
    } cases[] = {
        {"Próximo, Cancelar", Way::Proximo, false},
        {"Próximo, Cancelar, box on its tab", Way::Proximo, true},
        {"selector, Cancelar", Way::Selector, true},
        {"Gravar refused", Way::Refusal, false},
        {"close box, Cancelar", Way::CloseBox, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TextBox* box = c.onSecondTab ? w->Documentos : w->Titular;
        w->SSTab1->setTab(c.onSecondTab ? 1 : 0);
        test::mouseClick(box);
        box->setText(QString());
        // "79" typed, the cursor put back between them.
        test::typeKeys(QStringLiteral("79"));
        test::keyDown(Qt::Key_Left);
        test::keyUp(Qt::Key_Left);
        {
            test::RealMessageBoxes boxes;
            if (c.way != Way::Refusal)
                boxes.answerNext(QMessageBox::Cancel);
            raiseABox(c.way);
            QTest::qWait(20);
            ASSERT_EQ(boxes.texts().size(), 1);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->SSTab1->tab(), c.onSecondTab ? 1 : 0);
            EXPECT_EQ(w->focusWidget(), box);
            test::typeKeys(QStringLiteral("8"));
        }
        EXPECT_EQ(box->text(), QStringLiteral("789"));
    }
}

// A box typed into, then another tab clicked and a question raised from
// there (the selector, Próximo, the close box) answered Cancelar, in a
// real box and a scripted one: the box's tab shows again and the keys go on
// in it, its cursor where it was. A window that shows a tab itself to
// point at a box, even the tab the user had chosen, keeps its choice.
TEST_F(EditedBoxTest, AfterCancelarTheEditedBoxsTabShowsAgainWhereTheUserChoseAnother)
{
    struct Case {
        const char* name;
        Way way;
    } cases[] = {
        {"selector", Way::Selector},
        {"Próximo", Way::Proximo},
        {"close box", Way::CloseBox},
        {"a refusal pointing at the holder", Way::PointedAt},
    };
    for (const bool real : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (real ? ", real box" : ", scripted box"));
            w->Titular->setText(QStringLiteral("ACME"));
            w->SSTab1->setTab(1);
            test::mouseClick(w->Documentos);
            w->Documentos->setText(QString());
            test::typeKeys(QStringLiteral("79"));
            test::keyDown(Qt::Key_Left);
            test::keyUp(Qt::Key_Left);
            QTabBar* bar = w->SSTab1->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
            ASSERT_EQ(w->SSTab1->tab(), 0);
            ASSERT_EQ(w->focusWidget(), bar);
            const bool stays = c.way != Way::PointedAt;
            QWidget* expected = stays ? static_cast<QWidget*>(w->Documentos) : w->Titular;
            {
                std::optional<test::RealMessageBoxes> boxes;
                if (real)
                    boxes.emplace();
                if (stays && real)
                    boxes->answerNext(QMessageBox::Cancel);
                else if (stays)
                    services.answerNext(ui::Answer::Cancel);
                services.clearMessages();
                raiseABox(c.way);
                QTest::qWait(20);
                EXPECT_EQ(real ? int(boxes->texts().size()) : int(services.messages().size()), 1);
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(w->SSTab1->tab(), stays ? 1 : 0);
                EXPECT_EQ(QApplication::focusWidget(), expected);
                EXPECT_TRUE(expected->isVisible());
                test::typeKeys(QStringLiteral("8"));
            }
            EXPECT_EQ(w->Documentos->text(), stays ? QStringLiteral("789") : QStringLiteral("79"));
            EXPECT_EQ(w->Titular->text().endsWith(QLatin1Char('8')), !stays);
        }
    }
}

// The focus given back is no new got-focus of the box: its text is not
// selected anew (the next key would replace it), its handlers do not run.
TEST_F(EditedBoxTest, TheFocusGivenBackIsNoNewGotFocus)
{
    int gotFocus = 0;
    QObject::connect(w->Titular, &ui::TextBox::gotFocus, w.get(), [&] { ++gotFocus; });
    test::mouseClick(w->Titular);
    test::typeKeys(QStringLiteral("7"));
    gotFocus = 0;
    test::RealMessageBoxes boxes;
    boxes.answerNext(QMessageBox::Cancel);
    test::mouseClick(w->NextProc);
    QTest::qWait(20);
    EXPECT_EQ(w->focusWidget(), w->Titular);
    EXPECT_EQ(gotFocus, 0);
    EXPECT_FALSE(w->Titular->hasSelectedText());
}

// Sim and Não go on: the window decides where the focus goes next.
TEST_F(EditedBoxTest, AnAnswerThatGoesOnLeavesTheFocusWhereItIs)
{
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        test::mouseClick(w->Titular);
        test::typeKeys(QStringLiteral("7"));
        test::RealMessageBoxes boxes;
        boxes.answerNext(answer);
        test::mouseClick(w->NextProc);
        QTest::qWait(20);
        EXPECT_EQ(w->focusWidget(), w->NextProc);
    }
}

// A refused box left by a change of tab, a click on the tab or its access
// key: the refusal comes once, the tab change does not happen, and the keys
// typed next go on in the refused box. An accepted box lets the tab change.
TEST_F(EditedBoxTest, ARefusalLeftByATabChangeKeepsTheRefusedBoxsTab)
{
    enum class Way { Click, AccessKey };
    for (const Way way : {Way::Click, Way::AccessKey}) {
        for (const bool refused : {true, false}) {
            SCOPED_TRACE(std::string(way == Way::Click ? "click" : "Alt+D") + (refused ? ", refused" : ", accepted"));
            w->SSTab1->setTab(0);
            test::mouseClick(w->Titular);
            w->Titular->setText(QString());
            test::typeKeys(refused ? QStringLiteral("999") : QStringLiteral("123"));
            {
                test::RealMessageBoxes boxes;
                if (way == Way::Click) {
                    QTabBar* bar = w->SSTab1->tabBar();
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
                } else {
                    QTest::keyClick(w->windowHandle(), Qt::Key_D, Qt::AltModifier);
                }
                QTest::qWait(20);
                EXPECT_EQ(boxes.texts(), refused ? QStringList{Refusal} : QStringList{});
            }
            if (!refused) {
                EXPECT_EQ(w->SSTab1->tab(), 1);
                continue;
            }
            EXPECT_EQ(w->SSTab1->tab(), 0);
            EXPECT_EQ(w->focusWidget(), w->Titular);
            test::typeKeys(QStringLiteral("1"));
            EXPECT_EQ(w->Titular->text(), QStringLiteral("9991"));
        }
    }
}

// A tab chosen while typing on another, by a click, its access key or
// Ctrl+Tab, with or without a question between: the next key replaces no
// box's text, and a box clicked into still selects its text.
TEST_F(EditedBoxTest, AChosenTabLeavesNoTextForTheNextKeyToReplace)
{
    test::expectAChosenTabReplacesNothing(w->SSTab1, w->Titular, w->Documentos, w->NextProc);
    // Tabbed into from the tabs, the page's box selects its text too.
    w->SSTab1->setTab(0);
    test::mouseClick(w->Titular);
    QTest::mouseClick(w->SSTab1->tabBar(), Qt::LeftButton, {}, w->SSTab1->tabBar()->tabRect(1).center());
    ASSERT_EQ(w->focusWidget(), w->SSTab1->tabBar());
    for (int tabs = 0; tabs < 4 && w->focusWidget() != w->Documentos; ++tabs) {
        test::keyDown(Qt::Key_Tab);
        test::keyUp(Qt::Key_Tab);
    }
    EXPECT_EQ(w->focusWidget(), w->Documentos);
    EXPECT_EQ(w->Documentos->selectedText(), w->Documentos->text());
}

// A window whose edits wait for its save button, with a box of several
// lines, a rich text box and a spin box, and a Próximo whose handler asks
// about the edits and then moves on to the selector, as a register's
// handlers do.
class MovingOnWindow : public ui::Form {
public:
    MovingOnWindow()
        : ui::Form(QStringLiteral("frmSeguinte"))
    {
        auto* layout = new QVBoxLayout(this);
        Selecionar = new QComboBox(this);
        Selecionar->setEditable(true);
        layout->addWidget(Selecionar);
        Notas = new ui::MultiLineTextBox(QStringLiteral("Notas"), this);
        layout->addWidget(Notas);
        Texto = new QTextEdit(this);
        layout->addWidget(Texto);
        Quantidade = new QSpinBox(this);
        Quantidade->setRange(0, 9999);
        layout->addWidget(Quantidade);
        NextProc = new ui::RepeatButton(QStringLiteral("NextProc"), QStringLiteral(">"), QStringLiteral("Próximo"));
        layout->addWidget(NextProc);
        m_unsaved.values().ignore(Selecionar);
        connect(NextProc, &ui::RepeatButton::step, this, [this] {
            m_unsaved.settle([] { return true; }, QStringLiteral("Salvar"));
            Selecionar->setFocus(Qt::OtherFocusReason);
        });
    }
    void takeUnchanged() { m_unsaved.take(this); }

    QComboBox* Selecionar;
    ui::MultiLineTextBox* Notas;
    QTextEdit* Texto;
    QSpinBox* Quantidade;
    ui::RepeatButton* NextProc;

private:
    ui::UnsavedEdits m_unsaved;
};

QString textOf(QWidget* box)
{
    if (auto* notes = qobject_cast<QPlainTextEdit*>(box))
        return notes->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(box))
        return rich->toPlainText();
    if (auto* spin = qobject_cast<QSpinBox*>(box))
        return spin->text();
    return {};
}

// Each kind of box the user edits is one for both rules: its edit is asked
// about, and after Cancelar the keys go on in it, after what it holds,
// though the handler that asked moves on to the selector; after Sim the
// handler's move stands.
TEST(EditedBoxKindsTest, EveryBoxTheUserEditsIsAskedAboutAndGetsTheKeysBack)
{
    ui::ScriptedServices services;
    MovingOnWindow w;
    w.load();
    w.showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (QWidget* box : std::initializer_list<QWidget*>{w.Notas, w.Texto, w.Quantidade}) {
        for (const auto answer : {QMessageBox::Cancel, QMessageBox::Yes}) {
            SCOPED_TRACE(std::string(box->metaObject()->className()) + (answer == QMessageBox::Cancel ? " / Cancelar" : " / Sim"));
            w.Notas->setPlainText(QStringLiteral("nota"));
            w.Texto->setPlainText(QStringLiteral("texto"));
            w.Quantidade->setValue(0);
            w.takeUnchanged();
            test::mouseClick(box);
            if (auto* spin = qobject_cast<QSpinBox*>(box))
                spin->selectAll();
            else if (auto* notes = qobject_cast<QPlainTextEdit*>(box))
                notes->moveCursor(QTextCursor::End);
            else if (auto* rich = qobject_cast<QTextEdit*>(box))
                rich->moveCursor(QTextCursor::End);
            test::typeKeys(QStringLiteral("7"));
            const QString typed = textOf(box);
            {
                test::RealMessageBoxes boxes;
                boxes.answerNext(answer);
                test::mouseClick(w.NextProc);
                QTest::qWait(30);
                EXPECT_EQ(boxes.texts(), QStringList{Question});
                if (answer == QMessageBox::Yes) {
                    EXPECT_EQ(w.focusWidget(), w.Selecionar);
                    continue;
                }
                EXPECT_EQ(w.focusWidget(), box);
                test::typeKeys(QStringLiteral("8"));
            }
            EXPECT_EQ(textOf(box), typed + QStringLiteral("8"));
        }
    }
}

// A window that shows no record has nothing to save: edits of an empty
// window ask nothing until its key is typed; a record shown whose key the
// user blanks still asks.
TEST(UnsavedEditsKeyTest, AWindowShowingNoRecordAsksNothing)
{
    struct Case {
        const char* name;
        const char* keyAtTake;
        const char* keyNow;
        bool ticked;
        bool changed;
    } cases[] = {
        {"empty window, option ticked", "", "", true, false},
        {"empty window, key typed", "", "PI 1", false, true},
        {"empty window, key and option", "", "PI 1", true, true},
        {"record shown, option ticked", "PI 1", "PI 1", true, true},
        {"record shown, key blanked", "PI 1", "", true, true},
        {"record shown, nothing changed", "PI 1", "PI 1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* key = new ui::TextBox(QStringLiteral("Patente"), &window);
        auto* option = new ui::CheckBox(QStringLiteral("Agenda"), QStringLiteral("Agenda"), &window);
        ui::UnsavedEdits edits;
        edits.setKeyBoxes({key});
        key->setText(QString::fromUtf8(c.keyAtTake));
        edits.take(&window);
        key->setText(QString::fromUtf8(c.keyNow));
        option->setValue(c.ticked ? 1 : 0);
        EXPECT_EQ(edits.changed(), c.changed);
        ui::ScriptedServices services;
        services.answerNext(ui::Answer::No);
        EXPECT_TRUE(edits.settle([] { return false; }, QStringLiteral("Salvar")));
        EXPECT_EQ(services.messages().size(), c.changed ? 1u : 0u);
    }
}

} // namespace
