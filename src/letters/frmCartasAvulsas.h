#pragma once

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace orv {

class Globals;

namespace ui {
class DataCombo;
class DataGrid;
class PictureButton;
class TextBox;
} // namespace ui

// The free letters: the user includes processes one by one into the shared
// table CartasAvulsas (register data, client, office, letter code and four
// free texts), then chooses a letter model and generates: every row goes
// into "CartasAvulsas.txt" and the model opens in the word processor.
// No Q_OBJECT: moc takes no accented names.
class frmCartasAvulsas : public ui::Form {
public:
    explicit frmCartasAvulsas(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Escritório;
    ui::TextBox* NomeArq;
    ui::PictureButton* SelecArq;
    ui::PictureButton* GravarArquivo;
    ui::PictureButton* Sair;
    ui::DataControl CartasAvulsas;
    ui::DataGrid* GridCartasAvulsas;
    ui::DataCombo* Selec_Processo;
    ui::DataControl Processos;
    ui::TextBox* CodCarta;
    ui::TextBox* Cliente;
    ui::DataCombo* Advogado;
    ui::DataControl Advogados;
    ui::TextBox* Campo1;
    ui::TextBox* Campo2;
    ui::TextBox* Campo3;
    ui::TextBox* Campo4;
    QPushButton* LimparArq;
    QPushButton* Incluir;
    QPushButton* Excluir;

    void SelecArq_Click();
    void GravarArquivo_Click();
    void Incluir_Click();
    void Excluir_Click();
    void LimparArq_Click();
    QString dataFilePath() const { return m_dataFile; }

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    void loadProcess();
    void refreshList();

    Globals& G;
    QString m_dataFile;
    QString m_textAtMouseDown;
};

} // namespace orv
