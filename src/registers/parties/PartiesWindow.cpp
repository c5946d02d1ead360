/*
 * Shows and edits one role of the party table, client or holder, chosen by the role's code field.
 * Picking a party in the selector runs through selectorLeft() or step() to loadSelected(), which
 * reads the row with findClient() or findHolder(). showRow() then fills the boxes listed in
 * m_fieldBoxes and keeps the row image in m_loaded. collectBoxes() reads the same boxes back into
 * PartyData for the writers. m_unsaved compares the boxes with a snapshot taken after each clear
 * or load, so leaving a party, stepping or closing first settles edits through saveShown(). Writes
 * and deletes refused as RowChanged reload the party through reloadLoaded().
 */
#include "registers/parties/PartiesWindow.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/Services.h"
#include "registers/parties/Parties.h"
#include "startup/Globals.h"
#include "startup/TypeAheadFind.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace orv {

namespace {

const QString Title = QStringLiteral("Orvantis -Sistema de Controle de Patentes");

// A maxLength of 0 or less leaves the box's own limit; the read-only count boxes are made that
// way.
ui::TextBox* newBox(const QString& name, int maxLength, QWidget* parent)
{
    auto* box = new ui::TextBox(name, parent);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// The registration date a cleared window shows, formatted as the date box's own check formats a
// typed date.
QString todayText()
{
    return text::formatDate(ui::today());
}

// Shared by the focus-leave check in limitToList() and the check collectBoxes() makes before any
// write.
const QString UnknownCountry = QStringLiteral("País não cadastrado !");

// A country box holds a country of its list, or none.
bool knownOrEmpty(const ui::DataCombo* country)
{
    // matchedRow() is -1 when the text matches no list item; an empty box passes, so a country may
    // be left blank.
    return country->text().isEmpty() || country->matchedRow() >= 0;
}

// As the user types a country, the first of the list whose name begins with
// the typed text is shown, its untyped rest selected: the next key replaces
// that rest, Backspace takes it away.
void completeFromList(ui::DataCombo* country)
{
    const QString typed = country->text();
    // Only typing at the end completes: an edit in the middle of the text is left as it is.
    if (typed.isEmpty() || country->lineEdit()->cursorPosition() != typed.size())
        return;
    for (int i = 0; i < country->count(); ++i) {
        const QString name = country->itemText(i);
        if (name.startsWith(typed, Qt::CaseInsensitive)) {
            country->setText(name);
            // The selection starts after the full name and has a negative length, so it covers the
            // untyped rest. For example, typed "Bra" and listed "Brasil" give start 6 and length
            // -3, selecting "sil".
            country->lineEdit()->setSelection(name.size(), typed.size() - name.size());
            return;
        }
    }
}

// Country boxes complete what is typed from their list and refuse, when the
// focus leaves them, a name the list does not hold.
void limitToList(ui::DataCombo* country, QObject* owner)
{
    // Shared by the two handlers below, which outlive this call. A key with code 32 or more sets
    // it. std::exchange clears it on the next change, so only a change that follows such a key is
    // completed, and only once.
    auto typing = std::make_shared<bool>(false);
    QObject::connect(country, &ui::DataCombo::keyPress, owner, [typing](int& key) { *typing = key >= 32; });
    QObject::connect(country, &ui::DataCombo::textChangedByUser, owner, [country, typing] {
        if (std::exchange(*typing, false))
            completeFromList(country);
    });
    // Runs when the focus leaves the box; setting cancel keeps the focus there until a listed
    // country or nothing is typed.
    QObject::connect(country, &ui::DataCombo::validate, owner, [country](bool& cancel) {
        if (knownOrEmpty(country))
            return;
        ui::msgBox(UnknownCountry, ui::Buttons::Ok, ui::Icon::Critical);
        // Kept as typed, the cursor at its end: a key that follows adds to it.
        country->lineEdit()->end(false);
        cancel = true;
    });
}

} // namespace

// The tab builders must run before wireFieldEvents(), which connects to the boxes and grids they
// create.
PartyWindow::PartyWindow(Globals& globals, Role role)
    : ui::Form(role.formName), G(globals), m_role(std::move(role))
{
    const ui::FormFrame frame =
        ui::applyDialogLook(this, Title, m_role.heading, QStringLiteral("Escritório"), globals.OfficeName);
    Label1 = frame.heading;

    auto* layout = new QVBoxLayout(frame.panel);
    // The record title copies the name box as it is typed.
    NomeCliente = ui::addRecordTitle(layout, frame.panel, QStringLiteral("NomeCliente"));

    SSTab1 = new ui::TabControl(QStringLiteral("SSTab1"), frame.panel);
    layout->addWidget(SSTab1);
    const std::vector<QWidget*> pages =
        ui::addTabPages(SSTab1, {QStringLiteral("Dados Gerais"), QStringLiteral("Endereços"),
                                 QStringLiteral("Contatos/Telefones"), QStringLiteral("Patentes"),
                                 QStringLiteral("Desenhos Industriais")});
    // The tab order matters: listProcesses() takes tabs 3 and 4 as the patents and designs lists,
    // and collectBoxes() turns to tab 1 for a country error.
    buildGeneralTab(pages[0]);
    buildAddressTab(pages[1]);
    buildContactsTab(pages[2]);
    GridPatentes = buildProcessTab(pages[3], QStringLiteral("GridPatentes"), QStringLiteral("Nat_Número_Patente"),
                                   QStringLiteral("    Patente"), QtPatentes,
                                   QStringLiteral("Quantidade de Patentes :"));
    GridDesenhos = buildProcessTab(pages[4], QStringLiteral("GridDesenhos"), QStringLiteral("Nat_Número_Desenho"),
                                   QStringLiteral("    Desenho"), QtDesenhos,
                                   QStringLiteral("Quantidade de Desenhos Industriais :"));
    // The grids show whatever listProcesses() loads into these data controls.
    GridPatentes->setDataSource(&Patentes);
    GridDesenhos->setDataSource(&Desenhos);

    auto* buttons = new QHBoxLayout;
    Incluir = new ui::PictureButton(QStringLiteral("Incluir"), QStringLiteral("Incluir"), {}, frame.panel);
    AlterarDados = new ui::PictureButton(QStringLiteral("AlterarDados"), QStringLiteral("Salvar Dados"), {}, frame.panel);
    Excluir = new ui::PictureButton(QStringLiteral("Excluir"), QStringLiteral("Excluir"), {}, frame.panel);
    Limpar = new ui::PictureButton(QStringLiteral("Limpar"), QStringLiteral("Limpar "), {}, frame.panel);
    Sair = new ui::PictureButton(QStringLiteral("Sair"), QStringLiteral("Sair"), {}, frame.panel);
    for (QWidget* b : {Incluir, AlterarDados, Excluir, Limpar, Sair})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    wireFieldEvents();
    connect(Excluir, &QAbstractButton::clicked, this, [this] { Excluir_Click(); });
    connect(Limpar, &QAbstractButton::clicked, this, [this] { Limpar_Click(); });
    // unload() goes through onQueryUnload(), so Sair settles edits as the close box does.
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

void PartyWindow::buildGeneralTab(QWidget* page)
{
    auto* form = new QFormLayout(page);
    Selec_Cliente = new ui::DataCombo(QStringLiteral("Selec_Cliente"), page);
    Selec_Cliente->setRowSource(&Clientes);
    Selec_Cliente->setListField(QStringLiteral("Nome_Cliente"));
    // Bound to the role's code column, so boundText() gives the code that loadSelected(), step()
    // and reloadLoaded() work with.
    Selec_Cliente->setBoundColumn(m_role.codeField);
    form->addRow(QStringLiteral("Selecionar :"), Selec_Cliente);
    Nome_Cliente = newBox(QStringLiteral("Nome_Cliente"), 70, page);
    form->addRow(QStringLiteral("Cadastrar :"), Nome_Cliente);
    // Kept so addRoleRow() can insert role-specific rows into this form later.
    m_generalForm = form;
    // Hidden, it holds the loaded party's code in this role; loadedCode() reads it, and "0" means
    // none.
    Código = newBox(m_role.codeField, 15, page);
    Código->setVisible(false);
    // Choosing the party shown, and its code, are no edits of it.
    m_unsaved.setSelector(Selec_Cliente);
    m_unsaved.setKeyBoxes({Nome_Cliente});
    m_unsaved.values().ignore(Código);
    Nome_Divisão = newBox(QStringLiteral("Nome_Divisão"), 70, page);
    form->addRow(m_role.divisionLabel, Nome_Divisão);
    Número_CGC = newBox(QStringLiteral("Número_CGC"), 18, page);
    form->addRow(QStringLiteral("CNPJ/CPF :"), Número_CGC);
    Insc_Estadual = newBox(QStringLiteral("Insc_Estadual"), 15, page);
    form->addRow(QStringLiteral("Insc. Estadual :"), Insc_Estadual);
    Insc_Municipal = newBox(QStringLiteral("Insc_Municipal"), 15, page);
    form->addRow(QStringLiteral("Insc. Municipal :"), Insc_Municipal);
    Data_Cadastramento = newBox(QStringLiteral("Data_Cadastramento"), 15, page);
    form->addRow(QStringLiteral("Data de Cadastramento :"), Data_Cadastramento);
    // The notes select their whole text when the user comes to them, as the
    // text boxes do; the focus given back after a question selects nothing.
    Observações = new ui::MultiLineTextBox(QStringLiteral("Observações"), page);
    form->addRow(QStringLiteral("Observações :"), Observações);
    auto* nav = new QHBoxLayout;
    PrevProc = new ui::RepeatButton(QStringLiteral("PrevProc"), QStringLiteral("<"), QStringLiteral("Anterior"), 200, page);
    NextProc = new ui::RepeatButton(QStringLiteral("NextProc"), QStringLiteral(">"), QStringLiteral("Próximo"), 200, page);
    nav->addWidget(PrevProc);
    nav->addWidget(NextProc);
    nav->addStretch();
    form->addRow(nav);

    // Keys are the stored field names, which can differ from the box names (the box Número_CGC
    // writes field CGC). The address and contact tabs append their own pairs to this list.
    m_fieldBoxes = {{QStringLiteral("Nome_Divisão"), Nome_Divisão},
                    {QStringLiteral("CGC"), Número_CGC},
                    {QStringLiteral("Inscrição_Estadual"), Insc_Estadual},
                    {QStringLiteral("Inscrição_Municipal"), Insc_Municipal},
                    {QStringLiteral("Observações"), Observações}};
}

void PartyWindow::buildAddressTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    const char* frames[] = {"Endereço Sede", "Endereço Correspondencia"};
    const QStringList sede{QStringLiteral("Ender_sede"), QStringLiteral("bairro_sede"), QStringLiteral("Cidade_Sede"),
                           QStringLiteral("CEP_Sede"), QStringLiteral("UF_Sede"), QStringLiteral("pais_sede")};
    const QStringList corresp{QStringLiteral("Ender_Corresp"), QStringLiteral("Bairro_Corresp"),
                              QStringLiteral("Cidade_Corresp"), QStringLiteral("CEP_Corresp"),
                              QStringLiteral("UF_Corresp"), QStringLiteral("Pais_Corresp")};
    // Index 0 builds the head-office address and index 1 the correspondence address; each control
    // array is filled at the same index.
    for (int i = 0; i < 2; ++i) {
        auto* box = new QGroupBox(QString::fromUtf8(frames[i]), page);
        auto* form = new QFormLayout(box);
        form->addRow(QStringLiteral("End :"), Endereço.add(i, newBox({}, 70, box)));
        form->addRow(QStringLiteral("Bairro :"), Bairro.add(i, newBox({}, 30, box)));
        form->addRow(QStringLiteral("Cidade :"), Cidade.add(i, newBox({}, 30, box)));
        form->addRow(QStringLiteral("CEP :"), CEP.add(i, newBox({}, 9, box)));
        form->addRow(QStringLiteral("UF :"), UF.add(i, newBox({}, 2, box)));
        auto* country = Pais.add(i, new ui::DataCombo({}, box));
        country->setRowSource(&Paises);
        country->setListField(QStringLiteral("País"));
        country->setBoundColumn(QStringLiteral("Sigla"));
        limitToList(country, this);
        form->addRow(QStringLiteral("País :"), country);
        layout->addWidget(box);
        // The boxes array must follow the order of the field lists, since each box is paired by
        // position with its field.
        const QStringList& fields = i == 0 ? sede : corresp;
        QWidget* boxes[] = {Endereço[i], Bairro[i], Cidade[i], CEP[i], UF[i], Pais[i]};
        for (int f = 0; f < 6; ++f)
            m_fieldBoxes.emplace_back(fields[f], boxes[f]);
    }
}

void PartyWindow::buildContactsTab(QWidget* page)
{
    // One line per contact: its name, e-mail, telephone and fax side by side,
    // the e-mail wide enough for a long address.
    auto* grid = new QGridLayout(page);
    struct Column {
        const char* caption;
        const char* field;
        ui::ControlArray<ui::TextBox>* boxes;
        int maxLength;
        int shownCharacters;
    };
    const Column columns[] = {{"Contato", "Contato", &contato, 50, 28},
                              {"E-mail", "email", &email, 50, 48},
                              {"Telefone", "Telefone", &telefone, 20, 18},
                              {"Fax", "fax", &fax, 20, 18}};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(columns[c].caption), page), 0, c);
    // Made line by line, so that Tab goes through one contact before the next.
    for (int i = 0; i < 5; ++i) {
        for (int c = 0; c < 4; ++c) {
            const Column& col = columns[c];
            ui::TextBox* box = col.boxes->add(i, newBox({}, col.maxLength, page));
            // The minimum width fits that many 'x' characters, for example 48 for the e-mail
            // column.
            box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(col.shownCharacters, QLatin1Char('x'))));
            grid->addWidget(box, i + 1, c);
            // Field names are numbered from 1, such as "email1" to "email5" and "Telefone3".
            m_fieldBoxes.emplace_back(QString::fromLatin1(col.field) + QString::number(i + 1), box);
        }
    }
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, columns[c].shownCharacters);
    // Row 0 holds the captions and rows 1 to 5 the contacts; stretching row 6 keeps them at the
    // top.
    grid->setRowStretch(6, 1);
}

