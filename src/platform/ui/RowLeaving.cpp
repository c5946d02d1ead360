#include "platform/ui/RowLeaving.h"

#include <cstddef>

namespace orv::ui {

bool leavesRow(int row, const RowDestination& to)
{
    switch (to.kind) {
    case RowDestination::Cell:
        return to.row != row;
    case RowDestination::Elsewhere:
        // A box or a popup over the window comes and goes; the row is still
        // the one the user works in.
        return false;
    case RowDestination::BelowRows:
    case RowDestination::RowEnd:
    case RowDestination::OtherControl:
    case RowDestination::WindowClosed:
        return true;
    }
    return true;
}

int enterTarget(const std::vector<bool>& typable, int from)
{
    for (int c = from + 1; c < int(typable.size()); ++c) {
        if (typable[std::size_t(c)])
            return c;
    }
    return -1;
}

int firstTypable(const std::vector<bool>& typable) { return enterTarget(typable, -1); }

} // namespace orv::ui
