/*
 * Builds the history window of one process: two read-only bold boxes that name the process, a grid
 * of its history rows and an exit button. The opener fills `Natureza` and `Patente` before the
 * window activates, because `onActivate` binds the grid's data control to the back-end and reads
 * the rows by the key built from those two boxes. Grid events then keep each row consistent with
 * the process. A new row gets the process identity and the manual mark "M". The A/M column refuses
 * a change once it holds a value. A typed dispatch code fills the complement, action and deadline
 * from the back-end, and a double-click on the complement shows its whole text.
 */
#include "registers/processes/frmHistorico.h"

#include "platform/db/Database.h"
#include "platform/text/Dates.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "registers/processes/History.h"
#include "startup/Globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orv {

namespace {

// Grid column indexes; they must follow the order of the columns passed to `setColumns`, or every
// `setColumnValue` below writes the wrong column.
enum Column {
    Data = 0,
    NúmeroRpi = 1,
    CódigoDespacho = 2,
    Complemento = 3,
    Providência = 4,
    DataProvidência = 5,
    AutomáticoManual = 6,
    NatNúmeroPatente = 7,
    NatPatente = 8,
    NúmeroPatente = 9
};

const QString InvalidDate = QStringLiteral("Data inválida !");

// The boxes only show the process the window was opened on: disabled, centred and bold, they are
// filled by the opener and read by `onActivate` and the grid events.
QLineEdit* processBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setEnabled(false);
    box->setAlignment(Qt::AlignCenter);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}

// A date as the grid stores it (ISO text), or null for none.
QVariant storedDate(const QDate& date)
{
    return date.isValid() ? QVariant(text::toIsoDate(date)) : QVariant();
}

} // namespace