ui::DataGrid* PartyWindow::buildProcessTab(QWidget* page, const QString& name, const QString& keyField,
                                           const QString& keyCaption, ui::TextBox*& count,
                                           const QString& countLabel)
{
    auto* layout = new QVBoxLayout(page);
    auto* grid = new ui::DataGrid(name, page);
    using Kind = ui::GridColumn::Kind;
    // Column 2 is the process key; openProcess() reads only that column.
    grid->setColumns({{QStringLiteral("Código_Cliente"), QStringLiteral("Código_Cliente")},
                      {QStringLiteral("Código_Titular"), QStringLiteral("Código_Titular")},
                      {keyCaption, keyField},
                      {QStringLiteral("Depósito"), QStringLiteral("Data_Depósito"), false, Kind::Date},
                      {QStringLiteral("Publicação"), QStringLiteral("Data_Publicação"), false, Kind::Date},
                      {QStringLiteral("Concessão"), QStringLiteral("Data_Concessão"), false, Kind::Date},
                      {QStringLiteral("Vigência"), QStringLiteral("Data_Vigência"), false, Kind::Date}});
    // The lists are read-only: processes are changed in their own windows.
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    layout->addWidget(grid);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(countLabel, page));
    // The count box is named after the grid, and the reference parameter stores it in QtPatentes
    // or QtDesenhos.
    count = newBox(name == QLatin1String("GridPatentes") ? QStringLiteral("QtPatentes") : QStringLiteral("QtDesenhos"),
                   0, page);
    count->setReadOnly(true);
    row->addWidget(count);
    row->addStretch();
    layout->addLayout(row);
    return grid;
}

