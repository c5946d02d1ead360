#include "registers/processes/ProcessChildGrids.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "registers/processes/ChildRowChecks.h"

#include <QWidget>

namespace orv {

using namespace processes;

namespace {

// How each register names its grids and their data sources.
struct GridNames {
    QString priorityGrid, priorityRows, classificationGrid, classificationRows, rootGrid, rootRows;
    QString dateCaption;
};

GridNames namesOf(Register reg)
{
    if (reg == Register::Patents)
        return {QStringLiteral("GridPriorTemp"), QStringLiteral("PriorTemp"),  QStringLiteral("GridClassPat"),
                QStringLiteral("ClassPat"),      QStringLiteral("GridRaizes"), QStringLiteral("Raizes"),
                QStringLiteral("Data")};
    return {QStringLiteral("GridPriorTemp"), QStringLiteral("PriorTemp"),     QStringLiteral("GridClassDes"),
            QStringLiteral("ClassDes"),      QStringLiteral("GridRaizesDes"), QStringLiteral("RaizesDes"),
            QStringLiteral("Data        ")};
}

ui::DataGrid* makeGrid(const QString& name, ui::DataControl& rows, const QString& table, db::Database& db,
                       const std::vector<ui::GridColumn>& columns, QWidget* window)
{
    auto* grid = new ui::DataGrid(name, window);
    grid->setColumns(columns);
    rows.setDatabase(&db);
    rows.setRecordSource(table);
    grid->setDataSource(&rows);
    grid->setAllowAddNew(true);
    grid->setAllowUpdate(true);
    grid->setAllowDelete(true);
    // A refused value stays in the cell for the user to correct.
    grid->setCellCancel(ui::DataGrid::CellCancel::KeepEditing);
    return grid;
}

// The cell takes the value its check gave, when it differs from the typed one.
void takeValue(ui::DataGrid* grid, int col, const QString& value)
{
    if (value != grid->columnText(col))
        grid->setColumnValue(col, value);
}

} // namespace

ProcessChildGrids::ProcessChildGrids(Register reg, db::Database& db, const ChildGridOwner& owner, QWidget* window)
    : QObject(window), m_register(reg), m_db(db), m_owner(owner)
{
    const GridNames names = namesOf(reg);
    m_priorityRows.setObjectName(names.priorityRows);
    m_classificationRows.setObjectName(names.classificationRows);
    m_rootRows.setObjectName(names.rootRows);
    db::createProcessScratchTables(db);

    using Kind = ui::GridColumn::Kind;
    // A process number of today, as wide as a priority's or a key usually is.
    const QString ProcessNumberShape = QStringLiteral("10 2025 006151-1");
    // The key column only shows which process a row belongs to: hidden in the
    // design register, shown but never typed into in the patent register.
    const bool keyHidden = reg == Register::Designs;
    m_priorityGrid = makeGrid(names.priorityGrid, m_priorityRows, QStringLiteral("PrioridadesTemp"), db,
                              {{names.dateCaption, QStringLiteral("Data_Prioridade"), false, Kind::Date, 0,
                                QStringLiteral("Data de Prioridade inválida!")},
                               {QStringLiteral("País"), QStringLiteral("País_Prioridade"), false, Kind::Text, 0, {},
                                QStringLiteral("ESTADOS UNIDOS")},
                               {QStringLiteral("Número"), QStringLiteral("Num_Prioridade"), false, Kind::Text, 0, {},
                                ProcessNumberShape},
                               {QStringLiteral("Sigla"), QStringLiteral("sigla"), false, Kind::Text, 0, {},
                                QStringLiteral("WO")}},
                              window);
    // A date the grid itself refuses is one of the priorities' messages too.
    m_priorityGrid->setMessageTitle(priorityTitle());
    m_classificationGrid = makeGrid(names.classificationGrid, m_classificationRows, QStringLiteral("ClassificTemp"),
                                    db,
                                    {{QStringLiteral("Nat_Número"), QStringLiteral("nat_número"), keyHidden, Kind::Text, 0, {},
                                      ProcessNumberShape, true},
                                     {QStringLiteral("Classificação"), QStringLiteral("classificação")},
                                     {QStringLiteral("Descrição"), QStringLiteral("Descrição")}},
                                    window);
    m_rootGrid = makeGrid(names.rootGrid, m_rootRows, QStringLiteral("PchaveTemp"), db,
                          {{QStringLiteral("Nat_Número"), QStringLiteral("nat_número"), keyHidden, Kind::Text, 0, {},
                                      ProcessNumberShape, true},
                           {QStringLiteral("Classificação"), QStringLiteral("classificação")}},
                          window);

    connect(m_priorityGrid, &ui::DataGrid::beforeColUpdate, this,
            [this](int col, const QVariant&, bool& cancel) { checkPriorityCell(col, cancel); });
    connect(m_priorityGrid, &ui::DataGrid::beforeUpdate, this, [this](bool& cancel) { checkPriorityRow(cancel); });
    for (const auto& [grid, rootsGrid] : {std::pair{m_classificationGrid, false}, std::pair{m_rootGrid, true}}) {
        ui::DataGrid* g = grid;
        const bool roots = rootsGrid;
        connect(g, &ui::DataGrid::beforeColEdit, this,
                [this, roots](int col, bool& cancel) { checkNumberBeforeEdit(roots, col, cancel); });
        connect(g, &ui::DataGrid::beforeColUpdate, this, [this, g, roots](int col, const QVariant&, bool& cancel) {
            checkClassificationCell(g, roots, col, cancel);
        });
        connect(g, &ui::DataGrid::onAddNew, this, [this, g] { startClassificationRow(g); });
    }
    refresh();
}

void ProcessChildGrids::refresh()
{
    for (ui::DataControl* rows : {&m_priorityRows, &m_classificationRows, &m_rootRows}) {
        try {
            rows->refresh();
        } catch (const db::DbError& e) {
            ui::msgBox(QStringLiteral("Não foi possível ler as linhas de %1:\n").arg(rows->objectName())
                           + e.message(),
                       ui::Buttons::Ok, ui::Icon::Critical);
        }
    }
}

bool ProcessChildGrids::commitEdits()
{
    for (ui::DataGrid* grid : {m_priorityGrid, m_classificationGrid, m_rootGrid}) {
        if ((grid->rowChanged() || grid->isEditingCell()) && !grid->commitRow())
            return false;
    }
    return true;
}

bool ProcessChildGrids::numberDefined() const
{
    return !m_owner.processNumber().isEmpty();
}

void ProcessChildGrids::checkNumberBeforeEdit(bool rootsGrid, int col, bool& cancel)
{
    if (!numberDefined()) {
        ui::msgBox(numberUndefinedMessage(m_register, rootsGrid), ui::Buttons::Ok, ui::Icon::Critical);
        cancel = true;
        return;
    }
    // The key column is filled by the grid itself.
    if (col == ClassificationKeyColumn)
        cancel = true;
}

void ProcessChildGrids::checkClassificationCell(ui::DataGrid* grid, bool rootsGrid, int col, bool& cancel)
{
    if (!numberDefined()) {
        ui::msgBox(numberUndefinedMessage(m_register, rootsGrid), ui::Buttons::Ok, ui::Icon::Critical);
        cancel = true;
        return;
    }
    const ChildCellVerdict verdict = processes::checkClassificationCell(col, grid->columnText(col));
    if (!verdict.accepted) {
        ui::msgBox(verdict.message, ui::Buttons::Ok, ui::Icon::Critical);
        cancel = true;
        return;
    }
    takeValue(grid, col, verdict.value);
}

void ProcessChildGrids::startClassificationRow(ui::DataGrid* grid)
{
    grid->setColumnValue(ClassificationKeyColumn,
                         FormataChaveProcesso(m_owner.processNature(), m_owner.processNumber()));
}

void ProcessChildGrids::checkPriorityCell(int col, bool& cancel)
{
    ChildCellVerdict verdict;
    try {
        verdict = processes::checkPriorityCell(m_db, col, m_priorityGrid->columnText(col));
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, priorityTitle());
        cancel = true;
        return;
    }
    if (!verdict.accepted) {
        ui::msgBox(verdict.message, ui::Buttons::Ok, ui::Icon::Critical, priorityTitle());
        cancel = true;
        return;
    }
    if (col == PriorityDateColumn)
        return; // the grid keeps a date as a date
    takeValue(m_priorityGrid, col, verdict.value);
    if (col == PriorityCountryColumn && !verdict.value.isEmpty())
        m_priorityGrid->setColumnValue(PriorityCodeColumn, verdict.countryCode);
}

void ProcessChildGrids::checkPriorityRow(bool& cancel)
{
    const QString problem = priorityRowProblem(m_priorityGrid->columnText(PriorityDateColumn),
                                               m_priorityGrid->columnText(PriorityCountryColumn),
                                               m_priorityGrid->columnText(PriorityNumberColumn));
    if (problem.isEmpty())
        return;
    ui::msgBox(problem, ui::Buttons::Ok, ui::Icon::Critical, priorityTitle());
    cancel = true;
}

} // namespace orv
