#pragma once

// A plain combo box, its list filled by code (the data-bound one is
// DataCombo). Click fires when the user picks an entry (from the list, with
// the arrow keys or by typing its first letter) and when code changes the
// list index, so a window's handler runs however the choice changed.
// Editable (setEditable(true)) it also
// takes a typed text that names no entry.

#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QVariant>

namespace orv::ui {

class ComboBox : public QComboBox, public Validatable {
    Q_OBJECT
public:
    explicit ComboBox(const QString& name = {}, QWidget* parent = nullptr);

    // Typing completes nothing: what the user typed stays as typed.
    void setEditable(bool editable);

    // Entries with an optional value of the window's own (a code beside the
    // text shown).
    void addEntry(const QString& text, const QVariant& data = {});
    QVariant entryData(int index) const { return itemData(index); }
    int listCount() const { return count(); }
    // Empties the list without firing Click.
    void clearList();

    // The entry shown; -1 when none (an editable box whose text names none).
    int listIndex() const;
    // Selects entry `index` (-1 none); Click fires when the index changes.
    void setListIndex(int index);
    QString text() const;
    // Editable: shows `text` as it is. List only: selects the entry of that
    // text (none when there is no such entry). Click fires when the index
    // changes.
    void setText(const QString& text);

    bool runValidate() override;
    void takeFocus();
    void showPopup() override;

signals:
    void clickEvent();
    void validate(bool& cancel);
    void gotFocus();
    void lostFocus();
    // Character code of the key typed; set it to 0 to swallow the key.
    void keyPress(int& keyAscii);
    void keyDown(int keyCode, Qt::KeyboardModifiers modifiers);
    void keyUp(int keyCode, Qt::KeyboardModifiers modifiers);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    int entryOf(const QString& text) const;

    KeyUpGate* m_keyUps = nullptr;
};

} // namespace orv::ui
