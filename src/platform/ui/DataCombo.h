#pragma once

// The data-bound combo: its list comes from a data control (row source),
// shows one field (list field) and is bound to another (bound column).
// Setting the bound value selects its row; a shown text that names no row
// has an empty bound value. Key-press events carry the character typed and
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
    void matchText(const QString& text);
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
};

} // namespace orv::ui
