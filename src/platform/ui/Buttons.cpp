#include "platform/ui/Buttons.h"

#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

namespace orv::ui {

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

} // namespace orv::ui
