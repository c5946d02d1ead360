#include "TestWindow.h"
#include "UiTestDb.h"
#include "support/Typing.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/ScreenRoom.h"
#include "platform/ui/ScriptedServices.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;
using orv::test::TestWindow;

namespace {

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::FormRegistry::instance().reset();
        ui::FormRegistry::instance().registerForm(QStringLiteral("frmTeste"),
                                                  [] { return new TestWindow; });
        ui::FormRegistry::instance().registerForm(
            QStringLiteral("frmFilho"), [] { return new TestWindow(QStringLiteral("frmFilho")); });
    }
    void TearDown() override
    {
        ui::FormRegistry::instance().reset();
        QApplication::processEvents();
    }

    TestWindow* window(const QString& name = QStringLiteral("frmTeste"))
    {
        return ui::FormRegistry::instance().formAs<TestWindow>(name);
    }

    ui::ScriptedServices services;
};

TEST_F(FormTest, RegistryKeepsOneInstanceLoadedOnFirstUseAndFreshAfterUnload)
{
    TestWindow* first = window();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->log, QStringList{QStringLiteral("Load")});
    EXPECT_EQ(window(), first);
    EXPECT_EQ(ui::FormRegistry::instance().existing(QStringLiteral("frmTeste")), first);

    // The opener may fill the window's boxes before showing it.
    first->Codigo->setText(QStringLiteral("PI"));
    first->showModeless();
    EXPECT_TRUE(first->visible());

    QPointer<TestWindow> gone = first;
    ASSERT_TRUE(first->unload());
    EXPECT_FALSE(gone->visible());
    EXPECT_EQ(ui::FormRegistry::instance().existing(QStringLiteral("frmTeste")), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());

    TestWindow* second = window();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Codigo->text().isEmpty());
}

TEST_F(FormTest, UnregisteredWindowIsNotFakedAndItsButtonIsDisabled)
{
    EXPECT_EQ(ui::FormRegistry::instance().form(QStringLiteral("frmAgenda")), nullptr);
    QPushButton agenda;
    QPushButton teste;
    ui::enableIfRegistered(&agenda, QStringLiteral("frmAgenda"));
    ui::enableIfRegistered(&teste, QStringLiteral("frmTeste"));
    EXPECT_FALSE(agenda.isEnabled());
    EXPECT_TRUE(teste.isEnabled());
}

TEST_F(FormTest, QueryUnloadCanRefuseTheCloseBox)
{
    TestWindow* w = window();
    w->showModeless();
    w->refuseUnload = true;
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->visible());
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(w->log.last(), QStringLiteral("QueryUnload(0)"));

    w->refuseUnload = false;
    w->log.clear();
    EXPECT_TRUE(w->unload());
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("QueryUnload(1)"), QStringLiteral("Unload")}));
}

TEST_F(FormTest, ActivateFiresOnShowButNotAfterAMessageBoxOrADialog)
{
    TestWindow* w = window();
    w->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->activations, 1);

    // A message box shown from a handler.
    ui::msgBox(QStringLiteral("Alterações executadas!"));
    QApplication::processEvents();
    EXPECT_EQ(w->activations, 1);

    // A dialog that is not a form of the program takes the front and closes,
    // as a real message box or file dialog does.
    auto dialog = std::make_unique<QWidget>(nullptr, Qt::Dialog);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->close();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->activations, 1);
    EXPECT_EQ(ui::Form::activeForm(), w);
}

TEST_F(FormTest, ClosingAModalChildActivatesItsOpener)
{
    TestWindow* w = window();
    w->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(w->activations, 1);

    bool wasModalAndVisible = false;
    services.onModal(QStringLiteral("frmFilho"), [&](ui::Form& child) {
        wasModalAndVisible = child.isShownModal() && child.visible();
        EXPECT_EQ(ui::Form::activeForm(), &child);
        auto& filho = static_cast<TestWindow&>(child);
        EXPECT_EQ(filho.activations, 1);
        child.unload(); // the child's "Sair"
    });
    TestWindow* child = window(QStringLiteral("frmFilho"));
    child->showModal();
    EXPECT_TRUE(wasModalAndVisible);
    EXPECT_EQ(services.modalsShown(), QStringList{QStringLiteral("frmFilho")});
    EXPECT_EQ(w->activations, 2);
    EXPECT_EQ(ui::Form::activeForm(), w);
    QApplication::processEvents();
    EXPECT_EQ(w->activations, 2);
}

