/*
 * Checks the date rules of the process registers against tables of expected dates: a design's
 * validity start and extension, its quinquennium and extension fee windows, a patent's validity by
 * nature with a floor counted from old grants, its annuity windows, and the single window an
 * agenda row asks for. Every date goes in as dd/MM/yyyy text through d and comes out through s, so
 * each check compares two strings and an invalid date on either side reads "(none)". The last test
 * also takes each row's window from the register's grids, so feeRowWindow and the grid functions
 * are held to the same dates.
 */
#include "registers/processes/ProcessDates.h"

#include "platform/text/Dates.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using namespace orv::processes;

// Builds a date from dd/MM/yyyy text with the platform parser; the tables write "" for no date, so
// those rows hold only as long as parsing "" gives an invalid date.
QDate d(const char* text)
{
    return orv::text::parseDate(QString::fromLatin1(text));
}

// Prints a date with the platform formatter, or "(none)" when it is invalid, so an expected and an
// actual absence compare equal and a failing check shows readable dates.
std::string s(const QDate& date)
{
    return date.isValid() ? orv::text::formatDate(date).toStdString() : "(none)";
}

TEST(DesignDates, ValidityStartAndExtensionFollowTheCalendarYearsElapsed)
{
    struct Case {
        const char* filing;
        const char* today;
        const char* start;     // "" for none
        const char* extension; // "" for none
    };
    // E is today's year less the filing year, whatever the day: 31/12/2000 on 01/01/2010 gives E =
    // 10. Below 10 the start is the filing date and the extension ten years on less a day
    // (15/03/2005 gives 14/03/2015). At 10 and 15 the start is E years on and the extension five
    // years after it less a day. From 20 the start stays at twenty years with no extension, and
    // from 25 there is neither. A filing on 29/02 starts on 28/02 of a common year.
    const Case cases[] = {
        {"31/12/2000", "01/01/2010", "31/12/2010", "30/12/2015"}, // E = 10 though not ten years have run
        {"15/03/2005", "31/12/2014", "15/03/2005", "14/03/2015"}, // E = 9
        {"15/03/2005", "01/01/2020", "15/03/2020", "14/03/2025"}, // E = 15
        {"15/03/2005", "01/01/2025", "15/03/2025", ""},           // E = 20
        {"15/03/2005", "31/12/2029", "15/03/2025", ""},           // E = 24
        {"15/03/2005", "01/01/2030", "", ""},                     // E = 25
        {"10/10/2030", "01/01/2024", "10/10/2030", "09/10/2040"}, // a filing in the future
        {"29/02/2012", "01/06/2022", "28/02/2022", "27/02/2027"}, // clamped to 28/02, less one day
    };
    for (const Case& c : cases) {
        // Names the failing row's inputs, since the table rows carry no other label.
        SCOPED_TRACE(std::string(c.filing) + " on " + c.today);
        EXPECT_EQ(s(CalculaInicioVigencia(d(c.filing), d(c.today))), s(d(c.start)));
        EXPECT_EQ(s(CalculaProrrogacao(d(c.filing), d(c.today))), s(d(c.extension)));
    }
    // Without a filing date neither function gives a date, whatever today is.
    EXPECT_FALSE(CalculaInicioVigencia(QDate(), d("01/01/2020")).isValid());
    EXPECT_FALSE(CalculaProrrogacao(QDate(), d("01/01/2020")).isValid());
}

