/*
 * Exercises the free-letter operations against the fixture's database. includeFreeLetter builds
 * one CartasAvulsas row per process from the patent or design, its client and the typed window
 * values. A second inclusion for the same process rewrites that row, even from another connection.
 * freeLetterRecords reads rows back as text lists as long as freeLettersHeader, with embedded
 * double quotes doubled. Missing process or client data throws FreeLetterError before anything is
 * written. chooseProcess, deleteFreeLetter and clearFreeLetters work on the same rows.
 */
#include "letters/FreeLetters.h"

#include "LettersFixture.h"
#include "platform/db/Database.h"

using namespace orv;
using namespace orv::letters;

namespace {

// Every case relies on client 7 and the two processes SetUp stores: a PI patent and a DI design,
// both owned by client 7.
class FreeLettersTest : public orv::test::LettersTest {
protected:
    void SetUp() override
    {
        // The base setup runs first because the rows below are written through its database.
        LettersTest::SetUp();
        // The quotes in the name are there so records can show them doubled and chooseProcess can
        // show them as stored.
        fullClient(7, QStringLiteral("Indústria \"Ação\" Ltda"));
        patent(QStringLiteral("PI 0101234-5"), QStringLiteral("PI"), 7);
        design(QStringLiteral("DI 6900001-2"), 7);
    }
    // Only fields 0 and 3 are filled, and one of them holds quotes. today is fixed so record
    // column 22 reads 05/03/2026.
    FreeLetterInput input(const QString& processo)
    {
        FreeLetterInput in;
        in.processo = processo;
        in.codCarta = QStringLiteral("C01");
        in.campos[0] = QStringLiteral("texto \"um\"");
        in.campos[3] = QStringLiteral("quatro");
        in.escritório = QStringLiteral("Silva & Associados");
        in.today = orv::test::dmy(5, 3, 2026);
        return in;
    }
    // Counts the table directly, so it does not depend on how freeLetterRecords reads rows.
    int rows() { return count(QStringLiteral("SELECT count(*) FROM CartasAvulsas")); }
};

} // namespace

// Columns 0–7 come from the process, 8–17 from the client, 18–21 from campos, 22 from today and
// 23–31 from the process's latest data and the typed office.
TEST_F(FreeLettersTest, IncludingCopiesRegisterClientAndWindow)
{
    includeFreeLetter(*db, input(QStringLiteral("PI 0101234-5")));
    const std::vector<QStringList> records = freeLetterRecords(*db);
    ASSERT_EQ(records.size(), 1u);
    const QStringList& r = records[0];
    ASSERT_EQ(r.size(), freeLettersHeader().size());
    // The dates and "PED" come from the fixture's patent row, not from the input. A design gives
    // "REG" instead.
    EXPECT_EQ(r.mid(0, 8), (QStringList{"PI 0101234-5", "C01", "15/03/2010", "", "20/09/2011", "15/03/2030", "PED",
                                        "Indústria \"\"Ação\"\" Ltda"}));
    EXPECT_EQ(r.mid(8, 10), (QStringList{"Sr. Lima", "Rua A, 1", "Campinas", "Centro", "SP", "13000-000", "", "",
                                         "19 3333-0000", "lima@exemplo.com.br"}));
    // Unfilled campos 1 and 2 come out as empty strings, and the date is formatted dd/MM/yyyy.
    EXPECT_EQ(r.mid(18, 5), (QStringList{"texto \"\"um\"\"", "", "", "quatro", "05/03/2026"}));
    EXPECT_EQ(r.mid(23, 9), (QStringList{"Em exame", "24/01/2026", "Responder exigência", "2861", "6.1",
                                         "25/11/2025", "Silva & Associados", "Válvula \"\"rápida\"\"",
                                         "Patente de Invenção"}));
}

// Inclusion is keyed on the process: the second call replaces codCarta and campos instead of
// adding a row.
TEST_F(FreeLettersTest, IncludingAgainRewritesTheOneRow)
{
    includeFreeLetter(*db, input(QStringLiteral("PI 0101234-5")));
    FreeLetterInput again = input(QStringLiteral("PI 0101234-5"));
    again.codCarta = QStringLiteral("C02");
    again.campos[0] = QStringLiteral("novo");
    includeFreeLetter(*db, again);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(freeLetterRecords(*db)[0][1], QStringLiteral("C02"));
    EXPECT_EQ(freeLetterRecords(*db)[0][18], QStringLiteral("novo"));

    // Another workstation including the same process shares the row.
    auto second = openSecond();
    // openSecond is a second connection to the same database, and the row is still shared there.
    includeFreeLetter(*second, input(QStringLiteral("PI 0101234-5")));
    EXPECT_EQ(rows(), 1);
}

