#include "platform/ui/ProgressService.h"

#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace orv::ui {

namespace {

bool canOwnABox(const QWidget* w)
{
    return w && w->isVisible() && !w->isMinimized() && w->objectName() != QStringLiteral("ProgressBox");
}

// The window a box is shown for: the one the task names, else the one the
// user works in. Right after a dialog of the program closes (a file or
// print dialog) the window system may have no active window yet, or still
// name the one just hidden: then the window the program activated last is
// the one the user was in. The list of top-level windows is in no
// particular order, so it is asked only when it names a single window.
QWidget* askingWindow(QWidget* owner)
{
    if (owner && canOwnABox(owner->window()))
        return owner->window();
    if (QWidget* active = QApplication::activeWindow(); canOwnABox(active))
        return active;
    if (QWidget* modal = QApplication::activeModalWidget(); canOwnABox(modal))
        return modal;
    if (QWidget* focus = QApplication::focusWidget(); focus && canOwnABox(focus->window()))
        return focus->window();
    if (Form* form = Form::activeForm(); canOwnABox(form))
        return form;
    QWidget* only = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (!canOwnABox(w) || (type != Qt::Window && type != Qt::Dialog))
            continue;
        if (only)
            return nullptr;
        only = w;
    }
    return only;
}

// A busy bar, the text and Cancelar, over every window of the program;
// the window under it may show the hourglass, the box takes the arrow.
// Cancelar is no default button and takes no focus: Enter and Space, typed
// on for the window that was left, never cancel the work; a click or Esc do.
class BusyBox final : public QProgressDialog {
public:
    BusyBox(const QString& title, const QString& text, QWidget* owner)
        : QProgressDialog(text, QString(), 0, 0, askingWindow(owner)), m_owner(parentWidget())
    {
        setObjectName(QStringLiteral("ProgressBox"));
        setWindowTitle(title.isEmpty() ? programTitle() : title);
        setWindowModality(Qt::ApplicationModal);
        auto* cancel = new QPushButton(QStringLiteral("Cancelar"));
        cancel->setObjectName(QStringLiteral("Cancelar"));
        cancel->setAutoDefault(false);
        cancel->setDefault(false);
        cancel->setFocusPolicy(Qt::NoFocus);
        setCancelButton(cancel);
        setMinimumDuration(0);
        setAutoClose(false);
        setAutoReset(false);
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    // The window the box was shown over gets the keys back, where the
    // window system would otherwise hand them to another window of the
    // program (or to none).
    ~BusyBox() override
    {
        const bool wasShown = isVisible();
        hide();
        QApplication::restoreOverrideCursor();
        if (!wasShown || !canOwnABox(m_owner))
            return;
        const QWidget* active = QApplication::activeWindow();
        if (!active || active == this || !active->isVisible())
            m_owner->activateWindow();
    }
    BusyBox(const BusyBox&) = delete;
    BusyBox& operator=(const BusyBox&) = delete;

protected:
    void showEvent(QShowEvent* e) override
    {
        placeOverTheAskingWindow();
        QProgressDialog::showEvent(e);
    }

private:
    // Centred over the window that asked, its title bar on the screen,
    // whether or not the window manager knows yet which window that is.
    void placeOverTheAskingWindow()
    {
        QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QRect asker = over ? over->frameGeometry() : area;
        // The title bar the window manager will add above the box, as the
        // asking window has it (a window not yet framed: a usual one).
        const int titleBar = over && over->geometry().top() > over->frameGeometry().top()
                                 ? over->geometry().top() - over->frameGeometry().top()
                                 : 32;
        const QSize size = sizeHint().expandedTo(this->size());
        QPoint topLeft(asker.center().x() - size.width() / 2, asker.center().y() - size.height() / 2);
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top() + titleBar,
                                std::max(area.top() + titleBar, area.bottom() + 1 - size.height())));
        move(topLeft);
    }

    QPointer<QWidget> m_owner;
};

class RealProgressBox final : public ProgressBox {
public:
    RealProgressBox(const QString& title, std::chrono::milliseconds delay, QWidget* owner)
        : m_title(title), m_delay(delay), m_owner(owner)
    {
        m_clock.start();
    }
    ~RealProgressBox() override { delete m_box; }
    RealProgressBox(const RealProgressBox&) = delete;
    RealProgressBox& operator=(const RealProgressBox&) = delete;

