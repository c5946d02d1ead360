#include "platform/ui/ListFit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemDelegate>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace orv::ui {

namespace {

// The rows of an editable combo's list are as tall as the font, and the
// accents over capitals (Ã, Á, Â, É) reach above the font's ascent: the row
// then cuts them. This delegate paints as the combo's own and gives each row
// room for them, above and below the centred text, plus a pixel each side.
class AccentRoomDelegate : public QItemDelegate {
public:
    using QItemDelegate::QItemDelegate;

    static int rowHeight(const QFont& font)
    {
        const QFontMetrics metrics(font);
        const QRect glyphs = metrics.tightBoundingRect(QStringLiteral("ÃÁÂÉÇ"));
        const int overshoot =
            std::max({0, -glyphs.top() - metrics.ascent(), glyphs.bottom() - metrics.descent()});
        return metrics.height() + 2 * (overshoot + 1);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize size = QItemDelegate::sizeHint(option, index);
        return {size.width(), std::max(size.height(), rowHeight(option.font))};
    }
};

} // namespace

void fitListToEntries(QComboBox* combo)
{
    QAbstractItemView* list = combo->view();
    // Qt gives an editable combo a delegate of its own each time it is made
    // editable; a list-only one draws its rows as menu entries, tall enough.
    if (combo->isEditable() && !dynamic_cast<AccentRoomDelegate*>(combo->itemDelegate()))
        combo->setItemDelegate(new AccentRoomDelegate(combo));
    list->setTextElideMode(Qt::ElideRight);
    const int widest = list->sizeHintForColumn(combo->modelColumn()) + 2 * list->frameWidth()
        + list->verticalScrollBar()->sizeHint().width();
    const QScreen* screen = combo->screen();
    const int room = screen ? screen->availableGeometry().width() : widest;
    list->setMinimumWidth(std::min(widest, room));
}

} // namespace orv::ui
