#include "agenda/Agenda.h"

#include "platform/db/Database.h"
#include "platform/text/Dates.h"
#include "registers/processes/History.h"
#include "registers/processes/ProcessDates.h"

#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>


namespace orv::agenda {

namespace {

// The whole-day window, as bound values: deadlines stored with a time of day
// still fall on their day, and the comparison stays on the deadline's index.
const QString kWindow = QStringLiteral("Histórico.Data_Providência >= ? AND Histórico.Data_Providência < ?");

QVariantList windowParams(const QDate& from, const QDate& to)
{
    return {from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
}

// A client code of 0 or less is no client: holder-only rows of Clientes
// carry 0 and would repeat the row once per holder.
const QString kClientJoin = QStringLiteral(
    " LEFT JOIN Clientes ON Clientes.Código_Cliente = PatentesDesenhos.Código_Cliente"
    " AND Clientes.Código_Cliente > 0");

const QString kInverse = QStringLiteral("CASE WHEN Histórico.Agenda = 'N' THEN 'S' ELSE 'N' END AS Expr1");

QString dmyText(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString pendingSuffix(bool pendingOnly)
{
    return pendingOnly ? QStringLiteral(" Inclui sómente Processos Pendentes")
                       : QStringLiteral(" Inclui Processos Pendentes e Não Pendentes");
}

QString nameOf(db::Database& db, const QString& codeField, const QVariant& code)
{
    if (code.isNull() || code.toLongLong() <= 0)
        return {};
    return db.scalar(QStringLiteral("SELECT Nome_Cliente FROM Clientes WHERE %1 = ? AND %1 > 0").arg(codeField),
                     {code.toLongLong()})
        .toString();
}

} // namespace

namespace {

// The process's register row that its fees' windows count from: a
// certificate of addition's original patent (the PI of its number), any
// other patent's or design's own first row by its key.
// A register is looked into only for a row of one of its fees (the only
// rows a window is worked out for).
const QString kFeeBasisJoins = QStringLiteral(
    " LEFT JOIN Patentes AS FeePatent ON FeePatent.rowid = CASE WHEN PatentesDesenhos.IsPatente <> 0"
    " AND CAST(Histórico.Tipo_Histórico AS INTEGER) BETWEEN %1 AND %2 THEN COALESCE("
    "CASE WHEN upper(substr(Histórico.Nat_Número_Patente, 1, 1)) = 'C' THEN (SELECT o.rowid FROM Patentes AS c"
    " JOIN Patentes AS o ON o.nat_patente = 'PI' AND o.número_patente = c.número_patente"
    " WHERE c.nat_número_patente = Histórico.Nat_Número_Patente AND upper(substr(c.nat_patente, 1, 1)) = 'C'"
    " ORDER BY c.rowid, o.rowid LIMIT 1) END,"
    " (SELECT p.rowid FROM Patentes AS p WHERE p.nat_número_patente = Histórico.Nat_Número_Patente"
    " ORDER BY p.rowid LIMIT 1)) END"
    " LEFT JOIN DesenhoIndustrial AS FeeDesign ON FeeDesign.rowid = CASE WHEN PatentesDesenhos.IsPatente = 0"
    " AND CAST(Histórico.Tipo_Histórico AS INTEGER) BETWEEN %3 AND %4 THEN (SELECT d.rowid FROM DesenhoIndustrial AS d"
    " WHERE d.nat_número_desenho = Histórico.Nat_Número_Patente ORDER BY d.rowid LIMIT 1) END")
                                      .arg(processes::FirstAnnuityRow)
                                      .arg(processes::LastAnnuityRow)
                                      .arg(processes::FirstQuinquenniumRow)
                                      .arg(processes::LastExtensionRow);

// What a fee's window is counted from, as columns for PaymentRows.
const QString kFeeBasisColumns = QStringLiteral(
    "PatentesDesenhos.IsPatente AS FeeIsPatent, PatentesDesenhos.IsDesenho AS FeeIsDesign, "
    "FeePatent.nat_patente AS FeeNature, FeePatent.PCT AS FeePct, FeePatent.Data_Depósito_PCT AS FeePctFiling, "
    "CASE WHEN PatentesDesenhos.IsPatente <> 0 THEN FeePatent.data_depósito ELSE FeeDesign.data_depósito END "
    "AS FeeFiling, Histórico.Tipo_Histórico AS FeeType");
// The fee rows each register writes, by tipo_histórico.
bool isRegisterFee(bool design, int type)
{
    return design ? type >= processes::FirstQuinquenniumRow && type <= processes::LastExtensionRow
                  : type >= processes::FirstAnnuityRow && type <= processes::LastAnnuityRow;
}

// The date a row shows, as PaymentRows shows it: a fee of its process's
// register by its window counted from the process's base date, at the end
// of the window it was stored at (its text names the stored window, or
// else the end nearer its stored date); any other row, and a fee row whose
// process has no base date or that holds no date, by the date it holds.
// fee_shown(IsPatente, IsDesenho, patent nature, PCT, PCT filing, patent
// filing, design filing, Tipo_Histórico, Data_Providência, Providência):
// ISO text, or what the row holds (its first ten characters).
void feeShownFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto text = [argv](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])),
                                 sqlite3_value_bytes(argv[i]));
    };
    const auto isoDate = [&text](int i) { return text::fromIsoDate(text(i)); };
    const auto yes = [argv](int i) {
        return sqlite3_value_type(argv[i]) != SQLITE_NULL && sqlite3_value_int64(argv[i]) != 0;
    };
    if (sqlite3_value_type(argv[8]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const bool patent = yes(0);
    const bool design = !patent && yes(1);
    const int type = int(sqlite3_value_int64(argv[7]));
    // Most rows are no fee of their register: their date is what they hold.
    if ((patent || design) && isRegisterFee(design, type)) {
        processes::FeeBasis basis;
        basis.design = design;
        if (design) {
            basis.base = isoDate(6);
        } else {
            basis.nature = text(2);
            basis.base = processes::patentBaseDate(yes(3), isoDate(4), isoDate(5));
        }
        const processes::FeeWindow window = processes::feeRowWindow(basis, type);
        const QDate stored = isoDate(8);
        if (!window.isEmpty() && stored.isValid()) {
            const QByteArray shown = text::toIsoDate(processes::feeRowShownDate(stored, text(9), window)).toUtf8();
            sqlite3_result_text(context, shown.constData(), int(shown.size()), SQLITE_TRANSIENT);
            return;
        }
    }
    // The stored text's first ten characters, a time of day left out.
    const auto* stored = reinterpret_cast<const char*>(sqlite3_value_text(argv[8]));
    const int size = sqlite3_value_bytes(argv[8]);
    int end = 0;
    for (int characters = 0; end < size && characters < 10; ++characters) {
        ++end;
        while (end < size && (static_cast<unsigned char>(stored[end]) & 0xC0) == 0x80)
            ++end; // a character's continuation bytes
    }
    sqlite3_result_text(context, stored, end, SQLITE_TRANSIENT);
}

const bool kFeeShownAdded = db::addSqlFunction("fee_shown", 10, feeShownFunction);

const QString kFeeShown = QStringLiteral(
    "fee_shown(PatentesDesenhos.IsPatente, PatentesDesenhos.IsDesenho, FeePatent.nat_patente, FeePatent.PCT, "
    "FeePatent.Data_Depósito_PCT, FeePatent.data_depósito, FeeDesign.data_depósito, Histórico.Tipo_Histórico, "
    "Histórico.Data_Providência, Histórico.Providência)");

// The history rows an agenda lists, chosen and ordered by the date they
// show: a fee of its process's register by its window counted from the
// process's base date (its opening or its deadline, the one the row was
// stored at), whatever date is stored (a day off, or left by a
// recalculation declined); every other row by its stored date. `columns`
// and `where` are over Histórico, PatentesDesenhos and Clientes; the result
// adds the fee basis columns and FeeShown.
struct ShownRows {
    QString columns;
    QString where;
    QVariantList whereParams;
    QString order;

    // The tables (common table expressions) that give the rows shown between
    // `from` and `to`, as Shown<suffix>, in no order; their values are added
    // to `params` in the order of the text.
    //
    // Rows are picked by index, never by reading the whole table: by their
    // stored date, and per fee type by their process's base date, through
    // the indexes on the registers' filing dates (exactBaseRange gives the
    // bases of each type's windows that meet the period). The exact shown
    // date then decides.
    QString tables(const QString& suffix, const QDate& from, const QDate& to, QVariantList& params) const;
    // The rows of Shown<suffix> of the period, in the list's order.
    QString select(const QString& suffix, const QDate& from, const QDate& to, QVariantList& params) const;

    // The whole period in one statement, as a printed list reads it: its
    // order is known only when every row's date is.
    ListQuery whole(const QDate& from, const QDate& to) const;
    // The same rows in the same order, a period at a time: the first week,
    // the second, then steps four times longer than the one before, each
    // step's rows chosen and ordered as above, after the step before (a
    // shown date lies in exactly one step). A reader that stops after the
    // first screen pays for the first step alone, or for two weeks when the
    // first holds less than a screen, whatever the period; one that reads
    // on, about what the whole period costs at once.
    ListQuery inSteps(const QDate& from, const QDate& to) const;
};

// The base dates of the processes whose fee of type `type` opens
// (`deadline` false) or falls due without fine (`deadline` true) between
// `from` and `to`, exactly: a fee's dates never go back as its base goes
// on, so the first and last such base are found by halving the wider
// range feeBaseRange gives. Empty (first after last) when none.
std::pair<QDate, QDate> exactBaseRange(int type, bool deadline, const QDate& from, const QDate& to)
{
    const auto [lo, hi] = processes::feeBaseRange(type, deadline, from, to);
    processes::FeeBasis basis;
    basis.design = type >= processes::FirstQuinquenniumRow;
    basis.nature = QString::fromLatin1(processes::OriginalNature); // every annuity, 3 to 20
    const auto dateOf = [&](qint64 day) {
        basis.base = QDate::fromJulianDay(day);
        const processes::FeeWindow w = processes::feeRowWindow(basis, type);
        return deadline ? w.deadline : w.start;
    };
    // The first day in [first, last] whose fee date is not before `date`.
    const auto firstFrom = [&](qint64 first, qint64 last, const QDate& date) {
        while (first < last) {
            const qint64 middle = first + (last - first) / 2;
            if (dateOf(middle) < date)
                first = middle + 1;
            else
                last = middle;
        }
        return first;
    };
    const qint64 first = firstFrom(lo.toJulianDay(), hi.toJulianDay() + 1, from);
    const qint64 last = firstFrom(first, hi.toJulianDay() + 1, to.addDays(1)) - 1;
    return {QDate::fromJulianDay(first), QDate::fromJulianDay(last)};
}

QString ShownRows::tables(const QString& suffix, const QDate& from, const QDate& to, QVariantList& params) const
{
    const QString ranges = QStringLiteral("FeeRanges") + suffix;
    QStringList rangeRows;
    // Per type, the bases whose fee opens in the period, and those whose
    // fee falls due in it having opened before it (a fee that both opens
    // and falls due in it is among the first already).
    const auto addRanges = [&](int type) {
        const auto [startLo, startHi] = exactBaseRange(type, false, from, to);
        const auto [dueLo, dueHi] = exactBaseRange(type, true, from, to);
        rangeRows << QStringLiteral("(%1, ?, ?)").arg(type) << QStringLiteral("(%1, ?, ?)").arg(type);
        params << startLo.toString(Qt::ISODate) << startHi.toString(Qt::ISODate) << dueLo.toString(Qt::ISODate)
               << std::min(dueHi, startLo.addDays(-1)).toString(Qt::ISODate);
    };
    for (int type = processes::FirstAnnuity; type <= processes::LastAnnuity; ++type)
        addRanges(type);
    for (int type = processes::FirstQuinquenniumRow; type <= processes::LastExtensionRow; ++type)
        addRanges(type);
    // Each arm is read in the order written (CROSS JOIN): the ranges, then
    // the register rows by the index on their date, then their fee rows by
    // the history's process index. A row may come from more than one.
    const QString patentArm = QStringLiteral(
        " UNION ALL SELECT h.Codigo FROM %3 AS r CROSS JOIN Patentes AS p CROSS JOIN Histórico AS h"
        " WHERE r.FeeType <= %2 AND p.%1 BETWEEN r.FeeFrom AND r.FeeTo"
        " AND h.nat_número_patente = p.nat_número_patente AND h.tipo_histórico = r.FeeType");
    // A certificate of addition's fees follow its original's base. The
    // certificates, few, are read first, through the index on the nature
    // (every nature beginning with C sorts between "C" and "D"), each with
    // its original by its number: never every patent of the period.
    const QString certificateArm = QStringLiteral(
        " UNION ALL SELECT h.Codigo FROM Patentes AS c CROSS JOIN Patentes AS o CROSS JOIN %3 AS r"
        " CROSS JOIN Histórico AS h"
        " WHERE c.nat_patente >= 'C' AND c.nat_patente < 'D' AND upper(substr(c.nat_patente, 1, 1)) = 'C'"
        " AND o.nat_patente = 'PI' AND o.número_patente = c.número_patente"
        " AND r.FeeType <= %2 AND o.%1 BETWEEN r.FeeFrom AND r.FeeTo"
        " AND h.nat_número_patente = c.nat_número_patente AND h.tipo_histórico = r.FeeType");
    QString candidates = QStringLiteral("SELECT Codigo FROM Histórico WHERE ") + kWindow;
    params << windowParams(from, to);
    for (const char* filing : {"data_depósito", "Data_Depósito_PCT"}) {
        candidates += patentArm.arg(QString::fromUtf8(filing)).arg(processes::LastAnnuity).arg(ranges);
        candidates += certificateArm.arg(QString::fromUtf8(filing)).arg(processes::LastAnnuity).arg(ranges);
    }
    candidates += QStringLiteral(
        " UNION ALL SELECT h.Codigo FROM %2 AS r CROSS JOIN DesenhoIndustrial AS d CROSS JOIN Histórico AS h"
        " WHERE r.FeeType >= %1 AND d.data_depósito BETWEEN r.FeeFrom AND r.FeeTo"
        " AND h.nat_número_patente = d.nat_número_desenho AND h.tipo_histórico = r.FeeType")
                      .arg(processes::FirstQuinquenniumRow)
                      .arg(ranges);

    params << whereParams;
    // The table is read as its rows are wanted, each row's shown date worked
    // out once (the OFFSET keeps SQLite from copying the column's expression
    // into every use of it).
    return ranges + QStringLiteral("(FeeType, FeeFrom, FeeTo) AS (VALUES ") + rangeRows.join(QStringLiteral(", "))
           + QStringLiteral("), FeeCandidates") + suffix + QStringLiteral("(Codigo) AS (") + candidates
           + QStringLiteral("), Shown") + suffix + QStringLiteral(" AS (SELECT ") + columns + QStringLiteral(", ")
           + kFeeBasisColumns + QStringLiteral(", ") + kFeeShown
           + QStringLiteral(" AS FeeShown FROM Histórico JOIN PatentesDesenhos"
                            " ON PatentesDesenhos.Num_Patente_Desenho = Histórico.Nat_Número_Patente")
           + kClientJoin + kFeeBasisJoins + QStringLiteral(" WHERE Histórico.Codigo IN (SELECT Codigo FROM FeeCandidates")
           + suffix + QStringLiteral(") AND ") + where + QStringLiteral(" LIMIT -1 OFFSET 0)");
}

QString ShownRows::select(const QString& suffix, const QDate& from, const QDate& to, QVariantList& params) const
{
    params << from.toString(Qt::ISODate) << to.toString(Qt::ISODate);
    return QStringLiteral("SELECT * FROM Shown") + suffix
           + QStringLiteral(" WHERE FeeShown >= ? AND FeeShown <= ? ORDER BY FeeShown, ") + order;
}

ListQuery ShownRows::whole(const QDate& from, const QDate& to) const
{
    ListQuery q;
    q.sql = QStringLiteral("WITH ") + tables(QString(), from, to, q.params);
    q.sql += u' ' + select(QString(), from, to, q.params);
    return q;
}

ListQuery ShownRows::inSteps(const QDate& from, const QDate& to) const
{
    if (!from.isValid() || !to.isValid() || to < from)
        return whole(from, to); // no row
    ListQuery q;
    QStringList stepTables;
    QStringList stepRows;
    QVariantList rowParams;
    for (QDate start = from;;) {
        const qint64 step = stepTables.size();
        const qint64 days = step < 2 ? 7 : 7 << (2 * (step - 1));
        const QDate end = std::min(start.addDays(days - 1), to);
        const QString suffix = QString::number(stepTables.size());
        stepTables << tables(suffix, start, end, q.params);
        // A step's rows keep their order: a subquery's rows are read as they
        // come, one step after the other, and a step's tables are made
        // only when its rows are read.
        stepRows << QStringLiteral("SELECT * FROM (") + select(suffix, start, end, rowParams) + u')';
        if (end == to)
            break;
        start = end.addDays(1);
    }
    q.sql = QStringLiteral("WITH ") + stepTables.join(QStringLiteral(", ")) + u' '
            + stepRows.join(QStringLiteral(" UNION ALL "));
    q.params << rowParams;
    return q;
}

ListQuery listedRows(ListReading reading, const ShownRows& rows, const QDate& from, const QDate& to)
{
    return reading == ListReading::Whole ? rows.whole(from, to) : rows.inSteps(from, to);
}

} // namespace

