/*
 * Builds and runs the part that the process register windows share: the record title, the tab
 * control, the general tab (identity, parties, flags, dates, situation, priorities, next payment),
 * the classification tab and the button row, with their events. buildBody has to run first, and
 * its fill must call buildGeneralTab, because wireSharedEvents then connects to the selector,
 * nature, step buttons and origin box that tab creates. A window opens through onLoad and
 * onActivate, and then onDeferredStart binds the lists and starts empty or on a given process.
 * Loading goes through loadSelected, which fills m_shown. m_unsaved takes the shown state as its
 * baseline. Every way of leaving a process (nature, selector, steps, closing) first settles its
 * edits through editsSettled or selectorLeft, whose save is saveShown.
 */
#include "registers/processes/ProcessRegisterWindow.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowImage.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "registers/processes/ChildRows.h"
#include "registers/processes/History.h"
#include "registers/processes/ProcessNumbers.h"
#include "registers/processes/RegisterBoxes.h"
#include "registers/processes/frmHistorico.h"
#include "startup/Globals.h"
#include "startup/TypeAheadFind.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <memory>

namespace orv {

using registerboxes::newBox;

namespace {

// A layout's left and right margins narrowed to a few pixels.
void tightenSides(QLayout* layout)
{
    // Only left and right are changed; top and bottom keep the layout's own margins.
    const QMargins m = layout->contentsMargins();
    layout->setContentsMargins(4, m.top(), 4, m.bottom());
}

ui::DataCombo* newCombo(const QString& name, ui::DataControl* source, const QString& shows, const QString& bound,
                        QWidget* parent)
{
    auto* combo = new ui::DataCombo(name, parent);
    combo->setRowSource(source);
    combo->setListField(shows);
    combo->setBoundColumn(bound);
    // What the user types names a row of the list, by code or by name.
    combo->setLimitToList(true);
    return combo;
}

// The window an origin code returns to when the register closes.
QString openerOf(int origin)
{
    // Origins 1 to 5 each go back to the window that opened the register; 0, as onLoad sets it,
    // and any other value go back to the registers menu.
    switch (origin) {
    case 1:
        return QStringLiteral("frmClientes");
    case 2:
        return QStringLiteral("frmTitulares");
    case 3:
        return QStringLiteral("frmPesqColid");
    case 4:
        return QStringLiteral("frmAgenda");
    case 5:
        return QStringLiteral("frmAgendaPagamentos");
    default:
        return QStringLiteral("frmMenuCadastros");
    }
}

} // namespace

ProcessRegisterWindow::ProcessRegisterWindow(Globals& globals, const QString& formName, RegisterSettings settings)
    : ui::Form(formName), G(globals), m_settings(std::move(settings))
{
}

QLabel* ProcessRegisterWindow::buildBody(const ui::FormFrame& frame, const QString& titleName,
                                         const QStringList& captions,
                                         const std::function<void(const std::vector<QWidget*>&)>& fill, int spacing)
{
    // A negative spacing keeps the layout's default.
    auto* layout = new QVBoxLayout(frame.panel);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    m_recordTitle = ui::addRecordTitle(layout, frame.panel, titleName);
    SSTab1 = new ui::TabControl(QStringLiteral("SSTab1"), frame.panel);
    layout->addWidget(SSTab1);
    // The pages come in the order of the captions; fill must build the general tab, because the
    // steps below use what it creates.
    fill(ui::addTabPages(SSTab1, captions));
    addButtonRow(layout, frame.panel);
    // Date boxes are as wide as a date: the three columns of the general
    // tab and the fee grids then fit the screen.
    for (ui::DateBox* box : findChildren<ui::DateBox*>())
        registerboxes::fitDate(box);
    // Wired last, since the connections reach widgets made by fill and addButtonRow.
    wireSharedEvents();
    return m_recordTitle;
}

ProcessRegisterWindow::GeneralTabBoxes ProcessRegisterWindow::buildGeneralTab(QWidget* page, const GeneralTab& tab)
{
    GeneralTabBoxes boxes;
    auto* columns = new QHBoxLayout(page);
    // The three columns stand close together, so that the dates show whole
    // dates and the window still fits a small screen.
    tightenSides(columns);
    columns->setSpacing(3);
    auto* left = new QFormLayout;
    columns->addLayout(left);
    const QString numberField = QStringLiteral("Número_") + tab.stem;
    // The selector both shows and stores the number field, so its text and bound text are the same
    // number.
    boxes.selector = newCombo(QStringLiteral("Selec_") + tab.stem, tab.selectorRows, numberField, numberField, page);
    setSelector(boxes.selector, tab.selectorRows);
    boxes.number = newBox(tab.stem, page, tab.numberLength);
    addIdentityRows(left, page, boxes.selector, boxes.number);
    addPartyRows(left, page);
    boxes.type = new QComboBox(page);
    boxes.type->setObjectName(QStringLiteral("Tipo_") + tab.stem);
    boxes.type->addItems(tab.types);
    left->addRow(QStringLiteral("Tipo :"), boxes.type);
    // Terceiro is always the first flag; boxes.flags below leaves it out, so that list holds only
    // the tab's own flags.
    Terceiro = new ui::CheckBox(QStringLiteral("Terceiro"), QStringLiteral("Terceiro :"), page);
    std::vector<ui::CheckBox*> flags{Terceiro};
    for (const auto& [name, caption] : tab.flags)
        flags.push_back(new ui::CheckBox(name, caption, page));
    AgendaInicio = new ui::CheckBox(QStringLiteral("AgendaInicio"), QStringLiteral("Agendamentos em início de prazos"), page);
    auto* flagGrid = new QGridLayout;
    // Two flags per row: with three flags the rows are 0, 0 and 1, and AgendaInicio goes to row (3
    // + 1) / 2 = 2, the first row after the last flag, across both columns.
    for (std::size_t i = 0; i < flags.size(); ++i)
        flagGrid->addWidget(flags[i], int(i / 2), int(i % 2));
    flagGrid->addWidget(AgendaInicio, int((flags.size() + 1) / 2), 0, 1, 2);
    left->addRow(flagGrid);
    boxes.flags.assign(flags.begin() + 1, flags.end());

    auto* middle = new QVBoxLayout;
    columns->addLayout(middle);
    middle->addWidget(addDatesGroup(page, tab));
    middle->addWidget(addSituationGroup(page, tab.situationDateCaption, tab.situationLimits));

    auto* right = new QVBoxLayout;
    // The right column takes the spare width, and the priorities group takes the spare height
    // within it.
    columns->addLayout(right, 1);
    if (tab.framesAbovePriorities)
        tab.framesAbovePriorities(right, page);
    auto* priorities = new QGroupBox(QStringLiteral("Prioridade Unionista"), page);
    auto* priorityLayout = new QVBoxLayout(priorities);
    right->addWidget(priorities, 1);
    // The grids are made here, so buildClassificationTab, which takes two of its grids, must run
    // after this method.
    grids = new ProcessChildGrids(tab.kind, *G.BackEndDatabase, *this, this);
    grids->keepEditsIn(m_shown);
    // Grid edits count both in the snapshot of the loaded process and in the unsaved-edit
    // tracking.
    grids->keepEditsIn(m_unsaved.values());
    priorityLayout->addWidget(grids->priorities());
    right->addWidget(addPaymentGroup(page));
    return boxes;
}

QGroupBox* ProcessRegisterWindow::addDatesGroup(QWidget* page, const GeneralTab& tab)
{
    // Six rows, stored in DataProc as 0 registration, 1 filing, 2 grant, 3 the tab's validity
    // date, 4 publication, 5 the tab's sixth date; clearShared relies on these indexes.
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Cadastramento :"), QStringLiteral("Data de Cadastramento inválida!")},
        {QStringLiteral("Depósito :"), QStringLiteral("Data de Depósito inválida !")},
        {QStringLiteral("Concessão :"), QStringLiteral("Data de Concessão inválida !")},
        tab.validity,
        {QStringLiteral("Publicação :"), QStringLiteral("Data de Publicação inválida !")},
        tab.sixthDate};
    auto* dates = new QGroupBox(QStringLiteral("  Datas  "), page);
    auto* form = new QFormLayout(dates);
    tightenSides(form);
    for (int i = 0; i < 6; ++i)
        form->addRow(rows[i].first, DataProc.add(i, new ui::DateBox({}, dates)));
    // Each box gets its own invalid-date message, the second of its row's pair.
    for (int i = 0; i < 6; ++i)
        registerboxes::wireDateCheck(this, DataProc[i], rows[i].second);
    return dates;
}

