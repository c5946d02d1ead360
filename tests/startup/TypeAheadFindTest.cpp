#include "startup/TypeAheadFind.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/ui/UiTestDb.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace orv;

namespace {

// Two client pickers over the same list, as the registers have them.
class TypeAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.addClients({QStringLiteral("SOUZA"), QStringLiteral("Silvana"), QStringLiteral("SILVA"),
                         QStringLiteral("D'AVILA"), QStringLiteral("ROCHA 2000"),
                         QStringLiteral("J. SOUZA"), QStringLiteral("ÁLVARO"), QStringLiteral("émile"),
                         QStringLiteral("ANA"), QStringLiteral("#1 IMPORTADORA"),
                         QStringLiteral("*ESTRELA")});
        Clientes.setDatabase(data.db.get());
        Clientes.setRecordSource(listSql);
        auto* layout = new QVBoxLayout(&window);
        Cliente = new ui::DataCombo(QStringLiteral("Cliente"));
        Titular = new ui::DataCombo(QStringLiteral("Titular"));
        Escritorio = new ui::TextBox(QStringLiteral("Escritório"));
        for (ui::DataCombo* c : {Cliente, Titular}) {
            layout->addWidget(c);
            c->setRowSource(&Clientes);
            c->setListField(QStringLiteral("Nome_Cliente"));
            c->setBoundColumn(QStringLiteral("Código_Cliente"));
            wireTypeAhead(c, TypeAheadBuffer,
                          {QStringLiteral("Nome_Cliente like ?"), 1,
                           [this] { return db::Recordset(*data.db, listSql); }, Escritorio, {}});
        }
        layout->addWidget(Escritorio);
        Clientes.refresh();
        QObject::connect(Cliente, &ui::DataCombo::validate, Cliente,
                         [this](bool&) { ++validations; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Cliente->takeFocus();
    }

    void type(ui::DataCombo* combo, const QString& keys)
    {
        for (QChar ch : keys) {
            if (ch == QLatin1Char('\b')) {
                QTest::keyClick(combo, Qt::Key_Backspace);
            } else if (ch.unicode() > 127) {
                // Outside QTest's ASCII table: an accented key as the keyboard sends it.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(ch));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Eacute, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(combo, &press);
                QApplication::sendEvent(combo, &release);
            } else
                QTest::keyClicks(combo, QString(ch));
        }
    }

    const QString listSql = QStringLiteral("SELECT Código_Cliente, Nome_Cliente FROM Clientes");
    ui::ScriptedServices services;
    test::UiTestDb data;
    ui::DataControl Clientes{QStringLiteral("Clientes")};
    QString TypeAheadBuffer;
    QWidget window;
    ui::DataCombo* Cliente = nullptr;
    ui::DataCombo* Titular = nullptr;
    ui::TextBox* Escritorio = nullptr;
    int validations = 0;
};

TEST_F(TypeAheadTest, KeysSearchTheListInItsOwnOrder)
{
    struct Case {
        const char* keys; // typed from an empty buffer; \b is Backspace
        const char* shown;
        const char* buffer;
    } cases[] = {
        {"sil", "Silvana", "SIL"},           // first in the list's order, any case
        {"SILVA", "Silvana", "SILVA"},
        {"silx", "Silvana", "SIL"},          // a key that finds nothing is dropped
        {"so", "SOUZA", "SO"},
        {"d'a", "D'AVILA", "D'A"},           // the apostrophe is a plain character
        {"sil\b", "Silvana", "SI"},
        {"so\b\b", "SOUZA", ""},             // an empty buffer matches every row
        {"\b", "", ""},                      // Backspace with an empty buffer: nothing
        {"/:", "", ""},                      // above "." and not a letter or digit
        {"\xc3\xa1", "ÁLVARO", "Á"},         // an accented letter is typed like any other
        {"\xc3\xa1lv", "ÁLVARO", "ÁLV"},
        {"\xc3\x81L", "ÁLVARO", "ÁL"},
        {"\xc3\xa9mi", "émile", "ÉMI"},       // stored in lower case: case is ignored
        {"a", "ANA", "A"},                   // accents count: "A" is not "Á"
        {"\xc3\xaa", "", ""},                // no name begins with "Ê": dropped
        {"s\xc2\xa7", "SOUZA", "S"},         // a sign that is no letter is not typed
        {"so\xc3\x9f", "SOUZA", "SO"},        // "ß" upper-cases to "SS": dropped whole
        {"*z", "*ESTRELA", "*"},             // "*" is itself, not any run
        {"*e", "*ESTRELA", "*E"},
        {"#", "#1 IMPORTADORA", "#"},        // "#" is itself, not a digit
        {"roch#", "ROCHA 2000", "ROCH"},     // no "ROCH#": dropped
        {"r#", "ROCHA 2000", "R"},
        {"j.", "J. SOUZA", "J."},            // 46 is "." as a typed character
    };
    for (const Case& c : cases) {
        Cliente->setText(QString());
        TypeAheadBuffer.clear();
        type(Cliente, QString::fromUtf8(c.keys));
        EXPECT_EQ(Cliente->text(), QString::fromUtf8(c.shown)) << c.keys;
        EXPECT_EQ(TypeAheadBuffer, QString::fromUtf8(c.buffer)) << c.keys;
    }
    EXPECT_TRUE(services.messages().empty());
}

TEST_F(TypeAheadTest, TheComboNeverReceivesTheTypedCharacter)
{
    type(Cliente, QStringLiteral("silx"));
    EXPECT_EQ(Cliente->text(), QStringLiteral("Silvana"));
    EXPECT_EQ(Cliente->boundText(), QStringLiteral("2"));
}

TEST_F(TypeAheadTest, DeleteOrEscEmptiesTheComboWithBoundValueZero)
{
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_Escape}) {
        type(Cliente, QStringLiteral("so"));
        ASSERT_EQ(Cliente->text(), QStringLiteral("SOUZA"));
        QTest::keyClick(Cliente, k);
        EXPECT_EQ(Cliente->text(), QString());
        EXPECT_EQ(Cliente->boundText(), QStringLiteral("0"));
        EXPECT_EQ(TypeAheadBuffer, QString());
        // The next key starts a new search.
        type(Cliente, QStringLiteral("d"));
        EXPECT_EQ(Cliente->text(), QStringLiteral("D'AVILA"));
        TypeAheadBuffer.clear();
    }
}

TEST_F(TypeAheadTest, AnotherComboStartsFromAnEmptyBuffer)
{
    type(Cliente, QStringLiteral("s"));
    EXPECT_EQ(TypeAheadBuffer, QStringLiteral("S"));
    QTest::mouseClick(Titular->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(Titular->hasFocus() || Titular->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(TypeAheadBuffer, QString());
    type(Titular, QStringLiteral("d"));
    EXPECT_EQ(Titular->text(), QStringLiteral("D'AVILA"));
    EXPECT_EQ(Cliente->text(), QStringLiteral("SOUZA"));
}

TEST_F(TypeAheadTest, EnterValidatesAndMovesOnOnlyWithAText)
{
    QTest::keyClick(Cliente, Qt::Key_Return);
    EXPECT_EQ(validations, 0);
    EXPECT_EQ(QApplication::focusWidget(), Cliente);

    type(Cliente, QStringLiteral("so"));
    QTest::keyClick(Cliente, Qt::Key_Return);
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(QApplication::focusWidget(), Escritorio);
}

} // namespace
