/*
 * Encodes each kind of edit control's value as text and back, and finds the caption a window shows
 * beside a control, for ShownValues. take() records every user box and added value as text,
 * changed() compares the current text with that record, and reloadKeepingEdits() collects the
 * differing ones before calling the reload. After the reload, each edit is either written back,
 * copied to the clipboard as a clash, or left alone because the reload already shows it. A message
 * then names the boxes in each group. The encodings written by valueOf must be the ones setValue
 * and readableValue parse, since a recorded text is later written back through setValue.
 */
#include "platform/ui/ShownValues.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/EditableBoxes.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

#include <algorithm>

namespace orv::ui {

namespace {

// A data combo's value is its bound code and the text it shows, kept apart
// by a character no one types.
const QChar kBoundSeparator(0x1f);

// The first cast that matches wins, so a class tested earlier is encoded its own way even if it
// also derives from a class tested later. The 'g' format with 17 digits and the ISO form with
// milliseconds let setValue restore the exact number or moment.
QString valueOf(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return text->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(w))
        return rich->toPlainText();
    if (const auto* spin = qobject_cast<const QSpinBox*>(w))
        return QString::number(spin->value());
    if (const auto* real = qobject_cast<const QDoubleSpinBox*>(w))
        return QString::number(real->value(), 'g', 17);
    if (const auto* moment = qobject_cast<const QDateTimeEdit*>(w))
        return moment->dateTime().toString(Qt::ISODateWithMs);
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return spin->text();
    // A combo with bound code "12" showing "Centro" gives "12", the 0x1f separator, then "Centro";
    // setValue splits the text at that separator.
    if (const auto* data = qobject_cast<const DataCombo*>(w))
        return data->boundText() + kBoundSeparator + data->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (const auto* own = qobject_cast<const CheckBox*>(w))
        return QString::number(own->value());
    if (const auto* check = qobject_cast<const QCheckBox*>(w))
        return QString::number(int(check->checkState()));
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

// What the user typed, as the user would read it (a combo's text, not its code).
QString readableValue(const QWidget* w, const QString& value)
{
    // section(sep, 1) returns everything after the first separator, so the code is left out of the
    // clipboard text.
    if (qobject_cast<const DataCombo*>(w))
        return value.section(kBoundSeparator, 1);
    return value;
}

// Sets the value as code sets it, so the control's own events follow as
// they do when the window loads a row.
void setValue(QWidget* w, const QString& value)
{
    if (auto* box = qobject_cast<TextBox*>(w))
        box->setText(value);
    else if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(value);
    else if (auto* multi = qobject_cast<MultiLineTextBox*>(w))
        multi->setText(value);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        text->setPlainText(value);
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        rich->setPlainText(value);
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        spin->setValue(value.toInt());
    else if (auto* real = qobject_cast<QDoubleSpinBox*>(w))
        real->setValue(value.toDouble());
    else if (auto* moment = qobject_cast<QDateTimeEdit*>(w))
        moment->setDateTime(QDateTime::fromString(value, Qt::ISODateWithMs));
    else if (auto* data = qobject_cast<DataCombo*>(w)) {
        // The code is set first; the shown text is set afterwards only when it differs from what
        // the combo already shows.
        data->setBoundText(value.section(kBoundSeparator, 0, 0));
        const QString shown = value.section(kBoundSeparator, 1);
        if (data->text() != shown)
            data->setText(shown);
    } else if (auto* own = qobject_cast<ComboBox*>(w))
        own->setText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // For a fixed list, findText returns -1 when the text is not an item, which leaves the
        // combo with no current item.
        if (combo->isEditable())
            combo->setCurrentText(value);
        else
            combo->setCurrentIndex(combo->findText(value));
    } else if (auto* check = qobject_cast<CheckBox*>(w))
        check->setValue(value.toInt());
    else if (auto* plainCheck = qobject_cast<QCheckBox*>(w))
        plainCheck->setCheckState(Qt::CheckState(value.toInt()));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setChecked(value == QLatin1String("1"));
}

// Example: "&Nome :" loses its '&' and, after its trailing ':' is chopped and the rest trimmed,
// becomes "Nome".
QString cleanCaption(QString caption)
{
    caption.remove(QLatin1Char('&'));
    caption = caption.simplified();
    while (caption.endsWith(QLatin1Char(':')))
        caption = caption.chopped(1).trimmed();
    return caption;
}

QString labelText(const QWidget* label)
{
    const auto* l = qobject_cast<const QLabel*>(label);
    return l ? cleanCaption(l->text()) : QString();
}

// The label a form or grid layout sets beside `w`.
QString layoutCaption(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return {};
    // findChildren is recursive, so layouts nested anywhere under the parent are searched too.
    for (const QLayout* layout : parent->findChildren<QLayout*>()) {
        if (const auto* form = qobject_cast<const QFormLayout*>(layout)) {
            if (const QString text = labelText(form->labelForField(const_cast<QWidget*>(w))); !text.isEmpty())
                return text;
        } else if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
            const int index = grid->indexOf(w);
            if (index < 0)
                continue;
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            // A label in the cell to the left comes first; otherwise a label in row 0 of the same
            // column heads it. A box at row 3 under the heading "Valor" gets "Valor 3".
            if (column > 0)
                if (const QLayoutItem* item = grid->itemAtPosition(row, column - 1))
                    if (const QString text = labelText(item->widget()); !text.isEmpty())
                        return text;
            // A table of boxes under column headings: the heading and the line.
            if (row > 0)
                if (const QLayoutItem* item = grid->itemAtPosition(0, column))
                    if (const QString text = labelText(item->widget()); !text.isEmpty())
                        return text + QLatin1Char(' ') + QString::number(row);
        }
    }
    return {};
}

