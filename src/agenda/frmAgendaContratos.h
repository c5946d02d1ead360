#pragma once

#include "agenda/AgendaWindow.h"

namespace orv {

// The contracts agenda: the actions due in a date window of the processes
// that are neither patent nor design; opened modally by the deadlines
// agenda. A double-click opens nothing.
class frmAgendaContratos : public AgendaWindow {
    Q_OBJECT
public:
    explicit frmAgendaContratos(Globals& globals, QWidget* parent = nullptr);

    QLineEdit* Prazo;
    QLineEdit* TipoProc;
    QLineEdit* Providência;
    QLineEdit* NumRPI;
    QLineEdit* DataRPI;
    QLineEdit* Despacho;

protected:
    std::optional<agenda::ListQuery> listQuery() override;
    void showRow(const QString& key) override;
    void print() override;

private:
    agenda::ContractOptions options() const;
};

} // namespace orv
