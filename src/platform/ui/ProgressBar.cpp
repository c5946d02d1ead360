/*
 * Keeps its own double minimum, maximum and value, and maps them onto Qt's integer range of 0 to
 * steps; each setter clamps the value again and redraws through updateBar.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace orv::ui {

namespace {

// Steps of the Qt bar, fine enough for a fractional value.
constexpr int steps = 10000;

} // namespace

ProgressBar::ProgressBar(const QString& name, QWidget* parent)
    : QProgressBar(parent)
{
    setObjectName(name);
    setTextVisible(false);
    QProgressBar::setRange(0, steps);
    updateBar();
}

void ProgressBar::setMin(double min)
{
    m_min = min;
    setValue(m_value);
}

void ProgressBar::setMax(double max)
{
    m_max = max;
    setValue(m_value);
}

void ProgressBar::setValue(double value)
{
    m_value = std::clamp(value, m_min, top());
    updateBar();
}

void ProgressBar::updateBar()
{
    // For example, min 0, max 200 and value 50 give 0.25 × 10000 = 2500; top() keeps the divisor
    // at 1 or more when the maximum is not above the minimum.
    QProgressBar::setValue(int(std::lround((m_value - m_min) / (top() - m_min) * steps)));
}

} // namespace orv::ui
