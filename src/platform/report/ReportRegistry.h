#pragma once

// Report definitions are data: one JSON file per report, carried inside the
// program as a resource under ":/reports/". The registry reads them all at
// its first use and finds a report by name without regard to case, so a
// window prints a report that another subsystem defines without depending
// on it.
//
// The file form: {"name", "caption", "width", "margins": [left, right, top,
// bottom], "font": "Arial 8.25", "member" (optional), "sections": [...]}; a
// section: {"kind": "reportHeader" | "pageHeader" | "groupHeader" | "detail"
// | "groupFooter" | "pageFooter" | "reportFooter", "name", "height",
// "keepTogether", "newPageBefore", "controls": [...]}; a control: {"name",
// "kind": "label" | "textBox" | "rowCount" | "line" | "shape", "rect":
// [left, top, width, height], "caption", "field", "member", "align": "left"
// | "centre" | "right", "canGrow", "key", "visible", "font", "color", "back",
// "border", "format"}. Colours are written as stored, "&H800000&"
// (blue-green-red).

#include "platform/report/ReportModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace orv::report {

// Reads one definition; throws ReportError naming `origin` when it is not a
// well-formed definition.
Definition parseDefinition(const QByteArray& json, const QString& origin);

class ReportRegistry {
public:
    // The registry of the program, filled from ":/reports/" at first use.
    static ReportRegistry& instance();

    // Case ignored; null when no report has that name.
    const Definition* find(const QString& name) const;
    QStringList names() const;

    // Adds a definition (tests, and the resource reader). Throws ReportError
    // when another report has the name.
    void add(Definition definition);
    // Reads every "*.json" of `folder`; throws ReportError on the first bad one.
    void addFolder(const QString& folder);

private:
    std::map<QString, Definition> m_definitions; // by folded name
};

// Shorthand: ReportRegistry::instance().find(name).
const Definition* findReport(const QString& name);

} // namespace orv::report