void PartyWindow::wireFieldEvents()
{
    TypeAheadSetup typeAhead;
    typeAhead.criterion = QStringLiteral("Nome_Cliente like ?");
    typeAhead.fieldIndex = 1;
    const QString query = m_role.listQuery;
    // Each type-ahead search opens the role's list afresh on the back-end.
    typeAhead.openList = [this, query] { return db::Recordset(*G.BackEndDatabase, query); };
    // Enter runs the selector's check, which loads the party through selectorLeft(). The focus
    // moves on only when that check passes.
    typeAhead.onEnter = [this] {
        if (!Selec_Cliente->runValidate())
            return;
        if (QWidget* next = focusAfterSelection())
            next->setFocus(Qt::OtherFocusReason);
    };
    wireTypeAhead(Selec_Cliente, G.TypeAheadBuffer, typeAhead);
    // Leaving the selector and picking from its list both go through selectorLeft(), so edits are
    // settled either way.
    connect(Selec_Cliente, &ui::DataCombo::validate, this, [this](bool&) { selectorLeft(); });
    connect(Selec_Cliente, &ui::DataCombo::picked, this, [this] {
        selectorLeft();
        if (QWidget* next = focusAfterSelection())
            next->setFocus(Qt::OtherFocusReason);
    });

    // step() reads 1 as the previous party in the list and any other value as the next.
    connect(PrevProc, &ui::RepeatButton::step, this, [this] { step(1); });
    connect(NextProc, &ui::RepeatButton::step, this, [this] { step(2); });

    connect(Nome_Cliente, &QLineEdit::textChanged, NomeCliente, &QLabel::setText);
    for (int i = 0; i < 2; ++i) {
        ui::TextBox* uf = UF[i];
        // The state code is stored in upper case, whatever case was typed.
        connect(uf, &ui::TextBox::validate, this, [uf](bool&) { uf->setText(uf->text().toUpper()); });
    }
    // A valid date is rewritten in the standard form. An invalid one is selected and keeps the
    // focus.
    connect(Data_Cadastramento, &ui::TextBox::validate, this, [this](bool& cancel) {
        const QDate date = text::parseDate(Data_Cadastramento->text());
        if (date.isValid()) {
            Data_Cadastramento->setText(text::formatDate(date));
            return;
        }
        ui::msgBox(QStringLiteral("Data de Cadastramento inválida !"), ui::Buttons::Ok, ui::Icon::Critical);
        Data_Cadastramento->selectAll();
        cancel = true;
    });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { listProcesses(tab); });
    connect(GridPatentes, &ui::DataGrid::dblClick, this,
            [this] { openProcess(GridPatentes, QStringLiteral("frmPatentes"), QStringLiteral("Patente")); });
    connect(GridDesenhos, &ui::DataGrid::dblClick, this,
            [this] { openProcess(GridDesenhos, QStringLiteral("frmDesenhoInd"), QStringLiteral("Desenho")); });
}

