#pragma once

// A progress bar of a window's own: a minimum, a maximum and a value
// that may have a fraction (a percentage of items done), no text.

#include <QProgressBar>

namespace orv::ui {

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(const QString& name = {}, QWidget* parent = nullptr);

    double min() const { return m_min; }
    double max() const { return m_max; }
    double value() const { return m_value; }
    // The bar shows a maximum not above the minimum as minimum + 1.
    void setMin(double min);
    void setMax(double max);
    // Held between the minimum and the maximum.
    void setValue(double value);

private:
    double top() const { return m_max > m_min ? m_max : m_min + 1; }
    void updateBar();

    double m_min = 0;
    double m_max = 100;
    double m_value = 0;
};

} // namespace orv::ui
