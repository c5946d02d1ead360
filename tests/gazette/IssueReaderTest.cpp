/*
 * Tests LeRevista, which reads an issue's text out of a zip archive into the Revista table and
 * returns a ReadOutcome with a status and a titled message. The fixture builds each archive in the
 * test folder, and request turns its name into a ReadRequest with edit right and a fixed today.
 * Most tests first read a small previous issue with readPreviousIssue, so that every refusal or
 * failure can be checked to leave those Revista rows unchanged. Tests also check that the txt
 * folder holds no text files afterwards. They cover a real published issue, damaged and odd
 * inputs, encodings, date and number limits, size limits under a memory cap, and the folder's
 * permissions.
 */
#include "GazetteFixture.h"

#include "gazette/IssueReader.h"
#include "platform/text/Encoding.h"

#include <QStringEncoder>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

using namespace orv::gazette;
using orv::test::buildArchive;
using orv::test::issueText;
using orv::test::readFile;
using orv::test::writeFile;

// Caps the address space of the calling process (the child of an exit test)
// at what it holds now plus `headroom`. Without effect under AddressSanitizer,
// which reserves terabytes of shadow memory up front.
void limitMemory(rlim_t headroom)
{
#if !defined(__SANITIZE_ADDRESS__)
    // current stays 0 if /proc/self/status cannot be opened, and the cap is then the headroom
    // alone.
    rlim_t current = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        unsigned long kb = 0;
        while (std::fgets(line, sizeof line, status)) {
            // Only the VmSize line matches the literal prefix, and its value is in kB. Example:
            // 300000 kB gives 307200000 bytes; with 256 MB of headroom (268435456 bytes) the cap
            // becomes 575635456 bytes.
            if (std::sscanf(line, "VmSize: %lu kB", &kb) == 1)
                current = rlim_t(kb) * 1024;
        }
        std::fclose(status);
    }
    // The soft and hard limits are set to the same value, so the child cannot raise the cap again.
    const rlimit limit{current + headroom, current + headroom};
    setrlimit(RLIMIT_AS, &limit);
#else
    (void)headroom;
#endif
}

class IssueReaderTest : public orv::test::GazetteTest {
protected:
    // Every reading here starts from an archive in dir, with the fixture's txt folder, edit right
    // granted and Today. Tests change single fields of the returned request afterwards to try
    // other cases.
    ReadRequest request(const QString& archiveName) const
    {
        ReadRequest r;
        r.archivePath = dir.filePath(archiveName);
        r.txtFolder = txtFolder();
        r.editRight = true;
        r.today = Today;
        return r;
    }

    // The day the readings take as today: issue dates up to 31/12/2026 are read.
    static inline const QDate Today{2025, 11, 10};

    // An archive holding one text file.
    QString archive(const QString& name, const QByteArray& entryName, const QByteArray& text)
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(buildArchive(dir.filePath(name), {{entryName, text}}));
        return name;
    }

    // A previous issue of two items in Revista.
    QStringList readPreviousIssue()
    {
        // The header number 2000 matches the archive name P2000, so no confirmation of the number
        // is asked.
        const QString name = archive(QStringLiteral("P2000.zip"), "P2000.txt",
                                     issueText({"No 2000 de 01/02/2009", "(Cd) 1.1", "(21) PI 0000001-1",
                                                "(Cd) 2.1", "(21) PI 0000002-2"})
                                         .toUtf8());
        const ReadOutcome outcome = LeRevista(*db, request(name));
        EXPECT_EQ(outcome.status, ReadStatus::Done) << outcome.message.text.toStdString();
        // These two rows are what later refusals compare revista() against to show the previous
        // issue survived.
        const QStringList rows = revista();
        EXPECT_EQ(rows.size(), 2);
        return rows;
    }
};

