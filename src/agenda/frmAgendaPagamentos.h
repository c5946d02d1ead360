#pragma once

#include "agenda/AgendaWindow.h"

namespace orv {

// The payments agenda: the annuity, fee and exam-request rows due in a date
// window, with the payment window of the current row's fee.
class frmAgendaPagamentos : public AgendaWindow {
    Q_OBJECT
public:
    explicit frmAgendaPagamentos(Globals& globals, QWidget* parent = nullptr);

    ui::CheckBox* IncAnuidade;
    ui::CheckBox* IncExame;
    ui::CheckBox* IncDesat;
    QLineEdit* PrazoInicial;
    QLineEdit* PrazoSemMulta;
    QLineEdit* PrazoComMulta;
    QLineEdit* Cliente;
    QLineEdit* Titular;
    QLineEdit* Descrição;
    QLineEdit* Depósito;
    QLineEdit* Concessão;
    QLineEdit* Vigência;
    QLineEdit* Publicação;

protected:
    void onLoad() override;
    std::optional<agenda::ListQuery> listQuery() override;
    void showRow(const QString& key) override;
    void print() override;
    QString registerOrigin() const override;

private:
    agenda::PaymentOptions options() const;
    bool feeKindChosen() const;
};

} // namespace orv
