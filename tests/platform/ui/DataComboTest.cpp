#include "TestWindow.h"
#include "UiTestDb.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ScriptedServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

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

} // namespace
