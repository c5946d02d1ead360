#pragma once

// The design process picker of the request windows: a combo over the design
// process numbers that finds, as the user types, the first number beginning
// with what was typed (a keyed read per key), and puts the chosen process
// into the window's reference boxes.

#include <QString>

#include <functional>

namespace orv {
class Globals;
}
namespace orv::db {
class Database;
}
namespace orv::ui {
class DataCombo;
class DateBox;
class MultiLineTextBox;
class OptionButton;
class TextBox;
} // namespace orv::ui

namespace orv::inpi {

class RequestWindow;

// The boxes a picked design process fills.
struct DesignReference {
    ui::TextBox* number = nullptr;
    ui::DateBox* filed = nullptr;
    ui::OptionButton* application = nullptr;
    ui::OptionButton* registration = nullptr;
    ui::MultiLineTextBox* title = nullptr;
};

// Wires `picker`: got-focus empties the shared buffer; each key shows the
// first design number it begins (a key that finds nothing is dropped,
// Backspace takes one back) and never reaches the combo itself; Enter with a
// number, or every second mouse release, runs `pick` and focuses `next`;
// Delete or Esc empties it; leaving it runs `pick`.
void wireDesignProcessPicker(ui::DataCombo* picker, Globals& g, const std::function<void()>& pick,
                             ui::TextBox* next);

// Puts the design process `key` into `boxes` of `window`: the number always
// (kept whole, however long), then, when the register has the process, its
// filing date, kind and title, and its holder (a process without one leaves
// the applicant block as it was).
void showDesignProcess(RequestWindow& window, db::Database& backEnd, const QString& key,
                       const DesignReference& boxes);

} // namespace orv::inpi
