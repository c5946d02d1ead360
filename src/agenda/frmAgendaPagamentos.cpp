#include "agenda/frmAgendaPagamentos.h"

#include "platform/db/Database.h"
#include "platform/report/ReportLaunch.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "startup/Globals.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <vector>

namespace orv {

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
    IncAnuidade->setValue(1);
    IncExame->setValue(1);
    // Each row read shows its fee's window as the register computes it.
    Agenda.setRowCompletion([payments = std::optional<agenda::PaymentRows>()](const QStringList& fields,
                                                                              QVariantList& values) mutable {
        if (!payments)
            payments.emplace(fields); // the list's columns are always the same
        payments->complete(values);
    });
    AgendaWindow::onLoad();
}

agenda::PaymentOptions frmAgendaPagamentos::options() const
{
    return {from(), to(), pendingOnly(), IncAnuidade->value() == 1, IncExame->value() == 1, IncDesat->value() == 1};
}

bool frmAgendaPagamentos::feeKindChosen() const
{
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
    if (!feeKindChosen())
        return;
    const agenda::PaymentOptions o = options();
    const std::optional<agenda::ListQuery> q = agenda::paymentsQuery(o);
    db::Database& db = *m_globals.BackEndDatabase;
    // The printed rows are completed as the list's are.
    const auto read = [&](const report::ReadProgress& progress) {
        const report::ReportData raw = report::ReportData::fromQuery(db, q->sql, q->params, {}, progress);
        const agenda::PaymentRows payments(raw.columns());
        std::vector<report::Row> rows;
        rows.reserve(std::size_t(raw.rowCount()));
        for (const report::Row& stored : raw.rows()) {
            QVariantList values(stored.begin(), stored.end());
            payments.complete(values);
            rows.emplace_back(values.begin(), values.end());
        }
        std::vector<report::ColumnType> types;
        for (int c = 0; c < raw.columns().size(); ++c)
            types.push_back(raw.type(c));
        return std::make_shared<const report::ReportData>(raw.columns(), std::move(rows), std::move(types));
    };
    report::showDataReport({QStringLiteral("rptAgendaPagamentos"), agenda::paymentsTitle(o), {}, false},
                           report::ReadRows(read));
}

QString frmAgendaPagamentos::registerOrigin() const
{
    return QStringLiteral("5");
}

} // namespace orv