// m_roleRows counts the rows already added, so the first role row goes to index 2, under
// "Selecionar" and "Cadastrar", and the next to 3.
void PartyWindow::addRoleRow(const QString& label, QWidget* box, const QString& labelName)
{
    auto* caption = new QLabel(label, box->parentWidget());
    caption->setObjectName(labelName);
    // After the selection and the name rows.
    m_generalForm->insertRow(2 + m_roleRows++, caption, box);
}

int PartyWindow::loadedCode() const
{
    // Reads the code box only while m_loaded keeps a row, so a stale code box never counts as a
    // loaded party.
    return m_loaded.isKept() ? Código->text().toInt() : 0;
}

void PartyWindow::forgetLoadedParty()
{
    m_loaded.forget();
    Código->setText(QStringLiteral("0"));
}

// The four data controls use the back-end. Both refreshes share one try, so a failing Clientes
// refresh also skips Paises; the error is shown and not passed on.
void PartyWindow::openLists()
{
    db::Database* backEnd = G.BackEndDatabase.get();
    for (ui::DataControl* control : {&Patentes, &Desenhos, &Clientes, &Paises})
        control->setDatabase(backEnd);
    Clientes.setRecordSource(m_role.listQuery);
    Paises.setRecordSource(QStringLiteral("Paises"));
    try {
        Clientes.refresh();
        Paises.refresh();
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
    }
}

