#pragma once

// The services every window uses besides message boxes: the input box, the
// file-open and file-save dialogs, the folder picker, today's date, the busy
// pointer and the beep (the busy box is ProgressService's).
// Each is reached through a function returning the one in force, so tests
// can install a scripted stand-in (ScriptedServices) in place of the real one.

#include "platform/ui/ProgressService.h" // the busy box, for the windows that wait

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace orv::ui {

struct InputRequest {
    QString prompt;
    QString title; // empty: the program's title
    QString defaultText;
};

struct FileRequest {
    QString title;
    // Qt form, e.g. "Bancos de Dados (*.mdb);;Todos (*.*)"; the
    // "desc|pattern|desc|pattern" form is accepted too (see qtFileFilter).
    QString filter;
    QString initialFolder;
    QString fileName; // proposed name, may be empty
};

struct FolderRequest {
    QString title;
    QString initialFolder;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // nullopt when the user cancelled; an OK with an empty box gives "".
    virtual std::optional<QString> inputBox(const InputRequest& request) = 0;
    // The chosen file's full path; empty when the user cancelled.
    virtual QString openFile(const FileRequest& request) = 0;
    // The path to write, `fileName` proposed; the dialog itself asks before
    // an existing file is replaced and adds the filter's extension to a name
    // typed without one. Empty when the user cancelled.
    virtual QString saveFile(const FileRequest& request) = 0;
    // The chosen folder; empty when the user cancelled.
    virtual QString pickFolder(const FolderRequest& request) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

// The hourglass a window shows while it works.
class BusyPointer {
public:
    virtual ~BusyPointer() = default;
    virtual void setBusy(bool busy) = 0;
};

// The beep that ends a long task.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

DialogService& dialogService();
void setDialogService(DialogService* service); // not owned; nullptr: the real one
Clock& clock();
void setClock(Clock* clock);
BusyPointer& busyPointer();
void setBusyPointer(BusyPointer* pointer);
Beeper& beeper();
void setBeeper(Beeper* beeper);

// Shorthands.
std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                 const QString& defaultText = {});
QString openFileDialog(const FileRequest& request);
QString saveFileDialog(const FileRequest& request);
QString pickFolder(const QString& title, const QString& initialFolder = {});
QDate today();
void beep();

// Shows the busy pointer for the life of the object, whatever way the scope ends.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// "Text (*.txt)|*.txt|All (*.*)|*.*" -> "Text (*.txt);;All (*.*)"; a filter
// without "|" is returned as it is.
QString qtFileFilter(const QString& filter);

} // namespace orv::ui
