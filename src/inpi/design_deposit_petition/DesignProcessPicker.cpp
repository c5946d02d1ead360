/*
 * Ties a design process combo to the shared type-ahead search and to a pick callback, and copies a
 * found process into a request window's boxes. The combo's own key handler records each key before
 * the type-ahead searches, so openList can rebuild the prefix that key makes. Enter in the
 * type-ahead and every second mouse release both pick and move focus to `next`, while leaving the
 * combo picks without moving.
 */
#include "inpi/design_deposit_petition/DesignProcessPicker.h"

#include "inpi/design_deposit_petition/DesignProcessLookup.h"
#include "inpi/request_forms/RequestWindow.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "startup/Globals.h"
#include "startup/TypeAheadFind.h"

#include <memory>

namespace orv::inpi {

void wireDesignProcessPicker(ui::DataCombo* picker, Globals& g, const std::function<void()>& pick,
                             ui::TextBox* next)
{
    // The type-ahead reads the register by key from the prefix the key makes;
    // the key is seen here before the search takes it.
    auto pendingKey = std::make_shared<int>(0);
    QObject::connect(picker, &ui::DataCombo::keyPress, picker, [pendingKey](int& key) { *pendingKey = key; });
    const auto pickAndMove = [pick, next] {
        pick();
        next->takeFocus();
    };
    TypeAheadSetup typeAhead;
    typeAhead.criterion = QStringLiteral("Num_Patente_Desenho like ?");
    typeAhead.fieldIndex = 0;
    // Builds the prefix the pending key makes. Backspace drops the last character; any other
    // positive key is appended and the whole prefix is upper-cased, so buffer "di" plus 'x' reads
    // from "DIX". A key of 0 or less leaves the buffer as it is.
    typeAhead.openList = [&g, pendingKey] {
        QString prefix = g.TypeAheadBuffer;
        if (*pendingKey == ui::key::Backspace)
            prefix.chop(1);
        else if (*pendingKey > 0)
            prefix = (prefix + QChar(*pendingKey)).toUpper();
        return designProcessesFrom(*g.BackEndDatabase, prefix);
    };
    typeAhead.onEnter = pickAndMove;
    wireTypeAhead(picker, g.TypeAheadBuffer, typeAhead);
    // The first release opens the list, the second chooses from it.
    auto releases = std::make_shared<int>(0);
    QObject::connect(picker, &ui::DataCombo::mouseUp, picker, [releases, pickAndMove] {
        if (++*releases < 2)
            return;
        *releases = 0;
        pickAndMove();
    });
    // Leaving the combo always picks, whatever the release count; the validate flag is left
    // untouched.
    QObject::connect(picker, &ui::DataCombo::validate, picker, [pick](bool&) { pick(); });
}

void showDesignProcess(RequestWindow& window, db::Database& backEnd, const QString& key,
                       const DesignReference& boxes)
{
    // An empty key changes nothing, not even the number box.
    if (key.isEmpty())
        return;
    std::optional<DesignProcess> process;
    // A read error shows the database's own message and returns before any box is touched.
    try {
        process = findDesignProcess(backEnd, key);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    boxes.number->setText(key);
    if (!process)
        return;
    boxes.filed->setText(process->filingDate.isValid() ? text::formatDate(process->filingDate) : QString());
    (process->application ? boxes.application : boxes.registration)->setValue(true);
    if (process->holderCode > 0) {
        // The holder picker gets the code even when Clientes has no row for it. The applicant
        // boxes are filled only when that row was found.
        window.Selec_Titular->setBoundText(QString::number(process->holderCode));
        if (process->holder)
            window.fillFromHolder(*process->holder);
    }
    // A null title arrives as empty text and empties the box.
    boxes.title->setText(process->title);
}

} // namespace orv::inpi
