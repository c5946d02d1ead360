// Enter held on a real X server, which repeats a held key as it does for
// the user (from 660 ms, 25 times a second; Qt asks for XKB's detectable
// repeat, so the repeats come as presses alone): a key that was down when a
// box showed, or went down within the box's pause, answers nothing however
// long it is held; let go and pressed again, it answers.

#include "RealMessageBoxes.h"
#include "TestWindow.h"

#include "platform/ui/MessageService.h"
#include "support/RealDisplay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace orv;
namespace display = orv::test::display;

namespace {

const QString Question = QStringLiteral("Limpar todos os campos?");

// Counts the presses of Enter the server sends the program's windows.
class EnterPresses : public QObject {
public:
    EnterPresses() { qApp->installEventFilter(this); }
    ~EnterPresses() override { qApp->removeEventFilter(this); }
    EnterPresses(const EnterPresses&) = delete;
    EnterPresses& operator=(const EnterPresses&) = delete;
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched->isWindowType() && e->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return)
            ++count;
        return false;
    }
};

class HeldKeysOnXTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display::unavailable().isEmpty())
            GTEST_SKIP() << "no X server for the test: " << display::unavailable().toStdString();
        display::setKeyRepeat(660, 40);
        w = std::make_unique<test::TestWindow>();
        // Enter in the code, and Salvar, ask before clearing it.
        const auto ask = [this] {
            answer = ui::msgBox(Question, ui::Buttons::YesNo, ui::Icon::Question);
            if (answer == ui::Answer::Yes)
                w->Codigo->clear();
        };
        QObject::connect(w->Codigo, &QLineEdit::returnPressed, w.get(), ask);
        QObject::connect(w->Salvar, &QAbstractButton::clicked, w.get(), ask);
        w->load();
        w->showModeless();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->Codigo->setFocus();
        w->Codigo->setText(QStringLiteral("abcd"));
    }

    std::unique_ptr<test::TestWindow> w;
    ui::Answer answer = ui::Answer::Cancel;
};

} // namespace

TEST_F(HeldKeysOnXTest, AKeyHeldFromBeforeTheBoxOrFromWithinItsPauseAnswersOnlyWhenPressedAgain)
{
    struct Case {
        const char* what;
        bool downBeforeTheBox; // else the box comes from Salvar, Enter 100 ms after it shows
    } cases[] = {{"Enter down as the box shows", true}, {"Enter down 100 ms after the box shows", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->Codigo->setText(QStringLiteral("abcd"));
        answer = ui::Answer::Cancel;
        EnterPresses presses;
        bool openAfterHold = false;
        bool closedByTheNewPress = false;
        QString told;
        bool done = false;
        {
            test::RealMessageBoxes boxes(500);
            boxes.whenShown([&](QMessageBox& shown) {
                // A box answered too early is gone before the script ends.
                const QPointer<QMessageBox> box = &shown;
                if (!c.downBeforeTheBox) {
                    QTest::qWait(100);
                    display::keyDown("Return");
                }
                // The press has come, within the box's pause; then held past
                // the pause and the server's first repeat, however slowly the
                // server and the program run.
                EXPECT_TRUE(QTest::qWaitFor([&] { return presses.count > 0; }, 60000));
                boxes.endPause();
                const int beforeTheRepeats = presses.count;
                EXPECT_TRUE(QTest::qWaitFor([&] { return presses.count >= std::max(8, beforeTheRepeats + 3); }, 60000));
                openAfterHold = box && box->isVisible() && box->text() == Question;
                told = box ? box->informativeText() : QString();
                display::keyUp("Return");
                QTest::qWait(150);
                display::keyDown("Return");
                closedByTheNewPress = openAfterHold && QTest::qWaitFor([&box] { return !box || !box->isVisible(); }, 60000);
                display::keyUp("Return");
                done = true;
            });
            if (c.downBeforeTheBox)
                display::keyDown("Return");
            else
                QTimer::singleShot(0, w->Salvar, &QAbstractButton::click);
            EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 180000));
            // The last release arrives while a stray box would still be closed.
            QTest::qWait(50);
        }
        // The server did repeat the held key.
        EXPECT_GE(presses.count, 8);
        EXPECT_TRUE(openAfterHold);
        EXPECT_EQ(told, QStringLiteral("O que foi digitado antes de ler esta mensagem foi descartado."));
        EXPECT_TRUE(closedByTheNewPress);
        EXPECT_EQ(answer, ui::Answer::Yes);
        EXPECT_EQ(w->Codigo->text(), QString());
    }
}
