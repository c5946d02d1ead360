#pragma once

#include "gazette/OfficeItemsBrowser.h"

namespace orv {

// The items of the issue read that are the office's patents and designs.
class frmMeusProcPublicados : public OfficeItemsBrowser {
public:
    explicit frmMeusProcPublicados(Globals& globals, QWidget* parent = nullptr);
};

} // namespace orv
