/*
 * Runs the data-file and word-step helpers for a window and shows their failures in message boxes.
 * writeDataFileTelling and deleteDataFileTelling catch the WordError thrown by the MergeDataFile
 * calls and show its message in a critical box. runWordStep reads the settings file and passes
 * OpenMergeTemplate two lambdas: one asks for a model through the program's open-file dialog, the
 * other hands the AttachRun to the progress service's wait box through the PendingAttach adapter.
 * A cancelled run is shown as a warning, any other failure as a critical box.
 */
#include "platform/word/WordStepUi.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"

namespace orv::word {

namespace {

void tell(const QString& text, const QString& title)
{
    ui::msgBox(text, ui::Buttons::Ok, ui::Icon::Critical, title);
}

// The attach script's run as the wait box sees it.
class PendingAttach final : public ui::PendingWork {
public:
    explicit PendingAttach(AttachRun& run) : m_run(run)
    {
        // The lambda captures this, so the destructor must disconnect it: the adapter lives only
        // on the wait lambda's stack, and the run could otherwise signal into a dead object.
        m_connection = QObject::connect(&m_run, &AttachRun::finished, &m_run, [this] {
            // If the run finishes before whenFinished has been called, m_done is empty and nothing
            // is called; isFinished still reports the finished run.
            if (m_done)
                m_done();
        });
    }
    ~PendingAttach() override { QObject::disconnect(m_connection); }
    PendingAttach(const PendingAttach&) = delete;
    PendingAttach& operator=(const PendingAttach&) = delete;
    bool isFinished() const override { return m_run.isFinished(); }
    void whenFinished(std::function<void()> done) override { m_done = std::move(done); }
    void cancel() override { m_run.cancel(); }

private:
    AttachRun& m_run;
    std::function<void()> m_done;
    QMetaObject::Connection m_connection;
};

} // namespace

bool writeDataFileTelling(const QString& path, Separator separator, const QStringList& header,
                          const std::vector<QStringList>& records, const QString& title)
{
    try {
        writeMergeDataFile(path, separator, header, records);
    } catch (const WordError& e) {
        tell(e.message(), title);
        return false;
    }
    return true;
}

bool deleteDataFileTelling(const QString& path, const QString& title)
{
    try {
        deleteMergeDataFile(path);
    } catch (const WordError& e) {
        tell(e.message(), title);
        return false;
    }
    return true;
}

bool runWordStep(const QString& iniPath, const MergeTemplateRequest& request, const QString& title)
{
    const auto askModel = [](const ModelDialogRequest& r) {
        ui::FileRequest file;
        file.title = r.title;
        file.filter = r.filter;
        return ui::openFileDialog(file);
    };
    const auto wait = [&title](AttachRun& run) {
        // The adapter exists only while waitFor runs, and its destructor drops the connection to
        // the run's finished signal.
        PendingAttach pending(run);
        ui::progressService().waitFor({attachWaitText(officeEnvironment()), title}, pending);
    };
    const WordStepResult result = OpenMergeTemplate(readWordSettings(iniPath), request, askModel, wait);
    // Cancellation is tested first, so a run the user cancelled is shown as a warning and not as a
    // critical failure.
    if (result.cancelled)
        ui::msgBox(result.message, ui::Buttons::Ok, ui::Icon::Exclamation, title);
    else if (!result.ok)
        tell(result.message, title);
    return result.ok;
}

QString chooseLetterModel(const QString& title)
{
    ui::FileRequest file;
    file.title = title;
    file.filter = modelFileFilter();
    return ui::openFileDialog(file);
}

} // namespace orv::word
