// The print of the marked requests: a data file or a forms-database table,
// then the word step.

#include "inpi/request_forms/RequestWindow.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/text/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "platform/word/MergeDataFile.h"
#include "platform/word/WordStepUi.h"
#include "startup/Globals.h"

#include <QString>

#include <chrono>
#include <memory>

namespace orv::inpi {

namespace {

const QString PrintTitle = QStringLiteral("Geração de Arquivo para Impressão");

} // namespace

QString RequestWindow::dataFilePath() const
{
    return word::mergeDataFilePath(G.programFolder(), m_spec.dataFileName);
}

PrintData RequestWindow::printRows() const
{
    return printData(*m_store, m_spec.printColumns);
}

void RequestWindow::GerarArquivo_Click()
{
    if (ui::msgBox(QStringLiteral("Grava Arquivo para impressão ? "), ui::Buttons::OkCancel, ui::Icon::None,
                   PrintTitle) != ui::Answer::Ok)
        return;
    try {
        if (m_store->requestCount() == 0) {
            // An earlier data file stays as it was.
            ui::msgBox(m_spec.nothingToPrintMessage, ui::Buttons::Ok, ui::Icon::Exclamation, PrintTitle);
            return;
        }
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, PrintTitle);
        return;
    }
    if (m_spec.formsTable.isEmpty() && !word::deleteDataFileTelling(dataFilePath(), PrintTitle))
        return;
    // The rows are read and written under the busy box, which counts them;
    // its Cancelar stops the print before the word step, a forms table left
    // as it was.
    PrintData data;
    QString failure;
    {
        ui::BusyScope busy;
        const std::unique_ptr<ui::ProgressBox> box =
            ui::progressService().start(PrintTitle, std::chrono::milliseconds(500));
        const RowProgress progress = [&box](int row, int rows) {
            return box->advance(QStringLiteral("Gravando o pedido %1 de %2").arg(row).arg(rows));
        };
        try {
            data = printRows();
            // The template reads a forms table by itself: rows of an earlier
            // print left there would print requests no longer marked.
            if (!data.lines.isEmpty() || !m_spec.formsTable.isEmpty())
                writePrint(data, progress);
        } catch (const PrintCancelled&) {
            return;
        } catch (const db::DbError& e) {
            failure = e.message();
        } catch (const word::WordError& e) {
            failure = e.message();
        }
    }
    if (!failure.isEmpty()) {
        ui::msgBox(failure, ui::Buttons::Ok, ui::Icon::Critical, PrintTitle);
        return;
    }
    if (data.lines.isEmpty()) {
        ui::msgBox(QStringLiteral("Não existem registros para impressão ! "), ui::Buttons::Ok, ui::Icon::Exclamation,
                   PrintTitle);
        return;
    }
    word::MergeTemplateRequest request;
    request.separator = word::Separator::Tab;
    request.modelFileName = m_spec.templateName;
    request.dialogTitle = QStringLiteral("Selecione o Arquivo ") + m_spec.templateName;
    if (m_spec.formsTable.isEmpty() || !m_spec.dataFileName.isEmpty()) {
        request.dataFilePath = dataFilePath();
    } else {
        // The table just filled is the template's data source.
        request.databasePath = G.FormsDatabasePath;
        request.databaseTable = m_spec.formsTable;
    }
    if (!word::runWordStep(G.IniFilePath, request, PrintTitle))
        return;
    // The count is that of the lines written, read once.
    ui::msgBox(QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = ") +
                   QString::number(data.lines.size()),
               ui::Buttons::OkCancel, ui::Icon::None, PrintTitle);
}

void RequestWindow::writePrint(const PrintData& data, const RowProgress& progress)
{
    if (!m_spec.formsTable.isEmpty()) {
        // Opened for the print only, as other workstations fill the same table.
        std::unique_ptr<db::Database> forms =
            db::Database::open(G.FormsDatabasePath, m_spec.formName + QStringLiteral("_forms"));
        // A file may still declare a collation LibreOffice lacks.
        db::upgradeFormsSchema(*forms);
        fillFormsTable(*forms, m_spec.formsTable, data, progress);
        if (m_spec.dataFileName.isEmpty() || data.lines.isEmpty())
            return;
    }
    // A forms table's values are as stored; the data file takes them escaped.
    std::vector<QStringList> records;
    for (const QStringList& line : data.lines) {
        if (m_spec.formsTable.isEmpty()) {
            if (progress && !progress(int(records.size()) + 1, int(data.lines.size())))
                throw PrintCancelled();
            records.push_back(line);
            continue;
        }
        QStringList escaped;
        for (const QString& value : line)
            escaped << EscapeMergeText(value);
        records.push_back(escaped);
    }
    word::writeMergeDataFile(dataFilePath(), word::Separator::Tab, data.headers, records);
}

} // namespace orv::inpi
