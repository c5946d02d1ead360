#include "TestWindow.h"
#include "UiTestDb.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/ScriptedServices.h"
#include "RealMessageBoxes.h"
#include "support/UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

class ComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.addClients({QStringLiteral("SOUZA"), QStringLiteral("SILVA"), QStringLiteral("D'AVILA")});
        Clientes.setDatabase(data.db.get());
        Clientes.setRecordSource(QStringLiteral("SELECT * FROM Clientes WHERE Código_Cliente < ?"),
                                 {100});
        auto* layout = new QVBoxLayout(&window);
        Cliente = new ui::DataCombo(QStringLiteral("Cliente"));
        Cliente->setRowSource(&Clientes);
        Cliente->setListField(QStringLiteral("Nome_Cliente"));
        Cliente->setBoundColumn(QStringLiteral("Código_Cliente"));
        other = new ui::TextBox(QStringLiteral("Titular"));
        layout->addWidget(Cliente);
        layout->addWidget(other);
        Clientes.refresh();
    }

    ui::ScriptedServices services;
    test::UiTestDb data;
    ui::DataControl Clientes{QStringLiteral("Clientes")};
    QWidget window;
    ui::DataCombo* Cliente = nullptr;
    ui::TextBox* other = nullptr;
};

TEST_F(ComboTest, AComboTakesOneLineWhenALineBreakIsPasted)
{
    auto* editable = new ui::ComboBox(QStringLiteral("Livre"), &window);
    editable->setEditable(true);
    window.layout()->addWidget(editable);
    for (QComboBox* combo : {static_cast<QComboBox*>(Cliente), static_cast<QComboBox*>(editable)}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        combo->setEditText({});
        combo->lineEdit()->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("SOUZA\r\nLTDA\n"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(combo->currentText(), QStringLiteral("SOUZA LTDA"));
    }
}

TEST_F(ComboTest, BoundValueFollowsTheShownText)
{
    EXPECT_EQ(Cliente->count(), 3);
    struct Case {
        const char* text;
        const char* bound;
    } cases[] = {
        {"SILVA", "2"},
        {"d'avila", "3"},   // the list's comparison ignores case
        {"SILVESTRE", ""},  // names no row
        {"", ""},
    };
    for (const Case& c : cases) {
        Cliente->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(Cliente->text(), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(Cliente->boundText(), QString::fromUtf8(c.bound)) << c.text;
    }

    Cliente->setBoundText(QStringLiteral("1"));
    EXPECT_EQ(Cliente->text(), QStringLiteral("SOUZA"));
    EXPECT_EQ(Cliente->matchedRow(), 0);
    Cliente->setBoundText(QStringLiteral("0"));
    EXPECT_EQ(Cliente->text(), QString());
    EXPECT_EQ(Cliente->boundText(), QStringLiteral("0"));
}

TEST_F(ComboTest, RefreshKeepsTheEntryShown)
{
    Cliente->setBoundText(QStringLiteral("2"));
    data.db->execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Nome_Cliente) VALUES (0, 'ABREU')"));
    Clientes.refresh();
    EXPECT_EQ(Cliente->count(), 4);
    EXPECT_EQ(Cliente->text(), QStringLiteral("SILVA"));
    EXPECT_EQ(Cliente->boundText(), QStringLiteral("2"));
}

// A name of any length in the list never widens the combo, nor the window
// that holds it.
TEST_F(ComboTest, ALongRowDoesNotWidenTheCombo)
{
    const int before = Cliente->sizeHint().width();
    data.db->execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Nome_Cliente) VALUES (50, ?)"),
                     {QString(300, u'W')});
    Clientes.refresh();
    ASSERT_EQ(Cliente->count(), 4);
    EXPECT_EQ(Cliente->sizeHint().width(), before);
    EXPECT_LT(Cliente->minimumSizeHint().width(), Cliente->fontMetrics().horizontalAdvance(QString(30, u'W')));
}

TEST_F(ComboTest, TypingInAPlainComboAndPickingFromTheList)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Cliente->takeFocus();
    QTest::keyClicks(Cliente, QStringLiteral("SILVA"));
    EXPECT_EQ(Cliente->boundText(), QStringLiteral("2"));

    int picked = 0;
    QObject::connect(Cliente, &ui::DataCombo::picked, Cliente, [&] { ++picked; });
    Cliente->showPopup();
    QAbstractItemView* list = Cliente->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QRect item = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(Cliente->text(), QStringLiteral("D'AVILA"));
    EXPECT_EQ(Cliente->boundText(), QStringLiteral("3"));
    // Shown from its start though the combo keeps the focus; typing replaces it.
    EXPECT_EQ(Cliente->lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(Cliente->lineEdit()->selectedText(), QStringLiteral("D'AVILA"));
}

