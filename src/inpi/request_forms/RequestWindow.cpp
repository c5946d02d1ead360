#include "inpi/request_forms/RequestWindow.h"

#include "platform/db/Database.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/Services.h"
#include "platform/word/MergeDataFile.h"
#include "platform/word/WordStepUi.h"
#include "startup/CodeModule.h"
#include "startup/GeneralFunctions.h"
#include "startup/Globals.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <utility>

namespace orv::inpi {

namespace {

// Check-box captions longer than this many characters are broken into lines.
constexpr int LongCaption = 60;
// Where documents stand in columns side by side.
constexpr int ColumnCaption = 50;

const QString WindowCaption = QStringLiteral("Orvantis -Sistema de Controle de Patentes");
const QString PrintTitle = QStringLiteral("Geração de Arquivo para Impressão");

ui::PictureButton* bottomButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new ui::PictureButton(name, caption, {}, parent);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(ui::twips(1200), ui::twips(420));
    return b;
}

} // namespace

void pointAtPartyLists(db::Database* db, ui::DataControl& holders, ui::DataControl& countries)
{
    holders.setDatabase(db);
    holders.setRecordSource(QStringLiteral("QryTitulares"));
    countries.setDatabase(db);
    countries.setRecordSource(QStringLiteral("Paises"));
}

ui::DataCombo* countryCombo(QWidget* parent, const QString& name, ui::DataControl* countries)
{
    auto* combo = new ui::DataCombo(name, parent);
    combo->setRowSource(countries);
    combo->setListField(QStringLiteral("País"));
    combo->setBoundColumn(QStringLiteral("Sigla"));
    return combo;
}

void connectHolderPicker(ui::DataCombo* picker, QObject* context, const std::function<void()>& picked,
                         const std::function<void()>& left)
{
    // The text when a mouse button went down on the picker.
    auto textAtPress = std::make_shared<QString>();
    QObject::connect(picker, &ui::DataCombo::keyUp, context, [picker, picked](int key, Qt::KeyboardModifiers) {
        if (key == 13 && !picker->text().isEmpty())
            picked();
        else if (key == 46 || key == 27)
            picker->setText(QString());
    });
    QObject::connect(picker, &ui::DataCombo::mouseDown, context, [picker, textAtPress] { *textAtPress = picker->text(); });
    QObject::connect(picker, &ui::DataCombo::picked, context, [picker, picked, textAtPress] {
        if (picker->text() != *textAtPress) {
            *textAtPress = picker->text();
            picked();
        }
    });
    QObject::connect(picker, &ui::DataCombo::validate, context, [left](bool&) { left(); });
}

void RequestWindowSpec::listByNumber(const QString& query, const QString& key, const QString& caption,
                                     const QString& refusalFocus)
{
    gridQuery = query;
    gridColumns = {{caption, key}, {QStringLiteral("Imprime ?"), QStringLiteral("Imprime")}};
    gridIdentityColumns = {key};
    gridKeyColumn = key;
    deleteRefusalFocus = refusalFocus.isEmpty() ? key : refusalFocus;
    deleteRefusalSetsSkipFlag = true;
}

void RequestWindowSpec::listByNameAndTitle(const QString& query)
{
    gridQuery = query;
    gridColumns = {{QStringLiteral("Nome"), QStringLiteral("Nome")},
                   {QStringLiteral("Título"), QStringLiteral("Título")},
                   {QStringLiteral("Imprime ?"), QStringLiteral("Imprime")},
                   {QStringLiteral("Código_Registro"), QStringLiteral("Código_Registro")}};
    gridIdentityColumns = {QStringLiteral("Nome"), QStringLiteral("Título")};
    gridKeyColumn = QStringLiteral("Código_Registro");
    deleteRefusalFocus = QStringLiteral("Selec_Titular");
}

RequestWindowSpec designFrameSpec(DesignFrameProfile profile)
{
    RequestWindowSpec s;
    s.formName = profile.formName;
    s.heading = profile.heading;
    s.tabs = {QStringLiteral("Dados Gerais")};
    s.table = std::move(profile.table);
    s.table.patenteDesenho = true;
    s.saveTitle = profile.saveTitle;
    s.deleteTitle = profile.deleteTitle;
    s.clearTitle = QStringLiteral("Petição de Patente");
    s.saveQuestion = profile.saveQuestion;
    s.deleteQuestion = QStringLiteral("Exclui Pedido? ");
    s.required = {{QStringLiteral("NumProcesso"), QStringLiteral(" Número do Processo não pode ficar em branco ! "), true,
                   true},
                  {QStringLiteral("Nome"), QStringLiteral(" Nome do Interessado não pode ficar em branco ! ")}};
    s.listByNumber(profile.gridQuery);
    s.dataFileName = profile.dataFileName;
    s.templateName = profile.templateName;
    s.firstRequestShownOnOpening = true;
    return s;
}

