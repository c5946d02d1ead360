#include "platform/ui/PastedText.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace orv::ui {

namespace {

// A one-line box takes a line break as a blank and drops one that ends
// what it takes (TextBox.cpp): text of line breaks alone brings it nothing.
bool nothingForOneLine(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); });
}

class OnlyText final : public QObject {
public:
    explicit OnlyText(QLineEdit* line) : QObject(line), m_line(line)
    {
        line->installEventFilter(this);
        // An editable combo takes the keys itself and hands them to its
        // line past the line's filters.
        auto* combo = qobject_cast<QComboBox*>(line->parentWidget());
        m_keys = combo && combo->lineEdit() == line ? static_cast<QWidget*>(combo) : line;
        if (m_keys != line)
            m_keys->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_line && !(watched == m_keys && e->type() == QEvent::KeyPress))
            return false;
        if (e->type() == QEvent::ContextMenu && !m_line->isReadOnly()) {
            showLineMenu(m_line, static_cast<QContextMenuEvent*>(e), [line = m_line] { line->paste(); });
            return true;
        }
        if (!bringsNoText(m_line, e))
            return false;
        // A drag refused; a key or a click taken, so that no other control
        // acts on it either.
        const bool drag = e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove || e->type() == QEvent::Drop;
        e->setAccepted(!drag);
        return true;
    }

private:
    QLineEdit* m_line;
    QWidget* m_keys; // where the keys typed into the line come
};

} // namespace

QString pastedText(const QMimeData* data)
{
    if (!data)
        return {};
    // Qt reads a list of files as the text of its addresses: only a text of
    // the data's own counts.
    const QStringList formats = data->formats();
    const bool plain = std::any_of(formats.cbegin(), formats.cend(), [](const QString& f) {
        return f == QLatin1String("text/plain") || f.startsWith(QLatin1String("text/plain;"));
    });
    return plain ? data->text() : QString();
}

QString clipboardText(QClipboard::Mode mode)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? pastedText(clipboard->mimeData(mode)) : QString();
}

bool bringsNoText(const QLineEdit* line, const QEvent* e)
{
    if (line->isReadOnly())
        return false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    switch (e->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(e);
        if (!key->matches(QKeySequence::Paste))
            return false;
        // Ctrl+Shift+Insert pastes the selection where the desktop keeps one.
        const bool fromSelection = key->key() == Qt::Key_Insert
                                   && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                                   && clipboard->supportsSelection();
        return nothingForOneLine(clipboardText(fromSelection ? QClipboard::Selection : QClipboard::Clipboard));
    }
    case QEvent::MouseButtonRelease:
        return static_cast<const QMouseEvent*>(e)->button() == Qt::MiddleButton && clipboard->supportsSelection()
               && nothingForOneLine(clipboardText(QClipboard::Selection));
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return nothingForOneLine(pastedText(static_cast<const QDropEvent*>(e)->mimeData()));
    default:
        return false;
    }
}

void showLineMenu(QLineEdit* line, const QContextMenuEvent* e, const std::function<void()>& paste)
{
    QMenu* menu = line->createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste, known by the caption Qt gives it, whatever follows
    // the tab (its keys).
    const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteCaption)
            continue;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        action->setEnabled(action->isEnabled() && !nothingForOneLine(clipboardText()));
        QObject::connect(action, &QAction::triggered, line, [paste] {
            // The clipboard may have changed while the menu was open.
            if (!nothingForOneLine(clipboardText()))
                paste();
        });
    }
    menu->popup(e->globalPos());
}

void takeOnlyText(QLineEdit* line)
{
    if (line)
        new OnlyText(line);
}

} // namespace orv::ui
