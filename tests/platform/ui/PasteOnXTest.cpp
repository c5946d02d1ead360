// Pastes and drops on a real X server of the test's own, where no program
// holds the clipboard or the selection (nothing copied since the server
// started, as after the program that copied has closed): the keys that
// paste, each pressed and let go through the server as the user's keyboard
// does, and the middle button, in a box of several lines and in a one-line
// box keep the program going and the text as typed. So again with an
// image, a list of files or data of no format copied in the program, where a
// text copied is pasted each of those ways. A drag
// of such data let go over a box is refused, the box's text as it was; a
// text dragged there is taken, which shows the drag reached the box.

#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/ui/TextBox.h"
#include "support/PastedData.h"
#include "support/RealDisplay.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>

using namespace orv;
namespace display = orv::test::display;

// Readable texts in a failure's message.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString Typed = QStringLiteral("texto digitado");

// What was copied in the program, made anew for each place it goes.
struct Copied {
    const char* what;
    std::function<QMimeData*()> make;
};

const Copied NoText[] = {
    {"an image", test::anImage},
    {"a list of files", test::aListOfFiles},
    {"data of no format", test::noFormat},
};

QPoint middleOf(const QWidget* w)
{
    return w->mapToGlobal(w->rect().center());
}

// The ways a paste arrives from the user.
struct Way {
    const char* what;
    std::function<void(QWidget* box)> paste;
};

const Way Ways[] = {
    {"Ctrl+V", [](QWidget*) { display::chord({"Control_L", "v"}); }},
    {"Shift+Insert", [](QWidget*) { display::chord({"Shift_L", "Insert"}); }},
    {"Ctrl+Shift+Insert (the selection)", [](QWidget*) { display::chord({"Control_L", "Shift_L", "Insert"}); }},
    {"the middle button (the selection)",
     [](QWidget* box) {
         const QPoint at = middleOf(box);
         display::click(at.x(), at.y(), 2);
         display::settle();
     }},
};

class PasteOnXTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display::unavailable().isEmpty())
            GTEST_SKIP() << "no X server for the test: " << display::unavailable().toStdString();
        auto* layout = new QVBoxLayout(&window);
        Nome = new ui::TextBox(QStringLiteral("Nome"));
        Observacoes = new ui::MultiLineTextBox(QStringLiteral("Observações"));
        source = new QLabel(QStringLiteral("Arraste daqui"));
        layout->addWidget(Nome);
        layout->addWidget(Observacoes);
        layout->addWidget(source);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override
    {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear(QClipboard::Clipboard);
            clipboard->clear(QClipboard::Selection);
        }
    }

    QString textOf(QWidget* box) const
    {
        return box == Nome ? Nome->text() : Observacoes->toPlainText();
    }

    // `box` emptied, clicked into and typed into through the server.
    void typeInto(QWidget* box)
    {
        if (box == Nome)
            Nome->setText({});
        else
            Observacoes->setText({});
        const QPoint at = middleOf(box);
        display::click(at.x(), at.y());
        display::settle();
        ASSERT_TRUE(box->hasFocus());
        display::typeKeys("texto digitado");
        ASSERT_EQ(textOf(box), Typed);
    }

    // Each way of pasting, in each box, the text typed first: the text stays
    // as typed, and nothing is said. `held` puts what the clipboard and the
    // selection are to hold there before each paste: text selected in a box
    // is the selection's text, as the desktop wants.
    void expectEveryPasteToDoNothing(const std::function<void()>& held)
    {
        for (QWidget* box : {static_cast<QWidget*>(Nome), static_cast<QWidget*>(Observacoes)}) {
            typeInto(box);
            for (const Way& way : Ways) {
                SCOPED_TRACE(box->objectName().toStdString() + ", " + way.what);
                // The cursor after the text, as typed, then the whole text
                // selected, as a box the user tabbed into shows it.
                for (bool selected : {false, true}) {
                    display::chord({"Control_L", selected ? "a" : "End"});
                    held();
                    way.paste(box);
                    EXPECT_EQ(textOf(box), Typed);
                }
            }
        }
        EXPECT_TRUE(services.messages().empty());
    }

    // A drag of `data` from the label, let go over `box` through the server:
    // what the drag ended with.
    Qt::DropAction dragOnto(QWidget* box, QMimeData* data)
    {
        const QPoint from = middleOf(source);
        const QPoint to = middleOf(box);
        display::buttonDown(from.x(), from.y());
        display::settle();
        Qt::DropAction result = Qt::IgnoreAction;
        bool done = false;
        QTimer::singleShot(0, source, [&] {
            // Within the drag's own loop: the pointer goes over the box in
            // steps and is let go there.
            QTimer::singleShot(0, source, [&] {
                for (int step = 1; step <= 4; ++step) {
                    display::moveTo(from.x() + (to.x() - from.x()) * step / 4, from.y() + (to.y() - from.y()) * step / 4);
                    display::settle();
                }
                display::buttonUp();
                display::settle();
            });
            auto* drag = new QDrag(source);
            drag->setMimeData(data);
            result = drag->exec(Qt::CopyAction);
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&done] { return done; }, 60000));
        return result;
    }

    ui::ScriptedServices services;
    QWidget window;
    ui::TextBox* Nome = nullptr;
    ui::MultiLineTextBox* Observacoes = nullptr;
    QLabel* source = nullptr;
};

} // namespace

