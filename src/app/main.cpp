#include "app/EveryForm.h"
#include "platform/ui/DatabaseBusy.h"
#include "startup/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvantis"));
    QApplication::setQuitOnLastWindowClosed(false); // the program ends by its own buttons
    orv::installQtTranslations(); // without them Qt's buttons simply stay in English
    orv::ui::installDatabaseBusyPointer();
    return orv::runApplication(QApplication::applicationDirPath(), orv::registerEveryForm);
}
