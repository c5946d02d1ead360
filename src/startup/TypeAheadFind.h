#pragma once

// The type-ahead search of the selection combos: each character typed is
// added to the shared buffer, and the combo shows the first entry of its list
// that begins with the buffer; a key that would find nothing is dropped.
// The typed characters reach the search as a bound value: an apostrophe is
// a plain character, and so are "*", "?", "#" and "[": typing them finds
// the names that hold them.

#include <QString>

#include <functional>

class QWidget;

namespace orv::db {
class Recordset;
}
namespace orv::ui {
class DataCombo;
}

namespace orv {

// `criterion` tests the list field against one bound pattern, e.g.
// "Nome_Cliente like ?"; `fieldIndex` is the recordset field the combo then
// shows. Accepted keys: letters (accented ones too), 0-9 and the codes 32 to
// 46; Backspace (8)
// takes the last character back. Any other key changes nothing.
void TypeAheadFind(ui::DataCombo& combo, const QString& criterion, db::Recordset& list,
                   int keyAscii, int fieldIndex, QString& typeAheadBuffer);

// The rest of the contract every type-ahead combo follows, wired once:
// got-focus empties the buffer; each key press opens the list afresh,
// searches and is swallowed; Delete or Esc on key-up empties the combo, sets
// its bound value to "0" and empties the buffer; Enter on key-up with a shown
// text runs `onEnter` (by default the combo's validation, then the focus
// moves to `next`).
struct TypeAheadSetup {
    QString criterion;
    int fieldIndex = 0;
    std::function<db::Recordset()> openList;
    QWidget* next = nullptr;
    std::function<void()> onEnter; // replaces the default Enter step
};

void wireTypeAhead(ui::DataCombo* combo, QString& typeAheadBuffer, TypeAheadSetup setup);

} // namespace orv