int rowsToReadOn(int read)
{
    return 3 * std::max(read, 1);
}

ListQuery deadlinesQuery(const DeadlineOptions& o, ListReading reading)
{
    QStringList where;
    if (!o.includeDeactivated)
        where << QStringLiteral("PatentesDesenhos.Processo_Desativo = 0");
    where << QStringLiteral("PatentesDesenhos.Código_Cliente > 0");
    if (o.pendingOnly)
        where << QStringLiteral("Histórico.Agenda = 'N'");
    const ShownRows rows{QStringLiteral("Histórico.Data_Providência, Histórico.Nat_Número_Patente, "
                                        "Histórico.Providência, Histórico.Agenda, Histórico.Codigo, "
                                        "PatentesDesenhos.Processo_Desativo, Clientes.Nome_Cliente, ")
                             + kInverse,
                         where.join(QStringLiteral(" AND ")), {}, QStringLiteral("Nat_Número_Patente, Codigo")};
    return listedRows(reading, rows, o.from, o.to);
}

QString deadlinesTitle(const DeadlineOptions& o)
{
    return QStringLiteral("Agenda de Providências de ") + dmyText(o.from) + QStringLiteral(" a ") + dmyText(o.to)
           + (o.includeDeactivated ? QStringLiteral(" - inclui Processos desativados")
                                   : QStringLiteral(" - sem Processos desativados"))
           + QStringLiteral("\r\n") + pendingSuffix(o.pendingOnly);
}

