#pragma once

#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace ui {
class PictureButton;
} // namespace ui

// The utilities menu of the master login: the users grid, backup, restore,
// compaction of the back-end and the clean-up of orphan rows. The users,
// backup and restore windows open modally over it.
// No Q_OBJECT: moc takes no accented names, and the window declares no
// signals or slots of its own (its handlers are connected as lambdas).
class frmMenuUtilitários : public ui::Form {
public:
    explicit frmMenuUtilitários(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Escritório;
    ui::PictureButton* Compacta;
    ui::PictureButton* Marcas;
    ui::PictureButton* Processos;
    ui::PictureButton* Titulares;
    ui::PictureButton* Escritórios;
    ui::PictureButton* ClassificAntiga;
    ui::PictureButton* ClassificInterbacional;
    ui::PictureButton* AfinClassAntiga;
    ui::PictureButton* VoltarMenuPrinc;
    ui::PictureButton* Command1;

    void Compacta_Click();

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void Marcas_Click();
    void openModal(const QString& formName);
    void enableButtons();

    Globals& m_globals;
};

} // namespace orv
