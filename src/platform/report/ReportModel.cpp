/*
 * Implements the report model's error type, font parsing and lookups. ReportError stores its
 * message as the runtime_error text (toStdString in, fromStdString out), so message() gives back
 * what the constructor took. The find functions search sections and controls with sameName, case
 * ignored, and return the first match or null. Their const overloads forward to the non-const
 * search.
 */
#include "platform/report/ReportModel.h"

#include <QStringList>

#include <algorithm>

namespace orv::report {

ReportError::ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString ReportError::message() const
{
    return QString::fromStdString(what());
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

FontSpec FontSpec::parse(const QString& text)
{
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    FontSpec font;
    QStringList family;
    int i = 0;
    bool sized = false;
    // Every word before the first number is the family, the number is the size, and only "bold" or
    // "italic" (exact case) may follow it; any other word clears `sized`, so the text is rejected.
    // Example: "Times New Roman 20.25 bold" gives family "Times New Roman", 20.25 pt, bold.
    for (; i < words.size(); ++i) {
        bool number = false;
        const double size = words[i].toDouble(&number);
        if (number) {
            font.pointSize = size;
            sized = size > 0;
            ++i;
            break;
        }
        family << words[i];
    }
    for (; i < words.size(); ++i) {
        if (words[i] == QLatin1String("bold"))
            font.bold = true;
        else if (words[i] == QLatin1String("italic"))
            font.italic = true;
        else
            sized = false;
    }
    // Throws for text with no family, no number, a size of zero or less, or an unknown word after
    // the size; "Arial" alone has no size and throws.
    if (family.isEmpty() || !sized)
        throw ReportError(QStringLiteral("Fonte inválida na definição do relatório: \"%1\".").arg(text));
    font.family = family.join(u' ');
    return font;
}

Control* Section::findControl(const QString& controlName)
{
    const auto it = std::find_if(controls.begin(), controls.end(),
                                 [&](const Control& c) { return sameName(c.name, controlName); });
    return it == controls.end() ? nullptr : &*it;
}

const Control* Section::findControl(const QString& controlName) const
{
    return const_cast<Section*>(this)->findControl(controlName);
}

Section* Definition::findSection(const QString& sectionName)
{
    const auto it = std::find_if(sections.begin(), sections.end(),
                                 [&](const Section& s) { return sameName(s.name, sectionName); });
    return it == sections.end() ? nullptr : &*it;
}

const Section* Definition::findSection(const QString& sectionName) const
{
    return const_cast<Definition*>(this)->findSection(sectionName);
}

const Section* Definition::sectionOf(SectionKind kind) const
{
    const auto it = std::find_if(sections.begin(), sections.end(), [&](const Section& s) { return s.kind == kind; });
    return it == sections.end() ? nullptr : &*it;
}

bool Definition::hasGroupSections() const
{
    // One group header or one group footer alone is enough to count.
    return sectionOf(SectionKind::GroupHeader) || sectionOf(SectionKind::GroupFooter);
}

} // namespace orv::report