TEST_F(FormTest, RealModalLoopEndsWhenTheWindowIsUnloaded)
{
    ui::setModalDriver({}); // the program's own blocking loop
    TestWindow* w = window();
    w->showModeless();
    TestWindow* child = window(QStringLiteral("frmFilho"));
    bool modalWhileOpen = false;
    QTimer::singleShot(0, child, [&] {
        modalWhileOpen = child->isShownModal() && child->isModal();
        child->unload();
    });
    child->showModal();
    EXPECT_TRUE(modalWhileOpen);
    EXPECT_EQ(ui::Form::activeForm(), w);
    EXPECT_EQ(w->activations, 2);
}

TEST_F(FormTest, SwitchingBetweenModelessWindowsActivatesEach)
{
    TestWindow* a = window();
    TestWindow* b = window(QStringLiteral("frmFilho"));
    a->showModeless();
    b->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    a->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    EXPECT_EQ(a->activations, 2);
    EXPECT_EQ(b->activations, 1);
}

// The window system may hand the keys to a window on its way to the one the
// program has just shown (a busy box that window owned closed first): that
// is no switch to it. Its Activate does not fire, and the window shown stays
// the active one; the user's own switch later still counts.
TEST_F(FormTest, AWindowActivatedOnTheWayToOneJustShownIsNotSwitchedTo)
{
    TestWindow* a = window();
    a->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    ASSERT_EQ(a->activations, 1);
    TestWindow* b = window(QStringLiteral("frmFilho"));
    b->showModeless();
    QEvent handedBack(QEvent::WindowActivate);
    QApplication::sendEvent(a, &handedBack);
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    EXPECT_EQ(a->activations, 1);
    EXPECT_EQ(b->activations, 1);
    EXPECT_EQ(ui::Form::activeForm(), b);

    a->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    EXPECT_EQ(a->activations, 2);
    EXPECT_EQ(ui::Form::activeForm(), a);
}

TEST_F(FormTest, DeferredStartRunsOnceAfterItsDelay)
{
    TestWindow* w = window();
    w->startDeferred(10);
    EXPECT_TRUE(w->deferredStartPending());
    EXPECT_EQ(w->deferredStarts, 0);
    w->runDeferredStartNow();
    EXPECT_EQ(w->deferredStarts, 1);
    w->runDeferredStartNow();
    EXPECT_EQ(w->deferredStarts, 1);

    w->startDeferred(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->deferredStarts == 2; }, 60000));
    QTest::qWait(20);
    EXPECT_EQ(w->deferredStarts, 2);
}

TEST_F(FormTest, WindowLookAndOfficeName)
{
    TestWindow* w = window();
    EXPECT_EQ(w->windowTitle(), ui::programTitle());
    EXPECT_EQ(w->frame.office->text(), QStringLiteral("Silva & Souza"));
    EXPECT_EQ(w->frame.heading->objectName(), QStringLiteral("Label1"));
    EXPECT_EQ(w->frame.heading->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(w->frame.heading->font().pointSize(), 12);
    EXPECT_TRUE(w->frame.heading->font().bold());
    // &H0057CBED& is red ED, green CB, blue 57.
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0xED, 0xCB, 0x57));
    EXPECT_EQ(w->frame.panel->palette().color(QPalette::Window), QColor(0xEE, 0xDD, 0xA7));
    EXPECT_EQ(ui::vbColor(ui::look::PictureButtonFace), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(ui::twips(1500), 100);
}

