/*
 * Edits the Natureza table in a single four-column grid: code, description, and the patent and
 * industrial design columns. Each edited cell goes through checkNatureCell against the back-end
 * database before the grid takes it.
 */
#include "registers/parties/frmNatureza.h"

#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"

#include <QVBoxLayout>

namespace orv {

frmNatureza::frmNatureza(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmNatureza"), parent), m_globals(globals)
{
    QVBoxLayout* layout = frameGridWindow(this, QStringLiteral("Cadastro de Natureza de Patentes e Desenhos"), globals);
    Gridnatureza = new ui::DataGrid(QStringLiteral("Gridnatureza"));
    Gridnatureza->setColumns({
        {QStringLiteral("Código"), QStringLiteral("Código_Natureza")},
        {QStringLiteral("Descrição"), QStringLiteral("Desc_Natureza")},
        {QStringLiteral("Patentes ?"), QStringLiteral("Patentes")},
        {QStringLiteral("Desenho Industrial?"), QStringLiteral("DesenhoIndustrial")},
    });
    Gridnatureza->setMinimumSize(ui::twips(7500), ui::twips(4000));
    Sair = exitButton(nullptr);
    layout->addWidget(Gridnatureza);
    layout->addWidget(Sair, 0, Qt::AlignRight);

    // checkNatureCell receives the database, so the check can query it. A database error during
    // the check is shown under NaturesTitle and cancels the cell edit, so the typed value never
    // reaches the row.
    connect(Gridnatureza, &ui::DataGrid::beforeColUpdate, this, [this](int col, const QVariant&, bool& cancel) {
        try {
            applyVerdict(Gridnatureza, col,
                         checkNatureCell(*m_globals.BackEndDatabase, col, Gridnatureza->columnText(col)), cancel);
        } catch (const db::DbError& e) {
            ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, NaturesTitle);
            cancel = true;
        }
    });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmNatureza::onLoad()
{
    // Edit rights are set before the Natureza table is opened into the grid through
    // openGridSource.
    allowGridEdits(Gridnatureza, m_globals);
    openGridSource(Natureza, Gridnatureza, m_globals, QStringLiteral("Natureza"), QStringLiteral("as naturezas"));
}

} // namespace orv
