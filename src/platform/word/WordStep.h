#pragma once

// The word step: after a document's data file is written, the word
// processor (LibreOffice Writer) is started on the document's model, as the
// settings file says:
//   MailMergeType 0 (or empty, or not a number): nothing more, the data
//     file alone is the result;
//   1: a new document is made from the model and the data file is attached
//     to it as its mail-merge data source (by the attach script shipped
//     beside the program, through python3-uno); a document that prints
//     from a table of the forms database gets that table instead, which
//     LibreOffice reads through ODBC (unixODBC and the SQLite ODBC driver,
//     the data source registered by the script in the user's odbc.ini);
//   any other number: a new document is made from the model, no data source.
// The model is always opened as a template (a new untitled document), never
// the model file itself. The program never waits for the word processor and
// never closes it; the user runs the merge there.

#include "platform/word/MergeDataFile.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace orv::word {

enum class MergeMode { DataFileOnly, OpenModel, OpenAndAttach };

// The stored text's leading number (blanks before it skipped, "." as the
// decimal point): 0 and no number at all give DataFileOnly, exactly 1 gives
// OpenAndAttach, any other number OpenModel.
MergeMode mailMergeMode(const QString& stored);

struct WordSettings {
    MergeMode mode = MergeMode::DataFileOnly;
    QString formsLocation; // folder of the forms' models
};

// MailMergeType and FormsLocation of section Database of the settings file.
WordSettings readWordSettings(const QString& iniPath);

// The open-file dialog that asks for a model.
struct ModelDialogRequest {
    QString title;
    QString filter; // "desc|pattern" form
};
// The chosen file, empty when the user cancelled.
using ModelDialog = std::function<QString(const ModelDialogRequest&)>;

struct MergeTemplateRequest {
    QString dataFilePath;               // already written and closed
    Separator separator = Separator::Tab;
    // A form's model: its file in the FormsLocation folder, else the one the
    // user picks in a dialog titled `dialogTitle`.
    QString modelFileName;
    QString dialogTitle;
    // A letter's model: the file the user chose beforehand (used when set).
    QString chosenModel;
    bool attach = true; // false: the document never gets its data file
    // In place of the data file: a table of an SQLite database (the forms
    // database), already filled, attached as the data source.
    QString databasePath;
    QString databaseTable;
};

// How the word processor is reached on this workstation; found once, and
// replaceable by tests.
struct OfficeEnvironment {
    QString soffice;       // the LibreOffice program; empty when not installed
    QString python;        // the python that has the uno module
    QString attachScript;  // the attach script beside the program
    QString pipeName;      // the pipe LibreOffice listens on for the script
    QString dataSourceFolder; // where the registered data sources' .odb files are kept
    int attachTimeoutMs = 90000;
};
OfficeEnvironment defaultOfficeEnvironment();
const OfficeEnvironment& officeEnvironment();
void setOfficeEnvironment(const OfficeEnvironment* environment); // nullptr: the default

// The file name of the attach script, installed beside the program.
QString attachScriptName();

struct WordStepResult {
    bool ok = true;
    QString message; // why it failed, for the user
};

// Runs the word step for a data file already written. The dialog is asked
// only when a form's model is missing; a failure (word processor missing or
// not answering, dialog cancelled, model missing) comes back with its
// message, and the data file stays in place.
WordStepResult OpenMergeTemplate(const WordSettings& settings, const MergeTemplateRequest& request,
                                 const ModelDialog& askModel);

} // namespace orv::word
