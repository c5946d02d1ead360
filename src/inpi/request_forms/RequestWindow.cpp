#include "inpi/request_forms/RequestWindow.h"

#include "platform/db/Database.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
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
    // Typed, a country is its code ("BR") or the start of its name.
    combo->setLimitToList(true);
    combo->setCaption(QStringLiteral("País"));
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

} // namespace orv::inpi