// Reads a real published issue of 3545 items and checks every stored item against the dispatches
// listed in the matching XML.
TEST_F(IssueReaderTest, TheRealIssueAsInpiPublishedIt)
{
    const QString text = orv::test::realIssuePath();
    const QString xml = orv::test::sharedFixture(QStringLiteral("rpi/Patente_2861_04112025.xml"));
    // Both fixture files are optional; without either one the test is skipped instead of failing.
    if (text.isEmpty() || xml.isEmpty())
        GTEST_SKIP() << "gazette fixture not present";
    const QByteArray bytes = readFile(text);
    const QString name = archive(QStringLiteral("P2861.zip"), "p2861.txt", bytes);
    // Data files of the letters and stale texts go; other files stay.
    ASSERT_TRUE(writeFile(txtFolder() + QStringLiteral("/CartasDespacho.txt"), "x"));
    ASSERT_TRUE(writeFile(txtFolder() + QStringLiteral("/VELHO.TXT"), "x"));
    ASSERT_TRUE(writeFile(txtFolder() + QStringLiteral("/modelo.doc"), "x"));

    int lastDone = 0;
    int lastTotal = 0;
    // The progress callback must count up by one on every call; its last done and total are then
    // both the item count.
    const ReadOutcome outcome = LeRevista(*db, request(name), [&](int done, int total) {
        EXPECT_EQ(done, lastDone + 1);
        lastDone = done;
        lastTotal = total;
    });
    ASSERT_EQ(outcome.status, ReadStatus::Done) << outcome.message.text.toStdString();
    EXPECT_EQ(outcome.message.text, QStringLiteral("Final de Leitura"));
    EXPECT_EQ(outcome.message.title, QStringLiteral("Leitura de Revista"));
    EXPECT_EQ(outcome.NumRevista, QStringLiteral("P2861"));
    EXPECT_EQ(outcome.DataRevista, QDate(2025, 11, 4));
    EXPECT_EQ(outcome.items, 3545);
    EXPECT_EQ(lastDone, 3545);
    EXPECT_EQ(lastTotal, 3545);
    EXPECT_TRUE(textFilesLeft().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(txtFolder() + QStringLiteral("/modelo.doc")));

    // Every item against what INPI's XML says of it: the same process
    // numbers and codes, each as often.
    std::map<std::pair<QString, QString>, int> expected = orv::test::xmlDispatches(xml);
    // expected counts each (process number, code) pair. Each stored row uses up one count, so a
    // pair stored more often than the XML lists it fails once its count has reached zero.
    ASSERT_FALSE(expected.empty());
    QSqlQuery q = db->query(QStringLiteral("SELECT OrdemProc, NumRevista, DataRevista, pat_ped, Despacho "
                                           "FROM Revista ORDER BY OrdemProc"));
    int order = 0;
    int unmatched = 0;
    while (q.next()) {
        ++order;
        // OrdemProc must run 1, 2, 3, … with no gap, in the same order as the query.
        ASSERT_EQ(q.value(0).toInt(), order);
        ASSERT_EQ(q.value(1).toString(), QStringLiteral("P2861"));
        ASSERT_EQ(q.value(2).toString(), QStringLiteral("2025-11-04"));
        const auto found = expected.find({q.value(3).toString(), q.value(4).toString()});
        if (found == expected.end() || found->second == 0) {
            ADD_FAILURE() << "item " << order << ": " << q.value(3).toString().toStdString() << " "
                          << q.value(4).toString().toStdString() << " is not in the XML";
            // Stops after six mismatches, so a broken reading does not flood the output with
            // thousands of failures.
            if (++unmatched > 5)
                break;
            continue;
        }
        --found->second;
    }
    EXPECT_EQ(order, 3545);

    // The file's last line is a real complement of the last item.
    const QString lastLine = splitLines(orv::text::decodeUtf8OrCp1252(bytes)).last();
    // The real file ends in a complement line. Its 5-character "(co) " prefix is absent from the
    // complemento column but present in texto, where each line ends in CR LF.
    ASSERT_TRUE(lastLine.startsWith(QLatin1String("(co) ")));
    const QVariant lastText = db->scalar(QStringLiteral("SELECT texto FROM Revista WHERE OrdemProc = 3545"));
    EXPECT_TRUE(lastText.toString().endsWith(lastLine + QStringLiteral("\r\n")));
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT complemento FROM Revista WHERE OrdemProc = 3545"))
                    .toString()
                    .endsWith(lastLine.mid(5)));
    // The repeated header and the bar are in no item.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Revista WHERE instr(texto, 'No 2861 de') > 0 "
                                        "OR instr(char(10) || texto, char(10) || '|' || char(13)) > 0"))
                  .toInt(),
              0);
    // The first item's text starts at its own code line, with nothing from the header before it.
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT texto FROM Revista WHERE OrdemProc = 1"))
                    .toString()
                    .startsWith(QLatin1String("(Cd) PR - Nulidades\r\n")));
}