TEST(DesignDates, SevenFeeWindowsFromTheFilingDate)
{
    // Quinquennium k opens 4 + 5k years after filing and extension k 9 + 5k years after, so
    // quinquennia[1] and extensions[0] open together on 31/08/2019. The deadline is a year after
    // the opening less a day; the deadline with fine is eighteen months after less a day:
    // 31/08/2014 plus eighteen months clamps to 29/02/2016, less one is 28/02/2016.
    const DesignFeeWindows w = CalculaQuinquenios(d("31/08/2010"));
    EXPECT_EQ(s(w.quinquennia[0].start), "31/08/2014");
    EXPECT_EQ(s(w.quinquennia[0].deadline), "30/08/2015");
    EXPECT_EQ(s(w.quinquennia[0].deadlineWithFine), "28/02/2016"); // the last day of February, less one
    EXPECT_EQ(s(w.quinquennia[1].start), "31/08/2019");
    EXPECT_EQ(s(w.quinquennia[3].start), "31/08/2029");
    EXPECT_EQ(s(w.extensions[0].start), "31/08/2019");
    EXPECT_EQ(s(w.extensions[2].start), "31/08/2029");
    EXPECT_EQ(s(w.extensions[2].deadline), "30/08/2030");

    const DesignFeeWindows leap = CalculaQuinquenios(d("29/02/2012"));
    // 29/02/2016 exists, so the opening keeps the filing's day; 2017 has no 29/02, so the deadline
    // clamps to 28/02 first and then loses a day.
    EXPECT_EQ(s(leap.quinquennia[0].start), "29/02/2016");
    EXPECT_EQ(s(leap.quinquennia[0].deadline), "27/02/2017"); // 28/02/2017 less one day

    // An invalid filing date leaves every window of both arrays empty rather than counting from a
    // null date.
    const DesignFeeWindows none = CalculaQuinquenios(QDate());
    for (const FeeWindow& window : none.quinquennia)
        EXPECT_TRUE(window.isEmpty());
    for (const FeeWindow& window : none.extensions)
        EXPECT_TRUE(window.isEmpty());
}

TEST(PatentDates, ValidityByNatureGroupWithTheGrantFloorOfOldGrantsOnly)
{
    struct Case {
        const char* nature;
        const char* base;
        const char* grant;
        const char* validity;
    };
    // The rows show three terms from the base: twenty years for PI, 10 and 13, fifteen for MU, 20
    // and 21, ten for DI and MI. A grant before 12/05/2021 sets a floor of ten years from the
    // grant (seven for MU and 21) and the later date wins: 20/05/2015 + 10 beats 10/03/2000 + 20.
    // A DI runs fifteen years when granted from 16/05/1997 on or not granted. CA and unknown
    // natures give no date, and a DI or MI without a base gives none even with a grant.
    const Case cases[] = {
        {"PI", "10/03/2000", "20/05/2015", "20/05/2025"}, // the grant floor wins
        {"PI", "10/03/2000", "01/02/2005", "10/03/2020"},
        {"10", "10/03/2000", "20/05/2015", "20/05/2025"},
        {"13", "10/03/2000", "", "10/03/2020"},
        {"MU", "05/06/2001", "10/10/2012", "10/10/2019"}, // grant + 7 beats 05/06/2016
        {"21", "05/06/2001", "10/10/2012", "10/10/2019"},
        {"20", "05/06/2001", "", "05/06/2016"},
        // grants from 12/05/2021 on add nothing: the law in force counts from the filing
        {"PI", "10/03/2004", "11/05/2021", "11/05/2031"},
        {"PI", "10/03/2004", "12/05/2021", "10/03/2024"},
        {"MU", "10/03/2012", "20/06/2022", "10/03/2027"},
        {"DI", "01/01/1990", "15/05/1997", "01/01/2000"},
        {"DI", "01/01/1990", "16/05/1997", "01/01/2005"},
        {"DI", "01/01/1990", "", "01/01/2005"},
        {"MI", "01/01/1990", "", "01/01/2000"},
        // a nature stored in lower case is the same nature
        {"pi", "10/03/2000", "20/05/2015", "20/05/2025"},
        {"mu", "05/06/2001", "", "05/06/2016"},
        {"di", "01/01/1990", "15/05/1997", "01/01/2000"},
        {"mi", "01/01/1990", "", "01/01/2000"},
        {"CA", "01/01/1990", "01/01/1995", ""}, // a certificate keeps its original's validity
        {"ca", "01/01/1990", "01/01/1995", ""},
        {"XX", "01/01/1990", "", ""},
        // without a base only an old grant gives a date
        {"PI", "", "01/02/2005", "01/02/2015"},
        {"MU", "", "01/02/2005", "01/02/2012"},
        {"12", "", "01/02/2005", "01/02/2015"},
        {"PI", "", "01/02/2022", ""},
        {"PI", "", "", ""},
        {"DI", "", "01/02/1995", ""},
        {"MI", "", "01/02/1995", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nature) + " " + c.base + " / " + c.grant);
        EXPECT_EQ(s(CalculaVigencia(QString::fromLatin1(c.nature), d(c.base), d(c.grant))), s(d(c.validity)));
    }
}

