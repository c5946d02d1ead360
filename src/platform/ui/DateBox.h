#pragma once

// A date box: a text box that takes a date as the office types it (d/m/yyyy,
// dd/mm/yyyy, d/m/yy; "/", "-" or "." between) and shows it as dd/mm/yyyy.
// An empty box is no date (null). The window's Validate handler decides what
// an impossible date means, usually its own message and a cancel:
//
//     connect(box, &DateBox::validate, [box](bool& cancel) {
//         if (!box->dateIsValid()) {
//             msgBox("Data inválida !", Buttons::Ok, Icon::Critical);
//             cancel = true;
//         }
//     });
//
// A valid date is rewritten as dd/mm/yyyy (a box of blanks emptied) before
// Validate runs and whenever the box is left; a cancelled Validate leaves the
// whole text selected.
//
// With setCalendarPopup(true) it is the date picker of the issue and period
// boxes: a button at its right (or Alt+Down) drops a calendar; picking a day
// there sets the date and fires datePicked.
//
// A date box is never narrower than a whole date: a layout that squeezes
// it stops at that width.

#include "platform/ui/Controls.h"

#include <QCalendarWidget>
#include <QDate>
#include <QPointer>

class QAction;

namespace orv::ui {

class DateBox : public TextBox {
    Q_OBJECT
public:
    explicit DateBox(const QString& name = {}, QWidget* parent = nullptr);

    // The date typed or set; null when the box is empty or its text is no
    // date.
    QDate date() const;
    // Shows `date` as dd/mm/yyyy (empty for a null date) without firing any
    // of the box's events.
    void setDate(const QDate& date);
    // True when the box is empty or holds a possible date.
    bool dateIsValid() const;
    bool isEmpty() const { return text().trimmed().isEmpty(); }

    bool runValidate() override;
    // A text that is no date, whoever put it there and whatever the
    // window's check let by, is checked at save too, and refused: a date box
    // never saves a text that is no date as empty.
    bool holdsUncheckedEdit() const override { return TextBox::holdsUncheckedEdit() || !dateIsValid(); }
    bool checkBeforeSave() override;

    // The width that shows a whole date (dd/mm/yyyy, its widest digits)
    // with the box's frame, margins and calendar button.
    int wholeDateWidth() const;
    QSize minimumSizeHint() const override;

    void setCalendarPopup(bool on);
    bool calendarPopup() const { return m_calendarButton != nullptr; }
    // Drops the calendar on the date shown (today's when there is none).
    void showCalendar();
    // The dropped calendar; null when none is shown.
    QCalendarWidget* calendar() const { return m_calendar; }

signals:
    // The user picked a day from the calendar.
    void datePicked();

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void normalise();

    QAction* m_calendarButton = nullptr;
    QPointer<QCalendarWidget> m_calendar;
};

} // namespace orv::ui
