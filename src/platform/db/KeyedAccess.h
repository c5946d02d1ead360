#pragma once

// Keyed access: the rows a window needs, read by key through the engine's
// indexes instead of opening a whole table in a recordset to find one row or
// to step. Rows come as RowImage: a table's with their rowid, ready to be
// written back with updateIfUnchanged() / deleteIfUnchanged(); a view's
// without one (read-only).
//
// Criteria are in Jet form with ? placeholders and bound values, as for the
// recordset's finds. Text is compared with the columns' own collation (JET
// for text fields), so a seek follows the very order the list shows.

#include "platform/db/RowImage.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <optional>

namespace orv::db {

class Database;

// A list as a window shows it: a table or view, the rows it shows, and
// their order.
struct KeyedList {
    QString source;            // table or view name
    QStringList orderBy;       // one column each, left to right: "Nome_Cliente", "Data DESC"
    QString filter;            // the rows the list shows; empty: all
    QVariantList filterParams; // bound to the filter's placeholders
    QStringList fields;        // fields read (every field when empty); the order columns always are
};

// The rows of `list` that `criterion` (empty: all) selects, in the list's
// order, at most `limit` of them (all when negative).
QVector<RowImage> readRows(Database& db, const KeyedList& list, const QString& criterion = {},
                           const QVariantList& params = {}, int limit = -1);
// The first of them; nullopt when there is none.
std::optional<RowImage> readRow(Database& db, const KeyedList& list, const QString& criterion,
                                const QVariantList& params = {});

enum class Step { Next, Previous };

// The row that follows (Next) or precedes (Previous) `current` in the list's
// order; nullopt when `current` is the last (first). A seek on the values
// `current` holds for the order columns, so it needs no position and still
// works when `current` itself was deleted meanwhile. Rows with equal values
// are told apart by a table's rowid (taken from `current`); a view has none,
// so its last order column must identify the row (a code, say). Nulls come
// first, as in the list's own ORDER BY. Throws DbError when `current` lacks
// an order column (or, for a table, its rowid).
std::optional<RowImage> stepRow(Database& db, const KeyedList& list, const RowImage& current, Step step);

// Set-based writes in one statement with bound values; each returns the
// number of rows it wrote. An empty criterion means every row.
int deleteRows(Database& db, const QString& table, const QString& criterion, const QVariantList& params = {});
int updateRows(Database& db, const QString& table, const QStringList& fields, const QVariantList& values,
               const QString& criterion, const QVariantList& params = {});

} // namespace orv::db
