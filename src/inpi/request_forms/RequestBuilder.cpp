/*
 * Builds the controls and group boxes of a RequestWindow's pages. Each value control is bound to a
 * record field of a given kind through the window's bind. Several controls are also stored in the
 * window's public members for later use. Frames are QGroupBoxes with a QGridLayout, filled through
 * row, which puts an optional caption label in one column and the control in the next. PartyBox
 * describes one box of a party block, either field by field or from a standard table for the
 * holder boxes. gridFrame connects the grid only after the grid and the print button are stored on
 * the window.
 */
#include "inpi/request_forms/RequestBuilder.h"

#include "inpi/request_forms/PartyLists.h"
#include "inpi/request_forms/RequestWindow.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv::inpi {

RequestBuilder::RequestBuilder(RequestWindow& window) : m_window(window) {}

ui::TextBox* RequestBuilder::textBox(QWidget* parent, const QString& name, int limit, const QString& field,
                                     bool selectAllOnFocus)
{
    auto* box = new ui::TextBox(name, parent);
    // A limit of zero or less leaves the box's own maximum length unchanged.
    if (limit > 0)
        box->setMaxLength(limit);
    box->setSelectAllOnFocus(selectAllOnFocus);
    m_window.bind(field, FieldKind::Text, box);
    return box;
}

ui::TextBox* RequestBuilder::upperBox(QWidget* parent, const QString& name, int limit, const QString& field,
                                      bool selectAllOnFocus)
{
    // textBox gets a limit of 0 and no field here. The limit and the UpperText binding are applied
    // below instead.
    ui::TextBox* box = textBox(parent, name, 0, {}, selectAllOnFocus);
    if (limit > 0)
        box->setMaxLength(limit);
    m_window.bind(field, FieldKind::UpperText, box);
    // Upper-cases the text when the box is left. Empty text is left alone, and leaving is never
    // cancelled.
    QObject::connect(box, &ui::TextBox::validate, &m_window, [box](bool&) {
        if (!box->text().isEmpty())
            box->setText(box->text().toUpper());
    });
    return box;
}

