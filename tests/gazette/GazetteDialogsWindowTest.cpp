/*
 * Tests the gazette reading dialog and the register update dialog at window level, opening each
 * one from the menu. Each test queues file choices and answers on `services` and registers a
 * handler for the named modal form. It then clicks the menu entry, and the handler clicks the
 * dialog's buttons while the dialog is open. Afterwards the test checks the messages, the beeps
 * and the rows written. Reading fills Revista from a zipped issue text. Applying adds Histórico
 * and ProcessosPublicados rows and sets Patentes.Situação. Tests on the real issue 2861 skip when
 * the shared fixture file is absent.
 */
#include "GazetteMenuFixture.h"

#include "gazette/frmDialogoAtualizaCadastro.h"
#include "gazette/frmDialogoLeitura.h"
#include "gazette/frmMenuLeitura.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/zip/ZipTestArchives.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QPushButton>

#include <stdexcept>

using namespace orv;

namespace {

// An issue text from its lines, CR LF after each.
QByteArray issueBytes(std::initializer_list<const char*> lines)
{
    QByteArray text;
    // Every line gets its terminator, including the last one, so a final "" entry adds a blank
    // line: {"a", ""} gives "a\r\n\r\n".
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

class GazetteDialogsWindowTest : public test::GazetteMenuTest {
protected:
    // Writes a zip in the test folder holding the one entry `entry` with bytes `text`. A failed
    // build is only reported through EXPECT; the path is returned either way.
    QString archive(const QString& name, const QByteArray& entry, const QByteArray& text)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(test::buildArchive(path, {{entry, text}}));
        return path;
    }
    // The real issue 2861 in its archive; empty when the fixture is not there.
    QString realArchive()
    {
        const QString text = test::sharedFixture(QStringLiteral("rpi/P2861.txt"));
        // The fixture bytes are zipped again as P2861.zip with entry P2861.txt, because the
        // reading dialog refuses any archive not named in the Pxxxx.zip form.
        return text.isEmpty() ? QString() : archive(QStringLiteral("P2861.zip"), "P2861.txt", test::readFile(text));
    }
    // The reading dialog, opened from the menu, driven by `drive`.
    void read(const std::function<void(frmDialogoLeitura&)>& drive)
    {
        // The handler keeps `drive` by reference, which holds only because the modal opened by the
        // click below runs before this method returns.
        services.onModal(QStringLiteral("frmDialogoLeitura"), [&drive](ui::Form& form) {
            drive(static_cast<frmDialogoLeitura&>(form));
        });
        click(menu->LerRPI);
    }
    void apply(const std::function<void(frmDialogoAtualizaCadastro&)>& drive)
    {
        // The same hook as `read`, for the update dialog behind the AtualizaCadastro menu entry.
        services.onModal(QStringLiteral("frmDialogoAtualizaCadastro"), [&drive](ui::Form& form) {
            drive(static_cast<frmDialogoAtualizaCadastro&>(form));
        });
        click(menu->AtualizaCadastro);
    }
    // Takes the first column of the first row. Under QVariant::toInt, a NULL or non-numeric result
    // counts as 0.
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
    // Issue 2861 read with one item, dispatch 3.1 on the office's patent PI 0000001-1.
    void readOneItem()
    {
    // One Revista row for issue P2861, dated 2025-11-04, at order 1 with dispatch 3.1. No
    // Despachos row is added, and the missing-code test depends on that.
    db().execute(QStringLiteral("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, Despacho, pat_ped, texto) "
                                "VALUES ('P2861', '2025-11-04', 1, '3.1', 'PI 0000001-1', 'x')"));
    addPatent(QStringLiteral("PI 0000001-1"), 0);
    db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente) VALUES (?, 1)"),
                 {QStringLiteral("PI 0000001-1")});
    }
};

