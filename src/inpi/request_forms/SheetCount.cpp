/*
 * Reads sheet-count texts as numbers, trying pt-BR first and then the plain C form, and totals
 * them.
 */
#include "inpi/request_forms/SheetCount.h"

#include <QLocale>

#include <cmath>

namespace orv::inpi {

bool isNumericText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // A pt-BR failure falls back to the plain form.
    QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok)
        t.toDouble(&ok);
    return ok;
}

long long sheetTotal(const QStringList& counts)
{
    double total = 0;
    for (const QString& c : counts) {
        if (!isNumericText(c))
            continue;
        bool ok = false;
        double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(c.trimmed(), &ok);
        if (!ok)
            v = c.trimmed().toDouble();
        // Rounding after each addition, so "0,5" plus "0,5" gives 0 then 0, while "1,5" alone
        // gives 2.
        total = std::nearbyint(total + v); // the default rounding takes a half to the even neighbour
    }
    return static_cast<long long>(total);
}

} // namespace orv::inpi
