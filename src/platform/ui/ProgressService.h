#pragma once

// The progress box of a long task that runs on the window's own thread: the
// task tells what it has done so far, and the box, shown only once the task
// has run for a while, offers Cancelar. Reached through a function returning
// the one in force, so tests install a scripted stand-in (ScriptedProgress).

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <deque>

namespace orv::ui {

class ProgressBox {
public:
    virtual ~ProgressBox() = default;
    // Shows `done` (once the delay has passed) and lets the box answer
    // clicks. False once the user chose Cancelar.
    virtual bool advance(const QString& done) = 0;
};

class ProgressService {
public:
    virtual ~ProgressService() = default;
    // A box titled `title` that stays hidden until the task has run `delay`.
    virtual std::unique_ptr<ProgressBox> start(const QString& title, std::chrono::milliseconds delay) = 0;
};

ProgressService& progressService();
void setProgressService(ProgressService* service); // not owned; nullptr: the real one

// For tests: every box counts as shown at once; what each box was told is
// kept, and a box can be scripted to answer Cancelar at its n-th advance.
// Installs itself for its lifetime.
class ScriptedProgress final : public ProgressService {
public:
    struct Box {
        QString title;
        QStringList done;
    };

    ScriptedProgress();
    ~ScriptedProgress() override;
    ScriptedProgress(const ScriptedProgress&) = delete;
    ScriptedProgress& operator=(const ScriptedProgress&) = delete;

    // The next box answers Cancelar at its `advance`-th advance (from 1).
    void cancelAt(int advance) { m_cancelAt = advance; }
    const std::deque<Box>& boxes() const { return m_boxes; }

    std::unique_ptr<ProgressBox> start(const QString& title, std::chrono::milliseconds delay) override;

private:
    std::deque<Box> m_boxes; // a box keeps a reference to its entry
    int m_cancelAt = 0;
};

} // namespace orv::ui
