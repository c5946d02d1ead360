/*
 * Builds and wires the pieces the process register windows share. The factories return boxes
 * parented to the given widget. The wiring functions connect signals with `context` as the
 * receiver, so each connection ends when that object is destroyed. The party and number wiring
 * reads G.TypeAheadBuffer and G.BackEndDatabase through the captured Globals reference, so G must
 * outlive every connection, and all these combos share that one type-ahead buffer.
 */
#include "registers/processes/RegisterWindowParts.h"

#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageService.h"
#include "startup/Globals.h"
#include "startup/TypeAheadFind.h"

#include <QPlainTextEdit>

#include <memory>

namespace orv::registerparts {

ui::TextBox* newBox(const QString& name, QWidget* parent, int maxLength)
{
    auto* box = new ui::TextBox(name, parent);
    // Only a positive maxLength sets a limit; the default 0 leaves the box's own limit in place.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QPlainTextEdit* newText(const QString& name, QWidget* parent, int height)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFixedHeight(height);
    return box;
}

ui::TextBox* shownDate(QWidget* parent)
{
    auto* box = new ui::TextBox({}, parent);
    box->setReadOnly(true);
    // A plain text box capped at DateWidth, with no widening for a font that needs more for a
    // whole date.
    box->setMaximumWidth(DateWidth);
    return box;
}

ui::DataCombo* newCombo(const QString& name, ui::DataControl* source, const QString& shows, const QString& bound,
                        QWidget* parent)
{
    auto* combo = new ui::DataCombo(name, parent);
    // The list rows come from `source`, `shows` is the field the list displays, and `bound` is the
    // column whose value the combo is bound to.
    combo->setRowSource(source);
    combo->setListField(shows);
    combo->setBoundColumn(bound);
    // What the user types names a row of the list, by code or by name.
    combo->setLimitToList(true);
    return combo;
}

QString dateText(const QDate& date)
{
    return date.isValid() ? text::formatDate(date) : QString();
}

QString openerOf(int origin)
{
    switch (origin) {
    case 1:
        return QStringLiteral("frmClientes");
    case 2:
        return QStringLiteral("frmTitulares");
    case 3:
        return QStringLiteral("frmPesqColid");
    case 4:
        return QStringLiteral("frmAgenda");
    case 5:
        return QStringLiteral("frmAgendaPagamentos");
    // Any other code, 0 and negative codes included, returns "frmMenuCadastros".
    default:
        return QStringLiteral("frmMenuCadastros");
    }
}

void wireDateCheck(QObject* context, ui::DateBox* box, const QString& message, const QString& title)
{
    QObject::connect(box, &ui::TextBox::validate, context, [box, message, title](bool& cancel) {
        // A valid date lets the box be left; otherwise setting cancel keeps the focus in it.
        if (box->dateIsValid())
            return;
        ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Critical, title);
        box->selectAll();
        cancel = true;
    });
}

void wirePartyCombos(QObject* context, Globals& G, ui::DataCombo* client, ui::DataCombo* holder,
                     ui::DataCombo* office, ui::DataCombo* folder)
{
    // Wires one party combo: it finds by name (the rows' second field, index 1) as the user types,
    // reopening `query` on the back-end for each search, and Enter moves the focus to `next`.
    const auto parties = [context, &G](ui::DataCombo* combo, const QString& query, QWidget* next) {
        TypeAheadSetup setup;
        setup.criterion = QStringLiteral("Nome_Cliente like ?");
        setup.fieldIndex = 1;
        setup.openList = [&G, query] { return db::Recordset(*G.BackEndDatabase, query); };
        setup.next = next;
        setup.onEnter = [next] { next->setFocus(Qt::OtherFocusReason); };
        wireTypeAhead(combo, G.TypeAheadBuffer, setup);
        // Picking from the list moves on only when it changed the party:
        // opening and closing the list on the same one stays.
        auto before = std::make_shared<QString>();
        // `before` is shared by both slots: pressing the mouse notes the text, and the pick
        // compares against it.
        QObject::connect(combo, &ui::DataCombo::mouseDown, context, [combo, before] { *before = combo->text(); });
        QObject::connect(combo, &ui::DataCombo::picked, context, [combo, before, next] {
            if (combo->text() != *before)
                next->setFocus(Qt::OtherFocusReason);
        });
    };
    // The client moves on to the holder and the holder to the office; the office and folder combos
    // get no type-ahead here.
    parties(client, QStringLiteral("QryClientes"), holder);
    parties(holder, QStringLiteral("QryTitulares"), office);
    QObject::connect(folder, &ui::DataCombo::keyUp, context, [folder, &G](int keyCode, Qt::KeyboardModifiers) {
        if (keyCode != ui::key::Delete && keyCode != ui::key::Escape)
            return;
        folder->setText(QString());
        folder->setBoundText(QString());
        // The shared buffer is emptied too, so the next typing starts a new search instead of
        // extending the old text.
        G.TypeAheadBuffer.clear();
    });
}

void wireNumberSelector(QObject* context, Globals& G, ui::DataCombo* selector, ui::DataCombo* nature,
                        const QString& numberField, const QString& firstFrom, QWidget* next)
{
    // The key is noted here, before the search that the type-ahead wiring
    // runs on the same key.
    auto typedKey = std::make_shared<int>(0);
    // Qt runs slots in the order they were connected, so this one, connected before wireTypeAhead,
    // stores the key first.
    QObject::connect(selector, &ui::DataCombo::keyPress, context, [typedKey](int& key) { *typedKey = key; });
    TypeAheadSetup setup;
    setup.criterion = numberField + QStringLiteral(" like ?");
    // Rows are matched on their first field, the number.
    setup.fieldIndex = 0;
    setup.openList = [&G, typedKey, nature, firstFrom] {
        const QString& buffer = G.TypeAheadBuffer;
        // The text as it will stand after this key: on Backspace the buffer less its last
        // character (an empty buffer stays empty), otherwise the buffer plus the key, upper-cased.
        // Example: buffer "ab" and key 'C' read from "ABC"; Backspace on "ABC" reads from "AB".
        const QString from = *typedKey == ui::key::Backspace
            ? (buffer.isEmpty() ? QString() : buffer.chopped(1))
            : (buffer + QChar(*typedKey)).toUpper();
        // The nature is read from its combo at each key, so a nature changed meanwhile applies to
        // the next search.
        return db::Recordset(*G.BackEndDatabase, firstFrom, {nature->text(), from});
    };
    setup.next = next;
    wireTypeAhead(selector, G.TypeAheadBuffer, setup);
}

} // namespace orv::registerparts
