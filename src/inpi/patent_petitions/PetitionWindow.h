#pragma once

// What the patent petition windows share over the request-window base:
// requests kept one per typed process number in a table shared with the
// design windows (this window's rows only), the nature check of the number,
// the refusals of the save, and the print into the forms database.

#include "inpi/request_forms/RequestWindow.h"

namespace orv::inpi {

struct PetitionWindowSetup {
    QString formName;
    QString heading;
    QStringList tabs;
    RequestTable table;
    QString title; // of the save's and the delete's boxes
    QString saveQuestion;
    QString formsTable;
    QString templateName;
    std::vector<PrintColumn> printColumns;
};

class PetitionWindow : public RequestWindow {
    Q_OBJECT
public:
    PetitionWindow(Globals& globals, const PetitionWindowSetup& setup, RequestWindowSpec spec = {});

    ui::TextBox* NumProcesso = nullptr;
    ui::DateBox* DataDepósito = nullptr;
    ui::ControlArray<ui::OptionButton> Ref{QStringLiteral("Ref")};

protected:
    // Shows `message` under the window's title, focuses `focus` and, when
    // asked, leaves the grid's next focus loading nothing; always false.
    bool refuse(const QString& message, QWidget* focus, bool skipNextGridLoad = false);
    // Refuses a number whose first two characters are no nature code.
    bool natureChecked();

    QString m_title;
};

} // namespace orv::inpi
