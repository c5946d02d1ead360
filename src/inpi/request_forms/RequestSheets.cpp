/*
 * Builds the document rows of a request's sheet list and its total-of-sheets box on a request
 * window. Each document is a mark, a hidden count box and a hidden label, entered into the
 * window's Documento and Fls arrays and its document list, so the window can show them once the
 * mark is set and keep the total in TotFls. Documents are laid either in plain grid rows
 * (`document`) or in side-by-side columns (`documentColumns`, `columnOf`, `columnDocument`), with
 * an optional further row under each. Boxes are made through a RequestBuilder on the same window,
 * so binding order follows the order of calls, and `keepDocumentPlaces` must run after the last
 * document is made.
 */
#include "inpi/request_forms/RequestSheets.h"

#include "inpi/request_forms/RequestWindow.h"
#include "inpi/request_forms/SheetCount.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

namespace orv::inpi {

namespace {

// How wide a document's caption may be where documents stand in columns side by side.
constexpr int ColumnCaptionWidth = 4650; // twips

} // namespace

// The inner RequestBuilder holds only the same window, so the boxes it makes are bound to it.
SheetBuilder::SheetBuilder(RequestWindow& window) : m_window(window), m_boxes(window) {}

ui::TextBox* SheetBuilder::countBox(QWidget* parent, const QString& name, int limit, const QString& field)
{
    ui::TextBox* box = m_boxes.numberBox(parent, name, limit, field);
    // The window is the connection's context, so the check lives as long as the window does; an
    // empty text passes, and only a non-numeric text is refused.
    QObject::connect(box, &ui::TextBox::validate, &m_window, [box](bool& cancel) {
        if (!box->text().isEmpty() && !isNumericText(box->text())) {
            ui::msgBox(QStringLiteral("Valor inválido !"), ui::Buttons::Ok, ui::Icon::Critical);
            // Retyped over the whole: a count at its length limit would
            // take no key typed to correct it.
            box->selectAll();
            cancel = true;
        }
    });
    return box;
}

void SheetBuilder::document(QGridLayout* grid, int row, int index, const QString& caption,
                             const QString& markField, const QString& countField, QWidget* extra, bool counted,
                             const QString& countLabel, bool extraTakesFocus)
{
    QWidget* parent = grid->parentWidget();
    // The mark is stored at `index` of the window's Documento array and bound before its count
    // box, so the mark is saved and loaded ahead of its count.
    ui::CheckBox* mark = m_window.Documento.add(index, new ui::CheckBox({}, {}, parent));
    RequestBuilder::setWrappedCaption(mark, caption, RequestBuilder::CaptionWidth);
    m_window.bind(markField, FieldKind::YesNo, mark);
    // Where the window's spec asks for count checks, the box refuses a text that is no number;
    // otherwise it is a plain number box. Either box takes three characters and has no name of its
    // own.
    ui::TextBox* count = m_window.Fls.add(index,
                                          m_window.spec().countCheck ? countBox(parent, {}, 3, countField)
                                                                     : m_boxes.numberBox(parent, {}, 3, countField));
    count->setMaximumWidth(ui::twips(600));
    auto* label = new QLabel(countLabel, parent);
    // The label is named as element `index` of the Label32 array, matching the index of its mark
    // and count box.
    label->setObjectName(ui::arrayName(QStringLiteral("Label32"), index));
    grid->addWidget(mark, row, 0);
    grid->addWidget(count, row, 1);
    grid->addWidget(label, row, 2);
    // The count, its label and `extra` start hidden; the window shows them once the mark is set.
    count->hide();
    label->hide();
    if (extra)
        extra->hide();
    // The count box is not passed here, because the window finds it again as Fls[index].
    m_window.addDocument(index, {label, extra, counted, extraTakesFocus});
}

QGroupBox* SheetBuilder::documentColumns(QWidget* parent, const QString& caption, int count,
                                         std::vector<QGridLayout*>& grids)
{
    auto* box = new QGroupBox(caption, parent);
    auto* h = new QHBoxLayout(box);
    // `grids` is emptied first, so it ends up holding exactly this frame's columns.
    grids.clear();
    for (int i = 0; i < count; ++i) {
        auto* column = new QWidget(box);
        auto* g = new QGridLayout(column);
        g->setContentsMargins(0, 0, 0, 0);
        g->setVerticalSpacing(2);
        // Column 3 takes the spare width, so the mark, count and label keep their own widths;
        // every column gets the same stretch in the row.
        g->setColumnStretch(3, 1);
        h->addWidget(column, 1, Qt::AlignTop); // a shorter column keeps its rows together
        grids.push_back(g);
    }
    return box;
}

QWidget* SheetBuilder::indentedRow(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* h = new QHBoxLayout(holder);
    QStyleOptionButton option;
    // The indent is the check box indicator's width plus the gap before its caption, measured with
    // the holder's style, so further boxes start under the caption text.
    const int indent = holder->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, holder) +
        holder->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, holder);
    h->setContentsMargins(indent, 0, 0, 0);
    // Callers add widgets to this QHBoxLayout; furtherCount and furtherText cast the layout back
    // to that type.
    return holder;
}

