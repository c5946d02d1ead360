/*
 * Builds the three child grids of a process register over the workstation's scratch tables and
 * checks each edit before the grid stores it. The constructor creates the scratch tables, binds
 * each grid to its own DataControl and connects the grids' before-edit, before-update and add-new
 * signals to the checks below; refresh() then reads the tables. The classification and root grids
 * share one set of handlers, told apart by a roots flag. Those handlers refuse any edit while the
 * owner's number box is empty, and a new row in those grids takes its key from
 * FormataChaveProcesso. keepEditsIn turns each kind of scratch row into one text, so that
 * ShownValues can compare those rows and put them back.
 */
#include "registers/processes/ProcessChildGrids.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ShownValues.h"
#include "registers/processes/ChildRowChecks.h"
#include "registers/processes/ChildRows.h"

#include <QDate>
#include <QWidget>

namespace orv {

namespace {

// What a classification usually holds: its column is never narrower.
const QString ClassificationShape = QStringLiteral("A61K 31/4439");

// How each register names its grids and their data sources.
struct GridNames {
    // The object names of the three grids and of their DataControls, and the caption of the
    // priority date column.
    QString priorityGrid, priorityRows, classificationGrid, classificationRows, rootGrid, rootRows;
    QString dateCaption;
};

// Only Patents takes the patent names; every other register value takes the design names, whose
// date caption is padded with spaces.
GridNames namesOf(processes::Register reg)
{
    if (reg == processes::Register::Patents)
        return {QStringLiteral("GridPriorTemp"), QStringLiteral("PriorTemp"),  QStringLiteral("GridClassPat"),
                QStringLiteral("ClassPat"),      QStringLiteral("GridRaizes"), QStringLiteral("Raizes"),
                QStringLiteral("Data")};
    return {QStringLiteral("GridPriorTemp"), QStringLiteral("PriorTemp"),     QStringLiteral("GridClassDes"),
            QStringLiteral("ClassDes"),      QStringLiteral("GridRaizesDes"), QStringLiteral("RaizesDes"),
            QStringLiteral("Data        ")};
}

// The grid is parented to `window`, while `rows` stays owned by the caller. The DataControl gets
// its database and table before the grid takes it as its source, and every grid allows adding,
// updating and deleting rows.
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
    // A value is written back only when the check changed it, so a value accepted as typed is left
    // untouched.
    if (value != grid->columnText(col))
        grid->setColumnValue(col, value);
}

// A grid's rows as one text, for ShownValues to tell the user's edits from
// the other workstation's: rows and fields kept apart by characters no one
// types, an empty field told from a null one.
const QChar kRowSeparator(0x1e);
const QChar kFieldSeparator(0x1f);
const QChar kNull(0x1d);

// Each null becomes the single kNull character, so a null field and an empty one give different
// texts: the row (null, "BR") becomes kNull, kFieldSeparator, "BR".
QString rowsText(const QList<QVariantList>& rows)
{
    QStringList lines;
    for (const QVariantList& row : rows) {
        QStringList fields;
        for (const QVariant& v : row)
            fields << (v.isNull() ? QString(kNull) : v.toString());
        lines << fields.join(kFieldSeparator);
    }
    return lines.join(kRowSeparator);
}

// An empty text gives no rows. Without this check, split would return one empty line, and that
// would read back as a one-field row.
QList<QVariantList> rowsFromText(const QString& text)
{
    QList<QVariantList> rows;
    if (text.isEmpty())
        return rows;
    for (const QString& line : text.split(kRowSeparator)) {
        QVariantList row;
        for (const QString& field : line.split(kFieldSeparator))
            row << (field == QString(kNull) ? QVariant() : QVariant(field));
        rows << row;
    }
    return rows;
}

// The rows as the grid shows them: a line each, fields apart by " | ".
QString readableRows(const QString& text)
{
    // A field that parses as an ISO date is shown as dd/MM/yyyy, so "2024-03-07" becomes
    // "07/03/2024". A null field is read back as an empty QVariant and shows as empty text.
    QStringList lines;
    for (const QVariantList& row : rowsFromText(text)) {
        QStringList fields;
        for (const QVariant& v : row) {
            const QDate date = QDate::fromString(v.toString(), Qt::ISODate);
            fields << (date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : v.toString());
        }
        lines << fields.join(QStringLiteral(" | "));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The object names are set before the grids are made, and the scratch tables are created before
// any DataControl is bound to them or read.
ProcessChildGrids::ProcessChildGrids(processes::Register reg, db::Database& db, const ChildGridOwner& owner,
                                     QWidget* window)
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
    const bool keyHidden = reg == processes::Register::Designs;
    // The last text of each column is a sample that the column's width is fitted to, as with
    // ClassificationShape.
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
    m_priorityGrid->setMessageTitle(processes::priorityTitle());
    m_classificationGrid = makeGrid(names.classificationGrid, m_classificationRows, QStringLiteral("ClassificTemp"),
                                    db,
                                    {{QStringLiteral("Nat_Número"), QStringLiteral("nat_número"), keyHidden, Kind::Text, 0, {},
                                      ProcessNumberShape, true},
                                     {QStringLiteral("Classificação"), QStringLiteral("classificação"), false, Kind::Text, 0, {},
                                      ClassificationShape},
                                     {QStringLiteral("Descrição"), QStringLiteral("Descrição")}},
                                    window);
    m_rootGrid = makeGrid(names.rootGrid, m_rootRows, QStringLiteral("PchaveTemp"), db,
                          {{QStringLiteral("Nat_Número"), QStringLiteral("nat_número"), keyHidden, Kind::Text, 0, {},
                                      ProcessNumberShape, true},
                           {QStringLiteral("Classificação"), QStringLiteral("classificação"), false, Kind::Text, 0, {},
                                      ClassificationShape}},
                          window);

    // Each priority cell is checked when it is stored. The whole row is checked again before it is
    // written, since its cells are checked against each other.
    connect(m_priorityGrid, &ui::DataGrid::beforeColUpdate, this,
            [this](int col, const QVariant&, bool& cancel) { checkPriorityCell(col, cancel); });
    connect(m_priorityGrid, &ui::DataGrid::beforeUpdate, this, [this](bool& cancel) { checkPriorityRow(cancel); });
    // The bool of each pair is copied into a local variable, because a structured binding cannot
    // be captured by a lambda before C++20.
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
    // The grids show at once whatever the scratch tables already hold.
    refresh();
}

void ProcessChildGrids::refresh()
{
    // Each table is read on its own. A failed read is reported with that control's object name,
    // for example "PriorTemp", and the remaining tables are still read.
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
        // Only a grid with a pending row or an open cell is committed. The first refusal returns
        // at once, and any later grid is left uncommitted.
        if ((grid->rowChanged() || grid->isEditingCell()) && !grid->commitRow())
            return false;
    }
    return true;
}

bool ProcessChildGrids::numberDefined() const
{
    // With the number box empty there is no key to file child rows under.
    return !m_owner.processNumber().isEmpty();
}

void ProcessChildGrids::checkNumberBeforeEdit(bool rootsGrid, int col, bool& cancel)
{
    // Any cell of a classification or root grid is refused while the process has no number, and
    // the message names which of the two grids it is.
    if (!numberDefined()) {
        ui::msgBox(processes::numberUndefinedMessage(m_register, rootsGrid), ui::Buttons::Ok, ui::Icon::Critical);
        cancel = true;
        return;
    }
    // The key column is filled by the grid itself.
    if (col == processes::ClassificationKeyColumn)
        cancel = true;
}

void ProcessChildGrids::checkClassificationCell(ui::DataGrid* grid, bool rootsGrid, int col, bool& cancel)
{
    if (!numberDefined()) {
        ui::msgBox(processes::numberUndefinedMessage(m_register, rootsGrid), ui::Buttons::Ok, ui::Icon::Critical);
        cancel = true;
        return;
    }
    // The check may give back a value that differs from the typed text; such a value replaces what
    // the user typed.
    const processes::ChildCellVerdict verdict = processes::checkClassificationCell(col, grid->columnText(col));
    if (!verdict.accepted) {
        ui::msgBox(verdict.message, ui::Buttons::Ok, ui::Icon::Critical);
        cancel = true;
        return;
    }
    takeValue(grid, col, verdict.value);
}

void ProcessChildGrids::keepEditsIn(ui::ShownValues& shown)
{
    using processes::ChildKind;
    // Each kind of child row is paired with the caption under which ShownValues presents it to the
    // user.
    const std::pair<ChildKind, QString> kinds[] = {
        {ChildKind::Priorities, QStringLiteral("Prioridade Unionista")},
        {ChildKind::Classifications, QStringLiteral("Classificação Internacional")},
        {ChildKind::Roots, QStringLiteral("Classificações para Pesquisa de Colidências")}};
    for (const auto& [kind, caption] : kinds) {
        const ChildKind k = kind;
        // For each kind, the read lambda takes that kind's rows from the scratch tables and turns
        // them into text. The write lambda parses the text and puts the rows back, then re-reads
        // the grids. readableRows formats the text for the user.
        shown.addValue(
            {caption, [this, k] { return rowsText(processes::rowsOfKind(processes::readScratchRows(m_db), k)); },
             [this, k](const QString& text) {
                 // The restored rows are filed under the key the boxes hold when they are put
                 // back, not the key they held when the rows were read.
                 processes::putScratchRows(
                     m_db, k, rowsFromText(text),
                     processes::FormataChaveProcesso(m_owner.processNature(), m_owner.processNumber()));
                 refresh();
             },
             readableRows});
    }
}

void ProcessChildGrids::startClassificationRow(ui::DataGrid* grid)
{
    // The key column is filled as soon as a row is added, so the row belongs to the process in
    // hand even though the user never types into that column.
    grid->setColumnValue(processes::ClassificationKeyColumn,
                         processes::FormataChaveProcesso(m_owner.processNature(), m_owner.processNumber()));
}

void ProcessChildGrids::checkPriorityCell(int col, bool& cancel)
{
    processes::ChildCellVerdict verdict;
    // The priority check reads the database, so a database error refuses the cell, and the error
    // is shown under the priorities' title.
    try {
        verdict = processes::checkPriorityCell(m_db, col, m_priorityGrid->columnText(col));
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, processes::priorityTitle());
        cancel = true;
        return;
    }
    if (!verdict.accepted) {
        ui::msgBox(verdict.message, ui::Buttons::Ok, ui::Icon::Critical, processes::priorityTitle());
        cancel = true;
        return;
    }
    // For the date column the checked value is not written back: the grid keeps its own date
    // value.
    if (col == processes::PriorityDateColumn)
        return; // the grid keeps a date as a date
    takeValue(m_priorityGrid, col, verdict.value);
    // A country that is accepted and not empty also fills the code column with that country's
    // code. An empty country leaves the code column as it was.
    if (col == processes::PriorityCountryColumn && !verdict.value.isEmpty())
        m_priorityGrid->setColumnValue(processes::PriorityCodeColumn, verdict.countryCode);
}

void ProcessChildGrids::checkPriorityRow(bool& cancel)
{
    // The date, country and number are checked together. An empty problem text means the row is
    // accepted.
    const QString problem =
        processes::priorityRowProblem(m_priorityGrid->columnText(processes::PriorityDateColumn),
                                      m_priorityGrid->columnText(processes::PriorityCountryColumn),
                                      m_priorityGrid->columnText(processes::PriorityNumberColumn));
    if (problem.isEmpty())
        return;
    ui::msgBox(problem, ui::Buttons::Ok, ui::Icon::Critical, processes::priorityTitle());
    cancel = true;
}

} // namespace orv
