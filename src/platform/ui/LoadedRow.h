#pragma once

// The row a register window shows, as the window read it. The window hands
// it to its save and delete, which write only over that row unchanged (see
// platform/db/RowImage.h); when another workstation changed or deleted the
// row meanwhile, nothing was written, and the window tells the user and shows
// the row as it now is, so that no one's change is overwritten blindly.

#include "platform/db/RowImage.h"
#include "platform/ui/MessageService.h"

#include <functional>
#include <optional>

namespace orv::ui {

class LoadedRow {
public:
    void keep(const db::RowImage& image) { m_image = image; }
    void forget() { m_image.reset(); }
    bool isKept() const { return m_image.has_value(); }
    // The row as read; call only while one is kept.
    const db::RowImage& image() const { return *m_image; }

    // A save or delete found the row changed or gone and wrote nothing: the
    // user is told under the action's title, then `reload` shows the row as
    // it now is (or an empty window when it is gone).
    void refused(const QString& title, const std::function<void()>& reload)
    {
        forget();
        msgBox(db::rowChangedMessage(), Buttons::Ok, Icon::Exclamation, title);
        reload();
    }

private:
    std::optional<db::RowImage> m_image;
};

} // namespace orv::ui