ui::DateBox* RequestBuilder::dateBox(QWidget* parent, const QString& name, const QString& field,
                                     const QString& invalidMessage)
{
    auto* box = new ui::DateBox(name, parent);
    box->setMaxLength(10);
    box->setAlignment(Qt::AlignCenter);
    m_window.bind(field, FieldKind::Date, box);
    // An invalid date shows `invalidMessage` and cancels leaving, so focus stays in the box until
    // the date is valid.
    QObject::connect(box, &ui::DateBox::validate, &m_window, [box, invalidMessage](bool& cancel) {
        if (!box->dateIsValid()) {
            ui::msgBox(invalidMessage, ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
        }
    });
    return box;
}

ui::TextBox* RequestBuilder::numberBox(QWidget* parent, const QString& name, int limit, const QString& field)
{
    // The Text binding is skipped by passing no field, and the box is bound once as Number under
    // `field`.
    ui::TextBox* box = textBox(parent, name, limit, {}, false);
    m_window.bind(field, FieldKind::Number, box);
    return box;
}

ui::MultiLineTextBox* RequestBuilder::linesBox(QWidget* parent, const QString& name, const QString& field)
{
    auto* box = new ui::MultiLineTextBox(name, parent);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setMaximumHeight(ui::twips(900));
    m_window.bind(field, FieldKind::Text, box);
    return box;
}

ui::CheckBox* RequestBuilder::checkBox(QWidget* parent, const QString& name, const QString& caption,
                                       const QString& field)
{
    // The caption is not given to the constructor. It is set wrapped to CaptionWidth instead.
    auto* box = new ui::CheckBox(name, {}, parent);
    setWrappedCaption(box, caption, CaptionWidth);
    m_window.bind(field, FieldKind::YesNo, box);
    return box;
}

ui::OptionButton* RequestBuilder::optionButton(QWidget* parent, ui::OptionGroup* group, int index,
                                              const QString& name, const QString& caption, const QString& field)
{
    auto* button = new ui::OptionButton(name, caption, parent);
    // The button takes `index` in its group and is also bound as its own YesNo field. Each option
    // of a group is therefore stored in a separate field.
    group->add(button, index);
    m_window.bind(field, FieldKind::YesNo, button);
    return button;
}

ui::DataCombo* RequestBuilder::countryPicker(QWidget* parent, const QString& name, const QString& field)
{
    ui::DataCombo* combo = countryCombo(parent, name, &m_window.Paises);
    m_window.bind(field, FieldKind::Country, combo);
    return combo;
}

ui::DataCombo* RequestBuilder::holderPicker(QWidget* parent)
{
    // The picker is stored in the window's Selec_Titular. A pick runs the window's BuscaTitular()
    // with no block, then moves focus to "Nome".
    RequestWindow* window = &m_window;
    window->Selec_Titular = holderPickerFor(
        parent, QStringLiteral("Selec_Titular"), [window] { window->BuscaTitular(); }, QStringLiteral("Nome"));
    return window->Selec_Titular;
}

ui::DataCombo* RequestBuilder::holderPickerFor(QWidget* parent, const QString& name, std::function<void()> pick,
                                               const QString& focusAfter)
{
    auto* combo = new ui::DataCombo(name, parent);
    combo->setRowSource(&m_window.Titulares);
    combo->setListField(QStringLiteral("Nome_Cliente"));
    combo->setBoundColumn(QStringLiteral("Código_Titular"));
    // Typed, a holder is its code or the start of its name.
    combo->setLimitToList(true);
    combo->setCaption(QStringLiteral("Titular"));
    // Enter and a changing pick both run `pick` and then move focus to `focusAfter`. Leaving the
    // picker runs only `pick`, so the party boxes are filled again without moving focus.
    connectHolderPicker(
        combo, &m_window,
        [window = &m_window, pick, focusAfter] {
            pick();
            window->focusControl(focusAfter);
        },
        pick);
    return combo;
}

ui::DataCombo* RequestBuilder::processCombo(QWidget* parent, ui::DataControl* source)
{
    auto* combo = new ui::DataCombo(QStringLiteral("Processo"), parent);
    combo->setRowSource(source);
    // List and bound column are the same field, so the value equals the shown process number.
    combo->setListField(QStringLiteral("Num_Patente_Desenho"));
    combo->setBoundColumn(QStringLiteral("Num_Patente_Desenho"));
    return combo;
}

// Fills three rows from `firstRow`: process picker, number and filing date. The picker is not
// bound to a field; only the number and the date are.
RequestBuilder::ProcessReference RequestBuilder::processReferenceRows(QGridLayout* grid, int firstRow,
                                                                     ui::DataControl* patents)
{
    QWidget* f = grid->parentWidget();
    ProcessReference made{};
    made.picker = processCombo(f, patents);
    row(grid, firstRow, QStringLiteral("Processo :"), made.picker);
    made.number = textBox(f, QStringLiteral("NumProcesso"), 16, QStringLiteral("NumProcesso"));
    row(grid, firstRow + 1, QStringLiteral("Número :"), made.number);
    made.filing = dateBox(f, QStringLiteral("DataDepósito"), QStringLiteral("DataDepósito"),
                          QStringLiteral("Data de depósito inválida !"));
    row(grid, firstRow + 2, QStringLiteral("Data :"), made.filing);
    return made;
}

void RequestBuilder::divisionRow(QGridLayout* grid, const QString& numberCaption, const QString& dateCaption)
{
    QWidget* f = grid->parentWidget();
    // Both pairs share row 0. The date's label sits in column 2 and its box in column 3, beside
    // the number.
    row(grid, 0, numberCaption, textBox(f, QStringLiteral("NumPedDivisão"), 10, QStringLiteral("NumPedDivisão")));
    row(grid, 0, dateCaption,
        dateBox(f, QStringLiteral("dataPedDivisão"), QStringLiteral("dataPedDivisão"), QStringLiteral("Data inválida !")),
        2);
}

QGroupBox* RequestBuilder::transferRequestFrame(QWidget* parent, ui::ControlArray<ui::OptionButton>& buttons,
                                                ui::OptionGroup* group)
{
    auto* box = new QGroupBox(QStringLiteral("Requer"), parent);
    auto* layout = new QVBoxLayout(box);
    const char* const requests[][2] = {{"Transferência de Titular", "transftitular"},
                                       {"Alteração de Nome", "alteranome"},
                                       {"Alteração de Sede", "alterasede"}};
    // Button i gets index i in both the group and `buttons`, and is bound to its own field. For
    // example, index 1 is "Alteração de Nome", stored in "alteranome".
    for (int i = 0; i < 3; ++i)
        layout->addWidget(buttons.add(
            i, optionButton(box, group, i, {}, QString::fromUtf8(requests[i][0]), QString::fromUtf8(requests[i][1]))));
    return box;
}

void RequestBuilder::setWrappedCaption(QAbstractButton* box, const QString& caption, int width)
{
    box->setText(ui::wrapCaption(caption, box->fontMetrics(), ui::twips(width)));
}

QGroupBox* RequestBuilder::gridFrame(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Pedidos Existentes"), parent);
    auto* layout = new QVBoxLayout(box);
    auto* grid = new ui::DataGrid(QStringLiteral("GridRegExist"), box);
    m_window.GridRegExist = grid;
    grid->setDataSource(&m_window.RegExist);
    std::vector<ui::GridColumn> columns;
    // The columns come from the window's spec in its order, each as a caption and a field pair.
    for (const auto& [caption, field] : m_window.spec().gridColumns)
        columns.push_back({caption, field});
    grid->setColumns(columns);
    grid->setMinimumHeight(ui::twips(1800));
    layout->addWidget(grid);
    auto* print = new ui::PictureButton(QStringLiteral("GerarArquivo"), QStringLiteral("Gerar Arquivo Impressão"), {},
                                        box);
    m_window.GerarArquivo = print;
    print->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(print, 0, Qt::AlignRight);
    // Runs last, once GridRegExist and GerarArquivo are set on the window.
    m_window.connectGrid();
    return box;
}

QGroupBox* RequestBuilder::partyFrame(QWidget* parent, const QString& caption, std::initializer_list<PartyBox> boxes,
                                      QGridLayout** grid, int block)
{
    QGridLayout* g = nullptr;
    QGroupBox* box = frame(parent, caption, &g);
    // Block 0 uses the window's own Selec_Titular, which focuses "Nome" after a pick. Any other
    // block gets an array-named picker that calls BuscaTitular(block) and focuses the first box's
    // name, or no name when `boxes` is empty.
    ui::DataCombo* picker = block == 0 ? holderPicker(box)
                                       : holderPickerFor(
                                             box, ui::arrayName(QStringLiteral("Selec_Titular"), block),
                                             [window = &m_window, block] { window->BuscaTitular(block); },
                                             boxes.size() == 0 ? QString() : QString::fromUtf8(boxes.begin()->name));
    // The picker takes row 0, from column 1 across three columns, so party boxes must use rows
    // from 1 on.
    row(g, 0, QStringLiteral("Titular :"), picker, 0, 3);
    for (const PartyBox& b : boxes) {
        const QString name = QString::fromUtf8(b.name);
        const QString field = QString::fromUtf8(b.field);
        QWidget* control = nullptr;
        switch (b.kind) {
        case PartyBoxKind::Text:
        // The two text kinds differ only in select-all-on-focus: Text selects all, KeepCaret does
        // not.
        case PartyBoxKind::KeepCaret:
            control = textBox(box, name, b.limit, field, b.kind == PartyBoxKind::Text);
            break;
        case PartyBoxKind::Upper:
            control = upperBox(box, name, b.limit, field);
            break;
        case PartyBoxKind::Country:
            control = countryPicker(box, name, field);
            break;
        }
        row(g, b.row, QString::fromUtf8(b.caption), control, b.column, b.span);
        // Only block 0 sets the window's Nome and País members. The same-named boxes of other
        // blocks are not stored there.
        if (block == 0 && name == QStringLiteral("Nome"))
            m_window.Nome = static_cast<ui::TextBox*>(control);
        if (block == 0 && name == QStringLiteral("País"))
            m_window.País = static_cast<ui::DataCombo*>(control);
        // A box without a holderField is not tied to any holder field.
        if (b.holderField)
            m_window.copyFromHolder({QString::fromUtf8(b.holderField)}, control, {}, block);
    }
    if (grid)
        *grid = g;
    return box;
}

PartyBox::PartyBox(const char* caption, const char* name, int limit, const char* field,
                                  const char* holderField, int row, int column, int span, PartyBoxKind kind)
    : caption(caption), name(name), limit(limit), field(field), holderField(holderField), row(row), column(column),
      span(span), kind(kind)
{
}

// The delegated constructor sets only row and column. Everything else comes from the table entry
// at the enumerator's value, so the table rows must follow HolderBox's order. For example,
// {HolderCity, 4} gives "Cidade :" on row 4 in the default column, limit 30, field "Cidade",
// holder field Cidade_Sede.
PartyBox::PartyBox(HolderBox box, int row, int column)
    : PartyBox(nullptr, nullptr, 0, nullptr, nullptr, row, column)
{
    struct Standard {
        const char* caption;
        const char* name;
        int limit;
        const char* holderField;
        int span;
        PartyBoxKind kind;
    };
    // By HolderBox; the field is named as the box.
    static const Standard standard[] = {
        {"Nome :", "Nome", 160, "Nome_Cliente", 3, PartyBoxKind::Text},
        {"CNPJ/CPF :", "CNPJ", 14, "CGC", 1, PartyBoxKind::Text},
        {"Endereço :", "Endereço", 50, "Ender_sede", 3, PartyBoxKind::Text},
        {"Bairro :", "Bairro", 20, "bairro_sede", 1, PartyBoxKind::Text},
        {"Cidade :", "Cidade", 30, "Cidade_Sede", 1, PartyBoxKind::Text},
        {"CEP :", "CEP", 9, "CEP_Sede", 1, PartyBoxKind::Text},
        {"UF :", "UF", 2, "UF_Sede", 1, PartyBoxKind::Upper},
        {"País :", "País", 0, "pais_sede", 1, PartyBoxKind::Country},
        {"Telefone :", "Telefone", 20, "Telefone1", 1, PartyBoxKind::Text},
        {"Fax :", "Fax", 20, "fax1", 1, PartyBoxKind::Text},
    };
    const Standard& s = standard[box];
    caption = s.caption;
    name = s.name;
    // The country entry has limit 0, which countryPicker never reads.
    limit = s.limit;
    field = s.name;
    holderField = s.holderField;
    span = s.span;
    kind = s.kind;
}

QGroupBox* RequestBuilder::applicantFrame(QWidget* parent, const QString& caption,
                                          std::initializer_list<PartyBox> boxes, int annexRow, int annexColumn,
                                          QGridLayout** grid)
{
    QGridLayout* g = nullptr;
    // No block is passed, so the default block of partyFrame applies.
    QGroupBox* box = partyFrame(parent, caption, boxes, &g);
    g->addWidget(checkBox(box, QStringLiteral("AnexoDepositante"), QStringLiteral("Continua em folha anexa"),
                          QStringLiteral("AnexoDepositante")),
                 annexRow, annexColumn);
    if (grid)
        *grid = g;
    return box;
}

QGroupBox* RequestBuilder::titleFrame(QWidget* parent, const QString& caption, int columns, QGridLayout** grid)
{
    QGridLayout* g = nullptr;
    QGroupBox* box = frame(parent, caption, &g);
    // The title spans `columns` grid columns and is stored in the window's Título.
    g->addWidget(m_window.Título = linesBox(box, QStringLiteral("Título"), QStringLiteral("Título")), 0, 0, 1, columns);
    g->addWidget(checkBox(box, QStringLiteral("AnexoTítulo"), QStringLiteral("Continua em folha anexa"),
                          QStringLiteral("AnexoTítulo")),
                 1, 0);
    if (grid)
        *grid = g;
    return box;
}

QGroupBox* RequestBuilder::natureFrame(QWidget* parent, ui::ControlArray<ui::OptionButton>& natures,
                                       ui::OptionGroup* group, bool withAddition)
{
    auto* box = new QGroupBox(QStringLiteral("2. Natureza"), parent);
    auto* row = new QHBoxLayout(box);
    const char* const options[][2] = {{"Invenção", "invenção"},
                                      {"Certificado de Adição", "certificadoadição"},
                                      {"Modelo de Utilidade", "modeloutilidade"}};
    int index = 0;
    for (int i = 0; i < 3; ++i) {
        // Without addition, the certificate is skipped and `index` is not advanced. "Modelo de
        // Utilidade" then takes index 1 instead of 2, in both the group and `natures`.
        if (i == 1 && !withAddition)
            continue;
        row->addWidget(natures.add(index, optionButton(box, group, index, {}, QString::fromUtf8(options[i][0]),
                                                       QString::fromUtf8(options[i][1]))));
        ++index;
    }
    return box;
}

QGroupBox* RequestBuilder::attorneyFrame(QWidget* parent, const QString& caption, const AttorneyBoxes& boxes,
                                         QGridLayout** grid)
{
    QGridLayout* g = nullptr;
    QGroupBox* box = frame(parent, caption, &g);
    // Entries are caption, name, limit, field, row, then optional column and span. For example,
    // API/OAB is on row 1, with its label in column 2 and its box in column 3.
    textBoxes(g, {
        {"Nome :", "NomeProc", 160, "NomeProc", 0, 0, 3},
        {boxes.documentCaption, "CPFProc", 14, "CPFProc", 1},
        {"API/OAB :", "APIProc", boxes.apiLimit, "APIProc", 1, 2},
        {"Endereço :", "EnderProc", 84, "EnderProc", 2, 0, 3},
        {"CEP :", "CEPProc", boxes.postalCodeLimit, "CEPProc", 3},
        {"Telefone :", "TelefProc", 20, "TelefProc", 3, 2},
    });
    row(g, 4, QStringLiteral("Fax :"),
        textBox(box, QString::fromUtf8(boxes.faxName), 20, QStringLiteral("faxProc"), boxes.faxAndEmailSelectAll));
    // The email row exists only when a caption is given; it sits beside the fax on row 4.
    if (boxes.emailCaption)
        row(g, 4, QString::fromUtf8(boxes.emailCaption),
            textBox(box, QStringLiteral("EmailProc"), boxes.emailLimit, QStringLiteral("EmailProc"),
                    boxes.faxAndEmailSelectAll),
            2);
    if (grid)
        *grid = g;
    return box;
}

QGroupBox* RequestBuilder::inventorFrame(QWidget* parent, const InventorBoxes& boxes, QGridLayout** grid)
{
    QGridLayout* g = nullptr;
    QGroupBox* box = frame(parent, QStringLiteral("6. Inventor :"), &g);
    textBoxes(g, {
        {"Nome :", "Inventor", boxes.nameLimit, "Inventor", 0, 0, 3},
        {boxes.qualificationCaption, boxes.qualificationName, boxes.qualificationLimit, "QualifInv", 1},
        {boxes.documentCaption, "CPFInventor", boxes.documentLimit, "CPFInventor", 1, 2},
        {"Endereço :", "EnderInventor", 84, "EnderInventor", 2, 0, 3},
        {"CEP :", "CEPInventor", boxes.postalCodeLimit, "CEPInventor", 3},
        {"Telefone :", "TelefInventor", 20, "TelefInventor", 3, 2},
        {"Fax :", "FaxInventor", 20, "FaxInventor", 4},
        {boxes.emailCaption, "EmailInventor", boxes.emailLimit, boxes.emailField, 4, 2},
    });
    // The no-disclosure box is optional, at row 5, column 1; the annex box is always at row 5,
    // column 3.
    if (boxes.noDisclosureMark)
        g->addWidget(checkBox(box, QStringLiteral("NãoDivulga"), QStringLiteral("Não divulgar nomes"),
                              QStringLiteral("NãoDivulga")),
                     5, 1);
    g->addWidget(checkBox(box, QStringLiteral("AnexoInv"), QStringLiteral("Continua em folha anexa"),
                          QStringLiteral("AnexoInv")),
                 5, 3);
    if (grid)
        *grid = g;
    return box;
}

QGroupBox* RequestBuilder::placeAndDateFrame(QWidget* parent, const QString& caption, bool dateUnderPlace)
{
    QGridLayout* g = nullptr;
    QGroupBox* box = frame(parent, caption, &g);
    row(g, 0, QStringLiteral("Local :"),
        m_window.Lugar = upperBox(box, QStringLiteral("Lugar"), 30, QStringLiteral("Lugar")));
    // With dateUnderPlace, the date goes on row 1 at column 0. Otherwise it goes on row 0 at
    // column 2, beside the place.
    row(g, dateUnderPlace ? 1 : 0, QStringLiteral("Data :"),
        m_window.DataLocal =
            dateBox(box, QStringLiteral("DataLocal"), QStringLiteral("DataLocal"), QStringLiteral("Data inválida !")),
        dateUnderPlace ? 0 : 2);
    return box;
}

QGroupBox* RequestBuilder::designPartyFrame(QWidget* parent, bool withEmail)
{
    // The boxes fill rows 1 to 6 below the picker; the optional email uses row 7.
    QGroupBox* box = partyFrame(parent, QStringLiteral("Dados do Interessado"),
                                {{HolderName, 1}, {HolderCnpj, 2}, {HolderAddress, 3}, {HolderCity, 4},
                                 {HolderPostalCode, 4, 2}, {HolderTelephone, 6}, {HolderFax, 6, 2}, {HolderState, 5},
                                 {HolderCountry, 5, 2}});
    if (withEmail) {
        // The cast holds because partyFrame builds the box through frame, which gives it a
        // QGridLayout.
        auto* g = static_cast<QGridLayout*>(box->layout());
        QWidget* email = textBox(box, QStringLiteral("Email"), 50, QStringLiteral("Email"), false);
        row(g, 7, QStringLiteral("Email : "), email, 0, 3);
        m_window.copyFromHolder({QStringLiteral("email1")}, email);
    }
    return box;
}

void RequestBuilder::textBoxes(QGridLayout* grid, std::initializer_list<BoxSpec> boxes)
{
    for (const BoxSpec& b : boxes)
        row(grid, b.row, QString::fromUtf8(b.caption),
            textBox(grid->parentWidget(), QString::fromUtf8(b.name), b.limit, QString::fromUtf8(b.field)), b.column,
            b.span);
}

RequestBuilder::Columns RequestBuilder::twoColumns(QWidget* page)
{
    auto* columns = new QHBoxLayout(page);
    Columns c{new QVBoxLayout, new QVBoxLayout};
    columns->addLayout(c.left, 3);
    columns->addLayout(c.right, 2);
    return c;
}

QGroupBox* RequestBuilder::frame(QWidget* parent, const QString& caption, QGridLayout** grid)
{
    auto* box = new QGroupBox(caption, parent);
    *grid = new QGridLayout(box);
    return box;
}

void RequestBuilder::row(QGridLayout* grid, int row, const QString& caption, QWidget* control, int column, int span)
{
    // With an empty caption no label is made, but the control still goes to column + 1. For
    // example, row(g, 0, "Data :", box, 2) puts the label at (0, 2) and the box at (0, 3).
    if (!caption.isEmpty())
        grid->addWidget(new QLabel(caption, grid->parentWidget()), row, column);
    grid->addWidget(control, row, column + 1, 1, span);
}

} // namespace orv::inpi
