// A box's check cannot be gone around: every way of choosing a tab runs the
// check of the box being left, and a save checks every box holding what the
// user typed that its check has not passed, however the save was reached.

#include "RealMessageBoxes.h"
#include "TestWindow.h"

#include "platform/ui/DateBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/ui/UnsavedEdits.h"
#include "platform/ui/Validation.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace orv;

namespace {

const QString DateRefused = QStringLiteral("Data de Depósito inválida !");
const QString NumberRefused = QStringLiteral("Valor inválido !");

// A register's shape: a date and a number on the first of three pages, a
// date that no handler checks and a note on the second, and a Gravar
// (access key Alt+S) whose save checks the boxes first and then records
// what it would store.
class SavingWindow : public ui::Form {
public:
    SavingWindow()
        : ui::Form(QStringLiteral("frmGravacao"))
    {
        auto* layout = new QVBoxLayout(this);
        SSTab1 = new ui::TabControl(QStringLiteral("SSTab1"), this);
        auto* general = new QWidget;
        auto* generalLayout = new QVBoxLayout(general);
        Depósito = new ui::DateBox(QStringLiteral("Depósito"), general);
        Folhas = new ui::TextBox(QStringLiteral("Folhas"), general);
        generalLayout->addWidget(Depósito);
        generalLayout->addWidget(Folhas);
        auto* other = new QWidget;
        auto* otherLayout = new QVBoxLayout(other);
        Limite = new ui::DateBox(QStringLiteral("Limite"), other);
        Nota = new ui::TextBox(QStringLiteral("Nota"), other);
        otherLayout->addWidget(Limite);
        otherLayout->addWidget(Nota);
        SSTab1->addTab(general, QStringLiteral("Dados &Gerais"));
        SSTab1->addTab(other, QStringLiteral("&Outros"));
        SSTab1->addTab(new QWidget, QStringLiteral("&Anexos"));
        layout->addWidget(SSTab1);
        auto* buttons = new QHBoxLayout;
        Gravar = new ui::PictureButton(QStringLiteral("Gravar"), QStringLiteral("&Salvar"));
        buttons->addWidget(Gravar);
        layout->addLayout(buttons);

        connect(Depósito, &ui::TextBox::validate, this, [this](bool& cancel) {
            if (Depósito->dateIsValid())
                return;
            ui::msgBox(DateRefused, ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
        });
        connect(Folhas, &ui::TextBox::validate, this, [this](bool& cancel) {
            bool number = false;
            Folhas->text().toInt(&number);
            if (Folhas->text().isEmpty() || number)
                return;
            ui::msgBox(NumberRefused, ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
        });
        connect(Gravar, &QAbstractButton::clicked, this, [this] { save(); });
    }

    bool save()
    {
        if (!ui::boxesPassTheirChecks(this))
            return false;
        saved << Depósito->date().toString(Qt::ISODate) + QLatin1Char('|') + Folhas->text() + QLatin1Char('|')
                     + Limite->date().toString(Qt::ISODate);
        return true;
    }

    ui::TabControl* SSTab1;
    ui::DateBox* Depósito;
    ui::TextBox* Folhas;
    ui::DateBox* Limite;
    ui::TextBox* Nota;
    ui::PictureButton* Gravar;
    QStringList saved;
    bool askOnClose = false;

protected:
    void onQueryUnload(bool& cancel, ui::UnloadMode) override
    {
        if (askOnClose)
            cancel = !ui::settleEdits(true, [this] { return save(); }, QStringLiteral("Salvar"));
    }
};

class ValidationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = std::make_unique<SavingWindow>();
        w->load();
        w->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // `box` clicked into, emptied and typed into as the user types.
    void typeInto(ui::TextBox* box, const QString& text)
    {
        test::mouseClick(box);
        box->selectAll();
        test::typeKeys(text);
        ASSERT_EQ(box->text(), text);
    }

    void wheelOverTabs(bool down)
    {
        QTabBar* bar = w->SSTab1->tabBar();
        const QPointF at = bar->tabRect(bar->currentIndex()).center();
        QWheelEvent wheel(at, bar->mapToGlobal(at), {}, QPoint(0, down ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
    }

    ui::ScriptedServices services;
    std::unique_ptr<SavingWindow> w;
};

enum class Way { Click, AccessKey, CtrlTab, CtrlShiftTab, WheelDown };

const char* nameOf(Way way)
{
    switch (way) {
    case Way::Click: return "a click on the tab";
    case Way::AccessKey: return "the tab's access key";
    case Way::CtrlTab: return "Ctrl+Tab";
    case Way::CtrlShiftTab: return "Ctrl+Shift+Tab";
    case Way::WheelDown: return "the wheel over the tabs";
    }
    return "";
}

// Every way the user chooses another tab runs the check of the box being
// left: a refusal is told once, the page stays, the focus stays in the box
// with its text as typed; an accepted box lets the page change (Ctrl+Shift+Tab
// from the first page goes round to the last).
TEST_F(ValidationTest, EveryWayOfChoosingATabRunsTheCheckOfTheBoxLeft)
{
    struct Case {
        Way way;
        int shown; // the page an accepted box lets it show
    };
    const Case cases[] = {{Way::Click, 1},   {Way::AccessKey, 1},    {Way::CtrlTab, 1},
                          {Way::CtrlShiftTab, 2}, {Way::WheelDown, 1}};
    for (const Case& c : cases) {
        for (const bool refused : {true, false}) {
            SCOPED_TRACE(std::string(nameOf(c.way)) + (refused ? ", refused" : ", accepted"));
            w->SSTab1->setTab(0);
            typeInto(w->Depósito, refused ? QStringLiteral("31/02/2024") : QStringLiteral("10/01/2024"));
            services.clearMessages();
            switch (c.way) {
            case Way::Click: {
                QTabBar* bar = w->SSTab1->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
                break;
            }
            case Way::AccessKey:
                QTest::keyClick(w->windowHandle(), Qt::Key_O, Qt::AltModifier);
                break;
            case Way::CtrlTab:
                QTest::keyClick(w->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
                break;
            case Way::CtrlShiftTab:
                QTest::keyClick(w->windowHandle(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            case Way::WheelDown:
                wheelOverTabs(true);
                break;
            }
            EXPECT_EQ(services.messageTexts(), refused ? QStringList{DateRefused} : QStringList{});
            if (!refused) {
                EXPECT_EQ(w->SSTab1->tab(), c.shown);
                continue;
            }
            EXPECT_EQ(w->SSTab1->tab(), 0);
            EXPECT_EQ(w->focusWidget(), w->Depósito);
            EXPECT_EQ(w->Depósito->text(), QStringLiteral("31/02/2024"));
        }
    }
}

// The same under a real message box, which takes the focus from the window
// while it shows: Ctrl+Tab and the wheel are refused once, and the next
// keys go on in the refused box.
TEST_F(ValidationTest, UnderARealBoxCtrlTabAndTheWheelKeepTheRefusedBoxAndItsKeys)
{
    for (const Way way : {Way::CtrlTab, Way::WheelDown}) {
        SCOPED_TRACE(nameOf(way));
        w->SSTab1->setTab(0);
        typeInto(w->Folhas, QStringLiteral("abc"));
        {
            test::RealMessageBoxes boxes;
            if (way == Way::CtrlTab)
                QTest::keyClick(w->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
            else
                wheelOverTabs(true);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !boxes.texts().isEmpty() && !QApplication::activeModalWidget(); }));
            EXPECT_EQ(boxes.texts(), QStringList{NumberRefused});
        }
        EXPECT_EQ(w->SSTab1->tab(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->focusWidget() == w->Folhas; }));
        w->Folhas->end(false);
        test::typeKeys(QStringLiteral("d"));
        EXPECT_EQ(w->Folhas->text(), QStringLiteral("abcd"));
    }
}

// The wheel towards the first tab, or past the last, chooses no tab and
// checks nothing; a tab the wheel or Ctrl+Tab would reach is passed over
// when disabled.
TEST_F(ValidationTest, TheTabAskedForIsTheOneTheTabsWouldShow)
{
    enum class Asked { WheelDown, WheelUp, Right, Left, CtrlTab, CtrlShiftTab, CtrlPgDown, TabAlone };
    struct Case {
        const char* name;
        Asked asked;
        int current;
        bool secondEnabled;
        int expected;
    };
    const Case cases[] = {
        {"wheel down", Asked::WheelDown, 0, true, 1},
        {"wheel up on the first", Asked::WheelUp, 0, true, -1},
        {"wheel down on the last", Asked::WheelDown, 2, true, -1},
        {"wheel down past a disabled tab", Asked::WheelDown, 0, false, 2},
        {"Right on the tabs", Asked::Right, 0, true, 1},
        {"Left on the first tab", Asked::Left, 0, true, -1},
        {"Ctrl+Tab on the last goes round", Asked::CtrlTab, 2, true, 0},
        {"Ctrl+Shift+Tab past a disabled tab", Asked::CtrlShiftTab, 2, false, 0},
        {"Ctrl+PgDown", Asked::CtrlPgDown, 0, true, -1},
        {"Tab alone", Asked::TabAlone, 0, true, -1},
    };
    QTabBar* bar = w->SSTab1->tabBar();
    const QPointF at = bar->rect().center();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->SSTab1->setTabEnabled(1, c.secondEnabled);
        w->SSTab1->setTab(c.current);
        const auto onTabs = [&](Qt::Key k, Qt::KeyboardModifiers m) {
            const QKeyEvent e(QEvent::KeyPress, k, m);
            return ui::tabAskedFor(w->SSTab1, &e);
        };
        const auto onBar = [&](Qt::Key k) {
            const QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
            return ui::tabAskedFor(bar, &e);
        };
        const auto wheel = [&](bool down) {
            const QWheelEvent e(at, bar->mapToGlobal(at), {}, QPoint(0, down ? -120 : 120), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false);
            return ui::tabAskedFor(bar, &e);
        };
        int asked = -2;
        switch (c.asked) {
        case Asked::WheelDown: asked = wheel(true); break;
        case Asked::WheelUp: asked = wheel(false); break;
        case Asked::Right: asked = onBar(Qt::Key_Right); break;
        case Asked::Left: asked = onBar(Qt::Key_Left); break;
        case Asked::CtrlTab: asked = onTabs(Qt::Key_Tab, Qt::ControlModifier); break;
        case Asked::CtrlShiftTab: asked = onTabs(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); break;
        case Asked::CtrlPgDown: asked = onTabs(Qt::Key_PageDown, Qt::ControlModifier); break;
        case Asked::TabAlone: asked = onTabs(Qt::Key_Tab, Qt::NoModifier); break;
        }
        EXPECT_EQ(asked, c.expected);
    }
    w->SSTab1->setTabEnabled(1, true);
}

// A save reached with a refused text still in its box (a button's access
// key takes no focus, so no box was left) refuses with the box's own
// message, keeps its page, focus and text, and stores nothing; a box on
// another page left without its check (the window took the focus away) has
// its page shown for the refusal. Corrected, the save stores the date.
TEST_F(ValidationTest, ASaveReachedPastABoxsCheckRefusesAndStoresNothing)
{
    typeInto(w->Depósito, QStringLiteral("31/02/2024"));
    services.clearMessages();
    // The access key presses the button a moment later, as a click shows.
    QTest::keyClick(w->windowHandle(), Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !services.messages().empty(); }));
    EXPECT_EQ(services.messageTexts(), QStringList{DateRefused});
    EXPECT_TRUE(w->saved.isEmpty());
    EXPECT_EQ(w->focusWidget(), w->Depósito);
    EXPECT_EQ(w->Depósito->text(), QStringLiteral("31/02/2024"));

