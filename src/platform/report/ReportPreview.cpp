#include "platform/report/ReportPreview.h"

#include "platform/report/PageView.h"
#include "platform/report/Render.h"
#include "platform/report/ReportFile.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ProgressService.h"
#include "platform/ui/Services.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orv::report {

namespace {

PrintDialogHook g_printDialog;

bool systemPrintDialog(QPrinter& printer, int pageCount, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

QPageLayout a4Portrait()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent, QLayout* row)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// Marks the window busy for the life of the object.
class WorkingScope {
public:
    explicit WorkingScope(bool& working) : m_working(working) { m_working = true; }
    ~WorkingScope() { m_working = false; }
    WorkingScope(const WorkingScope&) = delete;
    WorkingScope& operator=(const WorkingScope&) = delete;

private:
    bool& m_working;
};

} // namespace

void setPrintDialogHook(PrintDialogHook hook)
{
    g_printDialog = std::move(hook);
}

ReportPreview::ReportPreview(const QString& reportName, QWidget* parent) : Form(reportName, parent)
{
    // Unlike the program's dialogs, a preview is sized by its user.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);

    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    column->addLayout(bar);
    m_previous = button(QStringLiteral("PreviousPage"), QStringLiteral("< Anterior"), this, bar);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("PageNumber"));
    bar->addWidget(m_pageLabel);
    m_next = button(QStringLiteral("NextPage"), QStringLiteral("Próxima >"), this, bar);
    bar->addSpacing(12);
    QPushButton* zoomOut = button(QStringLiteral("ZoomOut"), QStringLiteral("Reduzir"), this, bar);
    QPushButton* zoomIn = button(QStringLiteral("ZoomIn"), QStringLiteral("Ampliar"), this, bar);
    QPushButton* fitWidth = button(QStringLiteral("FitWidth"), QStringLiteral("Largura"), this, bar);
    QPushButton* wholePage = button(QStringLiteral("WholePage"), QStringLiteral("Página inteira"), this, bar);
    bar->addStretch(1);
    QPushButton* printButton = button(QStringLiteral("Print"), QStringLiteral("Imprimir..."), this, bar);
    QPushButton* pdfButton = button(QStringLiteral("SavePdf"), QStringLiteral("Salvar PDF..."), this, bar);
    QPushButton* closeButton = button(QStringLiteral("ClosePreview"), QStringLiteral("Fechar"), this, bar);

    m_view = new PageView(this);
    m_view->setObjectName(QStringLiteral("Pages"));
    column->addWidget(m_view, 1);

    connect(m_view, &PageView::currentPageChanged, this, &ReportPreview::updateControls);
    connect(m_previous, &QPushButton::clicked, this, &ReportPreview::previousPage);
    connect(m_next, &QPushButton::clicked, this, &ReportPreview::nextPage);
    connect(zoomIn, &QPushButton::clicked, m_view, [this] { m_view->zoomIn(1.25); });
    connect(zoomOut, &QPushButton::clicked, m_view, [this] { m_view->zoomOut(1.25); });
    connect(fitWidth, &QPushButton::clicked, m_view, &PageView::fitToWidth);
    connect(wholePage, &QPushButton::clicked, m_view, &PageView::fitInView);
    connect(printButton, &QPushButton::clicked, this, &ReportPreview::print);
    connect(pdfButton, &QPushButton::clicked, this, &ReportPreview::savePdf);
    connect(closeButton, &QPushButton::clicked, this, [this] { unload(orv::ui::UnloadMode::Code); });
    updateControls();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setDocument(Document doc, SharedData rows)
{
    m_document = std::move(doc);
    m_rows = std::move(rows);
    setWindowTitle(m_document.caption);
    // The counter holds its widest text, so that it is never cut.
    const int count = m_document.pageCount();
    m_pageLabel->setMinimumWidth(
        m_pageLabel->fontMetrics().horizontalAdvance(QStringLiteral("Página %1 de %1").arg(count)));
    if (m_sized)
        keepTheBarWhole();
    m_view->setDocument(&m_document);
    updateControls();
}