ui::TextBox* ProcessRegisterWindow::buildClassificationTab(QWidget* page, const QString& keyBoxName,
                                                         const QString& caption)
{
    auto* layout = new QVBoxLayout(page);
    // The key box only shows the key; it is never typed into.
    ui::TextBox* key = newBox(keyBoxName, page);
    key->setReadOnly(true);
    key->setMaximumWidth(220);
    layout->addWidget(key);
    layout->addWidget(new QLabel(caption, page));
    layout->addWidget(grids->classifications());
    layout->addWidget(new QLabel(
        QStringLiteral("Classificações a serem usadas para efeito de Pesquisa de Colidências :"), page));
    layout->addWidget(grids->roots());
    return key;
}

void ProcessRegisterWindow::setSelector(ui::DataCombo* selector, ui::DataControl* rows)
{
    m_selector = selector;
    m_selectorRows = rows;
}

void ProcessRegisterWindow::addIdentityRows(QFormLayout* form, QWidget* page, ui::DataCombo* selector,
                                            QLineEdit* numberBox)
{
    Natureza = newCombo(QStringLiteral("Natureza"), &NatPatentes, QStringLiteral("Código_Natureza"),
                        QStringLiteral("Código_Natureza"), page);
    form->addRow(QStringLiteral("Natureza :"), Natureza);
    auto* selectorRow = new QHBoxLayout;
    PrevProc = new ui::RepeatButton(QStringLiteral("PrevProc"), QStringLiteral("<"), QStringLiteral("Anterior"), 200, page);
    NextProc = new ui::RepeatButton(QStringLiteral("NextProc"), QStringLiteral(">"), QStringLiteral("Próximo"), 200, page);
    selectorRow->addWidget(PrevProc);
    selectorRow->addWidget(selector, 1);
    selectorRow->addWidget(NextProc);
    form->addRow(QStringLiteral("Selecionar :"), selectorRow);
    form->addRow(QStringLiteral("Cadastrar :"), numberBox);
    // The selector and the number box are made before the nature; Tab
    // still goes down the rows as they read.
    QWidget::setTabOrder(Natureza, PrevProc);
    QWidget::setTabOrder(PrevProc, selector);
    QWidget::setTabOrder(selector, NextProc);
    QWidget::setTabOrder(NextProc, numberBox);
    // The number box is kept for typedKey, showIdentity and the unsaved-edit key boxes.
    m_numberBox = numberBox;
    // The hidden origin box holds the opener's code: onDeferredStart reads it to start new or open
    // on a key, and onUnload reads it to pick the window to return to.
    OrigemForm = newBox(QStringLiteral("OrigemForm"), page);
    OrigemForm->setVisible(false);
}

