#pragma once

// The program's real message boxes for a test, in place of the scripted
// ones: each box runs its own modal loop, as it does for the user (focus
// leaves the widget under the box, and whatever the loop delivers runs),
// and is closed by a timer once it shows, its text kept. A box whose
// answer is not queued gets its first button (OK or Yes).

#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <deque>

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

    void answerNext(QMessageBox::StandardButton button) { m_answers.push_back(button); }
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
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        QAbstractButton* button = box->button(answer);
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
    std::deque<QMessageBox::StandardButton> m_answers;
};

} // namespace orv::test