bool isNumericText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok)
        t.toDouble(&ok);
    return ok;
}

long long sheetTotal(const QStringList& counts)
{
    double total = 0;
    for (const QString& c : counts) {
        if (!isNumericText(c))
            continue;
        bool ok = false;
        double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(c.trimmed(), &ok);
        if (!ok)
            v = c.trimmed().toDouble();
        total = std::nearbyint(total + v); // the default rounding takes a half to the even neighbour
    }
    return static_cast<long long>(total);
}

RequestWindow::RequestWindow(Globals& globals, RequestWindowSpec spec)
    : ui::Form(spec.formName), G(globals), m_spec(std::move(spec))
{
    m_store = std::make_unique<RequestStore>(*G.BackEndDatabase, m_spec.table);
    RegExist.setObjectName(QStringLiteral("RegExist"));
    Titulares.setObjectName(QStringLiteral("Titulares"));
    Paises.setObjectName(QStringLiteral("Paises"));
}

RequestWindow::~RequestWindow() = default;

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

// ------------------------------------------------------------ building

void RequestWindow::bind(const QString& field, FieldKind kind, QWidget* control, bool loaded)
{
    if (!field.isEmpty())
        m_bindings.push_back({field, kind, control, loaded});
}

ui::TextBox* RequestWindow::textBox(QWidget* parent, const QString& name, int limit, const QString& field,
                                    bool selectAllOnFocus)
{
    auto* box = new ui::TextBox(name, parent);
    if (limit > 0)
        box->setMaxLength(limit);
    box->setSelectAllOnFocus(selectAllOnFocus);
    bind(field, FieldKind::Text, box);
    return box;
}

ui::TextBox* RequestWindow::upperBox(QWidget* parent, const QString& name, int limit, const QString& field,
                                     bool selectAllOnFocus)
{
    ui::TextBox* box = textBox(parent, name, 0, {}, selectAllOnFocus);
    if (limit > 0)
        box->setMaxLength(limit);
    bind(field, FieldKind::UpperText, box);
    connect(box, &ui::TextBox::validate, this, [box](bool&) {
        if (!box->text().isEmpty())
            box->setText(box->text().toUpper());
    });
    return box;
}

