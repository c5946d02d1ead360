#pragma once

#include "gazette/OfficeItemsBrowser.h"

namespace orv {

// The items of the issue read that are the office's contracts and software programs.
class frmMeusContratosPublicados : public OfficeItemsBrowser {
public:
    explicit frmMeusContratosPublicados(Globals& globals, QWidget* parent = nullptr);
};

} // namespace orv