// The real issue cut short, or with a stray byte: only a whole issue is
// read, and an odd byte spoils only its own item.
TEST_F(IssueReaderTest, TheRealIssueCutShortOrWithAnOddByte)
{
    const QString path = orv::test::realIssuePath();
    if (path.isEmpty())
        GTEST_SKIP() << "gazette fixture not present";
    const QByteArray clean = readFile(path);
    // The previous issue is read first so that the refused reading below can be shown to keep it.
    const QStringList previous = readPreviousIssue();
    const auto read = [this](const QByteArray& bytes) {
        return LeRevista(*db, request(archive(QStringLiteral("P2861.zip"), "P2861.txt", bytes)));
    };

    // Cut inside the two-byte "ã" of its last word: refused, saying so.
    ASSERT_TRUE(clean.endsWith("\xC3\xA3o.\r\n"));
    // The clean file ends C3 A3 'o' '.' CR LF (six bytes). Chopping five leaves only the lead byte
    // C3, so the text ends in the middle of a character.
    ReadOutcome outcome = read(clean.chopped(5));
    EXPECT_EQ(outcome.status, ReadStatus::CutShort);
    EXPECT_EQ(outcome.message.text,
              QStringLiteral("O arquivo P2861.txt está incompleto: termina no meio de um caractere UTF-8, como um "
                             "arquivo cortado ao ser copiado ou baixado.\n\n"
                             "A revista não foi lida; a revista anterior foi mantida."));
    EXPECT_EQ(outcome.message.title, QStringLiteral("Leitura de Revista"));
    EXPECT_EQ(outcome.message.icon, orv::ui::Icon::Critical);
    // CutShort leaves Revista as it was and still empties the txt folder.
    EXPECT_EQ(revista(), previous);
    EXPECT_TRUE(textFilesLeft().isEmpty());

    // A stray Windows-1252 dash (0x96) in a title line that holds accents:
    // of all the items stored, that one's text alone differs from the clean
    // bytes' reading.
    const qsizetype title = clean.indexOf("(54) PROTE\xC3\x8DNA QUIM\xC3\x89RICA");
    ASSERT_GT(title, 0);
    outcome = read(clean.left(title + 5) + "\x96" + clean.mid(title + 5));
    ASSERT_EQ(outcome.status, ReadStatus::Done) << outcome.message.text.toStdString();
    // The clean bytes parsed directly give the reference texts; rows are compared with them
    // position by position, in OrdemProc order.
    const IssueText whole = parseIssueBytes(clean);
    QSqlQuery q = db->query(QStringLiteral("SELECT OrdemProc, texto, Título FROM Revista ORDER BY OrdemProc"));
    std::size_t rows = 0;
    QStringList differing;
    while (q.next()) {
        ASSERT_LT(rows, whole.items.size());
        if (q.value(1).toString() != whole.items[rows++].texto)
            differing << q.value(2).toString();
    }
    EXPECT_EQ(rows, whole.items.size());
    // Exactly one item differs. The expected prefix shows that this whole item took the
    // single-byte reading while every other item kept its UTF-8 text.
    ASSERT_EQ(differing.size(), 1);
    EXPECT_TRUE(differing[0].startsWith(QStringLiteral("–PROTEÃNA QUIMÃ‰RICA"))) << differing[0].toStdString();
}

// The header "No. 2001 08/02/2009", with a dot and no "de", still gives the issue's date. Reading
// it removes both rows of the previous issue.
TEST_F(IssueReaderTest, ANewIssueReplacesThePreviousOne)
{
    readPreviousIssue();
    const QString name = archive(QStringLiteral("P2001.zip"), "p2001.txt",
                                 issueText({"No. 2001 08/02/2009", "(Cd) 3.1", "(11) PI 0000003-3", "(Cd) 3.2",
                                            "(11) PI 0000004-4", "(Cd) 16.1", "(11) PI 0000005-5"})
                                     .toUtf8());
    const ReadOutcome outcome = LeRevista(*db, request(name));
    ASSERT_EQ(outcome.status, ReadStatus::Done);
    // Each row lists order, issue number, ISO date, code and the process number taken from the
    // item's (11) line.
    EXPECT_EQ(revista(), (QStringList{"1 P2001 2009-02-08 3.1 PI 0000003-3", "2 P2001 2009-02-08 3.2 PI 0000004-4",
                                      "3 P2001 2009-02-08 16.1 PI 0000005-5"}));
}

