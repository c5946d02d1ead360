#pragma once

// The program's controls: text box, check and option boxes, option groups,
// picture and repeat buttons (each in a header of its own, included here),
// control arrays and the tab control.

#include "platform/ui/Buttons.h"
#include "platform/ui/GotFocus.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListFit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Validation.h"

#include <QString>
#include <QTabWidget>

#include <map>

namespace orv::ui {

// "Name(3)" for element 3 of the control array "Name".
QString arrayName(const QString& name, int index);
// The index of a control named "Name(3)"; -1 when the name has none.
int arrayIndex(const QObject* control);

// A control array: controls sharing a name, told apart by an index.
template <class T> class ControlArray {
public:
    explicit ControlArray(const QString& name) : m_name(name) {}
    T* add(int index, T* control)
    {
        control->setObjectName(arrayName(m_name, index));
        m_items[index] = control;
        return control;
    }
    T* operator[](int index) const
    {
        const auto it = m_items.find(index);
        return it == m_items.end() ? nullptr : it->second;
    }
    bool contains(int index) const { return m_items.count(index) != 0; }
    int count() const { return int(m_items.size()); }
    QString name() const { return m_name; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    QString m_name;
    std::map<int, T*> m_items;
};

// Tab control: `tab()` is the current tab from 0; dblClick fires on a double
// click on the tabs or the page.
//
// A tab the user chooses (a click, the wheel or a key on the tabs, an
// access key, Ctrl+Tab) while the focus is on the page shown takes the
// focus onto the tabs, as tabbed dialogs do: the focus never lands in a
// box of the new page with its text selected, for the next key to replace.
// The user clicks or tabs into the box he means, which then selects its
// text. A page shown by the program (setTab) leaves the focus to it.
class TabControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TabControl(const QString& name = {}, QWidget* parent = nullptr);
    int tab() const { return currentIndex(); }
    // The program's own showing of a page, even the one already shown.
    void setTab(int index)
    {
        m_chosenByUser = false;
        setCurrentIndex(index);
    }
    // Whether the page shown is the one the user last chose, not one the
    // program showed.
    bool chosenByUser() const { return m_chosenByUser; }

signals:
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class TabStrip;
    // Runs `choose`, the user's own way of choosing a tab.
    template <class F> void asUserChoice(F choose);
    // The tabs' current index changed, the page not shown yet.
    void tabChosen();

    bool m_userChoosing = false;
    bool m_chosenByUser = false;
};

} // namespace orv::ui
