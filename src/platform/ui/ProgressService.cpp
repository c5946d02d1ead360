#include "platform/ui/ProgressService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPointer>

namespace orv::ui {

namespace {

class RealProgressBox final : public ProgressBox {
public:
    RealProgressBox(const QString& title, std::chrono::milliseconds delay) : m_title(title), m_delay(delay)
    {
        m_clock.start();
    }
    ~RealProgressBox() override { delete m_box; }

    bool advance(const QString& done) override
    {
        if (!m_box) {
            if (m_clock.elapsed() < m_delay.count())
                return true;
            // Application modal: while the task runs, the box is all a click reaches.
            m_box = new QProgressDialog(done, QStringLiteral("Cancelar"), 0, 0, QApplication::activeWindow());
            m_box->setObjectName(QStringLiteral("ProgressBox"));
            m_box->setWindowTitle(m_title);
            m_box->setWindowModality(Qt::ApplicationModal);
            m_box->setMinimumDuration(0);
            m_box->setAutoClose(false);
            m_box->setAutoReset(false);
            m_box->show();
        }
        m_box->setLabelText(done);
        QCoreApplication::processEvents();
        return m_box && !m_box->wasCanceled();
    }

private:
    QString m_title;
    std::chrono::milliseconds m_delay;
    QElapsedTimer m_clock;
    QPointer<QProgressDialog> m_box;
};

class RealProgressService final : public ProgressService {
public:
    std::unique_ptr<ProgressBox> start(const QString& title, std::chrono::milliseconds delay) override
    {
        return std::make_unique<RealProgressBox>(title, delay);
    }
};

ProgressService* g_progress = nullptr;

class ScriptedBox final : public ProgressBox {
public:
    ScriptedBox(ScriptedProgress::Box& box, int cancelAt) : m_box(box), m_cancelAt(cancelAt) {}
    bool advance(const QString& done) override
    {
        m_box.done << done;
        return m_cancelAt <= 0 || m_box.done.size() < m_cancelAt;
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

ScriptedProgress::ScriptedProgress()
{
    setProgressService(this);
}

ScriptedProgress::~ScriptedProgress() { setProgressService(nullptr); }

std::unique_ptr<ProgressBox> ScriptedProgress::start(const QString& title, std::chrono::milliseconds)
{
    m_boxes.push_back({title, {}});
    const int cancelAt = m_cancelAt;
    m_cancelAt = 0;
    return std::make_unique<ScriptedBox>(m_boxes.back(), cancelAt);
}

} // namespace orv::ui
