#include "startup/TypeAheadFind.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageService.h"

#include <QVariantList>
#include <QWidget>

namespace orv {

namespace {

// Letters beyond ASCII (Á, É, Ç...) begin names as often as plain ones do.
bool acceptedKey(int k)
{
    return (k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')
        || (k >= 32 && k <= 46) || (k > 127 && k <= 0xFFFF && QChar(k).isLetter());
}

// The pattern of a `like` that a text begins with `typed`: the characters
// that a pattern reads as wildcards are matched as themselves.
QString startsWithPattern(const QString& typed)
{
    QString pattern;
    for (const QChar c : typed) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern + QLatin1Char('*');
}

// Finds the first row whose field begins with the buffer; shows it.
bool showFirstMatch(ui::DataCombo& combo, const QString& criterion, db::Recordset& list,
                    int fieldIndex, const QString& buffer)
{
    const QVariantList pattern{startsWithPattern(buffer)};
    if (!list.findFirst(criterion, pattern))
        return false;
    const QVariant v = list.field(fieldIndex);
    combo.setText(db::isNull(v) ? QString() : v.toString());
    return true;
}

} // namespace

void TypeAheadFind(ui::DataCombo& combo, const QString& criterion, db::Recordset& list,
                   int keyAscii, int fieldIndex, QString& typeAheadBuffer)
{
    if (acceptedKey(keyAscii)) {
        const QString before = combo.text();
        // Upper-casing may lengthen a letter ("ß" is "SS"): the buffer only
        // takes the key once it finds a row.
        const QString longer = (typeAheadBuffer + QChar(keyAscii)).toUpper();
        if (showFirstMatch(combo, criterion, list, fieldIndex, longer))
            typeAheadBuffer = longer;
        else
            combo.setText(before);
        return;
    }
    if (keyAscii == ui::key::Backspace && !typeAheadBuffer.isEmpty()) {
        typeAheadBuffer.chop(1);
        showFirstMatch(combo, criterion, list, fieldIndex, typeAheadBuffer);
    }
}

void wireTypeAhead(ui::DataCombo* combo, QString& typeAheadBuffer, TypeAheadSetup setup)
{
    QString* buffer = &typeAheadBuffer;
    QObject::connect(combo, &ui::DataCombo::gotFocus, combo, [buffer] { buffer->clear(); });
    QObject::connect(combo, &ui::DataCombo::keyPress, combo, [combo, buffer, setup](int& key) {
        const int typed = key;
        key = 0; // the combo never receives a typed character itself
        try {
            db::Recordset list = setup.openList();
            TypeAheadFind(*combo, setup.criterion, list, typed, setup.fieldIndex, *buffer);
        } catch (const db::DbError& e) {
            ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
        }
    });
    QObject::connect(combo, &ui::DataCombo::keyUp, combo,
                     [combo, buffer, setup](int keyCode, Qt::KeyboardModifiers) {
                         if (keyCode == ui::key::Delete || keyCode == ui::key::Escape) {
                             combo->setText(QString());
                             combo->setBoundText(QStringLiteral("0"));
                             buffer->clear();
                             return;
                         }
                         if (keyCode != ui::key::Enter || combo->text().isEmpty())
                             return;
                         if (setup.onEnter) {
                             setup.onEnter();
                             return;
                         }
                         if (combo->runValidate() && setup.next)
                             setup.next->setFocus(Qt::OtherFocusReason);
                     });
}

} // namespace orv
