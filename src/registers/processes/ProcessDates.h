#pragma once

// The dates a register derives from what the user typed: a design's
// validity period and its seven fee windows, a patent's validity, its
// exam-request deadline and its eighteen annuity windows.
//
// Adding months keeps the day, or takes the last day of a shorter target
// month; adding years keeps day and month, 29 February becoming 28 February
// in a common year (QDate::addMonths and addYears). An invalid QDate is
// "no date", in and out.

#include <QDate>
#include <QString>

#include <array>
#include <utility>

namespace orv::processes {

// A fee window: its opening, its deadline without fine and its deadline
// with fine. A window without dates has all three invalid.
struct FeeWindow {
    QDate start;
    QDate deadline;
    QDate deadlineWithFine;
    bool isEmpty() const { return !start.isValid(); }
};

// The agenda rows of a process's fees are known by their tipo_histórico:
// a patent's annuity n by n (3 to 20), a design's quinquennium n by n + 19
// (21 to 24) and its extension k by k + 24 (25 to 27).
inline constexpr int FirstAnnuityRow = 3;
inline constexpr int LastAnnuityRow = 20;
inline constexpr int FirstQuinquenniumRow = 21; // quinquennium 2
inline constexpr int FirstExtensionRow = 25;    // extension 1
inline constexpr int LastExtensionRow = 27;     // extension 3

// ---- Industrial designs ---------------------------------------------------
// A registration runs ten years from the filing and may be extended three
// times by five years; its holder pays a fee for quinquennia 2 to 5.
// Elapsed years are calendar years: today's year less the filing's.

// The start of the current validity period, or none after 25 years.
QDate CalculaInicioVigencia(const QDate& filing, const QDate& today);
// The end of the current period (the extension date), or none after 20 years.
QDate CalculaProrrogacao(const QDate& filing, const QDate& today);

// Quinquennia 2 to 5 open 48, 108, 168 and 228 months after the filing,
// extensions 1 to 3 at 108, 168 and 228; each window's deadlines are its
// opening + 12 months and + 18 months, less one day. No filing, no windows.
struct DesignFeeWindows {
    std::array<FeeWindow, 4> quinquennia; // quinquennium i + 2
    std::array<FeeWindow, 3> extensions;  // extension i + 1
};
DesignFeeWindows CalculaQuinquenios(const QDate& filing);

// The one window of the design fee whose agenda rows are of type `type`
// (21 to 27), as CalculaQuinquenios gives it, counted from the filing
// whatever the other fees' dates; empty without a filing or for another type.
FeeWindow designFeeWindow(const QDate& filing, int type);

// ---- Patents --------------------------------------------------------------

// The nature groups the date rules tell apart, whatever the case of the
// nature as stored.
enum class NatureGroup {
    Invention,    // PI, 10, 11, 12, 13
    UtilityModel, // MU, 20, 21, 22
    DI,
    MI,
    Other // certificates of addition (C...) and any other nature
};
NatureGroup natureGroup(const QString& nature);

// A certificate of addition: a nature beginning with "C". It adds to the
// invention patent (nature PI) of its number and pays that patent's
// annuities, 3 to 20, in that patent's windows (counted from its base date,
// whatever the certificate's own filing), in the register, the rows stored
// and the agendas alike.
bool isCertificateNature(const QString& nature);
// The same test in SQL, of the nature column (or expression) `nature`.
QString certificateNatureSql(const QString& nature);
// The nature whose patent a certificate's windows are the original's.
inline const char* const OriginalNature = "PI";
// Whether a process of `nature` is the patent its number's certificates add
// to: the nature PI in any case, as the back-end finds it.
bool isOriginalNature(const QString& nature);

// What every date counts from: the PCT filing when the PCT box reads
// anything but "NÃO", else the filing.
QDate patentBaseDate(bool pct, const QDate& pctFiling, const QDate& filing);

// The validity: inventions base + 20 years, utility models base + 15; a
// grant dated before 12/05/2021 still gives at least grant + 10 (+ 7) years,
// and without a base that grant floor is the validity. DI: base + 10 years
// when granted on or before 15/05/1997, else base + 15; MI: base + 10. Other
// natures: none.
QDate CalculaVigencia(const QString& nature, const QDate& base, const QDate& grant);

// The exam request is due three years after the base.
QDate CalculaDataExame(const QDate& base);

// Annuities 3 to 20 (element k holds annuity k + 3). Annuity n opens n - 1
// years after the base; its deadline without fine is the opening + 3
// months, and the six months with fine that follow end at the opening + 9
// months (LPI art. 84: both periods run from the opening's day). DI and MI
// have annuities 3 to 10, utility models 3 to 15, the rest 3 to 20; the
// others stay empty, as do all without a base.
inline constexpr int FirstAnnuity = FirstAnnuityRow;
inline constexpr int LastAnnuity = LastAnnuityRow;
int lastAnnuityOf(const QString& nature);
std::array<FeeWindow, 18> CalculaAnuidades(const QString& nature, const QDate& base);

// The one window of annuity n (3 to 20) as CalculaAnuidades gives it,
// counted from the base whatever the other years' dates (a 29 February or
// a month's last day is kept in every year that has it); empty without a
// base or past the nature's last annuity.
FeeWindow annuityWindow(const QString& nature, const QDate& base, int n);

// ---- Fee rows ---------------------------------------------------------------

// What a process's fee windows are counted from, as its register row holds
// it: a patent's nature and base date (patentBaseDate of its stored PCT
// mark and dates), a design's filing.
struct FeeBasis {
    bool design = false;
    QString nature; // a patent's
    QDate base;     // invalid: the process has none
};

// The window of the fee that an agenda row of type `type` stands for, as
// the process's register shows it; empty when the type is none of its
// register's fees (an exam request, a payment the gazette scheduled, an
// annuity past the nature's last) or the process has no base date.
FeeWindow feeRowWindow(const FeeBasis& basis, int type);

// The date an agenda row of a fee is dated: the window's opening when the
// office is reminded at the opening of each window ("Agendamentos em
// início de prazos"), else its deadline without fine.
QDate reminderDate(const FeeWindow& window, bool atStart);

// The base dates of the processes whose fee of type `type` (3 to 20 a
// patent's, 21 to 27 a design's) opens (`deadline` false) or falls due
// without fine (`deadline` true) between `from` and `to`, widened by a few
// days: every such base lies within them.
std::pair<QDate, QDate> feeBaseRange(int type, bool deadline, const QDate& from, const QDate& to);

} // namespace orv::processes
