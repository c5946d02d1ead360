/*
 * Drives the auxiliary register windows (the registers menu, natures, offices, folders, keyword
 * groups and contracts) through real keystrokes and mouse clicks, then checks the rows the
 * database holds and the messages that were raised. Each test opens its windows through the form
 * registry, types into their grids with the fixture helpers, and reads results back through the
 * fixture's `value` and `count` queries and the `services` message recorder. Questions are
 * answered ahead of time with `answerNext`, and modal windows are handled by `onModal` callbacks
 * that run while the modal is up. Table-driven tests loop over cases and unload each window at the
 * end, so the next case reopens it from the stored rows.
 */
#include "AuxiliaryFixture.h"
#include "platform/ui/RealMessageBoxes.h"
#include "support/GridRows.h"
#include "support/Typing.h"

#include "platform/db/RowImage.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "registers/parties/AuxiliaryRegisters.h"
#include "registers/parties/PartyForms.h"
#include "registers/parties/frmContratoPrograma.h"
#include "registers/parties/frmGrupos.h"
#include "registers/parties/frmMenuCadastros.h"
#include "registers/parties/frmNatureza.h"
#include "registers/parties/frmPastas.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace orv;
using orv::test::AuxiliaryTest;

namespace {

// Fixture shared by every test here, including the one after the anonymous namespace; the folder
// and contract fixtures build on it.
class AuxiliaryWindowsTest : public AuxiliaryTest {
protected:
    // Registers the party forms plus a bare `MenuGeral` form, so that leaving the registers menu
    // has a main menu to bring back.
    void SetUp() override
    {
        // The base setup runs first; the registrations that follow are made on top of the state it
        // prepares.
        AuxiliaryTest::SetUp();
        registerPartyForms(*g);
        ui::FormRegistry::instance().registerForm(QStringLiteral("MenuGeral"),
                                                  [] { return new ui::Form(QStringLiteral("MenuGeral")); });
    }