// ["Nome", "Cidade", "UF"] gives "Nome, Cidade e UF"; a single caption is returned alone.
QString captionList(const QStringList& captions)
{
    if (captions.size() == 1)
        return captions.front();
    return captions.mid(0, captions.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + captions.back();
}

} // namespace

// The loop looks at the control and at most its direct parent, stopping at a window. This lets a
// box placed inside an unlabelled row widget take the label the layout gives that row.
QString ShownValues::captionOf(const QWidget* control)
{
    // A box may sit in a row of its own beside a button, the row labelled.
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (const QString caption = layoutCaption(w); !caption.isEmpty())
            return caption;
        if (w != control)
            break;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        if (const QString caption = cleanCaption(button->text()); !caption.isEmpty())
            return caption;
    // With no layout label and no button text, the object name is the caption.
    return control->objectName();
}

QString ShownValues::read(const Shown& s) const
{
    // A non-negative extra indexes m_extras; otherwise the widget is read directly.
    return s.extra >= 0 ? m_extras[size_t(s.extra)].read() : valueOf(s.control);
}

void ShownValues::write(const Shown& s, const QString& value) const
{
    if (s.extra >= 0)
        m_extras[size_t(s.extra)].write(value);
    else
        setValue(s.control, value);
}

QString ShownValues::caption(const Shown& s) const
{
    return s.extra >= 0 ? m_extras[size_t(s.extra)].caption : captionOf(s.control);
}

QString ShownValues::readable(const Shown& s, const QString& value) const
{
    return s.extra >= 0 ? m_extras[size_t(s.extra)].readable(value) : readableValue(s.control, value);
}

void ShownValues::ignore(QWidget* control)
{
    m_ignored.emplace_back(control);
    markAsChooser(control);
}

