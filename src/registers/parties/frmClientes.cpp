/*
 * Turns the shared party window into the clients register. It adds a type combo (A or C), a holder
 * combo (SIM or NÃO), a hidden OrigemForm box and a Repetir button that copies the seat address
 * into the correspondence boxes. Activation reruns the deferred start, which reopens the lists and
 * resets the defaults, unless OrigemForm shows a return from a process register. Include and save
 * run the base checks with the agent-as-holder check, write through the parties functions on the
 * back-end database, then refresh the selection list.
 */
#include "registers/parties/frmClientes.h"

#include "platform/db/Database.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Services.h"
#include "registers/parties/Parties.h"
#include "startup/Globals.h"

#include <QComboBox>
#include <QFormLayout>

namespace orv {

namespace {

const QString Sim = QStringLiteral("SIM");
const QString Não = QStringLiteral("NÃO");
const QString InclusionTitle = QStringLiteral("Inclusão Clientes");

} // namespace

// The strings fill Role in its declared order; "Qualificação :" is the division label, and "1" is
// the origin code that an opened process register's OrigemForm gets.
frmClientes::frmClientes(Globals& globals)
    : PartyWindow(globals, {QStringLiteral("frmClientes"), QStringLiteral("Cadastro de Clientes"),
                            QStringLiteral("QryClientes"), QStringLiteral("Código_Cliente"),
                            QStringLiteral("Qualificação :"), QStringLiteral("1"), QStringLiteral("Cliente"),
                            InclusionTitle, QStringLiteral("Exclusão Clientes"),
                            QStringLiteral("Selecionar cliente a ser excluído."),
                            QStringLiteral("Cliente não pode ser excluído !\n\n\rExiste Patente ou Desenho industrial "
                                           "associados a êle"),
                            QStringLiteral("Isto é uma inclusão? Caso positivo, use botão Incluir.")})
{
    Tipo_Cliente = new QComboBox(this);
    Tipo_Cliente->setObjectName(QStringLiteral("Tipo_Cliente"));
    Tipo_Cliente->addItems({QStringLiteral("A"), QStringLiteral("C")});
    addRoleRow(QStringLiteral("Agente/Cliente :"), Tipo_Cliente);
    IsTit = new QComboBox(this);
    IsTit->setObjectName(QStringLiteral("IsTit"));
    IsTit->addItems({Sim, Não});
    addRoleRow(QStringLiteral("Titular ?"), IsTit);
    OrigemForm = new ui::TextBox(QStringLiteral("OrigemForm"), this);
    OrigemForm->setVisible(false);
    // OrigemForm is left out of the unsaved-edits snapshot, so switching it between "0" and "1"
    // never counts as an edit of the party.
    unsavedEdits().values().ignore(OrigemForm);

    // The button is parented to the page holding the correspondence address, but is placed in a
    // row only when that page's layout is a QFormLayout.
    Repetir = new ui::PictureButton(QStringLiteral("Repetir"), QStringLiteral("Repetir Sede"), {}, Endereço[1]->parentWidget());
    if (auto* form = qobject_cast<QFormLayout*>(Endereço[1]->parentWidget()->layout()))
        form->addRow(Repetir);
    connect(Repetir, &QAbstractButton::clicked, this, [this] {
        // Copies the seat address into the correspondence boxes; nothing is written.
        Endereço[1]->setText(Endereço[0]->text());
        Bairro[1]->setText(Bairro[0]->text());
        Cidade[1]->setText(Cidade[0]->text());
        CEP[1]->setText(CEP[0]->text());
        UF[1]->setText(UF[0]->text());
        // The country goes through its bound text, the code the combo stores, not its shown
        // caption.
        Pais[1]->setBoundText(Pais[0]->boundText());
    });

    // A button click drops the bool result of the include or save.
    connect(Incluir, &QAbstractButton::clicked, this, [this] { Incluir_Click(); });
    connect(AlterarDados, &QAbstractButton::clicked, this, [this] { AlterarDados_Click(); });
}

void frmClientes::onLoad()
{
    // Starting at "0" makes the first activation run the deferred start.
    OrigemForm->setText(QStringLiteral("0"));
    SSTab1->setTab(0);
}

void frmClientes::onActivate()
{
    // Example: beforeOpeningProcess sets "1", so on coming back the box reads 1 and is reset to
    // "0" with the boxes kept. Any other activation, including a text that is not a number, reads
    // 0 and restarts.
    if (OrigemForm->text().toInt() == 0)
        startDeferred(10);
    else
        OrigemForm->setText(QStringLiteral("0")); // back from a process register: keep everything
}

void frmClientes::onDeferredStart()
{
    // The order matters: the lists are opened, the boxes take today's date and the defaults, and
    // takeUnchanged comes last so the defaults count as the party unchanged.
    openLists();
    Data_Cadastramento->setText(text::formatDate(ui::today()));
    forgetLoadedParty();
    Tipo_Cliente->setCurrentText(QStringLiteral("C"));
    IsTit->setCurrentText(Sim);
    Pais[0]->setBoundText(QStringLiteral("BR"));
    Pais[1]->setBoundText(QStringLiteral("BR"));
    takeUnchanged();
}

void frmClientes::clearRoleBoxes()
{
    Tipo_Cliente->setCurrentText(QStringLiteral("C"));
    // Clearing sets the holder combo to NÃO, while the deferred start sets SIM.
    IsTit->setCurrentText(Não);
}

void frmClientes::showRoleBoxes(const parties::PartyRow& row)
{
    // The box offers "A" and "C" only; a blank type written by the holders
    // register on an older row shows as a client.
    Tipo_Cliente->setCurrentText(row.tipoCliente == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("C"));
    // Only "S" shows as SIM; any other value, including an empty one, shows as NÃO.
    IsTit->setCurrentText(row.isTit == QLatin1String("S") ? Sim : Não);
}

QWidget* frmClientes::focusAfterSelection() const
{
    return Tipo_Cliente;
}

void frmClientes::beforeOpeningProcess()
{
    OrigemForm->setText(QStringLiteral("1"));
}

bool frmClientes::holderChosen() const
{
    return IsTit->currentText() == Sim;
}

bool frmClientes::agentAsHolder(const QString& title)
{
    // Only the pair of type A with SIM is refused; the user is told and the focus goes to the type
    // combo. The callers negate the result so that the base checks go on when it is false.
    if (Tipo_Cliente->currentText() != QLatin1String("A") || !holderChosen())
        return false;
    ui::msgBox(QStringLiteral(" Cliente não pode ser Agente e Titular !"), ui::Buttons::Ok, ui::Icon::Exclamation, title);
    Tipo_Cliente->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmClientes::Incluir_Click()
{
    parties::PartyData data;
    // The base check reads the boxes into data; the agent-as-holder check runs after its first
    // check.
    if (!readyToInclude(data, [this] { return !agentAsHolder(InclusionTitle); }))
        return false;
    // The type is not among the boxes the base collects, so it is added here.
    data.tipoCliente = Tipo_Cliente->currentText();
    bool included = false;
    try {
        // The holder choice goes as its own argument; finishInclude tells the outcome and clears
        // the window on success.
        included = finishInclude(parties::includeClient(*G.BackEndDatabase, data, holderChosen()),
                                 QStringLiteral(" foi incluido na Tabela de Clientes."));
    } catch (const db::DbError& e) {
        showFailure(e.message(), InclusionTitle);
    }
    // The list is refreshed after a success, a refusal or a database failure alike.
    refreshSelectionList();
    return included;
}

bool frmClientes::AlterarDados_Click()
{
    parties::PartyData data;
    if (!readyToSave(data, [this] { return !agentAsHolder(SaveTitle); }))
        return false;
    data.tipoCliente = Tipo_Cliente->currentText();
    bool saved = false;
    try {
        // Written over the row the boxes were loaded from, while it is unchanged.
        const parties::Written w = parties::saveClient(*G.BackEndDatabase, loadedRow(), data, holderChosen());
        // InUse ends the save at once, without finishSave or a list refresh, and puts the focus on
        // the name.
        if (w.outcome == parties::Outcome::InUse) {
            ui::msgBox(QStringLiteral("Cliente não pode deixar de ser Titular !\n\n\rExiste Patente ou Desenho "
                                      "Industrial associados a êle como Titular"),
                       ui::Buttons::Ok, ui::Icon::Exclamation, SaveTitle);
            Nome_Cliente->takeFocus();
            return false;
        }
        saved = finishSave(w, SaveTitle);
    } catch (const db::DbError& e) {
        showFailure(e.message(), SaveTitle);
        // Unlike an include, a failed save returns without refreshing the selection list.
        return false;
    }
    refreshSelectionList();
    return saved;
}

} // namespace orv
