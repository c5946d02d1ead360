#include "platform/ui/MessageService.h"

#include "platform/ui/EditedBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QSpacerItem>
#include <QStyle>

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
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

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
        QMessageBox box(owner);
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
        // Last: setting the icon or the buttons lays the box out anew.
        keepTitleWhole(box);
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

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    const Message message{text, title, icon, buttons};
    const QPointer<QWidget> window = windowInUse();
    const Answer answer = messageService().show(message);
    // Cancelar and a refusal end where the user was typing.
    if (window && answerStays(message, answer))
        giveFocusBackToEditedBox(window);
    if (window && answer == Answer::Cancel)
        keepFocusWhereItIs(window);
    return answer;
}

} // namespace orv::ui
