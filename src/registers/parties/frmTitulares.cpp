/*
 * Sets up the shared party window for holders. The values passed in are the query, the key field,
 * the labels and the inclusion and exclusion messages. The window gets a disabled "Cliente ?" box
 * showing whether the loaded holder has a client code. Inclusion and saving read the boxes through
 * readyToInclude or readyToSave, write through includeHolder or saveHolder, and refresh the
 * selection list.
 */
#include "registers/parties/frmTitulares.h"

#include "platform/db/Database.h"
#include "platform/ui/DataCombo.h"
#include "registers/parties/Parties.h"
#include "startup/Globals.h"


namespace orv {

namespace {

const QString InclusionTitle = QStringLiteral("Inclusão Titulares");

} // namespace

frmTitulares::frmTitulares(Globals& globals)
    : PartyWindow(globals, {QStringLiteral("frmTitulares"), QStringLiteral("Cadastro de Titulares"),
                            QStringLiteral("QryTitulares"), QStringLiteral("Código_Titular"),
                            QStringLiteral("Divisão :"), QStringLiteral("2"), QStringLiteral("Titular"),
                            InclusionTitle, QStringLiteral("Exclusão Titulares"),
                            QStringLiteral("Selecionar titular a ser excluído."),
                            QStringLiteral("Titular não pode ser excluído !\n\n\rExiste Patente ou Desenho Industrial "
                                           "associados a êle"),
                            QStringLiteral("Isto é uma inclusão? Caso positivo, use a tecla Incluir!")})
{
    // The box is disabled because the client role is only shown here, never edited.
    IsCli = new ui::TextBox(QStringLiteral("IsCli"), this);
    IsCli->setEnabled(false);
    addRoleRow(QStringLiteral("Cliente ?"), IsCli, QStringLiteral("Titular"));

    connect(Incluir, &QAbstractButton::clicked, this, [this] { Incluir_Click(); });
    connect(AlterarDados, &QAbstractButton::clicked, this, [this] { AlterarDados_Click(); });
}

void frmTitulares::onLoad()
{
    // The holders register opens its lists at once; it has no deferred start.
    openLists();
    LimpaCampos(1);
    // The window opens on its first tab.
    SSTab1->setTab(0);
}

void frmTitulares::clearRoleBoxes()
{
    IsCli->setText(QStringLiteral("NÃO"));
}

void frmTitulares::showRoleBoxes(const parties::PartyRow& row)
{
    // Example: a client code of 12 shows "SIM". Zero or a negative code shows "NÃO".
    IsCli->setText(row.códigoCliente > 0 ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
}

QWidget* frmTitulares::focusAfterSelection() const
{
    return Nome_Divisão;
}

bool frmTitulares::Incluir_Click()
{
    parties::PartyData data;
    // When the boxes are not ready, nothing is written and the list is not refreshed.
    if (!readyToInclude(data, {}))
        return false;
    bool included = false;
    try {
        // A database error is shown under InclusionTitle, and included stays false.
        included = finishInclude(parties::includeHolder(*G.BackEndDatabase, data),
                                 QStringLiteral(" foi incluido na Tabela de Titulares."));
    } catch (const db::DbError& e) {
        showFailure(e.message(), InclusionTitle);
    }
    // The list is refreshed whether the inclusion succeeded or failed.
    refreshSelectionList();
    return included;
}

bool frmTitulares::AlterarDados_Click()
{
    parties::PartyData data;
    if (!readyToSave(data, {}))
        return false;
    bool saved = false;
    try {
        // Written over the row the boxes were loaded from, while it is unchanged.
        saved = finishSave(parties::saveHolder(*G.BackEndDatabase, loadedRow(), data), SaveTitle);
    } catch (const db::DbError& e) {
        showFailure(e.message(), SaveTitle);
        // Unlike inclusion, a failed save returns before the selection list is refreshed.
        return false;
    }
    refreshSelectionList();
    return saved;
}

} // namespace orv
