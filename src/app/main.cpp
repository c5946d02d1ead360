#include "app/EveryForm.h"
#include "app/ProgramStart.h"
#include "platform/ui/DatabaseBusy.h"
#include "platform/ui/ProgramLocale.h"
#include "startup/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    orv::prepareRuntimeFolder();
    orv::ui::prepareProgramLocale(); // the office's language, whatever the system's
    const auto app = orv::openScreen(argc, argv);
    orv::ui::applyProgramLocale();
    QApplication::setApplicationName(QStringLiteral("Orvantis"));
    QApplication::setQuitOnLastWindowClosed(false); // the program ends by its own buttons
    orv::installQtTranslations(); // without them Qt's buttons simply stay in English
    orv::ui::installDatabaseBusyPointer();
    return orv::runApplication(QApplication::applicationDirPath(), orv::registerEveryForm);
}
