#include "platform/ui/ProgressService.h"

#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace orv::ui {

namespace {

// A busy bar, the text and Cancelar, over every window of the program;
// the window under it may show the hourglass, the box takes the arrow.
class BusyBox final : public QProgressDialog {
public:
    BusyBox(const QString& title, const QString& text) : QProgressDialog(text, QString(), 0, 0, QApplication::activeWindow())
    {
        setObjectName(QStringLiteral("ProgressBox"));
        setWindowTitle(title.isEmpty() ? programTitle() : title);
        setWindowModality(Qt::ApplicationModal);
        auto* cancel = new QPushButton(QStringLiteral("Cancelar"));
        cancel->setObjectName(QStringLiteral("Cancelar"));
        setCancelButton(cancel);
        setMinimumDuration(0);
        setAutoClose(false);
        setAutoReset(false);
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~BusyBox() override { QApplication::restoreOverrideCursor(); }
    BusyBox(const BusyBox&) = delete;
    BusyBox& operator=(const BusyBox&) = delete;
};

class RealProgressBox final : public ProgressBox {
public:
    RealProgressBox(const QString& title, std::chrono::milliseconds delay) : m_title(title), m_delay(delay)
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
            m_box = new BusyBox(m_title, done);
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
            m_box = new BusyBox(m_title, why);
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
    QPointer<BusyBox> m_box;
};

class RealProgressService final : public ProgressService {
public:
    std::unique_ptr<ProgressBox> start(const QString& title, std::chrono::milliseconds delay) override
    {
        return std::make_unique<RealProgressBox>(title, delay);
    }

    // Closing the box is Cancelar too.
    void waitFor(const WaitRequest& r, PendingWork& work) override
    {
        if (work.isFinished())
            return;
        BusyBox box(r.title, r.text);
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
    ScriptedBox(ScriptedProgress::Box& box, int cancelAt) : m_box(box), m_cancelAt(cancelAt) {}
    bool advance(const QString& done) override
    {
        m_box.done << done;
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

std::unique_ptr<ProgressBox> ScriptedProgress::start(const QString& title, std::chrono::milliseconds)
{
    m_boxes.push_back({title, {}, {}, -1});
    const int cancelAt = m_cancelAt;
    m_cancelAt = 0;
    return std::make_unique<ScriptedBox>(m_boxes.back(), cancelAt);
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
