// Enter on a real X server, which repeats a held key as it does for the
// user (from 660 ms, 25 times a second, each repeat a release and a press
// at one moment): a key that was down when a box showed, or went down
// within the box's pause, answers nothing however long it is held; let go
// and pressed again, it answers. A key tapped to open a box is let go on
// the window the box blocks, where the program never sees it: pressed
// afresh, it answers the box.

#include "KeysSeen.h"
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
        test::KeysSeen presses(QEvent::KeyPress, Qt::Key_Return);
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

// Enter tapped in the code box (down and up at once), which asks the
// question: its release reaches the window the question blocks and is lost
// there. Enter pressed afresh on the question after its pause, well within
// the time a held key starts repeating in, answers it, and nothing is said
// to be dropped; and so again for the next question asked so.
TEST_F(HeldKeysOnXTest, AKeyTappedToOpenABoxAnswersItWhenPressedAfresh)
{
    for (const char* round : {"the first question", "the next question"}) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ASSERT_TRUE(w->Codigo->hasFocus());
        w->Codigo->setText(QStringLiteral("abcd"));
        answer = ui::Answer::Cancel;
        bool asked = false;
        int releasesSeen = -1;
        bool answeredByTheKey = false;
        QString told = QStringLiteral("(not asked)");
        {
            test::KeysSeen releases(QEvent::KeyRelease, Qt::Key_Return);
            test::RealMessageBoxes boxes(500);
            boxes.answerNextBy([&](QMessageBox& shown) {
                const QPointer<QMessageBox> box = &shown;
                asked = shown.text() == Question;
                releasesSeen = releases.count;
                display::keyDown("Return");
                answeredByTheKey = QTest::qWaitFor(
                    [&] {
                        if (box)
                            told = box->informativeText();
                        return !box || !box->isVisible();
                    },
                    10000);
                display::keyUp("Return");
            });
            display::keyDown("Return");
            display::keyUp("Return");
            EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.texts().size() == 1 && !QApplication::activeModalWidget(); },
                                        30000));
            // The last release arrives while a stray box would still be closed.
            QTest::qWait(50);
        }
        EXPECT_TRUE(asked);
        EXPECT_EQ(releasesSeen, 0) << "the tap's release reached the program";
        EXPECT_TRUE(answeredByTheKey);
        EXPECT_EQ(told, QString());
        EXPECT_EQ(answer, ui::Answer::Yes);
        EXPECT_EQ(w->Codigo->text(), QString());
    }
}
