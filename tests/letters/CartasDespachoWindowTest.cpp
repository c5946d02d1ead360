/*
 * Drives the dispatch letters window through its menu entry against a test back end. SetUp seeds
 * client 7, whom every published row names. Rows of ProcessosPublicados come either from
 * published(), which inserts them directly, or from applyRealIssue(), which reads and applies a
 * shared gazette fixture. Each test works the window's controls as a user would (typing the issue
 * number, clicking the EmiteCarta box, choosing a model through SelecArq, pressing GravarArquivo).
 * It then checks the recorded messages, the data file and the emite_carta and carta_emitida pair
 * that flags() reads back.
 */
#include "letters/frmCartasDespacho.h"

#include "LettersWindowFixture.h"
#include "gazette/ApplyDispatches.h"
#include "gazette/IssueReader.h"
#include "gazette/IssueText.h"
#include "platform/db/RowImage.h"
#include "platform/text/Encoding.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSet>

using namespace orv;
using orv::test::LettersWindowTest;

namespace {

class CartasDespachoWindowTest : public LettersWindowTest {
protected:
    void SetUp() override
    {
        LettersWindowTest::SetUp();
        // Client 7's name holds double quotes and accents, so the data file test can check that
        // they are doubled and kept inside the quoted field.
        test::addClient(backEnd(), 7, QStringLiteral("Indústria \"Ação\" Ltda"));
    }

    // The office follows three processes of the real issue 2861 (the first,
    // one in the middle and the last item's); the issue is read and applied
    // as the gazette windows do. The published rows, in order.
    QStringList applyRealIssue()
    {
        // An empty path or an unreadable file yields an empty list, which the calling test takes
        // as the fixture being absent and skips.
        const QString path = orv::test::sharedFixture(QStringLiteral("rpi/P2861.txt"));
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            return {};
        const gazette::IssueText issue = gazette::parseIssueText(text::decodeUtf8OrCp1252(file.readAll()));
        EXPECT_TRUE(issue.header.has_value());
        // Only items carrying a pat_ped key can be tied to a process, so only they are candidates
        // for the processes the office follows.
        std::vector<const gazette::IssueItem*> withKey;
        for (const gazette::IssueItem& item : issue.items) {
            if (!item.pat_ped.isEmpty())
                withKey.push_back(&item);
        }
        // With 101 keyed items the picks are indices 0, 50 and 100; the fixture is expected to
        // hold keyed items, as front() and back() need one.
        const QStringList keys{withKey.front()->pat_ped, withKey[withKey.size() / 2]->pat_ped,
                               withKey.back()->pat_ped};
        // The set drops a key picked twice, so each followed process is added once.
        for (const QString& key : QSet<QString>(keys.begin(), keys.end()))
            test::addPatent(backEnd(), key, QStringLiteral("PI"), 7);
        // Every dispatch code published for a followed process gets a Despachos row; INSERT OR
        // IGNORE keeps one row when the same code appears on several items. Its 'Acompanhar' is
        // what the window later shows in Providência.
        for (const gazette::IssueItem* item : withKey) {
            if (keys.contains(item->pat_ped))
                backEnd().execute(
                    QStringLiteral("INSERT OR IGNORE INTO Despachos (Código_Despacho, descrição_despacho, "
                                   "situação_despacho, tipo_providência, prazo_providência, Desat_Proc, "
                                   "AgendarPagamento, prazo_providência1, Desat_Proc1, AgendarPagamento1) "
                                   "VALUES (?, ?, 'Em exame', 'Acompanhar', 60, 0, 0, 0, 0, 0)"),
                    {item->Despacho, QStringLiteral("Descrição ") + item->Despacho});
        }
        // The issue is stored first and then applied with edit rights; applying it is what writes
        // the ProcessosPublicados rows returned below.
        gazette::storeIssue(backEnd(), issue.header->NumRevista, issue.header->DataRevista, issue.items);
        gazette::ApplyRequest request;
        request.editRight = true;
        const gazette::ApplyOutcome outcome = gazette::AtualizaCadastros(backEnd(), request);
        EXPECT_EQ(outcome.status, gazette::ApplyStatus::Done) << outcome.message.text.toStdString();
        QStringList published;
        // Ordered by Codigo, the order the window's grid lists them; each entry is
        // "num_processo|Despacho", which the test splits again on '|'.
        QSqlQuery q = backEnd().query(QStringLiteral("SELECT num_processo, Despacho FROM ProcessosPublicados "
                                                     "ORDER BY Codigo"));
        while (q.next())
            published << q.value(0).toString() + u'|' + q.value(1).toString();
        return published;
    }