void ProcessRegisterWindow::addPartyRows(QFormLayout* form, QWidget* page)
{
    Cliente = newCombo(QStringLiteral("Cliente"), &Clientes, QStringLiteral("Nome_Cliente"),
                       QStringLiteral("Código_Cliente"), page);
    form->addRow(QStringLiteral("Cliente :"), Cliente);
    Titular = newCombo(QStringLiteral("Titular"), &Titulares, QStringLiteral("Nome_Cliente"),
                       QStringLiteral("Código_Titular"), page);
    form->addRow(QStringLiteral("Titular :"), Titular);
    // A usual client's or holder's name shows whole.
    for (ui::DataCombo* party : {Cliente, Titular}) {
        QStyleOptionComboBox option;
        // The minimum width is the style's combo size for text as wide as UsualPartyName, so the
        // frame and the arrow are counted too.
        option.initFrom(party);
        option.editable = party->isEditable();
        const QFontMetrics metrics = party->fontMetrics();
        const QSize name(metrics.horizontalAdvance(UsualPartyName), metrics.height());
        party->setMinimumWidth(party->style()->sizeFromContents(QStyle::CT_ComboBox, &option, name, party).width());
    }
    Escritório = newCombo(QStringLiteral("Escritório"), &Escritórios, QStringLiteral("Nome_Advogado"),
                          QStringLiteral("Código_Advogado"), page);
    // An office is known by its short code, as its register shows it.
    Escritório->setCodeColumn(QStringLiteral("Abrev_Advogado"));
    form->addRow(QStringLiteral("Escritório :"), Escritório);
    SelPasta = newCombo(QStringLiteral("SelPasta"), &Pastas, QStringLiteral("codpasta"), QStringLiteral("CodPasta"), page);
    form->addRow(QStringLiteral("Pasta :"), SelPasta);
}

void ProcessRegisterWindow::addButtonRow(QBoxLayout* layout, QWidget* panel)
{
    auto* buttons = new QHBoxLayout;
    Incluir = new ui::PictureButton(QStringLiteral("Incluir"), QStringLiteral("Incluir"), {}, panel);
    AlterarDados = new ui::PictureButton(QStringLiteral("AlterarDados"), QStringLiteral("Salvar Dados"), {}, panel);
    Excluir = new ui::PictureButton(QStringLiteral("Excluir"), QStringLiteral("Excluir"), {}, panel);
    Limpar = new ui::PictureButton(QStringLiteral("Limpar"), QStringLiteral("Limpar"), {}, panel);
    Histórico = new ui::PictureButton(QStringLiteral("Histórico"), QStringLiteral("Histórico"), {}, panel);
    Sair = new ui::PictureButton(QStringLiteral("Sair"), QStringLiteral("Sair"), {}, panel);
    for (QWidget* b : {Incluir, AlterarDados, Excluir, Limpar, Histórico, Sair})
        buttons->addWidget(b);
    layout->addLayout(buttons);
}