// The temporary trigger aborts the insert of the third item. The two new items already inserted
// must not remain, and the previous issue must stay whole.
TEST_F(IssueReaderTest, AFailureWhileStoringKeepsThePreviousIssueWhole)
{
    const QStringList previous = readPreviousIssue();
    // The engine refuses the third item of the new issue.
    db->execute(QStringLiteral("CREATE TEMP TRIGGER refuse_third BEFORE INSERT ON main.Revista "
                               "WHEN NEW.OrdemProc = 3 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    const QString name = archive(QStringLiteral("P2001.zip"), "P2001.txt",
                                 issueText({"No 2001 de 08/02/2009", "(Cd) 3.1", "(Cd) 3.2", "(Cd) 3.3",
                                            "(Cd) 3.4"})
                                     .toUtf8());
    const ReadOutcome outcome = LeRevista(*db, request(name));
    EXPECT_EQ(outcome.status, ReadStatus::DatabaseError);
    EXPECT_EQ(outcome.message.icon, orv::ui::Icon::Critical);
    EXPECT_TRUE(outcome.message.text.contains(QStringLiteral("a revista anterior foi mantida")));
    EXPECT_EQ(revista(), previous);
    EXPECT_TRUE(textFilesLeft().isEmpty());
}

TEST_F(IssueReaderTest, WhatCannotBeReadLeavesTheIssueAsItWas)
{
    // Each case rebuilds P2002.zip and puts CartasDespacho.txt back, so every refusal is
    // separately shown to keep Revista and still empty the txt folder.
    const QStringList previous = readPreviousIssue();
    const QByteArray issue = issueText({"No 2002 de 15/02/2009", "(Cd) 3.1"}).toUtf8();
    const auto utf16 = [&issue](QStringConverter::Flags flags) {
        return QByteArray(QStringEncoder(QStringConverter::Utf16LE, flags).encode(QString::fromUtf8(issue)));
    };
    struct Case {
        const char* what;
        // An empty entry list stands for a file that starts like a zip but cannot be unpacked.
        std::vector<orv::test::TestEntry> entries; // empty: a damaged file
        ReadStatus status;
        const char* said; // part of the message
    };
    // In the last case, UTF-16LE stores each ASCII character as two bytes, one of them zero. The
    // 33-character issue therefore takes 66 bytes, of which 33 are null, as the expected message
    // states.
    const Case cases[] = {
        {"no text file", {{"Patente_2002.xml", "<revista/>"}, {"leiame.pdf", "%PDF"}}, ReadStatus::NoText,
         "não contém o texto da revista"},
        {"damaged archive", {}, ReadStatus::UnzipFailed, "Não foi possível descompactar o arquivo P2002.zip"},
        {"not an issue", {{"P2002.txt", "Lista de compras\r\narroz\r\n"}}, ReadStatus::NotAnIssue,
         "não é uma Revista de Patentes do INPI"},
        {"empty text", {{"P2002.txt", ""}}, ReadStatus::NotAnIssue, "nenhum despacho"},
        {"no issue date", {{"P2002.txt", "Revista de Patentes\r\n(Cd) 3.1\r\n"}}, ReadStatus::NoIssueDate,
         "Usar Data da Revista digitada manualmente"},
        {"header without a date", {{"P2002.txt", "No 2002 de 31/02/2009\r\n(Cd) 3.1\r\n"}}, ReadStatus::NoIssueDate,
         "digite a data"},
        {"entry outside the folder only", {{"../P2002.txt", issue}}, ReadStatus::UnzipFailed, "recusada"},
        {"cut inside a character",
         {{"P2002.txt",
           issue + QString::fromUtf8("(71) JOSÉ DA CONCEIÇÃO\r\n(Cd) 3.2\r\n(71) IRM").toUtf8() + "\xC3"}},
         ReadStatus::CutShort,
         "O arquivo P2002.txt está incompleto: termina no meio de um caractere UTF-8, como um arquivo cortado ao ser "
         "copiado ou baixado."},
        {"UTF-16 cut inside a character", {{"P2002.txt", utf16(QStringConverter::Flag::WriteBom).chopped(1)}},
         ReadStatus::CutShort, "termina no meio de um caractere UTF-16"},
        {"UTF-16 without its byte-order mark", {{"P2002.txt", utf16(QStringConverter::Flag::Default)}},
         ReadStatus::NotText,
         "O arquivo P2002.txt não é um texto em UTF-8 nem em Windows-1252: 33 de seus 66 bytes são nulos."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("P2002.zip"));
        // The archive is removed first, so no earlier case's archive can be read by mistake.
        QFile::remove(path);
        if (c.entries.empty())
            ASSERT_TRUE(writeFile(path, QByteArrayLiteral("PK\x03\x04 not really a zip")));
        else
            ASSERT_TRUE(buildArchive(path, c.entries));
        ASSERT_TRUE(writeFile(txtFolder() + QStringLiteral("/CartasDespacho.txt"), "x"));

        const ReadOutcome outcome = LeRevista(*db, request(QStringLiteral("P2002.zip")));
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_TRUE(outcome.message.text.contains(QString::fromUtf8(c.said))) << outcome.message.text.toStdString();
        // Every refusal in the table also says that the issue was not read, whatever its status.
        EXPECT_TRUE(outcome.message.text.contains(QStringLiteral("A revista não foi lida")));
        EXPECT_EQ(outcome.message.title, QStringLiteral("Leitura de Revista"));
        EXPECT_NE(outcome.message.icon, orv::ui::Icon::None);
        EXPECT_EQ(revista(), previous);
        EXPECT_TRUE(textFilesLeft().isEmpty());
    }
    // The "../P2002.txt" case must not have written anything into dir, the folder above the txt
    // folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("P2002.txt")))); // nothing escaped the folder
}

// Only the issue's text entry is unpacked. The "../fora.doc" entry is neither written outside nor
// warned about, and the txt folder is empty after a successful reading too.
TEST_F(IssueReaderTest, OnlyTheIssueTextIsUnpacked)
{
    ASSERT_TRUE(buildArchive(dir.filePath(QStringLiteral("P2003.zip")),
                             {{"../fora.doc", "x"},
                              {"modelo.doc", "x"},
                              {"leiame.txt", "Leia-me\r\n"},
                              {"P2003.txt", issueText({"No 2003 de 22/02/2009", "(Cd) 3.1"}).toUtf8()}}));
    const ReadOutcome outcome = LeRevista(*db, request(QStringLiteral("P2003.zip")));
    EXPECT_EQ(outcome.status, ReadStatus::Done);
    // An entry the reading never touches gives no warning.
    EXPECT_TRUE(outcome.unzipWarning.isEmpty()) << outcome.unzipWarning.toStdString();
    // "(null)" is how revista() shows an item that has no process number line.
    EXPECT_EQ(revista(), QStringList{"1 P2003 2009-02-22 3.1 (null)"});
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("fora.doc"))));
    EXPECT_TRUE(QDir(txtFolder()).entryList(QDir::Files).isEmpty());
}

