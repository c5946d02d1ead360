/*
 * Holds shared pieces for the maintenance windows. buildArchiveWindow lays out the frame, a folder
 * label, a read-only destination box with its "..." button, and the action and exit buttons, then
 * returns them in ArchiveWindowParts. Only the exit button is wired here; the caller must connect
 * "..." and the action. boxProgress and programConnections turn a progress box and Globals into
 * callback pairs, and showMaintenanceFailure reports a failed outcome.
 */
#include "maintenance/ArchiveWindow.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ProgressService.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

namespace orv {

ArchiveWindowParts buildArchiveWindow(ui::Form* window, const ArchiveWindowSpec& spec, const Globals& globals)
{
    ArchiveWindowParts parts;
    const ui::FormFrame frame = frameWindow(window, spec.title, spec.heading, globals);
    // The spec's minimum size is in twips, so each caller sizes its window in the same units as
    // the rest of the layout.
    window->setMinimumSize(ui::twips(spec.widthTwips), ui::twips(spec.heightTwips));
    parts.heading = frame.heading;
    parts.office = frame.office;

    auto* grid = new QGridLayout(frame.panel);
    parts.folderLabel = new QLabel(QStringLiteral("Diretório de Localização do Backup"), frame.panel);
    parts.folderLabel->setObjectName(spec.folderLabelName);
    QFont bold = parts.folderLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    parts.folderLabel->setFont(bold);

    // Only "..." fills the box: it never takes the focus (keys typed go to
    // the button that fills it, never into a box that drops them), and it
    // shows in the panel's colour, a field that is shown, not typed into.
    // Its text can still be selected and copied with the mouse.
    parts.txtDestination = new ui::TextBox(QStringLiteral("txtDestination"), frame.panel);
    parts.txtDestination->setReadOnly(true);
    parts.txtDestination->setFocusPolicy(Qt::NoFocus);
    QPalette shown = parts.txtDestination->palette();
    shown.setColor(QPalette::Base, frame.panel->palette().color(QPalette::Window));
    parts.txtDestination->setPalette(shown);
    parts.cmdDestination = new QPushButton(QStringLiteral("..."), frame.panel);
    parts.cmdDestination->setObjectName(QStringLiteral("cmdDestination"));

    parts.action = new ui::PictureButton(spec.actionName, spec.actionCaption, spec.actionToolTip, frame.panel);
    parts.action->setPicture(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon));
    parts.Sair = exitButton(frame.panel);
    // The action and exit buttons get the same icon and minimum size so the bottom row lines up.
    for (ui::PictureButton* b : {parts.action, parts.Sair}) {
        b->setIconSize(QSize(32, 32));
        b->setMinimumSize(ui::twips(1455), ui::twips(1095));
    }

    grid->addWidget(parts.folderLabel, 0, 0, 1, 3);
    grid->addWidget(parts.txtDestination, 1, 0, 1, 2);
    grid->addWidget(parts.cmdDestination, 1, 2);
    // The empty stretching row 2 pushes the buttons to the bottom, and the stretching column 0
    // lets the destination box take the spare width.
    grid->setRowStretch(2, 1);
    grid->addWidget(parts.action, 3, 1, Qt::AlignRight);
    grid->addWidget(parts.Sair, 3, 2);
    grid->setColumnStretch(0, 1);
    // Exit unloads the window, so the caller's onUnload runs for the button and the close box
    // alike.
    QObject::connect(parts.Sair, &QAbstractButton::clicked, window, [window] { window->unload(); });
    return parts;
}

MaintenanceProgress boxProgress(ui::ProgressBox& box)
{
    // Both lambdas capture the box by reference, so the box must outlive the returned
    // MaintenanceProgress. The first one reports each finished step through advance and returns
    // its result; the second one disables cancelling with the reason given.
    return {[&box](const QString& done) { return box.advance(done); },
            [&box](const QString& why) { box.disableCancel(why); }};
}

SharedConnections programConnections(Globals& g)
{
    // Globals is captured by reference. The first callback closes the program's connections and
    // the second reopens its databases, in that order around the maintenance work.
    return {[&g] { g.closeConnections(); }, [&g] { g.reopenDatabases(); }};
}

void showMaintenanceFailure(const MaintenanceOutcome& outcome, const QString& othersIntro, const QString& title)
{
    // When other users are connected, they are listed under the given intro with a critical icon
    // and the title. Any other failure shows its message alone with msgBox's default buttons and
    // title.
    if (outcome.status == MaintenanceOutcome::Status::OthersConnected)
        ui::msgBox(connectedUsersReport(othersIntro, outcome.others, outcome.message), ui::Buttons::Ok,
                   ui::Icon::Critical, title);
    else
        ui::msgBox(outcome.message);
}

} // namespace orv
