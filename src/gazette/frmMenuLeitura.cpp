/*
 * Builds the gazette menu window and sends each of its buttons to another registered window. The
 * constructor lays the buttons out on a grid and pairs each with a Target. A Target holds the
 * window's registry name, whether it opens modally, and a check run before opening. Every click
 * goes through open(): the check may stop it with a message, a modal window is shown over the
 * menu, and a modeless one takes the menu's place while the menu hides. Loading and each
 * activation enable only the buttons whose window is registered, and unloading brings back the
 * main menu.
 */
#include "gazette/frmMenuLeitura.h"

#include "gazette/Gazette.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace orv {

frmMenuLeitura::frmMenuLeitura(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmMenuLeitura"), parent), G(globals)
{
    const ui::FormFrame frame =
        ui::applyDialogLook(this, QStringLiteral("ORVANTIS - Sistema de Controle de Patentes"),
                            QStringLiteral("Menu de Leitura de Revistas"), QStringLiteral("Escritório"),
                            globals.OfficeName);
    Label1 = frame.heading;
    Escritório = frame.office;

    auto* grid = new QGridLayout(frame.panel);
    QStyle* style = QApplication::style();
    // Each call builds one tool button on the panel grid at the given row and column, with the
    // given standard style icon; the object name is the button's own field name.
    const auto button = [&](const char* name, const QString& caption, QStyle::StandardPixmap icon, int row,
                            int column) {
        return ui::addMenuButton(grid, frame.panel, QString::fromUtf8(name), caption, style->standardIcon(icon), row,
                                 column);
    };
    // Tool buttons do not wrap their captions: the long ones are broken here.
    LerRPI = button("LerRPI", QStringLiteral("Ler RPI"), QStyle::SP_DialogOpenButton, 0, 0);
    PesqMeusProc = button("PesqMeusProc", QStringLiteral("Pesquisar Minhas\nPatentes/Desenhos\nPublicadas"),
                          QStyle::SP_FileDialogDetailedView, 0, 1);
    PesqmeusContratos =
        button("PesqmeusContratos", QStringLiteral("PesquisarMeus\nContratos/Programas de\nComputador Publicados"),
               QStyle::SP_FileDialogListView, 0, 2);
    PesqProc = button("PesqProc", QStringLiteral("Pesquisar Todas\nPatentes/Desenhos"), QStyle::SP_FileDialogContentsView,
                      0, 3);
    Relat = button("Relat", QStringLiteral("Impressão e\nVisualização de\nRelatórios"), QStyle::SP_FileIcon, 0, 4);
    AtualizaCadastro = button("AtualizaCadastro", QStringLiteral("Atualizar Cadastros"), QStyle::SP_BrowserReload, 1, 0);
    PesqRPIMarca = button("PesqRPIMarca", QStringLiteral("Pesquisar RPI por\nDepositantes"),
                          QStyle::SP_FileDialogInfoView, 1, 1);
    PesqRPITitular = button("PesqRPITitular", QStringLiteral("Pesquisar RPI por\nTitulares"),
                            QStyle::SP_FileDialogInfoView, 1, 2);
    PesqRPIProcurador = button("PesqRPIProcurador", QStringLiteral("Pesquisar RPI por\nProcuradores"),
                               QStyle::SP_FileDialogInfoView, 1, 3);
    AtualizaColidencias = button("AtualizaColidencias", QStringLiteral("Atualizar Colidências"),
                                 QStyle::SP_BrowserReload, 2, 0);
    PesqColidGeral = button("PesqColidGeral", QStringLiteral("Pesquisar Colidências\npor Classificação"),
                            QStyle::SP_FileDialogContentsView, 2, 1);
    PesqColidGrupo = button("PesqColidGrupo", QStringLiteral("Pesquisar Colidências\npor Grupos/Palavras"),
                            QStyle::SP_FileDialogContentsView, 2, 2);
    VoltarMenuPrinc = button("VoltarMenuPrinc", QStringLiteral("Menu Principal"), QStyle::SP_ArrowBack, 3, 4);

    // A shared check for the windows that need an issue in the back end; when none has been read,
    // it warns the user and the window stays closed.
    const auto issue = [this] { return issueRead(); };
    // Reading an issue needs only the edit right, and the two collision browsers need rows in
    // their own tables rather than an issue. The third field picks modal (true) or modeless
    // opening.
    m_targets = {
        {LerRPI, QStringLiteral("frmDialogoLeitura"), true,
         [this] { return G.CheckEditRight(QStringLiteral("Leitura de Revistas")); }},
        {AtualizaCadastro, QStringLiteral("frmDialogoAtualizaCadastro"), true, issue},
        {AtualizaColidencias, QStringLiteral("frmDialogoAtualizaColid"), true, issue},
        {PesqColidGeral, QStringLiteral("frmPesqColid"), false,
         [this] { return hasRows(QStringLiteral("Colidencias"), QStringLiteral("Não existem Colidências!")); }},
        {PesqColidGrupo, QStringLiteral("frmPesqColidGrupo"), false,
         [this] {
             return hasRows(QStringLiteral("ColidenciasGrupos"),
                            QStringLiteral("Não existem Colidências por Grupos/Palavras-Chave!"));
         }},
        {PesqMeusProc, QStringLiteral("frmMeusProcPublicados"), false, issue},
        {PesqmeusContratos, QStringLiteral("frmMeusContratosPublicados"), false, issue},
        {PesqProc, QStringLiteral("frmProcPublicados"), false, issue},
        {PesqRPIMarca, QStringLiteral("frmPesqRevDepositante"), false, issue},
        {PesqRPIProcurador, QStringLiteral("frmPesqRevProcurador"), false, issue},
        {PesqRPITitular, QStringLiteral("frmPesqRevTitular"), false, issue},
        {Relat, QStringLiteral("frmDialogoRelatorios"), true, issue},
    };
    // Each slot captures a reference to its vector element, so m_targets must keep its size after
    // this loop or those references dangle.
    for (const Target& target : m_targets)
        connect(target.button, &QAbstractButton::clicked, this, [this, &target] { open(target); });
    // The back button has no Target, so enableButtons never disables it and no check runs before
    // unloading.
    connect(VoltarMenuPrinc, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmMenuLeitura::onLoad()
{
    enableButtons();
}

void frmMenuLeitura::onActivate()
{
    // The office label is refreshed from G.OfficeName each time the menu comes back to the front,
    // as well as the buttons.
    Escritório->setText(ui::officeNameText(G.OfficeName));
    enableButtons();
}

void frmMenuLeitura::onUnload(bool& cancel)
{
    // The unload is never cancelled here.
    Q_UNUSED(cancel)
    // By its button or its close box alike, the main menu comes back.
    if (ui::Form* menu = ui::FormRegistry::instance().existing(QStringLiteral("MenuGeral")))
        menu->showModeless();
}

void frmMenuLeitura::enableButtons()
{
    // A button whose form name is not in the registry stays disabled, so a click never asks for a
    // window that cannot be built.
    for (const Target& target : m_targets)
        ui::enableIfRegistered(target.button, target.formName);
}

bool frmMenuLeitura::issueRead()
{
    bool read = false;
    try {
        // A database error is shown as critical and counts as no issue, so the caller's window
        // does not open.
        read = gazette::issueRead(*G.BackEndDatabase);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    // A read without an issue shows the no-issue text and also blocks the opening.
    if (!read)
        ui::msgBox(gazette::noIssueText(), ui::Buttons::Ok, ui::Icon::Exclamation);
    return read;
}

bool frmMenuLeitura::hasRows(const QString& table, const QString& emptyText)
{
    bool rows = false;
    try {
        // The table name is one of the menu's own, never typed.
        rows = G.BackEndDatabase->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(table)).toBool();
    } catch (const db::DbError& e) {
        // A failed query is shown and counts as an empty table.
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    // EXISTS yields 1 or 0, read as true or false; for an empty table the window's own text is
    // shown, e.g. "Não existem Colidências!" for Colidencias, and the window does not open.
    if (!rows)
        ui::msgBox(emptyText, ui::Buttons::Ok, ui::Icon::Exclamation);
    return rows;
}

void frmMenuLeitura::open(const Target& target)
{
    // A failed check has already told the user why, so open returns quietly.
    if (!target.check())
        return;
    // A modal window runs over the menu, which stays visible behind it; if the registry cannot
    // build the window, nothing is shown.
    if (target.modal) {
        if (ui::Form* window = ui::FormRegistry::instance().form(target.formName))
            window->showModal();
        return;
    }
    {
        // The busy cursor covers the building and showing of the window and ends when the block
        // closes, before the menu hides.
        ui::BusyScope busy;
        ui::Form* window = ui::FormRegistry::instance().form(target.formName);
        // If the window cannot be built, the menu stays shown and the user is not left without a
        // window.
        if (!window)
            return;
        window->showModeless();
    }
    // The menu hides behind a modeless window; the browsers call gazette::showGazetteMenu when
    // they unload to bring it back.
    hide();
}

} // namespace orv
