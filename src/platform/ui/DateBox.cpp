#include "platform/ui/DateBox.h"

#include "platform/text/Dates.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>

#include <algorithm>

namespace orv::ui {

DateBox::DateBox(const QString& name, QWidget* parent)
    : TextBox(name, parent)
{
}

QDate DateBox::date() const { return text::parseDate(text()); }

void DateBox::setDate(const QDate& date) { setText(text::formatDate(date)); }

bool DateBox::dateIsValid() const { return isEmpty() || date().isValid(); }

void DateBox::normalise()
{
    // Blanks alone are an empty box, not a text that is no date.
    const QDate d = date();
    const QString shown = d.isValid() ? text::formatDate(d) : isEmpty() ? QString() : text();
    if (text() == shown)
        return;
    // The user's date in its shown form is still what the user typed: its
    // check, if it has not passed, is still to run.
    QLineEdit::setText(shown);
    showTextFromStart(this);
}

int DateBox::wholeDateWidth() const
{
    const QFontMetrics metrics = fontMetrics();
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    const int date = 8 * digit + 2 * metrics.horizontalAdvance(QLatin1Char('/'));
    // What the box puts around its text, as its own size hint counts it
    // around the usual text of a line edit (17 "x"), plus the cursor after
    // the last digit.
    const int around = QLineEdit::sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    return date + around + 1;
}

QSize DateBox::minimumSizeHint() const
{
    QSize hint = TextBox::minimumSizeHint();
    hint.setWidth(std::max(hint.width(), wholeDateWidth()));
    return hint;
}

bool DateBox::runValidate()
{
    normalise();
    if (TextBox::runValidate())
        return true;
    // The user retypes the refused date over the whole of it.
    selectAll();
    return false;
}

bool DateBox::checkBeforeSave()
{
    if (!check())
        return false;
    if (dateIsValid())
        return true;
    // A box whose window's check lets any text by would be saved empty.
    msgBox(QStringLiteral("Data inválida !"), Buttons::Ok, Icon::Critical);
    selectAll();
    userEdited();
    return false;
}

void DateBox::focusOutEvent(QFocusEvent* e)
{
    // The dropped calendar keeps the box focused in the window's sense.
    if (events::focusInOwnPopup(this)) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    // A popup (a menu, the window losing the front) is no leaving.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        normalise();
    TextBox::focusOutEvent(e);
}

void DateBox::setCalendarPopup(bool on)
{
    if (on == calendarPopup())
        return;
    if (!on) {
        delete m_calendarButton;
        m_calendarButton = nullptr;
        return;
    }
    m_calendarButton = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_calendarButton->setObjectName(QStringLiteral("calendarButton"));
    m_calendarButton->setToolTip(QStringLiteral("Calendário"));
    connect(m_calendarButton, &QAction::triggered, this, &DateBox::showCalendar);
}

void DateBox::showCalendar()
{
    if (m_calendar)
        return;
    auto* popup = new QCalendarWidget(this);
    m_calendar = popup;
    popup->setWindowFlags(Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(objectName() + QStringLiteral("_Calendário"));
    popup->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    popup->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QDate shown = date();
    popup->setSelectedDate(shown.isValid() ? shown : today());
    // A click picks, as Enter does; a double click must pick only once.
    auto pick = [this, popup](QDate picked) {
        if (!popup->isVisible())
            return;
        popup->close();
        setDate(picked);
        emit datePicked();
    };
    connect(popup, &QCalendarWidget::clicked, this, pick);
    connect(popup, &QCalendarWidget::activated, this, pick);
    popup->move(mapToGlobal(rect().bottomLeft()));
    popup->show();
    popup->setFocus(Qt::PopupFocusReason);
}

void DateBox::keyPressEvent(QKeyEvent* e)
{
    if (calendarPopup() && e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) {
        showCalendar();
        return;
    }
    TextBox::keyPressEvent(e);
}

} // namespace orv::ui