void PartyWindow::refreshSelectionList()
{
    try {
        Clientes.refresh();
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
    }
}

// keepSelection 0 also empties the selector and focuses it. loadSelected() passes 1 so the chosen
// name stays shown. Countries reset to the bound code "BR" and the date to today.
void PartyWindow::LimpaCampos(int keepSelection)
{
    if (keepSelection == 0) {
        Selec_Cliente->setText(QString());
        Selec_Cliente->takeFocus();
    }
    forgetLoadedParty();
    clearRoleBoxes();
    Nome_Cliente->clear();
    for (const auto& [field, box] : m_fieldBoxes) {
        if (auto* text = qobject_cast<QLineEdit*>(box))
            text->clear();
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(box))
            notes->clear();
        else if (auto* country = qobject_cast<ui::DataCombo*>(box))
            country->setBoundText(QStringLiteral("BR"));
    }
    Data_Cadastramento->setText(todayText());
    // The cleared state becomes the snapshot, so an untouched empty window counts as unedited.
    takeUnchanged();
}

void PartyWindow::takeUnchanged()
{
    m_unsaved.take(this);
}

bool PartyWindow::saveShown()
{
    // A loaded party is saved over; with none loaded the boxes are included as a new party. The
    // result tells whether it was written.
    return loadedCode() != 0 ? AlterarDados_Click() : Incluir_Click();
}

bool PartyWindow::editsSettled()
{
    return m_unsaved.settle([this] { return saveShown(); }, SaveTitle);
}

void PartyWindow::selectorLeft()
{
    // Loads the selection only when the edits of the party shown were settled, whether saved,
    // discarded, or there were none.
    if (m_unsaved.choiceMayShow([this] { return saveShown(); }, SaveTitle))
        loadSelected();
}

void PartyWindow::onQueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // The program ending asks nothing; closing the window by its Sair or
    // its close box settles the edits first.
    if (mode != ui::UnloadMode::AppEnding && !editsSettled())
        cancel = true;
}

