/*
 * Shows one page of a laid-out report at a time in a scroll area, painting it with paintPage onto
 * a white sheet with a shadow on a grey ground. The zoom sits in m_zoom beside a fit mode: while
 * fitting to width or page, every resize works the zoom out again from the viewport, and an
 * explicit zoom turns the fit off. Scroll bar ranges follow from the zoomed A4 size plus the
 * margin, and every page change returns the view to the page's head.
 */
#include "platform/report/PageView.h"

#include "platform/report/Render.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace orv::report {

namespace {

// The grey around the sheet, in pixels.
constexpr int margin = 12;
// These bounds hold for every zoom, fitted or not, so a viewport narrower than the two margins,
// which gives a negative fit, still ends at 0.1.
constexpr qreal smallestZoom = 0.1;
constexpr qreal largestZoom = 8.0;

} // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    // Always there, so that fitting the width never brings in the bar that
    // then takes width away.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

// Forgets which pages were drawn and starts at page 1, or page 0 for a null or empty document. The
// signal goes out even when the number stays the same.
void PageView::setDocument(const Document* doc)
{
    m_doc = doc;
    m_drawn.clear();
    m_page = pageCount() > 0 ? 1 : 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    applyFit();
    viewport()->update();
    emit currentPageChanged(m_page);
}

void PageView::setCurrentPage(int page)
{
    if (pageCount() == 0)
        return;
    // Requests past either end are pulled back to it: on page 5 of 5, PageDown asks for 6, which
    // is clamped to 5 and then returns with no signal.
    page = std::clamp(page, 1, pageCount());
    if (page == m_page)
        return;
    m_page = page;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit currentPageChanged(m_page);
}

void PageView::zoomIn(qreal factor)
{
    setZoom(m_zoom * factor, Fit::None);
}

void PageView::zoomOut(qreal factor)
{
    setZoom(m_zoom / factor, Fit::None);
}

void PageView::fitToWidth()
{
    m_fit = Fit::Width;
    applyFit();
}

void PageView::fitInView()
{
    m_fit = Fit::Page;
    applyFit();
}

// Every page is shown as A4: a report wider than A4 is scaled down to it.
QSizeF PageView::pageSize() const
{
    // Twips to pixels at 1440 twips to the inch, so the sheet keeps its printed size on any screen
    // at zoom 1.
    return {Document::a4Width / 1440.0 * logicalDpiX(), Document::a4Height / 1440.0 * logicalDpiY()};
}

void PageView::setZoom(qreal zoom, Fit fit)
{
    // The mode is stored so the next resize knows whether to fit again; zoomIn and zoomOut pass
    // None, which ends any fit.
    m_fit = fit;
    m_zoom = std::clamp(zoom, smallestZoom, largestZoom);
    updateScrollBars();
    viewport()->update();
}

void PageView::applyFit()
{
    const QSizeF page = pageSize();
    // This is the zoom at which the sheet and a margin on each side exactly fill the viewport. For
    // example, a 620-pixel viewport and a 794-pixel page give (620 - 24) / 794, about 0.75.
    const qreal byWidth = (viewport()->width() - 2 * margin) / page.width();
    const qreal byHeight = (viewport()->height() - 2 * margin) / page.height();
    switch (m_fit) {
    case Fit::Width:
        setZoom(byWidth, Fit::Width);
        break;
    case Fit::Page:
        setZoom(std::min(byWidth, byHeight), Fit::Page);
        break;
    case Fit::None:
        // Without a fit the zoom stays as it is, but the viewport's size has changed, so the bar
        // ranges must follow it.
        updateScrollBars();
        break;
    }
}

void PageView::updateScrollBars()
{
    const QSizeF page = pageSize() * m_zoom;
    const QSize view = viewport()->size();
    // The range covers only what is larger than the viewport, and is 0 when the sheet with its
    // margins fits.
    const int width = qFloor(page.width()) + 2 * margin;
    const int height = qFloor(page.height()) + 2 * margin;
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void PageView::paintEvent(QPaintEvent*)
{
    if (!m_doc || m_page < 1)
        return;
    const QSizeF size = pageSize() * m_zoom;
    const QSize view = viewport()->size();
    // A page narrower than the window sits in its middle.
    const qreal x = size.width() + 2 * margin < view.width() ? (view.width() - size.width()) / 2.0
                                                             : margin - horizontalScrollBar()->value();
    // Vertically the sheet always starts one margin down and moves up with the bar.
    const qreal y = margin - verticalScrollBar()->value();
    const QRectF sheet(QPointF(x, y), size);
    QPainter painter(viewport());
    // The shadow is filled before the sheet, so only 3-pixel strips to the right and below stay
    // visible.
    painter.fillRect(sheet.translated(3, 3), palette().shadow());
    painter.fillRect(sheet, Qt::white);
    painter.setClipRect(sheet);
    paintPage(painter, *m_doc, m_page - 1, sheet);
    m_drawn.insert(m_page);
}

void PageView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The base class resizes first, because the fit reads the new viewport size.
    applyFit();
}

void PageView::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
        setCurrentPage(m_page + 1);
        break;
    case Qt::Key_PageUp:
        setCurrentPage(m_page - 1);
        break;
    case Qt::Key_Home:
        setCurrentPage(1);
        break;
    case Qt::Key_End:
        setCurrentPage(pageCount());
        break;
    default:
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    // Only the page keys are accepted here; every other key has already gone to the base class,
    // which scrolls.
    e->accept();
}

// At the foot of a page the wheel goes on to the next one, at its head back
// to the end of the one before.
void PageView::wheelEvent(QWheelEvent* e)
{
    QScrollBar* bar = verticalScrollBar();
    const int delta = e->angleDelta().y();
    // On the last page this test fails, and the wheel scrolls as usual.
    if (delta < 0 && bar->value() == bar->maximum() && m_page < pageCount()) {
        setCurrentPage(m_page + 1);
        e->accept();
        return;
    }
    if (delta > 0 && bar->value() == bar->minimum() && m_page > 1) {
        setCurrentPage(m_page - 1);
        // setCurrentPage has just set the bar to 0, so this moves it to the foot of the page
        // before. Every page is the same size, so the bar's range is still right.
        bar->setValue(bar->maximum());
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

} // namespace orv::report
