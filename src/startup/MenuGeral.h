#pragma once

#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace ui {
class PictureButton;
} // namespace ui

// The five counts of "Informações Gerais", in the order the message shows them.
struct RegisterCounts {
    int clients = 0;
    int patents = 0;
    int designs = 0;
    int holders = 0;
    int histories = 0;
};
// Counts the rows of each register; a register the database does not hold
// yet counts 0. Raises orv::db::DbError when the database cannot be read.
RegisterCounts countRegisters(Globals& globals);
QString registerCountsText(const RegisterCounts& counts);

// The main menu: one button per area of the program.
class MenuGeral : public ui::Form {
    Q_OBJECT
public:
    explicit MenuGeral(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label12;
    ui::PictureButton* Cadastros;
    ui::PictureButton* LeituraRPI;
    ui::PictureButton* Relatórios;
    ui::PictureButton* Command1;
    ui::PictureButton* AgendaProvidencias;
    ui::PictureButton* AgendaPagamentos;
    ui::PictureButton* FormsINPI;
    ui::PictureButton* Utilitários;
    ui::PictureButton* TrocaSenha;
    ui::PictureButton* InfoGeral;
    ui::PictureButton* Command3;
    ui::PictureButton* Command2;

protected:
    void onLoad() override;
    void onActivate() override;
    void onQueryUnload(bool& cancel, ui::UnloadMode mode) override;

private:
    enum class Pattern { A, B };
    void open(const QString& formName, Pattern pattern);
    void openModal(const QString& formName);
    void InfoGeral_Click();
    void enableButtons();

    Globals& m_globals;
};

} // namespace orv
