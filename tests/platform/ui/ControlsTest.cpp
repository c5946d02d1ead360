#include "RealMessageBoxes.h"
#include "TestWindow.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedServices.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPixmap>
#include <QTabBar>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;
using orv::test::TestWindow;

namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = std::make_unique<TestWindow>();
        w->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->Codigo->takeFocus();
        w->log.clear();
    }

    ui::ScriptedServices services;
    std::unique_ptr<TestWindow> w;
};

TEST_F(ControlsTest, ValidateCancelKeepsTheFocusAndSuppressesTheClick)
{
    QTest::keyClicks(w->Codigo, QStringLiteral("X"));
    w->refuseCodigo = true;

    QTest::mouseClick(w->Salvar, Qt::LeftButton);
    EXPECT_EQ(w->log, QStringList{QStringLiteral("Codigo_Validate")});
    EXPECT_EQ(QApplication::focusWidget(), w->Codigo);

    // Tab and a click on another box are refused the same way.
    w->log.clear();
    QTest::keyClick(w->Codigo, Qt::Key_Tab);
    QTest::mouseClick(w->Senha, Qt::LeftButton);
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("Codigo_Validate"),
                                   QStringLiteral("Codigo_Validate")}));
    EXPECT_EQ(QApplication::focusWidget(), w->Codigo);

    // A button that takes no focus is held up the same way; a button that
    // does not cause validation (a "Sair") is not.
    auto* noFocus = new QToolButton(w->frame.panel);
    noFocus->setFocusPolicy(Qt::NoFocus);
    auto* sair = new ui::PictureButton(QStringLiteral("Sair"), QStringLiteral("Sair"), {},
                                       w->frame.panel);
    ui::setCausesValidation(sair, false);
    noFocus->move(0, 0);
    sair->move(40, 0);
    noFocus->show();
    sair->show();
    int noFocusClicks = 0;
    int sairClicks = 0;
    QObject::connect(noFocus, &QToolButton::clicked, [&] { ++noFocusClicks; });
    QObject::connect(sair, &QToolButton::clicked, [&] { ++sairClicks; });
    w->log.clear();
    QTest::mouseClick(noFocus, Qt::LeftButton);
    QTest::mouseClick(sair, Qt::LeftButton);
    EXPECT_EQ(w->log, QStringList{QStringLiteral("Codigo_Validate")});
    EXPECT_EQ(noFocusClicks, 0);
    EXPECT_EQ(sairClicks, 1);
    w->Codigo->takeFocus();

    // Accepted: the click happens after the validation.
    w->refuseCodigo = false;
    w->log.clear();
    QTest::mouseClick(w->Salvar, Qt::LeftButton);
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("Codigo_Validate"), QStringLiteral("Salvar_Click")}));
}

TEST_F(ControlsTest, CheckBoxClickFiresWhenCodeChangesItsValue)
{
    w->Terceiro->setValue(1);
    w->Terceiro->setValue(1); // no change, no click
    QTest::mouseClick(w->Terceiro, Qt::LeftButton, {}, QPoint(6, w->Terceiro->height() / 2));
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("Terceiro_Click=1"), QStringLiteral("Codigo_Validate"),
                                   QStringLiteral("Terceiro_Click=0")}));
}

TEST_F(ControlsTest, OptionGroupMayHaveNoneSelected)
{
    EXPECT_EQ(w->Tipo->selectedIndex(), -1);
    w->Tipo->setSelectedIndex(1);
    EXPECT_EQ(w->Tipo->selectedIndex(), 1);

    auto* tipo2 = w->findChild<ui::OptionButton*>(QStringLiteral("Tipo(2)"));
    ASSERT_NE(tipo2, nullptr);
    QTest::mouseClick(tipo2, Qt::LeftButton);
    QTest::mouseClick(tipo2, Qt::LeftButton); // a selected option stays selected
    EXPECT_EQ(w->Tipo->selectedIndex(), 2);
    EXPECT_FALSE(w->Tipo->button(1)->value());
    EXPECT_TRUE(tipo2->value());

    w->Tipo->setSelectedIndex(-1);
    EXPECT_EQ(w->Tipo->selectedIndex(), -1);
    EXPECT_FALSE(tipo2->value());
    w->log.removeAll(QStringLiteral("Codigo_Validate"));
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("Tipo(1)_Click"), QStringLiteral("Tipo(2)_Click")}));
}

