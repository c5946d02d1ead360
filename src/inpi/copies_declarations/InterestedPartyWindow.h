#pragma once

// What the copy and declaration windows share besides the request-window
// base: the interested party's frame, filled from a holder of the parties
// register, and the frame of the place and date of signature.

#include "inpi/request_forms/RequestWindow.h"

class QGroupBox;

namespace orv::inpi {
class RequestBuilder;
}

namespace orv {

class InterestedPartyWindow : public inpi::RequestWindow {
    Q_OBJECT
public:
    using RequestWindow::RequestWindow;

protected:
    // The holder picker and the party's boxes; `emailFromHolder`: the holder's
    // e-mail is copied too (its box then keeps its selection on focus).
    QGroupBox* partyFrame(inpi::RequestBuilder& make, QWidget* page, const QString& caption, int emailLimit,
                          bool emailFromHolder);
    QGroupBox* placeFrame(inpi::RequestBuilder& make, QWidget* page);
    // The country and date of signature a cleared window shows.
    void partyDefaults();
};

} // namespace orv