QGroupBox* ProcessRegisterWindow::addSituationGroup(QWidget* page, const QString& dateCaption, const int (&limits)[3])
{
    auto* current = new QGroupBox(QStringLiteral("Situação Atual"), page);
    auto* form = new QFormLayout(current);
    tightenSides(form);
    Número_RPI = newBox(QStringLiteral("Número_RPI"), current, 4);
    // The gazette number takes digits only, at most four, typed or pasted.
    Número_RPI->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), Número_RPI));
    form->addRow(QStringLiteral("RPI :"), Número_RPI);
    Data_RPI = new ui::DateBox(QStringLiteral("Data_RPI"), current);
    form->addRow(dateCaption, Data_RPI);
    // limits holds the lengths of Despacho, Situação and Providência, in that order.
    Despacho_RPI = newBox(QStringLiteral("Despacho_RPI"), current, limits[0]);
    form->addRow(QStringLiteral("Despacho :"), Despacho_RPI);
    Situação = newBox(QStringLiteral("Situação"), current, limits[1]);
    form->addRow(QStringLiteral("Situação :"), Situação);
    Providência = newBox(QStringLiteral("Providência"), current, limits[2]);
    form->addRow(QStringLiteral("Providência :"), Providência);
    Data_Providência = new ui::DateBox(QStringLiteral("Data_Providência"), current);
    form->addRow(QStringLiteral("Data Limite :"), Data_Providência);
    registerboxes::wireDateCheck(this, Data_RPI, QStringLiteral("Data inválida !"));
    registerboxes::wireDateCheck(this, Data_Providência, QStringLiteral("Data inválida !"));
    return current;
}

QGroupBox* ProcessRegisterWindow::addPaymentGroup(QWidget* page)
{
    auto* payment = new QGroupBox(QStringLiteral("Prazo para o próximo Pagamento Agendado "), page);
    auto* form = new QFormLayout(payment);
    // Read-only: only showNextPayment fills it, and clearShared empties it.
    DatPag = newBox(QStringLiteral("DatPag"), payment);
    DatPag->setReadOnly(true);
    form->addRow(QStringLiteral("Data Limite :"), DatPag);
    DescPag = newBox(QStringLiteral("DescPag"), payment);
    DescPag->setReadOnly(true);
    form->addRow(QStringLiteral("Descrição :"), DescPag);
    return payment;
}

void ProcessRegisterWindow::wireSharedEvents()
{
    // Wired first, so that its keyPress note is made before the type-ahead search on the same key.
    wireNumberSelector();
    connect(m_selector, &ui::DataCombo::validate, this, [this](bool&) {
        // Leaving the selector on the process already shown keeps its edits.
        if (!showsSelected())
            selectorLeft();
    });
    connect(m_selector, &ui::DataCombo::picked, this, [this] {
        // Focus moves to the client only when the picked process was actually shown; a cancelled
        // save keeps it on the selector.
        if (selectorLeft())
            Cliente->takeFocus();
    });
    connect(PrevProc, &ui::RepeatButton::step, this, [this] { step(false); });
    connect(NextProc, &ui::RepeatButton::step, this, [this] { step(true); });

    // The nature narrows the selector; leaving it while a process is shown
    // clears the window.
    connect(Natureza, &ui::DataCombo::validate, this, [this](bool&) { natureChosen(); });
    connect(Natureza, &ui::DataCombo::picked, this, [this] {
        natureChosen();
        m_selector->takeFocus();
    });
    connect(Natureza, &ui::DataCombo::keyUp, this, [this](int keyCode, Qt::KeyboardModifiers) {
        // Delete or Escape empties the nature and binds it to "0"; Enter with a nature acts as a
        // pick from the list.
        if (keyCode == ui::key::Delete || keyCode == ui::key::Escape) {
            Natureza->setText(QString());
            Natureza->setBoundText(QStringLiteral("0"));
        } else if (keyCode == ui::key::Enter && !Natureza->text().isEmpty()) {
            natureChosen();
            m_selector->takeFocus();
        }
    });
    wirePartyCombos();

    connect(OrigemForm, &QLineEdit::textChanged, this, [this] {
        // An opener set the origin: the next activation starts the window on it.
        if (!m_settingOrigin)
            m_startDue = true;
    });
    connect(Incluir, &QAbstractButton::clicked, this, [this] { Incluir_Click(); });
    connect(AlterarDados, &QAbstractButton::clicked, this, [this] { AlterarDados_Click(); });
    connect(Excluir, &QAbstractButton::clicked, this, [this] { Excluir_Click(); });
    connect(Limpar, &QAbstractButton::clicked, this, [this] { Limpar_Click(); });
    connect(Histórico, &QAbstractButton::clicked, this, [this] { Histórico_Click(); });
    // Sair goes through unloading, so onQueryUnload still settles the edits.
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });

    // Choosing what is shown is no edit of the process.
    m_unsaved.setSelector(m_selector);
    m_unsaved.setKeyBoxes({m_numberBox});
    // Natureza and OrigemForm choose what is shown, so a change in them is never an unsaved edit.
    for (QWidget* chooser : std::initializer_list<QWidget*>{Natureza, OrigemForm})
        m_unsaved.values().ignore(chooser);
}

