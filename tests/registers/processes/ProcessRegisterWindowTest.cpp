// What the patent and the design registers do alike, tried on each. What
// one of them does its own way is tried in its own test file.

#include "RegisterWindowFixture.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "registers/processes/ChildRows.h"
#include "registers/processes/frmDesenhoInd.h"
#include "registers/processes/frmHistorico.h"
#include "registers/processes/frmPatentes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <type_traits>

using namespace orv;

namespace {

// Gives the shared tests what they need of the patent window: names for the fixture, its own and
// another nature with a row to insert for the latter, the inclusion message, the clients window's
// tab and grid, and accessors for its controls.
struct Patents {
    using Window = frmPatentes;
    // The form and number-box names are handed to the fixture's constructor.
    static constexpr const char* formName = "frmPatentes";
    static constexpr const char* numberBox = "Patente";
    static constexpr const char* nature = "PI";
    static constexpr const char* table = "Patentes";
    // A process of another nature, which the selector lists only under it.
    static constexpr const char* otherNature = "MU";
    // Written straight to the table, so the window's own inclusion checks play no part.
    static constexpr const char* addOther =
        "INSERT INTO Patentes (nat_patente, número_patente) VALUES ('MU', '12345680')";
    // %1 takes the typed number; the two registers word this message differently, so each keeps
    // its own.
    static constexpr const char* included = "PI-%1 foi incluido com sucesso.";
    static constexpr int clientsTab = 3;
    // Pointer to the frmClientes grid listing this register's processes, handed to
    // openFromClientsList with the tab index.
    static constexpr ui::DataGrid* frmClientes::*clientsList = &frmClientes::GridPatentes;
    static ui::DataCombo* selector(Window* w) { return w->Selec_Patente; }
    static ui::TextBox* number(Window* w) { return w->Patente; }
    static ui::DataControl& rows(Window* w) { return w->Patentes; }
    static QComboBox* type(Window* w) { return w->Tipo_Patente; }
};

// The same traits for the design window; its other nature is numeric, so the inserted number has
// eleven digits.
struct Designs {
    using Window = frmDesenhoInd;
    static constexpr const char* formName = "frmDesenhoInd";
    static constexpr const char* numberBox = "Desenho";
    static constexpr const char* nature = "DI";
    static constexpr const char* table = "DesenhoIndustrial";
    static constexpr const char* otherNature = "30";
    static constexpr const char* addOther =
        "INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho) VALUES ('30', '20030000017')";
    static constexpr const char* included = "DI-%1 foi incluído com sucesso !";
    static constexpr int clientsTab = 4;
    static constexpr ui::DataGrid* frmClientes::*clientsList = &frmClientes::GridDesenhos;
    static ui::DataCombo* selector(Window* w) { return w->Selec_Desenho; }
    static ui::TextBox* number(Window* w) { return w->Desenho; }
    static ui::DataControl& rows(Window* w) { return w->Desenhos; }
    static QComboBox* type(Window* w) { return w->Tipo_Desenho; }
};

// Runs each register's window through the shared fixture with that register's traits; the helpers
// only read the traits, so one test body serves both registers.
template <class Register>
class ProcessRegisterWindowTest : public test::RegisterWindowTest<typename Register::Window> {
protected:
    using Base = test::RegisterWindowTest<typename Register::Window>;
    ProcessRegisterWindowTest()
        : Base(QString::fromUtf8(Register::formName), QString::fromUtf8(Register::numberBox))
    {
    }

    typename Register::Window* window() { return this->w; }
    ui::DataCombo* selector() { return Register::selector(this->w); }
    ui::TextBox* number() { return Register::number(this->w); }
    // Counts every row of the register's table, of any nature.
    int processCount() { return this->rows(QStringLiteral("SELECT count(*) FROM ") + table()); }
    int rows(const QString& sql) { return this->db().scalar(sql).toInt(); }
    static QString table() { return QString::fromUtf8(Register::table); }
    static QString nature() { return QString::fromUtf8(Register::nature); }

