/*
 * Shared pieces of the small register windows. frameWindow and frameGridWindow give a window the
 * common dialog look, and exitButton builds its exit button. applyVerdict takes a CellVerdict from
 * the register checks and applies it to the grid. allowGridEdits gates the grid's add, update and
 * delete on the user's edit right. openGridSource binds a grid to a DataControl over the back-end
 * database and reads it. showFormAgain brings an already loaded form back into view.
 */
#include "registers/parties/AuxiliaryWindows.h"

#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

ui::FormFrame frameWindow(QWidget* window, const QString& title, const QString& heading, const Globals& globals)
{
    return ui::applyDialogLook(window, title, heading, QStringLiteral("Escritório"), globals.OfficeName);
}

QVBoxLayout* frameGridWindow(QWidget* window, const QString& heading, const Globals& globals)
{
    const ui::FormFrame frame =
        frameWindow(window, QStringLiteral("Orvantis -Sistema de Controle de Patentes"), heading, globals);
    // The layout is created on the frame's inner panel, so whatever the caller adds to it sits
    // below the heading.
    return new QVBoxLayout(frame.panel);
}

ui::PictureButton* exitButton(QWidget* parent)
{
    auto* b = new ui::PictureButton(QStringLiteral("Sair"), QStringLiteral("Sair"), QStringLiteral("Sair"), parent);
    b->setPicture(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));
    return b;
}

void applyVerdict(ui::DataGrid* grid, int col, const CellVerdict& verdict, bool& cancel)
{
    if (!verdict.accepted) {
        ui::msgBox(verdict.message, ui::Buttons::Ok, ui::Icon::Critical, verdict.title);
        cancel = true;
        return;
    }
    // The column is written only when the checked value differs; example: "s" typed in a natures
    // flag column becomes "SIM", while an accepted "SIM" is left alone.
    if (verdict.value != grid->columnValue(col))
        grid->setColumnValue(col, verdict.value);
}

void allowGridEdits(ui::DataGrid* grid, const Globals& globals, bool add, bool update, bool remove)
{
    // Each flag is combined with the edit right, so without that right all three permissions are
    // off whatever the caller passes.
    const bool canEdit = globals.rights.edit;
    grid->setAllowAddNew(canEdit && add);
    grid->setAllowUpdate(canEdit && update);
    grid->setAllowDelete(canEdit && remove);
}

void openGridSource(ui::DataControl& control, ui::DataGrid* grid, const Globals& globals, const QString& source,
                    const QString& what)
{
    // The database and the record source are set, and the grid bound, before refresh, so a failed
    // read still leaves the grid attached to the control.
    control.setDatabase(globals.BackEndDatabase.get());
    control.setRecordSource(source);
    grid->setDataSource(&control);
    try {
        control.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível ler %1:\n").arg(what) + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
    }
}

void showFormAgain(const QString& formName)
{
    // Only a form the registry already holds is shown; a form that is not loaded is not created.
    if (ui::Form* form = ui::FormRegistry::instance().existing(formName))
        form->showModeless();
}

} // namespace orv
