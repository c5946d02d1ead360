#include "platform/ui/PlainTextBox.h"

#include "platform/ui/PastedText.h"

#include <QDropEvent>

namespace orv::ui {

PlainTextBox::PlainTextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return !pastedText(source).isEmpty();
}

void PlainTextBox::insertFromMimeData(const QMimeData* source)
{
    // Qt's own insertion ends the program on data of no format, as an
    // empty clipboard gives.
    if (pastedText(source).isEmpty())
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void PlainTextBox::dropEvent(QDropEvent* e)
{
    // Refused as it came, a drop of no text leaves the cursor and the
    // selection where they were.
    if (pastedText(e->mimeData()).isEmpty()) {
        e->ignore();
        return;
    }
    QPlainTextEdit::dropEvent(e);
}

} // namespace orv::ui
