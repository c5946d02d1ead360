// The real busy box: keys typed on for the window that was left never
// cancel the work (Cancelar takes a click or Esc), and the box shows over
// the window that asked for it, also when the program has no active window.

#include "platform/ui/ProgressService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace orv::ui;

namespace {

QProgressDialog* shownBusyBox()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Work outside the program that ends when the test ends it, unless
// cancelled first.
class ControlledWork final : public PendingWork {
public:
    bool isFinished() const override { return m_finished; }
    void whenFinished(std::function<void()> done) override { m_done = std::move(done); }
    void cancel() override
    {
        cancelled = true;
        end();
    }
    void end()
    {
        if (m_finished)
            return;
        m_finished = true;
        if (m_done)
            m_done();
    }
    bool cancelled = false;

private:
    bool m_finished = false;
    std::function<void()> m_done;
};

// Types `keys` into the box as a user would, the focus wherever the box put
// it, `gapMs` apart.
void typeInto(QProgressDialog* box, const std::vector<Qt::Key>& keys, int gapMs)
{
    for (Qt::Key key : keys) {
        QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == box
                              ? QApplication::focusWidget()
                              : box;
        QTest::keyClick(target, key);
        QTest::qWait(gapMs);
    }
}

} // namespace

TEST(BusyBox, EnterAndSpaceNeverPressCancelarEscDoes)
{
    const struct {
        const char* what;
        std::vector<Qt::Key> keys;
        bool cancels;
    } cases[] = {
        {"a double Enter", {Qt::Key_Return, Qt::Key_Return}, false},
        {"Enter of the keypad", {Qt::Key_Enter}, false},
        {"Space", {Qt::Key_Space}, false},
        {"Esc", {Qt::Key_Escape}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Work outside the program, waited for beside the event loop; it
        // ends once the keys are typed, unless they cancelled it.
        {
            ControlledWork work;
            QTimer::singleShot(50, [&] {
                QProgressDialog* box = shownBusyBox();
                EXPECT_TRUE(box);
                if (box)
                    typeInto(box, c.keys, 150);
                work.end();
            });
            progressService().waitFor({QStringLiteral("Abrindo o modelo no LibreOffice…"), QStringLiteral("Cartas")},
                                      work);
            EXPECT_EQ(work.cancelled, c.cancels);
            EXPECT_TRUE(work.isFinished());
        }
        // A task on the window's thread.
        {
            const auto box = progressService().start(QStringLiteral("Relatório"), std::chrono::milliseconds(0));
            ASSERT_TRUE(box->advance(QStringLiteral("Gravando o PDF: página 1 de 3")));
            QProgressDialog* shown = shownBusyBox();
            ASSERT_TRUE(shown);
            typeInto(shown, c.keys, 150);
            EXPECT_EQ(box->advance(QStringLiteral("Gravando o PDF: página 2 de 3")), !c.cancels);
        }
    }
}

TEST(BusyBox, ShowsOverTheWindowThatAskedAlsoWhenNoWindowIsActive)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect area = screen->availableGeometry();
    // The window that asks, away from the screen's middle.
    QWidget asker;
    asker.setWindowTitle(QStringLiteral("Relatórios"));
    asker.setGeometry(area.left() + area.width() / 2 + 40, area.top() + area.height() / 2 + 20, area.width() / 3,
                      area.height() / 3);
    asker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&asker));
    // A menu that was active hides as the window it opened starts its
    // work: for a moment no window of the program is active.
    QWidget menu;
    menu.setGeometry(area.left() + 10, area.top() + 40, 200, 150);
    menu.show();
    menu.activateWindow();
    QTest::qWait(20);
    menu.hide();
    QTest::qWait(20);

    const struct {
        const char* what;
        std::function<void(std::function<void(QProgressDialog*)>)> run;
    } cases[] = {
        {"a task", [](const std::function<void(QProgressDialog*)>& look) {
             const auto box = progressService().start(QStringLiteral("Relatório"), std::chrono::milliseconds(0));
             box->advance(QStringLiteral("Gravando o PDF: página 1 de 3"));
             look(shownBusyBox());
         }},
        {"a wait", [](const std::function<void(QProgressDialog*)>& look) {
             ControlledWork work;
             QTimer::singleShot(50, [&work, &look] {
                 look(shownBusyBox());
                 work.cancel();
             });
             progressService().waitFor({QStringLiteral("Abrindo o modelo no LibreOffice…"), {}}, work);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QRect placed;
        c.run([&placed](QProgressDialog* box) {
            ASSERT_TRUE(box);
            placed = box->frameGeometry();
        });
        ASSERT_FALSE(placed.isEmpty());
        EXPECT_TRUE(asker.frameGeometry().contains(placed.center()))
            << "box at " << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
        EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
    }
}