void SheetBuilder::columnDocument(QGridLayout* grid, int& line, int index, const QString& caption,
                                   const QString& markField, const QString& countField, QWidget* further,
                                   QWidget* extra, bool extraTakesFocus)
{
    document(grid, line, index, caption, markField, countField, extra, true, QStringLiteral("Fls"), extraTakesFocus);
    // The caption is rewrapped at the narrower column width, replacing the wrap that `document`
    // set.
    RequestBuilder::setWrappedCaption(m_window.Documento[index], caption, ColumnCaptionWidth);
    if (further) {
        grid->addWidget(further, ++line, 0, 1, 4);
        // Tab order is set only when there is a further row and `extra` can take focus.
        if (extra && extra->focusPolicy() != Qt::NoFocus)
            QWidget::setTabOrder(m_window.Fls[index], extra);
    }
    ++line;
}

void SheetBuilder::columnDocument(QGridLayout* grid, int& line, int index, const QString& caption,
                                  const QString& markField, const QString& countField, const FurtherRow& further)
{
    // The row's box is passed as `extra`, so it is shown and hidden with the mark.
    columnDocument(grid, line, index, caption, markField, countField, further.row, further.box);
}

QGridLayout* SheetBuilder::columnOf(const std::vector<QGridLayout*>& columns, int index, int firstOfSecond, int& line)
{
    // The line restarts only at the exact first index of the second column, so documents must be
    // laid in index order. With firstOfSecond 5, indexes 0 to 4 go in column 0, and index 5 resets
    // `line` to 0 in column 1.
    if (index == firstOfSecond)
        line = 0;
    return columns[index < firstOfSecond ? 0 : 1];
}

SheetBuilder::FurtherRow SheetBuilder::furtherCount(QWidget* column, const QString& caption, const QString& name,
                                                    int limit)
{
    FurtherRow further;
    further.row = indentedRow(column);
    auto* h = static_cast<QHBoxLayout*>(further.row->layout());
    h->addWidget(new QLabel(caption, further.row));
    // The box is named and bound by the same name; it is a plain number box, without the check
    // that countBox adds.
    further.box = m_boxes.numberBox(further.row, name, limit, name);
    further.box->setMaximumWidth(ui::twips(600));
    h->addWidget(further.box);
    // The stretch keeps the caption and box at the left of the row.
    h->addStretch();
    return further;
}

SheetBuilder::FurtherRow SheetBuilder::furtherText(QWidget* column, const QString& name, int limit)
{
    FurtherRow further;
    further.row = indentedRow(column);
    further.box = m_boxes.textBox(further.row, name, limit, name);
    static_cast<QHBoxLayout*>(further.row->layout())->addWidget(further.box);
    return further;
}

void SheetBuilder::keepDocumentPlaces()
{
    // This reaches only documents already registered, so it must follow the last one; a null
    // `extra` is skipped.
    for (const auto& [index, boxes] : m_window.documents())
        for (QWidget* w : {static_cast<QWidget*>(m_window.Fls[index]), static_cast<QWidget*>(boxes.label), boxes.extra})
            if (w)
                ui::keepPlaceWhenHidden(w);
}

ui::TextBox* SheetBuilder::totalBox(QWidget* parent, const QString& field, bool loaded)
{
    auto* total = new ui::TextBox(QStringLiteral("TotFls"), parent);
    // The box is stored in the window's TotFls.
    m_window.TotFls = total;
    total->setReadOnly(true);
    // Read-only and disabled, so the user cannot type into it.
    total->setEnabled(false);
    total->setSelectAllOnFocus(false);
    total->setMaximumWidth(ui::twips(600));
    // The box starts at 0 until a total is set or a load fills it.
    total->setText(QStringLiteral("0"));
    m_window.bind(field, FieldKind::Number, total, loaded);
    return total;
}

QGroupBox* SheetBuilder::sheetTotalFrame(QWidget* parent, const QString& caption, const QString& field)
{
    QGridLayout* g = nullptr;
    QGroupBox* box = RequestBuilder::frame(parent, caption, &g);
    g->addWidget(new QLabel(QStringLiteral("Total de Folhas anexadas :"), box), 0, 0);
    g->addWidget(totalBox(box, field), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fls"), box), 0, 2);
    // Column 3 stretches so that the caption, the total and "Fls" stay together at the left.
    g->setColumnStretch(3, 1);
    return box;
}

} // namespace orv::inpi
