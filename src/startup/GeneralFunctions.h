#pragma once

// The INPI document-number check a request window runs on a typed number,
// telling the user what is wrong.

#include <QString>

namespace orv {

// 0 when the 12-character INPI document number is right, 1 (with a
// message) when it does not have 12 characters, 2 (with a message) when
// its check digit is wrong.
int CheckDocumentNumber(const QString& number);

} // namespace orv
