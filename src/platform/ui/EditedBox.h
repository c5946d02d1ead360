#pragma once

// The box the user is editing in each window, and the focus given back to
// it. A question answered Cancelar, or a refusal closed, ends the action
// that raised it, and the user goes on typing where he was: the focus goes
// back to that box, its cursor and selection as they were, with no new
// got-focus (the user never meant to leave it). Its tab is shown: a change
// of tab that would leave a refused box does not happen (Validation.h), a
// tab the user chose since he typed there gives way to the box's own again,
// and a window that shows another tab itself, to point at a box, has chosen
// where the user goes on. Whatever raised the box may have taken the focus
// first (a picture button takes it on a click; a selector or a list of
// records edits nothing), and the window would otherwise give the keys to
// that control.
//
// The box being edited is the last control of the window that had the focus
// and is a box the user edits (EditableBoxes.h). The message box knows
// nothing of this: the rule is told of each box answered (MessageService.h).

#include "platform/ui/Message.h"

class QWidget;

namespace orv::ui {

// Starts following which box each window's user edits, and what follows a
// box answered (done once, by the forms layer's windows as they are made).
void followEditedBoxes();

// Whether the focus being on `w` means the user is editing there (a box the
// user edits, or a part of one: EditableBoxes.h).
bool isEditedBox(const QWidget* w);

// Gives the focus back to the box being edited in `window`, unless the
// focus is in an edited box already; true when it did. A box disabled, or
// hidden by anything but the user's own choice of another tab, is left
// alone.
bool giveFocusBackToEditedBox(QWidget* window);

// A question ended with the user staying where he was (Cancelar, a save
// refused): the focus stays where it now is in `window` until the event
// that raised the question is over, whatever the handlers that asked do
// after the answer (a window moving on to the control it would go to next
// is undone). The user's own next key or click ends it.
void keepFocusWhereItIs(QWidget* window);

// Whether a box with this message and this answer ends by staying where
// the user was: Cancelar, or the OK of a refusal (an error or a warning).
bool answerStays(const Message& message, Answer answer);

} // namespace orv::ui
