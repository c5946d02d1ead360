#include "platform/text/Dates.h"

#include <gtest/gtest.h>

using namespace orv::text;

TEST(Dates, AcceptedAndRefusedForms)
{
    struct Case {
        const char* text;
        QDate expected; // invalid: refused
    };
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
