#include "registers/processes/ProcessDates.h"

#include <QStringList>

namespace orv::processes {

namespace {

// Grants on or after this day count for nothing in the validity: the
// minimum term from the grant was struck down (ADI 5529, Law 14.195/2021).
const QDate lastDayOfGrantFloor(2021, 5, 11);
// A DI granted up to this day had the old ten-year term.
const QDate lastDayOfOldDesignTerm(1997, 5, 15);

int elapsedYears(const QDate& filing, const QDate& today)
{
    return today.year() - filing.year();
}

FeeWindow designWindow(const QDate& start)
{
    return {start, start.addMonths(12).addDays(-1), start.addMonths(18).addDays(-1)};
}

// The later of the term from the base and the floor from an old grant.
QDate withGrantFloor(const QDate& fromBase, const QDate& grant, int floorYears)
{
    if (!grant.isValid() || grant > lastDayOfGrantFloor)
        return fromBase;
    const QDate floor = grant.addYears(floorYears);
    return !fromBase.isValid() || floor > fromBase ? floor : fromBase;
}

} // namespace

QDate CalculaInicioVigencia(const QDate& filing, const QDate& today)
{
    if (!filing.isValid())
        return {};
    const int e = elapsedYears(filing, today);
    if (e <= 9)
        return filing;
    if (e <= 14)
        return filing.addYears(10);
    if (e <= 19)
        return filing.addYears(15);
    if (e <= 24)
        return filing.addYears(20);
    return {};
}

QDate CalculaProrrogacao(const QDate& filing, const QDate& today)
{
    if (!filing.isValid())
        return {};
    const int e = elapsedYears(filing, today);
    const int months = e <= 9 ? 120 : e <= 14 ? 180 : e <= 19 ? 240 : 0;
    return months ? filing.addMonths(months).addDays(-1) : QDate();
}

DesignFeeWindows CalculaQuinquenios(const QDate& filing)
{
    DesignFeeWindows windows;
    for (int i = 0; i < 4; ++i)
        windows.quinquennia[i] = designFeeWindow(filing, FirstQuinquenniumRow + i);
    for (int i = 0; i < 3; ++i)
        windows.extensions[i] = designFeeWindow(filing, FirstExtensionRow + i);
    return windows;
}

FeeWindow designFeeWindow(const QDate& filing, int type)
{
    if (!filing.isValid() || type < FirstQuinquenniumRow || type > LastExtensionRow)
        return {};
    // Quinquennium 2 opens after 48 months, extension 1 after 108; each
    // later one five years after its predecessor, counted from the filing.
    const int months = type < FirstExtensionRow ? 48 + 60 * (type - FirstQuinquenniumRow)
                                                : 108 + 60 * (type - FirstExtensionRow);
    return designWindow(filing.addMonths(months));
}

NatureGroup natureGroup(const QString& nature)
{
    static const QStringList inventions{QStringLiteral("PI"), QStringLiteral("10"), QStringLiteral("11"),
                                        QStringLiteral("12"), QStringLiteral("13")};
    static const QStringList utilityModels{QStringLiteral("MU"), QStringLiteral("20"), QStringLiteral("21"),
                                           QStringLiteral("22")};
    if (inventions.contains(nature, Qt::CaseInsensitive))
        return NatureGroup::Invention;
    if (utilityModels.contains(nature, Qt::CaseInsensitive))
        return NatureGroup::UtilityModel;
    if (nature.compare(QLatin1String("DI"), Qt::CaseInsensitive) == 0)
        return NatureGroup::DI;
    if (nature.compare(QLatin1String("MI"), Qt::CaseInsensitive) == 0)
        return NatureGroup::MI;
    return NatureGroup::Other;
}

bool isCertificateNature(const QString& nature)
{
    return nature.startsWith(u'C', Qt::CaseInsensitive);
}

bool isOriginalNature(const QString& nature)
{
    return nature.compare(QLatin1String(OriginalNature), Qt::CaseInsensitive) == 0;
}

QString certificateNatureSql(const QString& nature)
{
    return QStringLiteral("upper(substr(%1, 1, 1)) = 'C'").arg(nature);
}

QDate patentBaseDate(bool pct, const QDate& pctFiling, const QDate& filing)
{
    return pct ? pctFiling : filing;
}

QDate CalculaVigencia(const QString& nature, const QDate& base, const QDate& grant)
{
    const auto fromBase = [&](int years) { return base.isValid() ? base.addYears(years) : QDate(); };
    switch (natureGroup(nature)) {
    case NatureGroup::Invention:
        return withGrantFloor(fromBase(20), grant, 10);
    case NatureGroup::UtilityModel:
        return withGrantFloor(fromBase(15), grant, 7);
    case NatureGroup::DI:
        return fromBase(grant.isValid() && grant <= lastDayOfOldDesignTerm ? 10 : 15);
    case NatureGroup::MI:
        return fromBase(10);
    case NatureGroup::Other:
        break;
    }
    return {};
}

QDate CalculaDataExame(const QDate& base)
{
    return base.isValid() ? base.addYears(3) : QDate();
}

int lastAnnuityOf(const QString& nature)
{
    switch (natureGroup(nature)) {
    case NatureGroup::DI:
    case NatureGroup::MI:
        return 10;
    case NatureGroup::UtilityModel:
        return 15;
    case NatureGroup::Invention:
    case NatureGroup::Other:
        break;
    }
    return LastAnnuity;
}

std::array<FeeWindow, 18> CalculaAnuidades(const QString& nature, const QDate& base)
{
    std::array<FeeWindow, 18> windows;
    for (int n = FirstAnnuity; n <= LastAnnuity; ++n)
        windows[std::size_t(n - FirstAnnuity)] = annuityWindow(nature, base, n);
    return windows;
}

FeeWindow annuityWindow(const QString& nature, const QDate& base, int n)
{
    if (!base.isValid() || n < FirstAnnuity || n > lastAnnuityOf(nature))
        return {};
    const QDate start = base.addYears(n - 1);
    return {start, start.addMonths(3), start.addMonths(9)};
}

FeeWindow feeRowWindow(const FeeBasis& basis, int type)
{
    return basis.design ? designFeeWindow(basis.base, type) : annuityWindow(basis.nature, basis.base, type);
}

QDate reminderDate(const FeeWindow& window, bool atStart)
{
    return atStart ? window.start : window.deadline;
}

std::pair<QDate, QDate> feeBaseRange(int type, bool deadline, const QDate& from, const QDate& to)
{
    // Months from the base to the opening, and from the opening to the
    // deadline (a design's is a year on, less a day; a patent's three
    // months on). A clamped month moves a date by at most three days, the
    // design's day less by one more: a week either side is more than enough.
    const bool design = type >= FirstQuinquenniumRow;
    int months = design ? (type < FirstExtensionRow ? 48 + 60 * (type - FirstQuinquenniumRow)
                                                    : 108 + 60 * (type - FirstExtensionRow))
                        : 12 * (type - 1);
    if (deadline)
        months += design ? 12 : 3;
    return {from.addMonths(-months).addDays(-7), to.addMonths(-months).addDays(7)};
}

} // namespace orv::processes
