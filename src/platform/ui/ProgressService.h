#pragma once

// The one busy box of the program: a small application-modal box with a
// text and Cancelar, under the arrow pointer whatever the window under it
// shows. It serves two kinds of wait:
//  - a long task that runs on the window's own thread tells what it has
//    done so far (start, then advance), and the box, shown only once the
//    task has run for a while, answers its Cancelar at the next step;
//  - work outside the program (the word processor opening a document) is
//    waited for beside the event loop (waitFor): the windows keep
//    repainting and their timers keep firing, and Cancelar cancels the
//    work at once.
// Reached through a function returning the one in force, so tests install
// a scripted stand-in (ScriptedProgress, which ScriptedServices also
// installs) in place of the real one.

#include <QString>
#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace orv::ui {

class ProgressBox {
public:
    virtual ~ProgressBox() = default;
    // Shows `done` (once the delay has passed) and lets the box answer
    // clicks. False once the user chose Cancelar.
    virtual bool advance(const QString& done) = 0;
    // From here on the task can no longer be cancelled: Cancelar is
    // disabled and the box says `why` under what is done; advance no longer
    // answers false. A box that never offers Cancelar may leave it undone.
    virtual void disableCancel(const QString& why) { (void)why; }
};

// Work outside the program that a window waits for, which the user may
// cancel.
class PendingWork {
public:
    virtual ~PendingWork() = default;
    virtual bool isFinished() const = 0;
    // `done` is called once the work has ended, whatever way.
    virtual void whenFinished(std::function<void()> done) = 0;
    // Ends the work at once; it then counts as finished.
    virtual void cancel() = 0;
};

struct WaitRequest {
    QString text;
    QString title; // empty: the program's title
};

class ProgressService {
public:
    virtual ~ProgressService() = default;
    // A box titled `title` that stays hidden until the task has run `delay`,
    // shown over `owner` and owned by it: the window the user asked in,
    // which gets the keys back when the box closes. Without an owner (or
    // with one no longer shown) the box belongs to the window the program
    // has active, else to the one it activated last.
    virtual std::unique_ptr<ProgressBox> start(const QString& title, std::chrono::milliseconds delay,
                                               QWidget* owner) = 0;
    std::unique_ptr<ProgressBox> start(const QString& title, std::chrono::milliseconds delay)
    {
        return start(title, delay, nullptr);
    }
    // Shows the box at once while `work` runs; returns when the work has
    // finished or was cancelled (Cancelar, or the box closed).
    virtual void waitFor(const WaitRequest& request, PendingWork& work) = 0;
};

ProgressService& progressService();
void setProgressService(ProgressService* service); // not owned; nullptr: the real one

// For tests: every box counts as shown at once; what each box was told is
// kept, and a box can be scripted to answer Cancelar at its n-th advance;
// a wait runs the event loop until the work ends, or cancels it when
// scripted to. Installs itself for its lifetime, and puts back the one it
// replaced when destroyed.
class ScriptedProgress final : public ProgressService {
public:
    struct Box {
        QString title;
        QStringList done;
        QString cancelDisabled; // why, once the task disabled Cancelar
        int doneWhenDisabled = -1; // how many advances came before that
        const QWidget* owner = nullptr; // as the task gave it
    };

    ScriptedProgress();
    ~ScriptedProgress() override;
    ScriptedProgress(const ScriptedProgress&) = delete;
    ScriptedProgress& operator=(const ScriptedProgress&) = delete;

    // The next box answers Cancelar at its `advance`-th advance (from 1).
    void cancelAt(int advance) { m_cancelAt = advance; }
    const std::deque<Box>& boxes() const { return m_boxes; }
    // Runs at each advance of any box, with its count in that box (from 1),
    // before the box answers: to act while the task is under way.
    void onAdvance(std::function<void(int advance)> hook) { m_onAdvance = std::move(hook); }

    // The next wait is cancelled that many milliseconds after it began (if
    // the work has not ended by then).
    void cancelWaitAfter(int ms) { m_cancelAfter.push_back(ms); }
    const std::vector<WaitRequest>& waits() const { return m_waits; }

    using ProgressService::start;
    std::unique_ptr<ProgressBox> start(const QString& title, std::chrono::milliseconds delay,
                                       QWidget* owner) override;
    void waitFor(const WaitRequest& request, PendingWork& work) override;

private:
    ProgressService* m_replaced;
    std::deque<Box> m_boxes; // a box keeps a reference to its entry
    int m_cancelAt = 0;
    std::function<void(int)> m_onAdvance;
    std::deque<int> m_cancelAfter;
    std::vector<WaitRequest> m_waits;
};

} // namespace orv::ui
