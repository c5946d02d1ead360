#pragma once

// A dynaset: a table, stored query (view) or
// SQL text opened in its natural order, walked with move/find, edited row by
// row. Rows are identified by the base table's rowid when the source is
// updatable: a table, or a view/SQL whose columns come from one table and
// whose rows are that table's rows (no GROUP BY, DISTINCT, UNION or JOIN);
// when such a query does not show the rowid (or an INTEGER PRIMARY KEY), the
// row is found by the values it was read with. Computed columns are
// read-only. Yes/no fields read as 0/1.
//
// The set of rows is fixed when the recordset opens (and at requery()): rows
// that others add after the open are not part of it. A table opens reading
// only its rowids; a row's values are read each time it becomes the current
// row, so a move shows what another recordset or station wrote to it, and a
// large table costs little to open. A query's rows are read whole at the open.
// A row that another station deleted keeps the values last read; one it
// deleted before this recordset ever read it cannot be read (DbError).
//
// The current row. A move, a find that matches, addNew()+update() and
// requery() make a row current. Past either end there is none (BOF/EOF:
// fields read as null). After a find that does not match, or after
// deleteCurrent(), there is no current row at all, as in Jet: reading a
// field, edit(), setField(), update() and deleteCurrent() then throw, and
// bof(), eof() are false (unless the set is empty) and position() is -1.
// - After a find that does not match, moveFirst(), moveLast(), setPosition(),
//   moveToBookmark(), findFirst() or findLast() make a row current again;
//   moveNext(), movePrevious(), findNext() and findPrevious() have no row to
//   start from and throw.
// - After deleteCurrent(), moveNext() reaches the row that followed the
//   deleted one (EOF when it was the last) and movePrevious() the one before
//   it (BOF when it was the first); findNext() searches from the row that
//   followed, findPrevious() from the one before. So "find, delete, find
//   next" visits every matching row.
//
// Writes never land on what another station changed: update() of an edited
// row and deleteCurrent() happen only when the row still holds the values
// this recordset read (at edit(), or when the row became current), else
// they throw DbError with rowChangedMessage() and write nothing.
//
// Usage errors (edit without a current row, setField outside an edit cycle,
// an unknown field, a change to a read-only source) throw DbError.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace orv::db {

class Database;

class Recordset {
public:
    // `source` is a table name, a view name, or a SELECT statement (Jet
    // dialect accepted) with `params` bound to its placeholders.
    Recordset(Database& db, const QString& source, const QVariantList& params = {});
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    // Re-reads the rows (after writes by others), keeping the current row
    // when it still exists, else the row now at its place (after a delete:
    // the row that followed); after a failed find, the first row.
    void requery();

    int recordCount() const;
    // Moves on an empty set do nothing; moving past the last row gives EOF,
    // before the first BOF, and further moves that way stay there. See above
    // for moves with no current row.
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Absolute position, 0-based; -1 when on no row.
    int position() const;
    void setPosition(int row);

    // Criterion in Jet form with ? placeholders, e.g. "Nome_Cliente like ?",
    // "Código_Cliente = ? AND Tipo = ?". The search starts at the first row
    // (findFirst), after / before the current row (findNext / findPrevious),
    // or at the last row (findLast). On no match, noMatch() is true and there
    // is no current row (see above). A find, like a move, abandons an edit in
    // progress. A table is searched by the engine in rowid order; a query's
    // rows are tested one by one in its own order, with text compared the
    // Jet way (case ignored, accents significant).
    bool findFirst(const QString& criterion, const QVariantList& params = {});
    bool findNext(const QString& criterion, const QVariantList& params = {});
    bool findPrevious(const QString& criterion, const QVariantList& params = {});
    bool findLast(const QString& criterion, const QVariantList& params = {});
    bool noMatch() const;

    int fieldCount() const;
    QString fieldName(int index) const;
    QStringList fieldNames() const;
    // Field names are found without regard to case; accents count. At BOF or
    // EOF a field reads as null; after a failed find or a delete it throws;
    // while editing it reads the value being edited.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;
    QVariant operator[](const QString& name) const { return field(name); }

    // Edit cycle: addNew() or edit(), setField()..., update(); cancelUpdate()
    // abandons. After update() of a new row the current row is that row.
    // addNew() starts from the table's defaults: only the fields set are
    // written. A move abandons an edit in progress. update() of a row that
    // another station changed or deleted since edit() throws DbError.
    void addNew();
    void edit();
    void setField(const QString& name, const QVariant& value);
    void setField(int index, const QVariant& value);
    void update();
    void cancelUpdate();
    bool editing() const;
    // Deletes the current row; there is then no current row until a move
    // (see above).
    void deleteCurrent();

    // Bookmark of the current row (its rowid), to come back to it; null when
    // there is no current row.
    QVariant bookmark() const;
    bool moveToBookmark(const QVariant& bookmark);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace orv::db
