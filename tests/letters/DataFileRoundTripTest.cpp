// Every letters' data file read back as the word processor reads it: a text
// holding a double quote, a comma, a semicolon and a line break, in every
// text column, keeps every record at the header's width and comes back
// equal.
#include "letters/FreeLetters.h"
#include "letters/LetterDocuments.h"
#include "letters/LetterRuns.h"

#include "LettersFixture.h"
#include "platform/word/MergeDataFile.h"
#include "support/MergeFileRecords.h"

#include <QDir>

// Lets gtest print QString values in failure messages as quoted text. It is defined in the global
// namespace, where QString lives, so argument-dependent lookup finds it.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace orv;
using namespace orv::letters;
using orv::test::mergeFileRecords;

namespace {

// A different text for each column, so that a shifted column shows.
QString hostile(const QString& column)
{
    // The text carries a quote, a comma, a semicolon, a CRLF line break and a doubled quote. The
    // column name in front makes each column's value different.
    return column + QStringLiteral(" \"aspas\", vírgula; ponto e vírgula\r\nlinha \"\" 2");
}

class DataFileRoundTripTest : public orv::test::LettersTest {
protected:
    void SetUp() override
    {
        LettersTest::SetUp();
        // The data file is written under a txt subfolder, which must exist before any writer runs.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("txt")));
        file = dir.filePath(QStringLiteral("txt/Cartas.txt"));
    }

    // A client whose every correspondence column is hostile; the mail
    // columns as the letters write them.
    QStringList hostileClient(int code)
    {
        // The eight mail columns in the order the dispatch and payment records start with; the
        // returned values are those records' first eight fields.
        const QStringList columns{QStringLiteral("Nome_Cliente"),   QStringLiteral("Contato1"),
                                  QStringLiteral("Ender_Corresp"),  QStringLiteral("Bairro_Corresp"),
                                  QStringLiteral("Cidade_Corresp"), QStringLiteral("UF_Corresp"),
                                  QStringLiteral("CEP_Corresp"),    QStringLiteral("Pais_Corresp")};
        QStringList values;
        // The code goes first, matching the first of the nine placeholders; the eight hostile
        // values follow in column order.
        QVariantList params{code};
        for (const QString& c : columns) {
            values << hostile(c);
            params << values.last();
        }
        db->execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(columns.join(QStringLiteral(", "))),
                    params);
        return values;
    }

    // The file read back: every record as wide as the header; the records
    // after the header.
    std::vector<QStringList> readBack(const QString& path, QChar separator, const QStringList& header)
    {
        // Records parsed as the word processor parses a merge data file with the given separator.
        std::vector<QStringList> records = mergeFileRecords(path, separator);
        EXPECT_FALSE(records.empty());
        if (records.empty())
            return records;
        // The first record must be the header; it is then removed. Each remaining record is
        // checked against the header's width, so a separator or line break that split a field
        // shows up as a wrong count.
        EXPECT_EQ(records.front(), header);
        records.erase(records.begin());
        for (const QStringList& r : records)
            EXPECT_EQ(r.size(), header.size()) << r.join(QLatin1Char('|')).toStdString();
        return records;
    }

    QString file;
    const QDate today = orv::test::dmy(10, 12, 2026);
};

} // namespace

TEST_F(DataFileRoundTripTest, DispatchLetters)
{
    const QStringList mail = hostileClient(7);
    const QString key = hostile(QStringLiteral("processo"));
    const QString code = hostile(QStringLiteral("despacho"));
    process(key, 'P', 7);
    db->execute(QStringLiteral("UPDATE Patentes SET Título = ?"), {hostile(QStringLiteral("título"))});
    db->execute(QStringLiteral("INSERT INTO Despachos (Código_Despacho, descrição_despacho) VALUES (?, ?)"),
                {code, hostile(QStringLiteral("descrição"))});
    db->execute(QStringLiteral("INSERT INTO ProcessosPublicados (num_processo, Código_Cliente, num_rpi, Data_RPI, "
                               "Despacho, complemento, emite_carta) VALUES (?, 7, 12, '2025-11-04', ?, ?, 'S')"),
                {key, code, hostile(QStringLiteral("complemento"))});

    // Issue 12 has one row flagged 'S', so the run writes exactly one letter.
    ASSERT_EQ(runDispatchLetters(*db, 12, today, file).letters, 1);
    const auto records = readBack(file, QLatin1Char('\t'), dispatchLettersHeader());
    ASSERT_EQ(records.size(), 1u);
    // The mail fields come first, then the process, the issue number, the gazette date as
    // dd/MM/yyyy, the code, its description, the complement, the title and a date these statements
    // do not set.
    const QStringList expected = mail + QStringList{key,
                                                    QStringLiteral("12"),
                                                    QStringLiteral("04/11/2025"),
                                                    code,
                                                    hostile(QStringLiteral("descrição")),
                                                    hostile(QStringLiteral("complemento")),
                                                    hostile(QStringLiteral("título")),
                                                    QStringLiteral("04/03/2010")};
    EXPECT_EQ(records[0], expected);
}

