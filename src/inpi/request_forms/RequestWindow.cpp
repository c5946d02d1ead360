/*
 * Carries the common part of every request window. The constructor makes the store over the spec's
 * table. build lays out the tab control and the bottom row of buttons, and the derived window's
 * buildPages adds its own controls, registering fields, holder copies and documents through bind,
 * copyFromHolder and addDocument. At load the grid and party lists are pointed at the back-end and
 * refreshed, then the derived set-up runs and the screen is taken as unchanged. Row changes,
 * double clicks and focus on the grid load a request, with the skip counter able to swallow one
 * focus.
 */
#include "inpi/request_forms/RequestWindow.h"

#include "inpi/request_forms/PartyLists.h"
#include "inpi/request_forms/SheetCount.h"
#include "platform/db/Database.h"
#include "platform/text/FieldText.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "startup/Globals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace orv::inpi {

namespace {

const QString WindowCaption = QStringLiteral("Orvantis -Sistema de Controle de Patentes");

// The minimum size is given in twips (1200 by 420) and converted by ui::twips.
ui::PictureButton* bottomButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new ui::PictureButton(name, caption, {}, parent);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(ui::twips(1200), ui::twips(420));
    return b;
}

} // namespace

// The store gets its own copy of the spec's table, and G.BackEndDatabase must already be set here.
// The data controls are members rather than made by build, so they are named here.
RequestWindow::RequestWindow(Globals& globals, RequestWindowSpec spec)
    : ui::Form(spec.formName), G(globals), m_spec(std::move(spec))
{
    m_store = std::make_unique<RequestStore>(*G.BackEndDatabase, m_spec.table);
    RegExist.setObjectName(QStringLiteral("RegExist"));
    Titulares.setObjectName(QStringLiteral("Titulares"));
    Paises.setObjectName(QStringLiteral("Paises"));
}

RequestWindow::~RequestWindow() = default;

