#include "platform/report/Render.h"

#include "platform/report/FontMeasurer.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <algorithm>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <sys/stat.h>
#include <cstdio>

namespace orv::report {

namespace {

// A thin rule: 15 twips, one pixel on a 96-dpi screen at 100 %.
constexpr Twips ruleWidth = 15;

void paintText(QPainter& painter, const Document& doc, const Item& item)
{
    painter.setFont(reportQFont(doc.fonts[item.font]));
    painter.setPen(QColor::fromRgba(item.color));
    for (int i = 0; i < item.lines.size(); ++i) {
        const Twips lineWidth = i < static_cast<int>(item.lineWidths.size()) ? item.lineWidths[static_cast<size_t>(i)] : 0;
        qreal x = item.left;
        if (item.alignment == Alignment::Right)
            x += item.width - lineWidth;
        else if (item.alignment == Alignment::Centre)
            x += (item.width - lineWidth) / 2.0;
        const qreal baseline = item.top + i * item.lineHeight + item.ascent;
        painter.drawText(QPointF(x, baseline), item.lines[i]);
    }
}

void pageTarget(const Document& doc, const QRectF& paper, QRectF& target)
{
    const qreal s = std::min(paper.width() / doc.pageWidth, paper.height() / doc.pageHeight);
    target = QRectF(paper.topLeft(), QSizeF(doc.pageWidth * s, doc.pageHeight * s));
}

} // namespace

void paintPage(QPainter& painter, const Document& doc, int index, const QRectF& target)
{
    if (index < 0 || index >= doc.pageCount())
        return;
    QRectF fitted;
    pageTarget(doc, target, fitted);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(fitted.topLeft());
    painter.scale(fitted.width() / doc.pageWidth, fitted.height() / doc.pageHeight);
    for (const Item& item : doc.pages[static_cast<size_t>(index)].items) {
        switch (item.kind) {
        case Item::Text:
            paintText(painter, doc, item);
            break;
        case Item::Line:
            painter.setPen(QPen(QColor::fromRgba(item.color), ruleWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(item.left, item.top), QPointF(item.left + item.width, item.top));
            break;
        case Item::Box: {
            const QRectF box(item.left, item.top, item.width, item.height);
            painter.fillRect(box, QColor::fromRgba(item.fill));
            QPen border(QColor::fromRgba(item.color));
            border.setCosmetic(true);
            painter.setPen(border);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            break;
        }
        }
    }
    painter.restore();
}

namespace {

PrintDelivery g_delivery;

ReportError cannotWrite(const QString& path)
{
    return ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)));
}

// The options CUPS is given for a job, as the print dialog left them on
// `printer`; the dialog's own further options are kept by the print engine
// under the key Qt's CUPS support reserves for them.
std::vector<std::pair<QByteArray, QByteArray>> cupsOptions(QPrinter& printer)
{
    constexpr auto cupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    std::vector<std::pair<QByteArray, QByteArray>> options;
    options.emplace_back("media", printer.pageLayout().pageSize().key().toLocal8Bit());
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (landscape)
        options.emplace_back("landscape", "");
    const QStringList more = printer.printEngine()->property(cupsOptionsKey).toStringList();
    for (int i = 0; i + 1 < more.size(); i += 2)
        options.emplace_back(more[i].toLocal8Bit(), more[i + 1].toLocal8Bit());
    return options;
}

// The spool sent to the printer through CUPS, the library Qt's own printer
// support loads; false when CUPS is not there or refused the job.
bool sendThroughCups(QPrinter& printer, const QString& spool)
{
    struct CupsOption {
        char* name;
        char* value;
    };
    using PrintFile = int (*)(const char*, const char*, const char*, int, CupsOption*);
    static const PrintFile printFile = []() -> PrintFile {
        void* cups = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        return cups ? reinterpret_cast<PrintFile>(::dlsym(cups, "cupsPrintFile")) : nullptr;
    }();
    if (!printFile)
        return false;
    std::vector<std::pair<QByteArray, QByteArray>> options = cupsOptions(printer);
    std::vector<CupsOption> list;
    for (auto& [name, value] : options)
        list.push_back({name.data(), value.data()});
    // A printer's instance ("office/duplex") prints on the printer itself.
    const QByteArray name = printer.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const int job = printFile(name.constData(), QFile::encodeName(spool).constData(),
                              printer.docName().toLocal8Bit().constData(), int(list.size()), list.data());
    return job > 0;
}

