#pragma once

// The PCT national-phase request on INPI form FQ003.

#include "inpi/patent_deposit/PctRequestWindow.h"

namespace orv {

class frmPedPCTFQ003 : public PctRequestWindow {
    Q_OBJECT
public:
    explicit frmPedPCTFQ003(Globals& globals);

    ui::TextBox* NumCDs = nullptr;
    ui::TextBox* TotFlsPedido = nullptr;

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;
};

} // namespace orv
