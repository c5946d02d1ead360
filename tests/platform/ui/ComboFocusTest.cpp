#include "UiTestDb.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ScriptedServices.h"

#include <QAbstractItemView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orv;

// Opening a combo's list moves the keyboard focus into the list's own
// window; for the window the combo is still the focused control, so picking
// an entry must not run its lost-focus and got-focus handlers (got-focus
// empties the type-ahead buffer).
TEST(ComboFocus, PickingFromTheOpenListKeepsTheComboFocused)
{
    ui::ScriptedServices services;
    test::UiTestDb data;
    data.addClients({QStringLiteral("SOUZA"), QStringLiteral("SILVA")});
    ui::DataControl Clientes{QStringLiteral("Clientes")};
    Clientes.setDatabase(data.db.get());
    Clientes.setRecordSource(QStringLiteral("Clientes"));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* Cliente = new ui::DataCombo(QStringLiteral("Cliente"));
    Cliente->setRowSource(&Clientes);
    Cliente->setListField(QStringLiteral("Nome_Cliente"));
    Cliente->setBoundColumn(QStringLiteral("Código_Cliente"));
    layout->addWidget(Cliente);
    layout->addWidget(new ui::TextBox(QStringLiteral("outro")));
    Clientes.refresh();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Cliente->takeFocus();

    int gained = 0, lost = 0;
    QObject::connect(Cliente, &ui::DataCombo::gotFocus, Cliente, [&] { ++gained; });
    QObject::connect(Cliente, &ui::DataCombo::lostFocus, Cliente, [&] { ++lost; });
    Cliente->showPopup();
    QAbstractItemView* list = Cliente->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(Cliente->text(), QStringLiteral("SILVA"));
    EXPECT_EQ(gained, 0);
    EXPECT_EQ(lost, 0);
}