void ProcessRegisterWindow::wireNumberSelector()
{
    // The lambdas below copy what they need, so the list query does not reach through this.
    Globals& globals = G;
    ui::DataCombo* const nature = Natureza;
    const QString firstFrom = m_settings.typeAheadFrom;
    // The key is noted here, before the search that the type-ahead wiring
    // runs on the same key.
    auto typedKey = std::make_shared<int>(0);
    connect(m_selector, &ui::DataCombo::keyPress, this, [typedKey](int& key) { *typedKey = key; });
    TypeAheadSetup setup;
    setup.criterion = m_settings.selectorField + QStringLiteral(" like ?");
    setup.fieldIndex = 0;
    setup.openList = [&globals, typedKey, nature, firstFrom] {
        const QString& buffer = globals.TypeAheadBuffer;
        // Backspace looks up the buffer less its last character (empty stays empty); any other key
        // looks up the buffer with the key's character added, upper-cased.
        const QString from = *typedKey == ui::key::Backspace
            ? (buffer.isEmpty() ? QString() : buffer.chopped(1))
            : (buffer + QChar(*typedKey)).toUpper();
        // The selector's first query takes the current nature and the typed start as its two
        // parameters.
        return db::Recordset(*globals.BackEndDatabase, firstFrom, {nature->text(), from});
    };
    setup.next = Cliente;
    setup.onEnter = [this] {
        // Focus goes on to the client only when the selector's validation passes.
        if (m_selector->runValidate())
            Cliente->setFocus(Qt::OtherFocusReason);
    };
    wireTypeAhead(m_selector, globals.TypeAheadBuffer, setup);
}

void ProcessRegisterWindow::wirePartyCombos()
{
    Globals& globals = G;
    // Client and holder get the same wiring; each moves focus on to the next box, client to holder
    // and holder to office.
    const auto parties = [this, &globals](ui::DataCombo* combo, const QString& query, QWidget* next) {
        TypeAheadSetup setup;
        setup.criterion = QStringLiteral("Nome_Cliente like ?");
        setup.fieldIndex = 1;
        setup.openList = [&globals, query] { return db::Recordset(*globals.BackEndDatabase, query); };
        setup.next = next;
        setup.onEnter = [next] { next->setFocus(Qt::OtherFocusReason); };
        wireTypeAhead(combo, globals.TypeAheadBuffer, setup);
        // Picking from the list moves on only when it changed the party:
        // opening and closing the list on the same one stays.
        auto before = std::make_shared<QString>();
        connect(combo, &ui::DataCombo::mouseDown, this, [combo, before] { *before = combo->text(); });
        connect(combo, &ui::DataCombo::picked, this, [combo, before, next] {
            if (combo->text() != *before)
                next->setFocus(Qt::OtherFocusReason);
        });
    };
    parties(Cliente, QStringLiteral("QryClientes"), Titular);
    parties(Titular, QStringLiteral("QryTitulares"), Escritório);
    ui::DataCombo* const folder = SelPasta;
    // Delete or Escape empties the folder, its bound text included, and forgets what was typed
    // ahead.
    connect(folder, &ui::DataCombo::keyUp, this, [folder, &globals](int keyCode, Qt::KeyboardModifiers) {
        if (keyCode != ui::key::Delete && keyCode != ui::key::Escape)
            return;
        folder->setText(QString());
        folder->setBoundText(QString());
        globals.TypeAheadBuffer.clear();
    });
}

void ProcessRegisterWindow::onLoad()
{
    // The guard keeps this write from marking a start as due; unless an opener sets another
    // origin, the start opens a new process.
    m_settingOrigin = true;
    OrigemForm->setText(QStringLiteral("0"));
    m_settingOrigin = false;
    SSTab1->setTab(0);
}

