/*
 * Builds the contracts agenda, which the deadlines agenda shows modally. It relabels the shared
 * list options and adds read-only detail boxes, with no extra option, so its ContractOptions hold
 * just the date window and the pending choice. Those same options build both the screen list and
 * the printed report. It gives no registerOrigin, so a double-click opens nothing, and closing it
 * does not show the main menu.
 */
#include "agenda/frmAgendaContratos.h"

#include "platform/db/Database.h"
#include "platform/report/ReportLaunch.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "startup/Globals.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orv {

frmAgendaContratos::frmAgendaContratos(Globals& globals, QWidget* parent)
    : AgendaWindow(QStringLiteral("frmAgendaContratos"),
                   QStringLiteral("Agenda de Contratos e Programas de Computador"), false, globals, parent)
{
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // This window is opened by another, so exiting it leaves the main menu hidden.
    m_showsMenuOnExit = false;
    ListPend->setText(QStringLiteral("Listar Providências Pendentes"));
    LIstAll->setText(QStringLiteral("Listar Todas as Providências"));
    QFormLayout* boxes = detailBoxes();
    Prazo = readOnlyBox(QStringLiteral("Prazo"), QStringLiteral("Prazo para Providência :"), boxes);
    TipoProc = readOnlyBox(QStringLiteral("TipoProc"), QStringLiteral("Tipo Processo :"), boxes);
    Providência = readOnlyBox(QStringLiteral("Providência"), QStringLiteral("Providência :"), boxes);
    NumRPI = readOnlyBox(QStringLiteral("NumRPI"), QStringLiteral("Número RPI :"), boxes);
    DataRPI = readOnlyBox(QStringLiteral("DataRPI"), QStringLiteral("Data RPI :"), boxes);
    Despacho = readOnlyBox(QStringLiteral("Despacho"), QStringLiteral("Despacho :"), boxes);
}

agenda::ContractOptions frmAgendaContratos::options() const
{
    return {from(), to(), pendingOnly()};
}

std::optional<agenda::ListQuery> frmAgendaContratos::listQuery()
{
    return agenda::contractsQuery(options());
}

void frmAgendaContratos::showRow(const QString& key)
{
    // Only the process kind is read from the database; the deadline and the action text come from
    // the current grid row.
    TipoProc->setText(agenda::contractKind(*m_globals.BackEndDatabase, key));
    Prazo->setText(agenda::setDate(GridAgenda->columnValue(deadlineCol())));
    Providência->setText(GridAgenda->columnText(2));
}

void frmAgendaContratos::print()
{
    const agenda::ContractOptions o = options();
    const agenda::ListQuery q = agenda::contractsQuery(o);
    // The report gets the same query the screen list uses, built from options taken at print time.
    report::showDataReport({QStringLiteral("rptAgendaProvidências"), agenda::contractsTitle(o), {}, true},
                           *m_globals.BackEndDatabase, q.sql, q.params);
}

} // namespace orv