// A certificate and the patent it adds to are known by their nature in any
// case, as the back-end finds them.
TEST(PatentDates, ACertificateAndItsOriginalAreKnownByNatureInAnyCase)
{
    struct Case {
        const char* nature;
        bool certificate;
        bool original;
    };
    // "c1" counts as a certificate, so more than the exact text CA is taken as one, while "PIX" is
    // not an original, so PI must be the whole nature; the empty nature is neither.
    for (const Case& c : {Case{"PI", false, true}, Case{"pi", false, true}, Case{"Pi", false, true},
                          Case{"CA", true, false}, Case{"ca", true, false}, Case{"c1", true, false},
                          Case{"MU", false, false}, Case{"10", false, false}, Case{"PIX", false, false},
                          Case{"", false, false}}) {
        SCOPED_TRACE(c.nature);
        EXPECT_EQ(isCertificateNature(QString::fromLatin1(c.nature)), c.certificate);
        EXPECT_EQ(isOriginalNature(QString::fromLatin1(c.nature)), c.original);
    }
}

TEST(PatentDates, APctProcessCountsFromItsPctFiling)
{
    // With the PCT flag set the base is the first date given and the second is ignored; the exam
    // date falls three years after the base and the first annuity window opens two years after it.
    const QDate base = patentBaseDate(true, d("01/02/2010"), d("01/08/2011"));
    EXPECT_EQ(s(base), "01/02/2010");
    EXPECT_EQ(s(CalculaDataExame(base)), "01/02/2013");
    EXPECT_EQ(s(CalculaAnuidades(QStringLiteral("PI"), base)[0].start), "01/02/2012");
    // Without the flag the base is the second date.
    EXPECT_EQ(s(patentBaseDate(false, d("01/02/2010"), d("01/08/2011"))), "01/08/2011");

    // an empty PCT filing date gives no base: no windows, no exam date, and
    // for an invention only the old grant floor
    const QDate none = patentBaseDate(true, QDate(), d("01/08/2011"));
    // With the flag set and no PCT date the base is invalid; it does not fall back to the second
    // date, so the exam date and every window stay empty.
    EXPECT_FALSE(CalculaDataExame(none).isValid());
    EXPECT_TRUE(CalculaAnuidades(QStringLiteral("PI"), none)[0].isEmpty());
    // Only the grant floor is left: 03/03/2015 plus ten years.
    EXPECT_EQ(s(CalculaVigencia(QStringLiteral("PI"), none, d("03/03/2015"))), "03/03/2025");
}