TEST_F(ControlsTest, ControlArrayNamesCarryTheIndex)
{
    auto* d1 = w->findChild<ui::TextBox*>(QStringLiteral("DataProc(1)"));
    EXPECT_EQ(d1, w->DataProc[1]);
    EXPECT_EQ(ui::arrayIndex(d1), 1);
    EXPECT_EQ(ui::arrayIndex(w->Codigo), -1);
    EXPECT_EQ(w->DataProc[7], nullptr);
    EXPECT_EQ(w->DataProc.count(), 2);
}

TEST_F(ControlsTest, TextBoxLengthPasswordAndSelectAllOnFocus)
{
    QTest::keyClicks(w->Codigo, QStringLiteral("ABCDEFG"));
    EXPECT_EQ(w->Codigo->text(), QStringLiteral("ABCDE"));

    w->Senha->setText(QStringLiteral("abc"));
    EXPECT_EQ(w->Senha->displayText(), QStringLiteral("***"));

    w->DataProc[0]->setText(QStringLiteral("12/03/2004"));
    QTest::mouseClick(w->DataProc[0], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w->DataProc[0]->selectedText(), QStringLiteral("12/03/2004"));
}

TEST_F(ControlsTest, TextBoxLimitBindsTypingButKeepsTextSetByCode)
{
    // A loaded row or a holder's address longer than the box's limit stays whole.
    const QString longText = QStringLiteral("Rua D'Ávila, 1234");
    w->Codigo->setText(longText);
    EXPECT_EQ(w->Codigo->text(), longText);
    EXPECT_EQ(w->Codigo->maxLength(), 5);

    // The user cannot make it longer, by typing or by pasting...
    w->Codigo->setCursorPosition(int(longText.size()));
    QTest::keyClicks(w->Codigo, QStringLiteral("XY"));
    EXPECT_EQ(w->Codigo->text(), longText);
    QApplication::clipboard()->setText(QStringLiteral("123"));
    QTest::keyClick(w->Codigo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->Codigo->text(), longText);

    // ...but may shorten it, and then type up to the limit only.
    w->Codigo->selectAll();
    QTest::keyClick(w->Codigo, Qt::Key_Backspace);
    EXPECT_EQ(w->Codigo->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("1234567"));
    QTest::keyClick(w->Codigo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->Codigo->text(), QStringLiteral("12345"));

    // A key that the keyPress handler changes into another character is typing too.
    w->Codigo->setText(QStringLiteral("ABCDE"));
    w->Codigo->setCursorPosition(5);
    QTest::keyClicks(w->Codigo, QStringLiteral("F"));
    EXPECT_EQ(w->Codigo->text(), QStringLiteral("ABCDE"));
}

// A one-line box takes one line, and a paste cut short by the box's limit is
// told once; typing past the limit is simply not taken, and text set by code
// is kept as it is.
TEST_F(ControlsTest, APasteIntoAOneLineBoxTakesOneLineAndACutIsTold)
{
    const QString cut = QStringLiteral("O texto colado passou do limite deste campo e foi cortado para 5 caracteres.");
    struct Case {
        const char* name;
        bool limited; // Codigo (5 characters) or DataProc(0) (no limit)
        QString pasted;
        QString expected;
        QStringList told;
    };
    const Case cases[] = {
        {"a line break becomes a blank", false, QStringLiteral("25.2\nLINHA DOIS"), QStringLiteral("25.2 LINHA DOIS"), {}},
        {"a Windows line break is one blank", false, QStringLiteral("A\r\nB\rC"), QStringLiteral("A B C"), {}},
        {"a break that ends the text is dropped", false, QStringLiteral("25.2\r\n"), QStringLiteral("25.2"), {}},
        {"within the limit nothing is told", true, QStringLiteral("A\nBC"), QStringLiteral("A BC"), {}},
        {"a long paste is cut and told once", true, QStringLiteral("1234567890"), QStringLiteral("12345"), {cut}},
        {"a break counts as its blank", true, QStringLiteral("25.2\nLINHA"), QStringLiteral("25.2 "), {cut}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TextBox* box = c.limited ? w->Codigo : w->DataProc[0];
        box->setText({});
        box->setFocus();
        services.clearMessages();
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), c.expected);
        EXPECT_EQ(services.messageTexts(), c.told);
    }

    // Typed past the limit: the keys are not taken, and nothing is said.
    w->Codigo->setText({});
    w->Codigo->setFocus();
    services.clearMessages();
    QTest::keyClicks(w->Codigo, QStringLiteral("ABCDEFG"));
    EXPECT_EQ(w->Codigo->text(), QStringLiteral("ABCDE"));
    EXPECT_TRUE(services.messages().empty());
    // A text set by code keeps its lines.
    w->DataProc[0]->setText(QStringLiteral("a\nb"));
    EXPECT_EQ(w->DataProc[0]->text(), QStringLiteral("a\nb"));
}

