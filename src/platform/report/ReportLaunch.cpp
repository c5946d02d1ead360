#include "platform/report/ReportLaunch.h"

#include "platform/db/Database.h"
#include "platform/report/FontMeasurer.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRegistry.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ProgressService.h"
#include "platform/ui/Services.h"

#include <QPointer>

#include <functional>
#include <map>

namespace orv::report {

namespace {

std::map<QString, QPointer<ReportPreview>>& previews()
{
    static std::map<QString, QPointer<ReportPreview>> open;
    return open;
}

const Measurer& measurer()
{
    static const FontMeasurer fonts;
    return fonts;
}

QString rowsRead(int rows)
{
    return QStringLiteral("Lendo os dados: %1 linhas lidas.").arg(rows);
}

QString pagesDone(int pages)
{
    return pages == 1 ? QStringLiteral("Montando o relatório: 1 página pronta.")
                      : QStringLiteral("Montando o relatório: %1 páginas prontas.").arg(pages);
}

QString opening(int pages)
{
    return pages == 1 ? QStringLiteral("Abrindo a visualização de 1 página.")
                      : QStringLiteral("Abrindo a visualização de %1 páginas.").arg(pages);
}

void showFailure(const QString& text)
{
    orv::ui::msgBox(text, orv::ui::Buttons::Ok, orv::ui::Icon::Critical);
}

// Reads the rows and lays them out, then opens the preview; nothing opens
// when either step fails or the user cancels. A long print shows its
// progress box once it has taken a second, and the box with its Cancelar
// stays over every step until the preview shows.
bool launch(const ReportRequest& request, const ReadRows& read)
{
    std::unique_ptr<orv::ui::ProgressBox> box;
    QPointer<ReportPreview> preview;
    {
        const orv::ui::BusyScope busy;
        Document doc;
        SharedData rows;
        try {
            const Definition def = boundDefinition(request);
            box = orv::ui::progressService().start(captionOf(def, request.title), std::chrono::seconds(1));
            rows = read([&box](int count) { return box->advance(rowsRead(count)); });
            doc = layoutReport(def, request.title, *rows, measurer(),
                               [&box](int pages) { return box->advance(pagesDone(pages)); });
            if (!box->advance(opening(doc.pageCount())))
                return false;
        } catch (const ReadCancelled&) {
            return false;
        } catch (const LayoutCancelled&) {
            return false;
        } catch (const db::DbError& e) {
            box.reset();
            showFailure(e.message());
            return false;
        } catch (const ReportError& e) {
            box.reset();
            showFailure(e.message());
            return false;
        }
        const QString key = doc.reportName.toCaseFolded();
        QPointer<ReportPreview>& slot = previews()[key];
        if (!slot) {
            slot = new ReportPreview(doc.reportName);
            slot->setAttribute(Qt::WA_DeleteOnClose, false);
            // A closed preview lets its pages and rows go.
            QObject::connect(slot, &orv::ui::Form::formUnloaded, slot, &QObject::deleteLater);
        }
        preview = slot;
        // Pages are drawn as they are shown: this costs no more for a
        // thousand pages than for ten.
        preview->setDocument(std::move(doc), std::move(rows));
        // The box belongs to the window that launched the report: it closes
        // (giving that window the keys back) before the preview takes them,
        // so that the window system never raises the launcher over it.
        box.reset();
        if (!request.modal) {
            preview->showModeless();
            return true;
        }
    }
    if (preview->isVisible())
        preview->hide();
    preview->showModal();
    return true;
}

} // namespace

Definition boundDefinition(const ReportRequest& request)
{
    const Definition* registered = findReport(request.report);
    if (!registered)
        throw ReportError(QStringLiteral("O relatório %1 não existe.").arg(request.report));
    Definition def = *registered;
    for (const Rebind& r : request.rebinds) {
        Section* section = def.findSection(r.section);
        if (!section)
            throw ReportError(QStringLiteral("O relatório %1 não tem a seção %2.").arg(def.name, r.section));
        Control* control = section->findControl(r.control);
        if (!control)
            throw ReportError(QStringLiteral("A seção %1 do relatório %2 não tem o controle %3.")
                                  .arg(section->name, def.name, r.control));
        control->dataMember = r.dataMember;
        control->dataField = r.dataField;
    }
    return def;
}

bool showDataReport(const ReportRequest& request, db::Database& db, const QString& sql, const QVariantList& params,
                    const QStringList& groupBy)
{
    return launch(request, [&](const ReadProgress& progress) {
        return std::make_shared<const ReportData>(ReportData::fromQuery(db, sql, params, groupBy, progress));
    });
}

bool showDataReport(const ReportRequest& request, SharedData rows)
{
    return launch(request, [&](const ReadProgress&) {
        return rows ? rows : std::make_shared<const ReportData>();
    });
}

bool showDataReport(const ReportRequest& request, const ReadRows& read)
{
    return launch(request, read);
}

ReportPreview* openPreview(const QString& report)
{
    const auto it = previews().find(report.toCaseFolded());
    if (it == previews().end() || !it->second || !it->second->isVisible())
        return nullptr;
    return it->second;
}

} // namespace orv::report
