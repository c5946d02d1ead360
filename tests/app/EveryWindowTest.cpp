// Every window registered by form name, opened on a 1024×768 screen, fits
// the work area such a screen leaves once a panel takes its strip (about
// 1024×728, title bar included): the window with its borders and title bar,
// and every visible button and input of each of its pages, lie within it,
// so nothing needs the window moved by hand to be reached. A body that
// scrolls inside the window counts as reachable, but only the windows named
// below, whose content is too much for such a screen, may have one: every
// other window shows each of its pages whole; and every window keeps a fixed
// border. Prints each window's size.
// And on that screen, ticking a box of a window moves none of its controls,
// every date box shows a whole date, and every window that shows a box
// opens with the keys in one.
// With ORV_WIDGET_TREE set to a file name, each window's widgets are also
// written there, one line each (path, class, place, size, visibility,
// caption, focus chain), so two builds can be compared after a reshaping of
// the code that must leave every window as it was.

#include "OfficeFixture.h"
#include "support/PastedData.h"
#include "support/PlacesKept.h"

#include "app/EveryForm.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EditableBoxes.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/ScreenRoom.h"
#include "startup/Application.h"
#include "startup/Login.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QMimeData>
#include <QSignalBlocker>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace orv::test {
namespace {

constexpr QSize Screen{1024, 768};

// The windows whose body may still scroll on a small screen: none today.
const QStringList MayScroll{};

bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// True when `w` lies whole inside every widget it stands in, up to the window
// or to a scrolling viewport (what lies in one is reached by scrolling it).
bool reachable(const QWidget* w, const QWidget* window)
{
    QRect r = w->rect();
    const QWidget* child = w;
    for (const QWidget* p = w->parentWidget(); p; child = p, p = p->parentWidget()) {
        r.translate(child->pos());
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return reachable(area, window);
        if (!p->rect().contains(r))
            return false;
        if (p == window)
            return true;
    }
    return false;
}

QString describe(const QWidget* w)
{
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                    : w->objectName();
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = QStringLiteral(" \"%1\"").arg(b->text().simplified());
    return name + text;
}

// What of `window` is out of reach, as it shows now; a body that has to
// scroll counts too unless `mayScroll`.
QStringList outOfReach(QWidget* window, bool mayScroll)
{
    QStringList faults;
    if (!mayScroll) {
        for (const ui::ScrollBody* body : window->findChildren<ui::ScrollBody*>())
            if (body->isVisibleTo(window) && body->verticalScrollBar()->maximum() > 0)
                faults << QStringLiteral("body scrolls by %1").arg(body->verticalScrollBar()->maximum());
    }
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisibleTo(window))
            continue;
        // Controls inside a grid's or list's own viewport are its cells' editors.
        bool insideView = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            insideView = insideView || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
                         qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QTabBar*>(p);
        if (insideView)
            continue;
        if (isControl(w) && !reachable(w, window))
            faults << describe(w);
        if (auto* bar = qobject_cast<QTabBar*>(w); bar && bar->sizeHint().width() > bar->width())
            faults << QStringLiteral("tabs of %1 scroll or are cut").arg(describe(bar->parentWidget()));
    }
    return faults;
}


