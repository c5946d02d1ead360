#include "platform/word/WordStepUi.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"

namespace orv::word {

namespace {

void tell(const QString& text, const QString& title)
{
    ui::msgBox(text, ui::Buttons::Ok, ui::Icon::Critical, title);
}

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
    const WordStepResult result = OpenMergeTemplate(readWordSettings(iniPath), request, [](const ModelDialogRequest& r) {
        ui::FileRequest file;
        file.title = r.title;
        file.filter = r.filter;
        return ui::openFileDialog(file);
    });
    if (!result.ok)
        tell(result.message, title);
    return result.ok;
}

QString chooseLetterModel(const QString& title)
{
    ui::FileRequest file;
    file.title = title;
    file.filter = QStringLiteral("*.doc;*.dot|*.doc;*.dot");
    return ui::openFileDialog(file);
}

} // namespace orv::word
