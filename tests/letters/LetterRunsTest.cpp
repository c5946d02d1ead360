/*
 * Exercises letter runs that gather flagged source rows into a letters table and a tab-separated,
 * quoted, CP1252 data file with CRLF line ends. Dispatch runs read ProcessosPublicados and fill
 * CartasDespacho; payment runs read Histórico and fill CartasPagamento. A successful run replaces
 * the table's contents, writes a header line and one line per letter, and marks its source rows
 * issued with today's date. A file that cannot be written, or a cancelled run, leaves the table,
 * the marks and the file as they were. Flag writes compare against what was read, and a fee's date
 * is taken from its register's window rather than as stored.
 */
#include "letters/LetterRuns.h"

#include "LettersFixture.h"
#include "agenda/Agenda.h"
#include "platform/db/Database.h"
#include "registers/processes/PatentRecord.h"
#include "platform/text/Encoding.h"
#include "platform/word/MergeDataFile.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <functional>
#include <ostream>

// Readable failures: a text prints as its text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace orv;
using namespace orv::letters;

namespace {

// Every case writes its data file under programa/txt in the fixture's temporary dir.
class LetterRunsTest : public orv::test::LettersTest {
protected:
    void SetUp() override
    {
        LettersTest::SetUp();
        // The folder must exist before a run writes there, and the unwritable case points at a
        // folder that was never made.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("programa/txt")));
        file = dir.filePath(QStringLiteral("programa/txt/Cartas.txt"));
    }

    // Inserts a published dispatch with a fixed gazette date and the given emite_carta flag. It
    // returns the new Codigo, taken as the largest one.
    qint64 published(const QString& processo, QVariant client, int rpi, const QString& despacho, const char* flag,
                     const QString& complemento = QStringLiteral("texto"))
    {
        db->execute(QStringLiteral("INSERT INTO ProcessosPublicados (num_processo, Código_Cliente, num_rpi, Data_RPI, "
                                   "Despacho, complemento, emite_carta) VALUES (?, ?, ?, '2025-11-04', ?, ?, ?)"),
                    {processo, client, rpi, despacho, complemento, QString::fromLatin1(flag)});
        return db->scalar(QStringLiteral("SELECT max(Codigo) FROM ProcessosPublicados")).toLongLong();
    }
    void dispatchCode(const QString& code, const QString& description)
    {
        db->execute(QStringLiteral("INSERT INTO Despachos (Código_Despacho, descrição_despacho) VALUES (?, ?)"),
                    {code, description});
    }
    // Each row becomes "rpi|emite_carta|carta_emitida|data_emitida", and rows are joined by spaces
    // in Codigo order.
    QString flags()
    {
        return rows(QStringLiteral("SELECT num_rpi, emite_carta, carta_emitida, data_emitida FROM ProcessosPublicados "
                                   "ORDER BY Codigo"),
                    {}, {QStringLiteral("num_rpi"), QStringLiteral("emite_carta"), QStringLiteral("carta_emitida"),
                         QStringLiteral("data_emitida")})
            .join(u' ');
    }
    // The data file's lines, quotes and TABs as written.
    QStringList fileLines()
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The file is split on CRLF, and the last piece must be empty, which shows the final line
        // also ends in CRLF. A missing file gives an empty list.
        QStringList lines = text::fromCp1252(f.readAll()).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), QString());
        return lines;
    }
    // Builds an expected line: each value in double quotes, joined by TAB. The values are passed
    // already with their inner quotes doubled.
    static QString line(std::initializer_list<const char*> values)
    {
        QStringList quoted;
        for (const char* v : values)
            quoted << u'"' + QString::fromUtf8(v) + u'"';
        return quoted.join(u'\t');
    }

    QString file;
    // A fixed day, so issued rows read data_emitida 2026-12-10.
    const QDate today = orv::test::dmy(10, 12, 2026);
};

TEST_F(LetterRunsTest, IssueNumbersAreReadAsFourDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"12", "0012"}, {"2861", "2861"}, {"abc", "0000"}, {"", "0000"}, {"0", "0000"}, {"7x", "0007"}};
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(issueNumberText(QString::fromUtf8(typed)), QString::fromUtf8(shown)) << typed;
    EXPECT_EQ(lastIssueNumber(*db), QString());
    db->execute(QStringLiteral("INSERT INTO Revista (NumRevista) VALUES ('P0123')"));
    // The stored number loses its leading letter, and an empty Revista table gives an empty text.
    EXPECT_EQ(lastIssueNumber(*db), QStringLiteral("0123"));
    // An issue past 9999 keeps every digit.
    db->execute(QStringLiteral("DELETE FROM Revista"));
    db->execute(QStringLiteral("INSERT INTO Revista (NumRevista) VALUES ('P12345')"));
    EXPECT_EQ(lastIssueNumber(*db), QStringLiteral("12345"));
}