    frmCartasDespacho* open() { return openFromMenu<frmCartasDespacho>(QStringLiteral("frmCartasDespacho")); }

    void chooseModel(frmCartasDespacho* w)
    {
        // The services hand this path to the next file dialog, so the click on SelecArq takes it
        // without a real dialog.
        services.openFileNext(QStringLiteral("/modelos/Despacho.dot"));
        w->SelecArq->click();
    }

    // One published row for client 7 with a fixed dispatch, complement and gazette date; flag is
    // the emite_carta value. carta_emitida is left to its default, which flags() reads as "N" in
    // these tests.
    void published(const QString& processo, int rpi, const char* flag)
    {
        backEnd().execute(QStringLiteral("INSERT INTO ProcessosPublicados (num_processo, Código_Cliente, num_rpi, "
                                         "Data_RPI, Despacho, complemento, emite_carta) "
                                         "VALUES (?, 7, ?, '2025-11-04', '3.1', 'texto', ?)"),
                          {processo, rpi, QString::fromLatin1(flag)});
    }

    QStringList flags()
    {
        QStringList out;
        // Each row becomes emite_carta followed by carta_emitida, e.g. "SN" flagged and not yet
        // issued, "NS" issued and no longer flagged.
        QSqlQuery q = backEnd().query(QStringLiteral("SELECT emite_carta, carta_emitida FROM ProcessosPublicados "
                                                     "ORDER BY Codigo"));
        while (q.next())
            out << q.value(0).toString() + q.value(1).toString();
        return out;
    }
};

// The week's work on the real issue: the window opens on the issue just
// applied, the user flags two dispatches and generates; the data file
// holds their letters and only they are marked issued.
TEST_F(CartasDespachoWindowTest, LettersOfTheRealIssueJustApplied)
{
    const QStringList rows = applyRealIssue();
    if (rows.isEmpty())
        GTEST_SKIP() << "gazette fixture not present";
    // The three picked processes need at least three published rows.
    ASSERT_GE(rows.size(), 3);
    services.setToday(orv::test::dmy(10, 12, 2026));
    frmCartasDespacho* w = open();
    ASSERT_NE(w, nullptr);
    // The window opens on the issue just applied and lists every row the apply published for the
    // followed processes.
    EXPECT_EQ(w->NumRPI->text(), QStringLiteral("2861"));
    EXPECT_EQ(w->CartasDespacho.recordCount(), rows.size());
    EXPECT_EQ(w->Processo->text(), rows[0].section(u'|', 0, 0));
    EXPECT_EQ(w->Cliente->text(), QStringLiteral("Indústria \"Ação\" Ltda"));
    EXPECT_EQ(w->Despacho->text(), rows[0].section(u'|', 1));
    // Rows the apply writes start unflagged.
    EXPECT_FALSE(w->EmiteCarta->isChecked());
    // The history row the dispatch wrote on the process.
    EXPECT_EQ(w->Providência->text(), QStringLiteral("Acompanhar"));

    // A click near the box's left edge at mid height toggles it, flagging the first row.
    QTest::mouseClick(w->EmiteCarta, Qt::LeftButton, {}, QPoint(5, w->EmiteCarta->height() / 2));
    // Moving the grid's current row moves the detail fields with it.
    ASSERT_TRUE(w->GridCartasDespacho->setCurrentCell(rows.size() - 1, 0));
    EXPECT_EQ(w->Processo->text(), rows.last().section(u'|', 0, 0));
    QTest::mouseClick(w->EmiteCarta, Qt::LeftButton, {}, QPoint(5, w->EmiteCarta->height() / 2));
    // Column 4 shows the current row's emite_carta, now "S".
    EXPECT_EQ(w->GridCartasDespacho->columnText(4), QStringLiteral("S"));

    chooseModel(w);
    EXPECT_EQ(w->NomeArq->text(), QStringLiteral("/modelos/Despacho.dot"));
    w->GravarArquivo->click();
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Arquivo gerado com sucesso ! "));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Cartas Despacho"));

    const QStringList lines = dataFileRecords(QStringLiteral("CartasDespacho.txt"));
    // One header record plus one record for each of the two flagged rows, in list order.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"Nome_Cliente\"\t\"Contato1\"")));
    for (int i : {1, 2}) {
        const QString row = i == 1 ? rows.first() : rows.last();
        const QStringList values = lines[i].split(u'\t');
        ASSERT_EQ(values.size(), 16);
        // The embedded quotes of the client's name come out doubled inside the quoted field.
        EXPECT_EQ(values[0], QStringLiteral("\"Indústria \"\"Ação\"\" Ltda\""));
        EXPECT_EQ(values[8], u'"' + row.section(u'|', 0, 0) + u'"');
        EXPECT_EQ(values[9], QStringLiteral("\"2861\""));
        EXPECT_EQ(values[10], QStringLiteral("\"04/11/2025\""));
        EXPECT_EQ(values[11], u'"' + row.section(u'|', 1) + u'"');
        EXPECT_EQ(values[12], QStringLiteral("\"Descrição ") + row.section(u'|', 1) + u'"');
        EXPECT_EQ(values[15], QStringLiteral("\"15/03/2010\""));
    }
    const QStringList marks = flags();
    // Generating turns each flagged "SN" into "NS", and only the two flagged rows change; the
    // CartasDespacho table gets one row per letter.
    EXPECT_EQ(marks.first(), QStringLiteral("NS"));
    EXPECT_EQ(marks.last(), QStringLiteral("NS"));
    EXPECT_EQ(marks.count(QStringLiteral("NS")), 2);
    EXPECT_EQ(backEnd().scalar(QStringLiteral("SELECT count(*) FROM CartasDespacho")).toInt(), 2);
}

