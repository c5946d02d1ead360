#include "platform/ui/MessageService.h"

#include "platform/ui/HeldKeys.h"
#include "platform/ui/ScreenRoom.h"
#include "platform/ui/WindowInUse.h"

#include <QApplication>
#include <QFontMetrics>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScopeGuard>
#include <QSpacerItem>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace orv::ui {

namespace {

// A box is as wide as its title needs, so the title bar shows it whole
// ("Inclusão Clientes", not "Inclu… entes"): the title's own width in the
// title bar's font, and room for the bar's icon and buttons. QMessageBox
// sizes itself from its text alone, so the width goes in as a spacer.
void keepTitleWhole(QMessageBox& box)
{
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int barRoom = 4 * metrics.height() + 2 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int wanted = metrics.horizontalAdvance(box.windowTitle()) + barRoom;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
    // The box fixes its size when it handles the layout's request, which
    // the spacer only posts: on a busy machine a box already on screen
    // would be drawn, and read, at its narrow size until then.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(&box, &request);
}

int g_answerPause = 500;

// A box the user has not seen takes no answer. Keys and clicks that began
// before it showed are still on their way when it shows (a person types
// ahead of the screen), and keys that go on at typing pace are typing, not
// an answer: a key answers only when pressed afresh a pause after the box
// showed and after the key before it; a click, a pause after the box
// showed. A key held down (since before the box, or since a press the box
// dropped) answers nothing however long it repeats, until it is let go and
// pressed again (HeldKeys.h). What is not taken is dropped, and the box
// says so, so that the user knows to type it again; the release of a key
// dropped is dropped with it.
//
// Keys pressed in the box's text (moving, selecting, copying it) answer
// nothing and are no typing ahead: the focus is on a button when the box
// shows, so only a user who went into the text types there. They reach the
// text whenever they come. Those the text leaves go on to the box, where
// they may answer it (Enter, Esc, a button's letter), and are judged there
// as any key on the box; Tab, which leaves the text for a button, is judged
// at once.
class UnseenInputGate final : public QObject {
public:
    UnseenInputGate(QMessageBox& box, const QWidget* text) : m_box(box), m_text(text)
    {
        m_shown.start();
        m_lastKey.start();
        qApp->installEventFilter(this);
    }
    ~UnseenInputGate() override { qApp->removeEventFilter(this); }
    UnseenInputGate(const UnseenInputGate&) = delete;
    UnseenInputGate& operator=(const UnseenInputGate&) = delete;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Widgets only (a window's own copy of the event goes on to them),
        // and a key where it is first delivered (not again as it travels up
        // to the parents of a widget that ignored it).
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != &m_box)
            return false;
        switch (e->type()) {
        case QEvent::Show:
            if (w == &m_box) {
                m_shown.restart();
                m_lastKey.restart();
            }
            return false;
        case QEvent::KeyPress: {
            const auto* press = static_cast<QKeyEvent*>(e);
            if (!isFirstDelivery(w)) {
                // A key the text left, on its way to the box.
                if (w == m_text || !m_inText.is(press))
                    return false;
                const Verdict verdict = m_inText.verdict;
                m_inText = {};
                return judge(press->key(), verdict);
            }
            m_inText = {};
            if (isModifier(press->key()))
                return false;
            const Verdict verdict = verdictOn(press);
            if (w == m_text && !leavesTheText(press)) {
                m_inText = {press, press->key(), press->timestamp(), verdict};
                return false;
            }
            return judge(press->key(), verdict);
        }
        case QEvent::Shortcut:
            return judge(0, verdictOn(nullptr));
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(e);
            if (!isFirstDelivery(w))
                return false;
            return key->isAutoRepeat() ? m_dropped.contains(key->key()) : m_dropped.removeOne(key->key());
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m_shown.elapsed() >= g_answerPause)
                return false;
            m_pressDropped = true;
            tellDropped();
            return true;
        case QEvent::MouseButtonRelease:
            if (!m_pressDropped)
                return false;
            m_pressDropped = false;
            return true;
        default:
            return false;
        }
    }

