/*
 * Builds the deadlines agenda on top of AgendaWindow. It adds an option to include deactivated
 * processes, the read-only detail boxes and a button that opens the contracts agenda modally. The
 * base window asks it for listQuery, showRow and print. The list and the print both come from one
 * DeadlineOptions built from the date window, the pending choice and that option, so the screen
 * list and the printed list use the same choice. A double-click on a row opens a register, because
 * registerOrigin is not empty.
 */
#include "agenda/frmAgenda.h"

#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "startup/Globals.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

// Passing false keeps the process column after the deadline column, unlike the payments agenda.
frmAgenda::frmAgenda(Globals& globals, QWidget* parent)
    : AgendaWindow(QStringLiteral("frmAgenda"), QStringLiteral("Agenda de Providências de Patentes e Desenhos"),
                   false, globals, parent)
{
    IncDesat = new ui::CheckBox(QStringLiteral("IncDesat"), QStringLiteral("Incluir Processos Desativados"));
    optionsLayout()->addWidget(IncDesat);
    ListPend->setText(QStringLiteral("Listar Providências Pendentes"));
    LIstAll->setText(QStringLiteral("Listar Todas as Providências"));

    // A fee of a register shows its window's date and text, as the
    // payments agenda shows it.
    completeFeeRows();
    addOpenHint();
    QFormLayout* boxes = detailBoxes();
    Prazo = readOnlyBox(QStringLiteral("Prazo"), QStringLiteral("Prazo para Providência :"), boxes);
    Cliente = readOnlyBox(QStringLiteral("Cliente"), QStringLiteral("Cliente :"), boxes);
    Providência = readOnlyBox(QStringLiteral("Providência"), QStringLiteral("Providência :"), boxes);
    Depósito = readOnlyBox(QStringLiteral("Depósito"), QStringLiteral("Depósito :"), boxes);
    Concessão = readOnlyBox(QStringLiteral("Concessão"), QStringLiteral("Concessão :"), boxes);
    Prorrogação = readOnlyBox(QStringLiteral("Prorrogação"), QStringLiteral("Prorrogação :"), boxes);
    NumRPI = readOnlyBox(QStringLiteral("NumRPI"), QStringLiteral("Número RPI :"), boxes);
    DataRPI = readOnlyBox(QStringLiteral("DataRPI"), QStringLiteral("Data RPI :"), boxes);
    Despacho = readOnlyBox(QStringLiteral("Despacho"), QStringLiteral("Despacho :"), boxes);
    ProvContratos = new QPushButton(QStringLiteral("Providências de Contratos e Programas de Computador"));
    ProvContratos->setObjectName(QStringLiteral("ProvContratos"));
    detailsLayout()->addWidget(ProvContratos);
    // The button is enabled only when the contracts agenda is registered. Each click looks that
    // agenda up in the registry again and does nothing if it is absent.
    ui::enableIfRegistered(ProvContratos, QStringLiteral("frmAgendaContratos"));
    connect(ProvContratos, &QPushButton::clicked, this, [] {
        if (ui::Form* contracts = ui::FormRegistry::instance().form(QStringLiteral("frmAgendaContratos")))
            contracts->showModal();
    });
}

agenda::DeadlineOptions frmAgenda::options() const
{
    // Deactivated processes are included only when the box holds 1.
    return {from(), to(), pendingOnly(), IncDesat->value() == 1};
}

std::optional<agenda::ListQuery> frmAgenda::listQuery()
{
    return agenda::deadlinesQuery(options());
}

void frmAgenda::showRow(const QString& key)
{
    // The deadline comes from the grid's deadline column and the action text from column 2 of the
    // current row, not from a database read.
    Prazo->setText(agenda::setDate(GridAgenda->columnValue(deadlineCol())));
    Providência->setText(GridAgenda->columnText(2));
    const agenda::ProcessDetails d = agenda::processDetails(*m_globals.BackEndDatabase, key);
    // LabelTipo changes only for an indexed process; otherwise it keeps the text of the row shown
    // before.
    if (d.indexed)
        LabelTipo->setText(d.isPatent ? QStringLiteral("Patente :") : QStringLiteral("Desenho :"));
    Cliente->setText(d.clientName);
    Depósito->setText(agenda::setDate(d.filed));
    Concessão->setText(agenda::setDate(d.granted));
}

void frmAgenda::print()
{
    const agenda::DeadlineOptions o = options();
    // The printed list reads every row at once.
    printCompleted(QStringLiteral("rptAgendaProvidências"), agenda::deadlinesTitle(o),
                   agenda::deadlinesQuery(o, agenda::ListReading::Whole));
}

QString frmAgenda::registerOrigin() const
{
    return QStringLiteral("4");
}

} // namespace orv
