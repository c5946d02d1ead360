/*
 * Builds the special-listings window: a dialog frame with a heading and an office label, five
 * fixed-size buttons in a grid that each print one listing from the back-end database, and a
 * button back to the main menu. The office name is filled in when the form loads. Both the menu
 * button and any close other than the program's end go through backToMenu, so the window is hidden
 * rather than unloaded.
 */
#include "reports/frmRelatorios.h"

#include "platform/ui/Controls.h"
#include "platform/ui/FormLook.h"
#include "reports/Listings.h"
#include "reports/PrintJob.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace orv {

frmRelatorios::frmRelatorios(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmRelatorios"), parent), G(globals)
{
    // The frame supplies the heading and office labels and the panel that holds the grid.
    const ui::FormFrame frame =
        ui::applyDialogLook(this, QStringLiteral("ORVANTIS -Sistema de Controle de Patentes"),
                            QStringLiteral("Relatórios Especiais ORVANTIS"), QStringLiteral("Escritório"),
                            QStringLiteral("Escritório de Marcas e Patentes"));
    Label1 = frame.heading;
    Escritório = frame.office;

    auto* grid = new QGridLayout(frame.panel);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    // The lambda captures the font by reference, which is safe only because it runs inside this
    // constructor.
    const auto listing = [&](const char* name, const QString& caption, reports::SpecialListing which, int row,
                             int column) {
        auto* b = new QPushButton(caption, frame.panel);
        b->setObjectName(QString::fromUtf8(name));
        b->setFont(font);
        // The size is given in twips and converted, so every listing button has the same fixed
        // size whatever its caption.
        b->setFixedSize(ui::twips(2895), ui::twips(1335));
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }"
                                        "QPushButton:pressed { border: 2px inset #808080; }")
                             .arg(ui::vbColor(ui::look::PictureButtonFace).name()));
        // Long captions wrap inside the button, which keeps its size.
        auto* text = new QLabel(caption, b);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        text->setFont(font);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The button's own size is already fixed above, so this inset of 4 pixels on each side
        // holds; a 200-pixel-wide button gets a 192-pixel-wide label.
        text->setGeometry(b->rect().adjusted(4, 4, -4, -4));
        // The button's own text is cleared so that only the wrapping label is drawn, and the
        // accessible name keeps the caption for assistive tools.
        b->setText(QString());
        b->setAccessibleName(caption);
        grid->addWidget(b, row, column);
        // The back-end database is dereferenced at click time, so it must be open whenever a
        // listing button can be pressed.
        connect(b, &QPushButton::clicked, this,
                [this, which] { reports::printJob(reports::specialListing(which), *G.BackEndDatabase, false); });
        return b;
    };
    // Three listings fill column 0 (rows 0 to 2) and two fill column 1 (rows 0 and 1); the menu
    // button sits at row 3, column 2.
    ProcBrasil = listing("ProcBrasil", QStringLiteral(" Processos no Brasil Ordenados por Tipo e Número do Processo"),
                         reports::SpecialListing::ProcBrasil, 0, 0);
    ProcProp = listing("ProcProp", QStringLiteral("Processos Próprios no Brasil Ordenados por Tipo e Número do Processo"),
                       reports::SpecialListing::ProcProp, 1, 0);
    ProcDataDep = listing("ProcDataDep", QStringLiteral("Processos Próprios Ordenados por Tipo e Data de Depósito"),
                          reports::SpecialListing::ProcDataDep, 2, 0);
    ProcTipoNum = listing("ProcTipoNum", QStringLiteral("Processos no Exterior Ordenados por Processo"),
                          reports::SpecialListing::ProcTipoNum, 0, 1);
    ProcTerc = listing("ProcTerc",
                       QStringLiteral("Processos de Terceiros no Brasil Ordenados por Tipo e Número do Processo"),
                       reports::SpecialListing::ProcTerc, 1, 1);
    VoltarMenuPrinc = ui::addMenuButton(grid, frame.panel, QStringLiteral("VoltarMenuPrinc"),
                                        QStringLiteral("Menu Principal"),
                                        QApplication::style()->standardIcon(QStyle::SP_ArrowBack), 3, 2);
    connect(VoltarMenuPrinc, &QAbstractButton::clicked, this, [this] { backToMenu(); });
}

void frmRelatorios::onLoad()
{
    // Loaded once: the window only hides, and keeps the name of its first showing.
    Escritório->setText(ui::officeNameText(G.OfficeName));
}

void frmRelatorios::onQueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // Only the program's end unloads it; any other close hides it.
    if (mode == ui::UnloadMode::AppEnding)
        return;
    // Cancelling keeps the form loaded, and its widgets and the office label text stay as they
    // were for the next showing.
    cancel = true;
    backToMenu();
}

void frmRelatorios::backToMenu()
{
    // existing() finds only a menu that is already loaded; when there is none, the window still
    // hides and nothing else is shown.
    if (ui::Form* menu = ui::FormRegistry::instance().existing(QStringLiteral("MenuGeral")))
        menu->showModeless();
    hide();
}

} // namespace orv