TEST_F(GazetteDialogsWindowTest, TheRealIssueReadThenAppliedToASmallRegister)
{
    const QString zip = realArchive();
    if (zip.isEmpty())
        GTEST_SKIP() << "gazette fixture not present";

    read([&](frmDialogoLeitura& d) {
        // Until a file is chosen, OK stays hidden and the date cannot be typed.
        EXPECT_FALSE(d.OK->isVisible());
        EXPECT_FALSE(d.DataRevista->isEnabled());
        // Queues the path that the next file dialog returns.
        services.openFileNext(zip);
        click(d.SelecFile);
        EXPECT_EQ(d.NumRevista->text(), QStringLiteral("P2861"));
        EXPECT_EQ(d.NomeArq->text(), zip);
        ASSERT_TRUE(d.OK->isVisible());
        // The count runs from the first item to the last, redrawn now and
        // then rather than once per item.
        QStringList counts;
        QString dateWhileReading;
        // Every redraw of the count is recorded. The moment the count reads "1" is when the first
        // item is in, and the header date must already be shown by then.
        QObject::connect(d.RegistrosLidos, &QLineEdit::textChanged, [&](const QString& text) {
            counts << text;
            if (text == QStringLiteral("1"))
                dateWhileReading = d.DataRevista->text();
        });
        click(d.OK);
        // The header's date shows from the first item read.
        EXPECT_EQ(dateWhileReading, QStringLiteral("04/11/2025"));
        // At least three redraws ("0", "1" and the final count), yet fewer than 1000 for 3545
        // items, so the count is not redrawn once per item.
        ASSERT_GE(counts.size(), 3);
        EXPECT_EQ(counts.mid(0, 2), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
        EXPECT_LT(counts.size(), 1000);
        // Issue 2861 holds 3545 items, and the progress bar ends on the same number.
        EXPECT_EQ(d.RegistrosLidos->text(), QStringLiteral("3545"));
        EXPECT_EQ(d.ProgressBar1->value(), 3545);
        EXPECT_EQ(d.DataRevista->text(), QStringLiteral("04/11/2025"));
        EXPECT_FALSE(d.isVisible()); // closed after the reading
    });
    // Finishing gives exactly one message and one beep.
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Final de Leitura")});
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Leitura de Revista"));
    EXPECT_EQ(services.beeps(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Revista WHERE NumRevista = 'P2861' "
                                   "AND DataRevista = '2025-11-04'")),
              3545);
    // The text taken out of the zip is not left in the program's txt folder.
    EXPECT_TRUE(QDir(g->programFile(QStringLiteral("txt"))).entryList({QStringLiteral("*.txt")}).isEmpty());

    // The office follows the first and the last item: one patent of a
    // client, one third party's.
    QSqlQuery q = db().query(QStringLiteral("SELECT pat_ped FROM Revista WHERE OrdemProc IN (1, 3545) "
                                            "ORDER BY OrdemProc"));
    QStringList keys;
    while (q.next())
        keys << q.value(0).toString();
    ASSERT_EQ(keys.size(), 2);
    // Party 7 is made a client and owns both patents. The second patent is then flagged as a third
    // party's, so the two can take different situations.
    addParty(7, 0, QStringLiteral("CLIENTE"));
    for (int i = 0; i < 2; ++i) {
        addPatent(keys[i], 7);
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, Código_Cliente) "
                                    "VALUES (?, 1, 7)"),
                     {keys[i]});
    }
    db().execute(QStringLiteral("UPDATE Patentes SET patente_terceiro = 1 WHERE nat_número_patente = ?"), {keys[1]});
    // Each dispatch code among the followed items gets a Despachos row with situation "própria".
    // The next statement sets situação_despacho1 to "terceiro" for all of them, so each patent's
    // Situação shows which of the two columns the update used.
    q = db().query(QStringLiteral("SELECT DISTINCT Despacho FROM MeusProcPublicados"));
    while (q.next())
        addDispatch(q.value(0).toString(), QStringLiteral("própria"), 60);
    db().execute(QStringLiteral("UPDATE Despachos SET situação_despacho1 = 'terceiro'"));
    const int items = count(QStringLiteral("SELECT COUNT(*) FROM MeusProcPublicados"));
    ASSERT_GE(items, 2);

    services.clearMessages();
    apply([&](frmDialogoAtualizaCadastro& d) {
        EXPECT_TRUE(d.NumRevista->text().isEmpty());
        click(d.SimButton);
        // After Sim, the issue number shows without its "P", and the date comes from the Revista
        // rows.
        EXPECT_EQ(d.NumRevista->text(), QStringLiteral("2861"));
        EXPECT_EQ(d.DataRevista->text(), QStringLiteral("04/11/2025"));
        EXPECT_EQ(d.RegistrosAtualizados->text(), QString::number(items));
        EXPECT_EQ(d.ProgressBar1->value(), items);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Final de Atualização")});
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Atualização de Cadastros"));
    EXPECT_EQ(services.beeps(), 2);
    // Each followed item gives one Histórico row and one ProcessosPublicados row for client 7.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Histórico WHERE Número_RPI = 2861")), items);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ProcessosPublicados WHERE num_rpi = 2861 "
                                   "AND Código_Cliente = 7")),
              items);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Situação FROM Patentes WHERE nat_número_patente = ?"), {keys[0]})
                  .toString(),
              QStringLiteral("própria"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Situação FROM Patentes WHERE nat_número_patente = ?"), {keys[1]})
                  .toString(),
              QStringLiteral("terceiro"));

    // A second application is asked first; No writes nothing and says no more.
    services.clearMessages();
    // The issue is already applied, so the update asks first. Answering No leaves Histórico at its
    // earlier count.
    services.answerNext(ui::Answer::No);
    apply([&](frmDialogoAtualizaCadastro& d) { click(d.SimButton); });
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Histórico")), items);
}

