/*
 * Checks the date and number text helpers against fixed cases. parseDate must take a
 * day-month-year text and refuse the rest. formatDate and toIsoDate must write what Qt's
 * dd/MM/yyyy and ISO formats write, and fromIsoDate must read what Qt reads from the first ten
 * characters. formatNumber must group thousands with dots and put a comma before the decimals.
 */
#include "platform/text/Dates.h"

#include <gtest/gtest.h>

using namespace orv::text;

TEST(Dates, AcceptedAndRefusedForms)
{
    struct Case {
        const char* text;
        QDate expected; // invalid: refused
    };
    // Two-digit years split between the 29 and 30 cases: 1/1/29 reads as 2029 and 1/1/30 as 1930.
    // The separator may be a slash, a dash or a dot, but one text must keep the same one
    // throughout, so 5/3-2014 is refused.
    const Case cases[] = {
        {"5/3/2014", QDate(2014, 3, 5)},
        {"05/03/2014", QDate(2014, 3, 5)},
        {"5-3-2014", QDate(2014, 3, 5)},
        {"5.3.2014", QDate(2014, 3, 5)},
        {"5/3/14", QDate(2014, 3, 5)},
        {"1/1/29", QDate(2029, 1, 1)},
        {"1/1/30", QDate(1930, 1, 1)},
        {"31/12/99", QDate(1999, 12, 31)},
        {"29/02/2016", QDate(2016, 2, 29)},
        {" 05/03/2014 ", QDate(2014, 3, 5)},
        {"31/04/2014", QDate()},
        {"29/02/2014", QDate()},
        {"00/03/2014", QDate()},
        {"05/13/2014", QDate()},
        {"0x/03/2014", QDate()},
        {"05/03/0000", QDate()},
        {"5/3-2014", QDate()},
        {"5/3/214", QDate()},
        {"2014-03-05", QDate()},
        {"", QDate()},
        {"abc", QDate()},
    };
    // The text rides on each failure message, so a failing row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(parseDate(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Dates, ShownAndStoredForms)
{
    EXPECT_EQ(formatDate(QDate(2014, 3, 5)), QStringLiteral("05/03/2014"));
    EXPECT_EQ(formatDate(QDate()), QString());
    EXPECT_EQ(toIsoDate(QDate(2014, 3, 5)), QStringLiteral("2014-03-05"));
    EXPECT_EQ(fromIsoDate(QStringLiteral("2014-03-05 10:20:00")), QDate(2014, 3, 5));
    EXPECT_EQ(formatNumber(1234.5, 2), QStringLiteral("1.234,50"));
}

// The stored and shown forms are written and read as Qt's own formats do,
// whatever the date or the text: a leap day, a year of fewer or more than
// four digits, a month or day out of range, a time after the date.
TEST(Dates, StoredAndShownFormsAreQtsOwn)
{
    for (const QDate& date : {QDate(2024, 2, 29), QDate(1, 1, 1), QDate(999, 12, 31), QDate(9999, 12, 31),
                              QDate(10000, 1, 1), QDate(-5, 6, 7)}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(formatDate(date), date.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(toIsoDate(date), date.toString(Qt::ISODate));
    }
    // Each stored text is checked against what Qt makes of its first ten characters, so a time
    // after the date, in either form, has no effect on the result.
    for (const char* stored : {"2024-02-29", "2023-02-29", "2024-13-01", "2024-00-10", "2024-01-00", "0000-01-01",
                               "2024-1-01", "2024/01/01", "2024-01-0x", "+2024-01-01", "2024-01-31T10:00",
                               "2024-01-31 10:00:00", "", "abc"}) {
        SCOPED_TRACE(stored);
        const QString text = QString::fromLatin1(stored);
        EXPECT_EQ(fromIsoDate(text), QDate::fromString(text.left(10), Qt::ISODate));
    }
}
