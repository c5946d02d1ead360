#pragma once

// The program's real message boxes for a test, in place of the scripted
// ones: each box runs its own modal loop, as it does for the user (focus
// leaves the widget under the box, and whatever the loop delivers runs),
// and is closed by a timer once it shows, its text kept. A box whose
// answer is not queued gets its first button (OK or Yes). An answer may be
// made as the user makes it (a key on the box, the mouse let go first); a
// box it leaves open gets its first button. A box takes a key or a click
// only a pause after it showed (MessageService.h): the pause is short
// here, and an answer waits for it; what a user types before he has read
// the box can be sent as soon as it shows (whenShown), within the pause
// however long a busy machine takes to send it.

#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

namespace orv::test {

class RealMessageBoxes {
public:
    explicit RealMessageBoxes(int answerPause = 30)
        : m_previous(&ui::messageService())
        , m_previousPause(ui::answerPause())
        , m_pause(answerPause)
    {
        ui::setMessageService(nullptr);
        ui::setAnswerPause(answerPause);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { closeShownBox(); });
        m_timer.start(5);
    }
    ~RealMessageBoxes()
    {
        ui::setMessageService(m_previous);
        ui::setAnswerPause(m_previousPause);
    }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    void answerNext(QMessageBox::StandardButton button)
    {
        m_answers.push_back([button](QMessageBox& box) {
            if (QAbstractButton* b = box.button(button))
                b->click();
        });
    }
    void answerNextBy(std::function<void(QMessageBox&)> answer) { m_answers.push_back(std::move(answer)); }
    // Done as soon as the next box shows, before the pause that lets it be
    // answered: keys typed on ahead of it, a click meant for the window. The
    // pause lasts until the action ends, or until it calls endPause().
    void whenShown(std::function<void(QMessageBox&)> action) { m_whenShown.push_back(std::move(action)); }
    // Called by an action of whenShown: the box's pause is over, and what
    // the action sends from now on comes after it.
    void endPause() { ui::setAnswerPause(0); }
    // The texts of the boxes shown, in order.
    const QStringList& texts() const { return m_texts; }

private:
    void closeShownBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (m_acting || !box || !box->isVisible() || box->property("orvClosing").toBool())
            return;
        if (box != m_seen) {
            m_seen = box;
            if (!m_whenShown.empty()) {
                const auto action = std::move(m_whenShown.front());
                m_whenShown.pop_front();
                m_acting = true;
                ui::setAnswerPause(Unending);
                action(*box);
                ui::setAnswerPause(m_pause);
                m_acting = false;
            }
            m_since.start();
            return;
        }
        // The box takes an answer only the pause after it showed and after
        // the last key pressed on it.
        if (m_since.elapsed() <= ui::answerPause() + 10)
            return;
        box->setProperty("orvClosing", true);
        m_texts << box->text();
        if (!m_answers.empty()) {
            const auto answer = std::move(m_answers.front());
            m_answers.pop_front();
            const QPointer<QMessageBox> shown = box;
            answer(*box);
            if (!shown || !shown->isVisible())
                return;
        }
        QAbstractButton* button = nullptr;
        for (QMessageBox::StandardButton first : {QMessageBox::Ok, QMessageBox::Yes}) {
            if (!button)
                button = box->button(first);
        }
        if (button)
            button->click();
        else
            box->reject();
    }

    // A pause no test outlasts.
    static constexpr int Unending = 24 * 60 * 60 * 1000;

    ui::MessageService* m_previous;
    int m_previousPause;
    int m_pause;
    QTimer m_timer;
    QPointer<QMessageBox> m_seen;
    QElapsedTimer m_since;
    bool m_acting = false;
    std::deque<std::function<void(QMessageBox&)>> m_whenShown;
    QStringList m_texts;
    std::deque<std::function<void(QMessageBox&)>> m_answers;
};

} // namespace orv::test
