/*
 * Builds the window shared by the agendas: the date window and the pending or all choice on the
 * left, the list grid and the chosen row's process details on the right. Loading, OK and leaving a
 * valid date box run listQuery and re-read the Agenda data control, which the grid reads in
 * batches topped up to what rowsToReadOn gives. Moving to a row shows its process through showRow
 * and its pending mark as the database holds it. The mark changes by typing S or N in the
 * "Pendente ?" cell or by clicking the Pendente box, both through writeMark, against the last mark
 * this window knew. Double-clicking a process opens its patent or design register, and coming back
 * re-reads the list keeping the row.
 */
#include "agenda/AgendaWindow.h"

#include "platform/db/Database.h"
#include "platform/report/ReportLaunch.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace orv {

namespace {

// Fixed grid positions as setColumns lists them: Agenda fourth, Expr1 (headed "Pendente ?") fifth,
// Codigo sixth; the process and deadline columns swap in the first two places, so those go by
// m_processCol and m_deadlineCol instead.
enum Col { AgendaCol = 3, PendingCol = 4, CodigoCol = 5 };

ui::PictureButton* pictureButton(const QString& name, const QString& tip, QStyle::StandardPixmap icon)
{
    auto* b = new ui::PictureButton(name, QString(), tip);
    b->setPicture(QApplication::style()->standardIcon(icon));
    return b;
}

// Callers catch the read error, report it here and go on with what the window already shows.
void dbFailed(const db::DbError& e)
{
    ui::msgBox(QStringLiteral("Não foi possível ler a agenda:\n") + e.message(), ui::Buttons::Ok,
               ui::Icon::Critical);
}

} // namespace

