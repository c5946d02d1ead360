// A paste or a drop that brings no text (nothing ever copied, data of no
// format as an empty clipboard gives, an image, a list of files, an empty
// text; line breaks alone for a box of one line) does nothing in any box of
// the forms layer, one-line and several-line: the text as typed and its
// selection stay, nothing is said, and the program goes on. Text pasted or
// dropped is still taken the same ways, which shows each way is a paste.

#include "UiTestDb.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/PlainTextBox.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/ui/TextBox.h"
#include "support/PastedData.h"
#include "support/Typing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

using namespace orv;

// Readable texts in a failure's message.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString Typed = QStringLiteral("texto digitado");

// What a paste or a drag carries; null for a clipboard nothing was ever
// copied to.
struct Carried {
    const char* what;
    std::function<QMimeData*()> make;
    bool textForSeveralLines = false; // line breaks: text for a box of several lines only
};

const std::vector<Carried>& noText()
{
    static const std::vector<Carried> cases{
        {"nothing ever copied", [] { return nullptr; }},
        {"data of no format (an empty clipboard)", test::noFormat},
        {"an image", test::anImage},
        {"a list of files", test::aListOfFiles},
        {"an empty text", [] { return test::textData(QString()); }},
        {"line breaks alone", [] { return test::textData(QStringLiteral("\r\n")); }, true},
    };
    return cases;
}

void putOnClipboard(const Carried& c)
{
    if (QMimeData* data = c.make())
        QGuiApplication::clipboard()->setMimeData(data);
    else
        QGuiApplication::clipboard()->clear();
}

// A box as the user meets it: where his keys go, where a drag or a right
// click lands, and what it shows.
struct Box {
    QString name;
    std::function<QWidget*()> keys;
    std::function<QWidget*()> mouse;
    std::function<QLineEdit*()> line; // null for a box of several lines
    QPlainTextEdit* lines = nullptr;
    // Sets the text as code does (a combo matches it to its list).
    std::function<void(const QString&)> set;
    // Whether its context menu is tried here: offscreen, a menu takes the
    // front from the window, which closes a grid's cell editor (its menu is
    // the one a combo's line has, tried with the combos).
    bool menuHere = true;

    QString text() const { return lines ? lines->toPlainText() : line()->text(); }
    QString selected() const { return lines ? lines->textCursor().selectedText() : line()->selectedText(); }
    // The text as typed, wholly selected, as a box the user tabbed into shows it.
    void typedAndSelected() const
    {
        set(Typed);
        if (lines)
            lines->selectAll();
        else
            line()->selectAll();
        keys()->setFocus();
    }
};

