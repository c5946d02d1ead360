#pragma once

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

namespace orv {

class Globals;

namespace ui {
class DataGrid;
class PictureButton;
} // namespace ui

// The process natures, kept in a grid: a two-character code, unique
// without regard to case, and whether each register offers it.
class frmNatureza : public ui::Form {
    Q_OBJECT
public:
    explicit frmNatureza(Globals& globals, QWidget* parent = nullptr);

    ui::DataControl Natureza{QStringLiteral("Natureza")};
    ui::DataGrid* Gridnatureza;
    ui::PictureButton* Sair;

protected:
    void onLoad() override;

private:
    Globals& m_globals;
};

} // namespace orv
