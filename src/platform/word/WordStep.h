#pragma once

// The word step: after a document's data file is written, the word
// processor (LibreOffice Writer) is started on the document's model, as the
// settings file says:
//   MailMergeType 0 (or empty, or not a number): nothing more, the data
//     file alone is the result;
//   1: a new document is made from the model and the run's rows are
//     attached to it as its mail-merge data source (by the attach script
//     shipped beside the program, through python3-uno): a copy of the data
//     file kept for that document alone (DocumentRuns.h), or for a document
//     that prints from a table of the forms database, a copy of that
//     database, which LibreOffice reads through ODBC (unixODBC and the
//     SQLite ODBC driver, the data source registered by the script in the
//     program's own ODBC ini file, which the LibreOffice it starts is
//     pointed at);
//   any other number: a new document is made from the model, no data source.
// The model is always opened as a template (a new untitled document), never
// the model file itself, by the attach script in every mode: the step
// succeeds only when LibreOffice opened a text document from the model.
// The program never closes the word processor; the user runs the merge
// there. While the attach script works, the window waits beside the event
// loop, saying how long at most, and the user may cancel it.
//
// Each desktop session (workstation, user and display) has its own
// LibreOffice: its own pipe and its own user profile, so that a document
// asked for in one session never opens on another session's screen, nor on
// another workstation where the user's home is the same.

#include "platform/word/MergeDataFile.h"

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTimer>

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

// The models a dialog offers: LibreOffice's and Word's, templates and
// documents alike (a model is always opened as a new document).
QString modelFileFilter();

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
    // The user profile of the LibreOffice the program starts; empty:
    // LibreOffice's own.
    QString profileFolder;
    QString dataSourceFolder; // where the registered data sources' .odb files are kept
    // The ODBC ini file the forms database's data source is registered in;
    // empty: unixODBC's own choice.
    QString odbcIni;
    // How long LibreOffice has to answer and open the model, as the wait box
    // says, from the moment the program starts the attach script; the
    // script gives up then, and the program a little later should the
    // script itself not end.
    int attachTimeoutMs = 60000;
};
// The word processor as reached from the desktop session `environment`
// names (its DISPLAY, WAYLAND_DISPLAY or XDG_SESSION_ID) for user `userId`
// on the workstation `host`: everything the program starts or writes for
// LibreOffice (pipe, profile, registered data sources, ODBC ini file) is
// that session's own.
OfficeEnvironment sessionOfficeEnvironment(const QProcessEnvironment& environment, uint userId,
                                           const QString& host);
OfficeEnvironment sessionOfficeEnvironment(const QProcessEnvironment& environment, uint userId);
// This program's session.
OfficeEnvironment defaultOfficeEnvironment();
const OfficeEnvironment& officeEnvironment();
void setOfficeEnvironment(const OfficeEnvironment* environment); // nullptr: the default

// Sets the interface and the documents' language of the LibreOffice user
// profile in `profileFolder` to Portuguese (Brazil), keeping the profile's
// other settings; whatever the system's locale, LibreOffice started over it
// shows its menus, new documents and styles in Portuguese. False when the
// profile could not be written.
bool setProfileToPortuguese(const QString& profileFolder);

// The file name of the attach script, installed beside the program with
// its package (the folder orvantis_word).
QString attachScriptName();

// The wait box's text: what the program waits for, and how long at most.
QString attachWaitText(const OfficeEnvironment& environment);

// This workstation's name, whole, as the system gives it.
QString thisHostName();

// This desktop session as a name part: the user, the workstation `host`
// and the display (the screen number left out), else the login session's
// id. Two sessions of one user get different names, also on two
// workstations sharing the user's home, whatever characters or domains
// their names have. Made of ASCII letters, digits, "-" and "_", short
// enough for a pipe's path; the workstation's part is free of "_", so that
// sessionNamePrefix tells the sessions of one workstation.
QString desktopSessionName(const QProcessEnvironment& environment, uint userId, const QString& host);
QString desktopSessionName(const QProcessEnvironment& environment, uint userId);
// What the name of every session of user `userId` on `host` starts with:
// the user's number, "-", the host name's letters and digits (the first
// 24 characters, any other character as "-"), and a digest of the whole
// name, then "_". No session named for another user or host starts so.
QString sessionNamePrefix(uint userId, const QString& host);

struct WordStepResult {
    bool ok = true;
    bool cancelled = false; // the user cancelled the wait
    QString message;        // why it failed, for the user
};

// One run of the attach script, beside the event loop. The script runs in a
// process group of its own, and a LibreOffice it starts (when none answers
// on the pipe) runs in that group: cancelling the run, or its time running
// out, ends both, never a LibreOffice that was already running.
// The script attaches the request's data file or table, or the run's own
// copy of it when `runFolder` (holding `rowsCopy`) is given; a request that
// attaches nothing only opens the model.
class AttachRun : public QObject {
    Q_OBJECT
public:
    AttachRun(const OfficeEnvironment& environment, const QString& model, const MergeTemplateRequest& request,
              const QString& runFolder = {}, const QString& rowsCopy = {});
    ~AttachRun() override;

    // Starts the script; false when it could not start (result() says why).
    bool start();
    bool isFinished() const { return m_finished; }
    // Ends the script and what it started; the result says so.
    void cancel();
    // Waits without the event loop, for callers that have no window.
    void waitForFinished();
    const WordStepResult& result() const { return m_result; }
    // The script's process id while it runs; 0 otherwise.
    qint64 scriptProcessId() const;
    // What the script has told so far: its progress (standard output) and
    // its errors (standard error), which the program's log also keeps.
    QString scriptOutput() const { return m_output; }
    QString scriptErrors() const { return m_errors; }

signals:
    void finished();

private:
    void scriptEnded(int exitCode, QProcess::ExitStatus status);
    void timedOut();
    void finish(const WordStepResult& result);
    void endProcessGroup();
    void readScript();

    OfficeEnvironment m_env;
    QString m_model;
    MergeTemplateRequest m_request;
    QString m_runFolder;
    QString m_rowsCopy;
    QProcess m_script;
    QTimer m_deadline;
    qint64 m_group = 0;
    QString m_output;
    QString m_errors;
    bool m_finished = false;
    WordStepResult m_result;
};

// Waits for a run started by the word step until it finishes or is
// cancelled; unset: waitForFinished().
using AttachWait = std::function<void(AttachRun&)>;

// Runs the word step for a data file already written. The dialog is asked
// only when a form's model is missing; a failure (word processor missing or
// not answering, dialog cancelled, model missing, unreadable or refused)
// comes back with its message, and the data file stays in place.
WordStepResult OpenMergeTemplate(const WordSettings& settings, const MergeTemplateRequest& request,
                                 const ModelDialog& askModel, const AttachWait& wait = {});

} // namespace orv::word