TEST(PatentDates, AnnuityWindowsStopAtTheNaturesLastAnnuity)
{
    struct Case {
        const char* nature;
        int last;
    };
    for (const Case& c : {Case{"PI", 20}, Case{"10", 20}, Case{"CA", 20}, Case{"MU", 15}, Case{"20", 15},
                          Case{"21", 15}, Case{"22", 15}, Case{"DI", 10}, Case{"MI", 10}, Case{"pi", 20},
                          Case{"mu", 15}, Case{"di", 10}, Case{"mi", 10}}) {
        SCOPED_TRACE(c.nature);
        // Each nature's windows cover the whole FirstAnnuity..LastAnnuity range; those past the
        // nature's last annuity come back empty, and lastAnnuityOf must report the same limit the
        // array shows.
        const auto windows = CalculaAnuidades(QString::fromLatin1(c.nature), d("10/03/2010"));
        for (int n = FirstAnnuity; n <= LastAnnuity; ++n)
            EXPECT_EQ(windows[n - FirstAnnuity].isEmpty(), n > c.last) << "annuity " << n;
        EXPECT_EQ(lastAnnuityOf(QString::fromLatin1(c.nature)), c.last);
    }

    const auto pi = CalculaAnuidades(QStringLiteral("PI"), d("10/03/2010"));
    // Windows step one year each from the base and pi[0] opens two years after it; the deadline is
    // the opening plus three months and the deadline with fine the opening plus nine months, each
    // clamped to the month's length.
    EXPECT_EQ(s(pi[0].start), "10/03/2012");
    EXPECT_EQ(s(pi[0].deadline), "10/06/2012");
    EXPECT_EQ(s(pi[0].deadlineWithFine), "10/12/2012");
    EXPECT_EQ(s(pi[17].start), "10/03/2029");

    const auto leap = CalculaAnuidades(QStringLiteral("PI"), d("29/02/2012"));
    // 2014 has no 29/02, so the opening clamps to 28/02 and both deadlines count from the clamped
    // day; leap[2] falls in 2016 and keeps the 29th, so each year counts from the base, not from
    // the year before.
    EXPECT_EQ(s(leap[0].start), "28/02/2014");
    EXPECT_EQ(s(leap[0].deadline), "28/05/2014");
    EXPECT_EQ(s(leap[0].deadlineWithFine), "28/11/2014");
    EXPECT_EQ(s(leap[2].start), "29/02/2016");

    // a window opening on the 31st: the deadlines clamp to shorter months
    const auto may = CalculaAnuidades(QStringLiteral("PI"), d("31/05/2012"));
    // Three months after 31/05 is 31/08, but nine months lands on 31/02, clamped to 28/02/2015.
    EXPECT_EQ(s(may[0].start), "31/05/2014");
    EXPECT_EQ(s(may[0].deadline), "31/08/2014");
    EXPECT_EQ(s(may[0].deadlineWithFine), "28/02/2015");

    for (const FeeWindow& window : CalculaAnuidades(QStringLiteral("PI"), QDate()))
        EXPECT_TRUE(window.isEmpty());
}

