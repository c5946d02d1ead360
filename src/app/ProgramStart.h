#pragma once

// What the program settles before its application object exists, so that a
// session opened with su, ssh or on a console hears from it in Portuguese
// only, and nothing at all where all is well.

#include <memory>

class QApplication;

namespace orv {

// A session without XDG_RUNTIME_DIR gets the private folder Qt would pick
// for it (`runtime-USER` in the temporary folder), made 0700, and names it
// only once it is a folder (no link) of this user's alone, mode 0700; Qt
// then has nothing to warn about. Where that folder is someone else's, a
// link or open to others, a new one of this user's own serves instead, and
// stderr says so.
void prepareRuntimeFolder();

// The application object, made on the session's screen. A screen that
// cannot be opened (no display in the session, or one this user may not
// open) is told in Portuguese and ends the program with status 2, in place
// of Qt's English lines and abort; what else Qt says while the object is
// made is said once it is.
std::unique_ptr<QApplication> openScreen(int& argc, char** argv);

} // namespace orv
