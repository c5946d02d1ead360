#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A home and XDG folders of the test program's own, so that what the code
// keeps for its user (a file dialog's history, the word step's profiles and
// data sources) never reaches the account's real ones.
void useOwnHome(const QTemporaryDir& home)
{
    const QByteArray root = QFile::encodeName(home.path());
    const struct {
        const char* variable;
        const char* folder;
    } places[] = {{"HOME", ""},
                  {"XDG_CONFIG_HOME", "/.config"},
                  {"XDG_DATA_HOME", "/.local/share"},
                  {"XDG_CACHE_HOME", "/.cache"},
                  {"XDG_STATE_HOME", "/.local/state"},
                  {"XDG_RUNTIME_DIR", "/run"}};
    for (const auto& place : places) {
        const QByteArray path = root + place.folder;
        QDir().mkpath(QFile::decodeName(path));
        qputenv(place.variable, path);
    }
    // The runtime folder must be the user's alone, or Qt refuses it.
    ::chmod((root + "/run").constData(), 0700);
}

} // namespace

int main(int argc, char** argv)
{
    // Widget tests must never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir home;
    if (home.isValid())
        useOwnHome(home);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