// The office label comes from applyDialogLook and is set again at load. SelecRegistro is bound
// after buildPages, so Selecionaimp comes last in the binding order. Sair does not cause
// validation, so the window can be left while a box holds text its check refuses.
void RequestWindow::build()
{
    const ui::FormFrame look =
        ui::applyDialogLook(this, WindowCaption, m_spec.heading, QStringLiteral("Label12"), G.OfficeName);
    Label12 = look.office;
    auto* outer = new QVBoxLayout(look.panel);

    SSTab1 = new ui::TabControl(QStringLiteral("SSTab1"), look.panel);
    outer->addWidget(SSTab1);
    buildPages(ui::addTabPages(SSTab1, m_spec.tabs));

    auto* bottom = new QHBoxLayout;
    SelecRegistro = new ui::CheckBox(QStringLiteral("SelecRegistro"), QString(), look.panel);
    bind(QStringLiteral("Selecionaimp"), FieldKind::YesNo, SelecRegistro);
    bottom->addWidget(SelecRegistro);
    bottom->addWidget(new QLabel(QStringLiteral("Seleciona Registro para Impressão"), look.panel));
    bottom->addStretch();
    Gravar = bottomButton(look.panel, QStringLiteral("Gravar"), QStringLiteral("Salvar"));
    Excluir = bottomButton(look.panel, QStringLiteral("Excluir"), QStringLiteral("Excluir"));
    Limpar = bottomButton(look.panel, QStringLiteral("Limpar"), QStringLiteral("Limpar"));
    Sair = bottomButton(look.panel, QStringLiteral("Sair"), QStringLiteral("Sair"));
    ui::setCausesValidation(Sair, false);
    for (QWidget* b : {Gravar, Excluir, Limpar, Sair})
        bottom->addWidget(b);
    outer->addLayout(bottom);

    connect(Gravar, &QAbstractButton::clicked, this, [this] { Gravar_Click(); });
    connect(Excluir, &QAbstractButton::clicked, this, [this] { Excluir_Click(); });
    connect(Limpar, &QAbstractButton::clicked, this, [this] { Limpar_Click(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { Sair_Click(); });
}

void RequestWindow::connectGrid()
{
    // Callable only once GridRegExist and GerarArquivo exist. A row or column change passes the
    // previous bookmark, so CarregaPedido can ignore a move within the same row. A double click on
    // a filled first column reloads with an empty bookmark, so nothing is skipped.
    connect(GridRegExist, &ui::DataGrid::rowColChange, this,
            [this](const QVariant& lastBookmark, int) { CarregaPedido(lastBookmark.toString()); });
    connect(GridRegExist, &ui::DataGrid::dblClick, this, [this] {
        if (GridRegExist->col() == 0 && !db::isNull(GridRegExist->columnValue(0)))
            CarregaPedido(QString());
    });
    connect(GridRegExist, &ui::DataGrid::gotFocus, this, [this] { gridGotFocus(); });
    connect(GerarArquivo, &QAbstractButton::clicked, this, [this] { GerarArquivo_Click(); });
}

// ------------------------------------------------------------ what the builders register

void RequestWindow::bind(const QString& field, FieldKind kind, QWidget* control, bool loaded)
{
    // An empty field name binds nothing, so a builder may pass a control with no column.
    if (!field.isEmpty())
        m_bindings.push_back({field, kind, control, loaded});
}

void RequestWindow::copyFromHolder(const QStringList& holderFields, QWidget* box, const QString& joiner, int block)
{
    // Copies run in the order registered; fillFromHolder picks those of the block asked.
    m_holderCopies.push_back({holderFields, box, joiner, block});
}

void RequestWindow::addDocument(int index, const DocumentBoxes& boxes)
{
    // Documento[index] and Fls[index] must already exist, since their signals are connected here.
    m_documents[index] = boxes;
    connect(Documento[index], &ui::CheckBox::clickEvent, this, [this, index] { documentClicked(index); });
    connect(Fls[index], &QLineEdit::textChanged, this, [this] { recomputeTotal(); });
}

// ------------------------------------------------------------ the holder

void RequestWindow::BuscaTitular()
{
    BuscaTitular(0);
}

void RequestWindow::BuscaTitular(int block)
{
    // Block 0 uses the member Selec_Titular, other blocks a child named by arrayName. Nothing
    // happens when there is no picker, its text is empty, or the text matches no list row. The
    // holder is looked up by the bound text as a whole number, and a holder not found leaves the
    // boxes as they were.
    ui::DataCombo* picker =
        block == 0 ? Selec_Titular : findChild<ui::DataCombo*>(ui::arrayName(QStringLiteral("Selec_Titular"), block));
    if (!picker || picker->text().isEmpty() || picker->matchedRow() < 0)
        return;
    const std::optional<db::RowImage> holder =
        db::findRowImage(*G.BackEndDatabase, QStringLiteral("Clientes"), QStringLiteral("Código_Titular = ?"),
                         {picker->boundText().toLongLong()});
    if (holder)
        fillFromHolder(*holder, block);
}

void RequestWindow::fillFromHolder(const db::RowImage& holder, int block)
{
    for (const HolderCopy& copy : m_holderCopies) {
        if (copy.block != block)
            continue;
        // A combo uses only the first field: its code selects the entry, and a null code empties
        // the combo.
        if (auto* combo = qobject_cast<ui::DataCombo*>(copy.box)) {
            const QVariant code = holder.value(copy.fields.value(0));
            if (db::isNull(code))
                combo->setText(QString());
            else
                combo->setBoundText(code.toString());
            continue;
        }
        // Other boxes get the fields' texts, with null as empty, joined by joiner: "Rua A" and
        // "Recife" joined by ", " give "Rua A, Recife". A box that is neither combo nor line edit
        // is skipped.
        QStringList parts;
        for (const QString& f : copy.fields)
            parts << NullToEmpty(holder.value(f)).toString();
        if (auto* box = qobject_cast<QLineEdit*>(copy.box))
            box->setText(parts.join(copy.joiner));
    }
}

// ------------------------------------------------------------ lifetime

void RequestWindow::onLoad()
{
    db::Database* back = G.BackEndDatabase.get();
    RegExist.setDatabase(back);
    RegExist.setRecordSource(QStringLiteral("SELECT ALL * FROM ") + m_spec.gridQuery);
    pointAtPartyLists(back, Titulares, Paises);
    // A database error is shown and the load goes on with whatever the controls hold.
    try {
        RegExist.refresh();
        Titulares.refresh();
        Paises.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
    Label12->setText(ui::officeNameText(G.OfficeName));
    SSTab1->setTab(0);
    setUpAtLoad();
    recomputeTotal();
    // This runs after setUpAtLoad and recomputeTotal, so the defaults and total they set count as
    // the unchanged screen and do not ask for a save.
    takeUnchanged();
}

void RequestWindow::onQueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // The program ending asks nothing; closing the window by its Sair or
    // its close box settles the edits first.
    if (mode != ui::UnloadMode::AppEnding && !m_unsaved.settle([this] { return Gravar_Click(); }, m_spec.saveTitle))
        cancel = true;
}

void RequestWindow::onActivate()
{
    // Focusing the grid on the first activation makes gridGotFocus load the grid's current row.
    // The flag keeps later activations from moving the focus.
    if (m_spec.firstRequestShownOnOpening && !m_activatedOnce) {
        m_activatedOnce = true;
        GridRegExist->takeFocus();
    }
}

void RequestWindow::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    if (ui::Form* menu = ui::FormRegistry::instance().existing(QStringLiteral("frmMenuCartas")))
        menu->showModeless();
}

// ------------------------------------------------------------ the grid

void RequestWindow::refreshGrid()
{
    // A failed refresh is reported, not thrown, so callers go on with the grid as it stood.
    try {
        RegExist.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
}

void RequestWindow::gridGotFocus()
{
    // Swallows exactly one focus: that focus loads nothing and clears the counter, and the next
    // one loads.
    if (m_skipNextGridLoad != 0) {
        m_skipNextGridLoad = 0;
        return;
    }
    CarregaPedido(QString());
}

QVariant RequestWindow::gridValue(const QString& field) const
{
    const int col = GridRegExist->columnOfField(field);
    // A field that is not among the grid's columns gives null rather than an error.
    return col < 0 ? QVariant() : GridRegExist->columnValue(col);
}

// ------------------------------------------------------------ the documents

void RequestWindow::documentClicked(int index)
{
    // A value of 1 is the checked state. Unchecking clears the sheet count, and its textChanged
    // then recomputes the total. Checking sends the focus to extra when it takes focus, or else to
    // the sheet box.
    const bool marked = Documento[index]->value() == 1;
    const DocumentBoxes& boxes = m_documents[index];
    ui::TextBox* count = Fls[index];
    count->setVisible(marked);
    boxes.label->setVisible(marked);
    if (marked) {
        if (boxes.extra) {
            boxes.extra->show();
            if (boxes.extraTakesFocus)
                boxes.extra->setFocus(Qt::OtherFocusReason);
        } else {
            count->setFocus(Qt::OtherFocusReason);
        }
    } else {
        count->clear();
        if (boxes.extra)
            boxes.extra->hide();
    }
}

void RequestWindow::recomputeTotal()
{
    // Does nothing until the total box exists. Only counted documents add up, and sheetTotal skips
    // text that is not a number.
    if (!TotFls)
        return;
    QStringList counts;
    for (const auto& [index, boxes] : m_documents)
        if (boxes.counted)
            counts << Fls[index]->text();
    TotFls->setText(QString::number(sheetTotal(counts)));
}

} // namespace orv::inpi