// A window narrower than its bar of buttons would squeeze them and the page
// counter below their texts.
void ReportPreview::keepTheBarWhole()
{
    setMinimumSize(std::max(480, layout()->minimumSize().width()), 360);
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

void ReportPreview::nextPage()
{
    m_view->setCurrentPage(std::min(currentPage() + 1, pageCount()));
    updateControls();
}

void ReportPreview::previousPage()
{
    m_view->setCurrentPage(std::max(currentPage() - 1, 1));
    updateControls();
}

void ReportPreview::updateControls()
{
    const int count = pageCount();
    const int current = count > 0 ? currentPage() : 0;
    m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(current).arg(count));
    m_previous->setEnabled(current > 1);
    m_next->setEnabled(current < count);
}

// A print or a PDF runs under the busy box, which shows once the run has
// taken a moment and answers its Cancelar at the next page; the window
// under it repaints meanwhile (the dialog just closed does not stay drawn
// on it), and cannot be closed until the run has ended. The box is the
// preview's, over it, whichever window of the program opened the preview.
std::unique_ptr<orv::ui::ProgressBox> ReportPreview::busyBox()
{
    return orv::ui::progressService().start(m_document.caption, std::chrono::milliseconds(200), this);
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(a4Portrait());
    printer.setFullPage(true);
    printer.setDocName(m_document.caption);
    // The print dialog's print to a file offers the printer's output file,
    // else a file named by the document's name, the caption, whose slashes
    // would make it a path into folders that do not exist. A file name
    // ending in ".pdf" turns the printer to PDF: turned back, the dialog
    // still opens on the system's printer wherever there is one.
    printer.setOutputFileName(QDir(reportFileFolder()).filePath(reportFileName(m_document.caption, formName())));
    printer.setOutputFormat(QPrinter::NativeFormat);
    const PrintDialogHook ask = g_printDialog ? g_printDialog : PrintDialogHook(systemPrintDialog);
    if (!ask(printer, pageCount(), this))
        return;
    PaintEnd end = PaintEnd::Failed;
    {
        const WorkingScope working(m_working);
        const std::unique_ptr<orv::ui::ProgressBox> box = busyBox();
        end = printPages(m_document, printer, [&box](int page, int count) {
            return box->advance(QStringLiteral("Imprimindo a página %1 de %2").arg(page).arg(count));
        });
    }
    if (end == PaintEnd::Done && !printer.outputFileName().isEmpty())
        keepReportFileFolder(printer.outputFileName());
    if (end == PaintEnd::Failed)
        orv::ui::msgBox(QStringLiteral("Não foi possível imprimir o relatório."), orv::ui::Buttons::Ok,
                        orv::ui::Icon::Critical);
}

void ReportPreview::savePdf()
{
    orv::ui::FileRequest request;
    request.title = QStringLiteral("Salvar como PDF");
    request.filter = QStringLiteral("Arquivos PDF (*.pdf)");
    request.initialFolder = reportFileFolder();
    request.fileName = reportFileName(m_document.caption, formName());
    const QString path = orv::ui::saveFileDialog(request);
    if (path.isEmpty())
        return;
    QString failure;
    bool written = false;
    {
        const WorkingScope working(m_working);
        const std::unique_ptr<orv::ui::ProgressBox> box = busyBox();
        try {
            written = writePdf(m_document, path, [&box](int page, int count) {
                return box->advance(QStringLiteral("Gravando o PDF: página %1 de %2").arg(page).arg(count));
            });
        } catch (const ReportError& e) {
            failure = e.message();
        }
    }
    if (!failure.isEmpty())
        orv::ui::msgBox(failure, orv::ui::Buttons::Ok, orv::ui::Icon::Critical);
    else if (written)
        keepReportFileFolder(path);
}

void ReportPreview::onQueryUnload(bool& cancel, orv::ui::UnloadMode)
{
    // Its pages are being printed or written.
    if (m_working)
        cancel = true;
}

void ReportPreview::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    if (m_sized)
        return;
    m_sized = true;
    // The shared first show fixed the size; a preview is resized at will.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    keepTheBarWhole();
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        resize(std::max(minimumWidth(), std::min(area.width(), 900)), area.height() * 9 / 10);
        move(area.center() - rect().center());
    }
    m_view->fitToWidth();
    m_view->setCurrentPage(1);
}

} // namespace orv::report
