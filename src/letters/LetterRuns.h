#pragma once

// The letter runs over the back-end: the dispatch letters (one per flagged
// published dispatch, table CartasDespacho, data file "CartasDespacho.txt")
// and the payment letters (one per marked payment row of Histórico in a
// window of dates, table CartasPagamento, data file "CartasPagamento.txt").
//
// A run rebuilds its table, marks its letters as issued and writes its data
// file in one transaction, committed only once the file was written whole:
// a file that cannot be written leaves the table and every mark as they
// were. Every value reaches SQL bound; a party code of 0 or less is no party.

#include "registers/processes/History.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace orv::db {
class Database;
}

namespace orv::letters {

// ---- marks written one row at a time ---------------------------------------

enum class MarkWrite { Written, AlreadySo, Changed };

// Sets the letter flag of a published dispatch (`emite_carta` of the
// ProcessosPublicados row `codigo`) to `flag` when the row still holds
// `expected`, as this station read it: Changed, writing nothing, when the
// row was changed or deleted meanwhile.
MarkWrite writeDispatchFlag(db::Database& db, qint64 codigo, const QString& expected, const QString& flag);

// The same for the letter mark `cartapagamento` of the Histórico row `codigo`.
MarkWrite writePaymentMark(db::Database& db, qint64 codigo, const QString& expected, const QString& mark);

// ---- dispatch letters -------------------------------------------------------

// The list of one issue's published dispatches and its bound value.
QString dispatchListSql(); // over QryCartasDespacho, one "?" for the issue number

// The typed issue number as four digits of its leading number: "12" gives
// "0012", "abc" and "" give "0000".
QString issueNumberText(const QString& typed);

// The four digits of the last issue read ("P0123" gives "0123"); empty when
// no issue has been read.
QString lastIssueNumber(db::Database& db);

// What the window shows beside a published dispatch.
struct DispatchDetails {
    QString clientName;
    QString holderName;
    QString providência;
    QVariant prazo; // the deadline, a date or null
    QString publicação;
};
DispatchDetails dispatchDetails(db::Database& db, const QString& processo, const QVariant& rpi,
                                const QString& despacho);

// Told before each letter of a run is written: its number (from 1) and how
// many the run writes. False stops the run: it throws RunCancelled, and
// nothing is changed.
using RunProgress = std::function<bool(int letter, int letters)>;
struct RunCancelled {};

enum class RunStatus {
    NoRows,      // nothing to go through (no published dispatch / no payment in the window)
    NoneFlagged, // nothing flagged: table, marks and file untouched
    Generated
};
struct RunResult {
    RunStatus status = RunStatus::NoRows;
    int letters = 0;
};

// One letter per published dispatch flagged "S", every issue, in the
// list's order; the flagged dispatches of `issueNumber` are marked issued
// on `today`. WordError when the data file cannot be written (nothing
// changed then); DbError when the database fails (nothing changed).
RunResult runDispatchLetters(db::Database& db, int issueNumber, const QDate& today, const QString& dataFilePath,
                             const RunProgress& progress = {});

QStringList dispatchLettersHeader();

// ---- payment letters --------------------------------------------------------

// The payment rows (history type above 0) whose date as their register
// shows it (agenda::shownPaymentCodes) lies from `from` to `to`, both days
// included, every column of Histórico, in the stored order; its values.
struct PaymentList {
    QString sql;
    QVariantList params;
};
PaymentList paymentList(const QDate& from, const QDate& to);

// A payment row as the letters show and write it: a fee of the process's
// register dated and named by its window as the register and the agendas
// show it (processes::shownFeeRow), whatever date and text it stores;
// any other row as stored. Each process's base is read once.
class ShownPayments {
public:
    explicit ShownPayments(db::Database& db);
    processes::StoredFeeRow row(const QString& processo, const processes::StoredFeeRow& stored);
    // A row of paymentList, by its field names (a list's row completion).
    void complete(const QStringList& fields, QVariantList& values);

private:
    db::Database& m_db;
    QHash<QString, processes::FeeBasis> m_bases;
};

// Sets the letter mark of every payment row in the window to `mark`.
void setPaymentMarks(db::Database& db, const QDate& from, const QDate& to, const QString& mark);

// What the window shows of a payment row's process.
struct PaymentDetails {
    bool deactivated = false;
    QString clientName;
    QString holderName;
    QVariant filed, granted, validity, published, exam; // ISO dates or null
};
PaymentDetails paymentDetails(db::Database& db, const QString& processo);

// One letter per payment of the window marked "S", in the stored order;
// each is marked issued on `today`. Errors as runDispatchLetters.
RunResult runPaymentLetters(db::Database& db, const QDate& from, const QDate& to, const QDate& today,
                            const QString& dataFilePath, const RunProgress& progress = {});

QStringList paymentLettersHeader();

} // namespace orv::letters