    // Looks a form up as `T`, shows it modeless and waits until it is the active window, so keys
    // sent by the typing helpers reach it. EXPECT is used rather than ASSERT because gtest's
    // ASSERT macros can only be used in functions that return void.
    template <class T> T* open(const char* name)
    {
        T* w = ui::FormRegistry::instance().formAs<T>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr);
        w->showModeless();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // Types into a cell and leaves its editor open.
    void typeCell(ui::DataGrid* grid, int row, int col, const QString& text)
    {
        // ASSERT is allowed here because the helper returns void; a cell the grid will not move to
        // stops the test before any text is typed.
        ASSERT_TRUE(grid->setCurrentCell(row, col));
        grid->setFocus();
        test::typeText(text);
    }
    // Types into a cell and ends it with Enter (which writes a new row).
    void editCell(ui::DataGrid* grid, int row, int col, const QString& text)
    {
        // For the last column, or for a grid that writes on Enter, this also writes the row, which
        // the later `commitRow` checks rely on.
        typeCell(grid, row, col, text);
        test::pressKey(Qt::Key_Return);
    }
    // Double-clicks the single list item whose text matches exactly, at its centre, the way a user
    // would.
    void doubleClick(QListWidget* list, const QString& text)
    {
        const auto items = list->findItems(text, Qt::MatchExactly);
        // Exactly one match is required, so a text that is missing or appears twice fails here
        // rather than clicking the wrong item.
        ASSERT_EQ(items.size(), 1);
        // Scrolled first so that `visualItemRect` gives a point inside the viewport.
        list->scrollToItem(items.first());
        const QPoint at = list->visualItemRect(items.first()).center();
        // A real double click begins with a press; QTest sends only the second click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        // Lets the double-click handler and any posted events finish before the caller checks the
        // database.
        QApplication::processEvents();
    }
    // Opens a form by name without a typed class, which is what frmEscritorios needs, and returns
    // its grid. The result is null when no child has that name, and every caller ASSERTs on it.
    ui::DataGrid* gridOf(const char* form, const char* grid)
    {
        ui::Form* w = ui::FormRegistry::instance().form(QString::fromUtf8(form));
        w->showModeless();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w->findChild<ui::DataGrid*>(QString::fromUtf8(grid));
    }
    // Returns the folder code when a Pastas row with that code exists, and an empty string
    // otherwise, so callers test "gone" with `isEmpty`.
    QString pastaRow(const char* folder)
    {
        return value(QStringLiteral("SELECT CodPasta FROM Pastas WHERE CodPasta = ?"), {QString::fromUtf8(folder)})
            .toString();
    }
};

// ---- registers menu ----------------------------------------------------------

TEST_F(AuxiliaryWindowsTest, MenuOpensTheGridRegistersModallyAndTheOthersHidingItself)
{
    // The menu enables a button only for a window that has been registered; SetUp registers the
    // party forms but not patents, designs or dispatches.
    auto* menu = open<frmMenuCadastros>("frmMenuCadastros");
    // Windows this test does not register cannot be opened.
    for (ui::PictureButton* b : {menu->Patentes, menu->DesenhoIndustrial, menu->Despachos})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (ui::PictureButton* b : {menu->Clientes, menu->Titulares, menu->Grupos})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // Pairs each menu button with the form it should open modally.
    struct Modal {
        ui::PictureButton* button;
        const char* form;
    };
    const Modal modals[] = {{menu->Command1, "frmPastas"},
                            {menu->Escritorios, "frmEscritorios"},
                            {menu->Natureza, "frmNatureza"},
                            {menu->Contratos, "frmContratoPrograma"}};
    // For each modal register: the `onModal` callback runs while the form is up, records whether
    // the menu was still showing at that moment, and unloads the form so the click can return.
    for (const Modal& m : modals) {
        bool menuVisible = false;
        services.onModal(QString::fromUtf8(m.form), [&](ui::Form& f) {
            menuVisible = menu->isVisible();
            f.unload();
        });
        ASSERT_TRUE(m.button->isEnabled()) << m.form;
        QTest::mouseClick(m.button, Qt::LeftButton);
        // `modalsShown` lists every form opened modally, so this proves the click really went
        // through the modal path.
        EXPECT_TRUE(services.modalsShown().contains(QString::fromUtf8(m.form))) << m.form;
        // The menu must stay visible both while the modal register is up and after it closes.
        EXPECT_TRUE(menuVisible) << m.form;
        EXPECT_TRUE(menu->isVisible()) << m.form;
    }

    // A modeless register hides the menu until it closes; the office name
    // is read again when the menu comes back.
    g->OfficeName = QStringLiteral("Novo && Nome");
    // The office name is changed before the click, so the menu can only show the new text if it
    // reads the name again when it reappears. The `&&` stored here is expected back as a single
    // `&` in the label.
    QTest::mouseClick(menu->Grupos, Qt::LeftButton);
    auto* groups = qobject_cast<frmGrupos*>(ui::FormRegistry::instance().existing(QStringLiteral("frmGrupos")));
    ASSERT_NE(groups, nullptr);
    // Unlike the modal registers, the groups window hides the menu while it is open.
    EXPECT_TRUE(groups->isVisible());
    EXPECT_FALSE(menu->isVisible());
    // Closing the groups window through its Sair button is what brings the menu back.
    QTest::mouseClick(groups->Sair, Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->Escritório->text(), QStringLiteral("Novo & Nome"));
}

TEST_F(AuxiliaryWindowsTest, LeavingTheMenuEitherWayBringsTheMainMenuBack)
{
    // Runs once leaving through the back button and once through the window's close box; both
    // paths must end the same way.
    for (bool byCloseBox : {false, true}) {
        ui::Form* mainMenu = ui::FormRegistry::instance().form(QStringLiteral("MenuGeral"));
        // The main menu is hidden first, so finding it visible afterwards can only come from
        // leaving the registers menu.
        mainMenu->hide();
        auto* menu = open<frmMenuCadastros>("frmMenuCadastros");
        if (byCloseBox)
            menu->close();
        else
            QTest::mouseClick(menu->VoltarMenuPrinc, Qt::LeftButton);
        // After leaving, the registry no longer holds a registers menu.
        EXPECT_EQ(ui::FormRegistry::instance().existing(QStringLiteral("frmMenuCadastros")), nullptr);
        EXPECT_TRUE(mainMenu->isVisible()) << byCloseBox;
    }
}

// ---- natures -----------------------------------------------------------------

TEST_F(AuxiliaryWindowsTest, NatureGridStoresFlagsAsSimNaoAndRefusesDuplicates)
{
    // `Natureza` flag cells take S or N and are stored as the full words, not as the typed
    // letters.
    auto* w = open<frmNatureza>("frmNatureza");
    // Row 0 is expected to be the PI nature, which the SQL check below looks up.
    ASSERT_EQ(w->Gridnatureza->columnText(0), QStringLiteral("PI"));
    // Column 3 gets "s" and column 2 gets "n". Read back as `Patentes || '/' ||
    // DesenhoIndustrial`, the row must give "NÃO/SIM": column 2 maps to Patentes, column 3 to
    // DesenhoIndustrial, and lowercase letters are accepted.
    editCell(w->Gridnatureza, 0, 3, QStringLiteral("s"));
    editCell(w->Gridnatureza, 0, 2, QStringLiteral("n"));
    EXPECT_TRUE(w->Gridnatureza->commitRow());
    // Writing a valid row raises no message at all.
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(value(QStringLiteral("SELECT Patentes || '/' || DesenhoIndustrial FROM Natureza "
                                   "WHERE Código_Natureza = 'PI'")),
              QVariant(QStringLiteral("NÃO/SIM")));

    // The stored rows take indexes 0 to recordCount-1, so recordCount is the index of the new-row
    // line.
    const int newRow = w->Natureza.recordCount();
    // "mu" is typed in lower case and still refused as an existing code, so the duplicate check
    // does not depend on the case typed.
    editCell(w->Gridnatureza, newRow, 0, QStringLiteral("mu"));
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Código de NAtureza já existente !"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Cadastro de Naturezas"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
}

TEST_F(AuxiliaryWindowsTest, OfficeGridAddsThroughItsStoredQuery)
{
    // frmEscritorios has no typed class here, so the form and its grid are found by name.
    auto* w = ui::FormRegistry::instance().form(QStringLiteral("frmEscritorios"));
    w->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* grid = w->findChild<ui::DataGrid*>(QStringLiteral("GridEscritorios"));
    ASSERT_NE(grid, nullptr);
    // Six characters against a limit of five: the cell is refused when Enter tries to end it.
    editCell(grid, 0, 0, QStringLiteral("ABCDEF"));
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Código não pode ter mais de 5 caracteres !"));
    // Unlike the natures window, this refusal carries the program's title, not a window title.
    EXPECT_EQ(services.lastMessage().title, ui::programTitle());
    // Typed over the refused code, kept selected in its cell.
    test::typeText(QStringLiteral("ABCDE"));
    test::pressKey(Qt::Key_Return);
    editCell(grid, 0, 1, QStringLiteral("Escritorio Um"));
    EXPECT_TRUE(grid->commitRow());
    // The first office stored gets code 1; the query joins its abbreviation and its name to check
    // both cells in one read.
    EXPECT_EQ(value(QStringLiteral("SELECT Abrev_Advogado || '/' || Nome_Advogado FROM Advogados "
                                   "WHERE Código_Advogado = 1")),
              QVariant(QStringLiteral("ABCDE/Escritorio Um")));
}

// A real box runs its own event loop under the grid's cell editor: the
// refusal is shown once, nothing is stored, and the window goes on.
TEST_F(AuxiliaryWindowsTest, RefusedCellsUnderRealBoxesAreToldOnce)
{
    // Two folders exist, so typing "A" into row 1 (folder B) duplicates folder A.
    addFolder(QStringLiteral("A"));
    addFolder(QStringLiteral("B"));
    // One row per register. `table` is a query whose result must be the same before and after the
    // refusal, because nothing may be written.
    struct Case {
        const char* form;
        const char* grid;
        int row; // -1: the new-row line
        int col;
        const char* typed;
        Qt::Key key;
        const char* message;
        const char* table; // what must stay as it was
    } cases[] = {
        {"frmEscritorios", "GridEscritorios", -1, 0, "ABCDEF", Qt::Key_Tab,
         "Código não pode ter mais de 5 caracteres !", "SELECT COUNT(*) FROM Advogados"},
        {"frmNatureza", "Gridnatureza", 0, 2, "x", Qt::Key_Return, "Digite apenas 'S' ou 'N' !",
         "SELECT group_concat(Patentes) FROM Natureza"},
        {"frmPastas", "GridPastas", 1, 0, "A", Qt::Key_Tab, "Código de Pasta já existente !",
         "SELECT group_concat(CodPasta) FROM Pastas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Snapshot of the table before the window opens, compared once the window has been
        // unloaded.
        const QVariant before = value(QString::fromUtf8(c.table));
        ui::DataGrid* grid = gridOf(c.form, c.grid);
        ASSERT_NE(grid, nullptr);
        // A row of -1 becomes the new-row line, whose index is recordCount.
        const int row = c.row < 0 ? grid->dataSource()->recordCount() : c.row;
        {
            // Real message boxes apply only inside this block and are gone before the window is
            // unloaded below.
            test::RealMessageBoxes boxes;
            editCell(grid, row, c.col, QString::fromUtf8(c.typed));
            // Gives queued events time to run, so a second box for the same refusal would be
            // caught by the one-entry comparison that follows.
            QTest::qWait(50);
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.message)});
        }
        // After the box closes the cursor is still on the refused cell.
        EXPECT_EQ(grid->row(), row);
        EXPECT_EQ(grid->col(), c.col);
        // The refused edit does not leave the row marked as changed, which is why unloading stores
        // nothing.
        EXPECT_FALSE(grid->rowChanged());
        auto* w = qobject_cast<ui::Form*>(grid->window());
        ASSERT_NE(w, nullptr);
        // Unloading closes the window, so the next case and the table check start from the stored
        // rows only.
        w->unload();
        EXPECT_EQ(value(QString::fromUtf8(c.table)), before);
    }
}