// `w`'s place among the window's widgets: its own name, or its class and
// rank among its parent's children of that class, after its parent's place.
QString placeOf(const QWidget* w, const QWidget* window)
{
    QStringList parts;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        QString part = p->objectName();
        if (part.isEmpty()) {
            const char* cls = p->metaObject()->className();
            int rank = 0;
            if (const QObject* parent = p->parent())
                for (const QObject* sibling : parent->children()) {
                    if (sibling == p)
                        break;
                    if (qstrcmp(sibling->metaObject()->className(), cls) == 0)
                        ++rank;
                }
            part = QStringLiteral("%1#%2").arg(QString::fromLatin1(cls)).arg(rank);
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

QString captionOf(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* t = qobject_cast<const QTabWidget*>(w)) {
        QStringList tabs;
        for (int i = 0; i < t->count(); ++i)
            tabs << t->tabText(i);
        return tabs.join(QLatin1Char('|'));
    }
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    return {};
}

// Every widget of `window` with every page of its tab sets laid out once,
// then its focus chain, in the order Tab walks it.
void writeTree(QTextStream& out, const QString& name, QWidget* window)
{
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
        tabs->setCurrentIndex(shown);
        QCoreApplication::processEvents();
    }
    out << "== " << name << ' ' << window->width() << 'x' << window->height() << " \"" << window->windowTitle()
        << "\"\n";
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QPoint at = w->mapTo(window, QPoint(0, 0));
        out << placeOf(w, window) << ' ' << w->metaObject()->className() << ' ' << at.x() << ',' << at.y() << ' '
            << w->width() << 'x' << w->height() << (w->isHidden() ? " hidden" : "")
            << (w->isEnabled() ? "" : " disabled") << " \"" << captionOf(w).replace(QLatin1Char('\n'), "\\n")
            << "\"\n";
    }
    out << "focus:";
    QWidget* w = window;
    for (int i = 0; i < 2000; ++i) {
        w = w->nextInFocusChain();
        if (!w || w == window)
            break;
        if (w->focusPolicy() & Qt::TabFocus)
            out << ' ' << placeOf(w, window);
    }
    out << "\n";
}

class EveryWindowTest : public StartedOfficeTest {
protected:
    void SetUp() override
    {
        StartedOfficeTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(attemptLogin(*g, MasterPassword), LoginOutcome::Master);
        registerStartupForms(*g);
        registerEveryForm(*g);
    }

    // Opens every window but the login and the main menu, as a menu opens
    // it, runs `check` over it and closes it.
    void forEachWindow(const std::function<void(const QString&, ui::Form*)>& check)
    {
        for (const QString& name : ui::FormRegistry::instance().names()) {
            if (name == QLatin1String("frmDialogoSenha") || name == QLatin1String("MenuGeral"))
                continue;
            ui::Form* w = ui::FormRegistry::instance().form(name);
            ASSERT_TRUE(w) << name.toStdString();
            w->showModeless();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << name.toStdString();
            check(name, w);
            w->unload(ui::UnloadMode::Code);
            if (w->isVisible())
                w->hide();
            services.clearMessages();
        }
    }
};

// What of the window `name`, opened as a menu opens it, lies outside the
// work area; its size and any fault go on one printed line.
QStringList openAndCheck(const QString& name, const QRect& available, const QSize& room)
{
    ui::Form* w = ui::FormRegistry::instance().form(name);
    if (!w)
        return {QStringLiteral("not opened")};
    w->showModeless();
    if (!QTest::qWaitForWindowExposed(w))
        return {QStringLiteral("closed while opening")};
    QStringList faults;
    if (w->width() > room.width() || w->height() > room.height())
        faults << QStringLiteral("larger than %1×%2").arg(room.width()).arg(room.height());
    if (!available.contains(w->frameGeometry()))
        faults << QStringLiteral("frame at %1,%2").arg(w->frameGeometry().x()).arg(w->frameGeometry().y());
    // Its controls all fit: its border stays fixed, with no grip strip a
    // sizeable border adds at its bottom.
    if (w->minimumSize() != w->maximumSize())
        faults << QStringLiteral("sizeable border");
    const bool mayScroll = MayScroll.contains(name);
    faults << outOfReach(w, mayScroll);
    // Every page of every tab set, not only the one the window opens on.
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(w))
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            for (const QString& f : outOfReach(w, mayScroll))
                faults << QStringLiteral("%1 (page \"%2\")").arg(f, tabs->tabText(i));
        }
        tabs->setCurrentIndex(shown);
    }
    faults.removeDuplicates();
    std::printf("%-32s %4d×%-4d%s\n", qPrintable(name), w->width(), w->height(),
                faults.isEmpty() ? "" : "  OUT OF REACH");
    std::fflush(stdout);
    // Closing the login or the main menu ends the program: they are only hidden.
    if (name != QLatin1String("frmDialogoSenha") && name != QLatin1String("MenuGeral"))
        w->unload(ui::UnloadMode::Code);
    if (w->isVisible())
        w->hide();
    return faults;
}

