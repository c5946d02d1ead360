// Every grid that takes rows typed into its new-row line, in its own window,
// left by every way a user leaves a row, with real keys and real clicks at
// real places: each row typed is stored, in the order typed, and a row that
// its checks or the database refuse keeps the cursor and the focus, with its
// message, and stores nothing.

#include "PartiesFixture.h"
#include "support/GridRows.h"
#include "support/Typing.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "registers/parties/PartyForms.h"
#include "registers/processes/ProcessForms.h"
#include "startup/frmUsuarios.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace orv;
using test::RowEnd;

namespace {

struct GridCase {
    const char* name;  // the test's name
    const char* form;
    const char* grid;
    const char* other; // another control of the window, for a click on it
    int firstCol;
    QStringList seed, first, second; // cells typed from firstCol on
    QStringList stored;              // the three rows' keys as stored
    const char* rows;                // the rows' keys in the order written
    QStringList refused;             // a row refused on leaving it
    const char* refusingTrigger;     // what refuses it; null: the window's own checks
    const char* numberBox;           // a register's number box, set before typing; null: none
};

// Where the database refuses a row, a trigger stands in for what a real
// constraint or another station's lock would do: the write fails.
const GridCase Cases[] = {
    {"Keywords", "frmGrupos", "GridPalavras", "GridGrupos", 0, {"SOLAR"}, {"TIAZOL"}, {"FENOL"},
     {"SOLAR", "TIAZOL", "FENOL"},
     "SELECT PalavraChave FROM PalavrasChave WHERE NumGrupo = 1 ORDER BY rowid", {"RECUSADA"},
     "BEFORE INSERT ON PalavrasChave WHEN NEW.PalavraChave GLOB 'RECUS*'", nullptr},
    {"Groups", "frmGrupos", "GridGrupos", "GridPalavras", 0, {"GRUPO ZERO"}, {"GRUPO UM"}, {"GRUPO DOIS"},
     {"GRUPO ZERO", "GRUPO UM", "GRUPO DOIS"}, "SELECT NomeGrupo FROM Grupos WHERE NumGrupo > 1 ORDER BY rowid",
     {"RECUSADO"}, "BEFORE INSERT ON Grupos WHEN NEW.NomeGrupo GLOB 'RECUS*'", nullptr},
    {"Offices", "frmEscritorios", "GridEscritorios", "Sair", 0, {"ESC0", "Zero"}, {"ESC1", "Um"},
     {"ESC2", "Dois"}, {"ESC0", "ESC1", "ESC2"}, "SELECT Abrev_Advogado FROM Advogados ORDER BY rowid",
     {"RECUS", "Recusado"}, "BEFORE INSERT ON Advogados WHEN NEW.Abrev_Advogado GLOB 'RECUS*'", nullptr},
    {"Users", "frmUsuarios", "GridUsuarios", "Sair", 0, {"ANA", "senha001", "S", "S", "S"},
     {"DORA", "senha002", "S", "N", "S"}, {"EVA", "senha003", "N", "N", "N"}, {"ANA", "DORA", "EVA"},
     "SELECT Nome_Usuário FROM Usuários WHERE Nome_Usuário <> 'Leitor' ORDER BY rowid",
     {"RECUSADA", "senha004", "S", "S", "S"}, "BEFORE INSERT ON Usuários WHEN NEW.Nome_Usuário GLOB 'RECUS*'",
     nullptr},
    {"Natures", "frmNatureza", "Gridnatureza", "Sair", 0, {"X0", "Zero", "s", "n"}, {"XA", "Uma", "s", "n"},
     {"XB", "Outra", "n", "s"}, {"X0", "XA", "XB"},
     "SELECT Código_Natureza FROM Natureza WHERE substr(Código_Natureza, 1, 1) = 'X' ORDER BY rowid",
     {"XR", "RECUSADA", "s", "n"}, "BEFORE INSERT ON Natureza WHEN NEW.Descrição_Natureza GLOB 'RECUS*'", nullptr},
    {"Folders", "frmPastas", "GridPastas", "ListaPats", 0, {"P0", "Zero"}, {"P1", "Primeira"},
     {"P2", "Segunda"}, {"P0", "P1", "P2"}, "SELECT CodPasta FROM Pastas ORDER BY rowid", {"", "sem codigo"},
     nullptr, nullptr},
    {"Contracts", "frmContratoPrograma", "GridContratos", "Sair", 0, {"C", "CT-0", "zero"}, {"C", "CT-1", "um"},
     {"P", "PG-2", "dois"}, {"CT-0", "CT-1", "PG-2"}, "SELECT Processo FROM Contratos ORDER BY rowid",
     {"C", "RECUSADO", "x"}, "BEFORE INSERT ON Contratos WHEN NEW.Processo GLOB 'RECUS*'", nullptr},
    {"DispatchCodes", "frmHistórico", "GridHistórico", "Sair", 0, {"1/2/2024", "2750", "0.0"},
     {"2/2/2024", "2751", "1.1"}, {"3/2/2024", "2752", "2.2"}, {"0.0", "1.1", "2.2"},
     "SELECT Código_Despacho FROM Histórico ORDER BY rowid", {"4/2/2024", "2753", "RECUSA"},
     "BEFORE INSERT ON Histórico WHEN NEW.Código_Despacho GLOB 'RECUS*'", nullptr},
    {"PatentPriorities", "frmPatentes", "GridPriorTemp", "Terceiro", 0, {"1/2/2009", "brasil", "P0"},
     {"1/2/2010", "brasil", "P1"}, {"3/4/2011", "brasil", "P2"}, {"P0", "P1", "P2"},
     "SELECT Num_Prioridade FROM PrioridadesTemp ORDER BY rowid", {"5/6/2012", "brasil"}, nullptr, "Patente"},
    {"PatentClassifications", "frmPatentes", "GridClassPat", "Patente1", 1, {"a01b 1/00", "Arados"},
     {"a61k 31/00", "Preparados"}, {"a61p 3/00", "Atividade"}, {"A01B 1/00", "A61K 31/00", "A61P 3/00"},
     "SELECT classificação FROM ClassificTemp ORDER BY rowid", {"c07d 1/00", "RECUSADA"},
     "BEFORE INSERT ON ClassificTemp WHEN NEW.Descrição GLOB 'RECUS*'", "Patente"},
    {"PatentRoots", "frmPatentes", "GridRaizes", "Patente1", 1, {"a01b"}, {"a61k"}, {"a61p"},
     {"A01B", "A61K", "A61P"}, "SELECT classificação FROM PchaveTemp ORDER BY rowid", {"c07r"},
     "BEFORE INSERT ON PchaveTemp WHEN NEW.classificação GLOB 'C07R*'", "Patente"},
    {"DesignPriorities", "frmDesenhoInd", "GridPriorTemp", "Terceiro", 0, {"1/2/2009", "brasil", "D0"},
     {"1/2/2010", "brasil", "D1"}, {"3/4/2011", "brasil", "D2"}, {"D0", "D1", "D2"},
     "SELECT Num_Prioridade FROM PrioridadesTemp ORDER BY rowid", {"5/6/2012", "brasil"}, nullptr, "Desenho"},
    {"DesignRoots", "frmDesenhoInd", "GridRaizesDes", "Desenho1", 1, {"b01b"}, {"b61k"}, {"b61p"},
     {"B01B", "B61K", "B61P"}, "SELECT classificação FROM PchaveTemp ORDER BY rowid", {"c07r"},
     "BEFORE INSERT ON PchaveTemp WHEN NEW.classificação GLOB 'C07R*'", "Desenho"},
};

const RowEnd Ways[] = {RowEnd::Enter,          RowEnd::Down,          RowEnd::TabPastLast,
                       RowEnd::ClickOtherRow,  RowEnd::ClickBelow,    RowEnd::ClickEmptySpace,
                       RowEnd::ClickOtherControl, RowEnd::CloseWindow};

class GridRowsLeftTest : public test::PartiesTest, public ::testing::WithParamInterface<GridCase> {
protected:
    void SetUp() override
    {
        PartiesTest::SetUp();
        if (HasFatalFailure())
            return;
        registerPartyForms(*g);
        registerProcessForms(*g);
        ui::FormRegistry::instance().registerForm(QStringLiteral("frmUsuarios"), [this] { return new frmUsuarios(*g); });
        ui::FormRegistry::instance().registerForm(QStringLiteral("MenuGeral"),
                                                  [] { return new ui::Form(QStringLiteral("MenuGeral")); });
        db().execute(QStringLiteral("INSERT INTO Grupos (NumGrupo, NomeGrupo) VALUES (1, 'QUIMICA')"));
    }