void ShownValues::take(QWidget* window)
{
    m_window = window;
    // Each take replaces the previous record.
    m_values.clear();
    const auto ignored = [this](const QWidget* w) {
        return std::find(m_ignored.begin(), m_ignored.end(), w) != m_ignored.end();
    };
    // With no window, only the added values are recorded.
    const QList<QWidget*> boxes = window ? window->findChildren<QWidget*>() : QList<QWidget*>();
    for (QWidget* w : boxes)
        if (!isPartOfAnother(w) && isUserBox(w) && !ignored(w))
            m_values.push_back({w, -1, valueOf(w)});
    for (int i = 0; i < int(m_extras.size()); ++i)
        m_values.push_back({nullptr, i, m_extras[size_t(i)].read()});
}

bool ShownValues::changed() const
{
    // A box destroyed since take() is skipped, so it counts as unchanged.
    for (const Shown& s : m_values)
        if (!isGone(s) && read(s) != s.value)
            return true;
    return false;
}

void ShownValues::reloadKeepingEdits(const std::function<bool()>& reload, const QString& title)
{
    // The user's edits, read before the reload replaces them.
    struct Edit {
        Shown what;
        QString typed;
        QString caption;
    };
    std::vector<Edit> edits;
    // Edits and their captions are collected before reload() runs, because the reload replaces
    // what the boxes show.
    for (const Shown& s : m_values)
        if (!isGone(s))
            if (const QString typed = read(s); typed != s.value)
                edits.push_back({s, typed, caption(s)});
    // The reload takes what it shows as the new starting point; what the
    // user typed over it below is again an edit of the user's.
    m_values.clear();
    const bool shown = reload();
    if (edits.empty())
        return;

    QStringList kept;
    std::vector<const Edit*> clashes;
    for (const Edit& e : edits) {
        if (isGone(e.what))
            continue;
        const QString now = read(e.what);
        // Example: a box loaded with "A" and edited to "B". If the reload shows "A", the other
        // user left the box alone, so "B" is written back and the box is listed as kept. If it
        // shows "C", this is a clash. If it shows "B", the edit is already in place and is not
        // reported. When the row is gone, every edit whose box remains is a clash.
        if (shown && now == e.what.value) {
            write(e.what, e.typed);
            kept << e.caption;
        } else if (!shown || now != e.typed) {
            clashes.push_back(&e);
        }
    }

    QStringList clashed;
    QStringList copies;
    for (const Edit* e : clashes) {
        clashed << e->caption;
        copies << e->caption + QStringLiteral(":\n") + readable(e->what, e->typed);
    }
    // One box's text goes as it was typed, ready to paste back; several are
    // each headed by their caption.
    if (clashes.size() == 1)
        QGuiApplication::clipboard()->setText(readable(clashes.front()->what, clashes.front()->typed));
    else if (!clashes.empty())
        QGuiApplication::clipboard()->setText(copies.join(QStringLiteral("\n\n")));

    QStringList text;
    if (!shown) {
        text << QStringLiteral("O registro foi excluído por outro usuário. O que você digitou em %1 "
                               "foi copiado para a área de transferência.")
                    .arg(captionList(clashed));
    } else {
        if (!kept.isEmpty())
            text << QStringLiteral("O registro é mostrado como está agora, com as suas alterações em %1, "
                                   "que o outro usuário não alterou.")
                        .arg(captionList(kept));
        if (!clashed.isEmpty())
            text << QStringLiteral("O outro usuário também alterou %1: %2 o que ele gravou, e o que você "
                                   "digitou foi copiado para a área de transferência.")
                        .arg(captionList(clashed), clashed.size() == 1 ? QStringLiteral("o campo mostra")
                                                                       : QStringLiteral("os campos mostram"));
        // The closing sentence is added only after another sentence; a reload with nothing kept or
        // clashed shows no message.
        if (!text.isEmpty())
            text << QStringLiteral("Nada foi gravado: confira e grave de novo.");
    }
    if (!text.isEmpty())
        msgBox(text.join(QLatin1Char(' ')), Buttons::Ok, Icon::Information, title);
}

} // namespace orv::ui