void ProcessRegisterWindow::onActivate()
{
    // Only a new opening starts the window afresh: coming back from another
    // window (the history window included) finds it as it was left, its
    // scratch rows and origin kept.
    if (m_startDue)
        startDeferred(m_settings.startDelayMs);
}

void ProcessRegisterWindow::onDeferredStart()
{
    SSTab1->setTab(0);
    // Cleared before the loading, so a failure below is not retried on the next activation unless
    // the origin is set again.
    m_startDue = false;
    db::Database* backEnd = G.BackEndDatabase.get();
    // Every list needs the database before its record source is set or refreshed.
    for (ui::DataControl* control : {&NatPatentes, m_selectorRows, &Clientes, &Titulares, &Escritórios, &Pastas})
        control->setDatabase(backEnd);
    NatPatentes.setRecordSource(m_settings.natureList);
    Clientes.setRecordSource(QStringLiteral("QryClientes"));
    Pastas.setRecordSource(QStringLiteral("Pastas"));
    Titulares.setRecordSource(QStringLiteral("QryTitulares"));
    Escritórios.setRecordSource(QStringLiteral("QryEscritorios"));
    try {
        // The selector's rows are not refreshed here: narrowSelector refreshes them later, with a
        // nature as their parameter.
        for (ui::DataControl* control : {&NatPatentes, &Clientes, &Pastas, &Titulares, &Escritórios})
            control->refresh();
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
        // On a failure nothing is cleared or loaded, and the window stays as it was.
        return;
    }
    clearScratchRows();
    // An origin that reads as 0, or is not a number at all, starts a new process.
    if (OrigemForm->text().toInt() == 0)
        startNew();
    else
        openOnKey();
    // Whatever the start showed becomes the state that later edits are measured against.
    takeUnchanged();
}

void ProcessRegisterWindow::natureChosen()
{
    const QString nature = Natureza->text();
    if (!m_selector->text().isEmpty()) {
        // Leaving the nature empties the window: its edits are settled
        // first, saved under the nature they were loaded under.
        if (m_unsaved.asking())
            return;
        if (m_unsaved.changed()) {
            // The nature shown at loading is put back before settling, so the save runs under it;
            // if the user cancels, the window keeps that nature and its process.
            Natureza->setText(m_natureShown);
            if (!editsSettled())
                return;
        }
        LimpaCampos();
        // Clearing the window emptied the nature, so the new one is put back.
        Natureza->setText(nature);
        m_natureShown = nature;
        narrowSelector(nature);
        m_selector->takeFocus();
        return;
    }
    // With no process selected, choosing the nature only narrows the selector.
    m_natureShown = nature;
    narrowSelector(nature);
    natureTaken(nature);
}

QString ProcessRegisterWindow::processNature() const
{
    return Natureza->text();
}

QString ProcessRegisterWindow::processNumber() const
{
    return m_numberBox->text();
}

QString ProcessRegisterWindow::typedKey() const
{
    // An empty number gives an empty key, not a key made of separators alone.
    return m_numberBox->text().isEmpty() ? QString()
                                         : processes::FormataChaveProcesso(Natureza->text(), m_numberBox->text());
}

void ProcessRegisterWindow::showIdentity(const QString& nature, const QString& number)
{
    // The title reads, for example, "PI - 00123455".
    m_recordTitle->setText(nature + QStringLiteral(" - ") + number);
    m_numberBox->setText(number);
    m_selector->setText(number);
    Natureza->setText(nature);
}

void ProcessRegisterWindow::showParties(const QString& folder, const QVariant& client, const QVariant& holder,
                                        const QVariant& office)
{
    SelPasta->setText(folder);
    Cliente->setBoundText(client.toString());
    Titular->setBoundText(holder.toString());
    Escritório->setBoundText(office.toString());
}

QVariant ProcessRegisterWindow::chosenCode(const ui::DataCombo* combo)
{
    // A null value, stored as no code, when either the shown name or its bound code is empty.
    return combo->text().isEmpty() || combo->boundText().isEmpty() ? QVariant() : QVariant(combo->boundText());
}

void ProcessRegisterWindow::showSituation(const QString& rpiNumber, const QDate& rpiDate, const QString& despacho,
                                          const QString& situacao, const QString& providencia, const QDate& deadline)
{
    Número_RPI->setText(rpiNumber);
    Data_RPI->setDate(rpiDate);
    Despacho_RPI->setText(despacho);
    Situação->setText(situacao);
    Providência->setText(providencia);
    Data_Providência->setDate(deadline);
}

