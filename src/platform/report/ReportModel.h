#pragma once

// A banded report definition as plain data: the report, its sections in
// their fixed order, and the controls of each section. Every position and
// size is in twips (1/1440 inch); fonts are in points. Definitions carry no
// procedures: the layout reads them, the launch rebinds text boxes on a copy.

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <stdexcept>
#include <vector>

namespace orv::report {

using Twips = int;

// A failure of a report itself (unknown report, section, control or column,
// a definition that does not read). `what()` is a Portuguese text fit to
// show the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message);
    QString message() const;
};

// In the order sections print; a definition lists them in this order.
// One byte each: every printed item carries its section and alignment.
enum class SectionKind : quint8 { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

enum class ControlKind { Label, TextBox, RowCount, Line, Shape };

enum class Alignment : quint8 { Left, Centre, Right };

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;

    // Font sizes are whole twips in every report (8.25 pt = 165).
    Twips twips() const { return static_cast<Twips>(pointSize * 20.0 + 0.5); }
    bool operator==(const FontSpec& o) const
    {
        return family == o.family && pointSize == o.pointSize && bold == o.bold && italic == o.italic;
    }
    bool operator!=(const FontSpec& o) const { return !(*this == o); }

    // "Arial 8.25", "Times New Roman 20.25 bold italic"; throws ReportError.
    static FontSpec parse(const QString& text);
};

struct Control {
    ControlKind kind = ControlKind::Label;
    QString name;
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
    QString caption;    // label; may hold "%i", "%p", "%P"
    QString dataField;  // text box, row count: a column name (case ignored)
    QString dataMember; // empty, or the child rows of a grouped source
    Alignment alignment = Alignment::Left;
    bool canGrow = false;
    // A key (a process number, a dispatch code) is never cut: where its box
    // cannot hold it, it grows as a control that can grow would.
    bool key = false;
    bool visible = true;
    std::optional<FontSpec> font; // none: the report font
    QColor foreColor = Qt::black; // text, lines
    QColor backColor = Qt::black; // shapes
    QColor borderColor = Qt::black;
    QString format; // empty: general; else a date pattern such as "dd/MM/yyyy"

    Twips bottom() const { return top + height; }
};

struct Section {
    SectionKind kind = SectionKind::Detail;
    QString name;
    Twips height = 0;
    bool keepTogether = false;
    bool newPageBefore = false;
    std::vector<Control> controls;

    // Case ignored; null when absent.
    Control* findControl(const QString& controlName);
    const Control* findControl(const QString& controlName) const;
};

struct Margins {
    Twips left = 0;
    Twips right = 0;
    Twips top = 0;
    Twips bottom = 0;
};

struct Definition {
    QString name;
    QString previewCaption;
    Twips reportWidth = 0;
    Margins margins;
    FontSpec reportFont;
    QString dataMember; // the parent rows' member, where a report names one
    std::vector<Section> sections;

    // Case ignored; null when absent.
    Section* findSection(const QString& sectionName);
    const Section* findSection(const QString& sectionName) const;
    const Section* sectionOf(SectionKind kind) const;
    bool hasGroupSections() const;
};

// Names compare without regard to case, accents significant.
bool sameName(const QString& a, const QString& b);

} // namespace orv::report
