#pragma once

#include "gazette/PartySearchWindow.h"

namespace orv {

// The items of the issue read of one depositante.
class frmPesqRevDepositante : public PartySearchWindow {
public:
    explicit frmPesqRevDepositante(Globals& globals, QWidget* parent = nullptr);
};

} // namespace orv
