/*
 * Starts a private Xvfb server in a child process, learns its display number through a pipe, and
 * opens an Xlib connection with XTest on it. Each key, button, motion and wheel call fakes an
 * input event on that connection and syncs, so the server has it before the call returns. The
 * server's pid, the connection and the reason none runs are shared file-wide. start must succeed
 * before any input call, because those calls use the connection unchecked. settle lines the
 * program's event handling up with the server by changing a root-window property and waiting until
 * the program's own filter sees the change.
 */
#include "RealDisplay.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <iterator>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xproto.h>

// Last: Xlib's macros (None, KeyPress, Bool) would clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orv::test::display {

namespace {

// Pid of the Xvfb child, or -1 when none runs; endServer signals only a positive pid, so a failed
// fork leaves nothing to kill.
pid_t g_server = -1;
Display* g_x = nullptr;
// Empty only after start has succeeded; each failing path of start sets its own reason.
QString g_unavailable = QStringLiteral("not started");

// The display number Xvfb writes to `fd` once it takes connections; -1
// when it writes none within a few seconds.
int displayNumber(int fd)
{
    QByteArray read;
    // Polls in 100 ms slices until a newline arrives or 10000 ms have been counted; an interrupted
    // poll also counts as a slice, so the loop always ends.
    for (int waited = 0; waited < 10000 && !read.contains('\n');) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        waited += 100;
        if (ready < 0 && errno != EINTR)
            return -1;
        if (ready <= 0)
            continue;
        char buffer[32];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // End of file or a read error means Xvfb closed the pipe or exited without giving a
        // number.
        if (n <= 0)
            return -1;
        read.append(buffer, int(n));
    }
    bool ok = false;
    // For example, "1\n" trims to "1" and gives display 1; text that is not a whole number gives
    // -1.
    const int number = read.trimmed().toInt(&ok);
    return ok ? number : -1;
}

void endServer()
{
    if (g_server > 0) {
        ::kill(g_server, SIGTERM);
        ::waitpid(g_server, nullptr, 0);
        g_server = -1;
    }
}

KeyCode codeOf(const char* keysym)
{
    // Gives 0 when the name is unknown or no key on the server's keymap produces it.
    return XKeysymToKeycode(g_x, XStringToKeysym(keysym));
}

// A property of the root window the test changes, which the program is
// told of on its own connection after everything the server sent it
// before: counted as the program handles it.
class MarkerSeen final : public QAbstractNativeEventFilter {
public:
    explicit MarkerSeen(Atom marker) : m_marker(marker) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Masking with 0x7f drops the bit X sets on events sent by a client, so the notification
        // counts however it arrived.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
            && static_cast<const xcb_property_notify_event_t*>(message)->atom == m_marker)
            ++seen;
        // Returns false so Qt still handles every event, including the marker's.
        return false;
    }
    int seen = 0;

private:
    Atom m_marker;
};

} // namespace

