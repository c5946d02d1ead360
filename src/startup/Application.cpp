/*
 * Sets Qt's own texts to Portuguese, registers the start-up windows by name, runs start-up and
 * shows the login window, then runs the event loop. On return, every form is unloaded before the
 * databases close, because forms may still write through the back-end while they unload. A small
 * translator supplies the file dialog's type names, which the installed Qt catalogue does not
 * have.
 */
#include "startup/Application.h"

#include "platform/ui/Form.h"
#include "platform/ui/Services.h"
#include "platform/zip/ZipArchive.h"
#include "startup/Globals.h"
#include "startup/MenuGeral.h"
#include "startup/Startup.h"
#include "startup/frmAbout.h"
#include "startup/frmDialogoSenha.h"
#include "startup/frmFindDB.h"
#include "startup/frmTrocaSenha.h"
#include "startup/frmUsuarios.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orv {

namespace {

// The file dialog's type column: Qt's Portuguese catalogue lacks these
// names.
class FileTypeNames final : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No file is loaded into this translator, so it reports itself as non-empty; its texts come
    // only from translate.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // An empty result means no translation, so Qt goes on to the other translators or keeps
        // the English text.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const std::pair<const char*, const char*> names[] = {
            {"Folder", "Pasta"}, {"Drive", "Unidade"}, {"Shortcut", "Atalho"}, {"Unknown", "Desconhecido"}};
        for (const auto& [english, portuguese] : names)
            if (qstrcmp(sourceText, english) == 0)
                return QString::fromUtf8(portuguese);
        return {};
    }
};

} // namespace

bool installQtTranslations()
{
    // Qt asks translators newest first, so the catalogue installed below answers first and these
    // names are used only where it returns nothing. Both translators are parented to the
    // application object.
    QCoreApplication::installTranslator(new FileTypeNames(QCoreApplication::instance()));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        // This translator is the only one dropped; FileTypeNames stays installed.
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void registerStartupForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    // The factories hold g by reference: runApplication keeps its Globals alive until after
    // unloadAll.
    registry.registerForm(QStringLiteral("frmDialogoSenha"), [&g] { return new frmDialogoSenha(g); });
    registry.registerForm(QStringLiteral("MenuGeral"), [&g] { return new MenuGeral(g); });
    registry.registerForm(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    registry.registerForm(QStringLiteral("frmTrocaSenha"), [&g] { return new frmTrocaSenha(g); });
    registry.registerForm(QStringLiteral("frmUsuarios"), [&g] { return new frmUsuarios(g); });
}

bool startProgram(Globals& g, const RegisterForms& registerMore)
{
    // Encrypted archive entries ask for their password in the input box.
    zip::setPasswordPrompt([](const QString& prompt) { return ui::inputBox(prompt).value_or(QString()); });
    if (runStartup(g, &frmFindDB::locate) != StartupResult::Ready)
        return false;
    registerStartupForms(g);
    // An empty std::function is skipped, so extra registrations are optional.
    if (registerMore)
        registerMore(g);
    ui::Form* login = ui::FormRegistry::instance().form(QStringLiteral("frmDialogoSenha"));
    login->showModeless();
    return true;
}

int runApplication(const QString& programFolder, const RegisterForms& registerMore)
{
    Globals globals(programFolder);
    if (!startProgram(globals, registerMore))
        return 1;
    const int code = QApplication::exec();
    // Forms are unloaded first, while the back-end objects still exist; the Globals destructor
    // then closes again with nothing left to free.
    ui::FormRegistry::instance().unloadAll();
    globals.closeDatabases();
    return code;
}

} // namespace orv
