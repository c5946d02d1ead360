#pragma once

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

namespace orv {

class Globals;

namespace ui {
class DataGrid;
class PictureButton;
} // namespace ui

// The attorney offices, kept in a grid.
class frmEscritorios : public ui::Form {
    Q_OBJECT
public:
    explicit frmEscritorios(Globals& globals, QWidget* parent = nullptr);

    ui::DataControl Escritorios{QStringLiteral("Escritorios")};
    ui::DataGrid* GridEscritorios;
    ui::PictureButton* Sair;

protected:
    void onLoad() override;

private:
    Globals& m_globals;
};

} // namespace orv
