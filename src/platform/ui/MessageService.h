#pragma once

// Every message box of the program goes through here, so that tests can
// answer them from a script and read what the user would have seen.

#include "platform/ui/Message.h"

#include <QString>

class QWidget;

namespace orv::ui {

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual Answer show(const Message& message) = 0;
};

// The program's title, used when a box is shown without one.
QString programTitle();

// The service in force; a real modal box unless a test installed another.
MessageService& messageService();
// Installs `service` (not owned) in place of the real one; nullptr restores it.
void setMessageService(MessageService* service);

// A real box takes a key as its answer only when the key is pressed this
// many milliseconds after the box showed and after the key before it, and
// a click this long after it showed: keys typed ahead of the box, or still
// being typed, are no answer (they are dropped, and the box says so).
int answerPause();
void setAnswerPause(int ms);

// Told of every box answered, with the window it covered (WindowInUse.h):
// what the forms layer does after a question (EditedBox.h) is its own, and
// the box knows nothing of it.
class AnswerWatcher {
public:
    virtual ~AnswerWatcher() = default;
    virtual void answered(QWidget* window, const Message& message, Answer answer) = 0;
};
// `watcher` (not owned) is told from now on.
void watchAnswers(AnswerWatcher* watcher);

// Shows `message` through the service in force, and tells the watchers.
Answer msgBox(const Message& message);
// Shorthand for the common call.
Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = {});

} // namespace orv::ui