private:
    // Whether a key comes too soon to be an answer, and whether it is a
    // key typed (a held key's repeats are none), as it was when pressed.
    struct Verdict {
        bool unseen = false;
        bool typed = false;
    };
    // A press the text was given, until it takes it or leaves it.
    struct PressInText {
        const QKeyEvent* event = nullptr;
        int key = 0;
        quint64 timestamp = 0;
        Verdict verdict;
        bool is(const QKeyEvent* e) const
        {
            return event && e == event && e->key() == key && e->timestamp() == timestamp;
        }
    };

    // Keys go first to the widget with the focus (the box itself when none
    // of its widgets has it).
    bool isFirstDelivery(const QWidget* w) const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == &m_box ? w == focus : w == &m_box;
    }
    static bool isModifier(int key)
    {
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
            || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
    }
    // Tab and Shift+Tab take the focus from the text to a button, before the
    // text sees them.
    static bool leavesTheText(const QKeyEvent* press)
    {
        const bool tab = press->key() == Qt::Key_Tab || press->key() == Qt::Key_Backtab;
        return tab && !(press->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
    Verdict verdictOn(const QKeyEvent* press) const
    {
        // A held key's repeats are no keys typed: they leave the pause
        // after the last key where it was.
        const bool held = press && !isFreshPress(press);
        return {held || m_shown.elapsed() < g_answerPause || m_lastKey.elapsed() < g_answerPause, !held};
    }
    bool judge(int key, Verdict verdict)
    {
        if (verdict.typed)
            m_lastKey.restart();
        if (!verdict.unseen)
            return false;
        if (key != 0 && !m_dropped.contains(key))
            m_dropped.append(key);
        tellDropped();
        return true;
    }
    void tellDropped()
    {
        if (!m_box.informativeText().isEmpty())
            return;
        m_box.setInformativeText(QStringLiteral("O que foi digitado antes de ler esta mensagem foi descartado."));
        // The informative text lays the box out anew, without the title's room.
        keepTitleWhole(m_box);
    }

    QMessageBox& m_box;
    const QWidget* m_text;
    QElapsedTimer m_shown;
    QElapsedTimer m_lastKey;
    PressInText m_inText;
    QList<int> m_dropped;
    bool m_pressDropped = false;
};

// A box whose text holds lines to be read and copied whole (commands to
// type) shows its text in a read-only text area in the place of its label:
// those lines never wrap, the others wrap as a box's text does. The area is
// as wide as its widest whole line where the screen has room for the box,
// and scrolls where it has not; its text is selected with the mouse or the
// keys and copied, a line at a time (three clicks) or whole.
class WholeLinesBox final : public QMessageBox {
public:
    explicit WholeLinesBox(QWidget* owner) : QMessageBox(owner) {}

    // The text area, where the box has one.
    const QWidget* textArea() const { return m_text; }

    // Last, once the text and the buttons are set: the area comes after
    // the buttons in the focus order, so a button keeps the first focus.
    void keepLinesWhole(const QStringList& wholeLines)
    {
        m_text = new QTextEdit(this);
        m_text->setObjectName(QStringLiteral("orv_msgbox_text"));
        m_text->setReadOnly(true);
        m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_text->setFrameShape(QFrame::NoFrame);
        QPalette look = m_text->palette();
        look.setBrush(QPalette::Base, look.brush(QPalette::Window));
        m_text->setPalette(look);
        m_text->setPlainText(text());
        QTextDocument* document = m_text->document();
        document->setDocumentMargin(0);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (!wholeLines.contains(block.text()))
                continue;
            QTextBlockFormat format = block.blockFormat();
            format.setNonBreakableLines(true);
            QTextCursor(block).setBlockFormat(format);
        }
        placeText();
    }

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ChildAdded:
            // The box lays itself out anew (a line added under the text):
            // the area goes back to the text's place.
            if (m_text && qobject_cast<QLayout*>(static_cast<QChildEvent*>(e)->child()))
                QMetaObject::invokeMethod(this, [this] { placeText(); }, Qt::QueuedConnection);
            break;
        case QEvent::LayoutRequest:
            fitText();
            break;
        default:
            break;
        }
        return QMessageBox::event(e);
    }
    // Before the box sizes itself and takes its place on the screen.
    void showEvent(QShowEvent* e) override
    {
        fitText();
        QMessageBox::showEvent(e);
    }