std::optional<ListQuery> paymentsQuery(const PaymentOptions& o, ListReading reading)
{
    if (!o.annuities && !o.exams)
        return std::nullopt;
    QStringList where;
    QVariantList params;
    if (o.annuities) {
        where << QStringLiteral("Histórico.Tipo_Histórico > ?");
        params << (o.exams ? 0 : 1);
    } else {
        where << QStringLiteral("Histórico.Tipo_Histórico = 1");
    }
    if (!o.includeDeactivated)
        where << QStringLiteral("PatentesDesenhos.Processo_Desativo = 0");
    // The exam rows alone list processes without a client too.
    if (o.annuities)
        where << QStringLiteral("PatentesDesenhos.Código_Cliente > 0");
    if (o.pendingOnly)
        where << QStringLiteral("Histórico.Agenda = 'N'");
    const ShownRows rows{QStringLiteral("Histórico.Nat_Número_Patente, Histórico.Data_Providência, "
                                        "Histórico.Providência, Histórico.Tipo_Histórico, Histórico.Agenda, "
                                        "Histórico.Codigo, PatentesDesenhos.Processo_Desativo, Clientes.Nome_Cliente, ")
                             + kInverse
                             + QStringLiteral(", NULL AS PrazoInicial, NULL AS PrazoSemMulta, NULL AS PrazoComMulta"),
                         where.join(QStringLiteral(" AND ")), params, QStringLiteral("Nat_Número_Patente, Codigo")};
    return listedRows(reading, rows, o.from, o.to);
}

