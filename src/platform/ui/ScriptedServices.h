#pragma once

// The stand-in for every service of this layer, for tests: message boxes,
// input boxes, file and folder dialogs answer from a script; what was shown
// is kept; today's date is whatever the test sets; modal windows run a
// handler the test gives instead of blocking. Installs itself for its
// lifetime and puts the real services back when destroyed.

#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"

#include <QDateTime>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace orv::ui {

class Form;

class ScriptedServices final : public MessageService,
                               public DialogService,
                               public Clock,
                               public BusyPointer,
                               public Beeper {
public:
    ScriptedServices();
    ~ScriptedServices() override;
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    // Message boxes. Unscripted boxes get their default button (the first,
    // OK or Yes, unless the message names another).
    void answerNext(Answer answer);
    const std::vector<Message>& messages() const { return m_messages; }
    QStringList messageTexts() const;
    Message lastMessage() const; // empty Message when none was shown
    void clearMessages() { m_messages.clear(); }
    // Runs inside the box, before it answers (to look at the window then).
    void onMessage(std::function<void(const Message&)> hook) { m_messageHook = std::move(hook); }

    // Input boxes: nullopt is Cancel. Unscripted boxes are cancelled.
    void inputNext(std::optional<QString> answer);
    const std::vector<InputRequest>& inputs() const { return m_inputs; }

    // File-open and folder dialogs: "" is Cancel. Unscripted ones are cancelled.
    void openFileNext(const QString& path);
    const std::vector<FileRequest>& fileRequests() const { return m_fileRequests; }
    // File-save dialogs: "" is Cancel. Unscripted ones are cancelled.
    void saveFileNext(const QString& path);
    const std::vector<FileRequest>& saveRequests() const { return m_saveRequests; }
    void pickFolderNext(const QString& folder);
    const std::vector<FolderRequest>& folderRequests() const { return m_folderRequests; }

    // The busy box: its stand-in, installed with the others (see
    // ScriptedProgress). Waits run the event loop until the work ends; a
    // wait scripted to be cancelled is cancelled that many milliseconds
    // after it began (if the work has not ended by then).
    ScriptedProgress& progress() { return m_progress; }
    void cancelWaitAfter(int ms) { m_progress.cancelWaitAfter(ms); }
    const std::vector<WaitRequest>& waits() const { return m_progress.waits(); }

    // Clock: the real time until set.
    void setNow(const QDateTime& now) { m_now = now; }
    void setToday(const QDate& date) { m_now = QDateTime(date, QTime(10, 0)); }

    // Busy pointer.
    bool busy() const { return m_busy; }
    int busyTimes() const { return m_busyTimes; }

    // Beeps sounded.
    int beeps() const { return m_beeps; }

    // Modal windows: the handler runs while the window is shown modally; the
    // window is hidden afterwards if the handler left it open. Windows with
    // no handler are hidden at once.
    void onModal(const QString& formName, std::function<void(Form&)> handler);
    QStringList modalsShown() const { return m_modals; }

    // Scripted answers the box could not give (Yes to an OK box...).
    QStringList problems() const { return m_problems; }

    // MessageService, DialogService, Clock, BusyPointer, Beeper
    Answer show(const Message& message) override;
    std::optional<QString> inputBox(const InputRequest& request) override;
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    QString pickFolder(const FolderRequest& request) override;
    QDateTime now() const override;
    void setBusy(bool busy) override;
    void beep() override { ++m_beeps; }

private:
    ScriptedProgress m_progress;
    std::deque<Answer> m_answers;
    std::vector<Message> m_messages;
    std::function<void(const Message&)> m_messageHook;
    struct InputAnswer {
        bool cancelled = true;
        QString text;
    };
    std::deque<InputAnswer> m_inputAnswers;
    std::vector<InputRequest> m_inputs;
    std::deque<QString> m_fileAnswers;
    std::vector<FileRequest> m_fileRequests;
    std::deque<QString> m_saveAnswers;
    std::vector<FileRequest> m_saveRequests;
    std::deque<QString> m_folderAnswers;
    std::vector<FolderRequest> m_folderRequests;
    QDateTime m_now;
    bool m_busy = false;
    int m_busyTimes = 0;
    int m_beeps = 0;
    std::map<QString, std::function<void(Form&)>> m_modalHandlers;
    QStringList m_modals;
    QStringList m_problems;
};

} // namespace orv::ui
