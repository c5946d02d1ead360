#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace orv {

class Globals;

namespace ui {
class PictureButton;
class TextBox;
} // namespace ui

// The backup window: the user picks a folder, and the back-end, compacted,
// is written there into "BackupOrvantis.zip".
class frmBackup : public ui::Form {
    Q_OBJECT
public:
    explicit frmBackup(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Escritório;
    QLabel* Label3;
    ui::TextBox* txtDestination;
    QPushButton* cmdDestination;
    ui::PictureButton* InicBackup;
    ui::PictureButton* Sair;

private:
    void cmdDestination_Click();
    void InicBackup_Click();

    Globals& m_globals;
};

} // namespace orv