// Despachos has no 3.1, so the update stops with a critical message naming the code. There is no
// beep and nothing is written, and the dialog still closes.
TEST_F(GazetteDialogsWindowTest, AMissingCodeIsNamedAndNothingIsWritten)
{
    readOneItem();
    apply([&](frmDialogoAtualizaCadastro& d) {
        click(d.SimButton);
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_TRUE(services.lastMessage().text.contains(QStringLiteral("o Despacho 3.1 não está cadastrado !")));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_EQ(services.beeps(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Histórico")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ProcessosPublicados")), 0);
}

// Whatever stops a run midway (here the reapply question itself fails), the
// dialog is given back: its buttons work again and it can be closed, and the
// user is told that nothing was changed.
TEST_F(GazetteDialogsWindowTest, ARunThatStopsMidwayGivesTheDialogBack)
{
    readOneItem();
    // The dispatch is registered, and issue 2861 already has a ProcessosPublicados row, so the run
    // gets as far as the reapply question.
    addDispatch(QStringLiteral("3.1"), QStringLiteral("publicado"), 0);
    db().execute(QStringLiteral("INSERT INTO ProcessosPublicados (num_processo, num_rpi) VALUES ('PI 0000001-1', 2861)"));
    // Any Yes/No message throws, so the question itself fails.
    services.onMessage([](const ui::Message& m) {
        if (m.buttons == ui::Buttons::YesNo)
            throw std::runtime_error("falha ao perguntar");
    });
    apply([&](frmDialogoAtualizaCadastro& d) {
        click(d.SimButton);
        // The hook is cleared, so the buttons clicked next and any later message behave normally.
        services.onMessage({});
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.SimButton->isEnabled());
        EXPECT_TRUE(d.NoButton->isEnabled());
        click(d.NoButton);
        EXPECT_FALSE(d.isVisible());
    });
    // Two messages are recorded, with the failure report last.
    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("A Atualização de Cadastros não pôde ser feita: falha ao "
                                                          "perguntar\nNenhum cadastro foi alterado."));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Histórico")), 0);
    // The row that was there before the run is still there, and no Histórico row was added.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ProcessosPublicados")), 1);
}

TEST_F(GazetteDialogsWindowTest, AWrongArchiveNameChangesNothing)
{
    const QString good = archive(QStringLiteral("P2250.zip"), "P2250.txt",
                                 issueBytes({"No. 2250 04/03/2014", "(Cd) 3.1", "(21) PI 0000001-1", ""}));
    read([&](frmDialogoLeitura& d) {
        // Each name is refused: a letter inside the number, a missing "P", and a wrong extension.
        for (const char* name : {"P225A.zip", "2250.zip", "P2250.rar"}) {
            SCOPED_TRACE(name);
            services.clearMessages();
            services.openFileNext(dir.filePath(QString::fromUtf8(name)));
            click(d.SelecFile);
            EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Arquivo não é de Revista do INPI (Pxxxx.zip) !")});
            EXPECT_EQ(services.lastMessage().title, QStringLiteral("Leitura de Revista INPI"));
            EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
            EXPECT_FALSE(d.OK->isVisible());
            EXPECT_TRUE(d.NumRevista->text().isEmpty());
        }
        // A cancelled dialog changes nothing either; a good choice then stays
        // in force over a wrong one.
        click(d.SelecFile);
        EXPECT_FALSE(d.OK->isVisible());
        services.openFileNext(good);
        click(d.SelecFile);
        // A wrong choice made after a good one leaves the good choice shown.
        services.openFileNext(dir.filePath(QStringLiteral("P225A.zip")));
        click(d.SelecFile);
        EXPECT_EQ(d.NumRevista->text(), QStringLiteral("P2250"));
        EXPECT_EQ(d.NomeArq->text(), good);
        EXPECT_TRUE(d.OK->isVisible());
    });
    // No reading was started, so Revista stays empty.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Revista")), 0);
}

