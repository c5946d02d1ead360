#pragma once

// A row as one workstation read it, so that writing it back never lands on
// what another workstation changed meanwhile: the row is found by its rowid
// AND by every value it was read with, so a row that was changed, deleted,
// or deleted and replaced by a new row under the same rowid, matches nothing
// and the write does not happen.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace orv::db {

class Database;

// What the user is told when the row changed or vanished since it was read.
QString rowChangedMessage();

struct RowImage {
    QString table;
    QVariant rowid;
    QStringList fields;  // as read, in the table's spelling
    QVariantList values; // one per field

    int indexOf(const QString& field) const; // case ignored; -1 when absent
    QVariant value(const QString& field) const;
};

// The row of `table` with that rowid, with `fields` (every field when empty);
// nullopt when there is no such row.
std::optional<RowImage> readRowImage(Database& db, const QString& table, const QVariant& rowid,
                                     const QStringList& fields = {});
// The first row of `table` that `criterion` (Jet form with ? placeholders)
// selects in rowid order; nullopt when none.
std::optional<RowImage> findRowImage(Database& db, const QString& table, const QString& criterion,
                                     const QVariantList& params, const QStringList& fields = {});

// Writes `values` into `fields` of the row as read, only when the row still
// holds every value it was read with; false when it changed or vanished
// (nothing written). Text is compared exactly, so a change of case counts.
bool updateIfUnchanged(Database& db, const RowImage& read, const QStringList& fields,
                       const QVariantList& values);
// Deletes the row as read under the same condition; false when it changed or
// vanished (nothing deleted).
bool deleteIfUnchanged(Database& db, const RowImage& read);
// Whether the row still holds every value it was read with.
bool isUnchanged(Database& db, const RowImage& read);

// The condition that finds a row only as it was read: "rowid = ? AND
// [c1] IS ? COLLATE BINARY AND ...", its values appended to `params`.
QString unchangedCondition(const QVariant& rowid, const QStringList& columns, const QVariantList& values,
                           QVariantList& params);

} // namespace orv::db
