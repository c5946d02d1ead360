/*
 * Builds the payments agenda. The process column comes first, and three options choose annual
 * fees, exam fees and deactivated processes. listQuery and print both check that at least one fee
 * kind is chosen, tell the user when none is, and build their query from one PaymentOptions. Each
 * row is completed with its fee's window, so showRow reads the three deadlines from the current
 * Agenda record and the process details from the database. A double-click opens a register.
 */
#include "agenda/frmAgendaPagamentos.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "startup/Globals.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>

namespace orv {

// Passing true puts the process column before the deadline column in the list.
frmAgendaPagamentos::frmAgendaPagamentos(Globals& globals, QWidget* parent)
    : AgendaWindow(QStringLiteral("frmAgendaPagamentos"), QStringLiteral("Agenda de Pagamentos"), true, globals,
                   parent)
{
    ListPend->setText(QStringLiteral("Listar Pagamentos Pendentes"));
    LIstAll->setText(QStringLiteral("Listar Todas os Pagamentos"));
    IncAnuidade = new ui::CheckBox(QStringLiteral("IncAnuidade"), QStringLiteral("Incluir Pagamentos Anuidades"));
    IncExame = new ui::CheckBox(QStringLiteral("IncExame"), QStringLiteral("Incluir Pagamentos Exames"));
    IncDesat = new ui::CheckBox(QStringLiteral("IncDesat"), QStringLiteral("Incluir Processos Desativados"));
    optionsLayout()->addWidget(IncAnuidade);
    optionsLayout()->addWidget(IncExame);
    optionsLayout()->addWidget(IncDesat);

    addOpenHint();
    QFormLayout* boxes = detailBoxes();
    PrazoInicial = readOnlyBox(QStringLiteral("PrazoInicial"), QStringLiteral("Prazo Inicial p/Pagamento :"), boxes);
    PrazoSemMulta = readOnlyBox(QStringLiteral("PrazoSemMulta"), QStringLiteral("Prazo Limite s/Multa :"), boxes);
    PrazoComMulta = readOnlyBox(QStringLiteral("PrazoComMulta"), QStringLiteral("Prazo Limite c/Multa :"), boxes);
    Cliente = readOnlyBox(QStringLiteral("Cliente"), QStringLiteral("Cliente :"), boxes);
    Titular = readOnlyBox(QStringLiteral("Titular"), QStringLiteral("Titular :"), boxes);
    Descrição = readOnlyBox(QStringLiteral("Descrição"), QStringLiteral("Descrição :"), boxes);
    Depósito = readOnlyBox(QStringLiteral("Depósito"), QStringLiteral("Depósito :"), boxes);
    Concessão = readOnlyBox(QStringLiteral("Concessão"), QStringLiteral("Concessão :"), boxes);
    Vigência = readOnlyBox(QStringLiteral("Vigência"), QStringLiteral("Vigência :"), boxes);
    Publicação = readOnlyBox(QStringLiteral("Publicação"), QStringLiteral("Publicação :"), boxes);
}

void frmAgendaPagamentos::onLoad()
{
    // Both fee kinds start out chosen, and fee rows are set to be completed, before the base load
    // runs. feeKindChosen then passes until the user clears both boxes.
    IncAnuidade->setValue(1);
    IncExame->setValue(1);
    // Each row read shows its fee's window as the register computes it.
    completeFeeRows();
    AgendaWindow::onLoad();
}

agenda::PaymentOptions frmAgendaPagamentos::options() const
{
    // Each option counts as chosen only when its box holds 1.
    return {from(), to(), pendingOnly(), IncAnuidade->value() == 1, IncExame->value() == 1, IncDesat->value() == 1};
}

bool frmAgendaPagamentos::feeKindChosen() const
{
    // For example, annual fees off and exam fees on passes. With both off, a critical message is
    // shown and false is returned, which listQuery turns into no list and print into no report.
    if (IncAnuidade->value() == 1 || IncExame->value() == 1)
        return true;
    ui::msgBox(QStringLiteral("Selecionar Exames, Pagamentos, ou ambos !"), ui::Buttons::Ok, ui::Icon::Critical);
    return false;
}

std::optional<agenda::ListQuery> frmAgendaPagamentos::listQuery()
{
    if (!feeKindChosen())
        return std::nullopt;
    return agenda::paymentsQuery(options());
}

void frmAgendaPagamentos::showRow(const QString& key)
{
    // The row as read: its window and text are its fee's (PaymentRows).
    PrazoInicial->setText(agenda::setDate(Agenda.field(QStringLiteral("PrazoInicial"))));
    PrazoSemMulta->setText(agenda::setDate(Agenda.field(QStringLiteral("PrazoSemMulta"))));
    PrazoComMulta->setText(agenda::setDate(Agenda.field(QStringLiteral("PrazoComMulta"))));
    Descrição->setText(GridAgenda->columnText(2));
    const agenda::ProcessDetails d = agenda::processDetails(*m_globals.BackEndDatabase, key);
    // An indexed patent gets "Patente :" and an indexed design gets "Desenho :". An unindexed
    // process, or one of neither kind, gets "Processo :".
    if (d.indexed && (d.isPatent || d.isDesign))
        LabelTipo->setText(d.isPatent ? QStringLiteral("Patente :") : QStringLiteral("Desenho :"));
    else
        LabelTipo->setText(QStringLiteral("Processo :")); // a contract or program: no register
    Cliente->setText(d.clientName);
    Titular->setText(d.holderName);
    Depósito->setText(agenda::setDate(d.filed));
    Concessão->setText(agenda::setDate(d.granted));
    Vigência->setText(agenda::setDate(d.validity));
    Publicação->setText(agenda::setDate(d.published));
}

void frmAgendaPagamentos::print()
{
    // The check is repeated here because print does not go through listQuery.
    if (!feeKindChosen())
        return;
    const agenda::PaymentOptions o = options();
    // The printed rows are completed as the list's are.
    printCompleted(QStringLiteral("rptAgendaPagamentos"), agenda::paymentsTitle(o),
                   *agenda::paymentsQuery(o, agenda::ListReading::Whole));
}

QString frmAgendaPagamentos::registerOrigin() const
{
    return QStringLiteral("5");
}

} // namespace orv
