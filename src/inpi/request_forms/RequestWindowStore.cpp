// A request between the screen and its stored row: shown, cleared, saved
// and deleted.

#include "inpi/request_forms/RequestWindow.h"

#include "platform/db/Database.h"
#include "platform/text/Dates.h"
#include "platform/text/FieldText.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "startup/Globals.h"

namespace orv::inpi {

// ------------------------------------------------------------ screen <-> row

QVariantMap RequestWindow::screenValues() const
{
    // Builds one value per binding, keyed by its field, by probing the control's type in order, so
    // a DateBox or other QLineEdit subclass falls to the last branch.
    QVariantMap values;
    for (const Binding& b : m_bindings) {
        QVariant v;
        if (auto* combo = qobject_cast<ui::DataCombo*>(b.control)) {
            // An empty combo gives a null string rather than its bound text.
            v = combo->text().isEmpty() ? QString() : combo->boundText();
        } else if (auto* check = qobject_cast<ui::CheckBox*>(b.control)) {
            v = check->value() == 1;
        } else if (auto* option = qobject_cast<ui::OptionButton*>(b.control)) {
            v = option->value();
        } else if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(b.control)) {
            v = lines->text();
        } else if (auto* box = qobject_cast<QLineEdit*>(b.control)) {
            const QString text = box->text();
            switch (b.kind) {
            case FieldKind::Date: {
                // A Date binding's box is read as a DateBox, and a date that is not valid stores
                // null.
                const QDate d = static_cast<ui::DateBox*>(box)->date();
                v = d.isValid() ? QVariant(d) : QVariant();
                break;
            }
            case FieldKind::Number:
                // Null for an empty box: the field's own kind says what that stores.
                v = TextToNumberOrNull(text);
                break;
            case FieldKind::UpperText:
                v = text.toUpper();
                break;
            default:
                v = text;
            }
        }
        // Text fields are never null: a null, including from a control that no branch matched,
        // becomes an empty string, while other kinds keep their null.
        if (b.kind == FieldKind::Text && v.isNull())
            v = QString(QLatin1String(""));
        values.insert(b.field, v);
    }
    return values;
}

void RequestWindow::showRow(const db::RowImage& row)
{
    // Only loaded bindings are written, so the others keep whatever the screen already shows.
    for (const Binding& b : m_bindings) {
        if (!b.loaded)
            continue;
        const QVariant v = row.value(b.field);
        if (auto* combo = qobject_cast<ui::DataCombo*>(b.control)) {
            // A null or empty stored value clears the combo rather than looking up a bound text.
            if (db::isNull(v) || v.toString().isEmpty())
                combo->setText(QString());
            else
                combo->setBoundText(v.toString());
        } else if (auto* check = qobject_cast<ui::CheckBox*>(b.control)) {
            check->setValue(BoolToInt(v) != 0 ? 1 : 0);
        } else if (auto* option = qobject_cast<ui::OptionButton*>(b.control)) {
            option->setValue(!db::isNull(v) && v.toBool());
        } else if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(b.control)) {
            lines->setText(NullToEmpty(v).toString());
        } else if (auto* box = qobject_cast<QLineEdit*>(b.control)) {
            if (b.kind == FieldKind::Date) {
                const QDate d = fieldDate(v);
                box->setText(d.isValid() ? text::formatDate(d) : QString());
            } else if (b.kind == FieldKind::Number) {
                // Up to 15 significant digits without trailing zeros, so 12.50 shows "12.5" and
                // 3.0 shows "3".
                box->setText(db::isNull(v) ? QString() : QString::number(v.toDouble(), 'g', 15));
            } else {
                box->setText(NullToEmpty(v).toString());
            }
        }
    }
}

void RequestWindow::LimpaCampos()
{
    // The hook runs before any box is cleared.
    beforeClear();
    if (Selec_Titular)
        Selec_Titular->setText(QString());
    // Combos, checks, options and multi-line boxes are cleared whatever their loaded flag, but
    // plain line boxes only when loaded.
    for (const Binding& b : m_bindings) {
        if (auto* combo = qobject_cast<ui::DataCombo*>(b.control))
            combo->setText(QString());
        else if (auto* check = qobject_cast<ui::CheckBox*>(b.control))
            check->setValue(0);
        else if (auto* option = qobject_cast<ui::OptionButton*>(b.control))
            option->setValue(false);
        else if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(b.control))
            lines->setText(QString());
        else if (auto* box = qobject_cast<QLineEdit*>(b.control); box && b.loaded)
            box->clear();
    }
    // The document count boxes and their extra boxes are hidden until a request shows them again.
    for (const auto& [index, boxes] : m_documents) {
        Fls[index]->hide();
        if (boxes.extra)
            boxes.extra->hide();
    }
    clearDefaults();
    // With no row kept, the next save passes no loaded image and is taken as new.
    m_loaded.forget();
    SSTab1->setTab(0);
    // The grid's next focus then loads nothing, so the cleared screen is not refilled at once.
    m_skipNextGridLoad = 1;
    m_shownBookmark = QVariant();
    // The cleared screen becomes the baseline that later edits are compared with.
    takeUnchanged();
}

