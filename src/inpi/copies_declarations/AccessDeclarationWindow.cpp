/*
 * Builds the screen for either access declaration from one class. declarationSpec turns the kind
 * into the base window's spec: form name, table, texts, list query, data file and print columns.
 * buildPages lays out the same page for both kinds and adds the authorisation's number and origin
 * boxes only when the kind is Authorised. The table and print columns come from CopyRequests, so
 * the boxes here and the fields there must name the same columns.
 */
#include "inpi/copies_declarations/AccessDeclarationWindow.h"

#include "inpi/request_forms/RequestBuilder.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MultiLineTextBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace orv {

namespace {

// Each kind gets its own form name, table and Word template; for example, Authorised gives table
// PedidoAutorizaAcesso and template ResolINPI207Autorizacao.dot.
inpi::RequestWindowSpec declarationSpec(inpi::AccessDeclaration kind)
{
    const bool authorised = kind == inpi::AccessDeclaration::Authorised;
    const QString title = authorised ? QStringLiteral("Resolução 207/2009 - Autorização de Acesso")
                                     : QStringLiteral("Resolução 207/2009 - Negativa de Acesso");
    inpi::RequestWindowSpec s;
    s.formName = authorised ? QStringLiteral("frmPedResol207Autoriza") : QStringLiteral("frmPedResol207Negativa");
    s.heading = title;
    s.tabs = {QStringLiteral("Tab 0")};
    s.table = inpi::accessDeclarationTable(kind);
    s.saveTitle = title;
    s.deleteTitle = title;
    s.clearTitle = authorised ? QStringLiteral("Petição de Autorização de Acesso")
                              : QStringLiteral("Petição de Negativa de Acesso");
    s.saveQuestion = QStringLiteral("Salvar Petição de Acesso ?");
    s.deleteQuestion = authorised ? QStringLiteral("Exclui Petição de Acesso? ") : QStringLiteral("Exclui Negativa de Acesso? ");
    s.savedMessage = QStringLiteral(" Petição incluída com sucesso.");
    s.deleteNotSelectedMessage = authorised ? QStringLiteral("Selecione Autorização a ser excluída !")
                                            : QStringLiteral("Selecione Petição a ser excluída !");
    s.deletedMessage = QStringLiteral("Petição excluída com sucesso !");
    s.nothingToPrintMessage = QStringLiteral("Não existem petições para impressão ! ");
    // Each required field is paired with the message shown when it is left blank.
    s.required = {{QStringLiteral("Nome"), QStringLiteral(" Nome do Interessado não pode ficar em branco ! ")},
                  {QStringLiteral("Título"), QStringLiteral(" Título da Invenção não pode ficar em branco ! ")}};
    // In the order the declarations were added.
    s.listByNameAndTitle(QStringLiteral("(SELECT Nome, Título, IIf(Selecionaimp, 'SIM', 'NÃO') AS Imprime, "
                                        "código_registro AS Código_Registro FROM %1 ORDER BY código_registro)")
                             .arg(s.table.name));
    // The data file takes the table's name, so the two kinds write separate files, e.g.
    // PedidoAutorizaAcesso.txt and PedidoNegativaAcesso.txt.
    s.dataFileName = s.table.name + QStringLiteral(".txt");
    s.templateName = authorised ? QStringLiteral("ResolINPI207Autorizacao.dot") : QStringLiteral("ResolINPI207Negativa.dot");
    s.printColumns = inpi::accessDeclarationPrintColumns(kind);
    return s;
}

} // namespace

// The spec is built from kind before the base class is constructed. build() runs in the body,
// after m_kind is set, so virtual calls made from it reach this class's overrides and buildPages
// can read m_kind.
AccessDeclarationWindow::AccessDeclarationWindow(Globals& globals, inpi::AccessDeclaration kind)
    : InterestedPartyWindow(globals, declarationSpec(kind)), m_kind(kind)
{
    build();
}

void AccessDeclarationWindow::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    QWidget* page = pages[0];
    // Two columns keep the window within a small screen: the declarations
    // and the interested party on the left, the declaration's own data and
    // the attorney on the right.
    const auto columns = make.twoColumns(page);
    columns.left->addWidget(make.gridFrame(page));
    columns.left->addWidget(partyFrame(make, page, QStringLiteral("Interessado"), 30, false));
    columns.left->addStretch();
    QVBoxLayout* right = columns.right;
    QGridLayout* g = nullptr;
    right->addWidget(make.frame(page, QStringLiteral("Título"), &g));
    // Título is held by the base class and is one of the spec's two required fields, so this box
    // must keep that name.
    g->addWidget(Título = make.linesBox(g->parentWidget(), QStringLiteral("Título"), QStringLiteral("Título")), 0, 0);
    right->addWidget(make.frame(page, QStringLiteral("Referência"), &g));
    make.divisionRow(g, QStringLiteral("PI :"), QStringLiteral("Depósito :"));

    right->addWidget(make.attorneyFrame(page, QStringLiteral("Dados do Procurador"),
                                        {"CPF/CGC :", 15, 8, 0, true, nullptr, "FaxProc"}));
    // Only the Authorised table has NumAutoriza and Origem columns, so these boxes exist only for
    // that kind.
    if (m_kind == inpi::AccessDeclaration::Authorised) {
        right->addWidget(make.frame(page, QStringLiteral("Declaração Art 2 Res INPI 127 de 24/4/2009"), &g));
        make.textBoxes(g, {
            {"Número Autorização :", "NumAutoriza", 15, "NumAutoriza", 0},
            {"Origem :", "Origem", 30, "Origem", 1},
        });
    }
    right->addWidget(placeFrame(make, page));
    right->addStretch();
}

void AccessDeclarationWindow::clearDefaults()
{
    // A cleared window gets the party defaults: country BR and today's date as the date of
    // signature.
    partyDefaults();
}

void AccessDeclarationWindow::setUpAtLoad()
{
    // Unlike clearDefaults, this presets only the country, not the date.
    País->setBoundText(QStringLiteral("BR"));
}

} // namespace orv
