#pragma once

// Whether every member of the office's group can write what the program
// writes in the office, whoever made it first. Each user's primary group is
// a private one (Debian's default), so a file or folder belongs to the
// office only through the group of its folder: folders set-group-ID, in the
// office's group, writable by it; files in that group, writable by it. An
// office prepared before its folders were set so, or mended by hand only in
// part, is told at start-up, naming each file and folder and the commands
// that mend it, before anything fails on it with a bare refusal. An office
// whose folder is in a user's own private group has no group to share yet:
// it is told so, with the steps that make one and give the office to it
// (never commands that would give it to that private group again).

#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

// One folder of the office (the program folder, the back-end's folder, the
// forms folder) and what the program makes and writes in it: folders and
// files by their full paths; those missing are passed over.
struct OfficePlace {
    QString folder;
    QStringList folders;
    QStringList files;
};

struct OfficeAccessProblem {
    QString path;
    QString why;          // Portuguese
    bool blocksThisUser;  // this program itself cannot write it
};

struct OfficeAccessReport {
    QList<OfficeAccessProblem> problems;
    // Portuguese, naming each problem and the commands that mend the
    // office; empty when there is none.
    QString message;
    // The lines of `message` that are commands, as they stand in it: the
    // box shows each on one line, to be read and copied whole.
    QStringList commandLines;
    bool blocksThisUser = false;
};

// A place is looked at when it is shared: its folder lets its group write,
// or belongs to another user. A folder of this user's that its group may
// not write is one user's office, and a network folder whose modes the
// mount makes up (SMB) keeps none of them: neither is judged.
OfficeAccessReport checkOfficeAccess(const QList<OfficePlace>& places);

// Whether the group of `folder` is its owner's own private group (named as
// the user, whose primary group it is, and nobody else's): no other user
// can be let in through it.
bool inOwnersPrivateGroup(const QString& folder);

// The commands, for a shell, that give `folder` and everything in it to
// `group`: the group owns all, may write all, and every folder is
// set-group-ID.
QStringList officeMendCommands(const QString& folder, const QString& group);

} // namespace orv
