/*
 * Runs every test under a QApplication, on the offscreen platform unless another is already set,
 * with a temporary home directory for the whole run.
 */
#include "TestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Widget tests must never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made before the app, so the directory outlives it; when it cannot be created, the real home
    // stays in use.
    const QTemporaryDir home;
    if (home.isValid())
        orv::test::useOwnHome(home.path());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
