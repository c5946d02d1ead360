#pragma once

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace ui {
class DataCombo;
class DateBox;
class MultiLineTextBox;
class OptionButton;
class OptionGroup;
class PictureButton;
class TextBox;
} // namespace ui

// The complaint note: addressee, client, subject, process, the complaint,
// date and attorney, written as a one-record data file ("Papeleta.txt") and
// opened in the word processor on the model "PapeletaReclame.dot". Nothing
// is stored in the database.
// No Q_OBJECT: moc takes no accented names.
class frmPapeletaRec : public ui::Form {
public:
    explicit frmPapeletaRec(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Escritório;
    ui::OptionButton* Option1;
    ui::OptionButton* Option2;
    ui::OptionButton* Option3;
    ui::OptionButton* Option4;
    ui::DataCombo* Selec_Titular;
    ui::TextBox* Assunto;
    ui::DataCombo* Processo;
    ui::MultiLineTextBox* Relato;
    ui::DateBox* DataPap;
    ui::TextBox* Procurador;
    ui::PictureButton* GerarArquivo;
    ui::PictureButton* Sair;
    ui::DataControl Titulares;
    ui::DataControl Processos;

    void GerarArquivo_Click();
    // The data file's path, kept from the last print.
    QString dataFilePath() const { return m_dataFile; }

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    Globals& G;
    ui::OptionGroup* m_addressee;
    QString m_dataFile;
};

} // namespace orv
