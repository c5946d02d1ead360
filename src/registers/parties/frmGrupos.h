#pragma once

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

#include <QVariant>

namespace orv {

class Globals;

namespace ui {
class DataGrid;
class PictureButton;
} // namespace ui

// The keyword groups of the collision search, and the keywords of the group
// under the cursor. A group is deleted together with its keywords.
class frmGrupos : public ui::Form {
    Q_OBJECT
public:
    explicit frmGrupos(Globals& globals, QWidget* parent = nullptr);

    ui::DataControl GruposData{QStringLiteral("GruposData")};
    ui::DataControl PalavrasData{QStringLiteral("PalavrasData")};
    ui::DataGrid* GridGrupos;
    ui::DataGrid* GridPalavras;
    ui::PictureButton* Sair;

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    void showGroupKeywords();
    void GridGrupos_DeletingRow(bool& cancel);

    Globals& m_globals;
};

} // namespace orv
