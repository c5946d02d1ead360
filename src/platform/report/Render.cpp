#include "platform/report/Render.h"

#include "platform/report/FontMeasurer.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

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

bool printDocument(const Document& doc, QPrinter& printer)
{
    printer.setFullPage(true);
    int first = 1;
    int last = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        paintPage(painter, doc, page - 1, paper);
    }
    return painter.end();
}

void writePdf(const Document& doc, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Orvantis"));
    writer.setTitle(doc.caption);
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)));
    const QRectF paper(0, 0, writer.width(), writer.height());
    for (int page = 0; page < doc.pageCount(); ++page) {
        if (page > 0)
            writer.newPage();
        paintPage(painter, doc, page, paper);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)));
}

} // namespace orv::report