// A refused cell keeps what was typed, all selected, the focus in it: the
// user corrects it (typing over it) and the row goes.
TEST_F(AuxiliaryWindowsTest, ARefusedCellKeepsWhatWasTypedForCorrecting)
{
    // Two folders so that typing "A" into row 1 is a duplicate; the office name is 51 characters
    // against a limit of 50.
    addFolder(QStringLiteral("A"));
    addFolder(QStringLiteral("B"));
    const QString longName(51, u'N');
    // Each case names the refused input, the key that ends the cell, the one message expected, the
    // text typed over it, and a query with its expected result once the corrected row is written.
    struct Case {
        const char* form;
        const char* grid;
        int row; // -1: the new-row line
        int col;
        QString typed;
        Qt::Key key;
        const char* message;
        const char* corrected;
        const char* stored; // a query: what the corrected row stored
        const char* expected;
    } cases[] = {
        {"frmEscritorios", "GridEscritorios", -1, 1, longName, Qt::Key_Tab,
         "Nome do Escritório não pode ter mais de 50 caracteres !", "Nome Certo",
         "SELECT group_concat(Nome_Advogado) FROM Advogados", "Nome Certo"},
        {"frmNatureza", "Gridnatureza", 0, 3, QStringLiteral("x"), Qt::Key_Return, "Digite apenas 'S' ou 'N' !", "Sim",
         "SELECT DesenhoIndustrial FROM Natureza WHERE Código_Natureza = 'PI'", "SIM"},
        {"frmPastas", "GridPastas", 1, 0, QStringLiteral("A"), Qt::Key_Tab, "Código de Pasta já existente !", "D",
         "SELECT group_concat(CodPasta) FROM Pastas", "A,D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Cleared so the single message expected at the end belongs to this case only.
        services.clearMessages();
        ui::DataGrid* grid = gridOf(c.form, c.grid);
        ASSERT_NE(grid, nullptr);
        const int row = c.row < 0 ? grid->dataSource()->recordCount() : c.row;
        // Typed without ending the cell, so each case can end it with its own key, Tab or Return.
        typeCell(grid, row, c.col, c.typed);
        test::pressKey(c.key);
        EXPECT_EQ(services.messageTexts(), QStringList{QString::fromUtf8(c.message)});
        // The cell editor is still open after the refusal and holds the focus.
        ASSERT_TRUE(grid->isEditingCell());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(grid->isAncestorOf(editor));
        EXPECT_EQ(editor->text(), c.typed);
        // All of the typed text is selected, so the correction below replaces it instead of being
        // appended to it.
        EXPECT_EQ(editor->selectedText(), c.typed);
        EXPECT_EQ(grid->row(), row);
        EXPECT_EQ(grid->col(), c.col);
        // Worked through the folders case: row 1 was "B", "A" is refused, "D" replaces it, and the
        // folders then read "A,D". In the natures case "Sim" is accepted and stored as "SIM".
        test::typeText(QString::fromUtf8(c.corrected));
        test::pressKey(Qt::Key_Return);
        EXPECT_TRUE(grid->commitRow());
        // Only the first refusal is counted: the corrected value and the write raise nothing more.
        EXPECT_EQ(services.messages().size(), 1u) << services.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(value(QString::fromUtf8(c.stored)).toString(), QString::fromUtf8(c.expected));
        // Unloaded so the next case reopens its window from the stored rows.
        qobject_cast<ui::Form*>(grid->window())->unload();
    }
}

// Rows typed one after the other into each register's new-row line are all
// stored, in the order typed, however each row is ended; a row its checks
// refuse keeps the cursor and stores nothing.
TEST_F(AuxiliaryWindowsTest, RowsTypedOneAfterTheOtherAreAllStored)
{
    // A group must exist for the keyword grid to accept rows; group 1 becomes the current group
    // when frmGrupos opens.
    db().execute(QStringLiteral("INSERT INTO Grupos (NumGrupo, NomeGrupo) VALUES (1, 'QUIMICA')"));
    // `keyCell` is the index, in the typed values, of the column the `rows` query lists; for
    // contracts it is the number column, not the type.
    struct Case {
        const char* form;
        const char* grid;
        QStringList first, second;
        int keyCell; // the typed cell the rows below show
        const char* rows; // the new rows, in the order written
        QStringList refused; // a first row its checks refuse; empty: none
    } cases[] = {
        {"frmEscritorios", "GridEscritorios", {"ESC1", "Escritorio Um"}, {"ESC2", "Dois"}, 0,
         "SELECT group_concat(Abrev_Advogado) FROM (SELECT Abrev_Advogado FROM Advogados ORDER BY rowid)", {}},
        {"frmNatureza", "Gridnatureza", {"XA", "Uma", "s", "n"}, {"XB", "Outra", "n", "s"}, 0,
         "SELECT group_concat(Código_Natureza) FROM (SELECT Código_Natureza FROM Natureza "
         "WHERE substr(Código_Natureza, 1, 1) = 'X' ORDER BY rowid)", {}},
        {"frmPastas", "GridPastas", {"P1", "Primeira"}, {"P2", "Segunda"}, 0,
         "SELECT group_concat(CodPasta) FROM (SELECT CodPasta FROM Pastas ORDER BY rowid)", {}},
        {"frmContratoPrograma", "GridContratos", {"C", "CT-1", "um"}, {"P", "PG-2", "dois"}, 1,
         "SELECT group_concat(Processo) FROM (SELECT Processo FROM Contratos ORDER BY rowid)", {"C", "", ""}},
        {"frmGrupos", "GridPalavras", {"TIAZOL"}, {"FENOL"}, 0,
         "SELECT group_concat(PalavraChave) FROM (SELECT PalavraChave FROM PalavrasChave "
         "WHERE NumGrupo = 1 ORDER BY rowid)", {}},
    };
    for (const Case& c : cases) {
        // Every register is tried with each way of ending a row: Enter, the Down arrow, and a
        // click below the rows.
        for (test::RowEnd end : {test::RowEnd::Enter, test::RowEnd::Down, test::RowEnd::ClickBelow}) {
            SCOPED_TRACE(std::string(c.form) + ", " + test::rowEndName(end));
            const QString rows = QString::fromUtf8(c.rows);
            ui::DataGrid* grid = gridOf(c.form, c.grid);
            ASSERT_NE(grid, nullptr);
            // Taken before typing; `group_concat` over no rows returns NULL, which the expected
            // string below allows for.
            const QVariant before = value(rows);
            // Starts on the new-row line in the first column, where each typed row begins.
            ASSERT_TRUE(grid->setCurrentCell(grid->dataSource()->recordCount(), 0));
            grid->setFocus();
            // Only contracts have a refused case: a type with an empty number is refused when
            // Enter ends it.
            if (!c.refused.isEmpty()) {
                services.clearMessages();
                test::typeGridRow(grid, c.refused, test::RowEnd::Enter);
                EXPECT_EQ(services.messages().size(), 1u);
                // The refused row stays pending on the new-row line, and nothing reaches the
                // table.
                EXPECT_TRUE(grid->rowChanged());
                EXPECT_EQ(grid->row(), grid->dataSource()->recordCount());
                EXPECT_EQ(value(rows), before);
                // Given up, so the two rows that follow begin on a clean new-row line.
                grid->cancelRow();
            }
            test::typeGridRow(grid, c.first, end);
            test::typeGridRow(grid, c.second, end);
            // Keys are uppercased because some registers store codes in upper case; the comparison
            // below is uppercase on both sides as well.
            const QStringList written{c.first[c.keyCell].toUpper(), c.second[c.keyCell].toUpper()};
            // Worked example: for folders with before = "X" the expected value is "X,P1,P2"; with
            // before NULL it is "P1,P2". The new rows must come last and in the order typed.
            const QString expected =
                (before.isNull() ? QString() : before.toString() + u',') + written.join(u',');
            EXPECT_EQ(value(rows).toString().toUpper(), expected.toUpper());
            // After the second row the cursor is back on the new-row line, ready for a third.
            EXPECT_TRUE(grid->onNewRow());
            qobject_cast<ui::Form*>(grid->window())->unload();
            // The next ending starts from the same rows.
            for (const QString& key : written) {
                db().execute(QStringLiteral("DELETE FROM Advogados WHERE Abrev_Advogado = ?"), {key});
                db().execute(QStringLiteral("DELETE FROM Natureza WHERE Código_Natureza = ?"), {key});
                db().execute(QStringLiteral("DELETE FROM Pastas WHERE CodPasta = ?"), {key});
                db().execute(QStringLiteral("DELETE FROM PalavrasChave WHERE PalavraChave = ?"), {key});
                db().execute(QStringLiteral("DELETE FROM Contratos WHERE Processo = ?"), {key});
                db().execute(QStringLiteral("DELETE FROM PatentesDesenhos WHERE num_patente_desenho = ?"), {key});
            }
        }
    }
}

// A Delete keypress asks before it deletes.
TEST_F(AuxiliaryWindowsTest, DeleteKeyAsksBeforeDeletingARow)
{
    // Group 1 holds one keyword, so deleting the group also shows whether its keywords go with it.
    db().execute(QStringLiteral("INSERT INTO Grupos (NumGrupo, NomeGrupo) VALUES (1, 'ENERGIA')"));
    db().execute(QStringLiteral("INSERT INTO PalavrasChave (NumGrupo, PalavraChave) VALUES (1, 'SOLAR')"));
    db().execute(QStringLiteral("INSERT INTO Advogados (Abrev_Advogado, Nome_Advogado) VALUES ('ESC', 'Escritorio')"));
    // `rows` gives a value that changes if a row is deleted. For groups it joins the group and
    // keyword counts, such as "1/1".
    struct Case {
        const char* form;
        const char* grid;
        const char* rows;
    } cases[] = {
        {"frmGrupos", "GridGrupos", "SELECT (SELECT COUNT(*) FROM Grupos) || '/' || (SELECT COUNT(*) FROM PalavrasChave)"},
        {"frmEscritorios", "GridEscritorios", "SELECT COUNT(*) FROM Advogados"},
        {"frmNatureza", "Gridnatureza", "SELECT COUNT(*) FROM Natureza"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ui::DataGrid* grid = gridOf(c.form, c.grid);
        ASSERT_NE(grid, nullptr);
        const QVariant before = value(QString::fromUtf8(c.rows));
        services.clearMessages();
        grid->setFocus();
        grid->selectRow(0);
        // The first Delete is answered No: exactly one Yes/No question is asked, and nothing is
        // deleted.
        services.answerNext(ui::Answer::No);
        test::pressKey(Qt::Key_Delete);
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.lastMessage().buttons, ui::Buttons::YesNo);
        EXPECT_EQ(value(QString::fromUtf8(c.rows)), before);

        // Row 0 is selected again before the second attempt, which is answered Yes and must
        // delete.
        grid->selectRow(0);
        services.answerNext(ui::Answer::Yes);
        test::pressKey(Qt::Key_Delete);
        EXPECT_NE(value(QString::fromUtf8(c.rows)), before);
        qobject_cast<ui::Form*>(grid->window())->unload();
    }
    // SOLAR, the only keyword, went together with its group.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PalavrasChave")), 0);
}

// ---- folders -----------------------------------------------------------------

class FoldersWindowTest : public AuxiliaryWindowsTest {
protected:
    // Data used by every folder test: folder A holds one patent and one design, folder Vazia is
    // empty, one patent points at Vazia2, which has no folder row, and one design has no folder.
    frmPastas* w = nullptr;
    void SetUp() override
    {
        AuxiliaryWindowsTest::SetUp();
        addFolder(QStringLiteral("A"), QStringLiteral("primeira"));
        addFolder(QStringLiteral("Vazia"));
        addProcess(QStringLiteral("PI 1234567-8"), true, QStringLiteral("A"));
        addProcess(QStringLiteral("DI 7654321-0"), false, QStringLiteral("A"));
        addProcess(QStringLiteral("PI 2222222-2"), true, QStringLiteral("Vazia2"));
        addProcess(QStringLiteral("DI 3333333-3"), false);
        // The window is opened only after the rows exist, so it reads them all when it loads.
        w = open<frmPastas>("frmPastas");
    }
};

// The lists show both patents and both designs whatever their folder; the process grid stays empty
// until a folder is chosen.
TEST_F(FoldersWindowTest, ListsAndTheProcessesOfTheSelectedFolder)
{
    EXPECT_EQ(w->ListaPats->count(), 2);
    EXPECT_EQ(w->ListaDes->count(), 2);
    EXPECT_EQ(w->ListaPats->currentRow(), 0);
    EXPECT_EQ(w->Processos.recordCount(), 0); // until a folder is chosen
    // The grid starts on row 0, so the cursor is moved away and back to make row 0 (folder A) a
    // newly chosen folder.
    ASSERT_TRUE(w->GridPastas->setCurrentCell(1, 0));
    ASSERT_TRUE(w->GridPastas->setCurrentCell(0, 1));
    EXPECT_EQ(w->Selec_Pasta->text(), QStringLiteral("A"));
    ASSERT_EQ(w->Processos.recordCount(), 2);
    EXPECT_EQ(w->GridProcessos->columnCountShown(), 3);
    // The design comes before the patent, and `Expr1` gives each process's kind in words.
    EXPECT_EQ(w->Processos.value(0, QStringLiteral("Num_Patente_Desenho")).toString(), QStringLiteral("DI 7654321-0"));
    EXPECT_EQ(w->Processos.value(0, QStringLiteral("Expr1")).toString(), QStringLiteral("DESENHO"));
    EXPECT_EQ(w->Processos.value(1, QStringLiteral("Expr1")).toString(), QStringLiteral("PATENTE"));
}

TEST_F(FoldersWindowTest, RenamingAFolderCarriesItsProcessesAlong)
{
    // While the rename is pending, `PastaAnterior` keeps the stored code "A" so that the processes
    // can be moved once the row is written.
    editCell(w->GridPastas, 0, 0, QStringLiteral("B"));
    EXPECT_EQ(w->PastaAnterior, QStringLiteral("A"));
    ASSERT_TRUE(w->GridPastas->setCurrentCell(1, 0)); // leaving the row writes it
    EXPECT_TRUE(services.messages().empty()) << services.messageTexts().join('|').toStdString();
    // Once written, the old code is forgotten.
    EXPECT_TRUE(w->PastaAnterior.isEmpty());
    EXPECT_EQ(pastaRow("B"), QStringLiteral("B"));
    EXPECT_TRUE(pastaRow("A").isEmpty());
    // Both entries reported by `folderOf` follow the new code, for the patent and for the design.
    EXPECT_EQ(folderOf(QStringLiteral("PI 1234567-8")), QStringList({"B", "B"}));
    EXPECT_EQ(folderOf(QStringLiteral("DI 7654321-0")), QStringList({"B", "B"}));

    // An abandoned rename is forgotten, and the next row written moves nothing.
    editCell(w->GridPastas, 0, 0, QStringLiteral("C"));
    // The pending rename to C keeps "B", the stored code, as the previous one.
    EXPECT_EQ(w->PastaAnterior, QStringLiteral("B"));
    w->GridPastas->cancelRow();
    // Giving up the row and moving away clears `PastaAnterior`, so it cannot be applied to a later
    // write.
    ASSERT_TRUE(w->GridPastas->setCurrentCell(1, 1));
    EXPECT_TRUE(w->PastaAnterior.isEmpty());
    editCell(w->GridPastas, 1, 1, QStringLiteral("nova descricao"));
    ASSERT_TRUE(w->GridPastas->setCurrentCell(0, 1));
    // Writing another row's description afterwards leaves the processes in B.
    EXPECT_EQ(folderOf(QStringLiteral("PI 1234567-8")), QStringList({"B", "B"}));
}

TEST_F(FoldersWindowTest, AFailedFolderWriteLeavesItsProcessesWhereTheyWere)
{
    // The trigger aborts every update on Pastas, so the rename cannot be written.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Pastas "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    editCell(w->GridPastas, 0, 0, QStringLiteral("B"));
    EXPECT_FALSE(w->GridPastas->commitRow());
    // Lets the error message, which may be posted, arrive before it is checked.
    QApplication::processEvents();
    EXPECT_FALSE(services.messages().empty());
    EXPECT_EQ(pastaRow("A"), QStringLiteral("A"));
    EXPECT_EQ(folderOf(QStringLiteral("PI 1234567-8")), QStringList({"A", "A"}));
    // The folder row and its processes are left as they were and no transaction is left open, so a
    // failed rename moves no processes.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(FoldersWindowTest, AFolderHoldingProcessesIsNotDeleted)
{
    // Folder A holds two processes: its deletion is refused with a message and the row stays.
    ASSERT_TRUE(w->GridPastas->setCurrentCell(0, 0));
    EXPECT_FALSE(w->GridPastas->deleteCurrentRow());
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Pasta não pode ser excluída ! \n\rExistem Processos associados a ela !"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Pastas"));
    EXPECT_EQ(pastaRow("A"), QStringLiteral("A"));

    // Vazia holds none, so it is deleted.
    ASSERT_TRUE(w->GridPastas->setCurrentCell(1, 0));
    EXPECT_TRUE(w->GridPastas->deleteCurrentRow());
    EXPECT_TRUE(pastaRow("Vazia").isEmpty());
}

