#pragma once

// When a counter that a long run shows is worth redrawing: the first and the
// last value always, the others at most once per interval. Redrawing the
// window for each of a gazette issue's thousands of items took ten times
// the run's own work, and no eye follows a count that fast.

#include <QElapsedTimer>

#include <chrono>

namespace orv::ui {

class RedrawPace {
public:
    explicit RedrawPace(std::chrono::milliseconds interval = std::chrono::milliseconds(50)) : m_interval(interval) {}

    bool due(bool last = false)
    {
        if (!m_clock.isValid() || last || m_clock.elapsed() >= m_interval.count()) {
            m_clock.start();
            return true;
        }
        return false;
    }

private:
    std::chrono::milliseconds m_interval;
    QElapsedTimer m_clock;
};

} // namespace orv::ui
