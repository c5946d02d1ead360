#include "platform/ui/Controls.h"

#include "platform/ui/EditedBox.h"
#include "platform/ui/KeyUpGate.h"
#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QItemDelegate>
#include <QScreen>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QApplication>
#include <QFocusEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <QValidator>
#include <QWindow>

#include <algorithm>

#include <unordered_map>

namespace orv::ui {

namespace {

const char* const kCausesValidation = "orvCausesValidation";

// The control that last got the focus in each window, so that a window
// coming back to the front does not count as a new got-focus.
std::unordered_map<const QWidget*, QPointer<QWidget>>& focusedPerWindow()
{
    static std::unordered_map<const QWidget*, QPointer<QWidget>> map;
    return map;
}

// Any other widget of the window taking the focus (a plain box, a grid's
// cell editor moving elsewhere) ends the tracked control's focus.
class FocusWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::FocusIn)
            return false;
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        auto& map = focusedPerWindow();
        const auto it = map.find(w->window());
        if (it != map.end() && it->second && it->second != w && !it->second->isAncestorOf(w))
            it->second = nullptr;
        return false;
    }
};

// Installs one application-wide filter of type T, the first time it is needed.
template <class T> void installFilterOnce()
{
    static T* filter = nullptr;
    if (!filter && qApp) {
        filter = new T;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

Validatable* validatableOf(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (auto* v = dynamic_cast<Validatable*>(w))
            return v;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The control a click on `w` would give the focus to or press: the first
// widget up to the window that takes focus by click, or a button.
QWidget* clickTarget(QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        if (!w->isEnabled())
            return nullptr;
        if (qobject_cast<QAbstractButton*>(w) || (w->focusPolicy() & Qt::ClickFocus))
            return w;
    }
    return nullptr;
}

// Runs the Validate of the focused control when the user moves the focus
// away from it (a click on another control, Tab); when it cancels, the focus
// goes back and the click that caused the move does not happen.
//
// Qt moves the focus on a mouse press before anyone sees the press, so the
// gate acts on the focus-out: it puts the focus back and swallows the press
// (and its release) that follows. Buttons that take no focus by click are
// caught on the press itself.
class ValidationGate : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FocusOut:
            return onFocusOut(watched, static_cast<QFocusEvent*>(e));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The release swallowed is only that of the press swallowed: one
            // that never came (it went while a message box was up) is not
            // taken from the next click.
            m_swallowRelease = nullptr;
            if (m_swallowNextPress) {
                m_swallowNextPress = false;
                m_swallowRelease = watched;
                return true;
            }
            if (refusesTab(watched, e)) {
                m_swallowRelease = watched;
                return true;
            }
            return onPress(watched, static_cast<QMouseEvent*>(e));
        case QEvent::MouseButtonRelease:
            if (m_swallowRelease && watched == m_swallowRelease) {
                m_swallowRelease = nullptr;
                return true;
            }
            return false;
        case QEvent::KeyPress:
            m_swallowNextPress = false;
            return false;
        case QEvent::Shortcut:
            return refusesTab(watched, e);
        default:
            return false;
        }
    }

