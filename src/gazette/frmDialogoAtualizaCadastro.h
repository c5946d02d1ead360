#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace orv {

class Globals;

namespace ui {
class ProgressBar;
} // namespace ui

// Applying the issue read to the office's processes, on "SIM"; the bar and
// the count follow the items applied.
class frmDialogoAtualizaCadastro : public ui::Form {
    Q_OBJECT
public:
    explicit frmDialogoAtualizaCadastro(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* D = nullptr;
    QPushButton* SimButton = nullptr;
    QPushButton* NoButton = nullptr;
    ui::TextBox* NumRevista = nullptr;
    ui::TextBox* DataRevista = nullptr;
    ui::TextBox* RegistrosAtualizados = nullptr;
    ui::ProgressBar* ProgressBar1 = nullptr;

    void SimButton_Click();

protected:
    void onQueryUnload(bool& cancel, ui::UnloadMode mode) override;

private:
    Globals& G;
    bool m_running = false;
};

} // namespace orv
