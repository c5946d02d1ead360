/*
 * Builds the registers menu: a grid of buttons, each of which opens a form looked up by name in
 * the form registry. Six registers open modelessly and the menu hides behind them. Four open
 * modally on top of the menu. The return button unloads the menu, and onUnload then shows the main
 * menu again. Every register button is passed through enableIfRegistered with its form name, both
 * on load and on each activation. Activation also refreshes the office name from the globals.
 */
#include "registers/parties/frmMenuCadastros.h"

#include "platform/ui/Controls.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/Services.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace orv {

frmMenuCadastros::frmMenuCadastros(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmMenuCadastros"), parent), m_globals(globals)
{
    // frameWindow supplies the heading label, the office label and the panel the button grid is
    // laid into.
    const ui::FormFrame frame = frameWindow(this, QStringLiteral("Orvantis - Sistema de Controle de Patentes"),
                                           QStringLiteral("Menu de Cadastros"), globals);
    Label1 = frame.heading;
    Escritório = frame.office;

    auto* grid = new QGridLayout(frame.panel);
    QStyle* style = QApplication::style();
    // The lambda captures grid, frame and style by reference. It is only called inside this
    // constructor, so those locals outlive every call. The icon comes from the current application
    // style's standard pixmaps.
    auto button = [&](const char* name, const QString& caption, QStyle::StandardPixmap icon, int row, int column) {
        return ui::addMenuButton(grid, frame.panel, QString::fromUtf8(name), caption, style->standardIcon(icon), row,
                                 column);
    };
    // Buttons fill rows 0 to 2. The return button sits alone at row 3, column 3.
    Clientes = button("Clientes", QStringLiteral("Clientes"), QStyle::SP_DirHomeIcon, 0, 0);
    Patentes = button("Patentes", QStringLiteral("Patentes"), QStyle::SP_FileIcon, 0, 1);
    DesenhoIndustrial = button("DesenhoIndustrial", QStringLiteral("Desenho Industrial"), QStyle::SP_DesktopIcon, 0, 2);
    Contratos = button("Contratos", QStringLiteral("Contratos e Programas de Computador"),
                       QStyle::SP_FileDialogDetailedView, 0, 3);
    Titulares = button("Titulares", QStringLiteral("Titulares"), QStyle::SP_DirIcon, 1, 0);
    Command1 = button("Command1", QStringLiteral("Pastas"), QStyle::SP_DirOpenIcon, 1, 1);
    Escritorios = button("Escritorios", QStringLiteral("Escritórios"), QStyle::SP_ComputerIcon, 1, 2);
    Despachos = button("Despachos", QStringLiteral("Despachos"), QStyle::SP_FileDialogContentsView, 2, 0);
    Natureza = button("Natureza", QStringLiteral("Natureza"), QStyle::SP_FileDialogListView, 2, 1);
    // The caption reads in three lines; a tool button does not wrap, so the
    // lines are broken explicitly.
    Grupos = button("Grupos", QStringLiteral("Grupos e\nPalavras Chaves\npara Colidências"),
                    QStyle::SP_FileDialogInfoView, 2, 2);
    VoltarMenuPrinc = button("VoltarMenuPrinc", QStringLiteral("Menu Principal"), QStyle::SP_ArrowBack, 3, 3);

    // These names must match the names the forms are registered under. An unknown name makes
    // openModeless return without showing anything or hiding the menu.
    const std::pair<ui::PictureButton*, const char*> modeless[] = {
        {Clientes, "frmClientes"},   {Patentes, "frmPatentes"}, {DesenhoIndustrial, "frmDesenhoInd"},
        {Titulares, "frmTitulares"}, {Despachos, "frmDespachos"}, {Grupos, "frmGrupos"},
    };
    for (const auto& [b, form] : modeless) {
        const QString name = QString::fromUtf8(form);
        // name is captured by value because the loop's local goes away after each iteration.
        connect(b, &QAbstractButton::clicked, this, [this, name] { openModeless(name); });
    }
    // These smaller registers are opened modally, so the menu stays visible behind them.
    const std::pair<ui::PictureButton*, const char*> modal[] = {
        {Command1, "frmPastas"},
        {Contratos, "frmContratoPrograma"},
        {Escritorios, "frmEscritorios"},
        {Natureza, "frmNatureza"},
    };
    for (const auto& [b, form] : modal) {
        const QString name = QString::fromUtf8(form);
        connect(b, &QAbstractButton::clicked, this, [this, name] { openModal(name); });
    }
    connect(VoltarMenuPrinc, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmMenuCadastros::onLoad() { enableButtons(); }

// The office name is read again on each activation, so a change made while the menu was covered or
// hidden shows when it returns.
void frmMenuCadastros::onActivate()
{
    Escritório->setText(ui::officeNameText(m_globals.OfficeName));
    enableButtons();
}

void frmMenuCadastros::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    // By the return button or the close box alike, the main menu comes back.
    showFormAgain(QStringLiteral("MenuGeral"));
}

void frmMenuCadastros::enableButtons()
{
    // The list holds the ten register buttons. VoltarMenuPrinc is not in it, so enableButtons
    // never touches the return button.
    const std::pair<QWidget*, const char*> targets[] = {
        {Clientes, "frmClientes"},       {Patentes, "frmPatentes"},
        {DesenhoIndustrial, "frmDesenhoInd"}, {Contratos, "frmContratoPrograma"},
        {Titulares, "frmTitulares"},     {Command1, "frmPastas"},
        {Escritorios, "frmEscritorios"}, {Despachos, "frmDespachos"},
        {Natureza, "frmNatureza"},       {Grupos, "frmGrupos"},
    };
    for (const auto& [button, form] : targets)
        ui::enableIfRegistered(button, QString::fromUtf8(form));
}

void frmMenuCadastros::openModeless(const QString& formName)
{
    {
        // The busy scope is confined to the inner block, so it ends once the target is shown. The
        // menu hides only after a form was actually found and shown.
        ui::BusyScope busy;
        ui::Form* target = ui::FormRegistry::instance().form(formName);
        if (!target)
            return;
        target->showModeless();
    }
    hide();
}

void frmMenuCadastros::openModal(const QString& formName)
{
    // An unregistered name does nothing. The menu is not hidden either way.
    if (ui::Form* target = ui::FormRegistry::instance().form(formName))
        target->showModal();
}

} // namespace orv
