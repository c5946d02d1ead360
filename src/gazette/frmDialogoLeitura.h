#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace orv {

class Globals;

namespace ui {
class DateBox;
class ProgressBar;
} // namespace ui

// Reading a gazette issue: the user picks the archive, may type the
// issue date, and confirms; the issue replaces the previous one in
// `Revista` while the bar and the count follow the items stored.
class frmDialogoLeitura : public ui::Form {
    Q_OBJECT
public:
    explicit frmDialogoLeitura(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QPushButton* SelecFile = nullptr;
    QPushButton* Cancelar = nullptr;
    ui::PictureButton* OK = nullptr;
    ui::CheckBox* Dataflag = nullptr;
    ui::TextBox* NumRevista = nullptr;
    ui::DateBox* DataRevista = nullptr;
    ui::TextBox* RegistrosLidos = nullptr;
    ui::TextBox* NomeArq = nullptr;
    ui::ProgressBar* ProgressBar1 = nullptr;

    void SelecFile_Click();
    void Dataflag_Click();
    void OK_Click();

protected:
    void onQueryUnload(bool& cancel, ui::UnloadMode mode) override;

private:
    // The date box takes today's date and the focus, for the user to type.
    void typeDate();
    void setRunning(bool running);

    Globals& G;
    bool m_running = false;
};

} // namespace orv
