#pragma once

// The edits of a window whose changes wait for its save button, told from
// what the window showed when it last showed a record, emptied itself or
// saved. Before the window closes, or shows another record, over edits not
// yet saved, the user is asked "Gravar as alterações?": Sim runs the
// window's own save (its checks and questions included, a refusal keeping
// the window where it is), Não goes on without writing, Cancelar stays.

#include "platform/ui/ShownValues.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace orv::ui {

class DataCombo;

// The question and what follows from the answer; true when the caller may
// go on. `changed` false goes on without asking; Sim goes on only when
// `save` saved.
bool settleEdits(bool changed, const std::function<bool()>& save, const QString& title);

class UnsavedEdits {
public:
    // What is compared: the window's boxes, less those it ignores, and the
    // values it adds (a grid's rows).
    ShownValues& values() { return m_values; }

    // The combo that chooses the record shown: no edit of the record; what
    // it showed at take() is what it goes back to when the user stays.
    void setSelector(DataCombo* selector);

    // The boxes that name the record (its number, its name). A window whose
    // key boxes all read empty when it last showed a record, emptied itself
    // or saved, and still do, shows no record: it has nothing to save, and
    // nothing is asked (its save would only refuse the missing key).
    void setKeyBoxes(std::vector<QWidget*> boxes);

    // The window's boxes as they now stand are its unchanged state.
    void take(QWidget* window);
    void forget() { m_values.forget(); }

    // A box or value reads otherwise than at take(), or a grid of the window
    // holds a row being typed; never while the window shows no record.
    bool changed() const;

    // Asks when changed() (see settleEdits). Ending where the user stays
    // (Cancelar, a save refused), the focus is kept where the answer left
    // it (EditedBox.h).
    bool settle(const std::function<bool()>& save, const QString& title);
    // The selector was left on a choice: true when the window is to show
    // it. Edits are settled first, the selector back on the record shown
    // while they are saved (a save writes the record the selector names);
    // Cancelar or a refused save leaves it there. Left on the record shown,
    // its edits are kept and nothing is to be shown; left empty, it names
    // nothing to show and nothing is asked.
    bool choiceMayShow(const std::function<bool()>& save, const QString& title);

    // The question is waiting for its answer: what a focus moved by the box
    // sets off is no request of the user's.
    bool asking() const { return m_asking; }

private:
    bool keysEmpty() const;

    QPointer<QWidget> m_window;
    ShownValues m_values;
    QPointer<DataCombo> m_selector;
    std::vector<QPointer<QWidget>> m_keyBoxes;
    bool m_keyShown = false; // a key box read something at take()
    QString m_selectorCode;
    QString m_selectorText;
    bool m_asking = false;
};

} // namespace orv::ui
