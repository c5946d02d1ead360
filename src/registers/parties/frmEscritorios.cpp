/*
 * Keeps the attorney offices in an editable grid over the QryEscritorios source, with an
 * abbreviation and a name column. Each column edit is checked by checkOfficeCell on the typed text
 * alone, with no previous value and no database access. applyVerdict then turns the verdict into
 * the grid's cancel flag. The exit button unloads the window.
 */
#include "registers/parties/frmEscritorios.h"

#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"

#include <QVBoxLayout>

namespace orv {

frmEscritorios::frmEscritorios(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmEscritorios"), parent), m_globals(globals)
{
    QVBoxLayout* layout = frameGridWindow(this, QStringLiteral("Cadastro de Escritórios"), globals);
    GridEscritorios = new ui::DataGrid(QStringLiteral("GridEscritorios"));
    // Each column pairs its caption with its field: Abrev_Advogado as Código, Nome_Advogado as
    // Nome Escritório.
    GridEscritorios->setColumns({
        {QStringLiteral("Código"), QStringLiteral("Abrev_Advogado")},
        {QStringLiteral("Nome Escritório"), QStringLiteral("Nome_Advogado")},
    });
    GridEscritorios->setMinimumSize(ui::twips(7500), ui::twips(4000));
    Sair = exitButton(nullptr);
    layout->addWidget(GridEscritorios);
    layout->addWidget(Sair, 0, Qt::AlignRight);

    // The previous value the grid passes is ignored, and this check cannot raise a database error.
    connect(GridEscritorios, &ui::DataGrid::beforeColUpdate, this, [this](int col, const QVariant&, bool& cancel) {
        applyVerdict(GridEscritorios, col, checkOfficeCell(col, GridEscritorios->columnText(col)), cancel);
    });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmEscritorios::onLoad()
{
    // Edits are set up on the grid before its source is opened.
    allowGridEdits(GridEscritorios, m_globals);
    openGridSource(Escritorios, GridEscritorios, m_globals, QStringLiteral("QryEscritorios"), QStringLiteral("os escritórios"));
}

} // namespace orv
