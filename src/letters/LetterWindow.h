#pragma once

// What the letter and payment-document windows share: their caption, the
// way back to the letters menu, the success message, and the print of a
// one-record document (its data file, then its model under FormsLocation).

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

class QBoxLayout;
class QWidget;

namespace orv {

class Globals;

namespace ui {
class DataCombo;
class DataControl;
class DateBox;
class PictureButton;
} // namespace ui

namespace letters {

// "Orvantis -Sistema de Controle de Patentes", as these windows read.
QString letterWindowCaption();

// Shows the letters menu again (a window of the menu closing).
void showLetterMenu();

// A data-bound combo over `source`, showing `listField`, bound to `boundColumn`.
ui::DataCombo* boundCombo(const QString& name, ui::DataControl* source, const QString& listField,
                          const QString& boundColumn, QWidget* parent);

// Opens each list over the back-end on its record source; a failure is
// told in a box titled `title`.
void openLists(const Globals& globals, std::initializer_list<std::pair<ui::DataControl*, QString>> lists,
               const QString& title);

// The print and exit buttons at the bottom right of a document window.
struct PrintButtons {
    ui::PictureButton* print;
    ui::PictureButton* exit;
};
PrintButtons addPrintButtons(QBoxLayout* layout, QWidget* panel);

// A date box that refuses what is no date with "Data inválida !".
void refuseInvalidDates(ui::DateBox* box);

// "Arquivo gerado com sucesso ! " titled `title`.
void tellGenerated(const QString& title);

struct SingleDocument {
    QString dataFileName;  // under the program's txt folder
    QString modelFileName; // under FormsLocation
    QString dialogTitle;   // of the dialog that asks for a missing model
    QString title;         // of the window's messages
    QStringList header;
};

// Replaces the data file with the header and `record` (commas), runs the
// word step and shows the success message; a failure is told instead.
// Returns the data file's path.
QString printSingleDocument(const Globals& globals, const SingleDocument& document, const QStringList& record);

} // namespace letters
} // namespace orv