TEST_F(ComboTest, ValidateCancelKeepsTheFocusInTheCombo)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int validations = 0;
    QObject::connect(Cliente, &ui::DataCombo::validate, Cliente, [&](bool& cancel) {
        ++validations;
        cancel = Cliente->boundText().isEmpty();
    });
    Cliente->takeFocus();
    Cliente->setText(QStringLiteral("NINGUÉM"));
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(validations, 1);
    EXPECT_TRUE(Cliente->hasFocus() || Cliente->isAncestorOf(QApplication::focusWidget()));

    Cliente->setText(QStringLiteral("SOUZA"));
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(validations, 2);
    EXPECT_EQ(QApplication::focusWidget(), other);
}

// A long list is read as it is shown; texts and bound values are looked up
// in the source, not only among the rows read.
TEST(LongCombo, FindsEntriesNotReadYetWithoutReadingTheRest)
{
    ui::ScriptedServices services;
    test::UiTestDb data;
    QStringList names;
    for (int i = 0; i < 3000; ++i)
        names << QStringLiteral("CLIENTE %1").arg(i, 5, 10, QLatin1Char('0'));
    db::Transaction t(*data.db);
    data.addClients(names);
    t.commit();
    ui::DataControl Clientes(QStringLiteral("Clientes"));
    Clientes.setDatabase(data.db.get());
    Clientes.setRecordSource(QStringLiteral("SELECT * FROM Clientes ORDER BY Nome_Cliente"));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* combo = new ui::DataCombo(QStringLiteral("Selec_Cliente"));
    layout->addWidget(combo);
    combo->setRowSource(&Clientes);
    combo->setListField(QStringLiteral("Nome_Cliente"));
    combo->setBoundColumn(QStringLiteral("Código_Cliente"));
    Clientes.refresh();
    const int firstBatch = combo->count();
    EXPECT_LT(firstBatch, 1000);
    EXPECT_EQ(combo->text(), QString()); // the list's first entry is not chosen by itself

    // Names no row: nothing more is read.
    combo->setText(QStringLiteral("NINGUÉM"));
    EXPECT_EQ(combo->boundText(), QString());
    EXPECT_EQ(Clientes.fetchedCount(), firstBatch);

    combo->setText(QStringLiteral("cliente 02500"));
    EXPECT_EQ(combo->boundText(), QStringLiteral("2501"));
    EXPECT_EQ(combo->matchedRow(), 2500);
    EXPECT_EQ(combo->itemText(2500), QStringLiteral("CLIENTE 02500"));
    EXPECT_EQ(combo->text(), QStringLiteral("cliente 02500"));

    combo->setBoundText(QStringLiteral("3000"));
    EXPECT_EQ(combo->text(), QStringLiteral("CLIENTE 02999"));
    EXPECT_EQ(combo->count(), 3000);
    EXPECT_EQ(combo->boundText(), QStringLiteral("3000"));

    // A refresh keeps the entry shown.
    Clientes.refresh();
    EXPECT_EQ(combo->text(), QStringLiteral("CLIENTE 02999"));
    EXPECT_EQ(combo->boundText(), QStringLiteral("3000"));
}

} // namespace

// ---- long texts -------------------------------------------------------------------

namespace {

// A box or combo the user typed a long text into, and left, shows it from
// its start, as one set by code does.
TEST_F(ComboTest, TextsLeftByTheUserShowFromTheirStart)
{
    const QString longName = QStringLiteral("INDUSTRIA BRASILEIRA DE MAQUINAS E EQUIPAMENTOS AGRICOLAS LTDA");
    auto* Providência = new ui::TextBox(QStringLiteral("Providência"));
    auto* Pasta = new ui::ComboBox(QStringLiteral("Pasta"));
    Pasta->setEditable(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Providência, Pasta})
        window.layout()->addWidget(w);
    window.resize(160, 300); // every box narrower than the name
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct {
        const char* how;
        QWidget* control;
        QLineEdit* box;
    } cases[] = {
        {"text box", Providência, Providência},
        {"data-bound combo", Cliente, Cliente->lineEdit()},
        {"combo", Pasta, Pasta->lineEdit()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        c.control->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), longName);
        ASSERT_EQ(c.box->text(), longName);
        EXPECT_EQ(c.box->cursorPosition(), longName.size());
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_EQ(c.box->cursorPosition(), 0);
    }
}

