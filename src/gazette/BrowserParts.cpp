/*
 * Builds the widgets the gazette browsers share and wires the selector's keys and picks. A browser
 * is put together in order: buildBrowser makes the frame, the panel's vertical layout and the top
 * form, whose first row is the issue number. addSelector and addGrid then append to that form and
 * layout, and addTotal fills the totals form. finishBrowser attaches the totals form, with the
 * exit button, at the bottom. The boxes made by addItemBoxes are later filled by showItem from one
 * row, each text field read through fieldText so that a null shows as empty text.
 */
#include "gazette/BrowserParts.h"

#include "platform/db/Database.h"
#include "platform/db/RowImage.h"
#include "platform/text/FieldText.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>

namespace orv::gazette {

ui::DataGrid* readOnlyGrid(const QString& name, QWidget* parent, ui::DataControl* source,
                           const std::vector<ui::GridColumn>& columns)
{
    auto* grid = new ui::DataGrid(name, parent);
    grid->setDataSource(source);
    grid->setColumns(columns);
    // The three refusals are separate switches, so adding, updating and deleting each has to be
    // turned off on its own.
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    return grid;
}

void wireSelector(ui::DataCombo* selector, QWidget* grid, const std::function<void()>& select)
{
    // Focus goes through the grid's own takeFocus when the widget really is a DataGrid, and
    // through plain QWidget focus for any other widget passed in.
    const auto toGrid = [grid] {
        if (auto* g = qobject_cast<ui::DataGrid*>(grid))
            g->takeFocus();
        else
            grid->setFocus();
    };
    // The validation handler ignores its bool argument and only runs the selection.
    QObject::connect(selector, &ui::DataCombo::validate, selector, [select](bool&) { select(); });
    // The handlers hold copies of select and toGrid, so the caller's function object need not
    // outlive the call. The selector is each connection's context, so the handlers go away with
    // it.
    QObject::connect(selector, &ui::DataCombo::keyPress, selector, [selector, select, toGrid](int& key) {
        // Enter on an empty text leaves the key untouched and runs nothing.
        if (key == ui::key::Enter && !selector->text().isEmpty()) {
            // A handled key is zeroed through the reference the handler receives, here and for
            // Escape.
            key = 0;
            select();
            toGrid();
        } else if (key == ui::key::Escape) {
            key = 0;
            // Escape only clears the text; select is not run for the cleared text.
            selector->setText(QString());
        }
    });
    // A pick from the list acts like Enter, but without the empty-text check.
    QObject::connect(selector, &ui::DataCombo::picked, selector, [select, toGrid] {
        select();
        toGrid();
    });
}

ui::TextBox* readOnlyBox(const QString& name, QWidget* parent)
{
    auto* box = new ui::TextBox(name, parent);
    box->setReadOnly(true);
    return box;
}

ui::TextBox* addReadOnlyRow(QFormLayout* form, QWidget* panel, const QString& name, const QString& label)
{
    ui::TextBox* box = readOnlyBox(name, panel);
    form->addRow(label, box);
    return box;
}

AnswerButtons addAnswerButtons(QBoxLayout* layout, QWidget* panel, const QString& noName)
{
    auto* row = new QHBoxLayout;
    // The yes button is always named "SimButton"; only the no button's object name comes from the
    // caller.
    AnswerButtons buttons{new QPushButton(QStringLiteral("SIM"), panel), new QPushButton(QStringLiteral("NÃO"), panel)};
    buttons.yes->setObjectName(QStringLiteral("SimButton"));
    buttons.no->setObjectName(noName);
    // The stretch before the buttons pushes them to the right end of their row.
    row->addStretch();
    row->addWidget(buttons.yes);
    row->addWidget(buttons.no);
    layout->addLayout(row);
    return buttons;
}

IssueBoxes addIssueRow(QFormLayout* form, QWidget* panel, const QString& caption)
{
    auto* row = new QHBoxLayout;
    // Both boxes are read-only and share the one captioned row, with the number first and the date
    // after it.
    IssueBoxes boxes{readOnlyBox(QStringLiteral("NumRevista"), panel), readOnlyBox(QStringLiteral("DataRevista"), panel)};
    row->addWidget(boxes.number);
    row->addWidget(boxes.date);
    form->addRow(caption, row);
    return boxes;
}

StepButtons addStepButtons(QBoxLayout* layout, QWidget* parent, const QString& previousName,
                           const QString& nextName, int intervalMs, const QString& previousHint,
                           const QString& nextHint)
{
    // Both arrow icons come from the application's current style.
    QStyle* style = QApplication::style();
    StepButtons buttons;
    buttons.previous = new ui::RepeatButton(previousName, {}, previousHint, intervalMs, parent);
    buttons.previous->setPicture(style->standardIcon(QStyle::SP_ArrowLeft));
    buttons.next = new ui::RepeatButton(nextName, {}, nextHint, intervalMs, parent);
    buttons.next->setPicture(style->standardIcon(QStyle::SP_ArrowRight));
    layout->addWidget(buttons.previous);
    layout->addWidget(buttons.next);
    return buttons;
}

void addExitButton(QBoxLayout* layout, ui::Form* window, QWidget* parent)
{
    auto* exit = new ui::PictureButton(QStringLiteral("Sair"), {}, QStringLiteral("Sair"), parent);
    exit->setPicture(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));
    layout->addWidget(exit);
    // The window is the connection's context, so the handler goes away with the window. The click
    // unloads the window itself, not the panel the button sits on.
    QObject::connect(exit, &QAbstractButton::clicked, window, [window] { window->unload(); });
}