    bool advance(const QString& done) override
    {
        if (!m_box) {
            if (m_clock.elapsed() < m_delay.count())
                return true;
            m_box = new BusyBox(m_title, done, m_owner);
            m_box->show();
        }
        m_box->setLabelText(m_why.isEmpty() ? done : done + QStringLiteral("\n\n") + m_why);
        QCoreApplication::processEvents();
        return !m_why.isEmpty() || (m_box && !m_box->wasCanceled());
    }

    void disableCancel(const QString& why) override
    {
        m_why = why;
        if (!m_box) {
            // A box not shown yet is shown now: the user must see why
            // Cancelar no longer answers.
            m_box = new BusyBox(m_title, why, m_owner);
            m_box->show();
        }
        if (auto* cancel = m_box->findChild<QPushButton*>(QStringLiteral("Cancelar")))
            cancel->setEnabled(false);
        m_box->setLabelText(m_box->labelText() == why ? why : m_box->labelText() + QStringLiteral("\n\n") + why);
        QCoreApplication::processEvents();
    }

private:
    QString m_title;
    QString m_why;
    std::chrono::milliseconds m_delay;
    QElapsedTimer m_clock;
    QPointer<QWidget> m_owner;
    QPointer<BusyBox> m_box;
};

class RealProgressService final : public ProgressService {
public:
    using ProgressService::start;
    std::unique_ptr<ProgressBox> start(const QString& title, std::chrono::milliseconds delay,
                                       QWidget* owner) override
    {
        return std::make_unique<RealProgressBox>(title, delay, owner);
    }

    // Closing the box is Cancelar too.
    void waitFor(const WaitRequest& r, PendingWork& work) override
    {
        if (work.isFinished())
            return;
        BusyBox box(r.title, r.text, nullptr);
        bool ended = false;
        work.whenFinished([&box, &ended] {
            ended = true;
            box.accept();
        });
        QObject::connect(&box, &QProgressDialog::canceled, &box, [&work] { work.cancel(); });
        if (!ended)
            box.exec();
        if (!work.isFinished())
            work.cancel();
        work.whenFinished({});
    }
};

ProgressService* g_progress = nullptr;

class ScriptedBox final : public ProgressBox {
public:
    ScriptedBox(ScriptedProgress::Box& box, int cancelAt, const std::function<void(int)>& onAdvance)
        : m_box(box), m_cancelAt(cancelAt), m_onAdvance(onAdvance)
    {
    }
    bool advance(const QString& done) override
    {
        m_box.done << done;
        if (m_onAdvance)
            m_onAdvance(int(m_box.done.size()));
        // Once disabled, Cancelar cannot be pressed.
        return m_box.doneWhenDisabled >= 0 || m_cancelAt <= 0 || m_box.done.size() < m_cancelAt;
    }
    void disableCancel(const QString& why) override
    {
        m_box.cancelDisabled = why;
        m_box.doneWhenDisabled = int(m_box.done.size());
    }

private:
    ScriptedProgress::Box& m_box;
    int m_cancelAt;
    const std::function<void(int)>& m_onAdvance;
};

} // namespace

ProgressService& progressService()
{
    static RealProgressService real;
    return g_progress ? *g_progress : real;
}

void setProgressService(ProgressService* service) { g_progress = service; }

ScriptedProgress::ScriptedProgress() : m_replaced(g_progress)
{
    setProgressService(this);
}

ScriptedProgress::~ScriptedProgress() { setProgressService(m_replaced); }

std::unique_ptr<ProgressBox> ScriptedProgress::start(const QString& title, std::chrono::milliseconds,
                                                     QWidget* owner)
{
    m_boxes.push_back({title, {}, {}, -1, owner});
    const int cancelAt = m_cancelAt;
    m_cancelAt = 0;
    return std::make_unique<ScriptedBox>(m_boxes.back(), cancelAt, m_onAdvance);
}

void ScriptedProgress::waitFor(const WaitRequest& request, PendingWork& work)
{
    m_waits.push_back(request);
    std::optional<int> cancelAfter;
    if (!m_cancelAfter.empty()) {
        cancelAfter = m_cancelAfter.front();
        m_cancelAfter.pop_front();
    }
    if (work.isFinished())
        return;
    QEventLoop loop;
    work.whenFinished([&loop] { loop.quit(); });
    QTimer cancel;
    if (cancelAfter) {
        cancel.setSingleShot(true);
        QObject::connect(&cancel, &QTimer::timeout, &loop, [&work] { work.cancel(); });
        cancel.start(*cancelAfter);
    }
    if (!work.isFinished())
        loop.exec();
    work.whenFinished({});
}

} // namespace orv::ui