TEST_F(ComboTest, TextsSetByCodeShowFromTheirStartAndListsShowNamesWhole)
{
    const QString longName = QStringLiteral("INDÚSTRIA AÇAÍ D'ÁVILA LTDA - COMÉRCIO DE PRODUTOS NATURAIS DO NORTE");
    data.addClients({longName});
    Clientes.refresh();
    auto* Providência = new ui::TextBox(QStringLiteral("Providência"));
    auto* Data = new ui::DateBox(QStringLiteral("Data_Providência"));
    auto* Pasta = new ui::ComboBox(QStringLiteral("Pasta"));
    Pasta->setEditable(true);
    Pasta->addEntry(longName);
    for (QWidget* w : std::initializer_list<QWidget*>{Providência, Data, Pasta})
        window.layout()->addWidget(w);
    window.resize(160, 300); // every box narrower than the name
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    const struct {
        const char* how;
        std::function<void()> set;
        QLineEdit* box;
        QString shown;
    } cases[] = {
        {"text box", [&] { Providência->setText(longName); }, Providência, longName},
        {"date box", [&] { Data->setDate(QDate(2010, 2, 23)); }, Data, QStringLiteral("23/02/2010")},
        {"data-bound combo, its text", [&] { Cliente->setText(longName); }, Cliente->lineEdit(), longName},
        {"data-bound combo, its bound value", [&] { Cliente->setBoundText(QStringLiteral("4")); },
         Cliente->lineEdit(), longName},
        {"combo, its text", [&] { Pasta->setText(longName); }, Pasta->lineEdit(), longName},
        {"combo, its entry", [&] { Pasta->setListIndex(0); }, Pasta->lineEdit(), longName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        c.box->clear();
        if (auto* combo = qobject_cast<QComboBox*>(c.box->parentWidget()))
            combo->setCurrentIndex(-1);
        c.set();
        EXPECT_EQ(c.box->text(), c.shown);
        EXPECT_EQ(c.box->cursorPosition(), 0);
    }

    // The lists show each name whole, or cut at its end where the screen
    // has no room for it.
    for (QComboBox* combo : std::initializer_list<QComboBox*>{Cliente, Pasta}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        EXPECT_EQ(list->textElideMode(), Qt::ElideRight);
        EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(longName));
        combo->hidePopup();
    }
}

} // namespace

namespace {

// The rows of every kind of list show an accented capital whole: with the
// text centred in its row, the row holds the glyphs of "ÃÁÂÉ" from the top
// of their accents, which reach above the font's ascent, to the font's
// descent.
TEST_F(ComboTest, ListRowsHoldAccentedCapitalsWhole)
{
    data.addClients({QStringLiteral("ÁUSTRIA")});
    Clientes.refresh();
    auto* listOnly = new ui::ComboBox(QStringLiteral("País"), &window);
    auto* editable = new ui::ComboBox(QStringLiteral("Cidade"), &window);
    editable->setEditable(true);
    auto* plain = new QComboBox(&window);
    plain->setObjectName(QStringLiteral("PCT"));
    for (QComboBox* combo : std::initializer_list<QComboBox*>{listOnly, editable, plain}) {
        combo->addItems({QStringLiteral("SÃO PAULO"), QStringLiteral("ÁUSTRIA")});
        window.layout()->addWidget(combo);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (QComboBox* combo : std::initializer_list<QComboBox*>{Cliente, listOnly, editable, plain}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        const QFontMetrics metrics(list->font());
        const int accentAbove = -metrics.tightBoundingRect(QStringLiteral("ÃÁÂÉ")).top() - metrics.ascent();
        const int needed = std::max(metrics.boundingRect(QStringLiteral("ÃÁ")).height(),
                                    metrics.height() + 2 * std::max(0, accentAbove));
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex entry = list->model()->index(row, combo->modelColumn());
            EXPECT_GE(list->visualRect(entry).height(), needed) << entry.data().toString().toStdString();
        }
        combo->hidePopup();
    }
}

} // namespace

// ---- a combo limited to its list ------------------------------------------------

