#pragma once

// The data file and the word step as a window runs them: the dialogs
// through the program's file dialog, every failure told in a box of the
// message service. The window shows its own success message when these
// return true.

#include "platform/word/WordStep.h"

namespace orv::word {

// Writes the data file; a failure is told in a critical box titled `title`.
bool writeDataFileTelling(const QString& path, Separator separator, const QStringList& header,
                          const std::vector<QStringList>& records, const QString& title);

// Deletes an earlier run's data file; a failure is told as above.
bool deleteDataFileTelling(const QString& path, const QString& title);

// The word step with the settings of the settings file at `iniPath`; a
// failure is told in a critical box titled `title`.
bool runWordStep(const QString& iniPath, const MergeTemplateRequest& request, const QString& title);

// The letters' model button: the open-file dialog for a letter model of
// LibreOffice or Word; the chosen file, empty when the user cancelled.
QString chooseLetterModel(const QString& title);

} // namespace orv::word