// However long the heading and the office name, and however narrow what the
// window shows under them, both are shown whole with a clear gap between.
TEST_F(FormTest, HeadingAndOfficeNameKeepAGapAndAreNeverCut)
{
    const QString longOffice = QStringLiteral("Escritório Souza && Associados Propriedade Industrial Ltda");
    const std::pair<const char*, QString> cases[] = {
        {"Cadastro de Natureza de Patentes e Desenhos", longOffice},
        {"Troca de Senha", longOffice},
        {"Cadastro de Contratos e Programas de Computador", QStringLiteral("A && B")},
        {"Teste", QString()},
    };
    for (const auto& [heading, office] : cases) {
        SCOPED_TRACE(heading);
        ui::Form window(QStringLiteral("frmLook"));
        const ui::FormFrame frame = ui::applyDialogLook(&window, ui::programTitle(), QString::fromUtf8(heading),
                                                        QStringLiteral("Escritório"), office);
        auto* content = new QLabel(QStringLiteral("x"));
        (new QVBoxLayout(frame.panel))->addWidget(content);
        window.showModeless();
        const auto check = [&] {
            QApplication::processEvents();
            EXPECT_GE(frame.heading->width(), frame.heading->sizeHint().width());
            EXPECT_GE(frame.office->width(), frame.office->sizeHint().width());
            EXPECT_GE(frame.office->geometry().left() - frame.heading->geometry().right(), 20);
            EXPECT_LE(frame.office->geometry().right(), window.width());
        };
        check();
        // The office name is set again when some windows are activated.
        frame.office->setText(ui::officeNameText(longOffice) + QStringLiteral(" - Filial"));
        check();
        window.unload();
    }
}

// Esc cancels a modal dialog as its close box does: through query-unload,
// which may refuse. A modeless window stays.
TEST_F(FormTest, EscClosesAModalDialogThroughItsUnload)
{
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "query-unload refuses" : "closes");
        bool visibleAfterEsc = true;
        services.onModal(QStringLiteral("frmFilho"), [&](ui::Form& child) {
            auto& filho = static_cast<TestWindow&>(child);
            filho.refuseUnload = refuse;
            filho.Codigo->takeFocus();
            filho.log.clear();
            QTest::keyClick(filho.Codigo, Qt::Key_Escape);
            visibleAfterEsc = filho.visible();
            EXPECT_EQ(filho.log.value(0), QStringLiteral("QueryUnload(0)"));
            EXPECT_EQ(filho.log.contains(QStringLiteral("Unload")), !refuse);
            filho.refuseUnload = false;
        });
        window(QStringLiteral("frmFilho"))->showModal();
        EXPECT_EQ(visibleAfterEsc, refuse);
    }

    TestWindow* w = window();
    w->showModeless();
    w->Codigo->takeFocus();
    QTest::keyClick(w->Codigo, Qt::Key_Escape);
    EXPECT_TRUE(w->visible());
    EXPECT_TRUE(w->isLoaded());
}

