// The main of a test program that drives its widgets on a real X server of
// its own (RealDisplay.h); where none can start, the widgets run offscreen
// and the tests skip, saying why.

#include "RealDisplay.h"
#include "TestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Under the leak checker: what the X client libraries and Qt's xcb plugin
// keep for the whole run is theirs, not the program's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libxcb\nleak:libX11\nleak:libxkbcommon\nleak:libQt6XcbQpa\nleak:libdbus-1\n"
           "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    if (!orv::test::display::start())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int result = 0;
    {
        const QTemporaryDir home;
        if (home.isValid())
            orv::test::useOwnHome(home.path());
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    orv::test::display::stop();
    return result;
}
