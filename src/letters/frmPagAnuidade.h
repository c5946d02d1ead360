#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace ui {
class DataCombo;
class DateBox;
class OptionGroup;
class TextBox;
} // namespace ui

// The annuity-payment petition: the patent, the annuity (3rd to 20th) with
// its reference period derived from the filing date, the kind of process,
// who signs, place and date; written as a one-record data file
// ("PagAnuidade.txt") and opened on the model "PagamentoAnuidade.dot".
// Nothing is stored in the database.
// No Q_OBJECT: moc takes no accented names.
class frmPagAnuidade : public ui::Form {
public:
    explicit frmPagAnuidade(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Escritório;
    ui::DataCombo* Selec_Titular;
    ui::OptionButton* Option1;
    ui::OptionButton* Option2;
    ui::DataCombo* Selec_Patente;
    ui::TextBox* DataDep;
    ui::ControlArray<ui::OptionButton> Option3{QStringLiteral("Option3")};
    ui::TextBox* DataInic;
    ui::TextBox* DataFinal;
    ui::TextBox* Lugar;
    ui::DateBox* dataLocal;
    ui::ControlArray<ui::OptionButton> Option4{QStringLiteral("Option4")};
    ui::PictureButton* GerarArquivo;
    ui::PictureButton* Sair;
    ui::DataControl Processos;
    ui::DataControl Titulares;

    void GerarArquivo_Click();
    QString annuityText() const { return m_annuityText; }
    QString dataFilePath() const { return m_dataFile; }

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    void patentChosen();
    void annuityChosen(int index);

    Globals& G;
    ui::OptionGroup* m_kind;
    ui::OptionGroup* m_annuity;
    ui::OptionGroup* m_signer;
    QString m_annuityText;
    QString m_dataFile;
};

} // namespace orv
