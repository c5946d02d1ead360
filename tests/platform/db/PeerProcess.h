#pragma once

// Drives the test program orv_peer (PeerProgram.cpp): another process on a
// back-end. The including test target defines ORV_PEER, the program's path.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace orv::test {

class PeerProcess {
public:
    // Starts the peer and waits for its first line.
    explicit PeerProcess(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(ORV_PEER), arguments);
        if (m_process.waitForStarted(10000) && m_process.waitForReadyRead(10000))
            m_said = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~PeerProcess() { finish(); }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    static QStringList join(const QString& backEnd, const QString& host, const QString& login)
    {
        return {QStringLiteral("join"), backEnd, host, login};
    }

    // "joined", "maintenance", "failed", "writing"; empty when it said nothing.
    QString said() const { return m_said; }

    // A clean exit: the peer's input closes.
    void finish()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            kill();
    }
    // A program that died: killed with no chance to tidy up.
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QString m_said;
};

} // namespace orv::test