    QStringList rows(const char* sql)
    {
        QStringList out;
        QSqlQuery q = db().query(QString::fromUtf8(sql));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // Opens the case's window as the user finds it, the grid's page shown;
    // the grid, or null.
    ui::DataGrid* open(const GridCase& c)
    {
        ui::Form* w = ui::FormRegistry::instance().form(QString::fromUtf8(c.form));
        if (!w)
            return nullptr;
        if (QString::fromUtf8(c.form) == QStringLiteral("frmHistórico")) {
            w->findChild<QLineEdit*>(QStringLiteral("Natureza"))->setText(QStringLiteral("PI"));
            w->findChild<QLineEdit*>(QStringLiteral("Patente"))->setText(QStringLiteral("0012345-5"));
        }
        w->showModeless();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        if (w->deferredStartPending())
            w->runDeferredStartNow();
        if (c.numberBox)
            w->findChild<QLineEdit*>(QString::fromUtf8(c.numberBox))->setText(QStringLiteral("00123455"));
        auto* grid = w->findChild<ui::DataGrid*>(QString::fromUtf8(c.grid));
        if (!grid)
            return nullptr;
        for (QWidget* p = grid->parentWidget(); p && p != w; p = p->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(p);
        }
        QApplication::processEvents();
        return grid;
    }

    // The user comes back to the grid's new-row line with a click on it.
    void clickNewRowLine(ui::DataGrid* grid, int col)
    {
        const QModelIndex line = grid->model()->index(grid->dataSource()->recordCount(), col);
        ASSERT_TRUE(line.isValid());
        grid->scrollTo(line);
        test::clickAt(grid->viewport(), grid->visualRect(line).center());
        ASSERT_TRUE(grid->onNewRow());
        ASSERT_TRUE(test::focusIn(grid));
    }

    QWidget* otherOf(const GridCase& c, ui::DataGrid* grid)
    {
        auto* other = grid->window()->findChild<QWidget*>(QString::fromUtf8(c.other));
        EXPECT_TRUE(other && other->isVisible()) << c.other;
        return other;
    }

    void typeRow(QPointer<ui::DataGrid>& grid, const GridCase& c, const QStringList& cells, RowEnd end)
    {
        if (!grid || !grid->isVisible())
            grid = open(c);
        ASSERT_NE(grid, nullptr);
        // Where the way left the cursor on the new-row line the user types on.
        if (!(test::focusIn(grid) && grid->onNewRow() && !grid->rowChanged()))
            clickNewRowLine(grid, c.firstCol);
        test::typeGridRow(grid, cells, end, c.firstCol, otherOf(c, grid));
    }
};

TEST_P(GridRowsLeftTest, EveryWayOfLeavingARowStoresIt)
{
    const GridCase& c = GetParam();
    for (RowEnd end : Ways) {
        SCOPED_TRACE(test::rowEndName(end));
        services.clearMessages();
        QPointer<ui::DataGrid> grid = open(c);
        ASSERT_NE(grid, nullptr);
        // A stored row above the new-row line, as the clicks on another row need.
        if (grid->dataSource()->recordCount() == 0)
            typeRow(grid, c, c.seed, RowEnd::Down);
        QStringList expected = rows(c.rows);
        // A register closed over rows typed asks whether to save them: Não.
        // Leaving a row any other way asks nothing.
        const bool closingAsks = c.numberBox && end == RowEnd::CloseWindow;
        if (closingAsks)
            services.answerNext(ui::Answer::No);
        typeRow(grid, c, c.first, end);
        // Scratch rows live only while their register is open.
        if (!(grid && grid->isVisible()) && QString::fromUtf8(c.rows).contains(QStringLiteral("Temp"))) {
            EXPECT_EQ(rows(c.rows).value(rows(c.rows).size() - 1), c.stored[1]);
            grid = open(c);
            ASSERT_NE(grid, nullptr);
            expected = rows(c.rows);
        } else {
            expected << c.stored[1];
        }
        if (closingAsks)
            services.answerNext(ui::Answer::No);
        typeRow(grid, c, c.second, end);
        expected << c.stored[2];
        const QStringList asked = closingAsks ? QStringList(2, QStringLiteral("Gravar as alterações?")) : QStringList();
        EXPECT_EQ(services.messageTexts(), asked);
        EXPECT_EQ(rows(c.rows), expected);
        if (grid && grid->isVisible()) {
            EXPECT_FALSE(grid->rowChanged());
            // The ways that go on down the grid leave the cursor on the new-row line.
            if (end != RowEnd::ClickOtherRow && end != RowEnd::ClickOtherControl) {
                EXPECT_TRUE(grid->onNewRow());
            }
        }
        if (ui::Form* w = ui::FormRegistry::instance().existing(QString::fromUtf8(c.form))) {
            if (c.numberBox)
                services.answerNext(ui::Answer::No);
            w->unload();
        }
        // The rows typed go, so that the next way begins as this one did.
        for (const char* scratch : {"DELETE FROM PrioridadesTemp", "DELETE FROM ClassificTemp", "DELETE FROM PchaveTemp"}) {
            if (QString::fromUtf8(c.rows).contains(QString::fromUtf8(scratch).mid(12)))
                db().execute(QString::fromUtf8(scratch));
        }
        if (!QString::fromUtf8(c.rows).contains(QStringLiteral("Temp"))) {
            for (const QString& key : {c.stored[1], c.stored[2]}) {
                for (const char* sql :
                     {"DELETE FROM PalavrasChave WHERE PalavraChave = ?", "DELETE FROM Grupos WHERE NomeGrupo = ?",
                      "DELETE FROM Advogados WHERE Abrev_Advogado = ?", "DELETE FROM Usuários WHERE Nome_Usuário = ?",
                      "DELETE FROM Natureza WHERE Código_Natureza = ?", "DELETE FROM Pastas WHERE CodPasta = ?",
                      "DELETE FROM Contratos WHERE Processo = ?", "DELETE FROM PatentesDesenhos WHERE num_patente_desenho = ?",
                      "DELETE FROM Histórico WHERE Código_Despacho = ?"})
                    db().execute(QString::fromUtf8(sql), {key});
            }
        }
    }
}

TEST_P(GridRowsLeftTest, ARefusedRowKeepsTheCursorAndTheFocus)
{
    const GridCase& c = GetParam();
    for (RowEnd end : Ways) {
        SCOPED_TRACE(test::rowEndName(end));
        QPointer<ui::DataGrid> grid = open(c);
        ASSERT_NE(grid, nullptr);
        // Made once the window made its scratch tables.
        if (c.refusingTrigger)
            db().execute(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS refuse_row ")
                         + QString::fromUtf8(c.refusingTrigger)
                         + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'linha recusada'); END"));
        if (grid->dataSource()->recordCount() == 0)
            typeRow(grid, c, c.seed, RowEnd::Down);
        const QStringList before = rows(c.rows);
        services.clearMessages();
        typeRow(grid, c, c.refused, end);
        EXPECT_EQ(services.messages().size(), 1u) << services.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
        EXPECT_TRUE(grid->isVisible());
        EXPECT_TRUE(grid->rowChanged());
        EXPECT_EQ(grid->row(), grid->dataSource()->recordCount());
        EXPECT_TRUE(test::focusIn(grid));
        EXPECT_EQ(rows(c.rows), before);
        // Esc gives the row up; the window then closes as usual.
        test::pressKey(Qt::Key_Escape);
        EXPECT_FALSE(grid->rowChanged());
        if (c.numberBox)
            services.answerNext(ui::Answer::No); // the rows typed are not saved
        EXPECT_TRUE(ui::FormRegistry::instance().existing(QString::fromUtf8(c.form))->unload());
    }
}

// Columns are as wide as what they usually hold, whatever their first rows:
// a process number, a folder code of 20 characters, an action, a class.
TEST_F(GridRowsLeftTest, ColumnsShowTheirUsualContentWhole)
{
    const struct {
        const char* form;
        const char* grid;
        const char* field;
        const char* usual;
    } cases[] = {
        {"frmContratoPrograma", "GridContratos", "Processo", "10 2025 006151-1"},
        {"frmPastas", "GridPastas", "CodPasta", "PASTA 2025-000000001"},
        {"frmHistórico", "GridHistórico", "Providência", "Cumprir exigência técnica"},
        {"frmPatentes", "GridClassPat", "classificação", "A61K 31/4439"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        GridCase gc{};
        gc.form = c.form;
        gc.grid = c.grid;
        ui::DataGrid* grid = open(gc);
        ASSERT_NE(grid, nullptr);
        const int col = grid->columnOfField(QString::fromUtf8(c.field));
        ASSERT_GE(col, 0);
        EXPECT_GE(grid->columnWidth(col), grid->fontMetrics().horizontalAdvance(QString::fromUtf8(c.usual)));
        ui::FormRegistry::instance().existing(QString::fromUtf8(c.form))->unload();
    }
}

std::string caseName(const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryGrid, GridRowsLeftTest, ::testing::ValuesIn(Cases), caseName);

} // namespace
