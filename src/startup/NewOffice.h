#pragma once

// Prepares a program folder for a new office, as an installation ships it:
// the settings file, an empty back-end with its one control row, the user
// file, the forms database folder and the data-file folder. The settings
// merge letters and forms through LibreOffice (MailMergeType 1) where it is
// installed, else write their data files only (0).

#include "startup/Passwords.h"

#include <QString>

namespace orv {

struct NewOfficeOptions {
    QString officeName = QStringLiteral("Escritório de Marcas e Patentes");
    QString masterPassword;
    PasswordCost cost = PasswordCost::Interactive;
    // The office's group, which the program folder is given; empty: the
    // folder's own, and a folder in its owner's private group is his
    // office alone (its group may not write the folder).
    QString group;
};

// Empty on success, else what went wrong (in Portuguese). Refuses a folder
// that already holds a settings file or a back-end: an office's data is
// never overwritten. Folders it makes and every file are for the owner and
// the office's group only, and every folder is set-group-ID: what any
// member makes in it later belongs to the group, so each member can write
// what another made first.
QString prepareOffice(const QString& folder, const NewOfficeOptions& options);

} // namespace orv