TEST_F(EveryWindowTest, EachOpensWithinTheWorkAreaOfASmallScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->geometry().size(), Screen) << "run on a 1024×768 screen";
    const QRect available = screen->availableGeometry();
    // The room a window's inside has, as the windows are fitted: about
    // 1024×728 with the title bar and borders.
    const QSize room = ui::ScreenRoom::windowRoom(screen);
    ASSERT_EQ(ui::ScreenRoom::workArea(screen).size(), QSize(1024, 728));

    const QStringList names = ui::FormRegistry::instance().names();
    ASSERT_GE(names.size(), 59);
    for (const QString& name : names) {
        QStringList faults;
        try {
            faults = openAndCheck(name, available, room);
        } catch (const std::exception& e) {
            faults << QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ": "
                                      << faults.mid(0, 12).join(QStringLiteral("; ")).toStdString();
        services.clearMessages();
    }
}


// Ticking any check box of any window moves no other control: what a tick
// shows (a document's sheet box, a further box, a frame) takes a place kept
// for it, so the next click lands where the user aims it.
TEST_F(EveryWindowTest, TickingABoxMovesNoOtherControl)
{
    forEachWindow([](const QString& name, ui::Form* w) {
        for (QCheckBox* box : tickableBoxes(w))
            EXPECT_EQ(movedByTicking(w, box).mid(0, 8).join(QStringLiteral("; ")).toStdString(), "")
                << name.toStdString() << ": " << nameOf(box).toStdString() << " \"" << box->text().simplified().toStdString()
                << "\"";
    });
}

// How far `box` scrolls its text to show its cursor after the last
// character: 0 when the whole text shows.
int scrolledToShowEnd(QLineEdit* box)
{
    const auto cursorX = [box] { return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(); };
    box->setCursorPosition(0);
    box->grab(); // a painting places the text for the cursor
    const int start = cursorX();
    box->setCursorPosition(int(box->text().size()));
    box->grab();
    // The same place, with the text where showing its end put it.
    box->setCursorPosition(0);
    return start - cursorX();
}

// Every date box of every window, on every page, shows a whole date: one
// the office types every day, its widest digits too.
TEST_F(EveryWindowTest, EveryDateBoxShowsAWholeDate)
{
    int checked = 0;
    forEachWindow([&checked](const QString& name, ui::Form* w) {
        const auto checkShown = [&] {
            for (ui::DateBox* box : w->findChildren<ui::DateBox*>()) {
                if (!box->isVisibleTo(w) || box->property("orvDateChecked").toBool())
                    continue;
                box->setProperty("orvDateChecked", true);
                const QString kept = box->text();
                const QSignalBlocker quiet(box);
                for (const QString& date : {QStringLiteral("28/08/2026"), QStringLiteral("08/08/2008")}) {
                    box->QLineEdit::setText(date);
                    EXPECT_EQ(scrolledToShowEnd(box), 0)
                        << name.toStdString() << ": " << nameOf(box).toStdString() << " shows \"" << date.toStdString()
                        << "\" cut, " << box->width() << " px wide";
                }
                box->QLineEdit::setText(kept);
                ++checked;
            }
        };
        checkShown();
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
            if (!tabs->isVisibleTo(w))
                continue;
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                checkShown();
            }
            tabs->setCurrentIndex(shown);
        }
    });
    EXPECT_GT(checked, 100);
}

// Whether `control`, a whole control, is a box: one the user types into,
// picks from or edits otherwise, or a list of records.
bool isBox(const QWidget* control)
{
    return ui::takesText(control) || ui::isUserBox(control) || qobject_cast<const QComboBox*>(control)
        || qobject_cast<const QAbstractItemView*>(control);
}

