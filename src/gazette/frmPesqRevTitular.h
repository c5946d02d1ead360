#pragma once

#include "gazette/PartySearchWindow.h"

namespace orv {

// The items of the issue read of one titular.
class frmPesqRevTitular : public PartySearchWindow {
public:
    explicit frmPesqRevTitular(Globals& globals, QWidget* parent = nullptr);
};

} // namespace orv
