#pragma once

// The program's real message boxes for a test, in place of the scripted
// ones: each box runs its own modal loop, as it does for the user (focus
// leaves the widget under the box, and whatever the loop delivers runs),
// and is closed by a timer once it shows, its text kept. A box whose
// answer is not queued gets its first button (OK or Yes). An answer may be
// made as the user makes it (a key on the box, the mouse let go first); a
// box it leaves open gets its first button.

#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

namespace orv::test {

class RealMessageBoxes {
public:
    RealMessageBoxes()
        : m_previous(&ui::messageService())
    {
        ui::setMessageService(nullptr);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { closeShownBox(); });
        m_timer.start(5);
    }
    ~RealMessageBoxes() { ui::setMessageService(m_previous); }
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
    // The texts of the boxes shown, in order.
    const QStringList& texts() const { return m_texts; }

private:
    void closeShownBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("orvClosing").toBool())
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

    ui::MessageService* m_previous;
    QTimer m_timer;
    QStringList m_texts;
    std::deque<std::function<void(QMessageBox&)>> m_answers;
};

} // namespace orv::test