// One box of each kind the forms layer makes, a grid's cell editor too.
class PastedTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.addFolders({QStringLiteral("A")});
        data.addClients({QStringLiteral("SOUZA")});
        Pastas.setDatabase(data.db.get());
        Pastas.setRecordSource(QStringLiteral("Pastas"));
        Clientes.setDatabase(data.db.get());
        Clientes.setRecordSource(QStringLiteral("Clientes"));
        auto* layout = new QVBoxLayout(&window);
        auto* nome = new ui::TextBox(QStringLiteral("Nome"));
        auto* titular = new ui::TextBox(QStringLiteral("Titular"));
        titular->setMaxLength(30);
        auto* date = new ui::DateBox(QStringLiteral("Data"));
        auto* pasta = new ui::ComboBox(QStringLiteral("Pasta"));
        pasta->setEditable(true);
        auto* cliente = new ui::DataCombo(QStringLiteral("Cliente"));
        cliente->setRowSource(&Clientes);
        cliente->setListField(QStringLiteral("Nome_Cliente"));
        cliente->setBoundColumn(QStringLiteral("Código_Cliente"));
        auto* observacoes = new ui::MultiLineTextBox(QStringLiteral("Observações"));
        auto* relato = new ui::MultiLineTextBox(QStringLiteral("Relato"));
        relato->setMaxLength(40);
        auto* titulo = new ui::PlainTextBox;
        titulo->setObjectName(QStringLiteral("Título"));
        grid = new ui::DataGrid(QStringLiteral("GridPastas"));
        for (QWidget* w : std::initializer_list<QWidget*>{nome, titular, date, pasta, cliente, observacoes, relato,
                                                          titulo, grid})
            layout->addWidget(w);
        grid->setDataSource(&Pastas);
        grid->setColumns({{QStringLiteral("Código da Pasta"), QStringLiteral("CodPasta")},
                          {QStringLiteral("Descrição"), QStringLiteral("DescPasta")}});
        grid->setAllowUpdate(true);
        Pastas.refresh();
        Clientes.refresh();
        window.resize(500, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        const auto lineBox = [](QLineEdit* l) {
            return Box{l->objectName(), [l] { return l; }, [l] { return l; }, [l] { return l; }, nullptr,
                       [l](const QString& t) { l->setText(t); }};
        };
        const auto linesBox = [](QPlainTextEdit* t) {
            return Box{t->objectName(), [t] { return t; }, [t] { return t->viewport(); }, nullptr, t,
                       [t](const QString& text) { t->setPlainText(text); }};
        };
        // An editable combo takes the keys itself and hands them to its line.
        const auto comboBox = [](QComboBox* c, std::function<void(const QString&)> set) {
            return Box{c->objectName(), [c] { return c; }, [c] { return c->lineEdit(); },
                       [c] { return c->lineEdit(); }, nullptr, std::move(set)};
        };
        // The cell editor the first key typed in the cell opens.
        const auto cellEditor = [this]() -> QLineEdit* {
            if (!grid->isEditingCell()) {
                // The keys go to the window in front (a menu had it last).
                window.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
                grid->setFocus();
                EXPECT_TRUE(grid->setCurrentCell(0, 1));
                test::typeText(QStringLiteral("x"));
            }
            return qobject_cast<QLineEdit*>(QApplication::focusWidget());
        };
        boxes = {lineBox(nome),
                 lineBox(titular),
                 lineBox(date),
                 comboBox(pasta, [pasta](const QString& t) { pasta->lineEdit()->setText(t); }),
                 comboBox(cliente, [cliente](const QString& t) { cliente->setText(t); }),
                 linesBox(observacoes),
                 linesBox(relato),
                 linesBox(titulo),
                 Box{QStringLiteral("GridPastas's cell"), cellEditor, cellEditor, cellEditor, nullptr,
                     [cellEditor](const QString& t) { cellEditor()->setText(t); }, false}};
    }

    // Runs `check` over each box with each kind of data that brings it no
    // text; nothing is said.
    void forEachBoxWithNoText(const std::function<void(const Box&, const Carried&)>& check)
    {
        for (const Box& box : boxes) {
            for (const Carried& c : noText()) {
                if (c.textForSeveralLines && box.lines)
                    continue;
                SCOPED_TRACE(box.name.toStdString() + ", " + c.what);
                check(box, c);
            }
        }
        EXPECT_TRUE(services.messages().empty());
    }

    ui::ScriptedServices services;
    test::UiTestDb data;
    ui::DataControl Pastas{QStringLiteral("Pastas")};
    ui::DataControl Clientes{QStringLiteral("Clientes")};
    QWidget window;
    ui::DataGrid* grid = nullptr;
    std::vector<Box> boxes;
};