bool start()
{
    const QByteArray xvfb = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
    if (xvfb.isEmpty()) {
        g_unavailable = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
        return false;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        g_unavailable = QStringLiteral("no pipe for Xvfb's display number");
        return false;
    }
    g_server = ::fork();
    if (g_server == 0) {
        // The server ends with the test program, however that ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(fds[1], 3); // dup2 clears close-on-exec
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execl(xvfb.constData(), "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                "-ac", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // The write end was already closed in the parent, so if Xvfb dies the read sees end of file
    // rather than waiting out the timeout; a failed fork reads nothing.
    const int number = g_server > 0 ? displayNumber(fds[0]) : -1;
    ::close(fds[0]);
    if (number < 0) {
        // Ends a child that started but gave no number, so no server is left running.
        endServer();
        g_unavailable = QStringLiteral("Xvfb did not start");
        return false;
    }
    // Display 1 gives the name ":1".
    const QByteArray name = ':' + QByteArray::number(number);
    g_x = XOpenDisplay(name.constData());
    int event = 0, error = 0, major = 0, minor = 0;
    // Without XTest no input can be faked, so the server counts as unavailable; stop closes any
    // open connection and ends the child.
    if (!g_x || !XTestQueryExtension(g_x, &event, &error, &major, &minor)) {
        stop();
        g_unavailable = QStringLiteral("no XTest on Xvfb");
        return false;
    }
    ::setenv("DISPLAY", name.constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    g_unavailable.clear();
    return true;
}

QString unavailable()
{
    return g_unavailable;
}

void stop()
{
    if (g_x) {
        XCloseDisplay(g_x);
        g_x = nullptr;
    }
    endServer();
}

void setKeyRepeat(int delayMs, int intervalMs)
{
    // Turns repeat on as well, because a held key repeats only while auto-repeat is on.
    XAutoRepeatOn(g_x);
    XkbSetAutoRepeatRate(g_x, XkbUseCoreKbd, unsigned(delayMs), unsigned(intervalMs));
    XSync(g_x, False);
}

void keyDown(const char* keysym)
{
    // XSync returns once the server has processed the fake event; the program may not have handled
    // it yet, which is what settle waits for.
    XTestFakeKeyEvent(g_x, codeOf(keysym), True, CurrentTime);
    XSync(g_x, False);
}

void keyUp(const char* keysym)
{
    XTestFakeKeyEvent(g_x, codeOf(keysym), False, CurrentTime);
    XSync(g_x, False);
}

void chord(std::initializer_list<const char*> keys)
{
    // For {"Control_L", "Tab"}, Control goes down, then Tab; Tab comes up, then Control.
    for (const char* k : keys)
        keyDown(k);
    for (auto k = std::rbegin(keys); k != std::rend(keys); ++k)
        keyUp(*k);
    settle();
}

void typeKeys(const char* text)
{
    for (const char* c = text; *c; ++c) {
        const char key[2] = {*c, 0};
        // Space and slash have X names that differ from the character; letters and digits are
        // their own names. For example, "a/b" sends a, slash, b.
        const char* name = *c == ' ' ? "space" : *c == '/' ? "slash" : key;
        keyDown(name);
        keyUp(name);
        // The 15 ms pause keeps one key's release and the next press at different server times.
        QTest::qWait(15);
    }
    settle();
}

void click(int x, int y, unsigned button)
{
    // Moves the pointer to screen x, y first; -1 selects the current screen.
    XTestFakeMotionEvent(g_x, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(g_x, button, True, CurrentTime);
    XTestFakeButtonEvent(g_x, button, False, CurrentTime);
    XSync(g_x, False);
}

void buttonDown(int x, int y)
{
    XTestFakeMotionEvent(g_x, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(g_x, 1, True, CurrentTime);
    XSync(g_x, False);
}

void moveTo(int x, int y)
{
    XTestFakeMotionEvent(g_x, -1, x, y, CurrentTime);
    XSync(g_x, False);
}

void buttonUp()
{
    XTestFakeButtonEvent(g_x, 1, False, CurrentTime);
    XSync(g_x, False);
}

void wheel(int x, int y, bool down)
{
    // X tells a notch of the wheel as a press and release of button 4 (away)
    // or 5 (towards the user).
    const unsigned button = down ? 5 : 4;
    XTestFakeMotionEvent(g_x, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(g_x, button, True, CurrentTime);
    XTestFakeButtonEvent(g_x, button, False, CurrentTime);
    XSync(g_x, False);
}

void settle()
{
    // The atom and the filter are created on the first call, and the filter stays installed for
    // the rest of the run.
    static const Atom marker = XInternAtom(g_x, "_ORVANTIS_TEST_SETTLED", False);
    static MarkerSeen* const filter = [] {
        auto* f = new MarkerSeen(marker);
        QCoreApplication::instance()->installNativeEventFilter(f);
        return f;
    }();
    // Waits for one more notification than already counted, so notifications from earlier calls
    // cannot satisfy this one.
    const int wanted = filter->seen + 1;
    const unsigned char value = 1;
    XChangeProperty(g_x, DefaultRootWindow(g_x), marker, marker, 8, PropModeReplace, &value, 1);
    XSync(g_x, False);
    // Waits at most 60 s; on timeout it returns anyway, without failing the test.
    static_cast<void>(QTest::qWaitFor([wanted] { return filter->seen >= wanted; }, 60000));
    // What the events posted on.
    QCoreApplication::processEvents();
}

} // namespace orv::test::display
