#pragma once

// Reading a gazette issue from its zip archive into `Revista`.
//
// The reading empties the "txt" folder of ".txt" files, unpacks the archive
// there, takes its text file, decodes it (each line UTF-8 when it is valid
// UTF-8, else Windows-1252; a file in UTF-16 or UTF-32 by its byte-order
// mark), parses it and replaces the previous issue in `Revista` in one
// transaction; then it empties the folder of ".txt" files again. Anything
// that goes wrong leaves `Revista` as it was and says why.

#include "gazette/Gazette.h"
#include "gazette/IssueText.h"
#include "platform/ui/Message.h"

#include <QDate>
#include <QString>

#include <functional>

namespace orv::db {
class Database;
}

namespace orv::gazette {

// The message title of the reading's results.
QString readTitle(); // "Leitura de Revista"

// The check of a chosen archive's name: nothing when it is an issue's
// ("Pnnnn.zip"), else "Arquivo não é de Revista do INPI (Pxxxx.zip) !"
// (critical icon, title "Leitura de Revista INPI").
std::optional<ui::Message> archiveNameRefusal(const QString& archivePath);

// What the reading window gathers.
struct ReadRequest {
    QString archivePath;    // the chosen archive (NomeArq)
    QString txtFolder;      // the program folder + "/txt"
    bool editRight = false; // Globals.rights.edit
    bool typedDate = false; // Dataflag: the date box gives the issue date
    QDate typedIssueDate;   // the date box
    // Today (the window gives its clock's): an issue date may reach the end
    // of the next year.
    QDate today = QDate::currentDate();
    // Asked, before anything is written, when the header's issue number is
    // not the archive name's; true reads the issue under the header's
    // number. Without it such an issue is not read.
    std::function<bool(const ui::Message& question)> confirmNumber;
    // Told the issue's number and date once they are known, before its
    // items are written: the window shows them while the reading goes on.
    std::function<void(const QString& NumRevista, const QDate& DataRevista)> issueKnown;
};

enum class ReadStatus {
    Done,
    NoRight,        // "Acesso não autorizado !"
    BadArchiveName, // not "Pnnnn.zip"
    BadTypedDate,   // Dataflag ticked, no valid date typed, or one out of range
    TxtFolder,      // the folder could not be made or emptied
    UnzipFailed,    // the archive is missing, damaged or not a zip
    NoText,         // the archive holds no text file
    NotAnIssue,     // the text holds no dispatch
    CutShort,       // the text ends inside a character: the file was cut short
    NotText,        // NUL bytes in large numbers: no text the reading takes
    TooLarge,       // far more text or items than any real issue
    NoIssueDate,    // no recognised header and no typed date
    BadHeader,      // the header's number is not 1 to 5 digits, or its date is out of range
    CodeTooLong,    // a dispatch code longer than Despacho holds
    Declined,       // the user did not confirm the header's number (no message)
    DatabaseError,  // the previous issue is kept
};

struct ReadOutcome {
    ReadStatus status = ReadStatus::Done;
    // What to show at the end: "Final de Leitura" (no icon) when done,
    // otherwise the reason, under readTitle().
    ui::Message message;
    // The unpacking's own messages when it warned but the text was read
    // (an entry refused or not extracted); shown before `message`.
    QString unzipWarning;
    QString NumRevista; // as stored
    QDate DataRevista;
    int items = 0;      // rows now in Revista
};

// The reading procedure (LeRevista). Without a header that gives the issue
// number and date the number comes from the archive's name and the date must
// be typed (`typedDate`); with `typedDate` the header is not examined. An
// issue date must lie between 1970 and the end of the year after `today`.
// `progress` counts the items stored.
ReadOutcome LeRevista(db::Database& db, const ReadRequest& request, const Progress& progress = {});

// Replaces the issue in `Revista` by `items`, in one transaction (throws
// db::DbError having changed nothing).
void storeIssue(db::Database& db, const QString& NumRevista, const QDate& DataRevista,
                const std::vector<IssueItem>& items, const Progress& progress = {});

} // namespace orv::gazette
