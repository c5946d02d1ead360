// The start-up notice of an office, on a screen of a small office's size.

#include "OfficeFixture.h"
#include "PrivateGroup.h"
#include "platform/ui/RealMessageBoxes.h"

#include "platform/ui/ScreenRoom.h"
#include "startup/OfficeAccess.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <sys/stat.h>

namespace orv::test {
namespace {

constexpr QSize Screen{1024, 768};

// An office an older build left open to its first user's private group is
// told so at start-up, on a small screen as on any: the box fits the work
// area, each command stands on one line, never wrapped, seen whole or
// reached by scrolling where the folder's name is longer than the screen
// is wide, and the text selected and copied (Ctrl+A and Ctrl+C at typing
// pace, which answer no box) gives each command whole, the box saying
// nothing of them. A key typed ahead of the box (which makes the box add a
// line) changes none of it.
TEST(StartUpNotice, TellsAnOlderOfficeEachCommandWholeOnASmallScreen)
{
    if (!ownGroupIsPrivate())
        GTEST_SKIP() << "this user's primary group is not his private one";
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->geometry().size(), Screen) << "run on a 1024×768 screen";
    const QSize room = ui::ScreenRoom::windowRoom(screen);
    QTemporaryDir dir;
    const struct {
        const char* what;
        QString folder;
        bool seenWhole;
        bool typedAhead;
    } cases[] = {
        {"a short folder name", dir.filePath(QStringLiteral("escritorio")), true, true},
        {"a folder name wider than the screen",
         dir.filePath(QStringLiteral("uma pasta de nome bem comprido/").repeated(6) + QStringLiteral("escritorio")),
         false, true},
        {"nothing typed ahead", dir.filePath(QStringLiteral("outro")), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewOfficeOptions options;
        options.masterPassword = MasterPassword;
        options.cost = PasswordCost::Minimum;
        const word::OfficeEnvironment noWordProcessor;
        word::setOfficeEnvironment(&noWordProcessor);
        const QString refusal = prepareOffice(c.folder, options);
        word::setOfficeEnvironment(nullptr);
        ASSERT_EQ(refusal, QString());
        ASSERT_EQ(::chmod(QFile::encodeName(c.folder).constData(), 02770), 0);
        QStringList commands = officeMendCommands(c.folder, QStringLiteral("escritorio"));
        commands << QStringLiteral("chmod g-w '%1'").arg(c.folder);

        // A pause long enough that the key typed as the box shows comes
        // within it on a loaded machine too.
        RealMessageBoxes boxes(300);
        boxes.whenShown([&c](QMessageBox& box) {
            if (c.typedAhead)
                QTest::keyClick(box.windowHandle(), Qt::Key_X);
        });
        bool looked = false;
        boxes.answerNextBy([&](QMessageBox& box) {
            looked = true;
            EXPECT_EQ(box.informativeText().isEmpty(), !c.typedAhead) << "a key typed ahead is dropped, and told";
            EXPECT_LE(box.width(), room.width());
            EXPECT_LE(box.height(), room.height());
            auto* text = box.findChild<QTextEdit*>(QStringLiteral("orv_msgbox_text"));
            ASSERT_TRUE(text && text->isVisible());
            EXPECT_TRUE(QRect(QPoint(), box.size()).contains(QRect(text->mapTo(&box, QPoint()), text->size())));
            QCoreApplication::processEvents();
            for (const QString& command : commands) {
                QTextBlock block = text->document()->begin();
                while (block.isValid() && block.text() != QStringLiteral("  ") + command)
                    block = block.next();
                ASSERT_TRUE(block.isValid()) << command.toStdString();
                EXPECT_EQ(block.layout()->lineCount(), 1) << command.toStdString();
                const bool inView = block.layout()->lineAt(0).naturalTextWidth() <= text->viewport()->width();
                EXPECT_EQ(inView, c.seenWhole) << command.toStdString();
            }
            EXPECT_EQ(text->horizontalScrollBar()->maximum() > 0, !c.seenWhole);
            // Clicked into, selected and copied as the user does it, at
            // typing pace: Ctrl+A and Ctrl+C 100 ms apart.
            text->setFocus();
            QTest::keyClick(box.windowHandle(), Qt::Key_A, Qt::ControlModifier);
            QTest::qWait(100);
            QTest::keyClick(box.windowHandle(), Qt::Key_C, Qt::ControlModifier);
            const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
            for (const QString& command : commands)
                EXPECT_TRUE(copied.contains(QStringLiteral("  ") + command)) << command.toStdString();
            EXPECT_EQ(box.informativeText().isEmpty(), !c.typedAhead) << "the copy was told as dropped";
            QTest::qWait(ui::answerPause() + 10);
            box.button(QMessageBox::Ok)->click();
        });
        Globals g(c.folder);
        g.passwordCost = PasswordCost::Minimum;
        EXPECT_EQ(runStartup(g, [](Globals&) { return false; }), StartupResult::Ready);
        EXPECT_TRUE(looked);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts().first().startsWith(QStringLiteral(
            "A pasta do escritório não está pronta para vários usuários: o escritório ainda não tem um grupo")));
    }
}

} // namespace
} // namespace orv::test