// In a dialog with a grid, Esc first ends the grid's edit: the cell being
// typed, then the row changed but not yet written; only then the dialog.
TEST_F(FormTest, EscInAGridEditIsTheGridsFirst)
{
    test::UiTestDb data;
    data.addFolders({QStringLiteral("A"), QStringLiteral("B")});
    ui::DataControl Pastas(QStringLiteral("Pastas"));
    Pastas.setDatabase(data.db.get());
    Pastas.setRecordSource(QStringLiteral("Pastas"));
    ui::Form dialog(QStringLiteral("frmPastas"));
    auto* GridPastas = new ui::DataGrid(QStringLiteral("GridPastas"));
    (new QVBoxLayout(&dialog))->addWidget(GridPastas);
    GridPastas->setDataSource(&Pastas);
    GridPastas->setColumns({{QStringLiteral("Código da Pasta"), QStringLiteral("CodPasta")},
                            {QStringLiteral("Descrição"), QStringLiteral("DescPasta")}});
    GridPastas->setAllowUpdate(true);
    Pastas.refresh();

    QStringList steps;
    services.onModal(QStringLiteral("frmPastas"), [&](ui::Form& shown) {
        const auto note = [&](const char* what) {
            const QString state = shown.visible() ? QStringLiteral("aberta") : QStringLiteral("fechada");
            steps << QString::fromLatin1(what) + QStringLiteral(": ") + state;
        };
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        GridPastas->setFocus();
        ASSERT_TRUE(GridPastas->setCurrentCell(0, 1));
        test::typeText(QStringLiteral("x"));
        ASSERT_TRUE(GridPastas->isEditingCell());
        test::pressKey(Qt::Key_Escape);
        note("cell");
        // Enter in the row's first column goes on to the next, the row unwritten.
        ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
        test::typeText(QStringLiteral("y"));
        test::pressKey(Qt::Key_Return);
        ASSERT_TRUE(GridPastas->rowChanged());
        test::pressKey(Qt::Key_Escape);
        note("row");
        test::pressKey(Qt::Key_Escape);
        note("dialog");
    });
    dialog.showModal();
    EXPECT_EQ(steps, (QStringList{QStringLiteral("cell: aberta"), QStringLiteral("row: aberta"),
                                  QStringLiteral("dialog: fechada")}));
    EXPECT_EQ(data.column(QStringLiteral("SELECT DescPasta FROM Pastas")),
              (QStringList{QStringLiteral("Pasta A"), QStringLiteral("Pasta B")}));
}

} // namespace

// A body that would like `wanted` but makes do with `least`, as a window's
// boxes and grids do.
class ShrinkableBody : public QWidget {
public:
    ShrinkableBody(QSize wanted, QWidget* parent, QSize least = {100, 80})
        : QWidget(parent), m_wanted(wanted), m_least(least)
    {
    }
    QSize sizeHint() const override { return m_wanted; }
    QSize minimumSizeHint() const override { return m_least; }

private:
    QSize m_wanted;
    QSize m_least;
};

// A window laid out larger than the screen opens within it, its last
// control in reach, and keeps its fixed border as a window that fits does
// (a sizeable border only adds a grip strip); only one whose controls
// cannot shrink into the screen gets a sizeable border, to be moved and
// resized by hand.
TEST_F(FormTest, AWindowLargerThanTheScreenOpensWithinIt)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QSize room = ui::ScreenRoom::windowRoom(screen);
    struct Case {
        const char* what;
        QSize wanted;
        QSize least;
        bool fixed;
    };
    const Case cases[] = {
        {"fits", {200, 150}, {100, 80}, true},
        {"wider and taller, shrinks", available.size() + QSize(400, 300), {100, 80}, true},
        {"wider, shrinks", {room.width() + 300, 150}, {100, 80}, true},
        {"cannot shrink", {room.width() + 300, 150}, {room.width() + 100, 80}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = std::make_unique<ui::Form>(QStringLiteral("frmGrande"));
        auto* layout = new QVBoxLayout(form.get());
        layout->addWidget(new ShrinkableBody(c.wanted, form.get(), c.least));
        auto* last = new QPushButton(QStringLiteral("Sair"), form.get());
        layout->addWidget(last);
        form->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_TRUE(form->rect().contains(last->geometry()));
        EXPECT_EQ(form->minimumSize() == form->maximumSize(), c.fixed);
        if (c.fixed) {
            EXPECT_TRUE(available.contains(form->geometry()));
            EXPECT_LE(form->width(), room.width());
            EXPECT_LE(form->height(), room.height());
        }
    }
}