ui::DateBox* RequestWindow::dateBox(QWidget* parent, const QString& name, const QString& field,
                                    const QString& invalidMessage)
{
    auto* box = new ui::DateBox(name, parent);
    box->setMaxLength(10);
    box->setAlignment(Qt::AlignCenter);
    bind(field, FieldKind::Date, box);
    m_dateBoxes.push_back(box);
    m_dateMessages[box] = invalidMessage;
    connect(box, &ui::DateBox::validate, this, [box, invalidMessage](bool& cancel) {
        if (!box->dateIsValid()) {
            ui::msgBox(invalidMessage, ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
        }
    });
    return box;
}

ui::TextBox* RequestWindow::numberBox(QWidget* parent, const QString& name, int limit, const QString& field)
{
    ui::TextBox* box = textBox(parent, name, limit, {}, false);
    bind(field, FieldKind::Number, box);
    return box;
}

ui::TextBox* RequestWindow::countBox(QWidget* parent, const QString& name, int limit, const QString& field)
{
    ui::TextBox* box = numberBox(parent, name, limit, field);
    connect(box, &ui::TextBox::validate, this, [box](bool& cancel) {
        if (!box->text().isEmpty() && !isNumericText(box->text())) {
            ui::msgBox(QStringLiteral("Valor inválido !"), ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
        }
    });
    return box;
}

ui::MultiLineTextBox* RequestWindow::linesBox(QWidget* parent, const QString& name, const QString& field)
{
    auto* box = new ui::MultiLineTextBox(name, parent);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setMaximumHeight(ui::twips(900));
    bind(field, FieldKind::Text, box);
    return box;
}

ui::CheckBox* RequestWindow::checkBox(QWidget* parent, const QString& name, const QString& caption,
                                      const QString& field)
{
    auto* box = new ui::CheckBox(name, ui::wrapCaption(caption, LongCaption), parent);
    bind(field, FieldKind::YesNo, box);
    return box;
}

ui::OptionButton* RequestWindow::optionButton(QWidget* parent, ui::OptionGroup* group, int index,
                                              const QString& name, const QString& caption, const QString& field)
{
    auto* button = new ui::OptionButton(name, caption, parent);
    group->add(button, index);
    m_optionGroups[button] = group;
    bind(field, FieldKind::YesNo, button);
    return button;
}

ui::DataCombo* RequestWindow::countryPicker(QWidget* parent, const QString& name, const QString& field)
{
    ui::DataCombo* combo = countryCombo(parent, name, &Paises);
    bind(field, FieldKind::Country, combo);
    return combo;
}

ui::DataCombo* RequestWindow::holderPicker(QWidget* parent)
{
    Selec_Titular = holderPickerFor(parent, QStringLiteral("Selec_Titular"), [this] { BuscaTitular(); },
                                    QStringLiteral("Nome"));
    return Selec_Titular;
}

ui::DataCombo* RequestWindow::holderPickerFor(QWidget* parent, const QString& name, std::function<void()> pick,
                                              const QString& focusAfter)
{
    auto* combo = new ui::DataCombo(name, parent);
    combo->setRowSource(&Titulares);
    combo->setListField(QStringLiteral("Nome_Cliente"));
    combo->setBoundColumn(QStringLiteral("Código_Titular"));
    connectHolderPicker(
        combo, this,
        [this, pick, focusAfter] {
            pick();
            focusControl(focusAfter);
        },
        pick);
    return combo;
}

ui::DataCombo* RequestWindow::processCombo(QWidget* parent, ui::DataControl* source)
{
    auto* combo = new ui::DataCombo(QStringLiteral("Processo"), parent);
    combo->setRowSource(source);
    combo->setListField(QStringLiteral("Num_Patente_Desenho"));
    combo->setBoundColumn(QStringLiteral("Num_Patente_Desenho"));
    return combo;
}

QGroupBox* RequestWindow::transferRequestFrame(QWidget* parent, ui::ControlArray<ui::OptionButton>& buttons,
                                               ui::OptionGroup* group)
{
    auto* box = new QGroupBox(QStringLiteral("Requer"), parent);
    auto* layout = new QVBoxLayout(box);
    const char* const requests[][2] = {{"Transferência de Titular", "transftitular"},
                                       {"Alteração de Nome", "alteranome"},
                                       {"Alteração de Sede", "alterasede"}};
    for (int i = 0; i < 3; ++i)
        layout->addWidget(buttons.add(
            i, optionButton(box, group, i, {}, QString::fromUtf8(requests[i][0]), QString::fromUtf8(requests[i][1]))));
    return box;
}

QGroupBox* RequestWindow::partyFrame(QWidget* parent, const QString& caption, std::initializer_list<PartyBox> boxes,
                                     QGridLayout** grid, int block)
{
    QGridLayout* g = nullptr;
    QGroupBox* box = frame(parent, caption, &g);
    ui::DataCombo* picker = block == 0
        ? holderPicker(box)
        : holderPickerFor(box, ui::arrayName(QStringLiteral("Selec_Titular"), block), [this, block] { BuscaTitular(block); },
                          boxes.size() == 0 ? QString() : QString::fromUtf8(boxes.begin()->name));
    row(g, 0, QStringLiteral("Titular :"), picker, 0, 3);
    for (const PartyBox& b : boxes) {
        const QString name = QString::fromUtf8(b.name);
        const QString field = QString::fromUtf8(b.field);
        QWidget* control = nullptr;
        switch (b.kind) {
        case PartyBoxKind::Text:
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
        if (b.holderField)
            copyFromHolder({QString::fromUtf8(b.holderField)}, control, {}, block);
    }
    if (grid)
        *grid = g;
    return box;
}

QGroupBox* RequestWindow::designPartyFrame(QWidget* parent, bool withEmail)
{
    QGroupBox* box = partyFrame(parent, QStringLiteral("Dados do Interessado"),
                                {
                                    {"Nome :", "Nome", 160, "Nome", "Nome_Cliente", 1, 0, 3},
                                    {"CNPJ/CPF :", "CNPJ", 14, "CNPJ", "CGC", 2},
                                    {"Endereço :", "Endereço", 50, "Endereço", "Ender_sede", 3, 0, 3},
                                    {"Cidade :", "Cidade", 30, "Cidade", "Cidade_Sede", 4},
                                    {"CEP :", "CEP", 9, "CEP", "CEP_Sede", 4, 2},
                                    {"Telefone :", "Telefone", 20, "Telefone", "Telefone1", 6},
                                    {"Fax :", "Fax", 20, "Fax", "fax1", 6, 2},
                                    {"UF :", "UF", 2, "UF", "UF_Sede", 5, 0, 1, PartyBoxKind::Upper},
                                    {"País :", "País", 0, "País", "pais_sede", 5, 2, 1, PartyBoxKind::Country},
                                });
    if (withEmail) {
        auto* g = static_cast<QGridLayout*>(box->layout());
        QWidget* email = textBox(box, QStringLiteral("Email"), 50, QStringLiteral("Email"), false);
        row(g, 7, QStringLiteral("Email : "), email, 0, 3);
        copyFromHolder({QStringLiteral("email1")}, email);
    }
    return box;
}

QGroupBox* RequestWindow::gridFrame(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Pedidos Existentes"), parent);
    auto* layout = new QVBoxLayout(box);
    GridRegExist = new ui::DataGrid(QStringLiteral("GridRegExist"), box);
    GridRegExist->setDataSource(&RegExist);
    std::vector<ui::GridColumn> columns;
    for (const auto& [caption, field] : m_spec.gridColumns)
        columns.push_back({caption, field});
    GridRegExist->setColumns(columns);
    GridRegExist->setMinimumHeight(ui::twips(1800));
    layout->addWidget(GridRegExist);
    GerarArquivo = new ui::PictureButton(QStringLiteral("GerarArquivo"), QStringLiteral("Gerar Arquivo Impressão"),
                                         {}, box);
    GerarArquivo->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(GerarArquivo, 0, Qt::AlignRight);

    connect(GridRegExist, &ui::DataGrid::rowColChange, this,
            [this](const QVariant& lastBookmark, int) { CarregaPedido(lastBookmark.toString()); });
    connect(GridRegExist, &ui::DataGrid::dblClick, this, [this] {
        if (GridRegExist->col() == 0 && !db::isNull(GridRegExist->columnValue(0)))
            CarregaPedido(QString());
    });
    connect(GridRegExist, &ui::DataGrid::gotFocus, this, [this] { gridGotFocus(); });
    connect(GerarArquivo, &QAbstractButton::clicked, this, [this] { GerarArquivo_Click(); });
    return box;
}

void RequestWindow::document(QGridLayout* grid, int row, int index, const QString& caption,
                             const QString& markField, const QString& countField, QWidget* extra, bool counted,
                             const QString& countLabel, bool extraTakesFocus)
{
    QWidget* parent = grid->parentWidget();
    ui::CheckBox* mark = Documento.add(index, new ui::CheckBox({}, ui::wrapCaption(caption, LongCaption), parent));
    bind(markField, FieldKind::YesNo, mark);
    ui::TextBox* count =
        Fls.add(index, m_spec.countCheck ? countBox(parent, {}, 3, countField) : numberBox(parent, {}, 3, countField));
    count->setMaximumWidth(ui::twips(600));
    auto* label = new QLabel(countLabel, parent);
    label->setObjectName(ui::arrayName(QStringLiteral("Label32"), index));
    grid->addWidget(mark, row, 0);
    grid->addWidget(count, row, 1);
    grid->addWidget(label, row, 2);
    count->hide();
    label->hide();
    if (extra)
        extra->hide();
    m_documents[index] = {label, extra, counted, extraTakesFocus};
    connect(mark, &ui::CheckBox::clickEvent, this, [this, index] { documentClicked(index); });
    connect(count, &QLineEdit::textChanged, this, [this] { recomputeTotal(); });
}

QGroupBox* RequestWindow::documentColumns(QWidget* parent, const QString& caption, int count,
                                          std::vector<QGridLayout*>& grids)
{
    auto* box = new QGroupBox(caption, parent);
    auto* h = new QHBoxLayout(box);
    grids.clear();
    for (int i = 0; i < count; ++i) {
        auto* column = new QWidget(box);
        auto* g = new QGridLayout(column);
        g->setContentsMargins(0, 0, 0, 0);
        g->setVerticalSpacing(2);
        g->setColumnStretch(3, 1);
        h->addWidget(column, 1, Qt::AlignTop); // a shorter column keeps its rows together
        grids.push_back(g);
    }
    return box;
}

QWidget* RequestWindow::indentedRow(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* h = new QHBoxLayout(holder);
    QStyleOptionButton option;
    const int indent = holder->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, holder) +
                       holder->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, holder);
    h->setContentsMargins(indent, 0, 0, 0);
    return holder;
}

void RequestWindow::columnDocument(QGridLayout* grid, int& line, int index, const QString& caption,
                                   const QString& markField, const QString& countField, QWidget* further,
                                   QWidget* extra, bool extraTakesFocus)
{
    document(grid, line, index, caption, markField, countField, extra, true, QStringLiteral("Fls"), extraTakesFocus);
    Documento[index]->setText(ui::wrapCaption(caption, ColumnCaption));
    if (further) {
        grid->addWidget(further, ++line, 0, 1, 4);
        if (extra && extra->focusPolicy() != Qt::NoFocus)
            setTabOrder(Fls[index], extra);
    }
    ++line;
}

void RequestWindow::keepDocumentPlaces()
{
    for (const auto& [index, boxes] : m_documents)
        for (QWidget* w : {static_cast<QWidget*>(Fls[index]), static_cast<QWidget*>(boxes.label), boxes.extra})
            if (w)
                ui::keepPlaceWhenHidden(w);
}

ui::TextBox* RequestWindow::totalBox(QWidget* parent, const QString& field, bool loaded)
{
    TotFls = new ui::TextBox(QStringLiteral("TotFls"), parent);
    TotFls->setReadOnly(true);
    TotFls->setEnabled(false);
    TotFls->setSelectAllOnFocus(false);
    TotFls->setMaximumWidth(ui::twips(600));
    TotFls->setText(QStringLiteral("0"));
    bind(field, FieldKind::Number, TotFls, loaded);
    return TotFls;
}

void RequestWindow::copyFromHolder(const QStringList& holderFields, QWidget* box, const QString& joiner, int block)
{
    m_holderCopies.push_back({holderFields, box, joiner, block});
}

void RequestWindow::textBoxes(QGridLayout* grid, std::initializer_list<BoxSpec> boxes)
{
    for (const BoxSpec& b : boxes)
        row(grid, b.row, QString::fromUtf8(b.caption),
            textBox(grid->parentWidget(), QString::fromUtf8(b.name), b.limit, QString::fromUtf8(b.field)), b.column,
            b.span);
}

RequestWindow::Columns RequestWindow::twoColumns(QWidget* page)
{
    auto* columns = new QHBoxLayout(page);
    Columns c{new QVBoxLayout, new QVBoxLayout};
    columns->addLayout(c.left, 3);
    columns->addLayout(c.right, 2);
    return c;
}

QGroupBox* RequestWindow::frame(QWidget* parent, const QString& caption, QGridLayout** grid)
{
    auto* box = new QGroupBox(caption, parent);
    *grid = new QGridLayout(box);
    return box;
}

void RequestWindow::row(QGridLayout* grid, int row, const QString& caption, QWidget* control, int column, int span)
{
    if (!caption.isEmpty())
        grid->addWidget(new QLabel(caption, grid->parentWidget()), row, column);
    grid->addWidget(control, row, column + 1, 1, span);
}

// ------------------------------------------------------------ lifetime

void RequestWindow::onLoad()
{
    db::Database* back = G.BackEndDatabase.get();
    RegExist.setDatabase(back);
    RegExist.setRecordSource(QStringLiteral("SELECT ALL * FROM ") + m_spec.gridQuery);
    pointAtPartyLists(back, Titulares, Paises);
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
}

void RequestWindow::onActivate()
{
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

// ------------------------------------------------------------ screen <-> row

QVariantMap RequestWindow::screenValues() const
{
    QVariantMap values;
    for (const Binding& b : m_bindings) {
        QVariant v;
        if (auto* combo = qobject_cast<ui::DataCombo*>(b.control)) {
            v = combo->text().isEmpty() ? QString() : combo->boundText();
        } else if (auto* check = qobject_cast<ui::CheckBox*>(b.control)) {
            v = check->value() == 1;
        } else if (auto* option = qobject_cast<ui::OptionButton*>(b.control)) {
            v = option->value();
        } else if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(b.control)) {
            v = lines->text();
        } else if (auto* box = qobject_cast<QLineEdit*>(b.control)) {
            const QString text = box->text();
            switch (b.kind) {
            case FieldKind::Date: {
                const QDate d = static_cast<ui::DateBox*>(box)->date();
                v = d.isValid() ? QVariant(d) : QVariant();
                break;
            }
            case FieldKind::Number:
                // Null for an empty box: the field's own kind says what that stores.
                v = TextToNumberOrNull(text);
                break;
            case FieldKind::UpperText:
                v = text.toUpper();
                break;
            default:
                v = text;
            }
        }
        if (b.kind == FieldKind::Text && v.isNull())
            v = QString(QLatin1String(""));
        values.insert(b.field, v);
    }
    return values;
}

void RequestWindow::showRow(const db::RowImage& row)
{
    for (const Binding& b : m_bindings) {
        if (!b.loaded)
            continue;
        const QVariant v = row.value(b.field);
        if (auto* combo = qobject_cast<ui::DataCombo*>(b.control)) {
            if (db::isNull(v) || v.toString().isEmpty())
                combo->setText(QString());
            else
                combo->setBoundText(v.toString());
        } else if (auto* check = qobject_cast<ui::CheckBox*>(b.control)) {
            check->setValue(BoolToInt(v) != 0 ? 1 : 0);
        } else if (auto* option = qobject_cast<ui::OptionButton*>(b.control)) {
            option->setValue(!db::isNull(v) && v.toBool());
        } else if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(b.control)) {
            lines->setText(NullToEmpty(v).toString());
        } else if (auto* box = qobject_cast<QLineEdit*>(b.control)) {
            if (b.kind == FieldKind::Date) {
                const QDate d = fieldDate(v);
                box->setText(d.isValid() ? text::formatDate(d) : QString());
            } else if (b.kind == FieldKind::Number) {
                box->setText(db::isNull(v) ? QString() : QString::number(v.toDouble(), 'g', 15));
            } else {
                box->setText(NullToEmpty(v).toString());
            }
        }
    }
}