TEST_F(FoldersWindowTest, DoubleClickMovesAProcessInAndOut)
{
    // No folder chosen yet: nothing happens.
    doubleClick(w->ListaPats, QStringLiteral("PI 2222222-2"));
    EXPECT_EQ(folderOf(QStringLiteral("PI 2222222-2")), QStringList({"Vazia2", "Vazia2"}));

    // Once Vazia is chosen, a double click files the process in it; a second double click takes it
    // out again, leaving its folder null ("<null>").
    ASSERT_TRUE(w->GridPastas->setCurrentCell(1, 0)); // "Vazia"
    doubleClick(w->ListaPats, QStringLiteral("PI 2222222-2"));
    EXPECT_EQ(folderOf(QStringLiteral("PI 2222222-2")), QStringList({"Vazia", "Vazia"}));
    EXPECT_EQ(w->Processos.recordCount(), 1);
    doubleClick(w->ListaPats, QStringLiteral("PI 2222222-2"));
    EXPECT_EQ(folderOf(QStringLiteral("PI 2222222-2")), QStringList({"<null>", "<null>"}));
    EXPECT_EQ(w->Processos.recordCount(), 0);

    // Designs are filed from their own list the same way, and filing raises no message.
    doubleClick(w->ListaDes, QStringLiteral("DI 3333333-3"));
    EXPECT_EQ(folderOf(QStringLiteral("DI 3333333-3")), QStringList({"Vazia", "Vazia"}));
    EXPECT_TRUE(services.messages().empty());
}

