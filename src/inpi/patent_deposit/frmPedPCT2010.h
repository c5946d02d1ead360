#pragma once

// The PCT national-phase request, 2010 edition: the same saved requests as
// the FQ003 edition, with its own documents and print.

#include "inpi/patent_deposit/PctRequestWindow.h"

namespace orv {

class frmPedPCT2010 : public PctRequestWindow {
    Q_OBJECT
public:
    explicit frmPedPCT2010(Globals& globals);

    ui::TextBox* artINPI = nullptr;

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;
};

} // namespace orv
