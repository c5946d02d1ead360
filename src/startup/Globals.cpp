#include "startup/Globals.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QWidget>

#include <atomic>

namespace orv {

namespace {

// Connection names must be unique in the process; tests hold several Globals.
QString nextConnectionSuffix()
{
    static std::atomic<int> counter{0};
    const int n = counter++;
    return n == 0 ? QString() : QStringLiteral("#%1").arg(n);
}

bool refuse(const QString& title)
{
    ui::msgBox(QStringLiteral("Acesso não autorizado !"), ui::Buttons::Ok, ui::Icon::Critical, title);
    return false;
}

} // namespace

Globals::Globals(const QString& programFolder)
    : IniFilePath(programFolder + QStringLiteral("/Orvantis.Ini")),
      m_programFolder(programFolder),
      m_connectionSuffix(nextConnectionSuffix())
{
}

Globals::~Globals()
{
    closeDatabases();
}

QString Globals::programFile(const QString& name) const
{
    return m_programFolder + QLatin1Char('/') + name;
}

QString Globals::ReadIniValue(const QString& section, const QString& key) const
{
    return ini::ReadIniValue(IniFilePath, section, key);
}

bool Globals::WriteIniValue(const QString& section, const QString& key, const QString& value) const
{
    return ini::WriteIniValue(IniFilePath, section, key, value);
}

void Globals::openUserFile()
{
    LoginRecordset.reset();
    UserFileDatabase.reset();
    UserFileDatabase = db::Database::open(programFile(QStringLiteral("arqusu.mdb")),
                                          QStringLiteral("userfile") + m_connectionSuffix);
    LoginRecordset = std::make_unique<db::Recordset>(*UserFileDatabase, QStringLiteral("arqusu"));
}

void Globals::openBackEnd()
{
    BackEndDatabase.reset();
    BackEndDatabase = db::Database::open(BackEndPath, QStringLiteral("backend") + m_connectionSuffix);
}

void Globals::closeDatabases()
{
    LoginRecordset.reset();
    UserFileDatabase.reset();
    BackEndDatabase.reset();
}

void Globals::EndProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    BackEndDatabase.reset();
    // Windows are hidden, not destroyed: this runs inside their own event
    // handlers. They are unloaded once the event loop has ended.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    if (onProgramEnd)
        onProgramEnd();
    else
        QCoreApplication::exit(0);
}

bool Globals::CheckEditRight(const QString& actionTitle) const
{
    return rights.edit || refuse(actionTitle);
}

bool Globals::CheckMasterRight(const QString& actionTitle) const
{
    return rights.master || refuse(actionTitle);
}

} // namespace orv