// The keys that paste wherever the desktop runs, with the text the X server
// gives them: Ctrl+V a control character, Shift+Insert none.
struct PasteKey {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
const PasteKey PasteKeys[] = {
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")},
    {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, {}},
};

void press(QWidget* to, const PasteKey& k)
{
    QTest::sendKeyEvent(QTest::Click, to, k.key, k.text, k.modifiers);
}

// The Paste of the context menu that a right click on `box` opens: whether
// it is offered, and, when `choose`, chosen.
bool menuPaste(const Box& box, bool choose)
{
    QWidget* at = box.mouse();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at->rect().center(), at->mapToGlobal(at->rect().center()));
    QApplication::sendEvent(at, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_TRUE(menu);
    if (!menu)
        return false;
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste") || a->text().startsWith(QLatin1String("&Paste")))
            paste = a;
    EXPECT_TRUE(paste);
    const bool offered = paste && paste->isEnabled();
    menu->close();
    if (offered && choose)
        paste->trigger();
    QApplication::processEvents();
    return offered;
}

// A drag of `data` over the box and let go: whether the box would take it.
bool dropOn(const Box& box, QMimeData* data)
{
    QWidget* at = box.mouse();
    const QPointF point = at->rect().center();
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(at, &enter);
    const bool taken = enter.isAccepted();
    // Let go even where it was refused: the box still takes nothing.
    QDropEvent drop(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(at, &drop);
    return taken;
}

} // namespace

TEST_F(PastedTextTest, APasteThatBringsNoTextDoesNothingInAnyBox)
{
    forEachBoxWithNoText([](const Box& box, const Carried& c) {
        putOnClipboard(c);
        for (const PasteKey& k : PasteKeys) {
            SCOPED_TRACE(k.what);
            box.typedAndSelected();
            press(box.keys(), k);
            EXPECT_EQ(box.text(), Typed);
            EXPECT_EQ(box.selected(), Typed);
        }
        if (!box.menuHere)
            return;
        box.typedAndSelected();
        EXPECT_FALSE(menuPaste(box, false)) << "the menu offers Paste";
        EXPECT_EQ(box.text(), Typed);
    });
}

TEST_F(PastedTextTest, ADragThatBringsNoTextIsRefusedAndItsDropDoesNothing)
{
    forEachBoxWithNoText([](const Box& box, const Carried& c) {
        box.typedAndSelected();
        QMimeData* made = c.make();
        QMimeData dragged; // a drag always carries data
        EXPECT_FALSE(dropOn(box, made ? made : &dragged));
        delete made;
        EXPECT_EQ(box.text(), Typed);
        EXPECT_EQ(box.selected(), Typed);
    });
}

// Text pasted by the keys or the menu, or dropped, is taken as before; a
// list of files that carries a text of its own brings that text, never the
// files' addresses.
TEST_F(PastedTextTest, TextIsPastedAndDroppedAsBefore)
{
    const QString pasted = QStringLiteral("texto colado");
    const auto filesWithText = [&pasted] {
        QMimeData* data = test::aListOfFiles();
        data->setText(pasted);
        return data;
    };
    const Carried withText[] = {
        {"a text", [&pasted] { return test::textData(pasted); }},
        {"a list of files with a text of its own", filesWithText},
    };
    for (const Box& box : boxes) {
        for (const Carried& c : withText) {
            SCOPED_TRACE(box.name.toStdString() + ", " + c.what);
            putOnClipboard(c);
            for (const PasteKey& k : PasteKeys) {
                SCOPED_TRACE(k.what);
                box.typedAndSelected();
                press(box.keys(), k);
                EXPECT_EQ(box.text(), pasted);
            }
            if (box.menuHere) {
                box.typedAndSelected();
                EXPECT_TRUE(menuPaste(box, true));
                EXPECT_EQ(box.text(), pasted);
            }

            box.typedAndSelected();
            QMimeData* dragged = c.make();
            EXPECT_TRUE(dropOn(box, dragged));
            delete dragged;
            EXPECT_TRUE(box.text().contains(pasted)) << box.text().toStdString();
        }
        // Left as code set it, so that leaving it asks nothing.
        box.set(Typed);
    }
    EXPECT_TRUE(services.messages().empty());
}

// The context menu's Paste is the user's paste as the keys are: a box's
// limit binds it, and a paste cut short is told once.
TEST_F(PastedTextTest, TheMenusPasteIsCutToTheBoxsLimitAndTheCutIsTold)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("1234567890123456789012345678901234567890123456789"));
    for (const char* name : {"Titular", "Relato"}) {
        SCOPED_TRACE(name);
        const auto box = std::find_if(boxes.begin(), boxes.end(),
                                      [name](const Box& b) { return b.name == QLatin1String(name); });
        ASSERT_NE(box, boxes.end());
        const int limit = box->lines ? 40 : 30;
        box->set({});
        box->keys()->setFocus();
        services.clearMessages();
        EXPECT_TRUE(menuPaste(*box, true));
        EXPECT_EQ(box->text(), QStringLiteral("1234567890123456789012345678901234567890").left(limit));
        EXPECT_EQ(services.messageTexts(),
                  QStringList{QStringLiteral("O texto colado passou do limite deste campo e foi cortado para %1 "
                                             "caracteres.")
                                  .arg(limit)});
    }
}
