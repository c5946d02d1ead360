#pragma once

// The request for copies of patent documents to INPI's documentation centre,
// with the data of its fee payment document. Nothing is kept: the print
// writes what the screen holds as one comma-separated record.

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QLabel;

namespace orv {
class Globals;

namespace ui {
class DataCombo;
class DateBox;
} // namespace ui

class frmPedidoCópiaPatente : public ui::Form {
public:
    explicit frmPedidoCópiaPatente(Globals& globals);

    void GerarArquivo_Click();
    void BuscaTitular();
    // The data file's header and its one line, as the screen stands.
    QStringList columnNames() const;
    QStringList screenRecord() const;

    ui::DataControl Titulares;
    ui::DataControl Paises;
    ui::TabControl* SSTab1 = nullptr;
    QLabel* Label12 = nullptr;
    ui::TextBox* NumDoc = nullptr;
    ui::DateBox* DataPagto = nullptr;
    ui::TextBox* CodServ = nullptr;
    ui::TextBox* ValorPago = nullptr;
    ui::TextBox* Lugar = nullptr;
    ui::DateBox* DataLocal = nullptr;
    ui::DataCombo* Selec_Titular = nullptr;
    ui::TextBox* Nome = nullptr;
    ui::DataCombo* País = nullptr;
    ui::ControlArray<ui::DataCombo> Country{QStringLiteral("Country")};
    ui::ControlArray<ui::TextBox> Doc{QStringLiteral("Doc")};
    ui::ControlArray<ui::TextBox> Classific{QStringLiteral("Classific")};
    ui::ControlArray<ui::TextBox> Observ{QStringLiteral("Observ")};
    ui::ControlArray<ui::OptionButton> Envio{QStringLiteral("Envio")};
    ui::ControlArray<ui::OptionButton> Idioma{QStringLiteral("Idioma")};
    ui::PictureButton* GerarArquivo = nullptr;
    ui::PictureButton* Sair = nullptr;

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    ui::TextBox* box(QWidget* parent, const QString& name, int limit, bool selectAll = false);
    QString boxText(const QString& name) const;
    void formatAmount();

    Globals& G;
    ui::OptionGroup m_envio;
    ui::OptionGroup m_idioma;
};

// The amount as the form shows it: grouped thousands and two decimals, in
// pt-BR; a text that is no number is kept as it is.
QString formatAmountText(const QString& text);

} // namespace orv
