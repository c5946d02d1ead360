/*
 * Makes a data combo act as a type-ahead picker over process numbers: typed keys extend a buffer
 * shared through the setup, and each step shows the first stored number that begins with it. Keys
 * are swallowed so that only the shown number changes. Delete or Escape clears, while Enter, every
 * second mouse release or validation calls the setup's pick.
 */
#include "inpi/patent_petitions/ProcessPicker.h"

#include "inpi/patent_petitions/PetitionRequests.h"
#include "platform/db/Database.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageService.h"

#include <QWidget>

#include <memory>

namespace orv::inpi {

namespace {

bool typedCharacter(int k)
{
    // Accepts printable characters only, excluding DEL and codes beyond the 16-bit range that a
    // QChar holds.
    return k >= 32 && k <= 0xFFFF && k != 127 && QChar(k).isPrint();
}

void showFirst(ui::DataCombo* combo, const ProcessPickerSetup& setup, const QString& prefix, bool keepPrefix)
{
    try {
        const QString found = firstProcessStartingWith(*setup.backEnd, prefix, setup.patentsOnly);
        // On a miss, the buffer keeps its old value when a character was added, so that character
        // is dropped; on Backspace the shortened prefix is kept either way.
        if (!found.isEmpty()) {
            combo->setText(found);
            *setup.typeAheadBuffer = prefix;
        } else if (!keepPrefix) {
            *setup.typeAheadBuffer = prefix;
        }
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
}

} // namespace

void wireProcessPicker(ui::DataCombo* combo, ProcessPickerSetup setup)
{
    QObject::connect(combo, &ui::DataCombo::gotFocus, combo, [setup] { setup.typeAheadBuffer->clear(); });
    QObject::connect(combo, &ui::DataCombo::keyPress, combo, [combo, setup](int& key) {
        const int typed = key;
        // Zeroing the key stops the combo from editing its own text.
        key = 0;
        QString& buffer = *setup.typeAheadBuffer;
        if (typed == ui::key::Backspace) {
            if (!buffer.isEmpty())
                showFirst(combo, setup, buffer.left(buffer.size() - 1), false);
        } else if (typedCharacter(typed)) {
            showFirst(combo, setup, buffer + QChar(typed), true);
        }
    });
    QObject::connect(combo, &ui::DataCombo::keyUp, combo, [combo, setup](int keyCode, Qt::KeyboardModifiers) {
        if (keyCode == ui::key::Delete || keyCode == ui::key::Escape) {
            combo->setText(QString());
            combo->setBoundText(QStringLiteral("0"));
            setup.typeAheadBuffer->clear();
        } else if (keyCode == ui::key::Enter && !combo->text().isEmpty()) {
            setup.pick();
            if (setup.next)
                setup.next->setFocus(Qt::OtherFocusReason);
        }
    });
    // Every second release of the mouse on the combo picks, whatever came between.
    auto releases = std::make_shared<int>(0);
    QObject::connect(combo, &ui::DataCombo::mouseUp, combo, [setup, releases] {
        if (++*releases < 2)
            return;
        *releases = 0;
        setup.pick();
        if (setup.next)
            setup.next->setFocus(Qt::OtherFocusReason);
    });
    // Validation always picks, but unlike Enter and the mouse it does not move focus.
    QObject::connect(combo, &ui::DataCombo::validate, combo, [setup](bool&) { setup.pick(); });
}

} // namespace orv::inpi