// Flagged dispatches of two issues, run with the later one: every flagged
// dispatch gets its letter in the list's order, only the later issue's are
// marked issued, and the letters carry client, holder, process and dispatch.
TEST_F(LetterRunsTest, DispatchRunCoversEveryIssueAndMarksTheOneShown)
{
    fullClient(7, QStringLiteral("Indústria \"Ação\" Ltda"));
    party(0, 9, QStringLiteral("Titular Nove"));
    // A holder row carries client code 0: a dispatch without client must not find it.
    process(QStringLiteral("PI 0101234-5"), 'P', 7, false, 9);
    db->execute(QStringLiteral("UPDATE Patentes SET Título = 'Válvula' WHERE nat_número_patente = 'PI 0101234-5'"));
    process(QStringLiteral("DI 6900001-2"), 'D', 7, false, 7);
    process(QStringLiteral("PI 0909090-9"), 'P', 0);
    dispatchCode(QStringLiteral("6.1"), QStringLiteral("Exigência técnica"));
    dispatchCode(QStringLiteral("3.1"), QStringLiteral("Publicação do pedido"));

    published(QStringLiteral("PI 0101234-5"), 7, 12, QStringLiteral("6.1"), "S",
              QStringLiteral("Cumpra \"exigência\"\nem 60 dias"));
    published(QStringLiteral("PI 0101234-5"), 7, 13, QStringLiteral("3.1"), "N");
    published(QStringLiteral("DI 6900001-2"), 7, 13, QStringLiteral("3.1"), "S");
    // The dispatch with client 0 uses code 9.9, which has no Despachos row, so its description
    // comes out empty.
    published(QStringLiteral("PI 0909090-9"), 0, 13, QStringLiteral("9.9"), "S");

    // The run is for issue 13 but takes the flagged rows of every issue, in Codigo order: 12/6.1,
    // 13/DI and 13/9.9. The unflagged issue-13 row is left out.
    const RunResult run = runDispatchLetters(*db, 13, today, file);
    EXPECT_EQ(run.status, RunStatus::Generated);
    EXPECT_EQ(run.letters, 3);
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], line({"Nome_Cliente", "Contato1", "Endereço", "Bairro", "Cidade", "UF", "CEP", "País",
                              "Número_Processo", "NumRPI", "DataRPI", "Despacho", "Descrição_Despacho",
                              "Publicação", "Título", "Data_Depósito"}));
    EXPECT_EQ(lines[1], line({"Indústria \"\"Ação\"\" Ltda", "Sr. Lima", "Rua A, 1", "Centro", "Campinas", "SP",
                              "13000-000", "", "PI 0101234-5", "12", "04/11/2025", "6.1", "Exigência técnica",
                              "Cumpra \"\"exigência\"\"\nem 60 dias", "Válvula", "04/03/2010"}));
    EXPECT_EQ(lines[2], line({"Indústria \"\"Ação\"\" Ltda", "Sr. Lima", "Rua A, 1", "Centro", "Campinas", "SP",
                              "13000-000", "", "DI 6900001-2", "13", "04/11/2025", "3.1", "Publicação do pedido",
                              "texto", "", "06/05/2011"}));
    // Without a client, the eight client columns are empty, yet the letter is still written with
    // the process's filing date.
    EXPECT_EQ(lines[3], line({"", "", "", "", "", "", "", "", "PI 0909090-9", "13", "04/11/2025", "9.9", "", "texto",
                              "", "04/03/2010"}));
    // The holder is kept in the table (not in the file): its own, the
    // client's when the codes agree, none without client or holder.
    EXPECT_EQ(rows(QStringLiteral("SELECT nome_titular FROM CartasDespacho ORDER BY rowid"), {},
                   {QStringLiteral("nome_titular")}),
              (QStringList{QStringLiteral("Titular Nove"), QStringLiteral("Indústria \"Ação\" Ltda"), QString()}));
    // Only issue 13's flagged rows become N|S with today's date. The issue-12 row stays S|N, so a
    // later run takes it again.
    EXPECT_EQ(flags(), QStringLiteral("12|S|N| 13|N|N| 13|N|S|2026-12-10 13|N|S|2026-12-10"));

    // The next run takes the other issue's flagged dispatch again.
    published(QStringLiteral("PI 0101234-5"), 7, 14, QStringLiteral("6.1"), "N");
    // The new issue-14 row is unflagged, so only the issue-12 row goes. The table and the file are
    // replaced, not appended to.
    EXPECT_EQ(runDispatchLetters(*db, 12, today, file).letters, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CartasDespacho")), 1);
    EXPECT_EQ(fileLines().size(), 2);
}

