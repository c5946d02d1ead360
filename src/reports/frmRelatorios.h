#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace orv {

class Globals;

namespace ui {
class PictureButton;
} // namespace ui

// The special listings of the process index: five fixed listings, each
// grouped into active and inactive processes. Closing the window only hides
// it and brings the main menu back.
class frmRelatorios : public ui::Form {
    Q_OBJECT
public:
    explicit frmRelatorios(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Escritório = nullptr;
    QPushButton* ProcBrasil = nullptr;
    QPushButton* ProcProp = nullptr;
    QPushButton* ProcDataDep = nullptr;
    QPushButton* ProcTipoNum = nullptr;
    QPushButton* ProcTerc = nullptr;
    ui::PictureButton* VoltarMenuPrinc = nullptr;

protected:
    void onLoad() override;
    void onQueryUnload(bool& cancel, ui::UnloadMode mode) override;

private:
    void backToMenu();

    Globals& G;
};

} // namespace orv
