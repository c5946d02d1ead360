#pragma once

// The two declarations under INPI resolution 207/2009 on access to genetic
// heritage, frmPedResol207Autoriza (access authorised) and
// frmPedResol207Negativa (no access): one screen, the second without the
// authorisation's number and origin, each with its own table and texts.

#include "inpi/copies_declarations/CopyRequests.h"
#include "inpi/copies_declarations/InterestedPartyWindow.h"

namespace orv {

class AccessDeclarationWindow : public InterestedPartyWindow {
    Q_OBJECT
public:
    AccessDeclarationWindow(Globals& globals, inpi::AccessDeclaration kind);

    inpi::AccessDeclaration kind() const { return m_kind; }


protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;

private:
    inpi::AccessDeclaration m_kind;
};

} // namespace orv