ShownCodes shownPaymentCodes(const QDate& from, const QDate& to)
{
    const ShownRows rows{QStringLiteral("Histórico.Codigo, Histórico.Data_Providência, Histórico.Providência"),
                         QStringLiteral("Histórico.Tipo_Histórico > 0"), {}, QStringLiteral("Codigo")};
    ShownCodes codes;
    // The tables lead the statement: nested inside a condition, their
    // expressions would go past what SQLite's parser takes.
    codes.with = QStringLiteral("WITH ") + rows.tables(QString(), from, to, codes.withParams);
    // A row whose process is in neither register has nothing to show but
    // its stored date.
    codes.codeIn = QStringLiteral("(Histórico.Codigo IN (SELECT Codigo FROM Shown WHERE FeeShown >= ? AND FeeShown <= ?)"
                                  " OR (Histórico.Tipo_Histórico > 0 AND ")
                   + kWindow
                   + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM PatentesDesenhos"
                                    " WHERE PatentesDesenhos.Num_Patente_Desenho = Histórico.Nat_Número_Patente)))");
    codes.codeParams = {from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    codes.codeParams << windowParams(from, to);
    return codes;
}

QString paymentsTitle(const PaymentOptions& o)
{
    QString prefix;
    if (o.includeDeactivated)
        prefix = QStringLiteral("Agenda de Pagamentos de ");
    else if (o.annuities && o.exams)
        prefix = QStringLiteral("Agenda de Pagamentos Anuidades e Exames de ");
    else if (o.annuities)
        prefix = QStringLiteral("Agenda de Pagamentos Anuidades de ");
    else
        prefix = QStringLiteral("Agenda de Pagamentos Exames de ");
    return prefix + dmyText(o.from) + QStringLiteral(" a ") + dmyText(o.to)
           + (o.includeDeactivated ? QStringLiteral(" - inclui Processos desativos")
                                   : QStringLiteral(" - sem Processos desativos"));
}