TEST_F(FoldersWindowTest, DeletingInTheProcessGridOnlyTakesTheProcessOut)
{
    // Moved away and back so that A becomes the chosen folder and its two processes load.
    ASSERT_TRUE(w->GridPastas->setCurrentCell(1, 0));
    ASSERT_TRUE(w->GridPastas->setCurrentCell(0, 0)); // "A"
    ASSERT_EQ(w->Processos.recordCount(), 2);
    ASSERT_TRUE(w->GridProcessos->setCurrentCell(1, 1)); // PI 1234567-8
    // Deleting here only clears the process's folder: PatentesDesenhos still has 4 rows and
    // Patentes 2.
    w->GridProcessos->deleteCurrentRow();
    EXPECT_EQ(folderOf(QStringLiteral("PI 1234567-8")), QStringList({"<null>", "<null>"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PatentesDesenhos")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Patentes")), 2);
    EXPECT_EQ(w->Processos.recordCount(), 1);
}

TEST_F(FoldersWindowTest, AnotherStationsFolderUnderTheSameRowidIsNeverTouched)
{
    // The other station deletes "Vazia" and adds "B", which gets its rowid
    // back, and files a process in it.
    auto other = db::Database::open(db().path(), QStringLiteral("otherStation"));
    other->execute(QStringLiteral("DELETE FROM Pastas WHERE CodPasta = 'Vazia'"));
    // Vazia had the highest rowid (2); once it is deleted, the next insert gets max(rowid)+1 = 2
    // again, which the ASSERT below confirms. This test's grid still holds rowid 2 as Vazia.
    other->execute(QStringLiteral("INSERT INTO Pastas (CodPasta, DescPasta) VALUES ('B', 'da outra')"));
    other->execute(QStringLiteral("UPDATE PatentesDesenhos SET CodPasta = 'B' WHERE num_patente_desenho = 'DI 3333333-3'"));
    ASSERT_EQ(value(QStringLiteral("SELECT rowid FROM Pastas WHERE CodPasta = 'B'")).toInt(), 2);

    // Renaming what this station still shows as "Vazia" overwrites nothing.
    editCell(w->GridPastas, 1, 1, QStringLiteral("minha")); // Enter in the last column writes the row
    EXPECT_EQ(services.lastMessage().text, db::rowChangedMessage());
    EXPECT_EQ(value(QStringLiteral("SELECT DescPasta FROM Pastas WHERE CodPasta = 'B'")), QVariant("da outra"));
    EXPECT_EQ(w->GridPastas->columnText(0), QStringLiteral("B")); // read again

    // Nor does deleting it, while B holds a process.
    other->execute(QStringLiteral("DELETE FROM Pastas WHERE CodPasta = 'B'"));
    other->execute(QStringLiteral("INSERT INTO Pastas (CodPasta) VALUES ('C')"));
    other->execute(QStringLiteral("UPDATE PatentesDesenhos SET CodPasta = 'C' WHERE num_patente_desenho = 'DI 3333333-3'"));
    services.clearMessages();
    ASSERT_TRUE(w->GridPastas->setCurrentCell(1, 0));
    EXPECT_FALSE(w->GridPastas->deleteCurrentRow());
    EXPECT_EQ(services.lastMessage().text, db::rowChangedMessage());
    EXPECT_EQ(pastaRow("C"), QStringLiteral("C"));
}

