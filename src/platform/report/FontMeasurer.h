#pragma once

// The fonts reports print with, and the measurer that breaks their text.
//
// Arial and Times New Roman are the metric-compatible Liberation Sans and
// Liberation Serif, loaded from their files rather than left to the system's
// substitution, so a page breaks at the same row on every machine.
// Text is measured once, on one fixed high-resolution reference device
// (never the screen), at the font's size in twips.

#include "platform/report/Layout.h"

#include <QFont>
#include <QHash>

#include <memory>

namespace orv::report {

// The Qt font for a report font, sized in twips (as a pixel size: a page is
// drawn in a twips coordinate system).
QFont reportQFont(const FontSpec& font);

class FontMeasurer final : public Measurer {
public:
    FontMeasurer();
    ~FontMeasurer() override;

    Twips lineHeight(const FontSpec& font) const override;
    Twips ascent(const FontSpec& font) const override;
    TextLines breakLines(const FontSpec& font, Twips width, const QString& text, int maxLines) const override;
    TextLines withEllipsis(const FontSpec& font, Twips width, const QString& text) const override;

private:
    struct Metrics;
    const Metrics& metrics(const FontSpec& font) const;
    mutable std::vector<std::unique_ptr<Metrics>> m_metrics;
};

} // namespace orv::report
