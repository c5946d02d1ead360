/*
 * Builds the header and the single record of the complaint-note and annuity-petition data files,
 * and computes an annuity's period and the filing date it counts from. Each radio choice becomes
 * one flag column per option: the chosen one holds "1" or an apostrophe and the others hold "0".
 * Free texts go through EscapeMergeText. annuityFilingDate is the only function here that reads
 * the database.
 */
#include "letters/LetterDocuments.h"

#include "platform/db/Database.h"
#include "platform/text/FieldText.h"

#include <QSqlQuery>

namespace orv::letters {

namespace {

// Each caller compares one enum value against every member, so exactly one flag in a group is set.
QString flag(bool on, const char* set)
{
    return on ? QString::fromLatin1(set) : QStringLiteral("0");
}

} // namespace

QStringList papeletaHeader()
{
    return {QStringLiteral("Titular"), QStringLiteral("DirPat"),  QStringLiteral("DirMarcas"),
            QStringLiteral("Dirtec"),  QStringLiteral("Outros"),  QStringLiteral("Assunto"),
            QStringLiteral("NumProc"), QStringLiteral("Relato"),  QStringLiteral("Data"),
            QStringLiteral("Procurador")};
}

// For example, Addressee::Marcas gives DirPat "0", DirMarcas "1", Dirtec "0" and Outros "0".
QStringList papeletaRecord(const PapeletaValues& v)
{
    // The flags go patents, trademarks, technology, other: not the order
    // of the options on the screen.
    return {EscapeMergeText(v.titular),
            flag(v.addressee == Addressee::Patentes, "1"),
            flag(v.addressee == Addressee::Marcas, "1"),
            flag(v.addressee == Addressee::Tecnologia, "1"),
            flag(v.addressee == Addressee::Outros, "1"),
            EscapeMergeText(v.assunto),
            EscapeMergeText(v.numProc),
            EscapeMergeText(v.relato),
            EscapeMergeText(v.data),
            EscapeMergeText(v.procurador)};
}

AnnuityPeriod annuityPeriod(const QDate& filing, int annuity)
{
    // Annuity 3 runs from the second anniversary of filing to the day before the third. annuity is
    // not range-checked here.
    return {filing.addYears(annuity - 1), filing.addYears(annuity).addDays(-1)};
}

QString annuityText(int annuity)
{
    // No range check: 1 gives "1ª Anuidade" as well.
    return QString::number(annuity) + QStringLiteral("ª Anuidade");
}

// found may be null. A missing patent gives found false and a null date.
QDate annuityFilingDate(db::Database& backEnd, const QString& patentKey, bool* found)
{
    QSqlQuery q = backEnd.query(QStringLiteral("SELECT PCT, Data_Depósito_PCT, data_depósito FROM Patentes "
                                               "WHERE nat_número_patente = ? LIMIT 1"),
                                {patentKey});
    const bool any = q.next();
    if (found)
        *found = any;
    if (!any)
        return {};
    // When the PCT flag is nonzero, the date comes only from Data_Depósito_PCT, so a null PCT date
    // yields a null date even if data_depósito is set.
    return fieldDate(q.value(0).toInt() != 0 ? q.value(1) : q.value(2));
}

QString annuityPatentList()
{
    // Returns SQL text, not rows. The aliases give the window fixed column names.
    return QStringLiteral("SELECT num_patente_desenho AS Num_Patente_Desenho, ispatente AS IsPatente "
                          "FROM PatentesDesenhos WHERE ispatente <> 0 ORDER BY num_patente_desenho");
}

QStringList pagAnuidadeHeader()
{
    return {QStringLiteral("Titular"),  QStringLiteral("Pedido"),    QStringLiteral("Patente"),
            QStringLiteral("NumPat"),   QStringLiteral("DataDep"),   QStringLiteral("DataInic"),
            QStringLiteral("DataFinal"), QStringLiteral("Anuidade"), QStringLiteral("Local"),
            QStringLiteral("DataLocal"), QStringLiteral("RepLeg"),   QStringLiteral("ProcHab"),
            QStringLiteral("Proc")};
}

// A pending application (pedido true) gives Pedido "'" and Patente "0", and a granted patent gives
// the reverse. Exactly one of the three signer columns holds the apostrophe.
QStringList pagAnuidadeRecord(const PagAnuidadeValues& v)
{
    // A chosen option is marked with an apostrophe, as the office's model
    // of this petition reads it.
    return {EscapeMergeText(v.titular),
            flag(v.pedido, "'"),
            flag(!v.pedido, "'"),
            EscapeMergeText(v.numPat),
            EscapeMergeText(v.dataDep),
            EscapeMergeText(v.dataInic),
            EscapeMergeText(v.dataFinal),
            EscapeMergeText(v.anuidade),
            EscapeMergeText(v.local),
            EscapeMergeText(v.dataLocal),
            flag(v.signer == Signer::Depositante, "'"),
            flag(v.signer == Signer::ProcuradorHabilitado, "'"),
            flag(v.signer == Signer::ProcuradorComProcuracao, "'")};
}

} // namespace orv::letters
