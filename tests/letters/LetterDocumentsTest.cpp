/*
 * Exercises the record builders behind two merge documents, the papeleta note and the annuity
 * payment form, plus annuity-period arithmetic and the filing date an annuity counts from. Each
 * record is a string list in its header's order, with embedded double quotes doubled. The papeleta
 * marks its addressee with "1"/"0", while pagAnuidade marks chosen options with "'" and the others
 * with "0". annuityFilingDate is the only part that reads the database.
 */
#include "letters/LetterDocuments.h"

#include "LettersFixture.h"

using namespace orv;
using namespace orv::letters;
using orv::test::dmy;

// Columns 1–4 are DirPat, DirMarcas, Dirtec and Outros, and exactly one of them holds "1" for the
// chosen Addressee.
TEST(Papeleta, FlagsGoPatentsTrademarksTechnologyOther)
{
    PapeletaValues v;
    EXPECT_EQ(papeletaHeader().join(u','),
              QStringLiteral("Titular,DirPat,DirMarcas,Dirtec,Outros,Assunto,NumProc,Relato,Data,Procurador"));
    // As the window opens: patents chosen, nothing typed.
    EXPECT_EQ(papeletaRecord(v), (QStringList{"", "1", "0", "0", "0", "", "", "", "", ""}));
    v.addressee = Addressee::Outros;
    EXPECT_EQ(papeletaRecord(v).mid(1, 4), (QStringList{"0", "0", "0", "1"}));
    v.addressee = Addressee::Marcas;
    EXPECT_EQ(papeletaRecord(v).mid(1, 4), (QStringList{"0", "1", "0", "0"}));
    v.assunto = QStringLiteral("Prazo \"vencido\" em C:\\INPI");
    v.relato = QStringLiteral("linha 1\nlinha 2");
    const QStringList r = papeletaRecord(v);
    // Only double quotes are doubled: the backslash and, below, the newline pass through
    // unchanged.
    EXPECT_EQ(r[5], QStringLiteral("Prazo \"\"vencido\"\" em C:\\INPI"));
    EXPECT_EQ(r[7], QStringLiteral("linha 1\nlinha 2"));
}

// Annuity n starts n−1 years after filing and ends the day before the next anniversary. For
// example, 15/03/2010 with n = 5 gives 15/03/2014 to 14/03/2015.
TEST(Annuity, PeriodFromTheFilingDate)
{
    const struct {
        QDate filing;
        int annuity;
        QDate start, end;
    } cases[] = {
        {dmy(15, 3, 2010), 5, dmy(15, 3, 2014), dmy(14, 3, 2015)},
        {dmy(10, 1, 2005), 3, dmy(10, 1, 2007), dmy(9, 1, 2008)},
        {dmy(10, 1, 2005), 20, dmy(10, 1, 2024), dmy(9, 1, 2025)},
        // 29 February lands on 28 February in a common year.
        {dmy(29, 2, 2012), 3, dmy(28, 2, 2014), dmy(27, 2, 2015)},
        {dmy(29, 2, 2012), 5, dmy(29, 2, 2016), dmy(27, 2, 2017)},
    };
    for (const auto& c : cases) {
        const AnnuityPeriod p = annuityPeriod(c.filing, c.annuity);
        EXPECT_EQ(p.start, c.start) << c.filing.toString().toStdString() << " " << c.annuity;
        EXPECT_EQ(p.end, c.end) << c.filing.toString().toStdString() << " " << c.annuity;
    }
    // annuityText writes the number followed by the ordinal mark "ª".
    EXPECT_EQ(annuityText(3), QStringLiteral("3ª Anuidade"));
    EXPECT_EQ(annuityText(20), QStringLiteral("20ª Anuidade"));
}

TEST(PagAnuidade, ApostropheMarksTheChosenOptions)
{
    EXPECT_EQ(pagAnuidadeHeader().join(u','),
              QStringLiteral("Titular,Pedido,Patente,NumPat,DataDep,DataInic,DataFinal,Anuidade,Local,DataLocal,"
                             "RepLeg,ProcHab,Proc"));
    PagAnuidadeValues v;
    v.anuidade = annuityText(3);
    // The defaults mark Pedido (index 1) and RepLeg (index 10) with "'".
    EXPECT_EQ(pagAnuidadeRecord(v),
              (QStringList{"", "'", "0", "", "", "", "", "3ª Anuidade", "", "", "'", "0", "0"}));
    v.pedido = false;
    // Clearing pedido moves the mark to Patente, and choosing ProcuradorHabilitado moves it from
    // RepLeg to ProcHab.
    v.signer = Signer::ProcuradorHabilitado;
    const QStringList r = pagAnuidadeRecord(v);
    EXPECT_EQ(r.mid(1, 2), (QStringList{"0", "'"}));
    EXPECT_EQ(r.mid(10, 3), (QStringList{"0", "'", "0"}));
}

class AnnuityFilingTest : public orv::test::LettersTest {};

TEST_F(AnnuityFilingTest, APctPatentCountsFromItsPctFiling)
{
    patent(QStringLiteral("PI 0101234-5"), QStringLiteral("PI"), 1, false, QStringLiteral("2005-01-10"));
    // This patent is PCT, so its PCT filing (2008-06-01) wins over its own filing (2009-06-01).
    patent(QStringLiteral("PI 0207777-1"), QStringLiteral("PI"), 1, true, QStringLiteral("2009-06-01"),
           QStringLiteral("2008-06-01"));
    patent(QStringLiteral("PI 0300000-0"), QStringLiteral("PI"), 1, false, QString());
    bool found = false;
    EXPECT_EQ(annuityFilingDate(*db, QStringLiteral("PI 0101234-5"), &found), dmy(10, 1, 2005));
    EXPECT_TRUE(found);
    EXPECT_EQ(annuityFilingDate(*db, QStringLiteral("PI 0207777-1"), &found), dmy(1, 6, 2008));
    // A stored patent without a filing date gives an invalid date but still sets found.
    EXPECT_FALSE(annuityFilingDate(*db, QStringLiteral("PI 0300000-0"), &found).isValid());
    EXPECT_TRUE(found);
    // found is false only when the process does not exist.
    EXPECT_FALSE(annuityFilingDate(*db, QStringLiteral("PI 9999999-9"), &found).isValid());
    EXPECT_FALSE(found);
}
