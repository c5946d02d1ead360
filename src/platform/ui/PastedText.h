#pragma once

// What a paste or a drop brings into a box: its plain text, and nothing
// else. Data that holds no text (an empty clipboard, whose data has no
// format at all; an image; a list of files) brings nothing, and a box
// given it does nothing: what the box holds stays as it was, selection
// included, and the program goes on. Every box of the program that takes
// typing follows this rule: the one-line boxes (TextBox, DateBox, a combo's
// own line, a grid's cell editor) through the functions below, the boxes of
// several lines through PlainTextBox.

#include <QClipboard>
#include <QString>

#include <functional>

class QContextMenuEvent;
class QEvent;
class QLineEdit;
class QMimeData;

namespace orv::ui {

// The plain text `data` holds; empty when it holds none (no data, data of
// no format, an image, a list of files with no text of its own).
QString pastedText(const QMimeData* data);

// The plain text a paste from the clipboard, or from the selection (a
// middle click), would bring.
QString clipboardText(QClipboard::Mode mode = QClipboard::Clipboard);

// Whether `e`, reaching the one-line box `line`, would paste or drop what
// brings nothing to one line: no text, or only line breaks (a one-line box
// drops a line break that ends what it takes). Such an event is to do
// nothing. A paste key, a middle click and a drag are judged; any other
// event, and any event of a read-only line, is not.
bool bringsNoText(const QLineEdit* line, const QEvent* e);

// Shows `line`'s own context menu at the place `e` asks, its Paste running
// `paste` and offered only when the clipboard brings text to one line.
void showLineMenu(QLineEdit* line, const QContextMenuEvent* e, const std::function<void()>& paste);

// A line that is part of another control (a combo's own line, a grid's cell
// editor) takes a paste or a drop that brings no text as nothing, as a
// TextBox does.
void takeOnlyText(QLineEdit* line);

} // namespace orv::ui