void RequestWindow::takeUnchanged()
{
    m_unsaved.take(this);
}

// Returns whether the grid's current row may replace the screen; false leaves the grid back on the
// row shown, with its edits.
bool RequestWindow::gridRowMayShow()
{
    // A save that the question runs shows its request itself.
    if (m_unsaved.asking() || !m_unsaved.changed())
        return true;
    const QVariant chosen = GridRegExist->bookmark();
    // The request shown keeps its edits when the grid is on its row.
    const bool onShown = !m_shownBookmark.isNull() && chosen == m_shownBookmark;
    // Settling is offered only when the user moved to another row; on the shown row the edits are
    // kept and no save is asked.
    if (!onShown && m_unsaved.settle([this] { return Gravar_Click(); }, m_spec.saveTitle)) {
        // A save reads the grid again: the row chosen is found anew.
        moveGridQuietly(chosen);
        return true;
    }
    // Also reached when the save is declined or fails, so the grid returns to the request whose
    // edits are on screen.
    moveGridQuietly(m_shownBookmark);
    return false;
}

void RequestWindow::moveGridQuietly(const QVariant& bookmark)
{
    // A null bookmark or one the grid already sits on needs no move.
    if (bookmark.isNull() || GridRegExist->bookmark() == bookmark)
        return;
    const int row = RegExist.rowOfBookmark(bookmark);
    if (row < 0)
        return;
    // The flag makes CarregaPedido return at once while the cell moves, so moving back loads
    // nothing.
    m_returningToShown = true;
    GridRegExist->setCurrentCell(row, GridRegExist->col());
    m_returningToShown = false;
}

void RequestWindow::CarregaPedido(const QString& previousBookmark)
{
    // No current row, or the grid's new row, has no request to show.
    if (m_returningToShown || GridRegExist->row() < 0 || GridRegExist->onNewRow())
        return;
    const QVariant bookmark = GridRegExist->bookmark();
    // The same bookmark as before means the row already shown, so nothing is reloaded; an empty
    // previousBookmark always reloads.
    if (!previousBookmark.isEmpty() && bookmark.toString() == previousBookmark)
        return;
    if (db::isNull(GridRegExist->columnValue(0)))
        return;
    if (!gridRowMayShow())
        return;
    QVariantList identityShown;
    for (const QString& f : m_spec.gridIdentityColumns)
        identityShown << gridValue(f);
    std::optional<db::RowImage> row;
    try {
        // The row is read again by key and checked against the identity the grid shows, so a row
        // changed since the grid read it gives nullopt.
        row = m_store->rowShown(gridValue(m_spec.gridKeyColumn), identityShown);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    if (!row) {
        // Changed or deleted at another workstation since the grid read it.
        ui::msgBox(db::rowChangedMessage(), ui::Buttons::Ok, ui::Icon::Exclamation, m_spec.saveTitle);
        refreshGrid();
        return;
    }
    showRow(*row);
    requestShown(*row);
    // The image kept here is what the next save compares with, to detect a change made elsewhere.
    m_loaded.keep(*row);
    m_loaded.shown(this);
    // Remembered so gridRowMayShow can tell a return to this row from a move away.
    m_shownBookmark = GridRegExist->bookmark();
    takeUnchanged();
}

// ------------------------------------------------------------ the flows

QString RequestWindow::screenText(const QString& name) const
{
    // Any other widget type, or no child of that name, gives an empty text, which the save checks
    // read as an empty box.
    QWidget* w = findChild<QWidget*>(name);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return box->text();
    if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(w))
        return lines->text();
    if (auto* combo = qobject_cast<ui::DataCombo*>(w))
        return combo->text();
    return {};
}

void RequestWindow::focusControl(const QString& name)
{
    QWidget* w = findChild<QWidget*>(name);
    // TextBox is tried before the other kinds; a name with no child does nothing.
    if (auto* box = qobject_cast<ui::TextBox*>(w))
        box->takeFocus();
    else if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(w))
        lines->takeFocus();
    else if (auto* combo = qobject_cast<ui::DataCombo*>(w))
        combo->takeFocus();
    else if (w)
        w->setFocus(Qt::OtherFocusReason);
}

QString RequestWindow::identityText(int index) const
{
    // The spec's identity controls are used when given, otherwise the boxes named as the table's
    // identity fields.
    const QStringList& identity =
        m_spec.identityControls.isEmpty() ? m_spec.table.identityFields : m_spec.identityControls;
    return screenText(identity.value(index));
}