void RequestWindow::LimpaCampos()
{
    beforeClear();
    if (Selec_Titular)
        Selec_Titular->setText(QString());
    for (const Binding& b : m_bindings) {
        if (auto* combo = qobject_cast<ui::DataCombo*>(b.control))
            combo->setText(QString());
        else if (auto* check = qobject_cast<ui::CheckBox*>(b.control))
            check->setValue(0);
        else if (auto* option = qobject_cast<ui::OptionButton*>(b.control))
            option->setValue(false);
        else if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(b.control))
            lines->setText(QString());
        else if (auto* box = qobject_cast<QLineEdit*>(b.control); box && b.loaded)
            box->clear();
    }
    for (const auto& [index, boxes] : m_documents) {
        Fls[index]->hide();
        if (boxes.extra)
            boxes.extra->hide();
    }
    clearDefaults();
    m_loaded.forget();
    SSTab1->setTab(0);
    m_skipNextGridLoad = 1;
}

void RequestWindow::documentClicked(int index)
{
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
    if (!TotFls)
        return;
    QStringList counts;
    for (const auto& [index, boxes] : m_documents)
        if (boxes.counted)
            counts << Fls[index]->text();
    TotFls->setText(QString::number(sheetTotal(counts)));
}

void RequestWindow::BuscaTitular()
{
    BuscaTitular(0);
}

