#pragma once

// A multi-line text box with a vertical scroll bar (descriptions, notes).
// Like TextBox it selects its whole text when it gets the focus and has a
// Validate that can cancel. Tab moves the focus on; Enter breaks the line.
// The maximum length binds typing and pasting only: a text set by code is
// kept whole. Lines are separated by "\n". A paste or a drop that brings
// no text does nothing (PlainTextBox).

#include "platform/ui/Controls.h"
#include "platform/ui/PlainTextBox.h"

namespace orv::ui {

class MultiLineTextBox : public PlainTextBox, public Validatable {
    Q_OBJECT
public:
    explicit MultiLineTextBox(const QString& name = {}, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // "\r\n" and lone "\r" are taken as line breaks.
    void setText(const QString& text);
    // 0: no limit.
    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }
    void setSelectAllOnFocus(bool on) { m_selectAllOnFocus = on; }

    bool runValidate() override;
    void takeFocus();

signals:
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
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters may still be typed over the current selection.
    int room() const;
    void selectWholeText();

    int m_maxLength = 0;
    bool m_selectAllOnFocus = true;
    bool m_selectOnRelease = false;
    KeyUpGate* m_keyUps = nullptr;
};

} // namespace orv::ui