TEST_F(CartasDespachoWindowTest, TheIssueNumberIsTypedAsFourDigits)
{
    // A row of issue 12 exists, yet no issue was read through the gazette, so the window opens
    // with a blank number and an empty list.
    published(QStringLiteral("PI 1"), 12, "N");
    frmCartasDespacho* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->NumRPI->text(), QString()); // no issue read
    EXPECT_EQ(w->CartasDespacho.recordCount(), 0);
    EXPECT_EQ(w->Processo->text(), QString());
    // The box of an empty list stores nothing.
    QTest::mouseClick(w->EmiteCarta, Qt::LeftButton, {}, QPoint(5, w->EmiteCarta->height() / 2));
    // Clicking the box over an empty list leaves it at 0 and the stored row as it was.
    EXPECT_EQ(w->EmiteCarta->value(), 0);
    EXPECT_EQ(flags(), QStringList{QStringLiteral("NN")});

    w->NumRPI->takeFocus();
    test::typeText(QStringLiteral("12"));
    test::pressKey(Qt::Key_Return);
    // Return takes "12", pads it to four digits and lists the row of that issue.
    EXPECT_EQ(w->NumRPI->text(), QStringLiteral("0012"));
    EXPECT_EQ(w->CartasDespacho.recordCount(), 1);
    EXPECT_EQ(w->Processo->text(), QStringLiteral("PI 1"));

    // A number that is no number keeps the focus with "0000" selected.
    w->NumRPI->takeFocus();
    w->NumRPI->selectAll();
    test::typeText(QStringLiteral("abc"));
    test::pressKey(Qt::Key_Tab);
    // "abc" is no number: the box becomes "0000", stays focused and has that text selected, so Tab
    // does not leave it.
    EXPECT_EQ(w->NumRPI->text(), QStringLiteral("0000"));
    EXPECT_TRUE(w->NumRPI->hasFocus());
    EXPECT_EQ(w->NumRPI->selectedText(), QStringLiteral("0000"));
    // Escape empties the box, after which Tab can leave it.
    test::pressKey(Qt::Key_Escape);
    EXPECT_EQ(w->NumRPI->text(), QString());
    test::pressKey(Qt::Key_Tab);
    EXPECT_FALSE(w->NumRPI->hasFocus());
}