// One fee's window, as an agenda row of its type asks for it: the same as
// the register's grid, each year counted from the base whatever the year
// before (a month's last day and 29 February kept where the year has them);
// the deadline with fine six months after the ordinary period's end.
TEST(FeeRows, EachFeesWindowIsTheRegistersCountedFromTheBase)
{
    struct Case {
        bool design;
        const char* nature;
        const char* base;
        int type;
        const char *start, *deadline, *fine; // "(none)": no window
    };
    const Case cases[] = {
        {false, "PI", "30/11/2020", 4, "30/11/2023", "29/02/2024", "30/08/2024"},
        {false, "PI", "31/08/2021", 3, "31/08/2023", "30/11/2023", "31/05/2024"},
        {false, "PI", "29/02/2020", 5, "29/02/2024", "29/05/2024", "29/11/2024"},
        {false, "PI", "29/02/2020", 3, "28/02/2022", "28/05/2022", "28/11/2022"},
        {false, "PI", "29/11/2019", 5, "29/11/2023", "29/02/2024", "29/08/2024"},
        {false, "10", "31/01/2021", 4, "31/01/2024", "30/04/2024", "31/10/2024"},
        {false, "PI", "31/03/2020", 3, "31/03/2022", "30/06/2022", "31/12/2022"},
        {false, "MU", "28/02/2021", 4, "28/02/2024", "28/05/2024", "28/11/2024"},
        {false, "PI", "10/03/2010", 20, "10/03/2029", "10/06/2029", "10/12/2029"},
        {false, "PI", "30/11/2008", 17, "30/11/2024", "28/02/2025", "30/08/2025"},
        // past the nature's last annuity, no base, no fee of a patent
        {false, "MU", "10/03/2010", 16, "(none)", "(none)", "(none)"},
        {false, "DI", "10/03/2010", 11, "(none)", "(none)", "(none)"},
        {false, "PI", "", 3, "(none)", "(none)", "(none)"},
        {false, "PI", "10/03/2010", 1, "(none)", "(none)", "(none)"},
        {false, "PI", "10/03/2010", 21, "(none)", "(none)", "(none)"},
        // a design's quinquennia (21 to 24) and extensions (25 to 27)
        {true, "", "31/08/2010", 21, "31/08/2014", "30/08/2015", "28/02/2016"},
        {true, "", "31/08/2010", 24, "31/08/2029", "30/08/2030", "27/02/2031"},
        {true, "", "31/08/2010", 25, "31/08/2019", "30/08/2020", "27/02/2021"},
        {true, "", "29/02/2012", 21, "29/02/2016", "27/02/2017", "28/08/2017"},
        {true, "", "01/03/2018", 22, "01/03/2027", "29/02/2028", "31/08/2028"},
        {true, "", "01/03/2018", 26, "01/03/2032", "28/02/2033", "31/08/2033"},
        {true, "", "30/11/2015", 23, "30/11/2029", "29/11/2030", "29/05/2031"},
        {true, "", "", 21, "(none)", "(none)", "(none)"},
        {true, "", "31/08/2010", 20, "(none)", "(none)", "(none)"},
        {true, "", "31/08/2010", 40, "(none)", "(none)", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nature) + " " + c.base + " type " + std::to_string(c.type));
        // The row carries the register kind, the nature and the base, and the type picks the fee;
        // the "(none)" rows show that an empty base, a type outside the fee ranges or one past the
        // nature's last annuity give no window.
        const FeeWindow w = feeRowWindow({c.design, QString::fromLatin1(c.nature), d(c.base)}, c.type);
        EXPECT_EQ(s(w.start), c.start);
        EXPECT_EQ(s(w.deadline), c.deadline);
        EXPECT_EQ(s(w.deadlineWithFine), c.fine);
        // the register's grids hold the same window
        FeeWindow g;
        // Rebuilds the same fee from the grids: a patent type indexes the annuity array from
        // FirstAnnuity, a design type below FirstExtensionRow indexes quinquennia and the rest
        // extensions.
        if (!c.design && c.type >= FirstAnnuity && c.type <= LastAnnuity) {
            g = CalculaAnuidades(QString::fromLatin1(c.nature), d(c.base))[c.type - FirstAnnuity];
        } else if (c.design && c.type >= FirstQuinquenniumRow && c.type <= LastExtensionRow) {
            const DesignFeeWindows all = CalculaQuinquenios(d(c.base));
            g = c.type < FirstExtensionRow ? all.quinquennia[c.type - FirstQuinquenniumRow]
                                           : all.extensions[c.type - FirstExtensionRow];
        }
        // For a type outside both ranges g stays a default FeeWindow, so those rows also expect
        // feeRowWindow's empty window to hold the same dates a default one does.
        EXPECT_EQ(std::tie(g.start, g.deadline, g.deadlineWithFine), std::tie(w.start, w.deadline, w.deadlineWithFine));
    }
    const FeeWindow w = annuityWindow(QStringLiteral("PI"), d("30/11/2020"), 4);
    // With true the reminder is the window's opening, with false its ordinary deadline: fee 4 from
    // 30/11/2020 gives 30/11/2023 and 29/02/2024.
    EXPECT_EQ(s(reminderDate(w, true)), "30/11/2023");
    EXPECT_EQ(s(reminderDate(w, false)), "29/02/2024");
}

} // namespace