private:
    // Whether going from the validating control to `target` is a move that
    // validates: another control of the same window that causes validation.
    static bool leavesFor(QWidget* control, QWidget* target)
    {
        return target && target != control && !control->isAncestorOf(target)
            && target->window() == control->window() && causesValidation(target);
    }

    bool onFocusOut(QObject* watched, QFocusEvent* e)
    {
        const Qt::FocusReason reason = e->reason();
        if (m_restoring
            || (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason
                && reason != Qt::BacktabFocusReason))
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        Validatable* v = w ? validatableOf(w) : nullptr;
        if (!v)
            return false;
        auto* vw = dynamic_cast<QWidget*>(v);
        if (!leavesFor(vw, QApplication::focusWidget()) || v->runValidate())
            return false;
        m_restoring = true;
        vw->setFocus(Qt::OtherFocusReason);
        m_restoring = false;
        if (reason == Qt::MouseFocusReason)
            m_swallowNextPress = true;
        return true;
    }

    // A tab about to show another page leaves the box that has the focus on
    // the page shown, though the focus has not moved yet (a tab takes none):
    // the box is checked first, and a refusal keeps its page shown, the
    // focus in it.
    static bool refusesTab(QObject* watched, const QEvent* e)
    {
        auto* bar = qobject_cast<QTabBar*>(watched);
        if (!bar || tabAskedFor(bar, e) < 0)
            return false;
        auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget());
        QWidget* focus = QApplication::focusWidget();
        Validatable* v = focus ? validatableOf(focus) : nullptr;
        auto* vw = dynamic_cast<QWidget*>(v);
        if (!tabs || !vw || !tabs->currentWidget() || !tabs->currentWidget()->isAncestorOf(vw)
            || !causesValidation(tabs))
            return false;
        return !v->runValidate();
    }

    bool onPress(QObject* watched, QMouseEvent* e)
    {
        auto* w = qobject_cast<QWidget*>(watched);
        // A press ignored by a child travels up to its parents; only the
        // widget it first reached decides.
        if (!w || w->childAt(e->position().toPoint()) || e->button() != Qt::LeftButton)
            return false;
        QWidget* focus = QApplication::focusWidget();
        Validatable* v = focus ? validatableOf(focus) : nullptr;
        QWidget* target = clickTarget(w);
        if (!v || !target || (target->focusPolicy() & Qt::ClickFocus))
            return false;
        if (!leavesFor(dynamic_cast<QWidget*>(v), target) || v->runValidate())
            return false;
        m_swallowRelease = w;
        return true;
    }

    bool m_restoring = false;
    bool m_swallowNextPress = false;
    QPointer<QObject> m_swallowRelease;
};

} // namespace

Validatable::Validatable() { installFilterOnce<ValidationGate>(); }

void setCausesValidation(QWidget* widget, bool causes)
{
    widget->setProperty(kCausesValidation, causes);
}

bool causesValidation(const QWidget* widget)
{
    const QVariant v = widget->property(kCausesValidation);
    return !v.isValid() || v.toBool();
}

bool GotFocusTracker::focusIn(QWidget* control)
{
    installFilterOnce<FocusWatcher>();
    followEditedBoxes();
    auto& map = focusedPerWindow();
    QPointer<QWidget>& current = map[control->window()];
    if (current == control)
        return false;
    current = control;
    return true;
}

void GotFocusTracker::resume(QWidget* control)
{
    installFilterOnce<FocusWatcher>();
    focusedPerWindow()[control->window()] = control;
}

bool GotFocusTracker::isCurrent(const QWidget* control)
{
    const auto& map = focusedPerWindow();
    const auto it = map.find(control->window());
    return it != map.end() && it->second == control;
}

void GotFocusTracker::focusOut(QWidget* control, Qt::FocusReason reason)
{
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // The control's own parts keep it focused: a grid's cell editor, and a
    // combo's open list, which is a window of its own (so isAncestorOf, which
    // stops at windows, would not see it).
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == control)
            return;
    auto& map = focusedPerWindow();
    const auto it = map.find(control->window());
    if (it != map.end() && it->second == control)
        it->second = nullptr;
}

// ---------------------------------------------------------------- TextBox

namespace {

// A line break in `input` becomes a blank, and one that ends it is dropped;
// `pos` (the cursor) follows.
void toOneLine(QString& input, int& pos)
{
    if (!input.contains(QLatin1Char('\n')) && !input.contains(QLatin1Char('\r')))
        return;
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    QString before = input.left(pos);
    before.replace(lineBreak, QStringLiteral(" "));
    while (input.endsWith(QLatin1Char('\n')) || input.endsWith(QLatin1Char('\r')))
        input.chop(1);
    input.replace(lineBreak, QStringLiteral(" "));
    pos = std::min(int(before.size()), int(input.size()));
}

class OneLine : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        toOneLine(input, pos);
        return Acceptable;
    }
};

} // namespace

void keepOneLine(QLineEdit* line)
{
    if (!line)
        return;
    line->setValidator(new OneLine(line));
    // A text the validator changes is set anew, which clears the line's
    // modified flag; the paste is still the user's edit (a grid stores a
    // cell only when its editor is modified).
    QObject::connect(line, &QLineEdit::textEdited, line, [line] { line->setModified(true); });
}