TEST_F(FoldersWindowTest, AFolderBeingRenamedIsWrittenBeforeAProcessIsFiledInIt)
{
    // A pending rename of A to B is written first when a process is filed by double click, so the
    // process lands in B along with A's two: 3 in all.
    editCell(w->GridPastas, 0, 0, QStringLiteral("B"));
    ASSERT_TRUE(w->GridPastas->rowChanged());
    doubleClick(w->ListaPats, QStringLiteral("PI 2222222-2"));
    EXPECT_TRUE(services.messages().empty()) << services.messageTexts().join('|').toStdString();
    EXPECT_TRUE(pastaRow("A").isEmpty());
    EXPECT_EQ(w->Selec_Pasta->text(), QStringLiteral("B"));
    EXPECT_EQ(folderOf(QStringLiteral("PI 2222222-2")), QStringList({"B", "B"}));
    EXPECT_EQ(folderOf(QStringLiteral("PI 1234567-8")), QStringList({"B", "B"}));
    EXPECT_EQ(w->Processos.recordCount(), 3);

    // A rename that cannot be written files nothing anywhere.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Pastas "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    editCell(w->GridPastas, 0, 0, QStringLiteral("C"));
    services.clearMessages();
    doubleClick(w->ListaDes, QStringLiteral("DI 3333333-3"));
    EXPECT_FALSE(services.messages().empty());
    EXPECT_EQ(folderOf(QStringLiteral("DI 3333333-3")), QStringList({"<null>", "<null>"}));
}

TEST_F(FoldersWindowTest, AFolderWhoseCodeIsBeingEditedIsDeletedAsStored)
{
    // With the code edited to Z but not written, the delete is judged on the stored row A, which
    // holds processes, and is refused.
    editCell(w->GridPastas, 0, 0, QStringLiteral("Z"));
    EXPECT_FALSE(w->GridPastas->deleteCurrentRow());
    EXPECT_EQ(services.lastMessage().text, orv::folderInUseMessage());
    EXPECT_EQ(pastaRow("A"), QStringLiteral("A"));

    // An empty folder: asked first.
    ASSERT_TRUE(w->GridPastas->setCurrentCell(1, 0));
    services.answerNext(ui::Answer::No);
    EXPECT_FALSE(w->GridPastas->deleteCurrentRow());
    EXPECT_EQ(services.lastMessage().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(pastaRow("Vazia"), QStringLiteral("Vazia"));
}

TEST_F(FoldersWindowTest, ANewFolderIsReadyOnceWrittenAndWidthsStay)
{
    // The width is taken before a long code is typed, to check that writing the row does not
    // resize the column.
    const int width = w->GridPastas->columnWidth(0);
    // Row 2 is the new-row line, since the fixture holds two folders.
    typeCell(w->GridPastas, 2, 0, QStringLiteral("NOVA PASTA LONGA XYZ"));
    // Leaving the grid for the lists writes the row; the folder is the selected one.
    doubleClick(w->ListaPats, QStringLiteral("PI 2222222-2"));
    EXPECT_TRUE(services.messages().empty()) << services.messageTexts().join('|').toStdString();
    EXPECT_EQ(folderOf(QStringLiteral("PI 2222222-2")),
              QStringList({"NOVA PASTA LONGA XYZ", "NOVA PASTA LONGA XYZ"}));
    // The new folder becomes the chosen one as soon as it is written, so its process grid shows
    // the process just filed.
    EXPECT_EQ(w->Processos.recordCount(), 1);
    EXPECT_EQ(w->GridPastas->columnWidth(0), width);
}

// ---- keyword groups ----------------------------------------------------------

TEST_F(AuxiliaryWindowsTest, KeywordsFollowTheirGroupAndGoWithIt)
{
    // Group 1 has two keywords and group 2 has one, with group 1 current when the window opens.
    db().execute(QStringLiteral("INSERT INTO Grupos (NumGrupo, NomeGrupo) VALUES (1, 'ENERGIA'), (2, 'MOTORES')"));
    db().execute(QStringLiteral("INSERT INTO PalavrasChave (NumGrupo, PalavraChave) VALUES (1, 'SOLAR'), "
                                "(1, 'PAINEL'), (2, 'PISTÃO')"));
    auto* w = open<frmGrupos>("frmGrupos");
    ASSERT_EQ(w->PalavrasData.recordCount(), 2);
    // PAINEL is listed first although SOLAR was inserted first.
    EXPECT_EQ(w->PalavrasData.value(0, QStringLiteral("PalavraChave")).toString(), QStringLiteral("PAINEL"));

    // Moving to group 2 shows its one keyword; BIELA is typed on the keyword new-row line (index
    // 1) and stored under group 2.
    ASSERT_TRUE(w->GridGrupos->setCurrentCell(1, 0));
    ASSERT_EQ(w->PalavrasData.recordCount(), 1);
    editCell(w->GridPalavras, 1, 0, QStringLiteral("BIELA"));
    EXPECT_TRUE(w->GridPalavras->commitRow());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PalavrasChave WHERE NumGrupo = 2")), 2);

    // At the new-row line no keyword is shown and none can be added.
    ASSERT_TRUE(w->GridGrupos->setCurrentCell(2, 0));
    EXPECT_EQ(w->PalavrasData.recordCount(), 0);
    EXPECT_FALSE(w->GridPalavras->allowAddNew());
    // A new group is numbered by the database.
    editCell(w->GridGrupos, 2, 0, QStringLiteral("NOVO"));
    EXPECT_TRUE(w->GridGrupos->commitRow());
    // The database numbers the new group: 3, one past the existing 1 and 2.
    EXPECT_EQ(value(QStringLiteral("SELECT NumGrupo FROM Grupos WHERE NomeGrupo = 'NOVO'")).toInt(), 3);
    db().execute(QStringLiteral("DELETE FROM Grupos WHERE NumGrupo = 3"));
    // After the direct delete, the grid is refreshed so its rows match the table again.
    w->GruposData.refresh();

    // A refused delete of the group keeps its keywords.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Grupos "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_TRUE(w->GridGrupos->setCurrentCell(0, 0));
    EXPECT_FALSE(w->GridGrupos->deleteCurrentRow());
    QApplication::processEvents();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PalavrasChave WHERE NumGrupo = 1")), 2);
    EXPECT_FALSE(db().inTransaction());

    // With the trigger dropped, deleting group 1 removes its two keywords, and group 2 (MOTORES)
    // becomes current with BIELA and PISTÃO.
    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    ASSERT_TRUE(w->GridGrupos->setCurrentCell(0, 0));
    EXPECT_TRUE(w->GridGrupos->deleteCurrentRow());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Grupos")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PalavrasChave WHERE NumGrupo = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PalavrasChave WHERE NumGrupo = 2")), 2);
    EXPECT_EQ(w->PalavrasData.recordCount(), 2); // the keywords of the group now current
}

