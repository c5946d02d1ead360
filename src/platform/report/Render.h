#pragma once

// One paint function draws a laid-out page on any device: the preview, a
// printer and a PDF file. It maps the page's twips onto the target and never
// changes the page, so a page can be painted any number of times.

#include "platform/report/Layout.h"

#include <QRectF>
#include <QString>

class QPainter;
class QPrinter;

namespace orv::report {

// Draws page `index` of `doc` scaled uniformly into `target` (device
// coordinates of `painter`), top left aligned.
void paintPage(QPainter& painter, const Document& doc, int index, const QRectF& target);

// Every page of `doc`, or the printer's page range when one was chosen, on
// A4 paper or whatever paper the printer has (scaled to fit). False when
// the printer cannot be painted on.
bool printDocument(const Document& doc, QPrinter& printer);

// Writes `doc` as an A4 PDF file at `path`. Throws ReportError when the
// file cannot be written.
void writePdf(const Document& doc, const QString& path);

} // namespace orv::report