// The process's umask, read without setting it: setting it, even for a
// moment, would give a file another thread makes meanwhile the wrong modes.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
        }
    }
    return 077; // unknown: the owner's alone, as the temporary file was
}

// A file the program made for the user, with the modes a new file of the
// user's has (a temporary file is the owner's alone).
void giveUsualModes(const QString& path)
{
    ::chmod(QFile::encodeName(path).constData(), 0666 & ~currentUmask());
}

} // namespace

void setPrintDelivery(PrintDelivery delivery)
{
    g_delivery = std::move(delivery);
}

bool printDocument(const Document& doc, QPrinter& printer)
{
    return printPages(doc, printer, {}) == PaintEnd::Done;
}

PaintEnd printPages(const Document& doc, QPrinter& printer, const PageProgress& progress)
{
    printer.setFullPage(true);
    int first = 1;
    int last = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    const int count = std::max(0, last - first + 1);

    // The pages go to a spool first: beside the output file, or a private
    // file for a printer.
    const QString target = printer.outputFileName();
    const bool toFile = !target.isEmpty();
    if (!toFile && printer.outputFormat() != QPrinter::NativeFormat)
        return PaintEnd::Failed; // no printer and no file
    // Its name never ends in ".pdf", which would change the printer's format.
    QTemporaryFile spool(toFile ? target + QStringLiteral(".XXXXXX")
                                : QDir(QDir::tempPath()).filePath(QStringLiteral("orvantis-impressao-XXXXXX.spool")));
    if (!spool.open())
        return PaintEnd::Failed;
    spool.close(); // the print engine writes it by name
    printer.setOutputFileName(spool.fileName());
    const auto putBack = qScopeGuard([&printer, &target] { printer.setOutputFileName(target); });

    QPainter painter;
    if (!painter.begin(&printer))
        return PaintEnd::Failed;
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    bool stopped = false;
    for (int page = first; page <= last; ++page) {
        if (progress && !progress(page - first + 1, count)) {
            stopped = true;
            break;
        }
        if (page > first)
            printer.newPage();
        paintPage(painter, doc, page - 1, paper);
    }
    const bool ended = painter.end();
    if (stopped)
        return PaintEnd::Cancelled; // the spool goes with `spool`
    if (!ended)
        return PaintEnd::Failed;
    if (!toFile) {
        const PrintDelivery deliver = g_delivery ? g_delivery : PrintDelivery(sendThroughCups);
        return deliver(printer, spool.fileName()) ? PaintEnd::Done : PaintEnd::Failed;
    }
    giveUsualModes(spool.fileName());
    if (::rename(QFile::encodeName(spool.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return PaintEnd::Failed;
    spool.setAutoRemove(false);
    return PaintEnd::Done;
}

void writePdf(const Document& doc, const QString& path)
{
    writePdf(doc, path, {});
}

bool writePdf(const Document& doc, const QString& path, const PageProgress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite(path);
    bool stopped = false;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Orvantis"));
        writer.setTitle(doc.caption);
        QPainter painter;
        if (!painter.begin(&writer))
            throw cannotWrite(path);
        const QRectF paper(0, 0, writer.width(), writer.height());
        const int count = doc.pageCount();
        for (int page = 0; page < count; ++page) {
            if (progress && !progress(page + 1, count)) {
                stopped = true;
                break;
            }
            if (page > 0)
                writer.newPage();
            paintPage(painter, doc, page, paper);
        }
        if (!painter.end() && !stopped)
            throw cannotWrite(path);
    }
    if (stopped) {
        file.cancelWriting(); // the file beside goes, the one at `path` stays
        return false;
    }
    if (!file.commit())
        throw cannotWrite(path);
    return true;
}

} // namespace orv::report