TEST_F(AuxiliaryWindowsTest, ANewGroupTakesKeywordsOnceWritten)
{
    auto* w = open<frmGrupos>("frmGrupos");
    // The group is typed but not written, so keywords cannot be added yet.
    typeCell(w->GridGrupos, 0, 0, QStringLiteral("NOVO"));
    EXPECT_FALSE(w->GridPalavras->allowAddNew());
    // Clicking into the keywords writes the group, which becomes the current one.
    QTest::mouseClick(w->GridPalavras->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    const QVariant group = value(QStringLiteral("SELECT NumGrupo FROM Grupos WHERE NomeGrupo = 'NOVO'"));
    ASSERT_FALSE(group.isNull());
    EXPECT_TRUE(w->GridPalavras->allowAddNew());
    editCell(w->GridPalavras, 0, 0, QStringLiteral("TURBINA"));
    EXPECT_TRUE(w->GridPalavras->commitRow());
    EXPECT_EQ(value(QStringLiteral("SELECT NumGrupo FROM PalavrasChave WHERE PalavraChave = 'TURBINA'")), group);
}

// ---- contracts ---------------------------------------------------------------

class ContractsWindowTest : public AuxiliaryWindowsTest {
protected:
    // Every contract test starts with the contracts window open and no contract stored.
    frmContratoPrograma* w = nullptr;
    void SetUp() override
    {
        AuxiliaryWindowsTest::SetUp();
        w = open<frmContratoPrograma>("frmContratoPrograma");
    }
    // Counts the PatentesDesenhos rows carrying a number: the index row that mirrors a contract.
    int indexRows(const char* number)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM PatentesDesenhos WHERE num_patente_desenho = ?"),
                     {QString::fromUtf8(number)});
    }
    // Types the kind and then the number on the new-row line. The row is not written between the
    // two calls, so recordCount names the same line both times.
    void addContract(const char* type, const char* number)
    {
        typeCell(w->GridContratos, w->Contratos.recordCount(), 0, QString::fromUtf8(type));
        editCell(w->GridContratos, w->Contratos.recordCount(), 1, QString::fromUtf8(number));
        ASSERT_TRUE(w->GridContratos->commitRow());
    }
};