namespace {

// An office combo as a register shows it: labelled in a form, known by its
// short code or by the start of its name.
class LimitedComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.db->execute(QStringLiteral("CREATE TABLE Advogados (Código_Advogado INTEGER PRIMARY KEY, "
                                        "Abrev_Advogado TEXT COLLATE JET, Nome_Advogado TEXT COLLATE JET)"));
        for (const auto& [code, name] : {std::pair{"AC", "Almeida, Conceição & Associados"},
                                         std::pair{"BR", "Barros Advogados"},
                                         std::pair{"AL", "Almeida Lima"}, std::pair{"12", "Doze & Filhos"},
                                         std::pair{"99", "1 Escritório Numérico"}})
            data.db->execute(QStringLiteral("INSERT INTO Advogados (Abrev_Advogado, Nome_Advogado) VALUES (?, ?)"),
                             {QString::fromUtf8(code), QString::fromUtf8(name)});
        Escritorios.setDatabase(data.db.get());
        Escritorios.setRecordSource(QStringLiteral("SELECT * FROM Advogados ORDER BY Código_Advogado"));
        auto* form = new QFormLayout(&window);
        Escritório = new ui::DataCombo(QStringLiteral("Escritório"));
        Escritório->setRowSource(&Escritorios);
        Escritório->setListField(QStringLiteral("Nome_Advogado"));
        Escritório->setBoundColumn(QStringLiteral("Código_Advogado"));
        Escritório->setCodeColumn(QStringLiteral("Abrev_Advogado"));
        Escritório->setLimitToList(true);
        other = new ui::TextBox(QStringLiteral("Observações"));
        form->addRow(QStringLiteral("Escritório :"), Escritório);
        form->addRow(QStringLiteral("Observações :"), other);
        Escritorios.refresh();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void typeInto(const QString& text)
    {
        Escritório->takeFocus();
        Escritório->lineEdit()->selectAll();
        QTest::keyClick(Escritório->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(Escritório->lineEdit(), text);
    }

    bool focusInCombo() const
    {
        QWidget* f = QApplication::focusWidget();
        return f == Escritório || Escritório->isAncestorOf(f);
    }

    ui::ScriptedServices services;
    test::UiTestDb data;
    ui::DataControl Escritorios{QStringLiteral("Escritorios")};
    QWidget window;
    ui::DataCombo* Escritório = nullptr;
    ui::TextBox* other = nullptr;
};

QString refusal(const QString& typed)
{
    return QStringLiteral("Escritório \"%1\" não encontrado !\nDigite o código ou o início do nome.").arg(typed);
}

// What the user types picks a row by its code, else by the start of its
// name, and the box shows that name once left; a text that names no row
// is refused when the box is left, the text kept for correcting, and the
// focus stays. Typed characters are never a pattern.
TEST_F(LimitedComboTest, ATypedTextNamesARowByCodeOrByTheStartOfItsName)
{
    const struct {
        const char* typed;
        const char* bound; // empty: no row
        const char* shown; // after leaving
        bool refused;
    } cases[] = {
        {"AC", "1", "Almeida, Conceição & Associados", false},
        {"ac", "1", "Almeida, Conceição & Associados", false},   // the code, case ignored
        {"12", "4", "Doze & Filhos", false},                     // a code of digits
        {"Almeida L", "3", "Almeida Lima", false},               // the start of a name
        {"almeida", "1", "Almeida, Conceição & Associados", false}, // the first that begins so
        {"Barros Advogados", "2", "Barros Advogados", false},
        {"1 ", "5", "1 Escritório Numérico", false},
        {"", "", "", false},
        {"XYZ", "", "XYZ", true},
        {"#", "", "#", true},
        {"Almeida*", "", "Almeida*", true},
        {"_", "", "_", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        services.clearMessages();
        typeInto(QString::fromUtf8(c.typed));
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_EQ(Escritório->boundText(), QString::fromUtf8(c.bound));
        EXPECT_EQ(Escritório->text(), QString::fromUtf8(c.shown));
        if (c.refused) {
            EXPECT_EQ(services.messageTexts(), QStringList{refusal(QString::fromUtf8(c.typed))});
            EXPECT_TRUE(focusInCombo());
            // Kept for correcting, nothing selected: a key that follows adds.
            EXPECT_FALSE(Escritório->lineEdit()->hasSelectedText());
            EXPECT_EQ(Escritório->lineEdit()->cursorPosition(), int(QString::fromUtf8(c.typed).size()));
        } else {
            EXPECT_TRUE(services.messages().empty()) << services.messageTexts().join(u'|').toStdString();
            EXPECT_EQ(QApplication::focusWidget(), other);
        }
    }
}

// Left another way than a click or Tab (a window moving the focus on
// Enter): the same rule.
TEST_F(LimitedComboTest, LeftByTheWindowMovingTheFocusTheSameRuleHolds)
{
    typeInto(QStringLiteral("br"));
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Escritório->text(), QStringLiteral("Barros Advogados"));
    EXPECT_EQ(Escritório->boundText(), QStringLiteral("2"));

    typeInto(QStringLiteral("ZZ"));
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(services.messageTexts(), QStringList{refusal(QStringLiteral("ZZ"))});
    EXPECT_TRUE(focusInCombo());
    EXPECT_EQ(Escritório->text(), QStringLiteral("ZZ"));
}

// A text set by code is matched whole, as before; a combo not limited to
// its list keeps what the user types, as before.
TEST_F(LimitedComboTest, TextsSetByCodeAndUnlimitedCombosAreMatchedWhole)
{
    Escritório->setText(QStringLiteral("AC"));
    EXPECT_EQ(Escritório->boundText(), QString());
    Escritório->setLimitToList(false);
    typeInto(QStringLiteral("AC"));
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(Escritório->text(), QStringLiteral("AC"));
    EXPECT_EQ(Escritório->boundText(), QString());
}

// Under a real box, which takes the focus while it shows: told once, and the
// box keeps the focus and the text.
TEST_F(LimitedComboTest, ARefusedTextUnderARealBoxIsToldOnceAndKeepsTheBox)
{
    test::RealMessageBoxes boxes;
    typeInto(QStringLiteral("XYZ"));
    QTest::mouseClick(other, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(boxes.texts(), QStringList{refusal(QStringLiteral("XYZ"))});
    EXPECT_TRUE(focusInCombo());
    EXPECT_EQ(Escritório->text(), QStringLiteral("XYZ"));
    EXPECT_EQ(other->text(), QString());
}

// A control's key-up fires for a key pressed in it, once however long the
// key is held, and never for a release whose press went elsewhere: to a
// real message box shown over it (Enter or Esc on its OK), or to the control
// the focus left by Tab.
TEST_F(ComboTest, KeyUpFiresOnlyForAKeyPressedInTheControl)
{
    auto* plain = new ui::ComboBox(QStringLiteral("Livre"), &window);
    plain->addEntry(QStringLiteral("UM"));
    plain->addEntry(QStringLiteral("DOIS"));
    auto* lines = new ui::MultiLineTextBox(QStringLiteral("Obs"), &window);
    window.layout()->addWidget(plain);
    window.layout()->addWidget(lines);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMap<QString, QList<int>> ups;
    const auto heard = [&ups](QWidget* c) {
        return [&ups, c](int code, Qt::KeyboardModifiers) { ups[c->objectName()] << code; };
    };
    QObject::connect(Cliente, &ui::DataCombo::keyUp, &window, heard(Cliente));
    QObject::connect(other, &ui::TextBox::keyUp, &window, heard(other));
    QObject::connect(plain, &ui::ComboBox::keyUp, &window, heard(plain));
    QObject::connect(lines, &ui::MultiLineTextBox::keyUp, &window, heard(lines));
    using Ups = QMap<QString, QList<int>>;

    for (QWidget* c : std::initializer_list<QWidget*>{Cliente, other, plain, lines}) {
        const QString name = c->objectName();
        SCOPED_TRACE(name.toStdString());
        c->setFocus();
        ASSERT_TRUE(c->hasFocus());
        ups.clear();
        test::keyDown(Qt::Key_Return);
        test::keyUp(Qt::Key_Return);
        EXPECT_EQ(ups, (Ups{{name, {13}}}));

        // Held, the key repeats; it goes up once.
        ups.clear();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(c, &down);
        for (int i = 0; i < 2; ++i) {
            QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(), true);
            QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(c, &repeatUp);
            QApplication::sendEvent(c, &repeatDown);
        }
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(c, &up);
        EXPECT_EQ(ups, (Ups{{name, {46}}}));

        for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Escape}) {
            ups.clear();
            test::RealMessageBoxes boxes;
            boxes.answerNextBy([k](QMessageBox&) { test::keyDown(k); });
            ui::msgBox(QStringLiteral("Recusado"), ui::Buttons::Ok, ui::Icon::Critical);
            test::keyUp(k);
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Recusado")});
            EXPECT_TRUE(c->hasFocus());
            EXPECT_TRUE(ups.isEmpty()) << k;
        }
    }

    // Tab goes down in the combo, which gives the focus to the next box, and
    // up in that box.
    Cliente->setFocus();
    ups.clear();
    test::keyDown(Qt::Key_Tab);
    ASSERT_TRUE(other->hasFocus());
    test::keyUp(Qt::Key_Tab);
    EXPECT_TRUE(ups.isEmpty());
}

} // namespace
