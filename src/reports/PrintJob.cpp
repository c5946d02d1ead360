/*
 * Copies a job's report, title and bindings into a platform report request with the modal flag,
 * then launches it with the job's query, values and grouping.
 */
#include "reports/PrintJob.h"

#include "platform/report/ReportLaunch.h"

namespace orv::reports {

bool printJob(const ReportJob& job, db::Database& db, bool modal)
{
    report::ReportRequest request;
    request.report = job.report;
    request.title = job.title;
    request.modal = modal;
    for (const Binding& b : job.rebinds)
        request.rebinds.push_back({b.section, b.control, b.member, b.field});
    return report::showDataReport(request, db, job.sql, job.params, job.groupBy);
}

} // namespace orv::reports