void ProcessRegisterWindow::loadSelected()
{
    const QString number = m_selector->text();
    if (number.isEmpty())
        return;
    const QString nature = Natureza->text();
    try {
        const std::optional<QString> key = loadAndShow(nature, number);
        // No key means no such process: the window is cleared, but the nature and its selector
        // list are kept.
        if (!key) {
            m_shown.forget();
            LimpaCampos();
            Natureza->setText(nature);
            narrowSelector(nature);
            return;
        }
        showNextPayment(*key);
        // The grids' rows are read from the scratch tables too.
        m_shown.take(this);
        // From now on saveShown saves changes to this process instead of including a new one.
        m_processShown = true;
        // The loaded values become the baseline, so loading by itself counts as no edit.
        takeUnchanged();
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
    }
}

void ProcessRegisterWindow::showNextPayment(const QString& key)
{
    // The first pending fee as stored, dated and named by the window the
    // register's grid shows for it.
    const std::optional<processes::NextPayment> payment =
        processes::nextPayment(processes::firstPendingFee(*G.BackEndDatabase, key), shownFeeBasis());
    DescPag->setText(payment ? payment->providencia : QString());
    DatPag->setText(registerboxes::dateText(payment ? payment->deadline : QDate()));
}

void ProcessRegisterWindow::openBoundTo(const QString& nature, const QString& number, QWidget* focus)
{
    Natureza->setText(nature);
    narrowSelector(nature);
    m_selector->setBoundText(number);
    // If binding left the selector's text empty, the number is typed in, so loadSelected still has
    // a number to load.
    if (m_selector->text().isEmpty())
        m_selector->setText(number);
    loadSelected();
    // The selector, client, holder and nature stay disabled until clearShared unlocks them.
    setLocked(true);
    focus->setFocus(Qt::OtherFocusReason);
    Incluir->setVisible(false);
}

void ProcessRegisterWindow::setLocked(bool locked)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_selector, Cliente, Titular, Natureza})
        w->setEnabled(!locked);
}

void ProcessRegisterWindow::clearShared(const QString& nature)
{
    // The nature is bound back, so the selector can still be narrowed to it after the clear.
    Natureza->setBoundText(nature);
    m_selector->setText(QString());
    m_numberBox->clear();
    m_recordTitle->clear();
    for (ui::DataCombo* combo : {SelPasta, Cliente, Titular, Escritório})
        combo->setText(QString());
    // A window opened on a given process is free again once cleared.
    setLocked(false);
    for (ui::CheckBox* box : {Terceiro, AgendaInicio})
        box->setValue(0);
    // A cleared window offers today as the registration date, and no date in the five other boxes.
    DataProc[0]->setDate(ui::today());
    for (int i = 1; i < 6; ++i)
        DataProc[i]->setDate({});
    for (ui::DateBox* box : {Data_RPI, Data_Providência})
        box->setDate({});
    for (ui::TextBox* box : {Número_RPI, Despacho_RPI, Situação, Providência, DescPag, DatPag})
        box->clear();
}

void ProcessRegisterWindow::narrowSelector(const QString& nature)
{
    // The selector's list query takes the nature as its only parameter.
    m_selectorRows->setRecordSource(m_settings.selectorList, {nature});
    try {
        m_selectorRows->refresh();
    } catch (const db::DbError& e) {
        // The failure is shown and not passed on, so callers go on with the list as it stands.
        showFailure(e.message(), {});
    }
}

void ProcessRegisterWindow::clearScratchRows()
{
    try {
        processes::clearScratchTables(*G.BackEndDatabase);
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
    }
    // The grids are refreshed even when the clearing failed.
    grids->refresh();
}

bool ProcessRegisterWindow::refuse(const QString& message, QWidget* focus, const QString& title)
{
    ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Exclamation, title);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    // Always false, so a check can both warn and fail in a single return.
    return false;
}

bool ProcessRegisterWindow::refuse(const processes::Refusal& refusal, const QString& title)
{
    // The focus widget is found by object name; an empty name, or one that matches nothing, moves
    // no focus.
    return refuse(refusal.message, refusal.focus.isEmpty() ? nullptr : findChild<QWidget*>(refusal.focus), title);
}

void ProcessRegisterWindow::showFailure(const QString& message, const QString& title)
{
    ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Critical, title);
}

bool ProcessRegisterWindow::runOnRowAsLoaded(const QString& title, const std::function<bool()>& action)
{
    bool done = false;
    try {
        // A false result from the action is taken to mean the row changed after loading, and goes
        // to refusedOverChange.
        done = action();
    } catch (const db::DbError& e) {
        showFailure(e.message(), title);
        // A database error is only shown: nothing is reloaded.
        return false;
    }
    if (!done)
        refusedOverChange(title);
    return done;
}