TEST_F(ControlsTest, GotFocusFiresOnceNotWhenTheWindowComesBack)
{
    w->Senha->takeFocus();
    EXPECT_EQ(w->log, QStringList{QStringLiteral("Senha_GotFocus")});

    QWidget other(nullptr, Qt::Dialog);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.close();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(QApplication::focusWidget(), w->Senha);
    EXPECT_EQ(w->log, QStringList{QStringLiteral("Senha_GotFocus")});
}

TEST_F(ControlsTest, KeyPressCarriesCharactersAndKeyUpCarriesKeys)
{
    QList<int> pressed;
    QList<int> released;
    QObject::connect(w->Codigo, &ui::TextBox::keyPress, w.get(), [&](int& k) {
        pressed << k;
        if (k == 'x')
            k = 0; // swallowed
        if (k == 'a')
            k = 'A'; // replaced, as windows upper-case what is typed
    });
    QObject::connect(w->Codigo, &ui::TextBox::keyUp, w.get(),
            [&](int k, Qt::KeyboardModifiers) { released << k; });
    QTest::keyClick(w->Codigo, Qt::Key_Period, {});
    QTest::keyClick(w->Codigo, Qt::Key_Delete);
    QTest::keyClick(w->Codigo, Qt::Key_X);
    QTest::keyClick(w->Codigo, Qt::Key_A);
    QTest::keyClick(w->Codigo, Qt::Key_Escape);
    EXPECT_EQ(pressed, (QList<int>{46, 'x', 'a', 27}));
    EXPECT_EQ(released, (QList<int>{190, 46, 88, 65, 27}));
    EXPECT_EQ(w->Codigo->text(), QStringLiteral(".A"));
}

TEST_F(ControlsTest, RepeatButtonActsOnPressThenWhileHeldMouseOnly)
{
    QTest::mousePress(w->NextProc, Qt::LeftButton);
    w->log.removeAll(QStringLiteral("Codigo_Validate"));
    EXPECT_EQ(w->log, QStringList{QStringLiteral("NextProc")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->log.size() >= 3; }, 60000));
    QTest::mouseRelease(w->NextProc, Qt::LeftButton);
    EXPECT_FALSE(w->NextProc->repeating());
    const auto steps = w->log.size();
    QTest::qWait(120);
    EXPECT_EQ(w->log.size(), steps);

    w->log.clear();
    w->NextProc->setFocus();
    QTest::keyClick(w->NextProc, Qt::Key_Space);
    EXPECT_TRUE(w->log.isEmpty());
}

// Held through the window system as the user holds it: it steps while held
// and stops at the release.
TEST_F(ControlsTest, RepeatButtonHeldStepsUntilReleased)
{
    w->log.clear();
    test::mouseDown(w->NextProc);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->log.count(QStringLiteral("NextProc")) >= 3; }, 60000));
    test::mouseUp(w->NextProc);
    EXPECT_FALSE(w->NextProc->repeating());
    const auto steps = w->log.size();
    QTest::qWait(4 * w->NextProc->interval());
    EXPECT_EQ(w->log.size(), steps);
}

