#include "app/ProgramStart.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

// The runtime folder Qt would pick itself.
QByteArray usualRuntimeFolder()
{
    const passwd* user = ::getpwuid(::geteuid());
    const QByteArray name = user ? QByteArray(user->pw_name) : QByteArray::number(::geteuid());
    return QFile::encodeName(QDir::tempPath()) + "/runtime-" + name;
}

// What Qt demands of a runtime folder before it uses it: a folder, not a
// link to one, owned by this user, which no one else may enter.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
           && (st.st_mode & 0777) == 0700;
}

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage> heldMessages;

void whileOpeningTheScreen(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.append({type, QByteArray(context.category), text});
        return;
    }
    // The only thing Qt gives up on while its application object is made is
    // its platform: the screen could not be opened.
    const QByteArray display = qEnvironmentVariableIsEmpty("DISPLAY") ? qgetenv("WAYLAND_DISPLAY") : qgetenv("DISPLAY");
    if (display.isEmpty())
        std::fputs("orvantis: o programa precisa de uma tela (DISPLAY ou WAYLAND_DISPLAY); "
                   "rode-o numa sessão gráfica.\n",
                   stderr);
    else
        std::fprintf(stderr,
                     "orvantis: não foi possível abrir a tela %s; rode o programa numa sessão gráfica "
                     "que este usuário possa usar.\n",
                     display.constData());
    std::fflush(stderr);
    std::_Exit(2);
}

} // namespace

void prepareRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray usual = usualRuntimeFolder();
    ::mkdir(usual.constData(), 0700);
    if (isPrivateFolder(usual)) {
        qputenv("XDG_RUNTIME_DIR", usual);
        return;
    }
    QByteArray own = usual + "-XXXXXX";
    if (::mkdtemp(own.data()) && isPrivateFolder(own)) {
        std::fprintf(stderr,
                     "orvantis: a pasta %s não é só deste usuário (é de outro, um link ou aberta a outros); "
                     "o programa usa em seu lugar %s.\n",
                     usual.constData(), own.constData());
        qputenv("XDG_RUNTIME_DIR", own);
        return;
    }
    // No folder of the user's alone can be made here: Qt, left to look for
    // one itself, says what it finds.
    std::fprintf(stderr, "orvantis: não foi possível criar em %s uma pasta só deste usuário.\n",
                 QFile::encodeName(QDir::tempPath()).constData());
}

std::unique_ptr<QApplication> openScreen(int& argc, char** argv)
{
    const QtMessageHandler qtOwnHandler = qInstallMessageHandler(whileOpeningTheScreen);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtOwnHandler);
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qtOwnHandler(message.type, context, message.text);
    }
    heldMessages.clear();
    return app;
}

} // namespace orv
