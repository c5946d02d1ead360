#pragma once

// What a request window is, as data: its table, its tabs, its grid of saved
// requests, the checks and wording of its save and delete, and its print.
// The window base runs the same flows over every such description.

#include "inpi/request_forms/RequestPrint.h"
#include "inpi/request_forms/RequestStore.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace orv::inpi {

// A box that must not be empty at save (blanks pass).
struct RequiredBox {
    QString control;
    QString message;
    bool setsSkipFlag = false; // the grid's next focus then loads nothing
    // The box holds a process number whose first two characters (in upper
    // case) must be a nature code of the register.
    bool natureChecked = false;
    // The kind of nature the code must be of, when checked.
    NatureOf natureOf = NatureOf::Any;
};

struct RequestWindowSpec {
    QString formName;
    QString heading;
    QStringList tabs;
    RequestTable table;

    QString saveTitle;   // every box of the save
    QString deleteTitle; // every box of the delete
    QString clearTitle;  // the clear question
    QString saveQuestion;
    QString deleteQuestion;
    // The window's own wording of the save, delete and print reports.
    QString savedMessage = QStringLiteral(" Pedido incluído com sucesso.");
    QString deleteNotSelectedMessage = QStringLiteral("Selecione Pedido a ser excluído !");
    QString deletedMessage = QStringLiteral("Pedido excluído com sucesso !");
    QString nothingToPrintMessage = QStringLiteral("Não existem pedidos para impressão ! ");
    // Whether a document's count box refuses to be left with a text that is
    // no number (without the check such a text simply adds nothing).
    bool countCheck = true;
    // The grid takes the focus when the window first shows, so the first
    // request of the list is shown at once.
    bool firstRequestShownOnOpening = false;
    std::vector<RequiredBox> required;

    // The grid: its columns, the ones compared with the screen's identity
    // boxes before a delete (in the order of the table's identity fields),
    // and the one that holds the key.
    QString gridQuery;
    std::vector<std::pair<QString, QString>> gridColumns; // caption, field
    QStringList gridIdentityColumns;
    QString gridKeyColumn;
    // The boxes that show the identity fields, where they are not named as
    // the fields; and whether a delete with an empty first one does nothing.
    QStringList identityControls;
    bool deleteNeedsIdentity = false;
    // Where a refused delete puts the focus, and whether it sets the skip flag.
    QString deleteRefusalFocus;
    bool deleteRefusalSetsSkipFlag = false;
    // The grid most windows have: requests listed by their number `key`
    // (captioned `caption`) with their print mark; a refused delete puts the
    // focus on `refusalFocus` (the number box when empty) and sets the skip
    // flag.
    void listByNumber(const QString& query, const QString& key = QStringLiteral("NumProcesso"),
                      const QString& caption = QStringLiteral("Processo"), const QString& refusalFocus = {});
    // The grid of requests kept by running number: listed by applicant name
    // and title (the identity a delete compares) with their print mark; a
    // refused delete puts the focus on the holder picker.
    void listByNameAndTitle(const QString& query);

    // Print: the data file under "txt" (or, with `formsTable`, that table of
    // the forms database, which the word step attaches to the template),
    // its template, its columns. With both a forms table and a data file
    // name, the same rows are also written to that data file, and the word
    // step attaches the data file instead.
    QString dataFileName;
    QString formsTable;
    QString templateName;
    std::vector<PrintColumn> printColumns;
};

// The frame of the design request windows whose requests are kept, by
// process number, in a table the patent windows share: the texts every one
// of them shows, and the checks of its number and interested party. The
// window then sets its own fields, columns and differing texts.
struct DesignFrameProfile {
    QString formName;
    QString heading;
    RequestTable table; // its `patenteDesenho` is set here
    QString gridQuery;
    QString saveTitle;
    QString saveQuestion;
    QString deleteTitle;
    QString dataFileName;
    QString templateName;
};
RequestWindowSpec designFrameSpec(DesignFrameProfile profile);

} // namespace orv::inpi
