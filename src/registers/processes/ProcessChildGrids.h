#pragma once

// The three child grids of a process register (union priorities,
// international classifications, collision-search roots) over the
// workstation's scratch tables, for either register: the register places
// the grids in its tabs, clears or loads the scratch tables (ChildRows.h)
// and then calls refresh(); before it saves, commitEdits().

#include "platform/ui/DataControl.h"
#include "registers/processes/ProcessNumbers.h"

#include <QObject>
#include <QString>

class QWidget;

namespace orv::db {
class Database;
}

namespace orv::ui {
class DataGrid;
class ShownValues;
}

namespace orv {

// What the child grids ask of the register that places them: the process
// being edited, as its boxes hold it.
class ChildGridOwner {
public:
    virtual ~ChildGridOwner() = default;
    virtual QString processNature() const = 0;
    // The number box as typed; empty while the process has no number yet.
    virtual QString processNumber() const = 0;
};

class ProcessChildGrids : public QObject {
public:
    // The grids are made as children of `window` (the register), named as
    // that register names them.
    ProcessChildGrids(processes::Register reg, db::Database& db, const ChildGridOwner& owner, QWidget* window);

    ui::DataGrid* priorities() const { return m_priorityGrid; }
    ui::DataGrid* classifications() const { return m_classificationGrid; }
    ui::DataGrid* roots() const { return m_rootGrid; }
    ui::DataControl& priorityRows() { return m_priorityRows; }
    ui::DataControl& classificationRows() { return m_classificationRows; }
    ui::DataControl& rootRows() { return m_rootRows; }

    // Reads the three scratch tables again (after they were cleared or loaded).
    void refresh();
    // Writes the rows being edited in the grids, so that a save takes what
    // the grids show; false when a grid refused its row (the user was told).
    bool commitEdits();
    // Lets `shown` read the three grids' rows and put them back, so that a
    // save refused over another workstation's change keeps the rows the
    // user edited wherever that workstation left them alone.
    void keepEditsIn(ui::ShownValues& shown);

private:
    void checkNumberBeforeEdit(bool rootsGrid, int col, bool& cancel);
    void checkClassificationCell(ui::DataGrid* grid, bool rootsGrid, int col, bool& cancel);
    void startClassificationRow(ui::DataGrid* grid);
    void checkPriorityCell(int col, bool& cancel);
    void checkPriorityRow(bool& cancel);
    bool numberDefined() const;

    processes::Register m_register;
    db::Database& m_db;
    const ChildGridOwner& m_owner;
    ui::DataControl m_priorityRows;
    ui::DataControl m_classificationRows;
    ui::DataControl m_rootRows;
    ui::DataGrid* m_priorityGrid;
    ui::DataGrid* m_classificationGrid;
    ui::DataGrid* m_rootGrid;
};

} // namespace orv
