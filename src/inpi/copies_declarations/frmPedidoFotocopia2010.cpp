/*
 * Builds the patent photocopy request window on top of the shared interested-party window.
 * photocopySpec hands the base its table, list query, titles, data file and template, and
 * buildPages lays out the two references, the party block, the sheet choice and the place block.
 * The two tickboxes decide what a request keeps: unticking a reference empties its boxes, and
 * completeValues nulls its fields in the saved values. The ticks also decide which number keys the
 * request, since keyText feeds the key field, the row identity and the subject of every check.
 */
#include "inpi/copies_declarations/frmPedidoFotocopia2010.h"

#include "inpi/copies_declarations/CopyRequests.h"
#include "inpi/request_forms/RequestBuilder.h"
#include "platform/text/FieldText.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv {

namespace {

// One title serves the save and delete prompts and every validation message below; the clear
// prompt uses its own.
const QString SaveTitle = QStringLiteral("Petição de Fotocópia");
// The same caption labels both reference tickboxes; only the frame around each tells them apart.
const QString Reference = QStringLiteral("Pedido, Patente ou Certificado de Adição");
// New-format process numbers have 16 characters.
constexpr int ProcessNumberLimit = 16;

// Everything the shared request window needs for this form. The listing shows the process number
// with SIM or NÃO for the print flag, read from the GridRegExist grid.
inpi::RequestWindowSpec photocopySpec()
{
    inpi::RequestWindowSpec s;
    s.formName = QStringLiteral("frmPedidoFotocópia2010");
    s.heading = QStringLiteral("Pedido de Fotocópia Patentes");
    s.tabs = {QStringLiteral("Tab 0")};
    s.table = inpi::photocopyTable();
    s.saveTitle = SaveTitle;
    s.deleteTitle = SaveTitle;
    s.clearTitle = QStringLiteral("Petição de Patente");
    s.saveQuestion = QStringLiteral("Salvar Petição de Fotocópia?");
    s.deleteQuestion = QStringLiteral("Exclui Pedido? ");
    // The patent rows only, in the order they were added.
    s.listByNumber(QStringLiteral("(SELECT NumProcesso, IIf(Selecionaimp, 'SIM', 'NÃO') AS Imprime "
                                  "FROM PedidoFotocópia WHERE PatenteDesenho = 0 ORDER BY rowid)"),
                   QStringLiteral("NumProcesso"), QStringLiteral("Processo"), QStringLiteral("GridRegExist"));
    // The data file and template names the print step of the base window uses for this request.
    s.dataFileName = QStringLiteral("PedidoFotocópia.txt");
    s.templateName = QStringLiteral("NovoPedidoFotocópia2010.dot");
    s.printColumns = inpi::photocopyPrintColumns();
    return s;
}

} // namespace

// The spec is built before the base is constructed, and build() is only called here, after the
// derived object is complete, so any virtual page hooks it reaches dispatch to this class.
frmPedidoFotocópia2010::frmPedidoFotocópia2010(Globals& globals)
    : InterestedPartyWindow(globals, photocopySpec())
{
    build();
}

