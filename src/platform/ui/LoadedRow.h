#pragma once

// The row a register window shows, as the window read it. The window hands
// it to its save and delete, which write only over that row unchanged (see
// platform/db/RowImage.h); when another workstation changed or deleted the
// row meanwhile, nothing was written, and the window tells the user and shows
// the row as it now is, so that no one's change is overwritten blindly; what
// the user typed is kept over it (see ShownValues.h).

#include "platform/db/RowImage.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ShownValues.h"

#include <functional>
#include <optional>

namespace orv::ui {

class LoadedRow {
public:
    void keep(const db::RowImage& image) { m_image = image; }
    void forget()
    {
        m_image.reset();
        m_shown.forget();
    }
    // The window has filled its boxes from the row kept: what they show is
    // what the user's edits are told from.
    void shown(QWidget* window) { m_shown.take(window); }
    bool isKept() const { return m_image.has_value(); }
    // The row as read; call only while one is kept.
    const db::RowImage& image() const { return *m_image; }

    // A save or delete found the row changed or gone and wrote nothing: the
    // user is told under the action's title, then `reload` shows the row as
    // it now is (or an empty window when it is gone), with the user's own
    // edits kept over it.
    void refused(const QString& title, const std::function<void()>& reload)
    {
        const QVariant rowid = m_image ? m_image->rowid : QVariant();
        m_image.reset();
        msgBox(db::rowChangedMessage(), Buttons::Ok, Icon::Exclamation, title);
        // Edits go back only over the same row: a window that shows another
        // in its place keeps none of them in its boxes.
        m_shown.reloadKeepingEdits(
            [this, &reload, &rowid] {
                reload();
                return isKept() && m_image->rowid == rowid;
            },
            title);
    }

private:
    std::optional<db::RowImage> m_image;
    ShownValues m_shown;
};

} // namespace orv::ui