// The real issue cut inside its last character, as a broken download leaves
// it: the user is told why, the issue read before stays, and the dialog
// stays for another choice.
TEST_F(GazetteDialogsWindowTest, AnIssueCutShortIsRefusedAndThePreviousOneKept)
{
    const QString text = test::sharedFixture(QStringLiteral("rpi/P2861.txt"));
    if (text.isEmpty())
        GTEST_SKIP() << "gazette fixture not present";
    const QByteArray clean = test::readFile(text);
    // The last character is a two-byte UTF-8 sequence followed by "o.\r\n", six bytes in all.
    // Chopping five bytes leaves only its lead byte, a character cut in half.
    ASSERT_TRUE(clean.endsWith("\xC3\xA3o.\r\n"));
    const QString zip = archive(QStringLiteral("P2861.zip"), "P2861.txt", clean.chopped(5));
    // An earlier issue is in Revista, so the test can check it survives the refused read.
    db().execute(QStringLiteral("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, Despacho, pat_ped, texto) "
                                "VALUES ('P2860', '2025-10-28', 1, '3.1', 'PI 0000001-1', 'x')"));
    read([&](frmDialogoLeitura& d) {
        services.openFileNext(zip);
        click(d.SelecFile);
        click(d.OK);
        EXPECT_EQ(services.messageTexts(),
                  QStringList{QStringLiteral("O arquivo P2861.txt está incompleto: termina no meio de um caractere "
                                             "UTF-8, como um arquivo cortado ao ser copiado ou baixado.\n\n"
                                             "A revista não foi lida; a revista anterior foi mantida.")});
        EXPECT_EQ(services.lastMessage().title, QStringLiteral("Leitura de Revista"));
        EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.OK->isEnabled());
        EXPECT_TRUE(d.SelecFile->isEnabled());
        click(d.Cancelar);
        EXPECT_FALSE(d.isVisible());
    });
    // The refused read gives no beep and no final message, and no text file is left behind.
    EXPECT_EQ(services.beeps(), 0);
    EXPECT_FALSE(services.messageTexts().contains(QStringLiteral("Final de Leitura")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Revista")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Revista WHERE NumRevista = 'P2860'")), 1);
    EXPECT_TRUE(QDir(g->programFile(QStringLiteral("txt"))).entryList({QStringLiteral("*.txt")}).isEmpty());
}

TEST_F(GazetteDialogsWindowTest, AnIssueWithoutAHeaderIsReadWithATypedDate)
{
    // The first line is a title rather than a "No." header, so the file carries no issue date.
    const QString zip = archive(QStringLiteral("P2250.zip"), "P2250.txt",
                                issueBytes({"Revista da Propriedade Industrial", "(Cd) 3.1", "(21) PI 0000001-1",
                                            "(Cd) 16.1", "(11) PI 0000002-2", ""}));
    read([&](frmDialogoLeitura& d) {
        services.openFileNext(zip);
        click(d.SelecFile);
        click(d.OK);
        // No date: the reading is refused, the dialog stays for the date.
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_TRUE(services.lastMessage().text.contains(QStringLiteral("Usar Data da Revista digitada manualmente")));
        EXPECT_TRUE(d.isVisible());

        // Dataflag enables the typed date. The field starts on today's date and must be overtyped.
        click(d.Dataflag);
        EXPECT_TRUE(d.DataRevista->isEnabled());
        EXPECT_EQ(d.DataRevista->text(), QStringLiteral("10/11/2025")); // today, to be overtyped
        d.DataRevista->selectAll();
        // Typed as "4/3/14", the date is stored as 2014-03-04. Both items, 3.1 and 16.1, are read.
        QTest::keyClicks(d.DataRevista, QStringLiteral("4/3/14"));
        services.clearMessages();
        click(d.OK);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Final de Leitura")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Revista WHERE NumRevista = 'P2250' "
                                   "AND DataRevista = '2014-03-04'")),
              2);
}

TEST_F(GazetteDialogsWindowTest, AHeaderNumberUnlikeTheArchivesIsAskedBeforeReading)
{
    // The header names issue 9999 while the archive is P3000, so the user is asked which number to
    // use.
    const QString zip = archive(QStringLiteral("P3000.zip"), "P3000.txt",
                                issueBytes({"No 9999 de 04/11/2025", "(Cd) 3.1", "(21) PI 0000001-1", ""}));
    read([&](frmDialogoLeitura& d) {
        services.openFileNext(zip);
        click(d.SelecFile);
        EXPECT_EQ(d.NumRevista->text(), QStringLiteral("P3000"));
        services.answerNext(ui::Answer::No);
        click(d.OK);
        // Declined: nothing read, nothing more said, the dialog stays.
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_TRUE(services.lastMessage().text.contains(QStringLiteral("Lê a revista como P9999 ?")));
        EXPECT_EQ(services.lastMessage().buttons, ui::Buttons::YesNo);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Revista")), 0);

        services.clearMessages();
        // Yes reads the issue under the header's number, and P9999 is what is stored.
        services.answerNext(ui::Answer::Yes);
        click(d.OK);
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Final de Leitura"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Revista WHERE NumRevista = 'P9999'")), 1);
}

} // namespace