    // A process of the register's own nature, typed in and included.
    void include(const QString& processNumber)
    {
        // Uses ASSERT, so a failure returns only from this helper; callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test.
        this->typeProcess(processNumber);
        this->click(this->w->Incluir);
        ASSERT_EQ(this->services.lastMessage().text, QString::fromUtf8(Register::included).arg(processNumber));
        // Clearing leaves later checks only the messages of their own action.
        this->services.clearMessages();
    }
    void select(const QString& processNumber)
    {
        selector()->setText(processNumber);
        // Setting the selector's text does not load the process; loadSelected does, and its
        // messages are then cleared.
        this->w->loadSelected();
        this->services.clearMessages();
    }
    QString key(const QString& processNumber) const
    {
        // Uses the register's own nature, so "12345679" gives "DI 1234567-9" for designs, as the
        // key layout test shows.
        return processes::FormataChaveProcesso(nature(), processNumber);
    }
};

using Registers = ::testing::Types<Patents, Designs>;
// Instantiates every TYPED_TEST below once for Patents and once for Designs.
TYPED_TEST_SUITE(ProcessRegisterWindowTest, Registers);

TYPED_TEST(ProcessRegisterWindowTest, OpenedFromTheMenuItStartsEmptyOnItsNature)
{
    // if constexpr discards the other register's branch, so each instantiation compiles only the
    // helper for its own register.
    if constexpr (std::is_same_v<TypeParam, Patents>)
        this->addPatent(QStringLiteral("PI 1234567-9"), 1);
    else
        this->addDesign(QStringLiteral("DI 1234567-9"), 1);
    this->db().execute(QString::fromUtf8(TypeParam::addOther));
    this->open();
    auto* w = this->window();
    EXPECT_EQ(w->Natureza->text(), this->nature());
    EXPECT_EQ(TypeParam::type(w)->currentText(), QStringLiteral("PED"));
    EXPECT_EQ(w->DataProc[0]->text(), QStringLiteral("09/07/2024"));
    EXPECT_FALSE(w->Incluir->isHidden());
    EXPECT_EQ(w->SSTab1->tab(), 0);
    // Two processes exist, one per nature, and the grid counts only the window's own.
    EXPECT_EQ(TypeParam::rows(w).recordCount(), 1);
    EXPECT_TRUE(this->number()->text().isEmpty());
}

TYPED_TEST(ProcessRegisterWindowTest, PreviousAndNextStepInNumberOrder)
{
    this->db().execute(QString::fromUtf8(TypeParam::addOther));
    this->open();
    // Numbers are included out of order so the stepping below must follow number order, not
    // insertion order.
    for (const char* n : {"12345679", "ND000002", "ND000001"})
        ASSERT_NO_FATAL_FAILURE(this->include(QString::fromLatin1(n)));
    this->select(QStringLiteral("ND000001"));
    // From ND000001 the next is ND000002, then nothing: the last stays. Three steps back pass
    // ND000001 and reach 12345679, where the first stays.
    this->stepWith(this->window()->NextProc);
    EXPECT_EQ(this->selector()->text(), QStringLiteral("ND000002"));
    this->stepWith(this->window()->NextProc); // the last stays
    EXPECT_EQ(this->selector()->text(), QStringLiteral("ND000002"));
    for (int i = 0; i < 3; ++i)
        this->stepWith(this->window()->PrevProc);
    EXPECT_EQ(this->selector()->text(), QStringLiteral("12345679"));
    EXPECT_EQ(this->number()->text(), QStringLiteral("12345679"));
}

TYPED_TEST(ProcessRegisterWindowTest, TypingInTheSelectorFindsTheFirstNumberThatBeginsSo)
{
    this->db().execute(QString::fromUtf8(TypeParam::addOther));
    this->open();
    for (const char* n : {"12345679", "ND000002", "ND000001"})
        ASSERT_NO_FATAL_FAILURE(this->include(QString::fromLatin1(n)));
    ui::DataCombo* selector = this->selector();
    selector->setFocus();
    // "nd" finds ND000001 though typed in lower case.
    QTest::keyClicks(selector, QStringLiteral("nd"));
    EXPECT_EQ(selector->text(), QStringLiteral("ND000001"));
    // Of these seven keys the sixth makes "nd000000", which begins no number and is dropped; the
    // seventh then makes "nd000002".
    QTest::keyClicks(selector, QStringLiteral("0000002"));
    EXPECT_EQ(selector->text(), QStringLiteral("ND000002"));
    // Backspace shortens the buffer to "nd00000", whose first match is ND000001 again.
    QTest::keyClick(selector, Qt::Key_Backspace);
    EXPECT_EQ(selector->text(), QStringLiteral("ND000001"));
    // A key that would find nothing is dropped.
    QTest::keyClicks(selector, QStringLiteral("9"));
    EXPECT_EQ(selector->text(), QStringLiteral("ND000001"));
    QTest::keyClicks(selector, QStringLiteral("1"));
    EXPECT_EQ(selector->text(), QStringLiteral("ND000001"));
    // The buffer ends as the number found, in its stored case, not as typed.
    EXPECT_EQ(this->g->TypeAheadBuffer, QStringLiteral("ND000001"));
}

TYPED_TEST(ProcessRegisterWindowTest, WithoutTheEditRightEveryChangeIsRefused)
{
    this->open();
    ASSERT_NO_FATAL_FAILURE(this->include(QStringLiteral("12345679")));
    this->select(QStringLiteral("12345679"));
    // The fixture's helper tries the window's changes without the right; the row count and the
    // shown number then show nothing was written.
    this->expectEveryChangeRefusedWithoutEditRight();
    EXPECT_EQ(this->processCount(), 1);
    EXPECT_EQ(this->number()->text(), QStringLiteral("12345679"));
}

TYPED_TEST(ProcessRegisterWindowTest, AnOpenerLocksTheProcessUntilCleared)
{
    this->open();
    ASSERT_NO_FATAL_FAILURE(this->include(QStringLiteral("12345679")));
    this->window()->unload();
    // Opening with a key and an origin shows that origin in OrigemForm and locks the selector,
    // client, holder and nature, with Incluir hidden.
    this->open(this->key(QStringLiteral("12345679")), QStringLiteral("1"));
    auto* w = this->window();
    EXPECT_EQ(w->Natureza->text(), this->nature());
    EXPECT_EQ(this->selector()->text(), QStringLiteral("12345679"));
    EXPECT_EQ(w->Cliente->text(), QStringLiteral("ACME"));
    for (QWidget* locked : std::initializer_list<QWidget*>{this->selector(), w->Cliente, w->Titular, w->Natureza})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    EXPECT_TRUE(w->Incluir->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), TypeParam::type(w));
    // A save keeps the process shown.
    this->services.answerNext(ui::Answer::No);
    this->click(w->AlterarDados);
    EXPECT_EQ(this->services.lastMessage().text, QStringLiteral("Alterações executadas!"));
    EXPECT_EQ(this->selector()->text(), QStringLiteral("12345679"));
    // Limpar unlocks the boxes but keeps the origin.
    this->click(w->Limpar);
    EXPECT_TRUE(w->Cliente->isEnabled());
    EXPECT_TRUE(this->selector()->isEnabled());
    EXPECT_EQ(w->OrigemForm->text(), QStringLiteral("1"));
}

