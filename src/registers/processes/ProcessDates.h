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

namespace orv::processes {

// A fee window: its opening, its deadline without fine and its deadline
// with fine. A window without dates has all three invalid.
struct FeeWindow {
    QDate start;
    QDate deadline;
    QDate deadlineWithFine;
    bool isEmpty() const { return !start.isValid(); }
};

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

// ---- Patents --------------------------------------------------------------

// The nature groups the date rules tell apart.
enum class NatureGroup {
    Invention,    // PI, 10, 11, 12, 13
    UtilityModel, // MU, 20, 21, 22
    DI,
    MI,
    Other // certificates of addition (C...) and any other nature
};
NatureGroup natureGroup(const QString& nature);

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
// years after the base; its deadlines are the opening + 3 months and + 9
// months. DI and MI have annuities 3 to 10, utility models 3 to 15, the
// rest 3 to 20; the others stay empty, as do all without a base.
inline constexpr int FirstAnnuity = 3;
inline constexpr int LastAnnuity = 20;
int lastAnnuityOf(const QString& nature);
std::array<FeeWindow, 18> CalculaAnuidades(const QString& nature, const QDate& base);

} // namespace orv::processes
