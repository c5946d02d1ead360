#pragma once

// The holder and country lists of the request forms, and their pickers.

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace orv::db {
class Database;
}

namespace orv::ui {
class DataCombo;
class DataControl;
} // namespace orv::ui

namespace orv::inpi {

// The holder and country lists of the request forms: `holders` over the
// stored query QryTitulares and `countries` over the table Paises of `db`
// (read by the caller).
void pointAtPartyLists(db::Database* db, ui::DataControl& holders, ui::DataControl& countries);
// A country picker over `countries`: shows the country's name, gives its code.
ui::DataCombo* countryCombo(QWidget* parent, const QString& name, ui::DataControl* countries);

// The holder picker's keys and mouse as every request form has them: Enter
// on a text, or a pick that changed the text, runs `picked`; Delete or Esc
// empties the picker; leaving it runs `left`.
void connectHolderPicker(ui::DataCombo* picker, QObject* context, const std::function<void()>& picked,
                         const std::function<void()>& left);

} // namespace orv::inpi