// Lays out the single tab in two equal columns. The left column holds the row grid and the
// photocopy reference frame side by side, with the party block under them. The right column holds
// the sheet frame, the media reference frame, the place block and a stretch.
void frmPedidoFotocópia2010::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    QWidget* page = pages[0];
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // The two references are bound first: loading a request sets their
    // marks (whose handlers empty the unticked reference) before its numbers.
    auto* top = new QHBoxLayout;
    left->addLayout(top);
    top->addWidget(make.gridFrame(page));
    // g is an out-parameter that each make.frame call overwrites with the new frame's grid, so the
    // media grid is saved in mediaGrid before the next frame reuses g.
    QGridLayout* g = nullptr;
    top->addWidget(make.frame(page, QStringLiteral("2. Referência : Pedido de Fotocópia"), &g));
    // f is the photocopy reference frame, the parent of its tickbox and, through referenceRows, of
    // its number and date.
    QWidget* f = g->parentWidget();
    g->addWidget(Ref1 = make.checkBox(f, QStringLiteral("Ref1"), Reference, QStringLiteral("Ref1")), 0, 0, 1, 2);
    QGroupBox* media = make.frame(page, QStringLiteral(" 3. Referência : Pedido de cópia em mídia"), &g);
    Ref2 = make.checkBox(g->parentWidget(), QStringLiteral("Ref2"), Reference, QStringLiteral("Ref2"));
    g->addWidget(Ref2, 0, 0, 1, 2);
    QGridLayout* mediaGrid = g;

    // Each reference's process number and filing date, named and bound
    // with the reference's own number.
    const auto referenceRows = [&make](QGridLayout* grid, const QString& n, ui::TextBox*& number,
                                       ui::DateBox*& filing) {
        QWidget* frame = grid->parentWidget();
        number = make.textBox(frame, QStringLiteral("NumProcesso") + n, ProcessNumberLimit,
                              QStringLiteral("NumProcesso") + n, false);
        make.row(grid, 1, QStringLiteral("Número :"), number);
        filing = make.dateBox(frame, QStringLiteral("DataDepósito") + n, QStringLiteral("DataDepósito") + n,
                              QStringLiteral("Data de depósito inválida !"));
        make.row(grid, 2, QStringLiteral("Data :"), filing);
    };
    // The photocopy frame's grid is fetched back from f's layout because g now points at the media
    // grid.
    referenceRows(qobject_cast<QGridLayout*>(f->layout()), QStringLiteral("1"), NumProcesso1, DataDepósito1);
    referenceRows(mediaGrid, QStringLiteral("2"), NumProcesso2, DataDepósito2);

    left->addWidget(partyFrame(make, page, QStringLiteral("1. Dados do Interessado"), 50, true));

    // g is taken over once more, now by the sheet frame: the two sheet kinds go in row 0, and the
    // specification box spans row 1.
    FrameRef1 = make.frame(page, QStringLiteral("2.1 Documento, Quantidade  Observações"), &g);
    FrameRef1->setObjectName(QStringLiteral("FrameRef1"));
    f = FrameRef1;
    // Both options share m_tipoFls, indexed 0 and 1, so TipoFls[0] and TipoFls[1] can be addressed
    // by number in the defaults below.
    TipoFls.add(0,
                make.optionButton(f, &m_tipoFls, 0, {}, QStringLiteral("Folhas Simples"), QStringLiteral("flsimples")));
    TipoFls.add(
        1, make.optionButton(f, &m_tipoFls, 1, {}, QStringLiteral("Folhas Autenticadas"), QStringLiteral("flautent")));
    g->addWidget(TipoFls[0], 0, 0);
    g->addWidget(TipoFls[1], 0, 1);
    g->addWidget(Especific = make.linesBox(f, QStringLiteral("Especific"), QStringLiteral("Especific")), 1, 0, 1, 2);
    // The specification is capped at 250 characters.
    Especific->setMaxLength(250);
    right->addWidget(FrameRef1);
    right->addWidget(media);

    right->addWidget(placeFrame(make, page));
    right->addStretch();

    // The frame a tick shows has its place kept while hidden: the frames
    // under it never move, so a click aimed at them lands where it was aimed.
    ui::keepPlaceWhenHidden(FrameRef1);
    // The sheet frame starts hidden, matching an unticked Ref1, and only Ref1_Click shows it
    // again.
    FrameRef1->hide();
    connect(Ref1, &ui::CheckBox::clickEvent, this, [this] { Ref1_Click(); });
    connect(Ref2, &ui::CheckBox::clickEvent, this, [this] { Ref2_Click(); });
}

// Ticking shows the sheet frame. Unticking hides it and empties the reference's number, date and
// specification, while the sheet kind keeps its choice.
void frmPedidoFotocópia2010::Ref1_Click()
{
    if (Ref1->value() == 1) {
        FrameRef1->show();
        return;
    }
    FrameRef1->hide();
    NumProcesso1->clear();
    DataDepósito1->clear();
    Especific->setText(QString());
}

// The media reference has no frame of its own, so ticking does nothing, and unticking only empties
// its number and date.
void frmPedidoFotocópia2010::Ref2_Click()
{
    if (Ref2->value() == 1)
        return;
    NumProcesso2->clear();
    DataDepósito2->clear();
}