TEST_F(LetterRunsTest, DispatchRunWithoutLettersChangesNothing)
{
    // NoRows when the source holds no rows. NoneFlagged when rows exist but none is flagged.
    EXPECT_EQ(runDispatchLetters(*db, 13, today, file).status, RunStatus::NoRows);
    // A row from an earlier run shows that a run without letters leaves the table alone and writes
    // no file.
    db->execute(QStringLiteral("INSERT INTO CartasDespacho (Número_Processo) VALUES ('anterior')"));
    published(QStringLiteral("PI 1"), 7, 13, QStringLiteral("3.1"), "N");
    EXPECT_EQ(runDispatchLetters(*db, 13, today, file).status, RunStatus::NoneFlagged);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CartasDespacho")), 1);
    EXPECT_FALSE(QFile::exists(file));
}

// A data file that cannot be written leaves the table and every mark as
// they were: nothing is marked issued for a letter that was never written.
TEST_F(LetterRunsTest, AFileThatCannotBeWrittenMarksNothing)
{
    // The earlier letter and the marked payment below are the state that must survive the failed
    // runs.
    db->execute(QStringLiteral("INSERT INTO CartasDespacho (Número_Processo) VALUES ('anterior')"));
    published(QStringLiteral("PI 1"), 7, 13, QStringLiteral("3.1"), "S");
    const qint64 payment = action(QStringLiteral("PI 1"), QStringLiteral("2026-12-20"), QStringLiteral("Anuidade"),
                                  QStringLiteral("N"), 3);
    db->execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'S' WHERE Codigo = ?"), {payment});
    // sem-pasta is never created, so the file cannot be opened and the run throws word::WordError.
    const QString nowhere = dir.filePath(QStringLiteral("sem-pasta/txt/Cartas.txt"));

    EXPECT_THROW(runDispatchLetters(*db, 13, today, nowhere), word::WordError);
    EXPECT_EQ(flags(), QStringLiteral("13|S|N|"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Número_Processo FROM CartasDespacho"), {},
                   {QStringLiteral("Número_Processo")}),
              QStringList{QStringLiteral("anterior")});

    // The payment run fails the same way and leaves its mark S|N| and an empty CartasPagamento.
    EXPECT_THROW(runPaymentLetters(*db, today, today.addDays(30), today, nowhere), word::WordError);
    EXPECT_EQ(rows(QStringLiteral("SELECT cartapagamento, cartaemitida, dataemissãocarta FROM Histórico"), {},
                   {QStringLiteral("cartapagamento"), QStringLiteral("cartaemitida"),
                    QStringLiteral("dataemissãocarta")}),
              QStringList{QStringLiteral("S|N|")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CartasPagamento")), 0);
}

// A run stopped at its second letter (Cancelar in its busy box) leaves the
// table, every mark and the data file as they were.
TEST_F(LetterRunsTest, ARunStoppedMidwayChangesNothing)
{
    db->execute(QStringLiteral("INSERT INTO CartasDespacho (Número_Processo) VALUES ('anterior')"));
    db->execute(QStringLiteral("INSERT INTO CartasPagamento (Processo) VALUES ('anterior')"));
    // Three flagged dispatches and three marked payments, so each run would write three letters.
    for (const char* key : {"PI 1", "PI 2", "PI 3"}) {
        published(QString::fromUtf8(key), 7, 13, QStringLiteral("3.1"), "S");
        const qint64 payment = action(QString::fromUtf8(key), QStringLiteral("2026-12-20"), QStringLiteral("Anuidade"),
                                      QStringLiteral("N"), 3);
        db->execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'S' WHERE Codigo = ?"), {payment});
    }
    const QString before = flags();
    const auto marks = [this] {
        return rows(QStringLiteral("SELECT cartapagamento, cartaemitida, dataemissãocarta FROM Histórico"), {},
                    {QStringLiteral("cartapagamento"), QStringLiteral("cartaemitida"), QStringLiteral("dataemissãocarta")});
    };
    const QStringList marksBefore = marks();
    const struct {
        const char* run;
        std::function<RunResult(const RunProgress&)> start;
        const char* table;
    } cases[] = {
        {"dispatch letters", [&](const RunProgress& p) { return runDispatchLetters(*db, 13, today, file, p); },
         "CartasDespacho"},
        {"payment letters",
         [&](const RunProgress& p) { return runPaymentLetters(*db, today, today.addDays(30), today, file, p); },
         "CartasPagamento"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        std::vector<std::pair<int, int>> told;
        // The callback receives the 1-based letter and the total. Returning false at letter 2 ends
        // the run with RunCancelled.
        EXPECT_THROW(c.start([&told](int letter, int letters) {
            told.emplace_back(letter, letters);
            return letter < 2;
        }),
                     RunCancelled);
        EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
        // Only the earlier 'anterior' row remains in each table.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(c.table))), 1);
        EXPECT_EQ(flags(), before);
        EXPECT_EQ(marks(), marksBefore);
        // No file exists afterwards, so the cancelled run did not leave a partial one.
        EXPECT_FALSE(QFile::exists(file));
    }
}

// A flag is written only over what this station read: another station's
// change in between is reported and left alone.
TEST_F(LetterRunsTest, FlagsAreWrittenOnlyOverWhatWasRead)
{
    const qint64 codigo = published(QStringLiteral("PI 1"), 7, 13, QStringLiteral("3.1"), "N");
    auto other = openSecond();
    // The stored flag N matches the expected N, so S is written.
    EXPECT_EQ(writeDispatchFlag(*db, codigo, QStringLiteral("N"), QStringLiteral("S")), MarkWrite::Written);
    // The second connection still expects N but reads S, so it reports Changed even though S is
    // what it wanted.
    EXPECT_EQ(writeDispatchFlag(*other, codigo, QStringLiteral("N"), QStringLiteral("S")), MarkWrite::Changed);
    // Expecting S and wanting S over a stored S reports AlreadySo.
    EXPECT_EQ(writeDispatchFlag(*other, codigo, QStringLiteral("S"), QStringLiteral("S")), MarkWrite::AlreadySo);
    other->execute(QStringLiteral("DELETE FROM ProcessosPublicados"));
    // A deleted row also reports Changed.
    EXPECT_EQ(writeDispatchFlag(*db, codigo, QStringLiteral("S"), QStringLiteral("N")), MarkWrite::Changed);

    const qint64 payment = action(QStringLiteral("PI 1"), QStringLiteral("2026-12-20"), QStringLiteral("Anuidade"),
                                  QStringLiteral("N"), 3);
    // The other connection marks the payment behind db's back.
    other->execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'S' WHERE Codigo = ?"), {payment});
    // db's expected N no longer holds, so nothing is written. Its next write, expecting S,
    // succeeds and leaves N.
    EXPECT_EQ(writePaymentMark(*db, payment, QStringLiteral("N"), QStringLiteral("S")), MarkWrite::Changed);
    EXPECT_EQ(writePaymentMark(*db, payment, QStringLiteral("S"), QStringLiteral("N")), MarkWrite::Written);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT cartapagamento FROM Histórico")).toString(), QStringLiteral("N"));
}

// The payments of the window, both ends included, marked "S" get a letter
// each, in stored order; they are marked issued; rows outside the window,
// unmarked or not payments are left alone.
TEST_F(LetterRunsTest, PaymentRunTakesTheMarkedPaymentsOfTheWindow)
{
    // A backslash in the client's name reaches the file unchanged, while the quote in the country
    // is doubled.
    fullClient(7, QStringLiteral("Cliente \\ Sete"));
    party(0, 9, QStringLiteral("Titular Nove"));
    process(QStringLiteral("PI 0101234-5"), 'P', 7, false, 9);
    db->execute(QStringLiteral("UPDATE Patentes SET Data_exame = '2027-01-02' WHERE nat_número_patente = ?"),
                {QStringLiteral("PI 0101234-5")});
    db->execute(QStringLiteral("UPDATE Clientes SET Pais_Corresp = 'B\"R' WHERE Código_Cliente = 7"));
    process(QStringLiteral("DI 6900001-2"), 'D', 7);
    const QDate from = orv::test::dmy(1, 12, 2026);
    const QDate to = orv::test::dmy(31, 12, 2026);
    const auto pay = [&](const char* key, const char* due, const char* text, int type) {
        const qint64 c = action(QString::fromUtf8(key), QString::fromUtf8(due), QString::fromUtf8(text),
                                QStringLiteral("N"), type);
        db->execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'S' WHERE Codigo = ?"), {c});
        return c;
    };
    // The window runs 01/12 to 31/12/2026, and this payment sits on its last day, which counts.
    pay("DI 6900001-2", "2026-12-31", "2º Quinquênio", 4);
    // A payment the gazette scheduled: dated as stored (a fee of the
    // register is dated by its window: see below).
    pay("PI 0101234-5", "2026-12-01", "Anuidade \"7\"", 2);
    // Outside the window, and the next row is of type 0: both stay marked and unissued after the
    // run.
    pay("PI 0101234-5", "2027-01-01", "Fora da janela", 3);
    pay("PI 0101234-5", "2026-12-10", "Não é pagamento", 0);
    // In the window but unmarked, so the run skips it.
    action(QStringLiteral("PI 0101234-5"), QStringLiteral("2026-12-15"), QStringLiteral("Sem carta"),
           QStringLiteral("N"), 1);
    // This process does not exist. The letter is still written, with only the process, date and
    // text filled.
    pay("PI 9999999-9", "2026-12-20", "Processo ausente", 2);

    // Three letters in Codigo order: the design, the window-start patent payment and the missing
    // process.
    const RunResult run = runPaymentLetters(*db, from, to, today, file);
    EXPECT_EQ(run.status, RunStatus::Generated);
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], line({"Nome_Cliente", "Contato1", "Endereço", "Bairro", "Cidade", "UF", "CEP", "País",
                              "Processo", "Pagamento", "Descrição", "Depósito", "Concessão", "Vigência",
                              "Publicação", "Exame", "Titular"}));
    EXPECT_EQ(lines[1], line({"Cliente \\ Sete", "Sr. Lima", "Rua A, 1", "Centro", "Campinas", "SP", "13000-000",
                              "B\"\"R", "DI 6900001-2", "31/12/2026", "2º Quinquênio", "06/05/2011", "08/07/2012", "",
                              "", "", ""}));
    EXPECT_EQ(lines[2], line({"Cliente \\ Sete", "Sr. Lima", "Rua A, 1", "Centro", "Campinas", "SP", "13000-000",
                              "B\"\"R", "PI 0101234-5", "01/12/2026", "Anuidade \"\"7\"\"", "04/03/2010", "", "", "",
                              "02/01/2027", "Titular Nove"}));
    EXPECT_EQ(lines[3], line({"", "", "", "", "", "", "", "", "PI 9999999-9", "20/12/2026", "Processo ausente", "",
                              "", "", "", "", ""}));
    // Issued rows become N|S|2026-12-10, and the skipped ones keep their marks.
    EXPECT_EQ(rows(QStringLiteral("SELECT Providência, cartapagamento, cartaemitida, dataemissãocarta FROM Histórico "
                                  "ORDER BY Codigo"),
                   {},
                   {QStringLiteral("Providência"), QStringLiteral("cartapagamento"), QStringLiteral("cartaemitida"),
                    QStringLiteral("dataemissãocarta")}),
              (QStringList{QStringLiteral("2º Quinquênio|N|S|2026-12-10"), QStringLiteral("Anuidade \"7\"|N|S|2026-12-10"),
                           QStringLiteral("Fora da janela|S|N|"), QStringLiteral("Não é pagamento|S|N|"),
                           QStringLiteral("Sem carta|N|N|"), QStringLiteral("Processo ausente|N|S|2026-12-10")}));
    // The table stores the date as ISO while the file shows dd/MM/yyyy. The first row is the
    // design's 2026-12-31.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT pagamento FROM CartasPagamento ORDER BY rowid")).toString(),
              QStringLiteral("2026-12-31"));
    // The letters' table holds what the data file says, the exam date too
    // (a text column, named like the patents' yes/no column).
    const QStringList letterFields = {QStringLiteral("Processo"),  QStringLiteral("pagamento"),
                                      QStringLiteral("Depósito"),  QStringLiteral("Concessão"),
                                      QStringLiteral("Vigência"),  QStringLiteral("Publicação"),
                                      QStringLiteral("Exame"),     QStringLiteral("Titular")};
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM CartasPagamento ORDER BY rowid"), {}, letterFields),
              (QStringList{QStringLiteral("DI 6900001-2|2026-12-31|06/05/2011|08/07/2012||||"),
                           QStringLiteral("PI 0101234-5|2026-12-01|04/03/2010||||02/01/2027|Titular Nove"),
                           QStringLiteral("PI 9999999-9|2026-12-20||||||")}));

    // Nothing marked any more: the letters of this run stay in the table.
    EXPECT_EQ(runPaymentLetters(*db, from, to, today, file).status, RunStatus::NoneFlagged);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CartasPagamento")), 3);
    // A window holding no payments at all gives NoRows.
    EXPECT_EQ(runPaymentLetters(*db, orv::test::dmy(1, 1, 2030), orv::test::dmy(2, 1, 2030), today, file).status,
              RunStatus::NoRows);

    // Marks the four window payments, including the type-1 row the run skipped for lacking a mark.
    // With the two rows already S, that makes six.
    setPaymentMarks(*db, from, to, QStringLiteral("S"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico WHERE cartapagamento = 'S'")), 6);
}


// A fee of the process's register is written to the letters as its window
// counted from the process's base date, as the register and the agendas
// show it: a row stored a day early, a certificate of addition whose
// patent's filing changed (its windows are that patent's), a design's
// quinquennium; the stored rows stay as they are.
TEST_F(LetterRunsTest, AFeesLetterGivesTheWindowItsRegisterShows)
{
    fullClient(7, QStringLiteral("Cliente Sete"));
    // Filed 30/11/2024, so annuity 4 runs from 30/11/2027 to 29/02/2028, since 2028 is a leap
    // year. The row stored 28/02/2028 is read as 29/02/2028.
    patent(QStringLiteral("PI 0000001-1"), QStringLiteral("PI"), 7, false, QStringLiteral("2024-11-30"));
    // PI 0000027-0, which CA 0000027-0 adds to, now filed 31/01/2020, the
    // certificate's rows still at the windows of 29/02/2020; the certificate
    // filed later.
    patent(QStringLiteral("PI 0000027-0"), QStringLiteral("PI"), 7, false, QStringLiteral("2020-01-31"));
    patent(QStringLiteral("CA 0000027-0"), QStringLiteral("CA"), 7, false, QStringLiteral("2021-06-01"));
    // The same stored number ties the certificate to its patent, so the certificate's windows
    // count from the patent's new filing, 31/01/2020.
    db->execute(QStringLiteral("UPDATE Patentes SET número_patente = '00000270' WHERE nat_número_patente IN "
                               "('PI 0000027-0', 'CA 0000027-0')"));
    design(QStringLiteral("DI 6900001-2"), 7);
    const auto pay = [&](const char* key, const char* due, const char* text, int type) {
        const qint64 c = action(QString::fromUtf8(key), QString::fromUtf8(due), QString::fromUtf8(text),
                                QStringLiteral("N"), type);
        db->execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'S' WHERE Codigo = ?"), {c});
    };
    pay("PI 0000001-1", "2028-02-28", "Anuidade  4 entre 30/11/2027 e 28/02/2028", 4);
    // This row sat at its old window's end and is written at the new end, 30/04/2022. The next row
    // sat at the old start and gets the new start, 31/01/2022.
    pay("CA 0000027-0", "2022-05-28", "Anuidade  3 entre 28/02/2022 e 28/05/2022", 3);
    pay("CA 0000027-0", "2022-02-28", "Anuidade  3 entre 28/02/2022 e 28/05/2022", 3);
    // Filed 06/05/2011: quinquennium 2 opens 06/05/2015 and is due 05/05/2016.
    pay("DI 6900001-2", "2016-05-04", "Quinquênio 2 entre 06/05/2015 e 04/05/2016", 21);

    const RunResult run =
        runPaymentLetters(*db, orv::test::dmy(1, 1, 2016), orv::test::dmy(31, 12, 2028), today, file);
    EXPECT_EQ(run.status, RunStatus::Generated);
    QStringList paid;
    for (const QString& l : fileLines().mid(1))
        paid << l.split(u'\t').mid(8, 3).join(u'|').remove(u'"');
    EXPECT_EQ(paid, (QStringList{QStringLiteral("PI 0000001-1|29/02/2028|Anuidade  4 entre 30/11/2027 e 29/02/2028"),
                                 QStringLiteral("CA 0000027-0|30/04/2022|Anuidade  3 entre 31/01/2022 e 30/04/2022"),
                                 QStringLiteral("CA 0000027-0|31/01/2022|Anuidade  3 entre 31/01/2022 e 30/04/2022"),
                                 QStringLiteral("DI 6900001-2|05/05/2016|Quinquênio 2 entre 06/05/2015 e 05/05/2016")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Processo, pagamento, Descrição FROM CartasPagamento ORDER BY rowid"), {},
                   {QStringLiteral("Processo"), QStringLiteral("pagamento"), QStringLiteral("Descrição")}),
              (QStringList{QStringLiteral("PI 0000001-1|2028-02-29|Anuidade  4 entre 30/11/2027 e 29/02/2028"),
                           QStringLiteral("CA 0000027-0|2022-04-30|Anuidade  3 entre 31/01/2022 e 30/04/2022"),
                           QStringLiteral("CA 0000027-0|2022-01-31|Anuidade  3 entre 31/01/2022 e 30/04/2022"),
                           QStringLiteral("DI 6900001-2|2016-05-05|Quinquênio 2 entre 06/05/2015 e 05/05/2016")}));
    // The run rewrites dates only in the letters. Histórico keeps its stored dates.
    EXPECT_EQ(rows(QStringLiteral("SELECT Data_Providência FROM Histórico ORDER BY Codigo"), {},
                   {QStringLiteral("Data_Providência")}),
              (QStringList{QStringLiteral("2028-02-28"), QStringLiteral("2022-05-28"), QStringLiteral("2022-02-28"),
                           QStringLiteral("2016-05-04")}));
}

// A certificate of addition's validity is the patent it adds to's where
// the office reads it for a client: the payments agenda's detail and the
// payment letters' data file give the patent's validity after its PCT
// filing moved it (saved with "Não" to its own rows).
TEST_F(LetterRunsTest, ACertificatesValidityReadsAsItsOriginalsInTheAgendaAndTheLetters)
{
    using namespace orv::processes;
    fullClient(7, QStringLiteral("Cliente Sete"));
    const QString number = QStringLiteral("00000027");
    // Stores a PI and a CA under the same number. The PI is filed 29/02/2020, the CA 01/06/2021,
    // and both have dates[3] at 29/02/2040, all through includePatent.
    for (const char* nature : {"PI", "CA"}) {
        PatentFields f;
        f.nature = QString::fromLatin1(nature);
        f.number = number;
        f.client = 7;
        f.dates[1] = orv::test::dmy(nature[0] == 'P' ? 29 : 1, nature[0] == 'P' ? 2 : 6,
                                    nature[0] == 'P' ? 2020 : 2021);
        f.dates[3] = orv::test::dmy(29, 2, 2040);
        RegistrationEntry e;
        e.nature = f.nature;
        e.number = number;
        e.today = today;
        PatentAgenda a;
        a.nature = f.nature;
        a.number = number;
        a.base = orv::test::dmy(29, 2, 2020);
        a.today = today;
        ASSERT_EQ(includePatent(*db, f, e, a), NumberCheck::Free);
    }
    const std::optional<LoadedPatent> loaded = CarregaPatente(*db, QStringLiteral("PI"), number);
    ASSERT_TRUE(loaded);
    PatentFields f = loaded->fields;
    // Resaving the PI as PCT, filed 30/11/2019, moves its dates[3] to 30/11/2039. The nullopt
    // argument passes no further choice to savePatent.
    f.pct = true;
    f.pctFiling = orv::test::dmy(30, 11, 2019);
    f.dates[3] = orv::test::dmy(30, 11, 2039);
    ASSERT_EQ(savePatent(*db, *loaded, f, std::nullopt).result, PatentSaveResult::Saved);

    // The keys are the display form of the number 00000027. The CA's detail reads the PI's
    // validity, not its own stored one.
    for (const char* key : {"PI 0000002-7", "CA 0000002-7"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(agenda::setDate(agenda::processDetails(*db, QString::fromLatin1(key)).validity),
                  QStringLiteral("30/11/2039"));
    }
    // Marks every row of tipo_histórico 3 so the run over 2021–2022 writes one letter for each
    // process.
    db->execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'S' WHERE tipo_histórico = 3"));
    ASSERT_EQ(runPaymentLetters(*db, orv::test::dmy(1, 1, 2021), orv::test::dmy(31, 12, 2022), today, file).status,
              RunStatus::Generated);
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 3);
    // Field 13 is Vigência, taken from the header line.
    EXPECT_EQ(lines[0].split(u'\t').at(13), QStringLiteral("\"Vigência\""));
    QStringList validities;
    for (const QString& l : lines.mid(1)) {
        const QStringList fields = l.split(u'\t');
        validities << QString(fields.at(8) + u'=' + fields.at(13)).remove(u'"');
    }
    // Sorted because this check does not fix the letters' order.
    validities.sort();
    EXPECT_EQ(validities, (QStringList{QStringLiteral("CA 0000002-7=30/11/2039"),
                                       QStringLiteral("PI 0000002-7=30/11/2039")}));
}

// The payments of a period are the rows whose date, as their register
// shows it, lies in it: a row stored a day early belongs to the day after;
// one whose process's filing changed with "Não" to recalculating, to the
// window counted from the new filing. The list, the marks and the letters
// choose alike.
TEST_F(LetterRunsTest, APeriodListsTheFeesItsRegisterShowsInIt)
{
    fullClient(7, QStringLiteral("Cliente Sete"));
    patent(QStringLiteral("PI 0000001-1"), QStringLiteral("PI"), 7, false, QStringLiteral("2024-11-30"));
    // Filed 30/11/2020 when its rows were made, now 15/03/2021.
    patent(QStringLiteral("PI 0000002-2"), QStringLiteral("PI"), 7, false, QStringLiteral("2021-03-15"));
    const qint64 early = action(QStringLiteral("PI 0000001-1"), QStringLiteral("2028-02-28"),
                                QStringLiteral("Anuidade  4 entre 30/11/2027 e 28/02/2028"), QStringLiteral("N"), 4);
    const qint64 moved = action(QStringLiteral("PI 0000002-2"), QStringLiteral("2023-02-28"),
                                QStringLiteral("Anuidade  3 entre 30/11/2022 e 28/02/2023"), QStringLiteral("N"), 3);
    // A payment the gazette scheduled is listed by its own date.
    const qint64 scheduled = action(QStringLiteral("PI 0000002-2"), QStringLiteral("2023-02-10"),
                                    QStringLiteral("Pagamento"), QStringLiteral("N"), 1);

    // Runs a query and collects its Codigo values in the order returned, so order matters in the
    // comparisons.
    const auto codes = [&](const QString& sql, const QVariantList& params) {
        QSqlQuery q = db->query(sql, params);
        QList<qint64> found;
        while (q.next())
            found << q.value(QStringLiteral("Codigo")).toLongLong();
        return found;
    };
    struct Case {
        QDate from, to;
        QList<qint64> codes;
    };
    const Case cases[] = {
        {orv::test::dmy(1, 2, 2028), orv::test::dmy(28, 2, 2028), {}},
        {orv::test::dmy(29, 2, 2028), orv::test::dmy(31, 3, 2028), {early}},
        {orv::test::dmy(1, 2, 2023), orv::test::dmy(28, 2, 2023), {scheduled}},
        {orv::test::dmy(15, 6, 2023), orv::test::dmy(15, 6, 2023), {moved}},
        {orv::test::dmy(1, 1, 2023), orv::test::dmy(31, 12, 2028), {early, moved, scheduled}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " " + c.to.toString(Qt::ISODate).toStdString());
        // The list paymentList builds and the marks setPaymentMarks sets must pick the same rows
        // for each period.
        const PaymentList list = paymentList(c.from, c.to);
        EXPECT_EQ(codes(list.sql, list.params), c.codes);
        // Clears every mark first, so each case sees only the marks of its own period.
        db->execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'N'"));
        setPaymentMarks(*db, c.from, c.to, QStringLiteral("S"));
        EXPECT_EQ(codes(QStringLiteral("SELECT Codigo FROM Histórico WHERE cartapagamento = 'S' ORDER BY Codigo"), {}),
                  c.codes);
    }

    // Every row marked, a run for June 2023 writes the moved row alone, in
    // its window; none for the days before the early row's.
    db->execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'S'"));
    // Only the moved row falls in June 2023, and it is written with its window date 2023-06-15.
    EXPECT_EQ(runPaymentLetters(*db, orv::test::dmy(1, 6, 2023), orv::test::dmy(30, 6, 2023), today, file).status,
              RunStatus::Generated);
    EXPECT_EQ(rows(QStringLiteral("SELECT Processo, pagamento FROM CartasPagamento ORDER BY rowid"), {},
                   {QStringLiteral("Processo"), QStringLiteral("pagamento")}),
              QStringList{QStringLiteral("PI 0000002-2|2023-06-15")});
    // The early row belongs to 29/02/2028, so a run ending on the 28th finds no rows.
    EXPECT_EQ(runPaymentLetters(*db, orv::test::dmy(1, 2, 2028), orv::test::dmy(28, 2, 2028), today, file).status,
              RunStatus::NoRows);
}

} // namespace
