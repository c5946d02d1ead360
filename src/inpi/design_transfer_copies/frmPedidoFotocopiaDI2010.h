#pragma once

// The request for photocopies of a design process: one request per process
// number, kept with the patent ones in a shared table.

#include "inpi/request_forms/RequestWindow.h"

namespace orv {

class frmPedidoFotocópiaDI2010 : public inpi::RequestWindow {
public:
    explicit frmPedidoFotocópiaDI2010(Globals& globals);

    ui::CheckBox* Ref1 = nullptr;
    ui::CheckBox* Ref2 = nullptr;
    ui::TextBox* NumProcesso1 = nullptr;
    ui::ControlArray<ui::OptionButton> TipoFls{QStringLiteral("TipoFls")};

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;
    void requestShown(const db::RowImage& row) override;

private:
    ui::OptionGroup m_sheets;
};

} // namespace orv
