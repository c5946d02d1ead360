#pragma once

#include "gazette/PartySearchWindow.h"

namespace orv {

// The items of the issue read of one procurador.
class frmPesqRevProcurador : public PartySearchWindow {
public:
    explicit frmPesqRevProcurador(Globals& globals, QWidget* parent = nullptr);
};

} // namespace orv