// Only the frame and the sheet kind are set here; the tickboxes are left as they are.
void frmPedidoFotocópia2010::clearDefaults()
{
    FrameRef1->hide();
    partyDefaults();
    TipoFls[0]->setValue(true);
}

// Country defaults to BR. Both references start unticked, with the frame hidden to match, and
// simple sheets are chosen.
void frmPedidoFotocópia2010::setUpAtLoad()
{
    País->setBoundText(QStringLiteral("BR"));
    Ref1->setValue(0);
    Ref2->setValue(0);
    FrameRef1->hide();
    TipoFls[0]->setValue(true);
}

// The key depends on whether Ref1 is ticked and on both numbers as typed; photocopyKey makes the
// choice.
QString frmPedidoFotocópia2010::keyText() const
{
    return inpi::photocopyKey(Ref1->value() == 1, NumProcesso1->text(), NumProcesso2->text());
}

// The empty check runs first, so the nature lookup in the back-end database never sees an empty
// text. On a failure it shows the message, puts focus on the number and asks the window to skip
// its next grid load once.
bool frmPedidoFotocópia2010::referenceIsValid(ui::TextBox* number)
{
    QString message;
    if (number->text().isEmpty())
        message = QStringLiteral(" Número do Processo não pode ficar em branco ! ");
    else if (!inpi::isNatureCode(*G.BackEndDatabase, number->text()))
        message = QStringLiteral("Natureza do Processo é inválida !");
    if (message.isEmpty())
        return true;
    ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Exclamation, SaveTitle);
    number->takeFocus();
    skipNextGridLoadOnce();
    return false;
}

// Checks run in a fixed order, and the first failure stops the save: at least one tick, then
// Ref1's number, then Ref2's, then the name. For example, with Ref1 ticked and empty and Ref2
// unticked, the save stops at the blank-number message and focus goes to NumProcesso1.
bool frmPedidoFotocópia2010::extraSaveChecks()
{
    if (Ref1->value() != 1 && Ref2->value() != 1) {
        ui::msgBox(QStringLiteral(" Pelo menos um dos Processos tem que estar preenchido! "), ui::Buttons::Ok,
                   ui::Icon::Exclamation, SaveTitle);
        skipNextGridLoadOnce();
        return false;
    }
    if (Ref1->value() == 1 && !referenceIsValid(NumProcesso1))
        return false;
    if (Ref2->value() == 1 && !referenceIsValid(NumProcesso2))
        return false;
    if (Nome->text().isEmpty()) {
        ui::msgBox(QStringLiteral(" Nome do Interessado não pode ficar em branco ! "), ui::Buttons::Ok,
                   ui::Icon::Exclamation, SaveTitle);
        Nome->takeFocus();
        return false;
    }
    return true;
}

// The key field NumProcesso is filled from keyText at save time, so the key follows the ticks as
// they stand then.
void frmPedidoFotocópia2010::completeValues(QVariantMap& values) const
{
    values.insert(QStringLiteral("NumProcesso"), keyText());
    // A reference not requested keeps nothing.
    if (Ref1->value() != 1) {
        values.insert(QStringLiteral("NumProcesso1"), QVariant());
        values.insert(QStringLiteral("DataDepósito1"), QVariant());
    }
    if (Ref2->value() != 1) {
        values.insert(QStringLiteral("NumProcesso2"), QVariant());
        values.insert(QStringLiteral("DataDepósito2"), QVariant());
    }
}

// The index is ignored, so every identity the base asks for is the same key.
QString frmPedidoFotocópia2010::identityText(int) const
{
    return keyText();
}

// NullToEmpty turns a null column into empty text, so a row with no media reference matches an
// empty NumProcesso2 box.
bool frmPedidoFotocópia2010::showsRow(const db::RowImage& row) const
{
    // Both references as the boxes hold them, not just the one that keys the row.
    return NullToEmpty(row.value(QStringLiteral("NumProcesso1"))).toString() == NumProcesso1->text() &&
           NullToEmpty(row.value(QStringLiteral("NumProcesso2"))).toString() == NumProcesso2->text();
}

} // namespace orv
