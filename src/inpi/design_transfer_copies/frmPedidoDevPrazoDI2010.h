#pragma once

// The request for the return of a time limit on a design process: one
// request per process number, kept with the patent ones in a shared table.

#include "inpi/request_forms/RequestWindow.h"

namespace orv {

class frmPedidoDevPrazoDI2010 : public inpi::RequestWindow {
    Q_OBJECT
public:
    explicit frmPedidoDevPrazoDI2010(Globals& globals);

    ui::TextBox* NumProcesso = nullptr;
    ui::ControlArray<ui::OptionButton> Ref{QStringLiteral("Ref")};
    ui::CheckBox* CompAnexo = nullptr;

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;
    void beforeClear() override;

private:
    ui::OptionGroup m_ref;
    int m_proofBeforeClear = 0;
};

} // namespace orv