// The entry named after the archive is chosen even inside a subfolder and with an upper-case
// extension, over texts that sort before and after it. The "RPI 2004 de" header form is accepted.
TEST_F(IssueReaderTest, TheTextNamedLikeTheArchiveIsPreferred)
{
    ASSERT_TRUE(buildArchive(dir.filePath(QStringLiteral("P2004.zip")),
                             {{"aaa-leiame.txt", "Leia-me\r\n"},
                              {"pasta/P2004.TXT", issueText({"RPI 2004 de 01/03/2009", "(Cd) 3.1"}).toUtf8()},
                              {"zzz.txt", "Outro\r\n"}}));
    const ReadOutcome outcome = LeRevista(*db, request(QStringLiteral("P2004.zip")));
    ASSERT_EQ(outcome.status, ReadStatus::Done) << outcome.message.text.toStdString();
    EXPECT_EQ(revista(), QStringList{"1 P2004 2009-03-01 3.1 (null)"});
}

// With a typed date the archive rpiP2005.zip is stored as P2005: the "rpi" in front of the name is
// not part of the number.
TEST_F(IssueReaderTest, TheTypedDate)
{
    const QString name = archive(QStringLiteral("rpiP2005.zip"), "P2005.txt",
                                 issueText({"No 1999 de 01/01/2009", "(Cd) 3.1"}).toUtf8());
    ReadRequest typed = request(name);
    typed.typedDate = true;
    typed.typedIssueDate = QDate(2009, 3, 8);
    // The header is not examined: the number comes from the archive's name.
    ReadOutcome outcome = LeRevista(*db, typed);
    ASSERT_EQ(outcome.status, ReadStatus::Done);
    EXPECT_EQ(revista(), QStringList{"1 P2005 2009-03-08 3.1 (null)"});

    // A text without a known header reads with a typed date.
    const QString plain = archive(QStringLiteral("P2006.zip"), "P2006.txt",
                                  issueText({"Revista da Propriedade Industrial", "(Cd) 3.2"}).toUtf8());
    typed = request(plain);
    typed.typedDate = true;
    typed.typedIssueDate = QDate(2009, 3, 15);
    outcome = LeRevista(*db, typed);
    ASSERT_EQ(outcome.status, ReadStatus::Done);
    EXPECT_EQ(revista(), QStringList{"1 P2006 2009-03-15 3.2 (null)"});

    // An invalid (null) typed date is refused and leaves the P2006 reading in place.
    typed.typedIssueDate = QDate();
    outcome = LeRevista(*db, typed);
    EXPECT_EQ(outcome.status, ReadStatus::BadTypedDate);
    EXPECT_EQ(outcome.message.text, QStringLiteral("Data da Revista inválida !"));
    EXPECT_EQ(revista(), QStringList{"1 P2006 2009-03-15 3.2 (null)"});
}

