/*
 * Builds the menu of INPI forms and letters as a grid of buttons plus a back button, and keeps
 * each button paired in m_targets with the registry name of the window it opens. A click looks
 * that window up in the form registry, shows it modelessly and, only if it was found, hides the
 * menu. On load and on every activation each button is enabled by whether its window is
 * registered, and activation also refreshes the office name. Closing the menu by any route shows
 * the main menu again if it exists.
 */
#include "letters/frmMenuCartas.h"

#include "platform/ui/Controls.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace orv {

frmMenuCartas::frmMenuCartas(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmMenuCartas"), parent), G(globals)
{
    // The shared dialog look supplies the heading label, the office label and the panel that the
    // button grid fills.
    const ui::FormFrame frame =
        ui::applyDialogLook(this, QStringLiteral("Orvantis - Sistema de Controle de Patentes"),
                            QStringLiteral("Menu de Formulários INPI e Cartas"), QStringLiteral("Escritório"),
                            globals.OfficeName);
    Label1 = frame.heading;
    Escritório = frame.office;

    auto* grid = new QGridLayout(frame.panel);
    ui::MenuButtonSpec spec;
    // Sizes are given in twips and converted, so all twenty window buttons share one minimum size.
    spec.minimum = QSize(ui::twips(2055), ui::twips(975));
    // The lambda captures the grid, the frame and the spec by reference; this is sound only
    // because it is called inside the constructor, and it gives every button the same spec.
    const auto button = [&](const char* name, const QString& caption, int row, int column) {
        return ui::addMenuButton(grid, frame.panel, QString::fromUtf8(name), caption, QIcon(), row, column, spec);
    };
    // Tool buttons do not wrap their captions: the long ones are broken here.
    CartasDespacho = button("CartasDespacho", QStringLiteral("Cartas Despacho"), 0, 0);
    // The member named CartasProrrogação is captioned "Cartas Pagamento"; the m_targets table
    // sends it to the window registered as frmCartasProrrogação.
    CartasProrrogação = button("CartasProrrogação", QStringLiteral("Cartas Pagamento"), 0, 1);
    CartasAvulsas = button("CartasAvulsas", QStringLiteral("Cartas Avulsas"), 0, 2);
    Papeleta = button("Papeleta", QStringLiteral("Papeleta de Reclamação"), 0, 3);
    PedPatente2010 = button("PedPatente2010", QStringLiteral("Pedido de Patente - FQ001"), 1, 0);
    Command4 = button("Command4", QStringLiteral("Petição Patente - FQ002"), 1, 1);
    Command3 = button("Command3", QStringLiteral("PCT - Entrada Fase\nNacional - FQ003"), 1, 2);
    PedFotocópia2010 = button("PedFotocópia2010", QStringLiteral("Pedido Fotocópia\nPatente 2010"), 1, 3);
    PetiçãoTransf = button("PetiçãoTransf", QStringLiteral("Petição Transferências\ne Alterações Patentes"), 2, 0);
    DECIN = button("DECIN", QStringLiteral("Pedido de Cópia de\nPatente - DECIN"), 2, 1);
    PedidoDevPrazo = button("PedidoDevPrazo", QStringLiteral("Pedido Devolução\nPrazo Patentes"), 2, 2);
    PagAnuidade = button("PagAnuidade", QStringLiteral("Pagamento Anuidade"), 2, 3);
    Command7 = button("Command7", QStringLiteral("Pedido de Registro\nde Desenho 2010"), 3, 0);
    Command8 = button("Command8", QStringLiteral("Petição Desenho 2013"), 3, 1);
    Command5 = button("Command5", QStringLiteral("Pedido Fotocópia\nDI 2010"), 3, 2);
    Command6 = button("Command6", QStringLiteral("Pedido Devolução\nPrazo DI 2010"), 3, 3);
    Command9 = button("Command9", QStringLiteral("Petição Transf/Alter\nDesenho 2010"), 4, 0);
    // The 2010 PCT request takes the menu's one empty slot, captioned as its
    // window's heading.
    PedPCT2010 = button("PedPCT2010", QStringLiteral("PCT - Entrada na\nFase Nacional"), 4, 1);
    Command1 = button("Command1", QStringLiteral("Resolução 207 -\nAutorização de Acesso"), 4, 2);
    Command2 = button("Command2", QStringLiteral("Resolução 207 -\nNegativa de Acesso"), 4, 3);
    // The back button gets its own, taller spec and an icon, and sits alone in column 4 at the
    // bottom row.
    ui::MenuButtonSpec back;
    back.minimum = QSize(ui::twips(2055), ui::twips(1335));
    VoltarMenuPrinc = ui::addMenuButton(grid, frame.panel, QStringLiteral("VoltarMenuPrinc"),
                                        QStringLiteral("Voltar Menu Principal"),
                                        QApplication::style()->standardIcon(QStyle::SP_ArrowBack), 4, 4, back);

    // The click wiring and enableButtons both walk this table, so a button left out of it would
    // have no click handler and would never have its enabled state set. VoltarMenuPrinc is
    // deliberately absent because it is wired on its own.
    m_targets = {
        {CartasDespacho, QStringLiteral("frmCartasDespacho")},
        {CartasProrrogação, QStringLiteral("frmCartasProrrogação")},
        {CartasAvulsas, QStringLiteral("frmCartasAvulsas")},
        {Papeleta, QStringLiteral("frmPapeletaRec")},
        {PedPatente2010, QStringLiteral("frmPedPatenteFQ001")},
        {Command4, QStringLiteral("frmPedidoPetiçãoPatenteFQ002")},
        {Command3, QStringLiteral("frmPedPCTFQ003")},
        {PedFotocópia2010, QStringLiteral("frmPedidoFotocópia2010")},
        {PetiçãoTransf, QStringLiteral("frmPedidoPetiçãoTransferência")},
        {DECIN, QStringLiteral("frmPedidoCópiaPatente")},
        {PedidoDevPrazo, QStringLiteral("frmPedidoDevoluçãoPrazo")},
        {PagAnuidade, QStringLiteral("frmPagAnuidade")},
        {Command7, QStringLiteral("frmPedidoDesenho2010")},
        {Command8, QStringLiteral("frmPedidoPetiçãoDesenho2010")},
        {Command5, QStringLiteral("frmPedidoFotocópiaDI2010")},
        {Command6, QStringLiteral("frmPedidoDevPrazoDI2010")},
        {Command9, QStringLiteral("frmPetiçãoTransfDesenho2010")},
        {PedPCT2010, QStringLiteral("frmPedPCT2010")},
        {Command1, QStringLiteral("frmPedResol207Autoriza")},
        {Command2, QStringLiteral("frmPedResol207Negativa")},
    };
    for (const Target& target : m_targets) {
        // The lambda keeps its own copy of the form name, so it does not depend on the loop
        // variable.
        const QString name = target.formName;
        connect(target.button, &QAbstractButton::clicked, this, [this, name] { open(name); });
    }
    // unload() goes through onUnload, so the back button and the close box both bring back the
    // main menu.
    connect(VoltarMenuPrinc, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmMenuCartas::onLoad()
{
    // Buttons are enabled once at load; windows registered later are picked up on the next
    // activation.
    enableButtons();
}

void frmMenuCartas::onActivate()
{
    // The office name is read from Globals again each time the menu comes to the front, not only
    // at construction.
    Escritório->setText(ui::officeNameText(G.OfficeName));
    enableButtons();
}

void frmMenuCartas::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    // By its button or its close box alike, the main menu comes back.
    if (ui::Form* menu = ui::FormRegistry::instance().existing(QStringLiteral("MenuGeral")))
        menu->showModeless();
}

// A button whose window name is not registered stays disabled, so open() is not normally reached
// for a missing window.
void frmMenuCartas::enableButtons()
{
    for (const Target& target : m_targets)
        ui::enableIfRegistered(target.button, target.formName);
}

void frmMenuCartas::open(const QString& formName)
{
    {
        // The busy indicator lives only in this inner block, so it ends once the window is shown
        // and before the menu hides.
        ui::BusyScope busy;
        ui::Form* window = ui::FormRegistry::instance().form(formName);
        // When the registry has no such window the menu stays visible and nothing else happens.
        if (!window)
            return;
        window->showModeless();
    }
    // The menu is hidden rather than unloaded; the opened window's own close brings it back.
    hide();
}

} // namespace orv