void PartyWindow::loadSelected()
{
    if (Selec_Cliente->text().isEmpty())
        return;
    std::optional<parties::PartyRow> row;
    try {
        // The row is read before anything is cleared, so a database error leaves the window as it
        // was.
        const int code = Selec_Cliente->boundText().toInt();
        row = clientRole() ? parties::findClient(*G.BackEndDatabase, code)
                           : parties::findHolder(*G.BackEndDatabase, code);
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
        return;
    }
    LimpaCampos(1);
    // A selection that no row carries any more (another station removed it)
    // leaves the window empty rather than showing some other party.
    if (row)
        showRow(*row);
}

void PartyWindow::showRow(const parties::PartyRow& row)
{
    // The image is kept first, so that loadedCode() sees a loaded party once the code box is set.
    m_loaded.keep(row.image);
    Código->setText(QString::number(clientRole() ? row.códigoCliente : row.códigoTitular));
    Nome_Cliente->setText(row.data.nome);
    showRoleBoxes(row);
    Data_Cadastramento->setText(row.data.dataCadastramento.isValid() ? text::formatDate(row.data.dataCadastramento)
                                                                     : QString());
    for (const auto& [field, box] : m_fieldBoxes) {
        const QString value = row.data.text(field);
        if (auto* text = qobject_cast<QLineEdit*>(box))
            text->setText(value);
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(box))
            notes->setPlainText(value);
        else if (auto* country = qobject_cast<ui::DataCombo*>(box))
            country->setBoundText(value);
    }
    // The loaded values become the snapshot, so only later changes count as edits.
    m_loaded.shown(this);
    takeUnchanged();
}

// Checks the date first, then each country, and stops at the first failure with the focus on that
// box. Only when every check passes are the name, date and all m_fieldBoxes values copied; a
// country is copied as its bound code.
bool PartyWindow::collectBoxes(parties::PartyData& data)
{
    const QDate date = text::parseDate(Data_Cadastramento->text());
    if (!date.isValid()) {
        ui::msgBox(QStringLiteral("Data de Cadastramento inválida !"), ui::Buttons::Ok, ui::Icon::Critical);
        Data_Cadastramento->takeFocus();
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (knownOrEmpty(Pais[i]))
            continue;
        ui::msgBox(UnknownCountry, ui::Buttons::Ok, ui::Icon::Critical);
        // Turns to the address tab so the refused country box can take the focus.
        SSTab1->setTab(1);
        Pais[i]->takeFocus();
        Pais[i]->lineEdit()->end(false);
        return false;
    }
    data.nome = Nome_Cliente->text();
    data.dataCadastramento = date;
    for (const auto& [field, box] : m_fieldBoxes) {
        if (auto* text = qobject_cast<QLineEdit*>(box))
            data.texts[field] = text->text();
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(box))
            data.texts[field] = notes->toPlainText();
        else if (auto* country = qobject_cast<ui::DataCombo*>(box))
            data.texts[field] = country->boundText();
    }
    return true;
}

// Checks run in this order: edit right, box checks, required name, the role's own check, name
// differing from the selection, box values, then a confirmation. Any failure returns false with
// nothing written.
bool PartyWindow::readyToInclude(parties::PartyData& data, const std::function<bool()>& roleCheck)
{
    const QString& title = m_role.inclusionTitle;
    if (!G.CheckEditRight(title))
        return false;
    // Boxes left by a way that checks nothing are checked first.
    if (!ui::boxesPassTheirChecks(this))
        return false;
    if (Nome_Cliente->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Nome do %1 é obrigatório.").arg(noun()), ui::Buttons::Ok, ui::Icon::Exclamation,
                   title);
        Nome_Cliente->takeFocus();
        return false;
    }
    if (roleCheck && !roleCheck())
        return false;
    // The name still shown in the selection is the loaded party itself.
    if (Nome_Cliente->text() == Selec_Cliente->text()) {
        ui::msgBox(QStringLiteral(" %1 já cadastrado !").arg(noun()), ui::Buttons::Ok, ui::Icon::Exclamation, title);
        return false;
    }
    if (!collectBoxes(data))
        return false;
    return ui::msgBox(QStringLiteral("Incluir %1?").arg(noun()), ui::Buttons::OkCancel, ui::Icon::None, title)
           == ui::Answer::Ok;
}