ListQuery contractsQuery(const ContractOptions& o)
{
    ListQuery q;
    q.sql = QStringLiteral("SELECT Histórico.Data_Providência, Histórico.Nat_Número_Patente, Histórico.Providência, "
                           "Histórico.Agenda, Histórico.Codigo, ' ' AS Nome_Cliente, ")
            + kInverse
            + QStringLiteral(" FROM Histórico JOIN PatentesDesenhos"
                             " ON PatentesDesenhos.Num_Patente_Desenho = Histórico.Nat_Número_Patente"
                             " WHERE PatentesDesenhos.IsPatente = 0 AND PatentesDesenhos.IsDesenho = 0 AND ")
            + kWindow + (o.pendingOnly ? QStringLiteral(" AND Histórico.Agenda = 'N'") : QString())
            + QStringLiteral(" ORDER BY Histórico.Data_Providência, Histórico.Nat_Número_Patente");
    q.params = windowParams(o.from, o.to);
    return q;
}

QString contractsTitle(const ContractOptions& o)
{
    return QStringLiteral("Providências de Contratos e Programas de Computador de ") + dmyText(o.from)
           + QStringLiteral(" a ") + dmyText(o.to) + QStringLiteral("\r\n") + pendingSuffix(o.pendingOnly);
}

PendingEdit pendingEdit(const QString& typed)
{
    const QString t = typed.toUpper();
    if (t == u"N")
        return PendingEdit::MarkDone;
    if (t == u"S")
        return PendingEdit::MarkPending;
    return PendingEdit::Invalid;
}