BrowserLayout buildBrowser(ui::Form* window, const QString& heading, const QString& officeName,
                           ui::TextBox*& numRevista)
{
    const ui::FormFrame frame = ui::applyDialogLook(window, QStringLiteral("ORVANTIS -Sistema de Controle de Patentes"),
                                                    heading, QStringLiteral("Label12"), officeName);
    BrowserLayout b;
    b.heading = frame.heading;
    b.office = frame.office;
    b.panel = frame.panel;
    // The vertical layout is installed on the frame's panel and becomes the panel's layout; the
    // top form is its first item.
    b.layout = new QVBoxLayout(frame.panel);
    b.top = new QFormLayout;
    b.layout->addLayout(b.top);
    // The issue number box reaches the caller through the reference and becomes the first row of
    // the top form; its text is left for the caller to fill.
    numRevista = readOnlyBox(QStringLiteral("NumRevista"), frame.panel);
    b.top->addRow(QStringLiteral("Revista de Patentes :"), numRevista);
    // The totals form is made here but added to nothing. Only finishBrowser attaches it, so totals
    // added without that call never appear.
    b.totals = new QFormLayout;
    return b;
}

void addSelector(BrowserLayout& b, const QString& label, QWidget* selector, const QString& previousName,
                 const QString& nextName, const QString& previousHint, const QString& nextHint)
{
    b.selectorRow = new QHBoxLayout;
    // Stretch factor 1 lets the selector take the row's spare width, while the step buttons keep
    // their own size.
    b.selectorRow->addWidget(selector, 1);
    // The searches repeat every 100 ms while a step button is held.
    b.steps = addStepButtons(b.selectorRow, b.panel, previousName, nextName, 100, previousHint, nextHint);
    // The selector row lands under the issue row on b.top, so addSelector needs the layout that
    // buildBrowser returned.
    b.top->addRow(label, b.selectorRow);
}

void addGrid(BrowserLayout& b, const QString& label, ui::DataGrid* grid)
{
    // The label and then the grid are appended to the panel's layout below the top form, in the
    // order of the calls.
    b.layout->addWidget(new QLabel(label, b.panel));
    grid->setMinimumSize(ui::twips(11000), ui::twips(4000));
    // Stretch factor 1 gives the grid the panel's spare height.
    b.layout->addWidget(grid, 1);
}

ui::TextBox* addTotal(BrowserLayout& b, const QString& name, const QString& label)
{
    ui::TextBox* box = readOnlyBox(name, b.panel);
    b.totals->addRow(label, box);
    return box;
}