TEST_F(DataFileRoundTripTest, PaymentLetters)
{
    const QStringList mail = hostileClient(7);
    party(0, 9, hostile(QStringLiteral("titular")));
    const QString key = hostile(QStringLiteral("processo"));
    process(key, 'P', 7, false, 9);
    // A payment the gazette scheduled: its date and text go out as stored.
    const qint64 c = action(key, QStringLiteral("2026-12-05"), hostile(QStringLiteral("providência")),
                            QStringLiteral("N"), 2);
    // Only a row with cartapagamento 'S' goes out, so this one is flagged.
    db->execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'S' WHERE Codigo = ?"), {c});

    // 5 December lies within 1 to 31 December, so the one payment is written.
    ASSERT_EQ(runPaymentLetters(*db, orv::test::dmy(1, 12, 2026), orv::test::dmy(31, 12, 2026), today, file).letters,
              1);
    const auto records = readBack(file, QLatin1Char('\t'), paymentLettersHeader());
    ASSERT_EQ(records.size(), 1u);
    // The payment's date comes out as dd/MM/yyyy and its text as stored, with the holder's hostile
    // name as the last field.
    const QStringList expected =
        mail + QStringList{key,       QStringLiteral("05/12/2026"), hostile(QStringLiteral("providência")),
                           QStringLiteral("04/03/2010"), QString(), QString(), QString(), QString(),
                           hostile(QStringLiteral("titular"))};
    EXPECT_EQ(records[0], expected);
}

TEST_F(DataFileRoundTripTest, FreeLetters)
{
    const QStringList header = freeLettersHeader();
    const QStringList columns{
        QStringLiteral("Processo"),  QStringLiteral("CodCarta"),     QStringLiteral("DataDepósito"),
        QStringLiteral("dataconcessão"), QStringLiteral("datapublicação"), QStringLiteral("datavigência"),
        QStringLiteral("pedreg"),    QStringLiteral("NomeCliente"),  QStringLiteral("Contato1"),
        QStringLiteral("Endereço"),  QStringLiteral("Cidade"),       QStringLiteral("Bairro"),
        QStringLiteral("UF"),        QStringLiteral("CEP"),          QStringLiteral("País"),
        QStringLiteral("Fax"),       QStringLiteral("Telefone"),     QStringLiteral("Email"),
        QStringLiteral("Campo1"),    QStringLiteral("Campo2"),       QStringLiteral("Campo3"),
        QStringLiteral("Campo4"),    QStringLiteral("Data"),         QStringLiteral("Situação"),
        QStringLiteral("dataprovidência"), QStringLiteral("Providência"), QStringLiteral("NumRPI"),
        QStringLiteral("Despacho"),  QStringLiteral("DataRPI"),      QStringLiteral("Escritório"),
        QStringLiteral("Título"),    QStringLiteral("Natureza")};
    ASSERT_EQ(columns.size(), header.size());
    QVariantList params;
    QStringList expected;
    for (const QString& c : columns) {
        // Columns starting with "data" in any case are dates, except "Data" itself, which holds
        // text. The leap day 2024-02-29, stored as ISO, must come out as 29/02/2024, so a swapped
        // day and month or a rolled date would show.
        if (c.startsWith(QStringLiteral("data"), Qt::CaseInsensitive) && c != QStringLiteral("Data")) {
            params << QStringLiteral("2024-02-29");
            expected << QStringLiteral("29/02/2024");
        } else if (c == QStringLiteral("NumRPI")) {
            // NumRPI is stored as an integer and written as its plain digits.
            params << 2861;
            expected << QStringLiteral("2861");
        } else {
            params << hostile(c);
            expected << hostile(c);
        }
    }
    QStringList marks;
    // One placeholder per column, so the insert matches the 32 columns checked against the header.
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    db->execute(QStringLiteral("INSERT INTO CartasAvulsas (%1) VALUES (%2)")
                    .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                params);

    // Free letters are written comma-separated, where the runs above write tabs.
    word::writeMergeDataFile(file, word::Separator::Comma, header, freeLetterRecords(*db));
    const auto records = readBack(file, QLatin1Char(','), header);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], expected);
}

TEST_F(DataFileRoundTripTest, SingleDocuments)
{
    PapeletaValues papeleta;
    papeleta.titular = hostile(QStringLiteral("titular"));
    papeleta.assunto = hostile(QStringLiteral("assunto"));
    papeleta.numProc = hostile(QStringLiteral("processo"));
    papeleta.relato = hostile(QStringLiteral("relato"));
    papeleta.data = hostile(QStringLiteral("data"));
    papeleta.procurador = hostile(QStringLiteral("procurador"));
    PagAnuidadeValues annuity;
    annuity.titular = hostile(QStringLiteral("titular"));
    annuity.numPat = hostile(QStringLiteral("patente"));
    annuity.dataDep = hostile(QStringLiteral("depósito"));
    annuity.dataInic = hostile(QStringLiteral("início"));
    annuity.dataFinal = hostile(QStringLiteral("final"));
    annuity.anuidade = hostile(QStringLiteral("anuidade"));
    annuity.local = hostile(QStringLiteral("local"));
    annuity.dataLocal = hostile(QStringLiteral("data"));

    // Each case pairs a header with the record its builder makes. The fixed fields between the
    // texts are filled by the record builders, not taken from the values structs.
    const struct {
        const char* name;
        QStringList header;
        QStringList record;
        QStringList expected;
    } cases[] = {
        {"papeleta", papeletaHeader(), papeletaRecord(papeleta),
         {papeleta.titular, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
          papeleta.assunto, papeleta.numProc,
          papeleta.relato, papeleta.data, papeleta.procurador}},
        {"anuidade", pagAnuidadeHeader(), pagAnuidadeRecord(annuity),
         {annuity.titular, QStringLiteral("'"), QStringLiteral("0"), annuity.numPat, annuity.dataDep, annuity.dataInic,
          annuity.dataFinal, annuity.anuidade, annuity.local, annuity.dataLocal, QStringLiteral("'"),
          QStringLiteral("0"), QStringLiteral("0")}},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE names the case in any failure; the same file is rewritten for each case.
        SCOPED_TRACE(c.name);
        word::writeMergeDataFile(file, word::Separator::Comma, c.header, {c.record});
        const auto records = readBack(file, QLatin1Char(','), c.header);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0], c.expected);
    }
}