QVariant readMark(db::Database& db, qint64 codigo)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT Agenda FROM Histórico WHERE Codigo = ?"), {codigo});
    if (!q.next())
        return {};
    return q.value(0).isNull() ? QVariant(QString()) : q.value(0);
}

MarkWrite writeMark(db::Database& db, qint64 codigo, const QString& expected, const QString& agenda)
{
    db::Transaction t(db);
    const QVariant now = readMark(db, codigo);
    if (!now.isValid() || now.toString().compare(expected, Qt::CaseInsensitive) != 0)
        return MarkWrite::Changed;
    if (now.toString().compare(agenda, Qt::CaseInsensitive) == 0)
        return MarkWrite::AlreadySo;
    db.execute(QStringLiteral("UPDATE Histórico SET Agenda = ? WHERE Codigo = ?"), {agenda, codigo});
    t.commit();
    return MarkWrite::Written;
}

ProcessDetails processDetails(db::Database& db, const QString& key)
{
    ProcessDetails d;
    // One statement for the index row and either register row; the names
    // are looked up by their own keys (a code of 0 or less is no party).
    QSqlQuery q = db.query(
        QStringLiteral("SELECT pd.IsPatente, pd.IsDesenho, "
                       "COALESCE(p.rowid, di.rowid), "
                       "CASE WHEN pd.IsPatente THEN p.Código_Cliente ELSE di.Código_Cliente END, "
                       "CASE WHEN pd.IsPatente THEN p.Código_Titular ELSE di.Código_Titular END, "
                       "CASE WHEN pd.IsPatente THEN p.data_depósito ELSE di.data_depósito END, "
                       "CASE WHEN pd.IsPatente THEN p.data_Concessão ELSE di.data_Concessão END, "
                       "CASE WHEN pd.IsPatente THEN p.data_vigência ELSE di.data_vigência END, "
                       "CASE WHEN pd.IsPatente THEN p.data_publicação ELSE di.data_publicação END "
                       "FROM PatentesDesenhos pd "
                       "LEFT JOIN Patentes p ON pd.IsPatente AND p.Nat_Número_Patente = pd.Num_Patente_Desenho "
                       "LEFT JOIN DesenhoIndustrial di ON NOT pd.IsPatente "
                       "AND di.Nat_Número_Desenho = pd.Num_Patente_Desenho "
                       "WHERE pd.Num_Patente_Desenho = ? LIMIT 1"),
        {key});
    if (!q.next())
        return d;
    d.indexed = true;
    d.isPatent = q.value(0).toBool();
    d.isDesign = q.value(1).toBool();
    d.registerFound = !q.value(2).isNull();
    if (!d.registerFound)
        return d;
    const QVariant client = q.value(3);
    const QVariant holder = q.value(4);
    d.filed = q.value(5);
    d.granted = q.value(6);
    d.validity = q.value(7);
    d.published = q.value(8);
    q.finish();
    d.clientName = nameOf(db, QStringLiteral("Código_Cliente"), client);
    d.holderName = nameOf(db, QStringLiteral("Código_Titular"), holder);
    return d;
}