// natureDescription matches the stored nature exactly, so lowercase "pi" has no words.
TEST_F(FreeLettersTest, NatureWordsOnlyForTheLetteredNatures)
{
    EXPECT_EQ(natureDescription(QStringLiteral("CA")), QStringLiteral("Certificado de Adição"));
    EXPECT_EQ(natureDescription(QStringLiteral("MI")), QStringLiteral("Modelo Industrial"));
    EXPECT_EQ(natureDescription(QStringLiteral("MU")), QStringLiteral("Modelo de Utilidade"));
    EXPECT_EQ(natureDescription(QStringLiteral("pi")), QString()); // compared as stored
    includeFreeLetter(*db, input(QStringLiteral("DI 6900001-2")));
    // Column 31 is the nature's words and column 6 the kind. The design is the only row here, so
    // it is at index 0.
    EXPECT_EQ(freeLetterRecords(*db)[0][31], QStringLiteral("Patente de Desenho Industrial"));
    EXPECT_EQ(freeLetterRecords(*db)[0][6], QStringLiteral("REG"));

    // A numeric nature writes no words: a new row has none, an old row keeps its.
    patent(QStringLiteral("10 2015 000001-0"), QStringLiteral("10"), 7);
    // The DI row was included first, so the numeric-nature row is at index 1.
    includeFreeLetter(*db, input(QStringLiteral("10 2015 000001-0")));
    EXPECT_EQ(freeLetterRecords(*db)[1][31], QString());
    db->execute(QStringLiteral("UPDATE CartasAvulsas SET Natureza = 'Antiga' WHERE Processo = '10 2015 000001-0'"));
    // Re-including leaves Natureza alone when the nature has no words, so the hand-set 'Antiga'
    // survives.
    includeFreeLetter(*db, input(QStringLiteral("10 2015 000001-0")));
    EXPECT_EQ(freeLetterRecords(*db)[1][31], QStringLiteral("Antiga"));
}

TEST_F(FreeLettersTest, MissingDataRefusesAndWritesNothing)
{
    // Each case fails at a different check. The first has no process at all. The second is a
    // process of kind 'C'. The third has a PatentesDesenhos row but no patent record. The fourth
    // points at client 99, which is not stored. The fifth has a null client.
    process(QStringLiteral("C 123"), 'C', 7);
    db->execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, Código_Cliente) "
                               "VALUES ('PI 0555555-5', 1, 7)"));
    patent(QStringLiteral("PI 0666666-6"), QStringLiteral("PI"), 99);
    patent(QStringLiteral("PI 0777777-7"), QStringLiteral("PI"), QVariant());
    const struct {
        const char* processo;
        const char* message;
    } cases[] = {
        {"PI 9999999-9", "Processo PI 9999999-9 não encontrado !"},
        {"C 123", "não é uma patente nem um desenho industrial"},
        {"PI 0555555-5", "não encontrado no cadastro de patentes"},
        {"PI 0666666-6", "Cliente do processo PI 0666666-6 não encontrado !"},
        {"PI 0777777-7", "Cliente do processo PI 0777777-7 não encontrado !"},
    };
    for (const auto& c : cases) {
        try {
            // Reaching ADD_FAILURE means the call did not throw. Messages are matched by substring
            // because the full text includes the process.
            includeFreeLetter(*db, input(QString::fromUtf8(c.processo)));
            ADD_FAILURE() << c.processo << " was included";
        } catch (const FreeLetterError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
    // None of the five refused inclusions left a row behind.
    EXPECT_EQ(rows(), 0);
}

TEST_F(FreeLettersTest, ChoosingDeletingAndClearing)
{
    // chooseProcess gives the client's name even before a row exists, with hasRow false.
    ProcessChoice none = chooseProcess(*db, QStringLiteral("PI 0101234-5"));
    EXPECT_EQ(none.clientName, QStringLiteral("Indústria \"Ação\" Ltda"));
    EXPECT_FALSE(none.hasRow);
    includeFreeLetter(*db, input(QStringLiteral("PI 0101234-5")));
    const ProcessChoice row = chooseProcess(*db, QStringLiteral("PI 0101234-5"));
    EXPECT_TRUE(row.hasRow);
    // Values read back for the window keep their single quotes, unlike freeLetterRecords.
    EXPECT_EQ(row.campos[0], QStringLiteral("texto \"um\""));
    EXPECT_EQ(row.escritório, QStringLiteral("Silva & Associados"));
    patent(QStringLiteral("PI 0666666-6"), QStringLiteral("PI"), 99); // its client is gone
    // A process whose client is gone yields an empty name rather than throwing, unlike
    // includeFreeLetter.
    EXPECT_EQ(chooseProcess(*db, QStringLiteral("PI 0666666-6")).clientName, QString());

    // false means there was no row for that process. true means a row was removed.
    EXPECT_FALSE(deleteFreeLetter(*db, QStringLiteral("DI 6900001-2")));
    EXPECT_TRUE(deleteFreeLetter(*db, QStringLiteral("PI 0101234-5")));
    EXPECT_EQ(rows(), 0);
    includeFreeLetter(*db, input(QStringLiteral("PI 0101234-5")));
    includeFreeLetter(*db, input(QStringLiteral("DI 6900001-2")));
    // clearFreeLetters empties the table whatever processes the rows belong to.
    clearFreeLetters(*db);
    EXPECT_EQ(rows(), 0);
}
