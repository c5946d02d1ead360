#pragma once

// Prepares a program folder for a new office, as an installation ships it:
// the settings file, an empty back-end with its one control row, the user
// file, the forms database folder and the data-file folder.

#include "startup/Passwords.h"

#include <QString>

namespace orv {

struct NewOfficeOptions {
    QString officeName = QStringLiteral("Escritório de Marcas e Patentes");
    QString masterPassword;
    PasswordCost cost = PasswordCost::Interactive;
};

// Empty on success, else what went wrong (in Portuguese). Refuses a folder
// that already holds a settings file or a back-end: an office's data is
// never overwritten.
QString prepareOffice(const QString& folder, const NewOfficeOptions& options);

} // namespace orv
