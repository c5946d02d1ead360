#pragma once

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

class QLineEdit;

namespace orv {

class Globals;

namespace ui {
class DataGrid;
class PictureButton;
} // namespace ui

// The history of one process (a patent, a design, or a contract or program),
// in a grid. The opener fills `Natureza` and `Patente` and shows the window
// modally; the rows are read on activation, by the process key.
// No Q_OBJECT: moc takes ASCII names only, and the window adds no signals
// (reach it with dynamic_cast, not qobject_cast).
class frmHistórico : public ui::Form {
public:
    explicit frmHistórico(Globals& globals, QWidget* parent = nullptr);

    QLineEdit* Natureza;
    QLineEdit* Patente;
    ui::DataControl Histórico{QStringLiteral("Histórico")};
    ui::DataGrid* GridHistórico;
    ui::PictureButton* Sair;

protected:
    void onActivate() override;

private:
    void GridHistórico_OnAddNew();
    void GridHistórico_BeforeColUpdate(int col, const QVariant& previous, bool& cancel);
    void GridHistórico_DblClick();
    void fillFromDispatch(const QString& code);

    Globals& m_globals;
};

} // namespace orv