void RequestWindow::BuscaTitular(int block)
{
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
        if (auto* combo = qobject_cast<ui::DataCombo*>(copy.box)) {
            const QVariant code = holder.value(copy.fields.value(0));
            if (db::isNull(code))
                combo->setText(QString());
            else
                combo->setBoundText(code.toString());
            continue;
        }
        QStringList parts;
        for (const QString& f : copy.fields)
            parts << NullToEmpty(holder.value(f)).toString();
        if (auto* box = qobject_cast<QLineEdit*>(copy.box))
            box->setText(parts.join(copy.joiner));
    }
}

// ------------------------------------------------------------ the grid

void RequestWindow::refreshGrid()
{
    try {
        RegExist.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
}

void RequestWindow::gridGotFocus()
{
    if (m_skipNextGridLoad != 0) {
        m_skipNextGridLoad = 0;
        return;
    }
    CarregaPedido(QString());
}

QVariant RequestWindow::gridValue(const QString& field) const
{
    const int col = GridRegExist->columnOfField(field);
    return col < 0 ? QVariant() : GridRegExist->columnValue(col);
}

void RequestWindow::CarregaPedido(const QString& previousBookmark)
{
    if (GridRegExist->row() < 0 || GridRegExist->onNewRow())
        return;
    const QVariant bookmark = GridRegExist->bookmark();
    if (!previousBookmark.isEmpty() && bookmark.toString() == previousBookmark)
        return;
    if (db::isNull(GridRegExist->columnValue(0)))
        return;
    QVariantList identityShown;
    for (const QString& f : m_spec.gridIdentityColumns)
        identityShown << gridValue(f);
    std::optional<db::RowImage> row;
    try {
        row = m_store->rowShown(gridValue(m_spec.gridKeyColumn), identityShown);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    if (!row) {
        // Changed or deleted at another workstation since the grid read it.
        ui::msgBox(db::rowChangedMessage(), ui::Buttons::Ok, ui::Icon::Exclamation, m_spec.saveTitle);
        refreshGrid();
        return;
    }
    showRow(*row);
    requestShown(*row);
    m_loaded.keep(*row);
    m_loaded.shown(this);
}

// ------------------------------------------------------------ the flows

QString RequestWindow::screenText(const QString& name) const
{
    QWidget* w = findChild<QWidget*>(name);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return box->text();
    if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(w))
        return lines->text();
    if (auto* combo = qobject_cast<ui::DataCombo*>(w))
        return combo->text();
    return {};
}

void RequestWindow::focusControl(const QString& name)
{
    QWidget* w = findChild<QWidget*>(name);
    if (auto* box = qobject_cast<ui::TextBox*>(w))
        box->takeFocus();
    else if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(w))
        lines->takeFocus();
    else if (auto* combo = qobject_cast<ui::DataCombo*>(w))
        combo->takeFocus();
    else if (w)
        w->setFocus(Qt::OtherFocusReason);
}

