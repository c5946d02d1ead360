#pragma once

// A fresh database file in a temporary folder for each test.

#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace orv::test {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("test.mdb"));
        db = orv::db::Database::open(path, nextConnectionName(), true);
    }

    // Another connection to the same file (as a second workstation).
    std::unique_ptr<orv::db::Database> openSecond()
    {
        return orv::db::Database::open(path, nextConnectionName());
    }

    static QString nextConnectionName()
    {
        static int counter = 0;
        return QStringLiteral("dbtest_%1").arg(++counter);
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<orv::db::Database> db;
};

// Another workstation, on a thread of its own, that holds the write lock of
// the file at `path` (an open write transaction) for `holdMs`, or until
// release() when that comes first, and then commits. The constructor
// returns once the lock is held.
class LockHolder {
public:
    LockHolder(const QString& path, int holdMs)
    {
        std::promise<void> locked;
        std::future<void> lockHeld = locked.get_future();
        m_thread = std::thread([this, path, holdMs, &locked] {
            try {
                static std::atomic<int> counter{0};
                auto station = orv::db::Database::open(path, QStringLiteral("lock_holder_%1").arg(++counter));
                orv::db::Transaction t(*station);
                station->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS Trava (n INTEGER)"));
                locked.set_value();
                m_releasing.wait_for(std::chrono::milliseconds(holdMs));
                m_released = true;
                t.commit();
            } catch (const orv::db::DbError& e) {
                m_failure = e.message() + u' ' + e.detail();
                locked.set_value();
            }
        });
        lockHeld.wait();
    }
    ~LockHolder() { finish(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Lets the lock go now (once).
    void release()
    {
        if (!m_releaseAsked.exchange(true))
            m_release.set_value();
    }

    void finish()
    {
        release();
        if (m_thread.joinable())
            m_thread.join();
    }
    bool released() const { return m_released; }
    QString failure() const { return m_failure; } // after finish()

private:
    std::promise<void> m_release;
    std::shared_future<void> m_releasing = m_release.get_future().share();
    std::atomic<bool> m_releaseAsked{false};
    std::thread m_thread;
    std::atomic<bool> m_released{false};
    QString m_failure;
};

} // namespace orv::test