bool PartyWindow::readyToSave(parties::PartyData& data, const std::function<bool()>& roleCheck)
{
    if (!G.CheckEditRight(SaveTitle))
        return false;
    if (!ui::boxesPassTheirChecks(this))
        return false;
    // Saving needs a loaded party: a code of 0 means nothing was read to write over.
    if (loadedCode() == 0) {
        ui::msgBox(QStringLiteral("Não existe %1 selecionado !").arg(noun()), ui::Buttons::Ok, ui::Icon::Exclamation,
                   SaveTitle);
        Selec_Cliente->takeFocus();
        return false;
    }
    if (roleCheck && !roleCheck())
        return false;
    // A loaded party whose selection was emptied is refused, with the role's hint shown.
    if (Selec_Cliente->text().isEmpty()) {
        ui::msgBox(m_role.includeHint, ui::Buttons::Ok, ui::Icon::Exclamation, SaveTitle);
        Nome_Cliente->takeFocus();
        return false;
    }
    return collectBoxes(data);
}

bool PartyWindow::finishInclude(const parties::Written& written, const QString& doneSuffix)
{
    // On CodeUnavailable nothing is cleared, so the same boxes can be included again.
    if (written.outcome == parties::Outcome::CodeUnavailable) {
        ui::msgBox(QStringLiteral("Não foi possível obter um novo código de %1. Tente novamente.").arg(noun()),
                   ui::Buttons::Ok, ui::Icon::Exclamation, m_role.inclusionTitle);
        return false;
    }
    // The new code is shown before the message, then LimpaCampos(0) clears it with the rest.
    Código->setText(QString::number(clientRole() ? written.códigoCliente : written.códigoTitular));
    ui::msgBox(Nome_Cliente->text() + doneSuffix, ui::Buttons::Ok, ui::Icon::None, m_role.inclusionTitle);
    LimpaCampos(0);
    return true;
}

bool PartyWindow::finishSave(const parties::Written& written, const QString& title)
{
    if (written.outcome == parties::Outcome::RowChanged) {
        // The refusal then reloads the party as it now stands, or clears the window when its row
        // is gone.
        m_loaded.refused(title, [this] { reloadLoaded(); });
        return false;
    }
    ui::msgBox(QStringLiteral("Alterações executadas!"), ui::Buttons::Ok, ui::Icon::None, title);
    LimpaCampos(0);
    return true;
}

void PartyWindow::Excluir_Click()
{
    const QString& title = m_role.deleteTitle;
    if (!G.CheckEditRight(title))
        return;
    // Deleting needs a loaded party in this role; 0 means none.
    const int code = loadedCode();
    if (code == 0) {
        ui::msgBox(m_role.noneToDelete, ui::Buttons::Ok, ui::Icon::Exclamation, title);
        Selec_Cliente->takeFocus();
        return;
    }
    db::Database& backEnd = *G.BackEndDatabase;
    try {
        // Processes are checked before anything is asked, so a party in use is refused without a
        // question.
        const bool named = clientRole() ? parties::processNamesClient(backEnd, code)
                                        : parties::processNamesHolder(backEnd, code);
        if (named) {
            ui::msgBox(m_role.deleteRefused, ui::Buttons::Ok, ui::Icon::Exclamation, title);
            return;
        }
        // The question names the party as it was read; one that changed
        // meanwhile is shown again before anyone is asked about it.
        const db::RowImage row = m_loaded.image();
        const auto refuse = [this, &title] { m_loaded.refused(title, [this] { reloadLoaded(); }); };
        // A row changed or deleted by another station is refused before the question, so the user
        // never confirms an outdated row.
        if (!db::isUnchanged(backEnd, row)) {
            refuse();
            return;
        }
        // The question shows the name as read, not the name box, which may hold unsaved edits.
        const QString name = row.value(QStringLiteral("Nome_Cliente")).toString();
        if (ui::msgBox(QStringLiteral("Exclui %1 \n\r").arg(noun()) + name, ui::Buttons::YesNo, ui::Icon::Question,
                       title)
            == ui::Answer::Yes) {
            // The writer checks the row and the processes again in its own transaction. Either may
            // have changed while the question was open, so RowChanged and InUse can still come
            // back here.
            const parties::Outcome outcome =
                clientRole() ? parties::removeClientRole(backEnd, row) : parties::removeHolderRole(backEnd, row);
            if (outcome == parties::Outcome::RowChanged) {
                refuse();
                return;
            }
            if (outcome == parties::Outcome::InUse) {
                ui::msgBox(m_role.deleteRefused, ui::Buttons::Ok, ui::Icon::Exclamation, title);
            } else {
                LimpaCampos(0);
                ui::msgBox(QStringLiteral("%1 excluído ! ").arg(noun()), ui::Buttons::Ok, ui::Icon::Exclamation,
                           title);
            }
        }
    } catch (const db::DbError& e) {
        showFailure(e.message(), title);
    }
    // Reached after the question is answered either way and after a database error. The early
    // returns above skip it.
    refreshSelectionList();
}