    // Left by a way that checks nothing, then another page shown by the
    // program: the save shows the box's page again.
    w->Nota->setFocus(Qt::OtherFocusReason);
    w->SSTab1->setTab(1);
    services.clearMessages();
    EXPECT_FALSE(w->save());
    EXPECT_EQ(services.messageTexts(), QStringList{DateRefused});
    EXPECT_EQ(w->SSTab1->tab(), 0);
    EXPECT_EQ(w->focusWidget(), w->Depósito);
    EXPECT_TRUE(w->saved.isEmpty());

    typeInto(w->Depósito, QStringLiteral("10/1/2024"));
    w->Nota->setFocus(Qt::OtherFocusReason);
    w->SSTab1->setTab(1);
    services.clearMessages();
    EXPECT_TRUE(w->save());
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(w->saved, QStringList{QStringLiteral("2024-01-10||")});
    // Checked and passed, the box is checked no more: the page and the
    // focus stay where they were.
    EXPECT_EQ(w->SSTab1->tab(), 1);
    EXPECT_EQ(w->focusWidget(), w->Nota);
}

// Letters in a number box, a date box that no handler checks (left by Tab,
// which its window lets by): refused at save with their messages, never
// stored as 0 or as no date. What the program put in a box is not the
// user's typing and is not checked, but a date box's text that is no date
// never saves as no date.
TEST_F(ValidationTest, ASaveNeverStoresLettersOrANonDateItsBoxesWouldRefuse)
{
    typeInto(w->Folhas, QStringLiteral("abc"));
    w->Depósito->setFocus(Qt::OtherFocusReason);
    services.clearMessages();
    EXPECT_FALSE(w->save());
    EXPECT_EQ(services.messageTexts(), QStringList{NumberRefused});
    EXPECT_EQ(w->focusWidget(), w->Folhas);

    w->Folhas->setText(QString());
    w->SSTab1->setTab(1);
    typeInto(w->Limite, QStringLiteral("31/04/2024"));
    test::keyDown(Qt::Key_Tab);
    test::keyUp(Qt::Key_Tab);
    ASSERT_EQ(w->focusWidget(), w->Nota);
    w->SSTab1->setTab(0);
    services.clearMessages();
    EXPECT_FALSE(w->save());
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Data inválida !")});
    EXPECT_EQ(w->SSTab1->tab(), 1);
    EXPECT_EQ(w->focusWidget(), w->Limite);
    EXPECT_TRUE(w->saved.isEmpty());

    w->Folhas->setText(QStringLiteral("xyz"));
    w->Limite->setText(QStringLiteral("texto lido"));
    services.clearMessages();
    EXPECT_FALSE(w->save());
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Data inválida !")});
    w->Limite->setText(QString());
    services.clearMessages();
    EXPECT_TRUE(w->save());
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(w->saved, QStringList{QStringLiteral("|xyz|")});
}

// "Gravar as alterações?" answered Sim as the window closes runs the save,
// which refuses the unchecked box: the window stays open, nothing stored,
// the focus in the refused box.
TEST_F(ValidationTest, TheClosingQuestionsSaveRefusesTheUncheckedBoxAndTheWindowStays)
{
    w->askOnClose = true;
    typeInto(w->Depósito, QStringLiteral("29/02/2023"));
    services.clearMessages();
    services.answerNext(ui::Answer::Yes);
    EXPECT_FALSE(w->unload());
    EXPECT_EQ(services.messageTexts(), (QStringList{QStringLiteral("Gravar as alterações?"), DateRefused}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->saved.isEmpty());
    EXPECT_EQ(w->focusWidget(), w->Depósito);
    w->askOnClose = false;
}

} // namespace