QString contractKind(db::Database& db, const QString& key)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT Tipo FROM Contratos WHERE Processo = ?"), {key});
    if (!q.next())
        return {};
    return q.value(0).toString() == u"C" ? QStringLiteral("Contrato") : QStringLiteral("Programa de Computador");
}

namespace {

int columnOf(const QStringList& columns, const char* name)
{
    const QString wanted = QString::fromUtf8(name);
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant at(const QVariantList& values, int column)
{
    return column >= 0 && column < values.size() ? values[column] : QVariant();
}

void put(QVariantList& values, int column, const QDate& date)
{
    if (column >= 0 && column < values.size())
        values[column] = date.isValid() ? QVariant(text::toIsoDate(date)) : QVariant();
}

// A stored date (ISO, a time part ignored); invalid for null.
QDate storedDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return text::fromIsoDate(value.toString());
}

bool yes(const QVariant& value)
{
    return !db::isNull(value) && value.toLongLong() != 0;
}

} // namespace

PaymentRows::PaymentRows(const QStringList& columns)
    : m_date(columnOf(columns, "Data_Providência")), m_text(columnOf(columns, "Providência")),
      m_type(columnOf(columns, "FeeType")), m_isPatent(columnOf(columns, "FeeIsPatent")),
      m_isDesign(columnOf(columns, "FeeIsDesign")), m_nature(columnOf(columns, "FeeNature")),
      m_pct(columnOf(columns, "FeePct")), m_pctFiling(columnOf(columns, "FeePctFiling")),
      m_filing(columnOf(columns, "FeeFiling")), m_start(columnOf(columns, "PrazoInicial")),
      m_limit(columnOf(columns, "PrazoSemMulta")), m_fineLimit(columnOf(columns, "PrazoComMulta")),
      m_shown(columnOf(columns, "FeeShown"))
{
}

