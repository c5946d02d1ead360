// The documents a request lists: their marks, sheet boxes and further boxes,
// laid in rows or columns, and the total of sheets.

#include "inpi/request_forms/RequestWindow.h"

#include "platform/ui/FormLook.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

namespace orv::inpi {

// Tries Brazilian Portuguese first ("1.234,5" with a decimal comma), then the C locale ("12.5");
// blank or whitespace-only text is not numeric.
bool isNumericText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok)
        t.toDouble(&ok);
    return ok;
}

// Each count is rounded into the running total: counts "2,5" and "3" give 2.5 rounded to 2, then 2
// plus 3 gives 5. Non-numeric text, such as an empty sheet box, adds nothing.
long long sheetTotal(const QStringList& counts)
{
    double total = 0;
    for (const QString& c : counts) {
        if (!isNumericText(c))
            continue;
        bool ok = false;
        double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(c.trimmed(), &ok);
        if (!ok)
            v = c.trimmed().toDouble();
        total = std::nearbyint(total + v); // the default rounding takes a half to the even neighbour
    }
    return static_cast<long long>(total);
}

// Puts the mark, sheet box and label in columns 0 to 2 of row, all hidden until marked. The sheet
// box takes 3 characters and is a count-checking box when the spec asks for one. The document goes
// straight into m_documents, with the same click and text handlers addDocument connects.
void RequestWindow::document(QGridLayout* grid, int row, int index, const QString& caption,
                             const QString& markField, const QString& countField, QWidget* extra, bool counted,
                             const QString& countLabel, bool extraTakesFocus)
{
    QWidget* parent = grid->parentWidget();
    ui::CheckBox* mark = Documento.add(index, new ui::CheckBox({}, {}, parent));
    setWrappedCaption(mark, caption, CaptionWidth);
    bind(markField, FieldKind::YesNo, mark);
    ui::TextBox* count =
        Fls.add(index, m_spec.countCheck ? countBox(parent, {}, 3, countField) : numberBox(parent, {}, 3, countField));
    count->setMaximumWidth(ui::twips(600));
    auto* label = new QLabel(countLabel, parent);
    label->setObjectName(ui::arrayName(QStringLiteral("Label32"), index));
    grid->addWidget(mark, row, 0);
    grid->addWidget(count, row, 1);
    grid->addWidget(label, row, 2);
    count->hide();
    label->hide();
    if (extra)
        extra->hide();
    m_documents[index] = {label, extra, counted, extraTakesFocus};
    connect(mark, &ui::CheckBox::clickEvent, this, [this, index] { documentClicked(index); });
    connect(count, &QLineEdit::textChanged, this, [this] { recomputeTotal(); });
}

// grids is emptied and then holds one grid per column. Column 3 of each grid stretches, so the
// mark, count and label keep their width.
QGroupBox* RequestWindow::documentColumns(QWidget* parent, const QString& caption, int count,
                                          std::vector<QGridLayout*>& grids)
{
    auto* box = new QGroupBox(caption, parent);
    auto* h = new QHBoxLayout(box);
    grids.clear();
    for (int i = 0; i < count; ++i) {
        auto* column = new QWidget(box);
        auto* g = new QGridLayout(column);
        g->setContentsMargins(0, 0, 0, 0);
        g->setVerticalSpacing(2);
        g->setColumnStretch(3, 1);
        h->addWidget(column, 1, Qt::AlignTop); // a shorter column keeps its rows together
        grids.push_back(g);
    }
    return box;
}

// The left margin is a check box's indicator width plus its label spacing, so the row's contents
// line up with a mark's caption above it.
QWidget* RequestWindow::indentedRow(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* h = new QHBoxLayout(holder);
    QStyleOptionButton option;
    const int indent = holder->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, holder) +
                       holder->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, holder);
    h->setContentsMargins(indent, 0, 0, 0);
    return holder;
}

void RequestWindow::columnDocument(QGridLayout* grid, int& line, int index, const QString& caption,
                                   const QString& markField, const QString& countField, QWidget* further,
                                   QWidget* extra, bool extraTakesFocus)
{
    // Lays the document at line, then any further row across all four columns on the next line,
    // and leaves line just past them. Example: starting at 2 with a further row puts the document
    // on 2, the further row on 3, and line becomes 4; without one, line becomes 3. The caption is
    // rewrapped at the column width after document wrapped it at the row width.
    document(grid, line, index, caption, markField, countField, extra, true, QStringLiteral("Fls"), extraTakesFocus);
    setWrappedCaption(Documento[index], caption, ColumnCaptionWidth);
    if (further) {
        grid->addWidget(further, ++line, 0, 1, 4);
        // The tab order from the sheet box to extra is set only when there is a further row and a
        // focusable extra.
        if (extra && extra->focusPolicy() != Qt::NoFocus)
            setTabOrder(Fls[index], extra);
    }
    ++line;
}