TEST_F(PasteOnXTest, APasteWithNoClipboardOwnerKeepsTheProgramAndTheTextAsTyped)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_FALSE(clipboard->ownsClipboard());
    // What the server gives when no program holds the clipboard: data of no
    // format at all.
    const auto noOwner = [clipboard] {
        for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            clipboard->clear(mode);
            const QMimeData* held = clipboard->mimeData(mode);
            ASSERT_TRUE(held);
            ASSERT_TRUE(held->formats().isEmpty());
        }
    };
    expectEveryPasteToDoNothing(noOwner);
}

TEST_F(PasteOnXTest, APasteOfWhatHoldsNoTextKeepsTheTextAsTyped)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Copied& copied : NoText) {
        SCOPED_TRACE(copied.what);
        expectEveryPasteToDoNothing([&] {
            clipboard->setMimeData(copied.make(), QClipboard::Clipboard);
            clipboard->setMimeData(copied.make(), QClipboard::Selection);
        });
    }
}

TEST_F(PasteOnXTest, ATextCopiedIsPastedEachWay)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (QWidget* box : {static_cast<QWidget*>(Nome), static_cast<QWidget*>(Observacoes)}) {
        for (const Way& way : Ways) {
            SCOPED_TRACE(box->objectName().toStdString() + ", " + way.what);
            typeInto(box);
            clipboard->setText(QStringLiteral("colado"), QClipboard::Clipboard);
            clipboard->setText(QStringLiteral("colado"), QClipboard::Selection);
            way.paste(box);
            EXPECT_EQ(textOf(box), Typed + QStringLiteral("colado"));
        }
    }
    EXPECT_TRUE(services.messages().empty());
}

TEST_F(PasteOnXTest, ADragOfWhatHoldsNoTextIsRefusedAndTheTextStays)
{
    for (QWidget* box : {static_cast<QWidget*>(Nome), static_cast<QWidget*>(Observacoes)}) {
        typeInto(box);
        for (const Copied& dragged : NoText) {
            SCOPED_TRACE(box->objectName().toStdString() + ", " + dragged.what);
            EXPECT_EQ(dragOnto(box, dragged.make()), Qt::IgnoreAction);
            EXPECT_EQ(textOf(box), Typed);
        }
        SCOPED_TRACE(box->objectName().toStdString() + ", a text");
        QMimeData* text = test::textData(QStringLiteral("colado"));
        // What Qt reports such a drag ended with varies with the moment its
        // answer comes: the text shows it was taken.
        dragOnto(box, text);
        EXPECT_TRUE(textOf(box).contains(QStringLiteral("colado"))) << textOf(box).toStdString();
    }
    EXPECT_TRUE(services.messages().empty());
}