frmHistórico::frmHistórico(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmHistórico"), parent), m_globals(globals)
{
    const ui::FormFrame frame = frameWindow(this, QStringLiteral("Orvantis - Sistema de Controle de Patentes"),
                                            QStringLiteral("Histórico de Processo"), globals);
    auto* layout = new QVBoxLayout(frame.panel);

    auto* processLine = new QHBoxLayout;
    auto* label2 = new QLabel(QStringLiteral("Histórico do Processo :"));
    label2->setObjectName(QStringLiteral("Label2"));
    Natureza = processBox(QStringLiteral("Natureza"));
    Natureza->setFixedWidth(ui::twips(600));
    Patente = processBox(QStringLiteral("Patente"));
    Patente->setFixedWidth(ui::twips(2400));
    processLine->addWidget(label2);
    processLine->addWidget(Natureza);
    processLine->addWidget(Patente);
    processLine->addStretch();
    layout->addLayout(processLine);

    GridHistórico = new ui::DataGrid(QStringLiteral("GridHistórico"));
    using Kind = ui::GridColumn::Kind;
    // The two date columns carry `InvalidDate` as their message. The last three columns, flagged
    // true, hold the identity each row is stored under, which `GridHistórico_OnAddNew` fills for a
    // typed row.
    GridHistórico->setColumns({
        {QStringLiteral("Data      "), QStringLiteral("Data"), false, Kind::Date, 0, InvalidDate},
        {QStringLiteral("RPI"), QStringLiteral("Número_RPI"), false, Kind::Integer, 4},
        {QStringLiteral("Despacho"), QStringLiteral("Código_Despacho")},
        {QStringLiteral("Complemento"), QStringLiteral("Complemento_Despacho")},
        {QStringLiteral("Providência"), QStringLiteral("Providência"), false, Kind::Text, 0, {},
         QStringLiteral("Cumprir exigência técnica")},
        {QStringLiteral("Prazo    "), QStringLiteral("Data_Providência"), false, Kind::Date, 0, InvalidDate},
        {QStringLiteral("A/M"), QStringLiteral("Automático_Manual")},
        {QStringLiteral("Nat_Número_Patente"), QStringLiteral("Nat_Número_Patente"), true},
        {QStringLiteral("Nat_Patente"), QStringLiteral("Nat_Patente"), true},
        {QStringLiteral("Número_Patente"), QStringLiteral("Número_Patente"), true},
    });
    GridHistórico->setToolTip(QStringLiteral("Clique 2 vezes em Complemento para ler todo o seu conteúdo"));
    GridHistórico->setMinimumSize(ui::twips(10500), ui::twips(4500));
    layout->addWidget(GridHistórico);

    Sair = exitButton(nullptr);
    layout->addWidget(Sair, 0, Qt::AlignRight);

    connect(GridHistórico, &ui::DataGrid::onAddNew, this, [this] { GridHistórico_OnAddNew(); });
    connect(GridHistórico, &ui::DataGrid::beforeColUpdate, this,
            [this](int col, const QVariant& previous, bool& cancel) {
                GridHistórico_BeforeColUpdate(col, previous, cancel);
            });
    connect(GridHistórico, &ui::DataGrid::dblClick, this, [this] { GridHistórico_DblClick(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

// Runs on each activation, so the rows always match the process in the two boxes at that moment.
void frmHistórico::onActivate()
{
    const QString key = processes::historyKey(Natureza->text(), Patente->text());
    allowGridEdits(GridHistórico, m_globals);
    Histórico.setDatabase(m_globals.BackEndDatabase.get());
    Histórico.setRecordSource(processes::historyQuery(), {key});
    GridHistórico->setDataSource(&Histórico);
    // A failed read is reported and the window stays open with whatever the grid already held.
    try {
        Histórico.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível ler o histórico:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
    }
}

// A typed row takes the identity of the window's process, with its key, nature and number from
// `typedRowIdentity`, and is marked "M" as typed by hand.
void frmHistórico::GridHistórico_OnAddNew()
{
    const processes::HistoryRowIdentity identity = processes::typedRowIdentity(Natureza->text(), Patente->text());
    GridHistórico->setColumnValue(NatPatente, identity.nature);
    GridHistórico->setColumnValue(NúmeroPatente, identity.number);
    GridHistórico->setColumnValue(NatNúmeroPatente, identity.key);
    GridHistórico->setColumnValue(AutomáticoManual, QStringLiteral("M"));
}

void frmHistórico::GridHistórico_BeforeColUpdate(int col, const QVariant& previous, bool& cancel)
{
    const QString typed = GridHistórico->columnText(col);
    // A null previous value means a row that has no mark yet, so the first value typed is
    // accepted; after that, any different text cancels the edit.
    if (col == AutomáticoManual) {
        // Whether a row came from the gazette or was typed stays as it was set.
        if (!db::isNull(previous) && typed != previous.toString()) {
            ui::msgBox(QStringLiteral("Esta coluna não pode ser alterada !"), ui::Buttons::Ok, ui::Icon::Exclamation,
                       QStringLiteral("Histórico"));
            cancel = true;
        }
        return;
    }
    // Only the dispatch column is checked further; an emptied code is accepted and leaves the
    // other columns as they are.
    if (col != CódigoDespacho || typed.isEmpty())
        return;
    // A code of, say, 11 characters is refused here, before any back-end read.
    if (typed.size() > 10) {
        ui::msgBox(QStringLiteral("Código de despacho pode ter no máximo 10 caracteres!"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ÊRRO"));
        cancel = true;
        return;
    }
    // A failed lookup cancels the edit, so the code cell keeps its previous value.
    try {
        fillFromDispatch(typed);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível ler o código de despacho:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
        cancel = true;
    }
}

// The complement, action and deadline a dispatch code gives the row.
void frmHistórico::fillFromDispatch(const QString& code)
{
    // An unknown code clears complement, action and deadline rather than leaving values from an
    // earlier code in the row.
    const QString key = processes::historyKey(Natureza->text(), Patente->text());
    const std::optional<processes::DispatchEffect> effect =
        processes::historyDispatch(*m_globals.BackEndDatabase, code, key);
    if (!effect) {
        GridHistórico->setColumnValue(Complemento, QString());
        GridHistórico->setColumnValue(Providência, QString());
        GridHistórico->setColumnValue(DataProvidência, QVariant());
        return;
    }
    GridHistórico->setColumnValue(Complemento, effect->situation);
    GridHistórico->setColumnValue(Providência, effect->action);
    // The deadline counts from the row's own Data column, through `historyDeadline` with the
    // dispatch's term.
    const QDate rowDate = text::parseDate(GridHistórico->columnText(Data));
    if (!rowDate.isValid())
        return; // no date to count from: the deadline stays
    GridHistórico->setColumnValue(DataProvidência,
                                  storedDate(processes::historyDeadline(rowDate, effect->term, QDate())));
}

// Only a non-empty complement cell reacts. After the message, the current cell moves to the Data
// column of the same row.
void frmHistórico::GridHistórico_DblClick()
{
    if (GridHistórico->col() != Complemento)
        return;
    const QString complement = GridHistórico->columnText(Complemento);
    if (complement.isEmpty())
        return;
    ui::msgBox(complement, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Texto completo do complemento"));
    GridHistórico->setCurrentCell(GridHistórico->row(), Data);
}

} // namespace orv
