#include "platform/ui/Controls.h"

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
