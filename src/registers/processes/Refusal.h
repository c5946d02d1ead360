#pragma once

#include <QString>

namespace orv::processes {

// A refusal of a register's checks before it writes: the warning to show and
// the object name of the box that takes the focus (none when empty).
struct Refusal {
    QString message;
    QString focus;
};

} // namespace orv::processes