// The same items in seven encodings and line ends must all store identical text. LF-only input is
// stored with CR LF, and a leading byte-order mark never reaches the item.
TEST_F(IssueReaderTest, OldAndNewEncodingsAndLineEnds)
{
    const QString text = issueText({"No 2007 de 15/03/2009", "(Cd) 3.1", "(71) JOSÉ DA CONCEIÇÃO (BR/SP)"});
    const auto encoded = [&text](QStringConverter::Encoding encoding) {
        return QByteArray(QStringEncoder(encoding, QStringConverter::Flag::WriteBom).encode(text));
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8, CR LF", text.toUtf8()},
        {"Windows-1252, CR LF", orv::text::toCp1252(text)},
        {"UTF-8, LF", QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8()},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16LE with its byte-order mark", encoded(QStringConverter::Utf16LE)},
        {"UTF-16BE with its byte-order mark", encoded(QStringConverter::Utf16BE)},
        {"UTF-32BE with its byte-order mark", encoded(QStringConverter::Utf32BE)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = archive(QStringLiteral("P2007.zip"), "P2007.txt", c.bytes);
        const ReadOutcome outcome = LeRevista(*db, request(name));
        ASSERT_EQ(outcome.status, ReadStatus::Done) << outcome.message.text.toStdString();
        EXPECT_EQ(outcome.NumRevista, QStringLiteral("P2007"));
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT Depositante FROM Revista")).toString(),
                  QStringLiteral("JOSÉ DA CONCEIÇÃO (BR/SP)"));
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT texto FROM Revista")).toString(),
                  QStringLiteral("(Cd) 3.1\r\n(71) JOSÉ DA CONCEIÇÃO (BR/SP)\r\n"));
    }
}

// Refusals made before any work begins leave even CartasDespacho.txt in the txt folder, unlike the
// later failures, which empty it.
TEST_F(IssueReaderTest, RefusedBeforeAnythingIsTouched)
{
    const QStringList previous = readPreviousIssue();
    ASSERT_TRUE(writeFile(txtFolder() + QStringLiteral("/CartasDespacho.txt"), "x"));
    const QString name = archive(QStringLiteral("P2008.zip"), "P2008.txt",
                                 issueText({"No 2008 de 22/03/2009", "(Cd) 3.1"}).toUtf8());
    ReadRequest noRight = request(name);
    noRight.editRight = false;
    ReadOutcome outcome = LeRevista(*db, noRight);
    EXPECT_EQ(outcome.status, ReadStatus::NoRight);
    EXPECT_EQ(outcome.message.text, QStringLiteral("Acesso não autorizado !"));
    EXPECT_EQ(outcome.message.title, QStringLiteral("Leitura de Revistas"));

    ReadRequest badName = request(QStringLiteral("P2008.rar"));
    outcome = LeRevista(*db, badName);
    EXPECT_EQ(outcome.status, ReadStatus::BadArchiveName);
    EXPECT_EQ(outcome.message.text, QStringLiteral("Arquivo não é de Revista do INPI (Pxxxx.zip) !"));
    EXPECT_EQ(outcome.message.title, QStringLiteral("Leitura de Revista INPI"));
    EXPECT_EQ(outcome.message.icon, orv::ui::Icon::Critical);
    // The name P2008.zip itself is acceptable, so only the .rar name caused the refusal.
    EXPECT_FALSE(archiveNameRefusal(dir.filePath(name)).has_value());

    EXPECT_EQ(revista(), previous);
    EXPECT_EQ(textFilesLeft(), QStringList{"CartasDespacho.txt"});
}

