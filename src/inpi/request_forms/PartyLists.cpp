/*
 * Wires the holder and country lists and the pickers that every request form shares.
 * pointAtPartyLists points two data controls at their record sources. countryCombo builds a
 * country picker that shows names and gives codes. connectHolderPicker joins a holder picker's
 * key, mouse, pick and leave events to two callbacks.
 */
#include "inpi/request_forms/PartyLists.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/DataControl.h"

#include <QObject>

#include <memory>

namespace orv::inpi {

void pointAtPartyLists(db::Database* db, ui::DataControl& holders, ui::DataControl& countries)
{
    holders.setDatabase(db);
    holders.setRecordSource(QStringLiteral("QryTitulares"));
    countries.setDatabase(db);
    countries.setRecordSource(QStringLiteral("Paises"));
}

ui::DataCombo* countryCombo(QWidget* parent, const QString& name, ui::DataControl* countries)
{
    auto* combo = new ui::DataCombo(name, parent);
    combo->setRowSource(countries);
    combo->setListField(QStringLiteral("País"));
    combo->setBoundColumn(QStringLiteral("Sigla"));
    // Typed, a country is its code ("BR") or the start of its name.
    combo->setLimitToList(true);
    combo->setCaption(QStringLiteral("País"));
    return combo;
}

void connectHolderPicker(ui::DataCombo* picker, QObject* context, const std::function<void()>& picked,
                         const std::function<void()>& left)
{
    // The text when a mouse button went down on the picker.
    auto textAtPress = std::make_shared<QString>();
    QObject::connect(picker, &ui::DataCombo::keyUp, context, [picker, picked](int key, Qt::KeyboardModifiers) {
        // Enter on an empty picker does nothing. Delete and Esc only clear the text and run no
        // callback.
        if (key == 13 && !picker->text().isEmpty())
            picked();
        else if (key == 46 || key == 27)
            picker->setText(QString());
    });
    QObject::connect(picker, &ui::DataCombo::mouseDown, context, [picker, textAtPress] { *textAtPress = picker->text(); });
    // A pick that leaves the text as it was at the last press runs nothing. After a run, the
    // stored text is updated, so a repeated pick of the same holder is ignored.
    QObject::connect(picker, &ui::DataCombo::picked, context, [picker, picked, textAtPress] {
        if (picker->text() != *textAtPress) {
            *textAtPress = picker->text();
            picked();
        }
    });
    // The cancel flag is never set, so leaving always goes ahead, and `left` runs each time the
    // picker is left.
    QObject::connect(picker, &ui::DataCombo::validate, context, [left](bool&) { left(); });
}

} // namespace orv::inpi
