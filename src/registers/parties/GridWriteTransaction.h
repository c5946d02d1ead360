#pragma once

// One transaction around a grid's own write or delete of a row and the
// writes the window makes with it (a folder's processes moved with the
// folder, a contract's index row, a group's keywords): begun by the window's
// before-update or before-delete handler, committed when the grid reports
// the row written or deleted, rolled back when it does not (the database
// refused the row: the grid has told the user).

#include <QObject>

namespace orv::db {
class Database;
} // namespace orv::db

namespace orv::ui {
class DataGrid;
} // namespace orv::ui

namespace orv {

class GridWriteTransaction : public QObject {
    Q_OBJECT
public:
    GridWriteTransaction(ui::DataGrid* grid, db::Database* database);
    ~GridWriteTransaction() override;

    // Throws db::DbError when the transaction cannot begin.
    void begin();
    bool active() const { return m_open; }
    // Ends a begun transaction without the grid's write (the handler refused
    // the row after beginning, or its own writes failed).
    void rollback();

signals:
    // After the commit of the row and of the window's writes with it.
    void committed();
    // The commit failed and everything was rolled back (the user was told):
    // what the grid shows is no longer what is stored.
    void failed();

private:
    void finish();
    void abandon();

    db::Database* m_db;
    bool m_open = false;
};

} // namespace orv