void PartyWindow::reloadLoaded()
{
    // The code is taken before the refresh, because the refresh may change what the selector
    // shows.
    const QString code = Código->text();
    refreshSelectionList();
    Selec_Cliente->setBoundText(code);
    // An empty selector means no refreshed row carries the code any more, so the window is cleared
    // instead of loaded.
    if (Selec_Cliente->text().isEmpty())
        LimpaCampos(0);
    else
        loadSelected();
}

void PartyWindow::Limpar_Click()
{
    const QString title = QStringLiteral("Limpar Campos");
    if (!G.CheckEditRight(title))
        return;
    if (ui::msgBox(QStringLiteral("Limpar todos os campos?"), ui::Buttons::OkCancel, ui::Icon::None, title)
        == ui::Answer::Ok)
        LimpaCampos(0);
}

bool PartyWindow::clientRole() const
{
    // The role is told by its code field alone; any other field means the holder role.
    return m_role.codeField == QStringLiteral("Código_Cliente");
}

void PartyWindow::showFailure(const QString& message, const QString& title)
{
    ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Critical, title);
}

void PartyWindow::step(int direction)
{
    if (Selec_Cliente->text().isEmpty())
        return;
    // The neighbour is found in the list as the back-end now has it, which may differ from the
    // selector's list.
    QString next;
    try {
        db::Recordset list(*G.BackEndDatabase, m_role.listQuery);
        if (!list.findFirst(m_role.codeField + QStringLiteral(" = ?"), {Selec_Cliente->boundText().toInt()}))
            return;
        if (direction == 1)
            list.movePrevious();
        else
            list.moveNext();
        // At either end of the list nothing happens.
        if (list.bof() || list.eof())
            return;
        next = list.field(m_role.codeField).toString();
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
        return;
    }
    // A question already open, for example while the repeat button keeps firing, stops this step.
    // Otherwise the edits are settled before the neighbour is loaded.
    if (m_unsaved.asking() || !editsSettled())
        return;
    Selec_Cliente->setBoundText(next);
    loadSelected();
}

void PartyWindow::listProcesses(int tab)
{
    // Only the patents tab (3) and designs tab (4) list processes.
    if (tab != 3 && tab != 4)
        return;
    ui::DataControl& control = tab == 3 ? Patentes : Desenhos;
    ui::TextBox* count = tab == 3 ? QtPatentes : QtDesenhos;
    const QString query = tab == 3 ? QStringLiteral("QryPatentesPorNatNum") : QStringLiteral("QryDesenhosPorNatNum");
    // With no party loaded, or its name edited away from the selection, the
    // list shows nothing (no real code is used as the "none" value).
    const bool shown = loadedCode() > 0 && Selec_Cliente->text() == Nome_Cliente->text();
    control.setRecordSource(QStringLiteral("SELECT * FROM ") + query + QStringLiteral(" WHERE ") + m_role.codeField
                                + QStringLiteral(" = ?"),
                            {shown ? loadedCode() : -1});
    try {
        control.refresh();
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
        return;
    }
    count->setText(QString::number(control.recordCount()));
}

void PartyWindow::openProcess(ui::DataGrid* grid, const QString& formName, const QString& keyBox)
{
    // The process registers come with their own windows; until one exists,
    // its list only shows the processes.
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    // Only a double click on the key column opens a process, and only when its window is
    // registered.
    if (!registry.isRegistered(formName) || grid->col() != 2)
        return;
    const QVariant key = grid->columnValue(2);
    if (db::isNull(key))
        return;
    ui::Form* target = registry.form(formName);
    if (!target)
        return;
    // The process window's key box gets the key, and its OrigemForm box the role's origin code.
    // This window is then hidden while the process window is shown.
    if (auto* box = target->findChild<QLineEdit*>(keyBox))
        box->setText(key.toString());
    beforeOpeningProcess();
    hide();
    if (auto* origin = target->findChild<QLineEdit*>(QStringLiteral("OrigemForm")))
        origin->setText(m_role.originCode);
    target->showModeless();
}

void PartyWindow::onUnload(bool& cancel)
{
    // cancel is never set, so unloading always goes on. The cadastre menu is shown again only when
    // that window already exists.
    Q_UNUSED(cancel)
    if (ui::Form* menu = ui::FormRegistry::instance().existing(QStringLiteral("frmMenuCadastros")))
        menu->showModeless();
}

} // namespace orv
