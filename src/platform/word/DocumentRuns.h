#pragma once

// Each document keeps its own rows. The named data file in "txt" (and the
// forms-database table) holds the latest run, and is written again by the
// next run on any desktop; a document opened for a run reads, instead, a
// copy of that run's rows kept in a private folder of its own: the data
// file under the same name, or the filled forms database, so a model whose
// fields name the table (e.g. `Papeleta`) merges them unchanged.
//
// The run folders of a desktop session lie in that session's data-source
// folder, under "runs", in the user's own data folder: one user's runs are
// never another's, and a session is named by its workstation as well, for
// homes that several workstations share. A folder is marked as the
// program's (text::WorkFolder) and held while the word step works on it;
// then the attach script's keeper removes it once no document open in the
// session's LibreOffice reads it, and the next start-up on the same
// workstation removes those of every session of it whose LibreOffice has
// ended. A run whose document was saved (the keeper lists the files, in
// the run's folder) stays, rows and data source, for as long as one of
// those files exists.

#include "platform/text/OfficeFiles.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace orv::word {

// The folder of the runs of the session whose data sources are kept in
// `dataSourceFolder`.
QString documentRunsFolder(const QString& dataSourceFolder);

class DocumentRun {
public:
    // A new run folder in `runsFolder` holding a copy of `source`, under
    // the same file name: a data file as it is, or a database (an SQLite
    // file, copied whole and consistent, whatever another workstation
    // writes meanwhile). Null, with `why` for the message's detail, when it
    // could not be made.
    static std::unique_ptr<DocumentRun> make(const QString& runsFolder, const QString& source, bool database,
                                             QString& why);

    QString folder() const { return m_folder.path(); }
    QString copyPath() const { return m_copy; }
    // The document is open with the copy: the folder stays after this
    // object, for the keeper or a later start-up to remove.
    void keep() { m_folder.keep(); }

private:
    explicit DocumentRun(const QString& runsFolder);
    text::WorkFolder m_folder;
    QString m_copy;
};

// The file, in a run's folder, that lists the files its document was saved
// to, one path a line.
QString savedDocumentsListName();

// The folders where LibreOffice makes a user's named pipes on this
// workstation: the first of them it may write to.
QStringList officePipeFolders();

// Whether a LibreOffice of this user listens on the pipe `pipeName`, made
// in one of `pipeFolders`.
bool officeListensOn(const QString& pipeName, const QStringList& pipeFolders = officePipeFolders());

// Removes the runs of every desktop session of this user on the
// workstation `host` (each a folder of `sessionsFolder`, named as
// desktopSessionName names it) whose LibreOffice no longer listens on its
// pipe in `pipeFolders`: no document open can read them any more. The
// sessions of other workstations are never looked at (their LibreOffice
// may hold them), nor is a session named otherwise, whose workstation its
// name cannot tell; a run still held by a program is left, and so is one
// whose document was saved to a file that still exists. Returns how many
// went.
int removeUnreadDocumentRuns(const QString& sessionsFolder, const QString& host,
                             const QStringList& pipeFolders = officePipeFolders());
// The same for this user's own sessions folder on this workstation.
int removeUnreadDocumentRuns();

} // namespace orv::word
