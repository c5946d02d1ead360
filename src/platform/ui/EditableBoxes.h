#pragma once

// What a box the user edits is, once for the whole forms layer: the box
// whose edits a window asks about before it leaves them (UnsavedEdits.h,
// ShownValues.h) is the box the focus goes back to after a question
// (EditedBox.h).
//
// A box the user edits is a whole control, enabled, that takes typing or a
// choice about what the window shows: a text box or a box of several lines
// not read-only, a combo, a spin box, a check or option box, a grid that
// takes typing. A part of another control (a combo's own line, a grid's
// cell editor, a spin box's line) stands for that control; a control that
// chooses what is shown (a record's selector) edits nothing.

class QWidget;

namespace orv::ui {

// `control` chooses what the window shows rather than edits it.
void markAsChooser(QWidget* control);

// Whether `w` is part of another control.
bool isPartOfAnother(const QWidget* w);
// The control `w` is part of (itself when it is whole).
QWidget* wholeControl(QWidget* w);

// Whether `control`, a whole control, is a box the user edits.
bool isUserBox(const QWidget* control);

// Whether `control`, a whole control, enabled, takes what the user types as
// text: a text box or a box of several lines not read-only, a combo with a
// box to type in (a chooser too), a spin box.
bool takesText(const QWidget* control);

} // namespace orv::ui
