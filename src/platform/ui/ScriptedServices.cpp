/*
 * Answers each service call from queues the test fills beforehand, one answer per call taken from
 * the front, and records every request for the test to read. The constructor installs this object
 * as every service and sends modal forms to handlers by form name; the destructor resets them all.
 * An empty queue gives the default button for messages and a cancel for input, file and folder
 * requests.
 */
#include "platform/ui/ScriptedServices.h"

#include "platform/ui/Form.h"


namespace orv::ui {

namespace {

bool canAnswer(Buttons buttons, Answer answer)
{
    switch (buttons) {
    case Buttons::Ok: return answer == Answer::Ok;
    case Buttons::OkCancel: return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo: return answer == Answer::Yes || answer == Answer::No;
    // Any answer other than Ok is accepted here.
    case Buttons::YesNoCancel: return answer != Answer::Ok;
    }
    return false;
}

// The next scripted path; "" (a cancel) when the script is used up.
QString takeAnswer(std::deque<QString>& answers)
{
    if (answers.empty())
        return {};
    QString a = answers.front();
    answers.pop_front();
    return a;
}

Answer firstButton(Buttons buttons)
{
    // Ok and OkCancel boxes start with Ok; the Yes/No kinds start with Yes.
    return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

// What a box left unanswered gives: the button Enter would press.
Answer defaultButton(const Message& message)
{
    // A defaultAnswer the buttons cannot give, such as Cancel on an Ok box, is ignored in favour
    // of the first button.
    return message.defaultAnswer && canAnswer(message.buttons, *message.defaultAnswer) ? *message.defaultAnswer
                                                                                       : firstButton(message.buttons);
}

} // namespace

ScriptedServices::ScriptedServices()
{
    setMessageService(this);
    setDialogService(this);
    setClock(this);
    setBusyPointer(this);
    setBeeper(this);
    // Every modal form is recorded by name, even one with no handler.
    setModalDriver([this](Form& form) {
        m_modals << form.formName();
        const auto it = m_modalHandlers.find(form.formName());
        if (it != m_modalHandlers.end())
            it->second(form);
    });
}

ScriptedServices::~ScriptedServices()
{
    setMessageService(nullptr);
    setDialogService(nullptr);
    setClock(nullptr);
    setBusyPointer(nullptr);
    setBeeper(nullptr);
    setModalDriver({});
}

void ScriptedServices::answerNext(Answer answer) { m_answers.push_back(answer); }

QStringList ScriptedServices::messageTexts() const
{
    QStringList out;
    for (const Message& m : m_messages)
        out << m.text;
    return out;
}

Message ScriptedServices::lastMessage() const
{
    return m_messages.empty() ? Message{} : m_messages.back();
}

Answer ScriptedServices::show(const Message& message)
{
    // Only the recorded copy gets the program's title; the answer is chosen from the message as
    // passed.
    Message shown = message;
    if (shown.title.isEmpty())
        shown.title = programTitle();
    m_messages.push_back(shown);
    if (m_messageHook)
        m_messageHook(shown);
    if (m_answers.empty())
        return defaultButton(message);
    const Answer a = m_answers.front();
    m_answers.pop_front();
    // An impossible answer is still used up and logged. For example, Yes queued for an Ok box
    // returns Ok, so the next box gets the next queued answer.
    if (!canAnswer(message.buttons, a)) {
        m_problems << QStringLiteral("resposta impossível para a mensagem: ") + message.text;
        return defaultButton(message);
    }
    return a;
}

void ScriptedServices::inputNext(std::optional<QString> answer)
{
    // nullopt is stored as cancelled, so a scripted cancel and an empty queue both give nullopt.
    m_inputAnswers.push_back({!answer.has_value(), answer.value_or(QString())});
}

std::optional<QString> ScriptedServices::inputBox(const InputRequest& request)
{
    m_inputs.push_back(request);
    if (m_inputAnswers.empty())
        return std::nullopt;
    const InputAnswer a = m_inputAnswers.front();
    m_inputAnswers.pop_front();
    if (a.cancelled)
        return std::nullopt;
    return a.text;
}

void ScriptedServices::openFileNext(const QString& path) { m_fileAnswers.push_back(path); }

QString ScriptedServices::openFile(const FileRequest& request)
{
    m_fileRequests.push_back(request);
    return takeAnswer(m_fileAnswers);
}

void ScriptedServices::saveFileNext(const QString& path) { m_saveAnswers.push_back(path); }

QString ScriptedServices::saveFile(const FileRequest& request)
{
    m_saveRequests.push_back(request);
    return takeAnswer(m_saveAnswers);
}

void ScriptedServices::pickFolderNext(const QString& folder) { m_folderAnswers.push_back(folder); }

QString ScriptedServices::pickFolder(const FolderRequest& request)
{
    m_folderRequests.push_back(request);
    return takeAnswer(m_folderAnswers);
}

QDateTime ScriptedServices::now() const
{
    // The default, invalid m_now means no time was set.
    return m_now.isValid() ? m_now : QDateTime::currentDateTime();
}

void ScriptedServices::setBusy(bool busy)
{
    // Only a change from idle to busy is counted: two setBusy(true) calls in a row count once.
    if (busy && !m_busy)
        ++m_busyTimes;
    m_busy = busy;
}

void ScriptedServices::onModal(const QString& formName, std::function<void(Form&)> handler)
{
    // A second handler for the same form name replaces the first.
    m_modalHandlers[formName] = std::move(handler);
}

} // namespace orv::ui
