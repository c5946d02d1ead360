#pragma once

// Prepares a program folder for a new office, as an installation ships it:
// the settings file, an empty back-end with its one control row, the user
// file, the forms database folder and the data-file folder. The settings
// merge letters and forms through LibreOffice (MailMergeType 1) where it is
// installed, else write their data files only (0).

#include "startup/Passwords.h"

#include <QFile>
#include <QString>

namespace orv {

struct NewOfficeOptions {
    QString officeName = QStringLiteral("Escritório de Marcas e Patentes");
    QString masterPassword;
    PasswordCost cost = PasswordCost::Interactive;
};

// The office's files hold every client and the password hashes: they are
// for the owner and the group of the office's users only.
inline constexpr QFile::Permissions OwnerAndGroupFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
    | QFile::WriteUser | QFile::ReadGroup | QFile::WriteGroup;
inline constexpr QFile::Permissions OwnerAndGroupFolder =
    OwnerAndGroupFile | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup;

// Empty on success, else what went wrong (in Portuguese). Refuses a folder
// that already holds a settings file or a back-end: an office's data is
// never overwritten. Folders it makes and every file are for the owner and
// group only.
QString prepareOffice(const QString& folder, const NewOfficeOptions& options);

} // namespace orv