// A one-line box takes one line: a line break the user's own edit brings
// (a pasted cell or paragraph) becomes a blank, and one that ends the text is
// dropped. It also cuts what such an edit would carry past the box's limit,
// so a paste never overflows the field. Text that code sets is left whole. A text
// longer than the limit, put there by code, may still be shortened by the
// user but not grown.
class TypingLimit : public QValidator {
public:
    explicit TypingLimit(TextBox* box) : QValidator(box), m_box(box) {}

    State validate(QString& input, int& pos) const override
    {
        if (m_box->m_userEditDepth == 0)
            return Acceptable;
        toOneLine(input, pos);
        if (m_box->m_typingLimit <= 0)
            return Acceptable;
        const int allowed = std::max(m_box->m_typingLimit, m_box->m_lengthBeforeEdit);
        const int excess = int(input.size()) - allowed;
        if (excess > 0) {
            const int start = std::max(0, pos - excess);
            input.remove(start, excess);
            pos = start;
            m_box->m_cutTo = allowed;
        }
        return Acceptable;
    }

private:
    TextBox* m_box;
};

void showTextFromStart(QLineEdit* box)
{
    if (box && !box->hasFocus())
        box->setCursorPosition(0);
}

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

TextBox::TextBox(const QString& name, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    setValidator(new TypingLimit(this));
    m_keyUps = new KeyUpGate(this);
}

void TextBox::setText(const QString& text)
{
    QLineEdit::setText(text);
    showTextFromStart(this);
}

void TextBox::setMaxLength(int length)
{
    m_typingLimit = std::max(0, length);
}

template <class F> void TextBox::asUserEdit(F edit, bool typing)
{
    if (m_userEditDepth++ == 0) {
        m_lengthBeforeEdit = int(text().size());
        m_cutTo = -1;
    }
    edit();
    if (--m_userEditDepth == 0 && m_cutTo >= 0 && !typing) {
        // A key past the limit is simply not taken; a paste cut short is
        // told, once, so the user knows part of it is missing.
        const int cutTo = m_cutTo;
        m_cutTo = -1;
        tellTextCut(cutTo);
    }
}

void tellTextCut(int characters)
{
    msgBox(QStringLiteral("O texto colado passou do limite deste campo e foi cortado para %1 caracteres.")
               .arg(characters),
           Buttons::Ok, Icon::Exclamation);
}

void TextBox::inputMethodEvent(QInputMethodEvent* e)
{
    asUserEdit([&] { QLineEdit::inputMethodEvent(e); });
}

void TextBox::dropEvent(QDropEvent* e)
{
    asUserEdit([&] { QLineEdit::dropEvent(e); });
}

void TextBox::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu's Paste runs inside this event.
    asUserEdit([&] { QLineEdit::contextMenuEvent(e); });
}

void TextBox::setPasswordChar(QChar c)
{
    m_passwordChar = c;
    if (c.isNull()) {
        setEchoMode(QLineEdit::Normal);
        setStyleSheet(QString());
    } else {
        setEchoMode(QLineEdit::Password);
        setStyleSheet(QStringLiteral("lineedit-password-character: %1").arg(c.unicode()));
    }
}

bool TextBox::runValidate()
{
    bool cancel = false;
    emit validate(cancel);
    return !cancel;
}

void TextBox::takeFocus()
{
    GotFocusTracker::takeFocus(this, [this] {
        if (m_selectAllOnFocus)
            selectAll();
        emit gotFocus();
    });
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (!GotFocusTracker::focusIn(this))
        return;
    if (m_selectAllOnFocus) {
        selectAll();
        // A click would put the cursor where it landed; keep the selection.
        m_selectOnRelease = e->reason() == Qt::MouseFocusReason;
    }
    emit gotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    const bool wasCurrent = GotFocusTracker::isCurrent(this);
    GotFocusTracker::focusOut(this, e->reason());
    if (wasCurrent && !GotFocusTracker::isCurrent(this)) {
        // Left by the user, the box shows its text from the start.
        setCursorPosition(0);
        emit lostFocus();
    }
}

void TextBox::mouseReleaseEvent(QMouseEvent* e)
{
    // A middle click pastes the selection here.
    asUserEdit([&] { QLineEdit::mouseReleaseEvent(e); });
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        selectAll();
    }
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    emit keyDown(keyCodeOf(e), e->modifiers());
    int ascii = keyAsciiOf(e);
    if (ascii != 0) {
        const int typed = ascii;
        emit keyPress(ascii);
        if (ascii == 0)
            return;
        if (ascii != typed) {
            asUserEdit([&] { insert(QString(QChar(ascii))); }, true);
            return;
        }
    }
    asUserEdit([&] { QLineEdit::keyPressEvent(e); }, !e->matches(QKeySequence::Paste));
}

