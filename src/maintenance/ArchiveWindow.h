#pragma once

// What the backup and restore windows share: the same frame (heading, the
// folder label, the locked box with its "..." button, the action button and
// "Sair"), and the way a maintenance task that did not end well is told.

#include "maintenance/BackupRestore.h"

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace orv {

class Globals;

namespace ui {
class Form;
class PictureButton;
class ProgressBox;
class TextBox;
} // namespace ui

struct ArchiveWindowSpec {
    QString title;
    QString heading;
    QString folderLabelName; // the label that names the folder box
    QString actionName;
    QString actionCaption;
    QString actionToolTip;
    int widthTwips = 0;
    int heightTwips = 0;
};

struct ArchiveWindowParts {
    QLabel* heading = nullptr;
    QLabel* office = nullptr;
    QLabel* folderLabel = nullptr;
    ui::TextBox* txtDestination = nullptr; // locked: only the "..." button fills it
    QPushButton* cmdDestination = nullptr;
    ui::PictureButton* action = nullptr;
    ui::PictureButton* Sair = nullptr;
};

// "Sair" unloads the window.
ArchiveWindowParts buildArchiveWindow(ui::Form* window, const ArchiveWindowSpec& spec, const Globals& globals);

// A maintenance task told through the one busy box: what it has done shows
// in the box, Cancelar stops it, and the box disables Cancelar, saying why,
// once the task can no longer be undone.
MaintenanceProgress boxProgress(ui::ProgressBox& box);
// How long a maintenance task runs before its box shows.
constexpr int MaintenanceBoxDelayMs = 500;

// The program's shared connections, closed and opened again in place.
SharedConnections programConnections(Globals& globals);

// Other workstations connected: `othersIntro`, then their roster, under
// `title` with the critical icon. A failure: its message in a box with no
// title of its own (the archive's own message, when the archive failed).
void showMaintenanceFailure(const MaintenanceOutcome& outcome, const QString& othersIntro, const QString& title);

} // namespace orv