// A body too tall for the screen scrolls inside a window that fits, its
// heading and buttons in place and its border still fixed; a body that fits
// is shown whole, with no scroll bar.
TEST_F(FormTest, ABodyTooTallForTheScreenScrollsInsideAWindowThatFits)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    // Borders, title bar and (on a screen that reports none) a desktop panel.
    const int room = available.height() - 40 - (available == screen->geometry() ? 40 : 0);
    for (const bool tooTall : {false, true}) {
        SCOPED_TRACE(tooTall);
        auto form = std::make_unique<ui::Form>(QStringLiteral("frmComprido"));
        auto* layout = new QVBoxLayout(form.get());
        auto* heading = new QLabel(QStringLiteral("Cabeçalho"), form.get());
        layout->addWidget(heading);
        auto* content = new QWidget;
        auto* rows = new QVBoxLayout(content);
        const int count = tooTall ? available.height() / 20 : 5;
        for (int i = 0; i < count; ++i)
            rows->addWidget(new QLineEdit(content));
        auto* body = new ui::ScrollBody(content, form.get());
        layout->addWidget(body);
        auto* last = new QPushButton(QStringLiteral("Sair"), form.get());
        layout->addWidget(last);
        form->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_LE(form->height(), room);
        EXPECT_TRUE(available.contains(form->frameGeometry()));
        EXPECT_TRUE(form->rect().contains(heading->geometry()));
        EXPECT_TRUE(form->rect().contains(last->geometry()));
        EXPECT_EQ(body->verticalScrollBar()->maximum() > 0, tooTall);
        EXPECT_EQ(content->width(), body->viewport()->width()); // never scrolls sideways
        EXPECT_TRUE(form->minimumSize() == form->maximumSize());
    }
}

// A window whose scrolling body, taller than the screen, holds a list at
// its top.
struct BodyWithList {
    std::unique_ptr<ui::Form> form;
    QComboBox* list = nullptr;
    ui::ScrollBody* body = nullptr;

    // `rows` boxes under the list.
    explicit BodyWithList(int rows)
    {
        form = std::make_unique<ui::Form>(QStringLiteral("frmComprido"));
        auto* layout = new QVBoxLayout(form.get());
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        list = new QComboBox(content);
        list->addItems({QStringLiteral("BRASIL"), QStringLiteral("BUTÃO"), QStringLiteral("CHILE")});
        column->addWidget(list);
        for (int i = 0; i < rows; ++i)
            column->addWidget(new QLineEdit(content));
        body = new ui::ScrollBody(content, form.get());
        layout->addWidget(body);
        form->showModeless();
    }
    // The wheel turned by `delta` eighths of a degree over the list.
    void turn(int delta) const
    {
        const QPointF at(list->width() / 2.0, list->height() / 2.0);
        QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list, &wheel);
    }
};

// The wheel turned over a list the user is not in scrolls the body and
// leaves the list's value alone; in the list the user is in, it still
// changes the value.
TEST_F(FormTest, TheWheelOverAListInAScrollingBodyScrollsTheBodyNotTheList)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const BodyWithList window(available.height() / 20);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.form.get()));
    ASSERT_GT(window.body->verticalScrollBar()->maximum(), 0);

    window.turn(-120);
    EXPECT_EQ(window.list->currentIndex(), 0);
    EXPECT_GT(window.body->verticalScrollBar()->value(), 0);

    window.list->setFocus();
    QCoreApplication::processEvents();
    if (window.list->hasFocus()) { // a platform that gives focus
        window.turn(-120);
        EXPECT_EQ(window.list->currentIndex(), 1);
    }
}

// A touchpad or a fine wheel turns in small steps: over a list the user is
// not in, they add up to scroll the body as far as whole notches would.
TEST_F(FormTest, SmallWheelStepsOverAListAddUpToScrollTheBody)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int step : {15, 60, 120}) {
        SCOPED_TRACE(step);
        const BodyWithList window(available.height() / 10);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.form.get()));
        QScrollBar* bar = window.body->verticalScrollBar();
        const int notch = QApplication::wheelScrollLines() * bar->singleStep();
        ASSERT_GT(bar->maximum(), 2 * notch);
        for (int turned = 0; turned < 120; turned += step)
            window.turn(-step);
        EXPECT_EQ(bar->value(), notch);
        EXPECT_EQ(window.list->currentIndex(), 0);
    }
}