void TextBox::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    if (m_keyUps->releases(e))
        emit keyUp(keyCodeOf(e), e->modifiers());
}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(const QString& name, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    setObjectName(name);
    connect(this, &QCheckBox::stateChanged, this, [this] { emit clickEvent(); });
}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int value)
{
    if (value == 2)
        setTristate(true);
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// ------------------------------------------------------------ OptionButton

OptionButton::OptionButton(const QString& name, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{
    setObjectName(name);
    setAutoExclusive(false);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit clickEvent();
    });
}

void OptionButton::nextCheckState()
{
    if (!isChecked())
        setChecked(true);
}

OptionGroup::OptionGroup(QObject* parent)
    : QObject(parent)
{
}

void OptionGroup::add(OptionButton* button, int index)
{
    if (index < 0)
        index = int(m_buttons.size());
    m_buttons.emplace_back(index, button);
    connect(button, &QRadioButton::toggled, this, [this, button, index](bool on) {
        if (!on)
            return;
        for (auto& [i, other] : m_buttons) {
            if (other != button && other->isChecked())
                other->setChecked(false);
        }
        emit selectionChanged(index);
    });
}

int OptionGroup::selectedIndex() const
{
    for (const auto& [i, b] : m_buttons) {
        if (b->isChecked())
            return i;
    }
    return -1;
}

void OptionGroup::setSelectedIndex(int index)
{
    if (OptionButton* b = button(index)) {
        b->setChecked(true);
        return;
    }
    for (auto& [i, b] : m_buttons)
        b->setChecked(false);
}

OptionButton* OptionGroup::button(int index) const
{
    for (const auto& [i, b] : m_buttons) {
        if (i == index)
            return b;
    }
    return nullptr;
}

// ------------------------------------------------------------ arrays

