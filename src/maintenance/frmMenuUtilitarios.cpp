/*
 * Builds the utilities menu as a grid of menu buttons in the framed panel and routes each one.
 * Compaction and orphan clean-up run in place. Backup, restore and users open the registered
 * window of that name modally. Four buttons only answer that the function is not yet implemented.
 * The three modal buttons are enabled on load and on every activation according to whether their
 * window is registered, and unloading the menu always shows the main menu again.
 */
#include "maintenance/frmMenuUtilitarios.h"

#include "maintenance/CompactionDialog.h"
#include "maintenance/OrphanCleanup.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace orv {

frmMenuUtilitários::frmMenuUtilitários(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmMenuUtilitários"), parent), m_globals(globals)
{
    const ui::FormFrame frame = frameWindow(this, QStringLiteral("ORVANTIs - Sistema de Controle de Patentes"),
                                           QStringLiteral("Menu de Utilitários"), globals);
    Label1 = frame.heading;
    Escritório = frame.office;

    auto* grid = new QGridLayout(frame.panel);
    // Each call adds one button to the shared grid at the given row and column, with no icon; the
    // name comes in as UTF-8 because several names carry accents.
    auto button = [&](const char* name, const QString& caption, int row, int column) {
        return ui::addMenuButton(grid, frame.panel, QString::fromUtf8(name), caption, QIcon(), row, column);
    };
    // Each caption breaks into lines where it reads best in its button; a
    // tool button does not wrap by itself.
    Compacta = button("Compacta", QStringLiteral("Compactar o\nBanco de Dados"), 0, 0);
    Marcas = button("Marcas", QStringLiteral("Acertar\nInconsistências"), 0, 1);
    Processos = button("Processos", QStringLiteral("Titulares\nInconsistentes"), 0, 2);
    Titulares = button("Titulares", QStringLiteral("Clientes\nInconsistentes"), 0, 3);
    Escritórios = button("Escritórios", QStringLiteral("Patentes e Desenhos\nInconsistentes"), 1, 0);
    ClassificAntiga = button("ClassificAntiga", QStringLiteral("BACKUP"), 1, 1);
    ClassificInterbacional = button("ClassificInterbacional", QStringLiteral("RESTORE"), 1, 2);
    AfinClassAntiga = button("AfinClassAntiga", QStringLiteral("Usuários"), 1, 3);
    VoltarMenuPrinc = button("VoltarMenuPrinc", QStringLiteral("Eliminar Históricos\nInconsistentes"), 2, 0);
    Command1 = button("Command1", QStringLiteral("Menu Principal"), 3, 4);
    // The return button alone shows a picture: the style's back arrow at 32 by 32 pixels.
    Command1->setPicture(QApplication::style()->standardIcon(QStyle::SP_ArrowBack));
    Command1->setIconSize(QSize(32, 32));

    // Each call puts the second widget right after the first, so Tab runs from the return button
    // through the chain in the order written here, not the grid's.
    QWidget::setTabOrder(Command1, Marcas);
    QWidget::setTabOrder(Marcas, Compacta);
    QWidget::setTabOrder(Compacta, Titulares);
    QWidget::setTabOrder(Titulares, Processos);
    QWidget::setTabOrder(Processos, Escritórios);
    QWidget::setTabOrder(Escritórios, ClassificAntiga);
    QWidget::setTabOrder(ClassificAntiga, ClassificInterbacional);
    QWidget::setTabOrder(ClassificInterbacional, AfinClassAntiga);
    QWidget::setTabOrder(AfinClassAntiga, VoltarMenuPrinc);

    connect(Compacta, &QAbstractButton::clicked, this, [this] { Compacta_Click(); });
    connect(Marcas, &QAbstractButton::clicked, this, [this] { Marcas_Click(); });
    // The consistency windows these buttons were meant for do not exist.
    for (ui::PictureButton* b : {Processos, Titulares, Escritórios, VoltarMenuPrinc}) {
        connect(b, &QAbstractButton::clicked, this,
                [] { ui::msgBox(QStringLiteral("Função ainda não implementada")); });
    }
    connect(ClassificAntiga, &QAbstractButton::clicked, this, [this] { openModal(QStringLiteral("frmBackup")); });
    connect(ClassificInterbacional, &QAbstractButton::clicked, this,
            [this] { openModal(QStringLiteral("frmRestaura")); });
    connect(AfinClassAntiga, &QAbstractButton::clicked, this, [this] { openModal(QStringLiteral("frmUsuarios")); });
    connect(Command1, &QAbstractButton::clicked, this, [this] { unload(); });
}

// The same check runs again on each activation, so the button states are rechecked every time the
// menu comes back into view.
void frmMenuUtilitários::onLoad() { enableButtons(); }

void frmMenuUtilitários::onActivate()
{
    // The office name is reread from Globals on each activation, so a change made in another
    // window shows on return.
    Escritório->setText(ui::officeNameText(m_globals.OfficeName));
    enableButtons();
}

void frmMenuUtilitários::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    // By "Menu Principal" or the close box alike, the main menu comes back.
    showFormAgain(QStringLiteral("MenuGeral"));
}

void frmMenuUtilitários::enableButtons()
{
    ui::enableIfRegistered(ClassificAntiga, QStringLiteral("frmBackup"));
    ui::enableIfRegistered(ClassificInterbacional, QStringLiteral("frmRestaura"));
    ui::enableIfRegistered(AfinClassAntiga, QStringLiteral("frmUsuarios"));
}

void frmMenuUtilitários::openModal(const QString& formName)
{
    // A name the registry does not know is ignored without a message.
    if (ui::Form* target = ui::FormRegistry::instance().form(formName))
        target->showModal();
}

void frmMenuUtilitários::Compacta_Click()
{
    // Compaction is handed whole to CompactBackEnd with the shared Globals.
    CompactBackEnd(m_globals);
}

void frmMenuUtilitários::Marcas_Click()
{
    // Without the edit right named here, the clean-up does not run.
    if (!m_globals.CheckEditRight(QStringLiteral("Acertar Inconsistências")))
        return;
    try {
        // removeOrphans works on the back-end connection. A DbError shows its message and returns
        // before the success note.
        removeOrphans(*m_globals.BackEndDatabase);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível acertar as inconsistências; nada foi excluído.\n")
                       + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    ui::msgBox(QStringLiteral("Inconsistências acertadas"));
}

} // namespace orv
