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

#include "platform/ui/Controls.h"

#include <QDate>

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

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void normalise();
};

} // namespace orv::ui