QString RequestWindow::identityText(int index) const
{
    const QStringList& identity =
        m_spec.identityControls.isEmpty() ? m_spec.table.identityFields : m_spec.identityControls;
    return screenText(identity.value(index));
}

bool RequestWindow::datesAreValid()
{
    // A date box whose own check has not run yet (the button was pressed
    // with the focus still in it, or code filled it) is checked here.
    for (ui::DateBox* box : m_dateBoxes) {
        if (box->dateIsValid())
            continue;
        for (int tab = 0; tab < SSTab1->count(); ++tab)
            if (SSTab1->widget(tab)->isAncestorOf(box))
                SSTab1->setTab(tab);
        ui::msgBox(m_dateMessages[box], ui::Buttons::Ok, ui::Icon::Critical);
        box->takeFocus();
        box->selectAll();
        return false;
    }
    return true;
}

void RequestWindow::Gravar_Click()
{
    for (const RequiredBox& r : m_spec.required) {
        QString message;
        if (screenText(r.control).isEmpty()) {
            message = r.message;
        } else if (r.natureChecked) {
            try {
                if (!isNatureCode(*G.BackEndDatabase, screenText(r.control), r.natureOf))
                    message = QStringLiteral("Natureza do Processo é inválida !");
            } catch (const db::DbError& e) {
                ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, m_spec.saveTitle);
                return;
            }
        }
        if (message.isEmpty())
            continue;
        ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Exclamation, m_spec.saveTitle);
        focusControl(r.control);
        if (r.setsSkipFlag || r.natureChecked)
            m_skipNextGridLoad = 1;
        return;
    }
    if (!extraSaveChecks() || !datesAreValid())
        return;
    if (ui::msgBox(m_spec.saveQuestion, ui::Buttons::OkCancel, ui::Icon::None, m_spec.saveTitle) != ui::Answer::Ok)
        return;
    SaveResult result;
    try {
        QVariantMap values = screenValues();
        completeValues(values);
        result = m_store->save(values, m_loaded.isKept() ? &m_loaded.image() : nullptr, fieldsNotWritten());
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, m_spec.saveTitle);
        return;
    }
    if (result.outcome == SaveOutcome::ChangedElsewhere) {
        m_loaded.refused(m_spec.saveTitle, [this] {
            refreshGrid();
            GridRegExist->takeFocus();
            CarregaPedido(QString());
        });
        return;
    }
    ui::msgBox(m_spec.savedMessage, ui::Buttons::Ok, ui::Icon::None, m_spec.saveTitle);
    refreshGrid();
    GridRegExist->takeFocus();
    CarregaPedido(QString());
}