// A step that asks something, in a real modal box, ends the press whatever
// the answer, whether the mouse was let go while the box showed (on the box)
// or only after it closed: asked once, the button steps no more, and the
// keys typed afterwards go where they are typed.
TEST_F(ControlsTest, RepeatButtonStepThatAsksEndsThePress)
{
    w->NextProc->setInterval(20);
    int asked = 0;
    QObject::connect(w->NextProc, &ui::RepeatButton::step, w.get(), [&] {
        ++asked;
        ui::msgBox(QStringLiteral("Gravar as alterações?"), ui::Buttons::YesNoCancel, ui::Icon::Question);
    });
    for (const bool letGoOnTheBox : {true, false}) {
        for (const auto answer : {QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No}) {
            SCOPED_TRACE(std::string(letGoOnTheBox ? "let go on the box" : "let go after it") + " / "
                         + std::to_string(int(answer)));
            asked = 0;
            w->Codigo->setText({});
            test::RealMessageBoxes boxes;
            boxes.answerNextBy([&](QMessageBox& box) {
                if (letGoOnTheBox)
                    test::mouseUp(w->NextProc);
                box.button(answer)->click();
            });
            test::mouseDown(w->NextProc);
            EXPECT_FALSE(w->NextProc->repeating());
            QTest::qWait(4 * w->NextProc->interval());
            if (!letGoOnTheBox)
                test::mouseUp(w->NextProc);
            QTest::qWait(2 * w->NextProc->interval());
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(boxes.texts().size(), 1);
            EXPECT_FALSE(w->NextProc->repeating());

            test::mouseClick(w->Codigo);
            test::typeKeys(QStringLiteral("IE-88"));
            QTest::qWait(2 * w->NextProc->interval());
            EXPECT_EQ(w->Codigo->text(), QStringLiteral("IE-88"));
            EXPECT_EQ(asked, 1);
        }
    }
}

// A press whose leaving of the box behind asks something in a real modal
// box (which lets it go) ended there: the button does not step at all.
TEST_F(ControlsTest, RepeatButtonPressThatAskedOnTheWayDoesNotStep)
{
    w->NextProc->setInterval(20);
    QObject::connect(w->Codigo, &ui::TextBox::validate, w.get(), [](bool&) {
        ui::msgBox(QStringLiteral("Gravar as alterações?"), ui::Buttons::YesNoCancel, ui::Icon::Question);
    });
    test::RealMessageBoxes boxes;
    boxes.answerNextBy([&](QMessageBox& box) {
        test::mouseUp(w->NextProc);
        box.button(QMessageBox::No)->click();
    });
    w->log.clear();
    test::mouseDown(w->NextProc);
    QTest::qWait(4 * w->NextProc->interval());
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_FALSE(w->log.contains(QStringLiteral("NextProc")));
    EXPECT_FALSE(w->NextProc->repeating());

    // The next press steps.
    test::mouseClick(w->NextProc);
    EXPECT_EQ(w->log.count(QStringLiteral("NextProc")), 1);
}

TEST_F(ControlsTest, TabControlDoubleClick)
{
    w->SSTab1->setTab(1);
    auto* bar = w->SSTab1->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_TRUE(w->log.contains(QStringLiteral("SSTab1_DblClick")));
    EXPECT_EQ(w->SSTab1->tab(), 1);
}

// A disabled picture button shows its picture grey and faded, whatever the
// picture's colours, and shows it as it was once enabled again.
TEST_F(ControlsTest, DisabledPictureButtonGreysItsPicture)
{
    struct Range {
        int maxSaturation = 0;
        int minValue = 255;
    };
    // Saturation and darkness of the middle of the picture, as the user sees it.
    const auto seen = [](ui::PictureButton& b) {
        const QImage shot = b.grab().toImage();
        QRect middle(0, 0, 12, 12);
        middle.moveCenter(shot.rect().center());
        Range r;
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                r.maxSaturation = std::max(r.maxSaturation, c.hsvSaturation());
                r.minValue = std::min(r.minValue, c.value());
            }
        return r;
    };
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::black), QColor(0, 90, 200)}) {
        SCOPED_TRACE(colour.name().toStdString());
        QPixmap pixmap(32, 32);
        pixmap.fill(colour);
        ui::PictureButton b(QStringLiteral("Patentes"));
        b.setIconSize(QSize(32, 32));
        b.setPicture(QIcon(pixmap));
        b.resize(48, 48);
        b.show();
        const Range enabled = seen(b);
        b.setEnabled(false);
        const Range disabled = seen(b);
        EXPECT_LT(disabled.maxSaturation, 40);
        EXPECT_GE(disabled.minValue, 128);
        b.setEnabled(true);
        const Range again = seen(b);
        EXPECT_EQ(again.maxSaturation, enabled.maxSaturation);
        EXPECT_EQ(again.minValue, enabled.minValue);
    }
}

} // namespace
