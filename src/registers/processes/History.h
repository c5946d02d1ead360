#pragma once

// The history and agenda rows of a process in `Histórico`, as the registers
// and the history window write them. Every writer here works in the
// caller's transaction (or in its own when there is none) and reaches the
// rows by the process key through the table's index.

#include "registers/processes/ProcessDates.h"

#include <QDate>
#include <QString>

#include <optional>

namespace orv::db {
class Database;
}

namespace orv::processes {

// The registration row of a new process (both registers), from the boxes
// of the window.
struct RegistrationEntry {
    QString nature;
    QString number;          // as typed
    QString despachoRpi;     // "000" is written when empty
    int numeroRpi = 0;       // 0 when the box is empty
    QString providencia;     // one blank is written when empty
    QDate dataProvidencia;   // written only when given
    QDate today;
};
void GravaHistoricoCadastro(db::Database& db, const RegistrationEntry& entry);

// What agenda generation does with a process's fee-window rows.
enum class AgendaMode {
    Create = 1,         // inclusion: adds the rows
    CreateOrUpdate = 2, // recalculation: rewrites each row's deadline and text in place (its
                        // done mark kept), adding the missing ones
    Delete = 3          // deletion: removes the first row of each type
};

// A design's seven rows: quinquennia 2 to 5 (types 21 to 24) and extensions
// 1 to 3 (types 25 to 27), each dated and named by its own window counted
// from the filing (designFeeWindow); a third party's process gets its rows
// without dates.
struct DesignAgenda {
    QString nature;
    QString number;
    bool thirdParty = false; // Terceiro
    bool atStart = false;    // AgendaInicio: deadline at the opening of each window
    QDate filing;
    QDate today;
};
void GeraAgendaDesenho(db::Database& db, AgendaMode mode, const DesignAgenda& process);

// A patent's exam-request row (type 1), kept while the patent is not foreign
// and its exam is marked, and its annuity rows 3 to 20 (types 3 to 20),
// each dated and named by its own window counted from the base date
// (annuityWindow) until the nature's last annuity, the rest without dates:
// the windows the register's grid shows (a certificate of addition's
// original's base, and its annuities 3 to 20). A third party's
// patent, or a foreign one whose annuities the user declined, gets them all
// without dates.
struct PatentAgenda {
    QString nature;
    QString number;
    bool foreign = false;     // Exterior
    bool thirdParty = false;  // Terceiro
    bool examMarked = false;  // Marca_Exame
    bool atStart = false;     // AgendaInicio
    // The answer to "Patente estrangeira - gera providências de anuidades ?",
    // which the caller asks of a foreign patent before its transaction, in
    // every mode; ignored for a patent that is not foreign.
    bool foreignAnnuitiesDated = false;
    QDate examDate;           // the exam box
    QDate base;               // what the register's grid counts from
    QDate today;
};
void GeraAgendaPatente(db::Database& db, AgendaMode mode, const PatentAgenda& process);

// A fee row's action text names its window: "<label><number> entre
// <opening> e <deadline>" ("Anuidade  4 entre 30/11/2023 e 29/02/2024").
// The text of a stored fee row naming `window` instead of the dates it
// holds: its label and number are kept; a text of any other form is kept
// whole, as is every text when the window is empty.
QString feeRowText(const QString& stored, const FeeWindow& window);

// ---- The history window -----------------------------------------------------

// The rows of one process as the window lists them, with the key bound to
// its one placeholder; the history index finds them.
QString historyQuery();

// The key whose rows the window shows, from its two boxes: the nature and
// the number part of a process key, or no nature and a contract's number.
QString historyKey(const QString& natureBox, const QString& numberBox);

// What a row typed in the window is filed under: the nature, the number as
// the register typed it (read back from the key, so that deleting the
// process finds the row; a contract's own number) and the key.
struct HistoryRowIdentity {
    QString nature;
    QString number;
    QString key;
};
HistoryRowIdentity typedRowIdentity(const QString& natureBox, const QString& numberBox);

// What a dispatch code typed into a history row fills in: the situation
// (into the complement), the action and the term in days, of the set for
// the office's own processes or, for a third party's patent or design, of
// the set for third parties (a contract or program takes the own set).
// Nothing when `Despachos` has no such code.
struct DispatchEffect {
    QString situation;
    QString action;
    int term = 0; // whole days; a null term is 0
};
std::optional<DispatchEffect> historyDispatch(db::Database& db, const QString& code, const QString& key);

// The deadline a row takes from a dispatch's term: none known without the
// row's date (the current deadline stays); a term of exactly 3650 is ten
// calendar years; any other positive term that many days; otherwise none.
QDate historyDeadline(const QDate& rowDate, int term, const QDate& currentDeadline);

// ---- The dates a fee row shows ----------------------------------------------

// Which date of its window a fee row's stored date stands for: the one its
// text names ("... entre <opening> e <deadline>") as the stored date,
// otherwise the nearer of the two (the deadline when both are as near).
// Nothing without a stored date or a window. The agendas choose their rows
// by the same rule, so that a row stored a day early, or left by a
// recalculation declined, shows the date of the window its register shows.
enum class WindowEnd { Opening, Deadline };
std::optional<WindowEnd> storedWindowEnd(const QDate& stored, const QString& text, const FeeWindow& window);

// That date of `window`; the stored date itself when the window is empty.
QDate feeRowShownDate(const QDate& stored, const QString& text, const FeeWindow& window);

// What the fee windows of the process `key` count from, as its register
// row holds it: a design's filing; a patent's nature and base date, a
// certificate of addition's original's (the PI of its number) while that
// patent is registered. Nothing when neither register holds the key.
std::optional<FeeBasis> storedFeeBasis(db::Database& db, const QString& key);

// A fee row of Histórico as stored, and as its register shows it: dated
// and named by the window of its fee counted from `basis` (feeRowWindow,
// storedWindowEnd, feeRowText); a row of no register fee (an exam
// request, a payment the gazette scheduled) as it is stored.
struct StoredFeeRow {
    int type = 0;          // tipo_histórico
    QDate date;            // Data_Providência
    QString providencia;
};
StoredFeeRow shownFeeRow(const StoredFeeRow& row, const FeeBasis& basis);

// A process's next scheduled payment, as its register shows it: its first
// pending agenda row, by counter, of the exam, an annuity or a five-year
// term, that has a deadline, dated and named as the register's grid shows
// its window (shownFeeRow).
struct NextPayment {
    QString providencia;
    QDate deadline;
};
// That row as stored.
std::optional<StoredFeeRow> firstPendingFee(db::Database& db, const QString& key);
// That row shown with the windows counted from `basis` (the register's grid's).
std::optional<NextPayment> nextPayment(const std::optional<StoredFeeRow>& pending, const FeeBasis& basis);
// That row shown with the windows counted from the stored register row.
std::optional<NextPayment> nextPayment(db::Database& db, const QString& key);

// The certificates of addition of the number `number`, whose original (the
// PI of that number) counted its windows from `before` and counts them now
// from `after` — nothing when no original is registered, each
// certificate's own base date then counting for it: each dated annuity row
// of theirs, done or pending, is rewritten to the same date of the same
// annuity's window counted from the base now (storedWindowEnd read against
// the window counted from the base before), its text naming that window,
// its done mark and every other field kept. Run within the transaction
// that writes the original, so that no other station's change to those
// rows comes between their reading and their writing.
void followOriginalBase(db::Database& db, const QString& number, const std::optional<QDate>& before,
                        const std::optional<QDate>& after);

} // namespace orv::processes
