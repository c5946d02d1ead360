#pragma once

#include "agenda/AgendaWindow.h"

class QPushButton;

namespace orv {

// The deadlines agenda: the actions due in a date window of the patents,
// designs, contracts and programs with a client; it opens the contracts
// agenda.
class frmAgenda : public AgendaWindow {
    Q_OBJECT
public:
    explicit frmAgenda(Globals& globals, QWidget* parent = nullptr);

    ui::CheckBox* IncDesat;
    QLineEdit* Prazo;
    QLineEdit* Cliente;
    QLineEdit* Providência;
    QLineEdit* Depósito;
    QLineEdit* Concessão;
    QLineEdit* Prorrogação;
    QLineEdit* NumRPI;
    QLineEdit* DataRPI;
    QLineEdit* Despacho;
    QPushButton* ProvContratos;

protected:
    std::optional<agenda::ListQuery> listQuery() override;
    void showRow(const QString& key) override;
    void print() override;
    QString registerOrigin() const override;

private:
    agenda::DeadlineOptions options() const;
};

} // namespace orv
