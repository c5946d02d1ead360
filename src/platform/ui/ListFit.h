#pragma once

// A combo's list fitted to its entries before it opens.



class QComboBox;

namespace orv::ui {

// Before a combo's list opens: entries show whole, the list as wide as its
// widest entry within the screen, and a longer one cut at its end; each row
// as tall as an accented capital of the list's font needs.
void fitListToEntries(QComboBox* combo);

} // namespace orv::ui
