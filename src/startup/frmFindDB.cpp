/*
 * Lets the user pick a database file that could not be found. All of the work happens in onLoad. A
 * file dialog returns a path, its folder is taken, and the folder is checked against what the
 * settings file can hold. The folder is then written under the [Database] section and copied into
 * Globals. Only when all of these steps succeed is chosen() true. locate() loads a local window
 * and shows it modally only then, and onActivate unloads it as soon as it appears.
 */
#include "startup/frmFindDB.h"

#include "platform/ini/IniFile.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

QString folderOfChosenFile(const QString& path)
{
    // Both separators count, so for "C:\Dados\Orvantis_be2000.mdb" slash is 8 and the result is
    // "C:\Dados".
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // A file at the root of the file system keeps "/" as its folder.
    if (slash == 0)
        return path.left(1);
    // A bare file name with no separator gives an empty folder.
    return slash < 0 ? QString() : path.left(slash);
}

frmFindDB::frmFindDB(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmFindDB"), parent), m_globals(globals)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The size is given in twips and converted to pixels by the helper.
    setFixedSize(ui::twips(4995), ui::twips(2355));
    ui::setBackground(this, ui::look::InnerPanel);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Database Path ..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command1 = new QPushButton(QStringLiteral("Save"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, [this] { unload(); });
}

void frmFindDB::onLoad()
{
    ui::FileRequest request;
    // Mode 1 means the back-end, and any other value selects the forms database.
    const bool backEnd = m_globals.LocateDatabaseMode == 1;
    request.title = backEnd
        ? QStringLiteral("Por favor encontre o Banco de Dados 'Orvantis_be2000.mdb' para continuar ...")
        : QStringLiteral("Por favor encontre o Banco de Dados 'Formularios.mdb' para continuar ...");
    request.fileName = backEnd ? QStringLiteral("Orvantis_be2000.mdb") : QStringLiteral("Formularios.mdb");
    request.initialFolder = m_globals.programFolder();
    request.filter = QStringLiteral("MS Access Files (*.mdb)|*.mdb");

    const QString path = ui::openFileDialog(request);
    // An empty path means the dialog was cancelled, so m_chosen stays false and nothing is
    // written.
    if (path.isEmpty())
        return;
    const QString folder = folderOfChosenFile(path);
    // The settings file is Windows-1252 text: a folder it cannot hold would
    // be stored as another name, and the next start would look there.
    if (!ini::canHold(folder)) {
        ui::msgBox(QStringLiteral("O nome da pasta '%1' tem caracteres que o arquivo de configuração não "
                                  "aceita.\nEscolha um banco de dados numa pasta cujo nome use apenas letras, "
                                  "algarismos e sinais do português.")
                       .arg(QDir::toNativeSeparators(folder)),
                   ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    const QString key = backEnd ? QStringLiteral("DatabaseLocation") : QStringLiteral("FormsLocation");
    if (!m_globals.WriteIniValue(QStringLiteral("Database"), key, folder)) {
        ui::msgBox(QStringLiteral("Não foi possível gravar o arquivo de configuração '%1'.")
                       .arg(QDir::toNativeSeparators(m_globals.IniFilePath)),
                   ui::Buttons::Ok, ui::Icon::Critical);
        // When writing fails, the Globals path is left unchanged, so memory never differs from the
        // file.
        return;
    }
    (backEnd ? m_globals.BackEndPath : m_globals.FormsDatabasePath) = folder;
    Label2->setText(folder);
    m_chosen = true;
}

void frmFindDB::onActivate()
{
    // Let the chosen folder be seen for a moment.
    QTimer::singleShot(0, this, [this] { unload(); });
}

bool frmFindDB::locate(Globals& globals)
{
    // The window lives on this stack frame, so it is destroyed when locate returns.
    frmFindDB window(globals);
    window.load();
    // With nothing chosen, the window is never shown, and the caller sees false.
    if (!window.chosen())
        return false;
    // This returns after the queued unload from onActivate has closed the window.
    window.showModal();
    return true;
}

} // namespace orv