bool RequestWindow::Gravar_Click()
{
    // Boxes left by a way that checks nothing are checked first.
    if (!ui::boxesPassTheirChecks(this))
        return false;
    for (const RequiredBox& r : m_spec.required) {
        QString message;
        // The nature code is looked up only for a non-empty box, so an empty one gets its own
        // message.
        if (screenText(r.control).isEmpty()) {
            message = r.message;
        } else if (r.natureChecked) {
            try {
                if (!isNatureCode(*G.BackEndDatabase, screenText(r.control), r.natureOf))
                    message = QStringLiteral("Natureza do Processo é inválida !");
            } catch (const db::DbError& e) {
                ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, m_spec.saveTitle);
                return false;
            }
        }
        if (message.isEmpty())
            continue;
        ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Exclamation, m_spec.saveTitle);
        focusControl(r.control);
        // A nature failure always sets the skip flag, so the grid's next focus does not load over
        // the box being corrected.
        if (r.setsSkipFlag || r.natureChecked)
            m_skipNextGridLoad = 1;
        return false;
    }
    if (!extraSaveChecks())
        return false;
    if (ui::msgBox(m_spec.saveQuestion, ui::Buttons::OkCancel, ui::Icon::None, m_spec.saveTitle) != ui::Answer::Ok)
        return false;
    SaveResult result;
    try {
        QVariantMap values = screenValues();
        completeValues(values);
        // Passing the loaded image lets the store refuse a row changed elsewhere; nullptr marks
        // the request as new.
        result = m_store->save(values, m_loaded.isKept() ? &m_loaded.image() : nullptr, fieldsNotWritten());
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, m_spec.saveTitle);
        return false;
    }
    if (result.outcome == SaveOutcome::ChangedElsewhere) {
        m_loaded.refused(m_spec.saveTitle, [this] {
            // The request shown again as it now is, asking nothing: the
            // user's edits are put back over it.
            m_unsaved.forget();
            refreshGrid();
            GridRegExist->takeFocus();
            CarregaPedido(QString());
        });
        return false;
    }
    // What the screen shows is now stored.
    takeUnchanged();
    ui::msgBox(m_spec.savedMessage, ui::Buttons::Ok, ui::Icon::None, m_spec.saveTitle);
    refreshGrid();
    GridRegExist->takeFocus();
    // An empty previous bookmark forces the current grid row to load, showing the request as
    // stored.
    CarregaPedido(QString());
    return true;
}

void RequestWindow::Excluir_Click()
{
    const QStringList& identity =
        m_spec.identityControls.isEmpty() ? m_spec.table.identityFields : m_spec.identityControls;
    // With the check on, an empty first identity box ends the delete with no message.
    if (m_spec.deleteNeedsIdentity && screenText(identity.value(0)).isEmpty())
        return;
    bool selected = GridRegExist->row() >= 0 && !GridRegExist->onNewRow();
    QVariantList identityShown;
    // Each grid identity column is compared with the screen box at the same index; for example
    // grid Nome "A" and Título "X" against screen "A" and "Y" refuses the delete.
    for (int i = 0; selected && i < m_spec.gridIdentityColumns.size(); ++i) {
        const QVariant shown = gridValue(m_spec.gridIdentityColumns.at(i));
        identityShown << shown;
        if (db::isNull(shown) || shown.toString() != identityText(i))
            selected = false;
    }
    const auto notSelected = [this] {
        ui::msgBox(m_spec.deleteNotSelectedMessage, ui::Buttons::Ok, ui::Icon::Exclamation, m_spec.deleteTitle);
        focusControl(m_spec.deleteRefusalFocus);
        if (m_spec.deleteRefusalSetsSkipFlag)
            m_skipNextGridLoad = 1;
    };
    if (!selected) {
        notSelected();
        return;
    }
    std::optional<db::RowImage> row;
    try {
        // Read anew by key and identity, so the delete acts on the current row rather than the
        // grid's copy.
        row = m_store->rowShown(gridValue(m_spec.gridKeyColumn), identityShown);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, m_spec.deleteTitle);
        return;
    }
    if (!row) {
        ui::msgBox(db::rowChangedMessage(), ui::Buttons::Ok, ui::Icon::Exclamation, m_spec.deleteTitle);
        refreshGrid();
        return;
    }
    // The fresh row must also match what the screen shows.
    if (!showsRow(*row)) {
        notSelected();
        return;
    }
    if (ui::msgBox(m_spec.deleteQuestion, ui::Buttons::OkCancel, ui::Icon::None, m_spec.deleteTitle) !=
        ui::Answer::Ok)
        return;
    bool deleted = false;
    try {
        // False means the row changed or vanished between the read and the delete.
        deleted = m_store->remove(*row);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, m_spec.deleteTitle);
        return;
    }
    if (!deleted) {
        ui::msgBox(db::rowChangedMessage(), ui::Buttons::Ok, ui::Icon::Exclamation, m_spec.deleteTitle);
        refreshGrid();
        return;
    }
    ui::msgBox(m_spec.deletedMessage, ui::Buttons::Ok, ui::Icon::Exclamation, m_spec.deleteTitle);
    // The cleared screen is taken as unchanged before the grid is read again, so the refresh asks
    // nothing about edits.
    LimpaCampos();
    refreshGrid();
    GridRegExist->takeFocus();
}

void RequestWindow::Limpar_Click()
{
    if (ui::msgBox(QStringLiteral("Limpar todos os campos? "), ui::Buttons::OkCancel, ui::Icon::None,
                   m_spec.clearTitle) != ui::Answer::Ok)
        return;
    LimpaCampos();
    if (Selec_Titular)
        Selec_Titular->takeFocus();
}

void RequestWindow::Sair_Click()
{
    unload();
}

} // namespace orv::inpi