TYPED_TEST(ProcessRegisterWindowTest, TheHistoryWindowOpensOnTheProcessAndTheRegisterStaysAsItWas)
{
    this->open();
    // Empties the scratch tables and puts one classification row in, so the count at the end shows
    // whether returning to the register rebuilt them.
    processes::clearScratchTables(this->db());
    this->db().execute(QStringLiteral("INSERT INTO ClassificTemp (classificação) VALUES ('09-01')"));
    ASSERT_NO_FATAL_FAILURE(this->include(QStringLiteral("12345679")));
    this->select(QStringLiteral("12345679"));
    QString shown;
    // The history window runs modally; the callback reads its boxes while it is open and writes
    // them to shown.
    this->services.onModal(QStringLiteral("frmHistórico"), [&](ui::Form& form) {
        auto& history = dynamic_cast<frmHistórico&>(form);
        shown = history.Natureza->text() + u'|' + history.Patente->text();
    });
    auto* w = this->window();
    this->click(w->Histórico);
    // The history gets the key's number part, not the number as typed.
    EXPECT_EQ(shown, this->nature() + QStringLiteral("|1234567-9"));
    // Reactivating and waiting lets activation handling run; startIfDue then runs any start work
    // still due, and the process, the scratch row and origin "0" must survive it.
    w->activateWindow();
    QTest::qWait(20);
    this->startIfDue(w);
    EXPECT_EQ(this->number()->text(), QStringLiteral("12345679"));
    EXPECT_EQ(this->rows(QStringLiteral("SELECT count(*) FROM ClassificTemp")), 1);
    EXPECT_EQ(w->OrigemForm->text(), QStringLiteral("0"));
}

