#pragma once

// The pages of a laid-out report on screen, one at a time. A page is drawn
// only when it is shown, so a document of thousands of pages opens as fast
// as one of ten. The view zooms (by a factor, to the window's width or to
// the whole page) and scrolls within the page; PageUp and PageDown, Home
// and End, and the wheel at the page's edge turn the pages.

#include "platform/report/Layout.h"

#include <QAbstractScrollArea>
#include <QList>

#include <set>

namespace orv::report {

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // The pages to show, from the first; the document outlives its showing.
    void setDocument(const Document* doc);

    int currentPage() const { return m_page; } // 1-based; 0 without pages
    int pageCount() const { return m_doc ? m_doc->pageCount() : 0; }
    void setCurrentPage(int page);

    // 1 shows a page at its printed size.
    qreal zoomFactor() const { return m_zoom; }
    void zoomIn(qreal factor);
    void zoomOut(qreal factor);
    void fitToWidth();
    void fitInView();

    // The pages drawn so far (1-based, in order), for telling what showing
    // the document cost.
    QList<int> drawnPages() const { return QList<int>(m_drawn.begin(), m_drawn.end()); }

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    enum class Fit { None, Width, Page };

    QSizeF pageSize() const; // at zoom 1, in device-independent pixels
    void setZoom(qreal zoom, Fit fit);
    void applyFit();
    void updateScrollBars();

    const Document* m_doc = nullptr;
    int m_page = 0;
    qreal m_zoom = 1.0;
    Fit m_fit = Fit::Width;
    std::set<int> m_drawn;
};

} // namespace orv::report
