#include "registers/parties/GridWriteTransaction.h"

#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"

#include <QTimer>

namespace orv {

GridWriteTransaction::GridWriteTransaction(ui::DataGrid* grid, db::Database* database)
    : QObject(grid), m_db(database)
{
    connect(grid, &ui::DataGrid::afterUpdate, this, &GridWriteTransaction::finish);
    connect(grid, &ui::DataGrid::afterDelete, this, &GridWriteTransaction::finish);
}

GridWriteTransaction::~GridWriteTransaction()
{
    if (m_open)
        rollback();
}

void GridWriteTransaction::begin()
{
    rollback(); // one left over from a write that never came
    m_db->beginTransaction();
    m_open = true;
    // The grid writes the row before the program waits for the user again;
    // a transaction still open then belongs to a write that did not happen.
    QTimer::singleShot(0, this, &GridWriteTransaction::abandon);
}

void GridWriteTransaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    try {
        m_db->rollback();
    } catch (const db::DbError&) {
        // Nothing was committed; the engine drops the transaction itself.
    }
}

void GridWriteTransaction::abandon() { rollback(); }

void GridWriteTransaction::finish()
{
    if (!m_open)
        return;
    m_open = false;
    try {
        m_db->commit();
    } catch (const db::DbError& e) {
        try {
            m_db->rollback();
        } catch (const db::DbError&) {
        }
        ui::msgBox(QStringLiteral("Não foi possível gravar as alterações:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
        emit failed();
        return;
    }
    emit committed();
}

} // namespace orv