void RequestWindow::columnDocument(QGridLayout* grid, int& line, int index, const QString& caption,
                                   const QString& markField, const QString& countField, const FurtherRow& further)
{
    columnDocument(grid, line, index, caption, markField, countField, further.row, further.box);
}

QGridLayout* RequestWindow::columnOf(const std::vector<QGridLayout*>& columns, int index, int firstOfSecond, int& line)
{
    if (index == firstOfSecond)
        line = 0;
    return columns[index < firstOfSecond ? 0 : 1];
}

RequestWindow::FurtherRow RequestWindow::furtherCount(QWidget* column, const QString& caption, const QString& name,
                                                      int limit)
{
    FurtherRow further;
    further.row = indentedRow(column);
    // The row's layout is the QHBoxLayout that indentedRow made, which is what this cast relies
    // on.
    auto* h = static_cast<QHBoxLayout*>(further.row->layout());
    h->addWidget(new QLabel(caption, further.row));
    further.box = numberBox(further.row, name, limit, name);
    further.box->setMaximumWidth(ui::twips(600));
    h->addWidget(further.box);
    h->addStretch();
    return further;
}

RequestWindow::FurtherRow RequestWindow::furtherText(QWidget* column, const QString& name, int limit)
{
    FurtherRow further;
    further.row = indentedRow(column);
    further.box = textBox(further.row, name, limit, name);
    static_cast<QHBoxLayout*>(further.row->layout())->addWidget(further.box);
    return further;
}

// Hidden sheet boxes, labels and extras keep their space, so marking a document does not shift the
// rows around it; this covers only documents registered before the call.
void RequestWindow::keepDocumentPlaces()
{
    for (const auto& [index, boxes] : m_documents)
        for (QWidget* w : {static_cast<QWidget*>(Fls[index]), static_cast<QWidget*>(boxes.label), boxes.extra})
            if (w)
                ui::keepPlaceWhenHidden(w);
}

ui::TextBox* RequestWindow::totalBox(QWidget* parent, const QString& field, bool loaded)
{
    // Disabled and read-only so the total is not typed. It starts at "0", is saved to field as a
    // Number, and is loaded from it unless loaded is false.
    TotFls = new ui::TextBox(QStringLiteral("TotFls"), parent);
    TotFls->setReadOnly(true);
    TotFls->setEnabled(false);
    TotFls->setSelectAllOnFocus(false);
    TotFls->setMaximumWidth(ui::twips(600));
    TotFls->setText(QStringLiteral("0"));
    bind(field, FieldKind::Number, TotFls, loaded);
    return TotFls;
}

QGroupBox* RequestWindow::sheetTotalFrame(QWidget* parent, const QString& caption, const QString& field)
{
    QGridLayout* g = nullptr;
    QGroupBox* box = frame(parent, caption, &g);
    // Label, total box and caption fill columns 0 to 2; column 3 stretches to take the rest of the
    // width.
    g->addWidget(new QLabel(QStringLiteral("Total de Folhas anexadas :"), box), 0, 0);
    g->addWidget(totalBox(box, field), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fls"), box), 0, 2);
    g->setColumnStretch(3, 1);
    return box;
}

void RequestWindow::documentClicked(int index)
{
    // boxes.label is shown and hidden unchecked, so every registered document needs a label, as
    // document gives one.
    const bool marked = Documento[index]->value() == 1;
    const DocumentBoxes& boxes = m_documents[index];
    ui::TextBox* count = Fls[index];
    count->setVisible(marked);
    boxes.label->setVisible(marked);
    if (marked) {
        if (boxes.extra) {
            boxes.extra->show();
            if (boxes.extraTakesFocus)
                boxes.extra->setFocus(Qt::OtherFocusReason);
        } else {
            count->setFocus(Qt::OtherFocusReason);
        }
    } else {
        count->clear();
        if (boxes.extra)
            boxes.extra->hide();
    }
}

void RequestWindow::recomputeTotal()
{
    // Reads the sheet boxes in ascending index order, as m_documents is keyed by index, and runs
    // on every change to a sheet box's text.
    if (!TotFls)
        return;
    QStringList counts;
    for (const auto& [index, boxes] : m_documents)
        if (boxes.counted)
            counts << Fls[index]->text();
    TotFls->setText(QString::number(sheetTotal(counts)));
}

} // namespace orv::inpi
