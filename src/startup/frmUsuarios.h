#pragma once

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

#include <QVariant>

class QLabel;

namespace orv {

class Globals;

namespace ui {
class DataGrid;
class PictureButton;
} // namespace ui

// The users and their rights, edited in a grid by the master.
class frmUsuarios : public ui::Form {
    Q_OBJECT
public:
    explicit frmUsuarios(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    ui::DataControl Usuarios{QStringLiteral("Usuarios")};
    ui::DataGrid* GridUsuarios;
    ui::PictureButton* Sair;

protected:
    void onLoad() override;

private:
    void GridUsuarios_BeforeColUpdate(int col, bool& cancel);
    // The question before a user's password is removed; true on Sim.
    bool userMayLoseHisPassword();

    Globals& m_globals;
};

} // namespace orv
