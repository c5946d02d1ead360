#pragma once

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

namespace orv {

class Globals;

namespace ui {
class DataGrid;
class PictureButton;
} // namespace ui

// The contract and software-program processes, kept in a grid. Each number
// has its row in the process index, written and deleted with the contract.
class frmContratoPrograma : public ui::Form {
    Q_OBJECT
public:
    explicit frmContratoPrograma(Globals& globals, QWidget* parent = nullptr);

    ui::DataControl Contratos{QStringLiteral("Contratos")};
    ui::DataGrid* GridContratos;
    ui::PictureButton* Sair;

protected:
    void onLoad() override;

private:
    void GridContratos_BeforeColUpdate(int col, const QVariant& previous, bool& cancel);
    void GridContratos_BeforeUpdate(bool& cancel);
    void GridContratos_WritingRow(bool& cancel);
    void GridContratos_BeforeDelete(bool& cancel);
    void GridContratos_DeletingRow(bool& cancel);
    void GridContratos_DblClick();
    QString storedText(const QString& field) const;

    Globals& m_globals;
};

} // namespace orv