void ProcessRegisterWindow::refusedOverChange(const QString& title)
{
    ui::msgBox(db::rowChangedMessage(), ui::Buttons::Ok, ui::Icon::Exclamation, title);
    try {
        // The process is loaded again with the user's edits kept; the reload reports whether a
        // process is shown once more.
        m_shown.reloadKeepingEdits(
            [this] {
                reloadShown();
                return m_shown.isTaken();
            },
            title);
    } catch (const db::DbError& e) {
        showFailure(e.message(), title);
    }
}

void ProcessRegisterWindow::reloadShown()
{
    narrowSelector(Natureza->text());
    loadSelected();
}

void ProcessRegisterWindow::Limpar_Click()
{
    const QString title = QStringLiteral("Limpar Campos");
    if (!G.CheckEditRight(title))
        return;
    // Only an OK clears the window; any other answer leaves it as it is.
    if (ui::msgBox(QStringLiteral("Limpar todos os campos?"), ui::Buttons::OkCancel, ui::Icon::None, title)
        != ui::Answer::Ok)
        return;
    LimpaCampos();
    // After the clear, the selector is narrowed again to the nature that is still shown.
    narrowSelector(Natureza->text());
}

void ProcessRegisterWindow::Histórico_Click()
{
    const QString nature = Natureza->text();
    const QString number = m_selector->text();
    if (nature.isEmpty() || number.isEmpty())
        return;
    // If no form of that name exists, or it is not the history window, nothing happens.
    auto* history = dynamic_cast<frmHistórico*>(ui::FormRegistry::instance().form(QStringLiteral("frmHistórico")));
    if (!history)
        return;
    history->Natureza->setText(nature);
    // The history gets the key without its nature: 00123455 under PI shows as "0012345-5".
    history->Patente->setText(processes::keyNumberPart(nature, number));
    history->showModal();
    // Back from the history the register is as it was: its process, grids,
    // scratch rows and origin.
    SSTab1->setTab(0);
    m_selector->takeFocus();
}

void ProcessRegisterWindow::step(bool forward)
{
    const QString number = m_selector->text();
    if (number.isEmpty())
        return;
    QString next;
    try {
        // The neighbour is looked up before the edits are settled, so reaching an end or a failed
        // lookup asks nothing.
        next = neighbour(Natureza->text(), number, forward);
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
        return;
    }
    if (next.isEmpty() || m_unsaved.asking() || !editsSettled())
        return;
    // A save may have emptied the window: the step still goes where it went.
    if (Natureza->text().isEmpty())
        Natureza->setText(m_natureShown);
    // Binding first; when that leaves the text empty the number is typed in, as in openBoundTo.
    m_selector->setBoundText(next);
    if (m_selector->text().isEmpty())
        m_selector->setText(next);
    loadSelected();
}

void ProcessRegisterWindow::LimpaCampos()
{
    clearRecord();
    // The window now shows no process, so the next save includes a new one.
    m_processShown = false;
    takeUnchanged();
}

void ProcessRegisterWindow::takeUnchanged()
{
    m_unsaved.take(this);
    // The nature baseline that natureChosen and step fall back on.
    m_natureShown = Natureza->text();
}

bool ProcessRegisterWindow::editsSettled()
{
    return m_unsaved.settle([this] { return saveShown(); }, SaveTitle);
}

bool ProcessRegisterWindow::saveShown()
{
    // A loaded process is saved as a change, a blank one as an inclusion; the result tells whether
    // the save went through.
    return m_processShown ? AlterarDados_Click() : Incluir_Click();
}

bool ProcessRegisterWindow::selectorLeft()
{
    // Taken before the save question, since a save may empty the nature box.
    const QString nature = m_natureShown;
    if (!m_unsaved.choiceMayShow([this] { return saveShown(); }, SaveTitle))
        return false;
    if (Natureza->text().isEmpty())
        Natureza->setText(nature);
    loadSelected();
    return true;
}

void ProcessRegisterWindow::onQueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // The program ending asks nothing; closing the window by its Sair or
    // its close box settles the edits first.
    if (mode != ui::UnloadMode::AppEnding && !editsSettled())
        cancel = true;
}

void ProcessRegisterWindow::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    // Only a window that already exists is shown again; none is created, and with no such window
    // nothing is shown.
    if (ui::Form* opener = registry.existing(openerOf(OrigemForm->text().toInt())))
        opener->showModeless();
}

} // namespace orv
