#pragma once

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

#include <QDate>

class QLabel;

namespace orv {

class Globals;

namespace ui {
class CheckBox;
class DataGrid;
class DateBox;
class PictureButton;
class TextBox;
} // namespace ui

// The payment letters: the fee payments of Histórico due in a window of
// dates, each marked or not for a letter; generating rebuilds
// CartasPagamento from the marked payments, marks them as issued, writes
// "CartasPagamento.txt" and opens the chosen letter model in the word
// processor.
// No Q_OBJECT: moc takes no accented names.
class frmCartasProrrogação : public ui::Form {
public:
    explicit frmCartasProrrogação(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label12;
    ui::DateBox* DataInic;
    ui::DateBox* DataFinal;
    ui::PictureButton* OK;
    ui::PictureButton* Sair;
    ui::CheckBox* EmiteTodas;
    ui::TextBox* NomeArq;
    ui::PictureButton* SelecArq;
    ui::PictureButton* GravarArquivo;
    ui::DataControl CartasProrrogação;
    ui::DataGrid* GridCartasProrrogação;
    ui::TextBox* Processo;
    ui::CheckBox* ProcDesat;
    ui::CheckBox* EmiteCarta;
    ui::TextBox* Depósito;
    ui::TextBox* Concessão;
    ui::TextBox* Exame;
    ui::TextBox* Publicação;
    ui::TextBox* Vigência;
    ui::TextBox* Cliente;
    ui::TextBox* Titular;

    // False when the window of dates was refused (told).
    bool OK_Click();
    void SelecArq_Click();
    void GravarArquivo_Click();
    QString dataFilePath() const { return m_dataFile; }

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    bool acceptWindow(bool moveFocus);
    void listWindow();
    void showCurrentRow();
    void EmiteCarta_Click();

    Globals& G;
    QString m_dataFile;
    QDate m_from; // the window listed
    QDate m_to;
    bool m_showing = false; // the box is set from the row: nothing to store
};

} // namespace orv
