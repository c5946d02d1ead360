#pragma once

// The agendas' domain: the list queries of the deadlines, payments and
// contracts agendas (with their report titles), the pending mark of a
// history row, the details of a row's process and the payment window of a
// fee. No widgets: the windows gather their controls' values and call here.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace orv::db {
class Database;
}

namespace orv::agenda {

// A list query: SQL with its values bound, never spliced into the text.
struct ListQuery {
    QString sql;
    QVariantList params;
};

// The date window is inclusive at both ends and compares whole days.
struct DeadlineOptions {
    QDate from;
    QDate to;
    bool pendingOnly = true;
    bool includeDeactivated = false;
};

struct PaymentOptions {
    QDate from;
    QDate to;
    bool pendingOnly = true;
    bool annuities = true; // tipo_histórico greater than 1
    bool exams = true;     // tipo_histórico 1
    bool includeDeactivated = false;
};

struct ContractOptions {
    QDate from;
    QDate to;
    bool pendingOnly = true;
};

// Both the deadlines and the payments agenda choose and order their rows by
// the date they show (FeeShown): a fee of the process's register (a
// patent's annuity, a design's quinquennium or extension) by its window as
// the register computes it from the process's base date (a certificate of
// addition's original's), at the opening or the deadline as the row was
// stored; any other row by its stored date. Rows of the same date follow
// the process key.

// How a list is read. InSteps: a screen at a time, as a grid reads it;
// the first rows come at once, whatever the period and the office's size.
// Whole: every row in one go, as a printed list reads it. The rows and
// their order are the same.
enum class ListReading { InSteps, Whole };

// A grid reading a list in steps reads on, past its first screen, in
// batches that grow with what it read: each batch of a list read in steps
// costs every step before it, so that reading to the end costs a few times
// what the whole list costs at once, never once per screen. The rows to
// read next after `read` rows.
int rowsToReadOn(int read);

// Columns: Data_Providência, Nat_Número_Patente, Providência, Agenda,
// Codigo, Processo_Desativo, Nome_Cliente, Expr1 (the inverse of Agenda);
// then the fee columns PaymentRows reads, FeeShown last.
ListQuery deadlinesQuery(const DeadlineOptions& options, ListReading reading = ListReading::InSteps);
QString deadlinesTitle(const DeadlineOptions& options);

// Columns: Nat_Número_Patente, Data_Providência, Providência,
// Tipo_Histórico, Agenda, Codigo, Processo_Desativo, Nome_Cliente, Expr1;
// then what a fee's window is counted from (the process's kind; for a row
// of its register's fee, a patent's nature, PCT mark and PCT filing, the
// filing) and the payment
// window PrazoInicial, PrazoSemMulta, PrazoComMulta, empty until
// PaymentRows completes the row; the row's type and FeeShown last.
// Nothing when neither kind of fee is chosen.
std::optional<ListQuery> paymentsQuery(const PaymentOptions& options,
                                       ListReading reading = ListReading::InSteps);
QString paymentsTitle(const PaymentOptions& options);

// The payment rows (history type above 0) of every process, active or not,
// with a client or without, whose shown date (as the agendas choose theirs)
// lies from `from` to `to`, both days included (a row of a process in
// neither register, by its stored date). For what lists payments by
// period outside the agendas (the payment letters), so that a fee is listed
// in the period its register shows it in. A statement takes `with` first
// (the common tables, its values `withParams`), then the condition
// `codeIn` on Histórico.Codigo anywhere after it (its values `codeParams`).
struct ShownCodes {
    QString with;
    QVariantList withParams;
    QString codeIn;
    QVariantList codeParams;
};
ShownCodes shownPaymentCodes(const QDate& from, const QDate& to);

// Completes a row of paymentsQuery (or of deadlinesQuery, which has no
// window columns) as the agenda shows and prints it. A fee of the process's register (a patent's annuity, a design's
// quinquennium or extension) is shown with its window as the register
// computes it from the process's base date, whatever date and text the
// row holds: PrazoInicial, PrazoSemMulta and PrazoComMulta
// are the window; Providência names its opening and deadline; and
// Data_Providência is the date the row was chosen by (FeeShown). A fee row whose process has no base
// date, or that is none of its register's fees, shows what it holds:
// its date in PrazoSemMulta, its text, nothing computed. Any other row of a
// patent or design (an exam request, a payment the gazette scheduled) is
// shown with the window around its date (feeWindow); a contract's with its
// date alone.
class PaymentRows {
public:
    // The query's column names (case ignored).
    explicit PaymentRows(const QStringList& columns);
    void complete(QVariantList& values) const;

private:
    int m_date, m_text, m_type, m_isPatent, m_isDesign, m_nature, m_pct, m_pctFiling, m_filing;
    int m_start, m_limit, m_fineLimit, m_shown;
};

// Columns as the deadlines' (the client one blank), for the processes that
// are neither patent nor design.
ListQuery contractsQuery(const ContractOptions& options);
QString contractsTitle(const ContractOptions& options);

// What the user typed into the "Pendente ?" column asks for.
enum class PendingEdit { Invalid, MarkDone, MarkPending };
PendingEdit pendingEdit(const QString& typed);

// The Agenda letter of a history row as the database holds it now; null
// when the row is gone.
QVariant readMark(db::Database& db, qint64 codigo);

enum class MarkWrite { Written, AlreadySo, Changed };
// Sets Agenda of row `codigo` to `agenda` ("N" pending, "S" done) when it
// still holds `expected` (what this station last read): Changed, writing
// nothing, when another station changed or deleted it meanwhile; AlreadySo
// when it already holds `agenda`.
MarkWrite writeMark(db::Database& db, qint64 codigo, const QString& expected, const QString& agenda);

// The process behind a list row, read by one join on its key.
struct ProcessDetails {
    bool indexed = false;        // a row of PatentesDesenhos
    bool isPatent = false;
    bool isDesign = false;
    bool registerFound = false;  // its Patentes or DesenhoIndustrial row
    QString clientName;
    QString holderName;
    QVariant filed, granted, validity, published; // ISO dates or null
};
ProcessDetails processDetails(db::Database& db, const QString& key);

// "Contrato", "Programa de Computador", or empty when the process is not in
// Contratos.
QString contractKind(db::Database& db, const QString& key);

// The window around a payment known only by its due date (an exam request,
// a payment the gazette scheduled): a patent's from three months before; a
// design's from a year before (plus a day). Either may still be paid, with a
// fine, until six months after `due`. Short months take their last day. A
// register's fees have their windows from their process (PaymentRows).
struct FeeWindow {
    QDate start;
    QDate limit;
    QDate fineLimit;
};
FeeWindow feeWindow(const QDate& due, bool patent);

// "dd/mm/yyyy" of an ISO date (a time part ignored); empty for null.
QString setDate(const QVariant& value);

} // namespace orv::agenda
