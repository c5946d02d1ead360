#include "platform/ui/FormLook.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QScrollBar>
#include <QTabBar>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace orv::ui {

QColor vbColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString officeNameText(const QString& stored)
{
    QString out = stored;
    out.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return out;
}

void setFixedDialog(QWidget* window, const QString& title)
{
    window->setWindowTitle(title);
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
}

FormFrame applyDialogLook(QWidget* window, const QString& title, const QString& heading,
                          const QString& officeLabelName, const QString& officeName)
{
    setFixedDialog(window, title);
    FormLookSpec spec;
    spec.headingText = heading;
    spec.officeLabelName = officeLabelName;
    spec.officeName = officeName;
    return applyFormLook(window, spec);
}

QString wrapCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    bool lineStarted = false;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        const QString longer = lineStarted ? line + QLatin1Char(' ') + word : word;
        if (lineStarted && !word.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
        lineStarted = true;
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

void keepPlaceWhenHidden(QWidget* w)
{
    QSizePolicy reserved = w->sizePolicy();
    reserved.setRetainSizeWhenHidden(true);
    w->setSizePolicy(reserved);
}

void setBackground(QWidget* widget, quint32 bgr)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, vbColor(bgr));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

FormFrame applyFormLook(QWidget* window, const FormLookSpec& options)
{
    FormFrame frame;
    setBackground(window, look::Background);

    auto* outer = new QVBoxLayout(window);
    auto* top = new QHBoxLayout;
    frame.heading = new QLabel(options.headingText, window);
    frame.heading->setObjectName(options.headingName);
    frame.heading->setTextFormat(Qt::PlainText);
    QFont headingFont(QStringLiteral("Arial"), 12);
    headingFont.setBold(true);
    frame.heading->setFont(headingFont);

    frame.office = new QLabel(officeNameText(options.officeName), window);
    frame.office->setObjectName(options.officeLabelName);
    frame.office->setTextFormat(Qt::PlainText);
    frame.office->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The labels ask for their whole text, and the space between them never
    // shrinks below a clear gap: a window narrower than both widens instead.
    top->addWidget(frame.heading);
    top->addItem(new QSpacerItem(look::HeadingGap, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    top->addWidget(frame.office);
    outer->addLayout(top);

    frame.panel = new QFrame(window);
    frame.panel->setObjectName(QStringLiteral("InnerPanel"));
    frame.panel->setFrameShape(QFrame::StyledPanel);
    setBackground(frame.panel, look::InnerPanel);
    outer->addWidget(frame.panel, 1);
    return frame;
}

PictureButton* addMenuButton(QGridLayout* grid, QWidget* panel, const QString& name, const QString& caption,
                             const QIcon& icon, int row, int column, const MenuButtonSpec& spec)
{
    auto* b = new PictureButton(name, caption, caption.simplified(), panel);
    if (!icon.isNull()) {
        b->setPicture(icon);
        b->setIconSize(QSize(32, 32));
    }
    if (spec.bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    // At least the menu's common size; wider where a caption needs it.
    b->setMinimumSize(spec.minimum);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(b, row, column);
    return b;
}

QLabel* addRecordTitle(QBoxLayout* layout, QWidget* panel, const QString& name)
{
    auto* label = new QLabel(panel);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont big = label->font();
    big.setPointSize(14);
    big.setBold(true);
    label->setFont(big);
    // As high empty as naming a record, so that showing one moves nothing.
    label->setText(QStringLiteral("0"));
    label->setMinimumHeight(label->sizeHint().height());
    label->clear();
    layout->addWidget(label);
    return label;
}

std::vector<QWidget*> addTabPages(TabControl* tabs, const QStringList& captions)
{
    // A tab bar that scrolls or elides hides pages from the user: the tabs
    // widen the window instead.
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    std::vector<QWidget*> pages;
    for (const QString& caption : captions) {
        auto* page = new QWidget;
        tabs->addTab(page, caption);
        pages.push_back(page);
    }
    if (auto* form = qobject_cast<Form*>(tabs->window()))
        form->addScrollingPart(tabs);
    return pages;
}

ScrollBody::ScrollBody(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body is see-through: the page or panel under it shows as before.
    viewport()->setAutoFillBackground(false);
    if (content)
        setContent(content);
}

void ScrollBody::setContent(QWidget* content)
{
    // The content paints its own background, or lets the one under it show,
    // as it did before it stood in the body.
    const bool filled = content->autoFillBackground();
    setWidget(content);
    content->setAutoFillBackground(filled);
}

void ScrollBody::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    if (QWidget* content = widget()) {
        for (QWidget* w : content->findChildren<QWidget*>())
            if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
                w->installEventFilter(this); // installing twice keeps one filter
    }
}

bool ScrollBody::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel turned over a list or a number the user is not in scrolls
    // the body: as the body moves under the pointer, it must never change a
    // value the user did not touch.
    if (event->type() == QEvent::Wheel) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && !w->hasFocus()) {
            // Moved here rather than sent on: the application would hand a
            // wheel event back to the widget that began the turn. A
            // touchpad's or a fine wheel's small steps add up, as a scroll
            // bar adds them; a turn the other way starts afresh.
            const int turned = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if ((m_wheelRest < 0 && turned > 0) || (m_wheelRest > 0 && turned < 0))
                m_wheelRest = 0;
            QScrollBar* bar = verticalScrollBar();
            m_wheelRest += turned * QApplication::wheelScrollLines() * bar->singleStep();
            const int pixels = m_wheelRest / WheelNotch;
            m_wheelRest -= pixels * WheelNotch;
            bar->setValue(bar->value() - pixels);
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScrollBody::limitHeight(int height)
{
    m_limit = height;
    updateGeometry();
}

QSize ScrollBody::contentSize() const
{
    const QWidget* content = widget();
    if (!content)
        return {};
    QSize size = content->sizeHint().expandedTo(content->minimumSizeHint());
    if (!size.isValid()) // placed by hand, without a layout
        size = content->childrenRect().united(QRect(0, 0, 1, 1)).size();
    if (content->hasHeightForWidth()) // wrapped texts
        size.setHeight(std::max(size.height(), content->heightForWidth(size.width())));
    return size;
}

QSize ScrollBody::minimumSizeHint() const
{
    QSize size = sizeHint();
    if (const QWidget* content = widget(); content && content->minimumSizeHint().isValid())
        size.setWidth(std::min(size.width(), content->minimumSizeHint().width() + (size.width() - contentSize().width())));
    return size;
}

QSize ScrollBody::sizeHint() const
{
    QSize size = contentSize();
    if (m_limit > 0 && size.height() > m_limit) {
        size.setHeight(m_limit);
        size.rwidth() += verticalScrollBar()->sizeHint().width();
    }
    return size;
}

} // namespace orv::ui
