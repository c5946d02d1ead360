#pragma once

// The saved requests of an INPI request window: the table's description and
// the store over it. No widgets here: a window hands in the values of its
// own columns and gets rows back.
//
// A request is found by its identity (the applicant and title, or a typed
// number). A save finds and writes in one write transaction and touches the
// window's own columns only, so a table that two windows share keeps the
// other window's columns. Running numbers come from the table's
// AUTOINCREMENT key inside that transaction and are never given twice. A row
// the window read is written over, or deleted, only while it still holds
// what was read (another workstation may have changed it).

#include "platform/db/RowImage.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <optional>
#include <vector>

namespace orv::db {
class Database;
}

namespace orv::inpi {

// How a window's control stores into its field.
enum class FieldKind {
    Text,      // the text as typed; an empty box stores an empty text
    UpperText, // the text in upper case
    Date,      // a date; an empty box stores null
    Number,    // the number the text begins with; an empty box stores 0
    NullableNumber, // the number the text begins with; an empty box stores null
    YesNo,     // a check box or option button
    Country,   // a country code; none chosen stores an empty text
    NullableText, // the text as typed; null (a part of the form not in use) stays null
};

struct RequestField {
    QString name;
    FieldKind kind = FieldKind::Text;
};

enum class KeyKind {
    RunningNumber, // `keyField` is numbered by the save; the identity fields find the row
    Typed,         // `keyField` is typed on the screen and finds the row
};

struct RequestTable {
    QString name;
    KeyKind keyKind = KeyKind::RunningNumber;
    QString keyField;
    // The fields whose typed values find a request (the typed key alone for a typed key).
    QStringList identityFields;
    // The `PatenteDesenho` value of a table that patent and design windows
    // share (every find and write is limited to it); null for a form's own table.
    QVariant patenteDesenho;
    // The window's own columns in the order it writes them (a typed key
    // included, a running number not).
    std::vector<RequestField> fields;

    QStringList fieldNames() const;
    // The window's columns and the key, as a row is read.
    QStringList readFields() const;
};

enum class SaveOutcome {
    Added,
    Changed,
    // The request the window showed was changed or deleted meanwhile by
    // another workstation: nothing was written.
    ChangedElsewhere,
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Added;
    QVariant key; // the running number given or kept, or the typed key
};

class RequestStore {
public:
    RequestStore(db::Database& db, RequestTable table);

    const RequestTable& table() const { return m_table; }

    // The request whose identity fields hold `identity` (in the order of
    // `identityFields`); nullopt when there is none.
    std::optional<db::RowImage> find(const QVariantList& identity) const;
    // The request a grid row showed: found by `key` (a running number is
    // never given twice), and only while its identity fields still hold
    // `identityShown` exactly; nullopt otherwise.
    std::optional<db::RowImage> rowShown(const QVariant& key, const QVariantList& identityShown) const;

    // Writes `values` (by field name, the window's own columns) into the
    // request their identity finds, or adds one. `loaded` is the request the
    // window shows as it read it, if any: saving that same request fails
    // when it changed or vanished meanwhile. Fields named in `unwritten` are
    // left as the row holds them (null in a new row). Throws db::DbError
    // (rolled back).
    SaveResult save(const QVariantMap& values, const db::RowImage* loaded, const QStringList& unwritten = {});
    // Deletes the request as read; false (nothing deleted) when it changed
    // or vanished meanwhile.
    bool remove(const db::RowImage& row);

    // Every request of the table, and those marked for printing
    // (`Selecionaimp` set; null is not set), in the order they were added.
    int requestCount() const;
    QVector<db::RowImage> markedRows(const QStringList& fields = {}) const;

private:
    QString scope(QString criterion, QVariantList& params) const;
    bool sameIdentity(const db::RowImage& row, const QVariantList& identity) const;

    db::Database& m_db;
    RequestTable m_table;
};

// The natures a process number may be of.
enum class NatureOf {
    Any,
    Patents, // marked for patents (a nature that does not say counts as one)
    Designs, // marked for industrial designs
};

// Whether the first two characters of a process number (in upper case) are
// a nature code of the register, of the kind asked.
bool isNatureCode(db::Database& db, const QString& number, NatureOf of = NatureOf::Any);

} // namespace orv::inpi