// The window whose inside is too tall for the screen scrolls what it holds
// between its heading and its buttons, whether or not it has tabs: it has
// one scrolling body, made around that part when it first shows.
TEST_F(FormTest, ATallWindowWithoutTabsScrollsItsBodyBetweenHeadingAndButtons)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = ui::ScreenRoom::windowRoom(screen);
    auto form = std::make_unique<ui::Form>(QStringLiteral("frmComprido"));
    auto* layout = new QVBoxLayout(form.get());
    auto* heading = new QLabel(QStringLiteral("Cabeçalho"), form.get());
    layout->addWidget(heading);
    auto* content = new QWidget(form.get());
    auto* rows = new QVBoxLayout(content);
    QLineEdit* lastBox = nullptr;
    for (int i = 0; i < room.height() / 15; ++i)
        rows->addWidget(lastBox = new QLineEdit(content));
    layout->addWidget(content);
    auto* last = new QPushButton(QStringLiteral("Sair"), form.get());
    layout->addWidget(last);
    form->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    EXPECT_LE(form->height(), room.height());
    EXPECT_TRUE(form->minimumSize() == form->maximumSize()); // its border still fixed
    EXPECT_TRUE(form->rect().contains(heading->geometry()));
    EXPECT_TRUE(form->rect().contains(last->geometry()));
    const QList<ui::ScrollBody*> bodies = form->findChildren<ui::ScrollBody*>();
    ASSERT_EQ(bodies.size(), 1);
    ui::ScrollBody* body = bodies.front();
    EXPECT_EQ(body->widget(), content);
    EXPECT_EQ(form->scrollBody(), body);
    EXPECT_GT(body->verticalScrollBar()->maximum(), 0);
    // Its last box is reached by scrolling.
    body->ensureWidgetVisible(lastBox);
    EXPECT_TRUE(body->viewport()->rect().contains(QRect(lastBox->mapTo(body->viewport(), QPoint()), lastBox->size())));
}

// Two tab sets one above the other share the window's one body, which gives
// up the excess height once: the window then takes the whole room.
TEST_F(FormTest, TwoTabSetsOneAboveTheOtherShareOneBodyThatShrinksOnce)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = ui::ScreenRoom::windowRoom(screen);
    auto form = std::make_unique<ui::Form>(QStringLiteral("frmDuasAbas"));
    auto* layout = new QVBoxLayout(form.get());
    auto* heading = new QLabel(QStringLiteral("Cabeçalho"), form.get());
    layout->addWidget(heading);
    auto* panel = new QFrame(form.get());
    auto* panelRows = new QVBoxLayout(panel);
    layout->addWidget(panel);
    auto* last = new QPushButton(QStringLiteral("Sair"), form.get());
    layout->addWidget(last);
    std::vector<ui::TabControl*> sets;
    for (const char* name : {"SSTab1", "SSTab2"}) {
        auto* tabs = new ui::TabControl(QString::fromLatin1(name), panel);
        panelRows->addWidget(tabs);
        const std::vector<QWidget*> pages = ui::addTabPages(tabs, {QStringLiteral("Um"), QStringLiteral("Dois")});
        auto* rows = new QVBoxLayout(pages[0]);
        // Each set alone about two thirds of the room: together too tall,
        // by less than either could give up.
        for (int i = 0; i < room.height() / 45; ++i)
            rows->addWidget(new QLineEdit(pages[0]));
        new QVBoxLayout(pages[1]);
        sets.push_back(tabs);
    }
    form->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    EXPECT_EQ(form->height(), room.height());
    const QList<ui::ScrollBody*> bodies = form->findChildren<ui::ScrollBody*>();
    ASSERT_EQ(bodies.size(), 1);
    for (ui::TabControl* tabs : sets)
        EXPECT_TRUE(bodies.front()->isAncestorOf(tabs)) << tabs->objectName().toStdString();
    EXPECT_GT(bodies.front()->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(form->minimumSize() == form->maximumSize());
    EXPECT_TRUE(form->rect().contains(heading->geometry()));
    EXPECT_TRUE(form->rect().contains(last->geometry()));
}