void PaymentRows::complete(QVariantList& values) const
{
    const QDate stored = storedDate(at(values, m_date));
    // The date shown is the one the list was chosen and ordered by.
    const QDate shown = storedDate(at(values, m_shown));
    if (shown.isValid())
        put(values, m_date, shown);
    const bool patent = yes(at(values, m_isPatent));
    const bool design = !patent && yes(at(values, m_isDesign));
    const int type = at(values, m_type).toInt();
    if (!patent && !design) {
        // A contract or program: no register, no window.
        put(values, m_limit, stored);
        return;
    }
    if (!isRegisterFee(design, type)) {
        if (stored.isValid()) {
            const FeeWindow w = feeWindow(stored, patent);
            put(values, m_start, w.start);
            put(values, m_limit, w.limit);
            put(values, m_fineLimit, w.fineLimit);
        }
        return;
    }
    processes::FeeBasis basis;
    basis.design = design;
    const QDate filing = storedDate(at(values, m_filing));
    if (design) {
        basis.base = filing;
    } else {
        basis.nature = at(values, m_nature).toString();
        basis.base = processes::patentBaseDate(yes(at(values, m_pct)), storedDate(at(values, m_pctFiling)), filing);
    }
    const processes::FeeWindow w = processes::feeRowWindow(basis, type);
    if (w.isEmpty()) {
        // No longer tied to its fee: what the row holds, nothing computed.
        put(values, m_limit, stored);
        return;
    }
    put(values, m_start, w.start);
    put(values, m_limit, w.deadline);
    put(values, m_fineLimit, w.deadlineWithFine);
    if (m_text >= 0 && m_text < values.size() && !db::isNull(values[m_text]))
        values[m_text] = processes::feeRowText(values[m_text].toString(), w);
}

FeeWindow feeWindow(const QDate& due, bool patent)
{
    const QDate start = patent ? due.addMonths(-3) : due.addMonths(-12).addDays(1);
    return {start, due, due.addMonths(6)};
}

QString setDate(const QVariant& value)
{
    if (value.isNull() || value.toString().isEmpty())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return dmyText(value.toDate());
    const QDate d = QDate::fromString(value.toString().left(10), Qt::ISODate);
    return d.isValid() ? dmyText(d) : value.toString();
}

} // namespace orv::agenda
