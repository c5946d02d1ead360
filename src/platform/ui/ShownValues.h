#pragma once

// What a window's boxes showed when it loaded a row, so that a save refused
// because another workstation changed the row meanwhile throws away nothing
// the user typed. The window shows the row as it now stands; each box the
// user changed and the other workstation did not gets the user's value back
// on top; a box both changed shows what is stored, and the user's text goes
// to the clipboard, with a message naming the boxes. Nothing is written: the
// user saves again, knowingly.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace orv::ui {

class ShownValues {
public:
    // Reads every box of `window` the user edits (EditableBoxes.h), right
    // after the window filled them from a row; with no window, the added
    // values only (a grid's rows are read as such a value).
    void take(QWidget* window);
    void forget() { m_values.clear(); }

    // A value the window shows that is not a box's (a grid's rows, say),
    // read and put back as text; `readable` gives it as the user would read
    // it in the clipboard. Read with the boxes at every take().
    struct Value {
        QString caption;
        std::function<QString()> read;
        std::function<void(const QString&)> write;
        std::function<QString(const QString&)> readable;
    };
    void addValue(Value value) { m_extras.push_back(std::move(value)); }
    // A control that take() passes over (one that chooses what is shown
    // rather than edits it).
    // It is never the box being edited either (EditableBoxes.h).
    void ignore(QWidget* control);
    bool isTaken() const { return !m_values.empty(); }
    // Whether a box or value now reads otherwise than at take(); a box gone
    // since counts as unchanged, and an edit typed back is no change.
    bool changed() const;

    // `reload` shows the row as it now stands and returns true, or empties
    // the window and returns false when the row is gone. The user's edits
    // since `take` are then put back as said above; `title` is the title of
    // the message that tells the user what was kept.
    void reloadKeepingEdits(const std::function<bool()>& reload, const QString& title);

    // The caption the window shows beside `control` (its form or grid row's
    // label, a check box's own text), else its object name.
    static QString captionOf(const QWidget* control);

private:
    // A box of the window, or (control null) the extra value `extra`.
    struct Shown {
        QPointer<QWidget> control;
        int extra = -1;
        QString value;
    };
    bool isGone(const Shown& s) const { return s.extra < 0 && !s.control; }
    QString read(const Shown& s) const;
    void write(const Shown& s, const QString& value) const;
    QString caption(const Shown& s) const;
    QString readable(const Shown& s, const QString& value) const;

    QPointer<QWidget> m_window;
    std::vector<Value> m_extras;
    std::vector<QPointer<QWidget>> m_ignored;
    std::vector<Shown> m_values;
};

} // namespace orv::ui