// The flag another workstation changed since the list was read is not
// written over: the user is told and sees it as it is now.
TEST_F(CartasDespachoWindowTest, AFlagChangedByAnotherWorkstationIsNotOverwritten)
{
    published(QStringLiteral("PI 1"), 12, "N");
    published(QStringLiteral("PI 2"), 12, "N");
    frmCartasDespacho* w = open();
    ASSERT_NE(w, nullptr);
    w->NumRPI->setText(QStringLiteral("12"));
    w->OK->click();
    ASSERT_EQ(w->CartasDespacho.recordCount(), 2);
    // A second connection to the same back end file stands for another workstation. Its two
    // updates come after the window read its list, so the window's image of PI 1 is stale.
    auto other = db::Database::open(g->BackEndPath, QStringLiteral("other_station"));
    other->execute(QStringLiteral("UPDATE ProcessosPublicados SET emite_carta = 'S', carta_emitida = 'S' "
                                  "WHERE num_processo = 'PI 1'"));
    other->execute(QStringLiteral("UPDATE ProcessosPublicados SET emite_carta = 'X' WHERE num_processo = 'PI 1'"));

    // The click on PI 1 is refused with the row changed message, which leaves the other station's
    // 'X' and 'S' as they are and PI 2 untouched. The grid and detail show the row as it is now.
    QTest::mouseClick(w->EmiteCarta, Qt::LeftButton, {}, QPoint(5, w->EmiteCarta->height() / 2));
    EXPECT_EQ(services.lastMessage().text, db::rowChangedMessage());
    EXPECT_EQ(flags(), (QStringList{QStringLiteral("XS"), QStringLiteral("NN")}));
    EXPECT_EQ(w->GridCartasDespacho->columnText(4), QStringLiteral("X"));
    EXPECT_EQ(w->Processo->text(), QStringLiteral("PI 1"));
}

TEST_F(CartasDespachoWindowTest, ARunWithoutModelOrFlagsSaysSo)
{
    published(QStringLiteral("PI 1"), 12, "N");
    frmCartasDespacho* w = open();
    ASSERT_NE(w, nullptr);
    // The issue number is checked before the file name.
    w->GravarArquivo->click();
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Número da revista não pode ficar em branco ! "));
    w->NumRPI->setText(QStringLiteral("0012"));
    w->GravarArquivo->click();
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Nome do Arquivo não pode ficar em branco ! "));

    // The earlier file goes once the user agrees; nothing flagged: no letter.
    chooseModel(w);
    // An empty earlier data file where the run writes.
    QFile earlier(QDir(folder).filePath(QStringLiteral("txt/CartasDespacho.txt")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    services.clearMessages();
    // Cancel to the overwrite question stops the run: the question is the only message and the
    // file stays.
    services.answerNext(ui::Answer::Cancel);
    w->GravarArquivo->click();
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Arquivo já existente ! Pode apagar os dados atuais ?")});
    EXPECT_TRUE(earlier.exists());
    // With no answer queued the question is accepted: the earlier file is removed, then the run
    // finds no row flagged 'S' and writes no letter.
    w->GravarArquivo->click();
    EXPECT_FALSE(earlier.exists());
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Nenhuma carta selecionada para impressão ! "));
    EXPECT_EQ(flags(), QStringList{QStringLiteral("NN")});
}

// A data file that cannot be written is told; nothing is marked issued.
TEST_F(CartasDespachoWindowTest, ALetterFileThatCannotBeWrittenLeavesTheFlags)
{
    // Flagged 'S', so the run has one letter to write.
    published(QStringLiteral("PI 1"), 12, "S");
    frmCartasDespacho* w = open();
    ASSERT_NE(w, nullptr);
    w->NumRPI->setText(QStringLiteral("0012"));
    chooseModel(w);
    // Without the txt folder the data file cannot be written.
    ASSERT_TRUE(QDir(folder + QStringLiteral("/txt")).removeRecursively());
    w->GravarArquivo->click();
    // A single critical message and no success text; the flag stays "SN" and no CartasDespacho row
    // is kept.
    EXPECT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_NE(services.lastMessage().text, QStringLiteral("Arquivo gerado com sucesso ! "));
    EXPECT_EQ(flags(), QStringList{QStringLiteral("SN")});
    EXPECT_EQ(backEnd().scalar(QStringLiteral("SELECT count(*) FROM CartasDespacho")).toInt(), 0);
}

} // namespace