TEST_F(IssueReaderTest, AHugeIssueIsRefusedWithinBoundedMemory)
{
    const QStringList previous = readPreviousIssue();
    const struct {
        const char* what;
        qsizetype textBytes;
        const char* said; // part of the message (a regular expression)
    } cases[] = {
        {"120 MB of items", qsizetype(120) << 20, "o texto tem 120,0 MB"},
        {"three million items in 30 MB", qsizetype(30) << 20, "mais de 120.000 despachos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Kept in an inner block so the large text is released before the reading starts.
            const QByteArray line("(Cd) 1.1\r\n");
            const QByteArray text =
                QByteArray("No 2009 de 29/03/2009\r\n") + line.repeated(c.textBytes / line.size());
            ASSERT_TRUE(buildArchive(dir.filePath(QStringLiteral("P2009.zip")), {{"P2009.txt", text}}));
        }
        // The reading runs in a child process whose memory is capped: running
        // out of it there kills the child instead of the test.
        EXPECT_EXIT(
            {
                limitMemory(rlim_t(256) << 20);
                const ReadOutcome outcome = LeRevista(*db, request(QStringLiteral("P2009.zip")));
                std::fputs(outcome.message.text.toUtf8().constData(), stderr);
                _exit(int(outcome.status));
            },
            testing::ExitedWithCode(int(ReadStatus::TooLarge)), c.said);
        // Checked in the parent after the child has exited: the refused reading left the previous
        // issue in place.
        EXPECT_EQ(revista(), previous);
        EXPECT_TRUE(textFilesLeft().isEmpty());
    }
}

