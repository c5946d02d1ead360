#pragma once

// The dispatch-code table `Despachos` as its editor reads and writes it: one
// row per code (compared without regard to letter case), with a title, a
// description and two sets of what a dispatch means, the office's own
// processes' (index 0) and third parties' (index 1, the fields ending in 1).

#include "platform/db/KeyedAccess.h"
#include "platform/db/RowImage.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace orv::db {
class Database;
}

namespace orv::gazette {

// The editor's boxes, as typed.
struct DispatchCode {
    QString Código_Despacho;
    QString Título_Despacho;
    QString descrição_despacho;
    std::array<QString, 2> situação;
    std::array<QString, 2> providência;
    std::array<QString, 2> prazo; // the term in days, as typed
    std::array<bool, 2> Desat_Proc{};
    std::array<bool, 2> AgendarPagamento{};
};

// Whether a term box holds a term: empty, or digits after an optional "-".
bool isTermText(const QString& text);
// The term a box gives: null when empty, else its whole number. Only for a
// text isTermText accepts.
QVariant termValue(const QString& text);

// The selector's list and the order previous and next walk: by code.
db::KeyedList dispatchList();

// The row of `code` with every field; nothing when there is none.
std::optional<db::RowImage> findDispatch(db::Database& db, const QString& code);
// The boxes a row fills (nulls become empty texts, unset flags false).
DispatchCode dispatchFromRow(const db::RowImage& row);

// The code that follows (Next) or precedes (Previous) `code` in the list;
// nothing at either end, or when `code` has no row.
std::optional<QString> stepDispatch(db::Database& db, const QString& code, db::Step step);

enum class DispatchWrite {
    Done,
    Duplicate, // include: the code is there already, letter case aside
    Changed    // save, delete: the row changed or vanished since it was read
};

// Adds the code's row: empty texts stored as nulls, the flags as ticked.
DispatchWrite includeDispatch(db::Database& db, const DispatchCode& code);
// Rewrites every field but the code of the row as it was read.
DispatchWrite saveDispatch(db::Database& db, const db::RowImage& loaded, const DispatchCode& code);
// Deletes the row as it was read.
DispatchWrite deleteDispatch(db::Database& db, const db::RowImage& loaded);

} // namespace orv::gazette
