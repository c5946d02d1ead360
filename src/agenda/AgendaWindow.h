#pragma once

#include "agenda/Agenda.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QList>

class QFormLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace orv {

class Globals;

namespace ui {
class CheckBox;
class DataGrid;
class DateBox;
class OptionButton;
class PictureButton;
} // namespace ui

// What the three agenda windows share: the date window, the pending and
// all options, the list of history rows with its "Pendente ?" column, the
// `Pendente` box of the current row, the print button and the exit. Each
// window gives its list query, its detail block and its print.
class AgendaWindow : public ui::Form {
    Q_OBJECT
public:
    // `processFirst`: the process column before the deadline (payments).
    AgendaWindow(const QString& formName, const QString& heading, bool processFirst, Globals& globals,
                 QWidget* parent = nullptr);

    ui::DateBox* DataInic;
    ui::DateBox* DataFinal;
    ui::OptionButton* ListPend;
    ui::OptionButton* LIstAll;
    ui::PictureButton* OK;
    ui::PictureButton* VisImp;
    ui::PictureButton* Sair;
    ui::DataGrid* GridAgenda;
    ui::DataControl Agenda{QStringLiteral("Agenda")};
    QLabel* LabelTipo;
    QLineEdit* Processo;
    ui::CheckBox* Pendente;

protected:
    QVBoxLayout* optionsLayout() const { return m_options; }
    QVBoxLayout* detailsLayout() const { return m_details; }
    // The labelled read-only boxes of the detail block.
    QFormLayout* detailBoxes() const { return m_boxes; }
    // The hint above the list of a window whose double-click opens a register.
    void addOpenHint();
    QLineEdit* readOnlyBox(const QString& name, const QString& label, QLayout* into);

    // The list for the options as they are; nothing (the user was told)
    // when they choose no rows.
    virtual std::optional<agenda::ListQuery> listQuery() = 0;
    virtual void showRow(const QString& key) = 0;
    virtual void print() = 0;
    // The origin a register opened by a double-click is told; empty: the
    // double-click opens nothing.
    virtual QString registerOrigin() const { return {}; }

    // The list's rows, and the printed ones, show each fee of a register
    // with its window and at the date the list chose it by (PaymentRows).
    void completeFeeRows();
    void printCompleted(const QString& report, const QString& title, const agenda::ListQuery& q);

    QDate from() const;
    QDate to() const;
    bool pendingOnly() const;
    int processCol() const { return m_processCol; }
    int deadlineCol() const { return m_deadlineCol; }

    void onLoad() override;
    void onActivate() override;
    Globals& m_globals;
    // Closing shows the main menu again (not for a window opened by another).
    bool m_showsMenuOnExit = true;

private:
    bool datesInOrder();
    // The list for the options as they are.
    void requery();
    // The list read again as it was chosen.
    void reread();
    // The same, on the row of history row `codigo` when it is still
    // listed, else on the row at `place` (or the last), in column `col`.
    void rereadKeeping(const QVariant& codigo, int place, int col);
    void GridAgenda_BeforeColEdit(int col, bool& cancel);
    void GridAgenda_BeforeColUpdate(int col, bool& cancel);
    void GridAgenda_RowColChange(const QVariant& lastBookmark);
    void showCurrentRow();
    // The detail block as before any row is shown: empty, the box cleared.
    void clearShownRow();
    void Pendente_Click();
    void openProcess();
    // Writes `agenda` on the current row over what this station last read,
    // then shows the mark the database holds. True when it wrote.
    bool mark(const QString& agenda);
    QString knownMark(qint64 codigo) const;
    void showMark(qint64 codigo);

    QVBoxLayout* m_options;
    QVBoxLayout* m_details;
    QFormLayout* m_boxes;
    QList<QLineEdit*> m_rowBoxes;
    int m_processCol;
    int m_deadlineCol;
    // The marks this station wrote or re-read since the list was read.
    QHash<qint64, QString> m_marks;
    bool m_settingBox = false;
    // A register opened from the list: its rows are read again on return.
    bool m_registerOpen = false;
    // Where the batch this window read on for itself began (rowsToReadOn).
    int m_ownBatchAt = -1;
};


} // namespace orv