// Limits of a header and a dispatch code. A number must have 1 to 5 digits, and the date must be
// from 01/01/1970 to the end of the year after today (2025 gives 31/12/2026). A date that does not
// exist is NoIssueDate rather than BadHeader.
TEST_F(IssueReaderTest, WhatAHeaderAndACodeMayBe)
{
    const QStringList previous = readPreviousIssue();
    const struct {
        const char* what;
        QByteArray header;
        QByteArray item; // the lines after the header
        ReadStatus status;
        const char* said; // part of the message
    } cases[] = {
        {"a number of twenty digits", "No 12345678901234567890 de 04/11/2025", "(Cd) 3.1", ReadStatus::BadHeader,
         "traz o número 12345678901234567890: o número de uma revista tem de 1 a 5 algarismos"},
        {"a number of six digits", "No 123456 de 04/11/2025", "(Cd) 3.1", ReadStatus::BadHeader, "1 a 5 algarismos"},
        {"the year 1", "No 2010 de 01/01/0001", "(Cd) 3.1", ReadStatus::BadHeader,
         "A data da revista, 01/01/0001, está fora do intervalo aceito (01/01/1970 a 31/12/"},
        {"before 1970", "No 2010 de 31/12/1969", "(Cd) 3.1", ReadStatus::BadHeader, "fora do intervalo"},
        {"a date no calendar has", "No 2875 de 31/02/2025", "(Cd) 3.1", ReadStatus::NoIssueDate,
         "(\"No 2875 de 31/02/2025\") traz a data 31/02/2025, que não existe"},
        {"the 29th of February of a common year", "RPI 2010 de 29/02/2025", "(Cd) 3.1", ReadStatus::NoIssueDate,
         "traz a data 29/02/2025, que não existe"},
        {"after next year", "No 2010 de 01/01/2027", "(Cd) 3.1", ReadStatus::BadHeader,
         "fora do intervalo aceito (01/01/1970 a 31/12/2026)"},
        {"an appeal's code longer than the field", "No 2010 de 04/11/2025",
         "(Cd) 3.1\r\n(Cd) PR - Recursos\r\n(11) PI 0000009-9\r\n(co) Recurso conhecido [123456789.123456789]",
         ReadStatus::CodeTooLong,
         "O item 2 (PI 0000009-9) da revista traz o código de despacho 123456789.123456789, mais longo que os 8 "
         "caracteres do campo Despacho"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The header and lines are written raw, ending in CR LF, so each header is tried exactly
        // as given.
        const QString name = archive(QStringLiteral("P2010.zip"), "P2010.txt", c.header + "\r\n" + c.item + "\r\n");
        const ReadOutcome outcome = LeRevista(*db, request(name));
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_TRUE(outcome.message.text.contains(QString::fromUtf8(c.said))) << outcome.message.text.toStdString();
        EXPECT_TRUE(outcome.message.text.contains(QStringLiteral("A revista não foi lida")));
        EXPECT_EQ(revista(), previous);
    }

    // A typed date is held to the same years.
    ReadRequest typed = request(archive(QStringLiteral("P2010.zip"), "P2010.txt", "Revista\r\n(Cd) 3.1\r\n"));
    typed.typedDate = true;
    // Year 1 is outside the same 1970-to-next-year range that headers are held to.
    typed.typedIssueDate = QDate(1, 1, 1);
    const ReadOutcome outcome = LeRevista(*db, typed);
    EXPECT_EQ(outcome.status, ReadStatus::BadTypedDate);
    EXPECT_TRUE(outcome.message.text.contains(QStringLiteral("fora do intervalo"))) << outcome.message.text.toStdString();
    EXPECT_EQ(revista(), previous);

    // The last day of the year after the request's today is still read.
    typed.typedIssueDate = QDate(2026, 12, 31);
    // 31/12/2026 is the last day accepted when today is 10/11/2025.
    EXPECT_EQ(LeRevista(*db, typed).status, ReadStatus::Done);
}

TEST_F(IssueReaderTest, TheTxtFolderMadeAnewIsTheOfficesWhateverTheUmask)
{
    // The txt folder is removed so that the reading has to create it again.
    ASSERT_TRUE(QDir(txtFolder()).removeRecursively());
    const QString name = archive(QStringLiteral("P2000.zip"), "P2000.txt",
                                 issueText({"No 2000 de 01/02/2009", "(Cd) 1.1"}).toUtf8());
    // Umask 022 would strip group write. The expected 02770 (setgid plus rwx for owner and group,
    // nothing for others) shows that the mode is set explicitly; the old umask is restored right
    // after the reading.
    const mode_t previous = ::umask(022);
    const ReadOutcome outcome = LeRevista(*db, request(name));
    ::umask(previous);

    ASSERT_EQ(outcome.status, ReadStatus::Done) << outcome.message.text.toStdString();
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(txtFolder()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(02770)) << std::oct << (st.st_mode & 07777);
}

// The header's 9999 differs from the archive's P3000. confirmNumber is asked exactly once, and a
// "no" gives Declined with an empty message and leaves Revista untouched.
TEST_F(IssueReaderTest, AHeaderNumberUnlikeTheArchivesIsAskedFirst)
{
    const QStringList previous = readPreviousIssue();
    const QString name =
        archive(QStringLiteral("P3000.zip"), "P3000.txt", issueText({"No 9999 de 04/11/2025", "(Cd) 3.1"}).toUtf8());
    QList<orv::ui::Message> asked;
    ReadRequest r = request(name);
    r.confirmNumber = [&asked](const orv::ui::Message& question) {
        asked << question;
        return false;
    };
    ReadOutcome outcome = LeRevista(*db, r);
    EXPECT_EQ(outcome.status, ReadStatus::Declined);
    EXPECT_TRUE(outcome.message.text.isEmpty());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, QStringLiteral("O arquivo P3000.zip traz no cabeçalho a revista P9999 (\"No 9999 de "
                                            "04/11/2025\"), não a P3000.\n\nLê a revista como P9999 ?"));
    EXPECT_EQ(asked[0].buttons, orv::ui::Buttons::YesNo);
    EXPECT_EQ(asked[0].title, QStringLiteral("Leitura de Revista"));
    EXPECT_EQ(revista(), previous);
    EXPECT_TRUE(textFilesLeft().isEmpty());

    // Nobody to ask: not read either.
    EXPECT_EQ(LeRevista(*db, request(name)).status, ReadStatus::Declined);
    EXPECT_EQ(revista(), previous);

    // Answering yes reads the issue under the header's number, P9999.
    r.confirmNumber = [](const orv::ui::Message&) { return true; };
    outcome = LeRevista(*db, r);
    ASSERT_EQ(outcome.status, ReadStatus::Done) << outcome.message.text.toStdString();
    EXPECT_EQ(revista(), QStringList{"1 P9999 2025-11-04 3.1 (null)"});
}

TEST_F(IssueReaderTest, NoControlCharacterReachesRevista)
{
    // The explicit length 74 covers the whole literal, so the bytes after the embedded NUL are
    // kept; without it the array would stop at the NUL.
    const QString name = archive(QStringLiteral("P2011.zip"), "P2011.txt",
                                 QByteArray("No 2011 de 04/11/2025\r\n(Cd) 3.1\r\n(71) ACME\x00 LTDA\x02\r\n"
                                            "(co) Prazo\tde 60 dias\r\n",
                                            74));
    ASSERT_EQ(LeRevista(*db, request(name)).status, ReadStatus::Done);
    // NUL and 0x02 are dropped from the stored fields, while the tab in the complement is kept.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Depositante FROM Revista")).toString(), QStringLiteral("ACME LTDA"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT complemento FROM Revista")).toString(),
              QStringLiteral("Prazo\tde 60 dias"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Revista WHERE instr(texto, char(0)) > 0 "
                                        "OR instr(Depositante, char(0)) > 0 OR instr(texto, char(2)) > 0"))
                  .toInt(),
              0);
}

} // namespace
