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

// The restore window: the user picks the folder of a backup, and the copy
// in its "BackupOrvantis.zip" takes the back-end's place.
class frmRestaura : public ui::Form {
    Q_OBJECT
public:
    explicit frmRestaura(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Escritório;
    QLabel* Label2;
    ui::TextBox* txtDestination;
    QPushButton* cmdDestination;
    ui::PictureButton* InicRestore;
    ui::PictureButton* Sair;

private:
    void cmdDestination_Click();
    void InicRestore_Click();

    Globals& m_globals;
};

} // namespace orv