void finishBrowser(BrowserLayout& b, ui::Form* window)
{
    auto* bottom = new QHBoxLayout;
    // The bottom row holds the totals on the left and the exit button pushed to the right by the
    // stretch.
    bottom->addLayout(b.totals);
    bottom->addStretch();
    addExitButton(bottom, window, b.panel);
    b.layout->addLayout(bottom);
}

QString collidingItemsLabel()
{
    return QStringLiteral("Processos Colidentes (Clique 2 vezes sôbre o Processo Colidente para ver o texto "
                          "publicado na RPI):");
}

ItemBoxes addItemBoxes(QFormLayout* form, QWidget* panel, bool withDates)
{
    ItemBoxes boxes;
    boxes.Despacho = readOnlyBox(QStringLiteral("Despacho"), panel);
    form->addRow(QStringLiteral("Despacho :"), boxes.Despacho);
    boxes.Titular = readOnlyBox(QStringLiteral("Titular"), panel);
    form->addRow(QStringLiteral("Titular/Depositante :"), boxes.Titular);
    boxes.Procurador = readOnlyBox(QStringLiteral("Procurador"), panel);
    form->addRow(QStringLiteral("Procurador :"), boxes.Procurador);
    // Without dates the three date pointers stay null, and showItem tests one of them to skip the
    // dates.
    if (withDates) {
        auto* dates = new QHBoxLayout;
        boxes.Depósito = readOnlyBox(QStringLiteral("Depósito"), panel);
        boxes.Publicação = readOnlyBox(QStringLiteral("Publicação"), panel);
        boxes.Concessão = readOnlyBox(QStringLiteral("Concessão"), panel);
        dates->addWidget(boxes.Depósito);
        dates->addWidget(new QLabel(QStringLiteral("Publicação :"), panel));
        dates->addWidget(boxes.Publicação);
        dates->addWidget(new QLabel(QStringLiteral("Concessão :"), panel));
        dates->addWidget(boxes.Concessão);
        form->addRow(QStringLiteral("Depósito :"), dates);
    }
    boxes.texto = new ui::MultiLineTextBox(QStringLiteral("texto"), panel);
    boxes.texto->setReadOnly(true);
    // The text box keeps its vertical scroll bar shown even when the text fits.
    boxes.texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    boxes.texto->setMinimumSize(ui::twips(9000), ui::twips(3500));
    form->addRow(QStringLiteral("Texto da Publicação :"), boxes.texto);
    return boxes;
}

QString fieldText(const db::RowImage& row, const QString& field)
{
    const QVariant v = row.value(field);
    return db::isNull(v) ? QString() : v.toString();
}

void showItem(const ItemBoxes& boxes, const db::RowImage& row)
{
    boxes.Despacho->setText(fieldText(row, QStringLiteral("Despacho")));
    // The applicant is shown only when Titular is null; a non-null but empty Titular shows as
    // empty text.
    const bool noHolder = db::isNull(row.value(QStringLiteral("Titular")));
    boxes.Titular->setText(fieldText(row, noHolder ? QStringLiteral("Depositante") : QStringLiteral("Titular")));
    boxes.Procurador->setText(fieldText(row, QStringLiteral("Procurador")));
    // Only Depósito is tested, because addItemBoxes makes the three date boxes together or not at
    // all.
    if (boxes.Depósito) {
        boxes.Depósito->setText(FormatDateText(row.value(QStringLiteral("data_depósito"))));
        boxes.Publicação->setText(FormatDateText(row.value(QStringLiteral("data_publicação"))));
        boxes.Concessão->setText(FormatDateText(row.value(QStringLiteral("data_Concessão"))));
    }
    boxes.texto->setText(fieldText(row, QStringLiteral("texto")));
}

void showGazetteMenu()
{
    // The menu is shown only when the registry already holds it; no menu is created here.
    if (ui::Form* menu = ui::FormRegistry::instance().existing(QStringLiteral("frmMenuLeitura")))
        menu->showModeless();
}

void showFailure(const QString& message)
{
    // A failure gets an OK-only critical box showing the message text as given.
    ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Critical);
}

} // namespace orv::gazette
