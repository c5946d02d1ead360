#pragma once

// Launching a report: every window that prints does it the same way. It
// names the report, gives its rows (a query of a database, flat or grouped
// by some of its columns, or rows it built), the title, the text boxes it
// binds to other columns, and whether the preview is modal. The rows are
// read and laid out before any window opens; a failure of the database or
// of the report is shown in a message box and opens no preview.
//
// Each launch starts from the registered definition: nothing of an earlier
// launch carries over. A report has one preview window; a launch while it
// is open shows the new pages in it.

#include "platform/report/Layout.h"
#include "platform/report/ReportData.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace orv::db {
class Database;
}

namespace orv::report {

class ReportPreview;

// Binds a text box or counter of a section to a column; the data member
// names the child rows of a grouped source ("cmdGroup"), empty the group's
// own columns.
struct Rebind {
    QString section;
    QString control;
    QString dataMember;
    QString dataField;
};

struct ReportRequest {
    QString report;              // the definition's name (case ignored)
    QString title;               // printed by "%i"; may hold CR LF
    std::vector<Rebind> rebinds; // applied in order
    bool modal = false;
};

// The registered definition with the request's rebinds applied. Throws
// ReportError for an unknown report, section or control.
Definition boundDefinition(const ReportRequest& request);

// Shows the report over the rows of `sql` (Jet dialect, `params` bound),
// grouped by `groupBy` when given. True when the preview opened.
bool showDataReport(const ReportRequest& request, db::Database& db, const QString& sql,
                    const QVariantList& params = {}, const QStringList& groupBy = {});
// Shows the report over rows the caller built.
bool showDataReport(const ReportRequest& request, SharedData rows);
// Shows the report over rows the caller reads under the busy box, telling
// their count as ReportData::fromQuery does (a reader that completes the
// rows of a query with values worked out from them).
using ReadRows = std::function<SharedData(const ReadProgress&)>;
bool showDataReport(const ReportRequest& request, const ReadRows& read);

// The preview window of a report while it is open; null otherwise.
ReportPreview* openPreview(const QString& report);

} // namespace orv::report
