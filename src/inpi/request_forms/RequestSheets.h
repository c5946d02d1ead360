#pragma once

// The documents a request lists and its total of sheets: each document's
// mark, its sheet box with its "Fls" label and its further boxes, laid in
// rows or in columns, made on the window given and registered with it (the
// window then shows a marked document's boxes and keeps the total).

#include "inpi/request_forms/RequestBuilder.h"
#include "inpi/request_forms/SheetCount.h"

#include <QString>

#include <vector>

class QGridLayout;
class QGroupBox;
class QWidget;

namespace orv::ui {
class TextBox;
}

namespace orv::inpi {

class RequestWindow;

class SheetBuilder {
public:
    explicit SheetBuilder(RequestWindow& window);

    // A count box: a number box (`RequestBuilder::numberBox`) that, where the
    // window checks counts, refuses to be left with a text that is no number.
    ui::TextBox* countBox(QWidget* parent, const QString& name, int limit, const QString& field);
    // Document mark `index` with its count box and "Fls" label, laid on
    // `grid` at `row`; `extra` is shown while the mark is set and takes the
    // focus then (unless `extraTakesFocus` is false: the focus stays where
    // it was). `counted`: the count adds to the total of sheets.
    void document(QGridLayout* grid, int row, int index, const QString& caption, const QString& markField,
                  const QString& countField, QWidget* extra = nullptr, bool counted = true,
                  const QString& countLabel = QStringLiteral("Fls"), bool extraTakesFocus = true);
    // A frame of documents in `count` columns side by side; `grids` receives
    // each column's grid, to lay documents on with `columnDocument`.
    static QGroupBox* documentColumns(QWidget* parent, const QString& caption, int count,
                                      std::vector<QGridLayout*>& grids);
    // A row for a document's further boxes on the line under its mark,
    // indented as far as the mark's caption.
    static QWidget* indentedRow(QWidget* parent);
    // A document's further row (`indentedRow`) made in `column`, with the box
    // it holds: a count box `name`, bound to the field of that name, after
    // its caption; or a text box `name`, bound likewise.
    struct FurtherRow {
        QWidget* row = nullptr;
        ui::TextBox* box = nullptr;
    };
    FurtherRow furtherCount(QWidget* column, const QString& caption, const QString& name, int limit);
    FurtherRow furtherText(QWidget* column, const QString& name, int limit);
    // The grid of the column that document `index` stands in, of documents
    // in two columns whose second starts at `firstOfSecond` (where `line`
    // starts again).
    static QGridLayout* columnOf(const std::vector<QGridLayout*>& columns, int index, int firstOfSecond, int& line);
    // Document `index` (see `document`, `extra` shown with the mark) on a
    // column's grid at `line`, its caption wrapped to the column; the row of
    // its further boxes `further` (made by `indentedRow`, holding `extra` or
    // being it) takes the line under it, and Tab reaches a focusable `extra`
    // right after the sheet box. `line` moves past both.
    void columnDocument(QGridLayout* grid, int& line, int index, const QString& caption, const QString& markField,
                        const QString& countField, QWidget* further = nullptr, QWidget* extra = nullptr,
                        bool extraTakesFocus = true);
    void columnDocument(QGridLayout* grid, int& line, int index, const QString& caption, const QString& markField,
                        const QString& countField, const FurtherRow& further);
    // Keeps the place of every document's sheet box, its caption and its
    // further boxes while they are hidden: marking a document then moves no
    // other box of the page.
    void keepDocumentPlaces();
    // The total of sheets box TotFls, bound to `field` (saved; loaded only when asked).
    ui::TextBox* totalBox(QWidget* parent, const QString& field, bool loaded = false);
    // A frame with the total of sheets box (`totalBox`) between its caption
    // "Total de Folhas anexadas :" and "Fls".
    QGroupBox* sheetTotalFrame(QWidget* parent, const QString& caption, const QString& field);

private:
    RequestWindow& m_window;
    RequestBuilder m_boxes;
};

} // namespace orv::inpi