private:
    void placeText()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!m_text || !grid || !label || grid->indexOf(m_text) >= 0)
            return;
        int row = 0;
        int column = 0;
        int rows = 1;
        int columns = 1;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
        label->hide();
        grid->addWidget(m_text, row, column, rows, columns);
        fitText();
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }

    // The area's size: its widest whole line and its text wrapped beside
    // it, within what the screen leaves the box; a scroll bar where not.
    void fitText()
    {
        if (!m_text || !layout() || layout()->indexOf(m_text) < 0)
            return;
        const QFontMetrics metrics(m_text->font());
        const std::unique_ptr<QTextDocument> probe(m_text->document()->clone());
        probe->setDefaultFont(m_text->font());
        probe->setTextWidth(ProseWidth * metrics.averageCharWidth());
        // Room for the cursor at a line's end.
        const int wanted = int(std::ceil(probe->idealWidth())) + CursorRoom;
        layout()->activate();
        const QSize rest = layout()->totalMinimumSize() - m_text->minimumSize();
        const QRect available = screen()->availableGeometry();
        // A message box grows no wider than this, whatever its content.
        const int boxLimit = available.width() <= 1024 ? available.width() : std::min(available.width() - 480, 1000);
        const QSize room = ScreenRoom::windowRoom(screen()).boundedTo(QSize(boxLimit, QWIDGETSIZE_MAX)) - rest;
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_text);
        QSize size(std::clamp(wanted, 0, std::max(room.width(), 0)), 0);
        probe->setTextWidth(size.width() - CursorRoom);
        size.setHeight(int(std::ceil(probe->size().height())) + (size.width() < wanted ? scrollBar : 0));
        if (size.height() > room.height())
            size.setHeight(std::max(room.height(), 3 * metrics.lineSpacing()));
        if (m_text->minimumSize() != size)
            m_text->setMinimumSize(size);
    }

    // How many average characters a line of wrapped text takes at least.
    static constexpr int ProseWidth = 60;
    static constexpr int CursorRoom = 4;
    QTextEdit* m_text = nullptr;
};

class ModalMessageService final : public MessageService {
public:
    Answer show(const Message& m) override
    {
        const QPointer<QWidget> owner = windowInUse();
        const QPointer<QWidget> focus = QApplication::focusWidget();
        // The window under the box gets the keys back when it closes, where
        // they went before: without that (no window manager to do it) the
        // next Esc would reach the window instead of the grid being edited.
        const auto giveBack = qScopeGuard([&owner, &focus] {
            if (!owner || !owner->isVisible() || QApplication::activeWindow())
                return;
            owner->activateWindow();
            if (focus && focus->isVisible() && focus->window() == owner)
                focus->setFocus();
        });
        WholeLinesBox box(owner);
        box.setWindowTitle(m.title.isEmpty() ? programTitle() : m.title);
        box.setText(m.text);
        switch (m.icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        }
        switch (m.buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        if (m.defaultAnswer) {
            const QMessageBox::StandardButton standard = *m.defaultAnswer == Answer::Ok ? QMessageBox::Ok
                : *m.defaultAnswer == Answer::Yes                                     ? QMessageBox::Yes
                : *m.defaultAnswer == Answer::No                                      ? QMessageBox::No
                                                                                      : QMessageBox::Cancel;
            if (auto* button = qobject_cast<QPushButton*>(box.button(standard)))
                box.setDefaultButton(button);
        }
        // Last: setting the icon or the buttons lays the box out anew.
        keepTitleWhole(box);
        if (!m.wholeLines.isEmpty())
            box.keepLinesWhole(m.wholeLines);
        followHeldKeys();
        const UnseenInputGate gate(box, box.textArea());
        switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        default: return m.buttons == Buttons::Ok ? Answer::Ok
                        : m.buttons == Buttons::OkCancel ? Answer::Cancel
                        : m.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        case QMessageBox::Ok: return Answer::Ok;
        }
    }
};

MessageService* g_installed = nullptr;

} // namespace

QString programTitle()
{
    return QStringLiteral("Orvantis - Sistema de Controle de Patentes");
}

MessageService& messageService()
{
    static ModalMessageService modal;
    return g_installed ? *g_installed : modal;
}

void setMessageService(MessageService* service)
{
    g_installed = service;
}

int answerPause()
{
    return g_answerPause;
}

void setAnswerPause(int ms)
{
    g_answerPause = std::max(0, ms);
}

namespace {

std::vector<AnswerWatcher*>& watchers()
{
    static std::vector<AnswerWatcher*> all;
    return all;
}

} // namespace

void watchAnswers(AnswerWatcher* watcher)
{
    if (watcher && std::find(watchers().begin(), watchers().end(), watcher) == watchers().end())
        watchers().push_back(watcher);
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    return msgBox(Message{text, title, icon, buttons});
}

Answer msgBox(const Message& message)
{
    const QPointer<QWidget> window = windowInUse();
    const Answer answer = messageService().show(message);
    for (AnswerWatcher* watcher : watchers())
        watcher->answered(window, message, answer);
    return answer;
}

} // namespace orv::ui