void RequestWindow::Excluir_Click()
{
    const QStringList& identity =
        m_spec.identityControls.isEmpty() ? m_spec.table.identityFields : m_spec.identityControls;
    if (m_spec.deleteNeedsIdentity && screenText(identity.value(0)).isEmpty())
        return;
    bool selected = GridRegExist->row() >= 0 && !GridRegExist->onNewRow();
    QVariantList identityShown;
    for (int i = 0; selected && i < m_spec.gridIdentityColumns.size(); ++i) {
        const QVariant shown = gridValue(m_spec.gridIdentityColumns.at(i));
        identityShown << shown;
        if (db::isNull(shown) || shown.toString() != identityText(i))
            selected = false;
    }
    const auto notSelected = [this] {
        ui::msgBox(m_spec.deleteNotSelectedMessage, ui::Buttons::Ok, ui::Icon::Exclamation, m_spec.deleteTitle);
        focusControl(m_spec.deleteRefusalFocus);
        if (m_spec.deleteRefusalSetsSkipFlag)
            m_skipNextGridLoad = 1;
    };
    if (!selected) {
        notSelected();
        return;
    }
    std::optional<db::RowImage> row;
    try {
        row = m_store->rowShown(gridValue(m_spec.gridKeyColumn), identityShown);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, m_spec.deleteTitle);
        return;
    }
    if (!row) {
        ui::msgBox(db::rowChangedMessage(), ui::Buttons::Ok, ui::Icon::Exclamation, m_spec.deleteTitle);
        refreshGrid();
        return;
    }
    if (!showsRow(*row)) {
        notSelected();
        return;
    }
    if (ui::msgBox(m_spec.deleteQuestion, ui::Buttons::OkCancel, ui::Icon::None, m_spec.deleteTitle) !=
        ui::Answer::Ok)
        return;
    bool deleted = false;
    try {
        deleted = m_store->remove(*row);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, m_spec.deleteTitle);
        return;
    }
    if (!deleted) {
        ui::msgBox(db::rowChangedMessage(), ui::Buttons::Ok, ui::Icon::Exclamation, m_spec.deleteTitle);
        refreshGrid();
        return;
    }
    ui::msgBox(m_spec.deletedMessage, ui::Buttons::Ok, ui::Icon::Exclamation, m_spec.deleteTitle);
    LimpaCampos();
    refreshGrid();
    GridRegExist->takeFocus();
}

