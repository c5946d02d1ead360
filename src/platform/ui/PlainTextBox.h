#pragma once

// A box of several lines that takes only text: a paste or a drop that
// brings none (PastedText.h) does nothing, whichever way it comes (the
// paste keys, a middle click, the context menu's Paste, a drop), and a drag
// of such data is refused. Every box of several lines of the program is one
// (MultiLineTextBox adds the forms' events and a length limit).

#include <QPlainTextEdit>

namespace orv::ui {

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* e) override;
};

} // namespace orv::ui
