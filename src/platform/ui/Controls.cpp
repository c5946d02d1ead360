#include "platform/ui/Controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTabBar>

namespace orv::ui {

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

// ------------------------------------------------------------ TabControl

// The tabs of a TabControl: what the user does on them is his choice of tab.
class TabStrip : public QTabBar {
public:
    explicit TabStrip(TabControl* tabs) : QTabBar(tabs), m_tabs(tabs) {}

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::Shortcut: {
            bool done = false;
            m_tabs->asUserChoice([&] { done = QTabBar::event(e); });
            return done;
        }
        default:
            return QTabBar::event(e);
        }
    }

private:
    TabControl* m_tabs;
};

TabControl::TabControl(const QString& name, QWidget* parent)
    : QTabWidget(parent)
{
    setObjectName(name);
    auto* strip = new TabStrip(this);
    // Told before the tab control shows the page, which would carry the
    // focus into it.
    connect(strip, &QTabBar::currentChanged, this, [this] { tabChosen(); });
    setTabBar(strip);
    connect(tabBar(), &QTabBar::tabBarDoubleClicked, this, [this] { emit dblClick(); });
}

template <class F> void TabControl::asUserChoice(F choose)
{
    const bool outer = m_userChoosing;
    m_userChoosing = true;
    choose();
    m_userChoosing = outer;
}

void TabControl::tabChosen()
{
    m_chosenByUser = m_userChoosing;
    if (!m_userChoosing)
        return;
    // Once: what the page's own handlers do next is the program's.
    m_userChoosing = false;
    QWidget* shown = currentWidget();
    QWidget* focus = QApplication::focusWidget();
    if (shown && focus && shown->isAncestorOf(focus))
        tabBar()->setFocus(Qt::OtherFocusReason);
}

void TabControl::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTabWidget::mouseDoubleClickEvent(e);
    emit dblClick();
}

void TabControl::keyPressEvent(QKeyEvent* e)
{
    // Ctrl+Tab and Ctrl+Shift+Tab from a box of the page.
    asUserChoice([&] { QTabWidget::keyPressEvent(e); });
}

} // namespace orv::ui