void RequestWindow::Limpar_Click()
{
    if (ui::msgBox(QStringLiteral("Limpar todos os campos? "), ui::Buttons::OkCancel, ui::Icon::None,
                   m_spec.clearTitle) != ui::Answer::Ok)
        return;
    LimpaCampos();
    if (Selec_Titular)
        Selec_Titular->takeFocus();
}

void RequestWindow::Sair_Click()
{
    unload();
}

QString RequestWindow::dataFilePath() const
{
    return word::mergeDataFilePath(G.programFolder(), m_spec.dataFileName);
}

PrintData RequestWindow::printRows() const
{
    return printData(*m_store, m_spec.printColumns);
}

void RequestWindow::GerarArquivo_Click()
{
    if (ui::msgBox(QStringLiteral("Grava Arquivo para impressão ? "), ui::Buttons::OkCancel, ui::Icon::None,
                   PrintTitle) != ui::Answer::Ok)
        return;
    PrintData data;
    try {
        if (m_store->requestCount() == 0) {
            // An earlier data file stays as it was.
            ui::msgBox(m_spec.nothingToPrintMessage, ui::Buttons::Ok, ui::Icon::Exclamation, PrintTitle);
            return;
        }
        if (m_spec.formsTable.isEmpty() && !word::deleteDataFileTelling(dataFilePath(), PrintTitle))
            return;
        ui::BusyScope busy;
        data = printRows();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, PrintTitle);
        return;
    }
    if (data.lines.isEmpty()) {
        // The template reads a forms table by itself: rows of an earlier
        // print left there would print requests no longer marked.
        if (!m_spec.formsTable.isEmpty() && !fillFormsTableTelling(data))
            return;
        ui::msgBox(QStringLiteral("Não existem registros para impressão ! "), ui::Buttons::Ok, ui::Icon::Exclamation,
                   PrintTitle);
        return;
    }
    if (!writePrint(data))
        return;
    word::MergeTemplateRequest request;
    request.separator = word::Separator::Tab;
    request.modelFileName = m_spec.templateName;
    request.dialogTitle = QStringLiteral("Selecione o Arquivo ") + m_spec.templateName;
    if (m_spec.formsTable.isEmpty() || !m_spec.dataFileName.isEmpty()) {
        request.dataFilePath = dataFilePath();
    } else {
        // The table just filled is the template's data source.
        request.databasePath = G.FormsDatabasePath;
        request.databaseTable = m_spec.formsTable;
    }
    if (!word::runWordStep(G.IniFilePath, request, PrintTitle))
        return;
    // The count is that of the lines written, read once.
    ui::msgBox(QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = ") +
                   QString::number(data.lines.size()),
               ui::Buttons::OkCancel, ui::Icon::None, PrintTitle);
}

bool RequestWindow::fillFormsTableTelling(const PrintData& data)
{
    try {
        // Opened for the print only, as other workstations fill the same table.
        std::unique_ptr<db::Database> forms =
            db::Database::open(G.FormsDatabasePath, m_spec.formName + QStringLiteral("_forms"));
        fillFormsTable(*forms, m_spec.formsTable, data);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, PrintTitle);
        return false;
    }
    return true;
}

bool RequestWindow::writePrint(const PrintData& data)
{
    if (m_spec.formsTable.isEmpty()) {
        const std::vector<QStringList> records(data.lines.begin(), data.lines.end());
        return word::writeDataFileTelling(dataFilePath(), word::Separator::Tab, data.headers, records, PrintTitle);
    }
    if (!fillFormsTableTelling(data))
        return false;
    if (m_spec.dataFileName.isEmpty())
        return true;
    // The table's values are as stored; the data file takes them escaped.
    std::vector<QStringList> records;
    for (const QStringList& line : data.lines) {
        QStringList escaped;
        for (const QString& value : line)
            escaped << EscapeMergeText(value);
        records.push_back(escaped);
    }
    return word::writeDataFileTelling(dataFilePath(), word::Separator::Tab, data.headers, records, PrintTitle);
}

} // namespace orv::inpi
