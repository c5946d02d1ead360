#pragma once

// What the gazette browsers and searches share: a read-only grid over its
// data control, the selector's keys and picks, the step buttons, the boxes
// and the way back to the gazette menu.

#include "platform/ui/DataGrid.h"

#include <QString>

#include <functional>
#include <vector>

class QBoxLayout;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace orv {

class Globals;

namespace db {
struct RowImage;
}

namespace ui {
class MultiLineTextBox;
class DataCombo;
class Form;
class RepeatButton;
class TextBox;
} // namespace ui

namespace gazette {

// A grid that refuses edits, new rows and deletions.
ui::DataGrid* readOnlyGrid(const QString& name, QWidget* parent, ui::DataControl* source,
                           const std::vector<ui::GridColumn>& columns);

// The selector's events: its validation runs `select`; Enter with a text
// runs it and gives `grid` the focus; Esc empties the text and runs nothing;
// a name picked from the list runs it and gives `grid` the focus.
void wireSelector(ui::DataCombo* selector, QWidget* grid, const std::function<void()>& select);

// A read-only box.
ui::TextBox* readOnlyBox(const QString& name, QWidget* parent);

// A read-only box `name` captioned `label` on `form`.
ui::TextBox* addReadOnlyRow(QFormLayout* form, QWidget* panel, const QString& name, const QString& label);

// A confirmation dialog's buttons, "SIM" ("SimButton") and "NÃO"
// (`noName`), on a row of their own at the right of `layout`.
struct AnswerButtons {
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
};
AnswerButtons addAnswerButtons(QBoxLayout* layout, QWidget* panel, const QString& noName);

// The row of the issue shown, its number and date in read-only boxes
// "NumRevista" and "DataRevista", captioned `caption` on `form`.
struct IssueBoxes {
    ui::TextBox* number = nullptr;
    ui::TextBox* date = nullptr;
};
IssueBoxes addIssueRow(QFormLayout* form, QWidget* panel, const QString& caption);

// The previous and next buttons of a list, repeating every `intervalMs`
// while held, side by side in `layout`.
struct StepButtons {
    ui::RepeatButton* previous = nullptr;
    ui::RepeatButton* next = nullptr;
};
StepButtons addStepButtons(QBoxLayout* layout, QWidget* parent, const QString& previousName,
                           const QString& nextName, int intervalMs, const QString& previousHint = {},
                           const QString& nextHint = {});

// The exit button of a browser, which unloads `window`.
void addExitButton(QBoxLayout* layout, ui::Form* window, QWidget* parent);

// The layout the browsers with a selector share: the heading and office
// name, the issue box, the selector beside its step buttons, the grid under
// its label, the totals beside the exit button.
struct BrowserLayout {
    QLabel* heading = nullptr;
    QLabel* office = nullptr; // "Label12"
    QWidget* panel = nullptr;
    QVBoxLayout* layout = nullptr;
    QFormLayout* top = nullptr;
    QHBoxLayout* selectorRow = nullptr;
    StepButtons steps;
    QFormLayout* totals = nullptr;
};
BrowserLayout buildBrowser(ui::Form* window, const QString& heading, const QString& officeName,
                           ui::TextBox*& numRevista);
// The selector (made on `b.panel`) with its label and step buttons.
void addSelector(BrowserLayout& b, const QString& label, QWidget* selector, const QString& previousName,
                 const QString& nextName, const QString& previousHint = {}, const QString& nextHint = {});
void addGrid(BrowserLayout& b, const QString& label, ui::DataGrid* grid);
// The totals' boxes and the exit button, under the grid.
ui::TextBox* addTotal(BrowserLayout& b, const QString& name, const QString& label);
void finishBrowser(BrowserLayout& b, ui::Form* window);
// The label over the grids of both collision browsers.
QString collidingItemsLabel();

// The boxes of one published item that the item browsers share, one row
// each in `form`: the dispatch, holder or applicant, attorney, the three
// dates when `withDates`, and the item's text.
struct ItemBoxes {
    ui::TextBox* Despacho = nullptr;
    ui::TextBox* Titular = nullptr;
    ui::TextBox* Procurador = nullptr;
    ui::TextBox* Depósito = nullptr;
    ui::TextBox* Publicação = nullptr;
    ui::TextBox* Concessão = nullptr;
    ui::MultiLineTextBox* texto = nullptr;
};
ItemBoxes addItemBoxes(QFormLayout* form, QWidget* panel, bool withDates);
// Fills them from an item's row (Revista's field names, case ignored): the
// holder, or the applicant when there is none; dates as dd/mm/yyyy.
void showItem(const ItemBoxes& boxes, const db::RowImage& row);
// A field of the row as text; empty when null.
QString fieldText(const db::RowImage& row, const QString& field);

// Shows the gazette menu again (a browser unloading).
void showGazetteMenu();

// A database failure while browsing.
void showFailure(const QString& message);

} // namespace gazette
} // namespace orv