QString arrayName(const QString& name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

int arrayIndex(const QObject* control)
{
    static const QRegularExpression re(QStringLiteral("\\((\\d+)\\)$"));
    const auto m = re.match(control->objectName());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// ------------------------------------------------------------ buttons

PictureButton::PictureButton(const QString& name, const QString& caption, const QString& toolTip,
                             QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setText(caption);
    setToolTip(toolTip);
    setFocusPolicy(Qt::StrongFocus);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setStyleSheet(QStringLiteral(
        "QToolButton { background-color: #FFFFC0; border: 1px solid #B0A060;"
        " border-radius: 3px; padding: 3px 8px; }"
        "QToolButton:hover { background-color: #FFFFFF; border: 2px solid #806000; }"
        "QToolButton:pressed { background-color: #E8E8A0; }"
        "QToolButton:disabled { color: #909090; }"));
}

void PictureButton::setPicture(const QIcon& icon)
{
    m_picture = icon;
    showPicture();
    setToolButtonStyle(text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

void PictureButton::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange)
        showPicture();
    QToolButton::changeEvent(e);
}

namespace {

// The picture in light greys: black becomes a mid grey and white stays white.
QPixmap fadedGrey(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = 150 + qGray(line[x]) * 105 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

void PictureButton::showPicture()
{
    if (m_picture.isNull() || isEnabled()) {
        setIcon(m_picture);
        return;
    }
    // Made from the picture at several sizes, so it stays sharp whatever size
    // the button shows it at; every mode shows the grey one.
    QIcon grey;
    QList<QSize> made;
    for (const int side : {16, 24, 32, 48, 64}) {
        const QPixmap pixmap = m_picture.pixmap(QSize(side, side));
        if (pixmap.isNull() || made.contains(pixmap.size()))
            continue;
        made << pixmap.size();
        const QPixmap faded = fadedGrey(pixmap);
        grey.addPixmap(faded, QIcon::Normal);
        grey.addPixmap(faded, QIcon::Disabled);
    }
    setIcon(grey);
}

RepeatButton::RepeatButton(const QString& name, const QString& caption, const QString& toolTip,
                           int intervalMs, QWidget* parent)
    : PictureButton(name, caption, toolTip, parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] { repeat(); });
}

void RepeatButton::setInterval(int ms) { m_timer->setInterval(ms); }
int RepeatButton::interval() const { return m_timer->interval(); }
bool RepeatButton::repeating() const { return m_timer->isActive(); }

bool RepeatButton::event(QEvent* e)
{
    // A modal box came over the window: the release goes to the box, or
    // nowhere, so the press ends here.
    if (e->type() == QEvent::WindowBlocked) {
        ++m_boxes;
        if (m_pressed) {
            endPress();
            setDown(false);
        }
    }
    return PictureButton::event(e);
}

bool RepeatButton::eventFilter(QObject* watched, QEvent* e)
{
    // The window gets a press before Qt moves the focus for it, and so
    // before the box left behind is checked (which may ask something);
    // a release that reaches the window ends whatever press was under way.
    if (watched->isWindowType()) {
        if (e->type() == QEvent::MouseButtonPress)
            m_boxesAtPress = m_boxes;
        else if (e->type() == QEvent::MouseButtonRelease)
            m_boxesAtPress = -1;
    }
    return PictureButton::eventFilter(watched, e);
}

void RepeatButton::showEvent(QShowEvent* e)
{
    PictureButton::showEvent(e);
    if (QWindow* w = window()->windowHandle())
        w->installEventFilter(this);
}

void RepeatButton::mousePressEvent(QMouseEvent* e)
{
    PictureButton::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    // The press asked something before it got here: its release went to
    // the box, and the press is over.
    const bool askedOnTheWay = m_boxesAtPress >= 0 && m_boxesAtPress != m_boxes;
    m_boxesAtPress = -1;
    if (askedOnTheWay) {
        setDown(false);
        return;
    }
    m_pressed = true;
    m_onButton = true;
    emit step();
    // Repeating only if the first step left the press going: one that asked
    // or refused ended it.
    if (m_pressed && isVisible() && isEnabled())
        m_timer->start();
}

void RepeatButton::mouseMoveEvent(QMouseEvent* e)
{
    PictureButton::mouseMoveEvent(e);
    if (m_pressed)
        m_onButton = rect().contains(e->position().toPoint());
}

void RepeatButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        endPress();
    PictureButton::mouseReleaseEvent(e);
}

void RepeatButton::repeat()
{
    if (!m_pressed) {
        m_timer->stop();
        return;
    }
    // Held off the button, it waits for the mouse to come back on it.
    if (m_onButton)
        emit step();
}

void RepeatButton::endPress()
{
    m_pressed = false;
    m_timer->stop();
}

void RepeatButton::keyPressEvent(QKeyEvent* e) { QWidget::keyPressEvent(e); }
void RepeatButton::keyReleaseEvent(QKeyEvent* e) { QWidget::keyReleaseEvent(e); }

void RepeatButton::hideEvent(QHideEvent* e)
{
    endPress();
    PictureButton::hideEvent(e);
}

void RepeatButton::changeEvent(QEvent* e)
{
    // A release that never reaches the button (the window lost the front)
    // must not leave it repeating.
    if ((e->type() == QEvent::EnabledChange && !isEnabled())
        || (e->type() == QEvent::ActivationChange && !isActiveWindow()))
        endPress();
    PictureButton::changeEvent(e);
}

// ------------------------------------------------------------ TabControl

int tabAskedFor(const QTabBar* bar, const QEvent* e)
{
    int tab = -1;
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        const auto* press = static_cast<const QMouseEvent*>(e);
        if (press->button() == Qt::LeftButton)
            tab = bar->tabAt(press->position().toPoint());
    } else if (e->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<const QShortcutEvent*>(e);
        for (int i = 0; i < bar->count() && tab < 0; ++i) {
            if (QKeySequence::mnemonic(bar->tabText(i)) == shortcut->key())
                tab = i;
        }
    }
    return tab >= 0 && tab != bar->currentIndex() && bar->isTabEnabled(tab) ? tab : -1;
}

TabControl::TabControl(const QString& name, QWidget* parent)
    : QTabWidget(parent)
{
    setObjectName(name);
    connect(tabBar(), &QTabBar::tabBarDoubleClicked, this, [this] { emit dblClick(); });
}

void TabControl::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTabWidget::mouseDoubleClickEvent(e);
    emit dblClick();
}

} // namespace orv::ui
