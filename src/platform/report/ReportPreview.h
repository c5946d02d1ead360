#pragma once

// The preview window of a report: its pages, zoom, previous and next page,
// printing through the system's print dialog, and saving a PDF file through
// the save dialog. The window owns its laid-out pages and its rows, so it
// stays valid after the window that launched it closed its query. A page is
// drawn when it is shown: the page count and the first page show at once.

#include "platform/report/Layout.h"
#include "platform/report/ReportData.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;

namespace orv::ui {
class ProgressBox;
}

namespace orv::report {

class PageView;

// Asks the user for the printer and what to print, on `printer`; true to
// print. The real one is the system's print dialog; tests install another.
using PrintDialogHook = std::function<bool(QPrinter& printer, int pageCount, QWidget* parent)>;
void setPrintDialogHook(PrintDialogHook hook); // empty: the system's dialog

class ReportPreview : public orv::ui::Form {
    Q_OBJECT
public:
    // A window named after the report.
    explicit ReportPreview(const QString& reportName, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Shows `doc` from its first page; `rows` are kept with it.
    void setDocument(Document doc, SharedData rows);
    const Document& document() const { return m_document; }

    int currentPage() const; // 1-based
    int pageCount() const { return m_document.pageCount(); }
    PageView* view() const { return m_view; }

    void nextPage();
    void previousPage();
    void print();
    void savePdf();

protected:
    void showEvent(QShowEvent* e) override;
    void onQueryUnload(bool& cancel, orv::ui::UnloadMode mode) override;

private:
    void updateControls();
    void keepTheBarWhole();
    std::unique_ptr<orv::ui::ProgressBox> busyBox();

    Document m_document;
    SharedData m_rows;
    PageView* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    bool m_sized = false;
    bool m_working = false; // printing or writing a PDF
};

} // namespace orv::report
