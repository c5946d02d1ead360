#pragma once

// The data-bound combo: its list comes from a data control (row source),
// shows one field (list field) and is bound to another (bound column).
// Setting the bound value selects its row; a shown text that names no row
// has an empty bound value.
//
// Limited to its list, a combo takes what the user types as the row whose
// code equals it, else the first row whose name begins with it, and shows
// that row's name once the user leaves it; a typed text that names no row
// is refused when the user leaves the box, with a message that names the
// box and the text, and the focus stays. Key-press events carry the character typed and
// can swallow it; key-down / key-up carry the key (46 is "." in key-press,
// Delete in key-up).
//
// The list shows the data control's rows as they are read: a long list
// grows as the user scrolls it, and a text or bound value is looked up in
// the source itself, not only among the rows read so far.

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"

#include <QComboBox>
#include <QPointer>
#include <QVariant>

#include <functional>

namespace orv::ui {

class ComboListModel;

class DataCombo : public QComboBox, public Validatable {
    Q_OBJECT
public:
    explicit DataCombo(const QString& name = {}, QWidget* parent = nullptr);

    // The list is re-read whenever the row source is refreshed.
    void setRowSource(DataControl* source);
    DataControl* rowSource() const { return m_source; }
    void setListField(const QString& field);
    void setBoundColumn(const QString& field);
    QString listField() const { return m_listField; }
    // See above; the code is the bound column's value unless another field
    // is named. `caption` names the box in the refusal (by default its
    // label in a form layout, else its object name).
    void setLimitToList(bool limit) { m_limitToList = limit; }
    bool limitToList() const { return m_limitToList; }
    void setCodeColumn(const QString& field) { m_codeColumn = field; }
    void setCaption(const QString& caption) { m_caption = caption; }
    QString caption() const;
    QString boundColumn() const { return m_boundColumn; }

    QString text() const;
    void setText(const QString& text);
    QString boundText() const { return m_boundText; }
    // Selects the row with that bound value; with no such row the shown text
    // becomes empty and the bound value stays as set ("0" after Delete).
    void setBoundText(const QString& value);
    // The row that the shown text names (-1 when none).
    int matchedRow() const { return m_matchedRow; }

    bool runValidate() override;
    // A text typed and not yet matched to a row, as leaving settles it.
    bool holdsUncheckedEdit() const override { return m_typedUnsettled; }
    // A save settles what was typed as leaving does (a text that names no
    // row is refused, never dropped); what the window does on leaving the
    // combo (another nature, another record) is no part of a save.
    bool checkBeforeSave() override { return settleTyped(); }
    void takeFocus();
    void showPopup() override;

signals:
    void keyPress(int& keyAscii); // set to 0 to swallow the key
    void keyDown(int keyCode, Qt::KeyboardModifiers modifiers);
    void keyUp(int keyCode, Qt::KeyboardModifiers modifiers);
    void mouseDown();
    void mouseUp();
    // The user chose an entry from the open list.
    void picked();
    void validate(bool& cancel);
    void gotFocus();
    void lostFocus();
    void textChangedByUser();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class ComboListModel;

    void reloadList();
    void keepText(int matchedRow, const std::function<void()>& change);
    int findListRow(const QString& text) const;
    int findTypedRow(const QString& text) const;
    void matchText(const QString& text, bool typed = false);
    // What the user typed: shown as the row it names, or refused (false).
    bool settleTyped();
    bool handleKeyPress(QKeyEvent* e);
    void setShownText(const QString& text, int row);

    QPointer<DataControl> m_source;
    ComboListModel* m_list;
    QString m_listField;
    QString m_boundColumn;
    QString m_boundText;
    int m_matchedRow = -1;
    bool m_settingText = false;
    bool m_popupPick = false;
    bool m_limitToList = false;
    bool m_typedUnsettled = false; // typed by the user since last shown by name
    QString m_codeColumn;
    QString m_caption;
    KeyUpGate* m_keyUps = nullptr;
};

} // namespace orv::ui