// processFirst puts the process key in the grid's first column and the deadline in the second,
// relabelling both and the description column; otherwise the date leads. The layouts m_options and
// m_boxes are left empty here for option buttons and readOnlyBox lines.
AgendaWindow::AgendaWindow(const QString& formName, const QString& heading, bool processFirst, Globals& globals,
                           QWidget* parent)
    : ui::Form(formName, parent), m_globals(globals), m_processCol(processFirst ? 0 : 1),
      m_deadlineCol(processFirst ? 1 : 0)
{
    const ui::FormFrame frame = ui::applyDialogLook(this, QStringLiteral("Orvantis -Sistema de Controle de Patentes"),
                                                    heading, QStringLiteral("Label12"), globals.OfficeName);
    auto* main = new QHBoxLayout(frame.panel);

    auto* left = new QVBoxLayout;
    auto* label17 = new QLabel(QStringLiteral("Dados da Agenda"));
    label17->setObjectName(QStringLiteral("Label17"));
    left->addWidget(label17);
    auto* dates = new QFormLayout;
    DataInic = new ui::DateBox(QStringLiteral("DataInic"));
    DataFinal = new ui::DateBox(QStringLiteral("DataFinal"));
    DataInic->setCalendarPopup(true);
    DataFinal->setCalendarPopup(true);
    dates->addRow(QStringLiteral("Data Inicial :"), DataInic);
    dates->addRow(QStringLiteral("Data Final :"), DataFinal);
    left->addLayout(dates);
    m_options = new QVBoxLayout;
    left->addLayout(m_options);
    auto* group = new ui::OptionGroup(this);
    ListPend = new ui::OptionButton(QStringLiteral("ListPend"));
    LIstAll = new ui::OptionButton(QStringLiteral("LIstAll"));
    group->add(ListPend);
    group->add(LIstAll);
    left->addWidget(ListPend);
    left->addWidget(LIstAll);
    auto* buttons = new QHBoxLayout;
    OK = pictureButton(QStringLiteral("OK"), QStringLiteral("Entrar Dados"), QStyle::SP_DialogOkButton);
    VisImp = pictureButton(QStringLiteral("VisImp"), QStringLiteral("Visualizar Impressão"),
                           QStyle::SP_FileDialogContentsView);
    Sair = pictureButton(QStringLiteral("Sair"), QStringLiteral("Sair"), QStyle::SP_DialogCloseButton);
    buttons->addWidget(OK);
    buttons->addWidget(VisImp);
    buttons->addWidget(Sair);
    left->addLayout(buttons);
    left->addStretch();
    main->addLayout(left);

    auto* right = new QVBoxLayout;
    GridAgenda = new ui::DataGrid(QStringLiteral("GridAgenda"));
    const ui::GridColumn process{QStringLiteral("   Processo"), QStringLiteral("Nat_Número_Patente")};
    const ui::GridColumn deadline{processFirst ? QStringLiteral("Data Limite   ") : QStringLiteral("Data       "),
                                  QStringLiteral("Data_Providência"), false, ui::GridColumn::Kind::Date};
    GridAgenda->setColumns({
        processFirst ? process : deadline,
        processFirst ? deadline : process,
        {processFirst ? QStringLiteral("Descrição") : QStringLiteral("Providência"), QStringLiteral("Providência")},
        {QStringLiteral("Agenda"), QStringLiteral("Agenda"), true},
        {QStringLiteral("Pendente ?"), QStringLiteral("Expr1")},
        {QStringLiteral("Codigo"), QStringLiteral("Codigo"), true},
    });
    // Editing is allowed, but GridAgenda_BeforeColEdit limits it to the pending column.
    GridAgenda->setAllowUpdate(true);
    // The window writes the mark itself and cancels the grid's own store:
    // the cell then shows what the database holds.
    GridAgenda->setCellCancel(ui::DataGrid::CellCancel::RestoreOldValue);
    GridAgenda->setMinimumSize(ui::twips(8000), ui::twips(4000));
    right->addWidget(GridAgenda);

    auto* frame2 = new QGroupBox(QStringLiteral("Dados do Processo"));
    frame2->setObjectName(QStringLiteral("Frame2"));
    m_details = new QVBoxLayout(frame2);
    auto* processLine = new QHBoxLayout;
    LabelTipo = new QLabel(QStringLiteral("Processo :"));
    LabelTipo->setObjectName(QStringLiteral("LabelTipo"));
    Processo = new QLineEdit;
    Processo->setObjectName(QStringLiteral("Processo"));
    Processo->setReadOnly(true);
    Processo->setFocusPolicy(Qt::NoFocus);
    Pendente = new ui::CheckBox(QStringLiteral("Pendente"), QStringLiteral("Pendente"));
    Pendente->setStyleSheet(QStringLiteral("color: red"));
    processLine->addWidget(LabelTipo);
    processLine->addWidget(Processo);
    processLine->addWidget(Pendente);
    m_details->addLayout(processLine);
    m_boxes = new QFormLayout;
    // The process's read-only lines sit close: with the grid above them the
    // window stays within a small screen.
    m_boxes->setVerticalSpacing(2);
    m_details->setSpacing(4);
    m_details->addLayout(m_boxes);
    right->addWidget(frame2);
    main->addLayout(right, 1);

    // Leaving either date box checks both dates; a valid pair re-lists at once (datesInOrder), an
    // invalid one cancels the validation.
    connect(DataInic, &ui::TextBox::validate, this, [this](bool& cancel) { cancel = !datesInOrder(); });
    connect(DataFinal, &ui::TextBox::validate, this, [this](bool& cancel) { cancel = !datesInOrder(); });
    // OK re-lists with the options as they stand now and hands the focus to the list.
    connect(OK, &QAbstractButton::clicked, this, [this] {
        requery();
        GridAgenda->takeFocus();
    });
    connect(VisImp, &QAbstractButton::clicked, this, [this] { print(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
    connect(GridAgenda, &ui::DataGrid::beforeColEdit, this,
            [this](int col, bool& cancel) { GridAgenda_BeforeColEdit(col, cancel); });
    connect(GridAgenda, &ui::DataGrid::beforeColUpdate, this,
            [this](int col, const QVariant&, bool& cancel) { GridAgenda_BeforeColUpdate(col, cancel); });
    connect(GridAgenda, &ui::DataGrid::rowColChange, this,
            [this](const QVariant& lastBookmark, int) { GridAgenda_RowColChange(lastBookmark); });
    // Only a filled process cell opens a register; a double click anywhere else does nothing.
    connect(GridAgenda, &ui::DataGrid::dblClick, this, [this] {
        if (GridAgenda->col() != m_processCol || GridAgenda->columnText(m_processCol).isEmpty())
            return;
        try {
            openProcess();
        } catch (const db::DbError& e) {
            dbFailed(e);
        }
    });
    // The grid reads on as the user scrolls, a batch at a time; each batch
    // is topped up to what rowsToReadOn gives, after the grid has shown it.
    connect(
        &Agenda, &ui::DataControl::rowsAppended, this,
        [this](int first, int) {
            // A batch this window asked for itself starts at m_ownBatchAt and is not topped up
            // again, or every top-up would set off another; nothing is read either once the source
            // has no more rows.
            if (first == m_ownBatchAt || !Agenda.canFetchMore())
                return;
            // Worked: the grid's batch started at row 200, 300 rows are read, and
            // rowsToReadOn(200) is, say, 250: wanted is 200 + 250 - 300 = 150, so rows 300 to 449
            // are read next.
            const int wanted = first + agenda::rowsToReadOn(first) - Agenda.fetchedCount();
            if (wanted <= 0)
                return;
            // Recorded before fetchMore, whose rowsAppended then starts at this index and is
            // recognised as this window's own.
            m_ownBatchAt = Agenda.fetchedCount();
            Agenda.fetchMore(wanted);
        },
        Qt::QueuedConnection);
    connect(Pendente, &ui::CheckBox::clickEvent, this, [this] { Pendente_Click(); });
    // Closing goes back to the general menu only when m_showsMenuOnExit asks for it and that menu
    // already exists; none is created here.
    connect(this, &ui::Form::formUnloaded, this, [this] {
        if (!m_showsMenuOnExit)
            return;
        if (ui::Form* menu = ui::FormRegistry::instance().existing(QStringLiteral("MenuGeral")))
            menu->showModeless();
    });
}

void AgendaWindow::addOpenHint()
{
    // Inserted at index 0, so the hint sits above the process line at the top of the details
    // frame.
    auto* hint = new QLabel(QStringLiteral("Clique 2 vezes no Número do Processo para ver seu cadastro"));
    hint->setObjectName(QStringLiteral("Label16"));
    m_details->insertWidget(0, hint);
}

// Each box made here is listed in m_rowBoxes so clearShownRow empties it with the rest; a
// QFormLayout gets it as a labelled row, any other layout gets the box alone and `label` goes
// unused.
QLineEdit* AgendaWindow::readOnlyBox(const QString& name, const QString& label, QLayout* into)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    // Filled by code from the row chosen: its text shows from the start.
    connect(box, &QLineEdit::textChanged, box, [box] { box->setCursorPosition(0); });
    m_rowBoxes << box;
    if (auto* form = qobject_cast<QFormLayout*>(into))
        form->addRow(label, box);
    else
        into->addWidget(box);
    return box;
}

// The list opens on the pending rows from today to the last day of the current year. The data
// control gets its database before the grid is bound to it, and requery runs last, once both are
// set.
void AgendaWindow::onLoad()
{
    const QDate today = ui::today();
    DataInic->setDate(today);
    DataFinal->setDate(QDate(today.year(), 12, 31));
    ListPend->setValue(true);
    Agenda.setDatabase(m_globals.BackEndDatabase.get());
    GridAgenda->setDataSource(&Agenda);
    requery();
}

// Has every row the list reads completed by PaymentRows as it arrives. The PaymentRows is built
// from the first row's field names and kept in the closure for every later row, so the column
// positions are looked up once.
void AgendaWindow::completeFeeRows()
{
    Agenda.setRowCompletion([rows = std::optional<agenda::PaymentRows>()](const QStringList& fields,
                                                                          QVariantList& values) mutable {
        if (!rows)
            rows.emplace(fields); // the list's columns are always the same
        rows->complete(values);
    });
}

// Prints the whole list rather than the grid's batches: the reader runs the query in one go,
// completes every row with PaymentRows as the grid's rows are completed, and hands the report a
// new ReportData with the same column names and types. The query is copied into the reader; the
// database is held by reference.
void AgendaWindow::printCompleted(const QString& report, const QString& title, const agenda::ListQuery& q)
{
    db::Database& db = *m_globals.BackEndDatabase;
    const auto read = [&db, q](const report::ReadProgress& progress) {
        const report::ReportData raw = report::ReportData::fromQuery(db, q.sql, q.params, {}, progress);
        const agenda::PaymentRows completion(raw.columns());
        std::vector<report::Row> rows;
        rows.reserve(std::size_t(raw.rowCount()));
        for (const report::Row& stored : raw.rows()) {
            QVariantList values(stored.begin(), stored.end());
            completion.complete(values);
            rows.emplace_back(values.begin(), values.end());
        }
        std::vector<report::ColumnType> types;
        for (int c = 0; c < raw.columns().size(); ++c)
            types.push_back(raw.type(c));
        return std::make_shared<const report::ReportData>(raw.columns(), std::move(rows), std::move(types));
    };
    report::showDataReport({report, title, {}, false}, report::ReadRows(read));
}

void AgendaWindow::onActivate()
{
    // Back from a register opened on a row: what was saved there (a filing
    // date, a fee's dates) is listed as it now stands, in the list as the
    // user left it (options changed since without OK wait for it).
    if (m_registerOpen) {
        m_registerOpen = false;
        // Codigo finds the row again; the row and column fall back to 0 when the grid had no
        // current cell (-1).
        if (Agenda.isOpen())
            rereadKeeping(GridAgenda->columnValue(CodigoCol), std::max(GridAgenda->row(), 0),
                          std::max(GridAgenda->col(), 0));
    }
    GridAgenda->takeFocus();
}

QDate AgendaWindow::from() const
{
    return DataInic->date();
}

QDate AgendaWindow::to() const
{
    return DataFinal->date();
}

bool AgendaWindow::pendingOnly() const
{
    // ListPend and LIstAll share one option group, so an unchecked ListPend means every row.
    return ListPend->value();
}

// Runs as a date box is left: both dates must be valid and the final one not before the initial
// one, so a final date a day before the initial is refused with a message. A valid pair re-lists
// right away, so the grid follows the dates without OK.
bool AgendaWindow::datesInOrder()
{
    if (!DataInic->date().isValid() || !DataFinal->date().isValid()) {
        ui::msgBox(QStringLiteral("Data inválida !"), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    if (DataFinal->date() < DataInic->date()) {
        ui::msgBox(QStringLiteral("Data Final menor que Data Inicial !"), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    requery();
    return true;
}

void AgendaWindow::requery()
{
    const std::optional<agenda::ListQuery> q = listQuery();
    // When listQuery gives nothing, the record source is left as it was and the grid keeps the
    // list it had.
    if (!q)
        return;
    Agenda.setRecordSource(q->sql, q->params);
    reread();
}

void AgendaWindow::reread()
{
    // Marks read earlier belong to the old list: after the refresh the grid's Agenda column is
    // again the value to expect. The batch marker is reset so that the first batch of the new list
    // is topped up.
    m_marks.clear();
    m_ownBatchAt = -1;
    try {
        Agenda.refresh();
    } catch (const db::DbError& e) {
        dbFailed(e);
    }
    // The list opens on its first row: its process is shown at once. The
    // focus stays where the user put it: a date box left for the other one
    // keeps the user typing there. A list with no row shows none: nothing
    // of a row no longer listed stays to be read or marked.
    if (Agenda.isOpen() && Agenda.fetchedCount() > 0)
        showCurrentRow();
    else
        clearShownRow();
}

// Worked: place 40 with 25 rows read and the row's Codigo not found: fetchMore(16) reads up to row
// 40; if the list ends at 30 rows, the cursor goes to row 29, the last one.
void AgendaWindow::rereadKeeping(const QVariant& codigo, int place, int col)
{
    reread();
    if (!Agenda.isOpen() || Agenda.fetchedCount() == 0)
        return;
    int row = -1;
    // A null Codigo cannot be looked up, so only the place is kept.
    if (!codigo.isNull())
        row = Agenda.findRow(QStringLiteral("Codigo"), codigo.toString());
    if (row < 0) {
        Agenda.fetchMore(place + 1 - Agenda.fetchedCount());
        row = std::min(place, Agenda.fetchedCount() - 1);
    }
    // The cursor is moved only when the row or the column differ from where the grid already
    // stands.
    if (row != GridAgenda->row() || col != GridAgenda->col())
        GridAgenda->setCurrentCell(row, col);
}

void AgendaWindow::clearShownRow()
{
    LabelTipo->setText(QStringLiteral("Processo :"));
    Processo->clear();
    for (QLineEdit* box : std::as_const(m_rowBoxes))
        box->clear();
    // m_settingBox makes Pendente_Click ignore this change, so clearing the box writes no mark.
    m_settingBox = true;
    Pendente->setValue(0);
    m_settingBox = false;
}

void AgendaWindow::GridAgenda_BeforeColEdit(int col, bool& cancel)
{
    // Only the "Pendente ?" cell can be edited; every other cell stays read-only in the grid.
    cancel = col != PendingCol;
}

void AgendaWindow::GridAgenda_BeforeColUpdate(int col, bool& cancel)
{
    cancel = true; // the mark is written here, never by the grid
    if (col != PendingCol)
        return;
    // Only S or N, as pendingEdit reads them, is accepted; anything else is refused with a
    // message, and with the update cancelled the cell gets back its old value.
    const QString typed = GridAgenda->columnText(PendingCol);
    switch (agenda::pendingEdit(typed)) {
    case agenda::PendingEdit::Invalid:
        ui::msgBox(QStringLiteral("Digitar sómente S ou N !"), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    // The confirmation shows only when mark returns true, that is when the row was written; a row
    // already so, changed elsewhere or failing shows none.
    case agenda::PendingEdit::MarkDone:
        if (mark(QStringLiteral("S")))
            ui::msgBox(QStringLiteral("Providência colocada como Não Pendente!"), ui::Buttons::Ok,
                       ui::Icon::Information);
        return;
    case agenda::PendingEdit::MarkPending:
        if (mark(QStringLiteral("N")))
            ui::msgBox(QStringLiteral("Providência colocada como Pendente!"), ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
}

// The mark writeMark must find: the last one this window read from the database for the row, else
// the one listed in the grid. The grid's cell is never updated by a write (the update is
// cancelled), so after a first change only m_marks holds what the database now has; expecting the
// grid's value would report every second change as made by another station.
QString AgendaWindow::knownMark(qint64 codigo) const
{
    const auto it = m_marks.find(codigo);
    if (it != m_marks.end())
        return *it;
    return GridAgenda->columnText(AgendaCol);
}

// Writes `agenda` on the current row and returns true only when it was written. Whatever the
// outcome, showMark then reads the row back so the box and the known mark follow the database; a
// row without Codigo writes nothing.
bool AgendaWindow::mark(const QString& agenda)
{
    const QVariant codigoValue = GridAgenda->columnValue(CodigoCol);
    if (codigoValue.isNull())
        return false;
    const qint64 codigo = codigoValue.toLongLong();
    // Changed until writeMark answers, so a failed write never counts as written.
    agenda::MarkWrite result = agenda::MarkWrite::Changed;
    try {
        result = agenda::writeMark(*m_globals.BackEndDatabase, codigo, knownMark(codigo), agenda);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível gravar a marca:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
    }
    if (result == agenda::MarkWrite::Changed)
        ui::msgBox(QStringLiteral("O registro foi alterado ou excluído por outro usuário."), ui::Buttons::Ok,
                   ui::Icon::Exclamation);
    showMark(codigo);
    return result == agenda::MarkWrite::Written;
}

// The box shows what the database holds now, whatever the grid's cell shows.
void AgendaWindow::showMark(qint64 codigo)
{
    QVariant now;
    try {
        now = agenda::readMark(*m_globals.BackEndDatabase, codigo);
    } catch (const db::DbError& e) {
        dbFailed(e);
        return;
    }
    m_marks.insert(codigo, now.toString());
    m_settingBox = true;
    // Checked means pending: "N" in any case; "S", anything else and a deleted row (null) leave it
    // unchecked.
    Pendente->setValue(now.toString().compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0 ? 1 : 0);
    m_settingBox = false;
}

void AgendaWindow::GridAgenda_RowColChange(const QVariant& lastBookmark)
{
    // Only a move to another row re-reads its details; moving between columns of the same row
    // reads nothing.
    if (GridAgenda->bookmark() != lastBookmark)
        showCurrentRow();
}

void AgendaWindow::showCurrentRow()
{
    // Nothing is shown with no current row, on the grid's new-row line, or for a row without a
    // process key; the boxes then keep what they held.
    if (GridAgenda->row() < 0 || GridAgenda->onNewRow())
        return;
    const QString key = GridAgenda->columnText(m_processCol);
    if (key.isEmpty())
        return;
    Processo->setText(key);
    try {
        // showRow fills the details of this process; a failed read is reported and the mark is
        // still shown.
        showRow(key);
    } catch (const db::DbError& e) {
        dbFailed(e);
    }
    const QVariant codigo = GridAgenda->columnValue(CodigoCol);
    if (!codigo.isNull())
        showMark(codigo.toLongLong());
}

void AgendaWindow::Pendente_Click()
{
    // Changes that only follow the database (m_settingBox) write nothing. With no process shown
    // the box is set back to unchecked; otherwise checked writes N (pending) and unchecked writes
    // S (done).
    if (m_settingBox)
        return;
    if (Processo->text().isEmpty()) {
        m_settingBox = true;
        Pendente->setValue(0);
        m_settingBox = false;
        return;
    }
    mark(Pendente->value() == 1 ? QStringLiteral("N") : QStringLiteral("S"));
    GridAgenda->takeFocus();
}

void AgendaWindow::openProcess()
{
    // An empty registerOrigin means this window opens no register. A key not in PatentesDesenhos
    // does nothing; a patent opens frmPatentes, a design frmDesenhoInd, and any other process gets
    // a message. m_registerOpen keeps openRegisterOn's answer so that onActivate re-reads the list
    // on return.
    const QString origin = registerOrigin();
    if (origin.isEmpty())
        return;
    const QString key = GridAgenda->columnText(m_processCol);
    const agenda::ProcessDetails d = agenda::processDetails(*m_globals.BackEndDatabase, key);
    if (!d.indexed)
        return;
    if (d.isPatent)
        m_registerOpen = ui::openRegisterOn(this, QStringLiteral("frmPatentes"), QStringLiteral("Patente"), key, origin);
    else if (d.isDesign)
        m_registerOpen =
            ui::openRegisterOn(this, QStringLiteral("frmDesenhoInd"), QStringLiteral("Desenho"), key, origin);
    else
        ui::msgBox(QStringLiteral("Função não habilitada para Processsos de Contratos e Programas de Computador !"),
                   ui::Buttons::Ok, ui::Icon::Information);
}

} // namespace orv