// Every window that shows a box opens with the keys in one, as it stands
// once its opening has run (its deferred start included): what the user
// types at once lands where he sees it, never on the tabs.
TEST_F(EveryWindowTest, EachOpensWithTheKeysInABox)
{
    int withBoxes = 0;
    forEachWindow([&withBoxes](const QString& name, ui::Form* w) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << name.toStdString();
        if (w->deferredStartPending())
            w->runDeferredStartNow();
        bool showsABox = false;
        for (QWidget* c : w->findChildren<QWidget*>())
            showsABox = showsABox || (c->isVisible() && c->isEnabled() && !ui::isPartOfAnother(c) && isBox(c));
        QWidget* focus = QApplication::focusWidget();
        if (!showsABox)
            return;
        ++withBoxes;
        ASSERT_TRUE(focus && focus->window() == w) << name.toStdString();
        EXPECT_TRUE(isBox(ui::wholeControl(focus)) && focus->isVisible())
            << name.toStdString() << ": " << placeOf(focus, w).toStdString();
    });
    EXPECT_GT(withBoxes, 40);
}

// Every box that takes text, in every window and on every page, takes a
// paste of what holds no text (the data of no format an empty clipboard
// gives, an image, a list of files) as nothing: its text and its selection
// stay, and the program goes on.
TEST_F(EveryWindowTest, EveryBoxTakesAPasteOfNoTextAsNothing)
{
    QMimeData* (*const noText[])() = {test::noFormat, test::anImage, test::aListOfFiles};
    const QString typed = QStringLiteral("texto digitado");
    int checked = 0;
    forEachWindow([&](const QString& name, ui::Form* w) {
        for (QWidget* box : w->findChildren<QWidget*>()) {
            if (ui::isPartOfAnother(box) || !ui::takesText(box))
                continue;
            auto* combo = qobject_cast<QComboBox*>(box);
            QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(box);
            auto* lines = qobject_cast<QPlainTextEdit*>(box);
            if (!line && !lines)
                continue;
            const auto text = [&] { return line ? line->text() : lines->toPlainText(); };
            const auto selected = [&] { return line ? line->selectedText() : lines->textCursor().selectedText(); };
            // Set and restored without the window's handlers knowing.
            const QSignalBlocker quiet(line ? static_cast<QWidget*>(line) : lines);
            const QString kept = text();
            if (line) {
                line->setText(typed);
                line->selectAll();
            } else {
                lines->setPlainText(typed);
                lines->selectAll();
            }
            for (QMimeData* (*make)() : noText) {
                QGuiApplication::clipboard()->setMimeData(make());
                // Ctrl+V as the X server tells it: a control character.
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
                EXPECT_EQ(text(), typed) << name.toStdString() << ": " << nameOf(box).toStdString();
                EXPECT_EQ(selected(), typed) << name.toStdString() << ": " << nameOf(box).toStdString();
            }
            if (line)
                line->setText(kept);
            else
                lines->setPlainText(kept);
            ++checked;
        }
    });
    QGuiApplication::clipboard()->clear();
    EXPECT_GT(checked, 200);
}

// Writes every window's widgets to the file ORV_WIDGET_TREE names (see the
// head of this file); nothing to check, so it skips when none is named.
TEST_F(EveryWindowTest, WritesEveryWindowsWidgetsWhenAsked)
{
    const QString path = qEnvironmentVariable("ORV_WIDGET_TREE");
    if (path.isEmpty())
        GTEST_SKIP() << "ORV_WIDGET_TREE names no file";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream out(&file);
    for (const QString& name : ui::FormRegistry::instance().names()) {
        ui::Form* w = ui::FormRegistry::instance().form(name);
        ASSERT_TRUE(w) << name.toStdString();
        w->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << name.toStdString();
        writeTree(out, name, w);
        if (name != QLatin1String("frmDialogoSenha") && name != QLatin1String("MenuGeral"))
            w->unload(ui::UnloadMode::Code);
        if (w->isVisible())
            w->hide();
        services.clearMessages();
    }
}

} // namespace
} // namespace orv::test
