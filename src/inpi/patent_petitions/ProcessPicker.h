#pragma once

// The petitions' process picker: a combo over the process numbers that
// finds, as the user types, the first number beginning with what was typed
// (one keyed query per key), and hands the chosen number to the window.

#include <QString>

#include <functional>

class QWidget;

namespace orv::db {
class Database;
}
namespace orv::ui {
class DataCombo;
}

namespace orv::inpi {

struct ProcessPickerSetup {
    db::Database* backEnd = nullptr;
    QString* typeAheadBuffer = nullptr; // the program's shared buffer
    std::function<void()> pick;         // takes the combo's number
    QWidget* next = nullptr;            // focused after a pick by Enter or the mouse
    bool patentsOnly = false;           // the numbers of patent processes only
};

// Wires `combo`: got-focus empties the buffer; each key is added to the
// buffer and shows the first number it begins (a key that finds nothing is
// dropped; Backspace takes one back), the combo itself never receives it;
// Enter with a number, or every second mouse release, picks and focuses
// `next`; Delete or Esc empties the combo and the buffer; leaving the combo
// picks.
void wireProcessPicker(ui::DataCombo* combo, ProcessPickerSetup setup);

} // namespace orv::inpi
