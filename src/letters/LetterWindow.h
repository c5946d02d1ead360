#pragma once

// What the letter and payment-document windows share: their caption, the
// way back to the letters menu, the success message, and the print of a
// one-record document (its data file, then its model under FormsLocation),
// and the list letters' flags and runs as their windows tell them.

#include "letters/LetterRuns.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QBoxLayout;
class QWidget;

namespace orv {

class Globals;

namespace ui {
class CheckBox;
class DataCombo;
class DataControl;
class DateBox;
class PictureButton;
class TextBox;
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

// A picture button with its tooltip and a standard picture.
ui::PictureButton* pictureButton(const char* name, const QString& toolTip, int standardPixmap, QWidget* parent);

// A read-only detail box.
ui::TextBox* lockedBox(const char* name, QWidget* parent);

// The row of a letter window's model: "Nome do Arquivo a ser gravado :", the
// disabled bold box of the chosen model (`NomeArq`), `SelecArq` and
// `GravarArquivo`.
struct ModelRow {
    ui::TextBox* name;
    ui::PictureButton* choose;
    ui::PictureButton* generate;
};
ModelRow addModelRow(QBoxLayout* layout, QWidget* panel);

// Sets a letter flag's check box from the row shown: `quiet` tells its
// click handler that there is nothing to store.
void setQuietly(ui::CheckBox* box, int value, bool& quiet);

// Whether a click on a letter flag's box has nothing to store: the box was
// set from the row shown, or no row is shown (the box is cleared again).
bool flagClickIgnored(ui::CheckBox* box, const QString& processShown, bool& quiet);

// Runs a letter run under the busy box titled `title`, which counts its
// letters and whose Cancelar undoes the run whole; a data file that cannot
// be written or a database failure is told in a box titled `title`.
// Nothing when it failed or was cancelled (nothing was changed then).
std::optional<RunResult> runTelling(const std::function<RunResult(const RunProgress&)>& run, const QString& title);

// Stores a letter flag the user switched in a list row; a row another
// workstation changed meanwhile is told and left alone. The list is read
// again on the same row either way, to show what is stored now.
void storeFlagTelling(const std::function<MarkWrite()>& write, ui::DataControl& list, const QVariant& bookmark,
                      const QString& title);

// Before a letter run: a data file of an earlier run is deleted once the
// user agrees to "Arquivo já existente ! Pode apagar os dados atuais ?";
// false when the user declined or the file could not be deleted (told).
bool replaceDataFileAsked(const QString& path, const QString& title);

// The word step of a letter run on the model the user chose (TAB-separated
// data file); a failure is told, and false returned.
bool openLetterModel(const Globals& globals, const QString& dataFilePath, const QString& model,
                     const QString& title);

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