TEST_F(ContractsWindowTest, NumberMirroredOnAddChangeAndDelete)
{
    // The lowercase "c" is stored as "C", and one index row appears that is neither a patent nor a
    // design.
    addContract("c", "CT-1");
    EXPECT_EQ(value(QStringLiteral("SELECT Tipo FROM Contratos WHERE Processo = 'CT-1'")), QVariant("C"));
    EXPECT_EQ(indexRows("CT-1"), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PatentesDesenhos WHERE ispatente = 0 AND isdesenho = 0")), 1);

    // Changing the number renames the index row instead of adding another.
    editCell(w->GridContratos, 0, 1, QStringLiteral("CT-2"));
    ASSERT_TRUE(w->GridContratos->commitRow());
    EXPECT_EQ(indexRows("CT-1"), 0);
    EXPECT_EQ(indexRows("CT-2"), 1);

    // An edit abandoned before the row is written leaves the index alone.
    typeCell(w->GridContratos, 1, 1, QStringLiteral("CT-9"));
    test::pressKey(Qt::Key_Tab);
    w->GridContratos->cancelRow();
    EXPECT_EQ(indexRows("CT-9"), 0);

    ASSERT_TRUE(w->GridContratos->setCurrentCell(0, 0));
    // The Ok/Cancel question includes the number. Cancel keeps the contract and its index row; Ok
    // deletes both.
    services.answerNext(ui::Answer::Cancel);
    EXPECT_FALSE(w->GridContratos->deleteCurrentRow());
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Deleta o Processo de ContratoCT-2 ?"));
    EXPECT_EQ(services.lastMessage().buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(indexRows("CT-2"), 1);
    services.answerNext(ui::Answer::Ok);
    EXPECT_TRUE(w->GridContratos->deleteCurrentRow());
    EXPECT_EQ(indexRows("CT-2"), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contratos")), 0);
}

TEST_F(ContractsWindowTest, DeletingARowWhoseNumberIsBeingEditedDeletesTheStoredOne)
{
    addContract("c", "CT-1");
    // The number is edited to CT-9 but not written; the delete asks about, and removes, the stored
    // CT-1, and neither number keeps an index row.
    editCell(w->GridContratos, 0, 1, QStringLiteral("CT-9"));
    ASSERT_TRUE(w->GridContratos->rowChanged());
    services.answerNext(ui::Answer::Ok);
    EXPECT_TRUE(w->GridContratos->deleteCurrentRow());
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Deleta o Processo de ContratoCT-1 ?"));
    // The delete raises only its question, with no extra message about the pending edit.
    EXPECT_EQ(services.messages().size(), 1u); // the window's question only
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contratos")), 0);
    EXPECT_EQ(indexRows("CT-1"), 0);
    EXPECT_EQ(indexRows("CT-9"), 0);
}

TEST_F(ContractsWindowTest, AContractRowTheDatabaseRefusesLeavesNoIndexRow)
{
    // Every insert into Contratos is refused, so no index row may be left behind and no
    // transaction left open.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Contratos "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    editCell(w->GridContratos, 0, 1, QStringLiteral("CT-1"));
    EXPECT_FALSE(w->GridContratos->commitRow());
    QApplication::processEvents();
    EXPECT_EQ(indexRows("CT-1"), 0);
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(ContractsWindowTest, NumberCellRefusals)
{
    addContract("p", "CT-1");
    services.clearMessages();
    // Row 1 is the new-row line. "ct-1" is refused against the stored "CT-1", so the duplicate
    // check does not depend on case.
    editCell(w->GridContratos, 1, 1, QStringLiteral("ct-1"));
    EXPECT_EQ(services.lastMessage().text, QStringLiteral(" Processo já cadastrado !"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Cadastro de Contratos e Programas de Computador"));
    // The refused number stays in its cell for correcting; Esc gives it up.
    test::pressKey(Qt::Key_Escape);
    editCell(w->GridContratos, 1, 0, QStringLiteral("x"));
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Digite apenas 'C' ou 'P' !"));
}

TEST_F(ContractsWindowTest, DoubleClickOnANumberOpensItsHistory)
{
    addContract("c", "CT-1");
    // No history window registered: nothing opens.
    ASSERT_TRUE(w->GridContratos->setCurrentCell(0, 1));
    // The signal is emitted directly. With no history form registered, nothing opens.
    emit w->GridContratos->dblClick();
    EXPECT_TRUE(services.modalsShown().isEmpty());

    ui::FormRegistry::instance().registerForm(QStringLiteral("frmHistórico"), [] {
        auto* f = new ui::Form(QStringLiteral("frmHistórico"));
        for (const char* name : {"Natureza", "Patente"}) {
            auto* box = new QLineEdit(QStringLiteral("antes"), f);
            box->setObjectName(QString::fromUtf8(name));
        }
        return f;
    });
    QStringList boxes;
    // Reads both boxes while the modal history form is up.
    services.onModal(QStringLiteral("frmHistórico"), [&](ui::Form& f) {
        for (const char* name : {"Natureza", "Patente"})
            boxes << f.findChild<QLineEdit*>(QString::fromUtf8(name))->text();
    });
    ASSERT_TRUE(w->GridContratos->setCurrentCell(0, 0));
    // A double click in the kind column opens nothing.
    emit w->GridContratos->dblClick(); // the type column opens nothing
    EXPECT_TRUE(services.modalsShown().isEmpty());
    ASSERT_TRUE(w->GridContratos->setCurrentCell(0, 1));
    emit w->GridContratos->dblClick();
    EXPECT_EQ(services.modalsShown(), QStringList{QStringLiteral("frmHistórico")});
    // The number column opens the history with the Natureza box cleared to empty and the Patente
    // box set to the contract number.
    EXPECT_EQ(boxes, QStringList({QString(), QStringLiteral("CT-1")}));
}

// ---- the edit right ----------------------------------------------------------

TEST_F(AuxiliaryWindowsTest, WithoutTheEditRightTheGridsOnlyShowTheRows)
{
    // Logging in without the edit right happens before any window opens.
    loginWithoutEditRight();
    addFolder(QStringLiteral("A"));
    addFolder(QStringLiteral("B"));
    addProcess(QStringLiteral("PI 1234567-8"), true);

    auto* natures = open<frmNatureza>("frmNatureza");
    auto* folders = open<frmPastas>("frmPastas");
    auto* groups = open<frmGrupos>("frmGrupos");
    auto* contracts = open<frmContratoPrograma>("frmContratoPrograma");
    auto* offices = ui::FormRegistry::instance().form(QStringLiteral("frmEscritorios"));
    // None of the seven grids may add, update or delete.
    for (ui::DataGrid* grid : {natures->Gridnatureza, folders->GridPastas, folders->GridProcessos, groups->GridGrupos,
                               groups->GridPalavras, contracts->GridContratos,
                               offices->findChild<ui::DataGrid*>(QStringLiteral("GridEscritorios"))}) {
        ASSERT_NE(grid, nullptr);
        EXPECT_FALSE(grid->allowAddNew() || grid->allowUpdate() || grid->allowDelete())
            << grid->objectName().toStdString();
    }

    // Each window is activated again before typing, since the four were opened one after the
    // other.
    natures->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(natures));
    // Typing "n" and committing leaves the PI nature's Patentes at SIM.
    editCell(natures->Gridnatureza, 0, 2, QStringLiteral("n"));
    natures->Gridnatureza->commitRow();
    EXPECT_EQ(value(QStringLiteral("SELECT Patentes FROM Natureza WHERE Código_Natureza = 'PI'")), QVariant("SIM"));

    folders->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(folders));
    ASSERT_TRUE(folders->GridPastas->setCurrentCell(1, 0));
    ASSERT_TRUE(folders->GridPastas->setCurrentCell(0, 0));
    ASSERT_EQ(folders->Selec_Pasta->text(), QStringLiteral("A"));
    // Filing by double click is refused with a message, and the process keeps no folder.
    doubleClick(folders->ListaPats, QStringLiteral("PI 1234567-8"));
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Acesso não autorizado !"));
    EXPECT_EQ(folderOf(QStringLiteral("PI 1234567-8")), QStringList({"<null>", "<null>"}));
}

} // namespace

// After a refusal under a real box the keys go back to the grid being
// edited: Esc then gives up the row as it does without a box, rather than
// reaching the window, which would close it and keep the row.
TEST_F(AuxiliaryWindowsTest, AfterARefusalUnderARealBoxTheGridHasTheKeysAgain)
{
    // A stored office with code "1", whose row 0 the test edits and then must leave untouched.
    db().execute(QStringLiteral("INSERT INTO Advogados (Abrev_Advogado, Nome_Advogado) VALUES ('1', 'Escritorio')"));
    ui::DataGrid* grid = gridOf("frmEscritorios", "GridEscritorios");
    ASSERT_NE(grid, nullptr);
    {
        // The name typed after Tab is longer than 50 characters, so Enter raises a real box, and
        // exactly one.
        test::RealMessageBoxes boxes;
        typeCell(grid, 0, 0, QStringLiteral("6"));
        test::pressKey(Qt::Key_Tab);
        test::typeText(QStringLiteral("Sampaio e Sa Advogados Associados Propriedade Industrial"));
        test::pressKey(Qt::Key_Return);
        QTest::qWait(50);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Nome do Escritório não pode ter mais de 50 caracteres !")});
    }
    // Once the box has closed, the focus is back on the grid or its editor and not on the window.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == grid || grid->isAncestorOf(focus));
    // The typing goes into the grid and marks the row changed, which proves the grid has the keys
    // again.
    test::typeText(QStringLiteral("Abc"));
    ASSERT_TRUE(grid->rowChanged());
    // The first Esc gives up the cell being typed, the second the row.
    test::pressKey(Qt::Key_Escape);
    test::pressKey(Qt::Key_Escape);
    EXPECT_FALSE(grid->rowChanged());
    grid->window()->close();
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(Abrev_Advogado || ':' || Nome_Advogado) FROM Advogados")),
              QStringLiteral("1:Escritorio"));
}
