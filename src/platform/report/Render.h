#pragma once

// One paint function draws a laid-out page on any device: the preview, a
// printer and a PDF file. It maps the page's twips onto the target and never
// changes the page, so a page can be painted any number of times.

#include "platform/report/Layout.h"

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace orv::report {

// Draws page `index` of `doc` scaled uniformly into `target` (device
// coordinates of `painter`), top left aligned.
void paintPage(QPainter& painter, const Document& doc, int index, const QRectF& target);

// Told before each page is painted: its place in the run (from 1) and how
// many pages the run has. False stops the run before that page.
using PageProgress = std::function<bool(int page, int count)>;

enum class PaintEnd { Done, Cancelled, Failed };

// Every page of `doc`, or the printer's page range when one was chosen, on
// A4 paper or whatever paper the printer has (scaled to fit). False when
// the printer cannot be painted on.
bool printDocument(const Document& doc, QPrinter& printer);

// The same, telling `progress` of each page. Nothing reaches the printer or
// the printer's output file until the last page is painted: the pages are
// spooled (a file output beside its file, renamed over it at the end), so a
// run stopped by `progress` prints nothing and leaves no file.
PaintEnd printPages(const Document& doc, QPrinter& printer, const PageProgress& progress);

// Hands a finished spool (a PDF) to the printer `printer` names; false
// when it could not. The real one sends it through CUPS; tests install
// another.
using PrintDelivery = std::function<bool(QPrinter& printer, const QString& spool)>;
void setPrintDelivery(PrintDelivery delivery); // empty: CUPS

// Writes `doc` as an A4 PDF file at `path`. Throws ReportError when the
// file cannot be written.
void writePdf(const Document& doc, const QString& path);

// The same, telling `progress` of each page. The file is written beside
// `path` and takes its name only when whole: false, with no file made and
// an earlier file at `path` left as it was, when `progress` stopped it.
bool writePdf(const Document& doc, const QString& path, const PageProgress& progress);

} // namespace orv::report
