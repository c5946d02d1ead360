#pragma once

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace ui {
class CheckBox;
class DataGrid;
class MultiLineTextBox;
class PictureButton;
class TextBox;
} // namespace ui

// The dispatch letters: the published dispatches of one gazette issue, each
// flagged or not for a letter to its client; the letter run rebuilds
// CartasDespacho from every flagged dispatch (any issue), marks the issue's
// as issued, writes "CartasDespacho.txt" and opens the chosen letter model
// in the word processor.
// No Q_OBJECT: moc takes no accented names.
class frmCartasDespacho : public ui::Form {
public:
    explicit frmCartasDespacho(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label12;
    ui::TextBox* NumRPI;
    ui::PictureButton* OK;
    ui::PictureButton* Sair;
    ui::TextBox* NomeArq;
    ui::PictureButton* SelecArq;
    ui::PictureButton* GravarArquivo;
    ui::DataControl CartasDespacho;
    ui::DataGrid* GridCartasDespacho;
    ui::TextBox* Processo;
    ui::TextBox* RPI;
    ui::TextBox* dataRPI;
    ui::TextBox* Despacho;
    ui::CheckBox* EmiteCarta;
    ui::TextBox* Cliente;
    ui::TextBox* Titular;
    ui::TextBox* Providência;
    ui::TextBox* Prazo;
    ui::MultiLineTextBox* Publicação;

    void OK_Click();
    void SelecArq_Click();
    void GravarArquivo_Click();
    QString dataFilePath() const { return m_dataFile; }

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    void listIssue(int number);
    void showCurrentRow();
    void EmiteCarta_Click();

    Globals& G;
    QString m_dataFile;
    bool m_showing = false; // the box is set from the row: nothing to store
};

} // namespace orv