TYPED_TEST(ProcessRegisterWindowTest, LeavingTheNatureWhileAProcessIsShownClearsTheWindow)
{
    this->db().execute(QString::fromUtf8(TypeParam::addOther));
    this->open();
    ASSERT_NO_FATAL_FAILURE(this->include(QStringLiteral("12345679")));
    this->select(QStringLiteral("12345679"));
    auto* w = this->window();
    EXPECT_EQ(this->number()->text(), QStringLiteral("12345679"));
    const QString other = QString::fromUtf8(TypeParam::otherNature);
    // Sets the nature and validates it, as leaving the box would.
    w->Natureza->setText(other);
    EXPECT_TRUE(w->Natureza->runValidate());
    EXPECT_EQ(w->Natureza->text(), other);
    EXPECT_TRUE(this->number()->text().isEmpty());
    EXPECT_TRUE(this->selector()->text().isEmpty());
    EXPECT_EQ(TypeParam::rows(w).recordCount(), 1); // the other nature's process
    // The window clears without any message.
    EXPECT_TRUE(this->services.messages().empty());
}

TYPED_TEST(ProcessRegisterWindowTest, TheClientsListOpensTheProcessAndClosingReturnsThere)
{
    this->open();
    ASSERT_NO_FATAL_FAILURE(this->include(QStringLiteral("12345679")));
    this->window()->unload();
    // The clients window hides while the process window is shown and comes back when it closes.
    frmClientes* clients = this->openFromClientsList(TypeParam::clientsTab, TypeParam::clientsList);
    ASSERT_NE(clients, nullptr);
    auto* w = this->window();
    EXPECT_EQ(w->OrigemForm->text(), QStringLiteral("1"));
    EXPECT_EQ(this->selector()->text(), QStringLiteral("12345679"));
    EXPECT_EQ(w->Cliente->text(), QStringLiteral("ACME"));
    EXPECT_FALSE(clients->isVisible());
    this->click(w->Sair);
    EXPECT_TRUE(clients->isVisible());
}

TYPED_TEST(ProcessRegisterWindowTest, PickingAnotherHolderMovesOnAndTheSameOneStays)
{
    this->open();
    auto* w = this->window();
    // Opens the holder's list as a user would, the press first, and clicks its first row; the
    // ASSERT inside returns only from the lambda.
    const auto pickFirst = [w] {
        emit w->Titular->mouseDown(); // the press that opens the list
        w->Titular->showPopup();
        QAbstractItemView* list = w->Titular->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    };
    w->Titular->takeFocus();
    // Holder 1 is already chosen, so the first pick keeps the same holder and the focus stays;
    // after clearing, the same pick is a change and the focus moves on to Escritório.
    w->Titular->setBoundText(QStringLiteral("1"));
    pickFirst();
    EXPECT_EQ(w->Titular->text(), QStringLiteral("ACME"));
    EXPECT_FALSE(w->Escritório->hasFocus());
    w->Titular->setText(QString());
    pickFirst();
    EXPECT_EQ(w->Titular->text(), QStringLiteral("ACME"));
    EXPECT_TRUE(w->Escritório->hasFocus());
}

// The client and holder boxes show a usual name whole, as the window opens
// within a 1024 x 768 screen.
TYPED_TEST(ProcessRegisterWindowTest, TheClientAndHolderBoxesShowAUsualNameWhole)
{
    const QString name = QStringLiteral("INDÚSTRIA BRASILEIRA DE MÁQUINAS");
    this->addParty(3, 3, name, "S");
    this->open();
    auto* w = this->window();
    for (ui::DataCombo* box : {w->Cliente, w->Titular}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Binding id 3 shows the added party's name.
        box->setBoundText(QStringLiteral("3"));
        ASSERT_EQ(box->text(), name);
        const QLineEdit* shown = box->lineEdit();
        ASSERT_TRUE(shown);
        // The line edit keeps two pixels of margin on either side.
        EXPECT_GE(shown->contentsRect().width() - 4, shown->fontMetrics().horizontalAdvance(name));
    }
    EXPECT_LE(w->frameGeometry().width(), 1008); // the work area of a 1024 x 768 screen
}

} // namespace
