/*
 * Runs the listings dialog: option frames pick the report kind, its filters and a party list, and
 * a data-bound combo offers names or process numbers read through the Nomes control. TipoLista
 * records what the combo holds, the click handlers set it and printChoice branches on it. The kind
 * frame (indices 0 to 4) and the general frame (6 to 9) share the Option1 array and both go to
 * Option1_Click, which clears the other group. Printing builds a ReportJob from the listing
 * functions and opens a non-modal preview; each handler shows database errors in a message box.
 */
#include "reports/frmDialogoListagens.h"

#include "platform/db/Database.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageService.h"
#include "reports/DialogButton.h"
#include "reports/PrintJob.h"
#include "startup/Globals.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

namespace {

// One row per party list: the label prompt, the record source for Nomes, the column the combo
// binds (the party's code) and the column it shows.
struct PartyListSpec {
    const char* prompt;
    const char* source;
    const char* bound;
    const char* shown;
};

// By TipoLista 1 to 3.
const PartyListSpec partyLists[] = {
    {"Selecione o nome do Cliente :", "QryClientes", "Código_Cliente", "Nome_Cliente"},
    {"Selecione o nome do Titular :", "QryTitulares", "Código_Titular", "Nome_Cliente"},
    {"Selecione o nome do Escritório :", "QryAdvogados", "Código_Advogado", "Nome_Advogado"},
};

// How wide an option's caption may be before it is broken into lines, as the
// frames are narrow (twips).
constexpr int OptionCaptionWidth = 3000;

// Builds a group box with one option button per pair, registered in the control array and the
// option group under the same index, so the group's selectedIndex reports that index (6 to 9 for
// the general frame, not 0 to 3).
QGroupBox* optionFrame(const QString& name, const QString& caption, ui::ControlArray<ui::OptionButton>& array,
                       ui::OptionGroup* group, const std::vector<std::pair<int, QString>>& options)
{
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    for (const auto& [index, text] : options) {
        auto* o = array.add(index, new ui::OptionButton(QString(), QString()));
        // The caption is set after the button exists because wrapping measures with the button's
        // own font metrics.
        o->setText(ui::wrapCaption(text, o->fontMetrics(), ui::twips(OptionCaptionWidth)));
        group->add(o, index);
        layout->addWidget(o);
    }
    // The stretch keeps the options at the top when the grid makes the frame taller than its
    // buttons.
    layout->addStretch();
    return frame;
}


} // namespace

frmDialogoListagens::frmDialogoListagens(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmDialogoListagens"), parent), G(globals)
{
    const ui::FormFrame frame =
        ui::applyDialogLook(this, QStringLiteral("ORVANTIS - Sistema de Controle de Patentes"),
                            QStringLiteral("Seleção de Relatório de Impressão"), QStringLiteral("Escritório"),
                            globals.OfficeName);
    Label1 = frame.heading;
    Escritório = frame.office;
    // Nomes is the single row source of the name combo; its record source is swapped between the
    // party queries and the process-number query.
    Nomes.setParent(this);
    Nomes.setDatabase(G.BackEndDatabase.get());

    // Each group makes its buttons exclusive; m_kinds and m_general hold buttons of the same
    // Option1 array.
    m_kinds = new ui::OptionGroup(this);
    m_general = new ui::OptionGroup(this);
    m_ownership = new ui::OptionGroup(this);
    m_origin = new ui::OptionGroup(this);
    m_party = new ui::OptionGroup(this);
    m_activity = new ui::OptionGroup(this);
    Frame1 = optionFrame(QStringLiteral("Frame1"), QStringLiteral("Tipo do Relatório"), Option1, m_kinds,
                         {{0, QStringLiteral("Patentes e Desenhos")},
                          {1, QStringLiteral("Andamento de Patentes")},
                          {2, QStringLiteral("Andamento de uma Patente")},
                          {3, QStringLiteral("Andamento de Desenhos")},
                          {4, QStringLiteral("Andamento de um Desenho")}});
    // Indices 6 to 9 leave a gap at 5, so Option1_Click's index < 5 test tells a kind choice from
    // a general listing.
    Frame3 = optionFrame(QStringLiteral("Frame3"), QStringLiteral("Relatórios Gerais"), Option1, m_general,
                         {{6, QStringLiteral("Listagem Geral Clientes/Patentes")},
                          {7, QStringLiteral("Listagem Geral Clientes/Desenhos")},
                          {8, QStringLiteral("Listagem Geral de Patentes Ordenadas por Tipo/Número")},
                          {9, QStringLiteral("Listagem Geral de Desenhos Ordenados por Tipo/Número")}});
    Frame2 = optionFrame(QStringLiteral("Frame2"), QString(), Option2, m_ownership,
                         {{0, QStringLiteral("Próprios e Terceiros")},
                          {1, QStringLiteral("Próprios")},
                          {2, QStringLiteral("Terceiros")}});
    Frame6 = optionFrame(QStringLiteral("Frame6"), QString(), Option5, m_activity,
                         {{0, QStringLiteral("Ativos e Inativos")},
                          {1, QStringLiteral("Ativos")},
                          {2, QStringLiteral("Inativos")}});
    // Indices 0 to 2 become party lists 1 to 3 in Option4_Click (index + 1), matching the rows of
    // partyLists.
    Frame5 = optionFrame(QStringLiteral("Frame5"), QStringLiteral("Relatório de "), Option4, m_party,
                         {{0, QStringLiteral("Cliente")}, {1, QStringLiteral("Titular")}, {2, QStringLiteral("Escritório")}});
    Frame4 = optionFrame(QStringLiteral("Frame4"), QStringLiteral("Origem de Processos a Incluir no Relatório"), Option3,
                         m_origin,
                         {{0, QStringLiteral("Todos")}, {1, QStringLiteral("Nacionais")}, {2, QStringLiteral("Estrangeiros")}});

    Label2 = new QLabel(QStringLiteral("Tipo de Processos a Incluir no Relatório"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    LblChoice = new QLabel;
    LblChoice->setObjectName(QStringLiteral("LblChoice"));
    LblChoice->setFont(bold);
    LblChoice->setStyleSheet(QStringLiteral("color: #000080"));
    Selec_Nome = new ui::DataCombo(QStringLiteral("Selec_Nome"));
    Selec_Nome->setRowSource(&Nomes);
    Selec_Nome->setMinimumWidth(ui::twips(6615));
    VisImp = reports::dialogButton(QStringLiteral("VisImp"), QStringLiteral("Imprimir"), QStringLiteral("Visualizar Impressão"),
                          QStyle::SP_FileDialogContentsView);
    Sair = reports::dialogButton(QStringLiteral("Sair"), QStringLiteral("Sair"), QStringLiteral("Sair"),
                        QStyle::SP_DialogCloseButton);

    // Frame1 spans rows 0 and 1 at the left, Frame3 rows 0 to 2 at the right; row 3 holds the name
    // choice across three columns and the buttons, and row 4 takes the spare height.
    auto* grid = new QGridLayout(frame.panel);
    grid->addWidget(Frame1, 0, 0, 2, 1);
    grid->addWidget(Label2, 0, 1, 1, 2);
    grid->addWidget(Frame2, 1, 1);
    grid->addWidget(Frame6, 1, 2);
    grid->addWidget(Frame3, 0, 3, 3, 1);
    grid->addWidget(Frame5, 2, 0);
    grid->addWidget(Frame4, 2, 1, 1, 2);
    auto* choice = new QVBoxLayout;
    choice->addStretch();
    choice->addWidget(LblChoice);
    choice->addWidget(Selec_Nome);
    grid->addLayout(choice, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(VisImp);
    buttons->addWidget(Sair);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 3);
    grid->setRowStretch(4, 1);
    // The frames and the name list that a report kind hides keep their
    // place: nothing else moves, and the dialog keeps its size.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame2, Frame4, Frame5, Frame6, LblChoice, Selec_Nome})
        ui::keepPlaceWhenHidden(w);

    // A negative index means no selection, as when Option1_Click or printChoice clears this group;
    // it is ignored so clearing does not run the handler again.
    connect(m_kinds, &ui::OptionGroup::selectionChanged, this, [this](int i) {
        if (i >= 0)
            Option1_Click(i);
    });
    connect(m_general, &ui::OptionGroup::selectionChanged, this, [this](int i) {
        if (i >= 0)
            Option1_Click(i);
    });
    connect(m_party, &ui::OptionGroup::selectionChanged, this, [this](int i) {
        if (i >= 0)
            Option4_Click(i);
    });
    // Only the key code is used; Delete and Escape clear the choice there.
    connect(Selec_Nome, &ui::DataCombo::keyDown, this, [this](int keyCode, Qt::KeyboardModifiers) {
        Selec_Nome_KeyDown(keyCode);
    });
    connect(VisImp, &QAbstractButton::clicked, this, [this] { VisImp_Click(); });
    // Closing goes through unload, so onUnload brings back the main menu.
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmDialogoListagens::onActivate()
{
    // Every return to the dialog (a preview closed, say) starts from its
    // first choices with the clients list.
    try {
        // loadPartyList(1) then sets TipoLista to 1, so the party group reset to 0 below makes
        // Option4_Click(0) return at once instead of reloading.
        TipoLista = 0;
        loadPartyList(1);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
    // The frames are shown before the kind is set to 0, so should that reach Option1_Click(0), it
    // stops at its Frame5 check and keeps the list just loaded.
    for (QWidget* w : std::initializer_list<QWidget*>{LblChoice, Selec_Nome, Frame2, Frame4, Frame6, Frame5})
        w->setVisible(true);
    // The general group is cleared before the kind is chosen, so only one of the two Option1
    // groups ends up selected.
    m_general->setSelectedIndex(-1);
    m_kinds->setSelectedIndex(0);
    m_ownership->setSelectedIndex(0);
    m_origin->setSelectedIndex(0);
    m_party->setSelectedIndex(0);
    m_activity->setSelectedIndex(0);
    Escritório->setText(ui::officeNameText(G.OfficeName));
}

void frmDialogoListagens::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    // By its button or its close box alike, the main menu comes back.
    if (ui::Form* menu = ui::FormRegistry::instance().existing(QStringLiteral("MenuGeral")))
        menu->showModeless();
}

void frmDialogoListagens::Option1_Click(int index)
{
    try {
        // Progress of one patent (2) or one design (4): the combo lists process numbers and the
        // filter and party frames are hidden. TipoLista 0 makes sure a later party choice reloads
        // its list, since Option4_Click skips only when TipoLista equals the list asked for.
        if (index == 2 || index == 4) {
            for (QWidget* w : std::initializer_list<QWidget*>{Frame2, Frame4, Frame5, Frame6})
                w->setVisible(false);
            LblChoice->setVisible(true);
            Selec_Nome->setVisible(true);
            Selec_Nome->setText(QString());
            m_general->setSelectedIndex(-1);
            TipoLista = 0;
            loadNumbers(index == 2);
        } else if (index < 5) {
            m_general->setSelectedIndex(-1);
            for (QWidget* w : std::initializer_list<QWidget*>{LblChoice, Selec_Nome, Frame2, Frame4, Frame6})
                w->setVisible(true);
            // A visible party frame means the combo already holds a party list, so the name
            // already chosen is kept.
            if (!Frame5->isHidden())
                return;
            Frame5->setVisible(true);
            // Coming from a number or general listing, TipoLista is reset so Option4_Click cannot
            // skip the reload. With the party group already at 0 its handler is called directly;
            // otherwise selecting 0 leads to Option4_Click(0) through selectionChanged.
            TipoLista = 0;
            if (m_party->selectedIndex() == 0)
                Option4_Click(0);
            else
                m_party->setSelectedIndex(0);
        } else {
            // Indices 6 to 9: TipoLista 4 makes printChoice use the general group and ignore the
            // combo.
            TipoLista = 4;
            Selec_Nome->setText(QString());
            m_kinds->setSelectedIndex(-1);
            for (QWidget* w : std::initializer_list<QWidget*>{LblChoice, Selec_Nome, Frame2, Frame4, Frame5})
                w->setVisible(false);
            // Only the listings by type/number (8 and 9) take an activity; clientsListing takes
            // none, so for 6 and 7 the frame is hidden too.
            Frame6->setVisible(index == 8 || index == 9);
        }
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
}

void frmDialogoListagens::Option4_Click(int index)
{
    // Index 0 asks for list 1 (clients); asking again for the list already loaded keeps the
    // combo's text.
    const int list = index + 1;
    if (TipoLista == list)
        return;
    try {
        Selec_Nome->setText(QString());
        loadPartyList(list);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
}

void frmDialogoListagens::loadPartyList(int list)
{
    // list must be 1 to 3; any other value indexes outside partyLists.
    const PartyListSpec& spec = partyLists[list - 1];
    TipoLista = list;
    LblChoice->setText(QString::fromUtf8(spec.prompt));
    Nomes.setRecordSource(QString::fromUtf8(spec.source));
    Nomes.refresh();
    Selec_Nome->setBoundColumn(QString::fromUtf8(spec.bound));
    Selec_Nome->setListField(QString::fromUtf8(spec.shown));
}

void frmDialogoListagens::loadNumbers(bool patents)
{
    LblChoice->setText(patents ? QStringLiteral("Selecione o número da Patente :")
                               : QStringLiteral("Selecione o número do Desenho :"));
    // Every process that is no patent: designs, contracts and programs.
    Nomes.setRecordSource(QStringLiteral("SELECT Num_Patente_Desenho, IsPatente FROM PatentesDesenhos "
                                         "WHERE IsPatente = ? ORDER BY Num_Patente_Desenho"),
                          {patents ? 1 : 0});
    Nomes.refresh();
    // The bound and shown columns are the same, so boundText is the process number itself, later
    // passed as the process key.
    Selec_Nome->setBoundColumn(QStringLiteral("Num_Patente_Desenho"));
    Selec_Nome->setListField(QStringLiteral("Num_Patente_Desenho"));
}

void frmDialogoListagens::Selec_Nome_KeyDown(int keyCode)
{
    if (keyCode != ui::key::Delete && keyCode != ui::key::Escape)
        return;
    // The bound value "0" is read by printChoice as no party (code <= 0); the empty text alone
    // already stops printing.
    Selec_Nome->setText(QString());
    Selec_Nome->setBoundText(QStringLiteral("0"));
}

reports::ListingFilters frmDialogoListagens::filters() const
{
    reports::ListingFilters f;
    // With no selection the index is -1 and is clamped to 0, the All value; option indices 0 to 2
    // follow each enum's order.
    f.ownership = static_cast<reports::Ownership>(std::max(0, m_ownership->selectedIndex()));
    f.activity = static_cast<reports::Activity>(std::max(0, m_activity->selectedIndex()));
    f.origin = static_cast<reports::Origin>(std::max(0, m_origin->selectedIndex()));
    return f;
}

void frmDialogoListagens::VisImp_Click()
{
    try {
        printChoice();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
}

void frmDialogoListagens::printChoice()
{
    db::Database& db = *G.BackEndDatabase;
    // For a general listing the combo is ignored; with no general option chosen (index -1) nothing
    // prints.
    if (TipoLista == 4) {
        // Read for every general listing but used only by 8 and 9.
        const reports::Activity activity = filters().activity;
        switch (m_general->selectedIndex()) {
        case 6:
            reports::printJob(reports::clientsListing(reports::ProcessKind::Patents), db, false);
            break;
        case 7:
            reports::printJob(reports::clientsListing(reports::ProcessKind::Designs), db, false);
            break;
        case 8:
            reports::printJob(reports::generalListing(reports::ProcessKind::Patents, activity), db, false);
            break;
        case 9:
            reports::printJob(reports::generalListing(reports::ProcessKind::Designs, activity), db, false);
            break;
        default:
            break;
        }
        return;
    }
    // Only a name or number of the list prints: a typed text that names no
    // row has no code to select by.
    if (Selec_Nome->text().isEmpty() || Selec_Nome->matchedRow() < 0)
        return;
    const int kind = m_kinds->selectedIndex();
    // A single process is selected by its number, not by a party code, so the checks on TipoLista
    // and the code below do not apply.
    if (kind == 2 || kind == 4) {
        const reports::ProcessKind which = kind == 2 ? reports::ProcessKind::Patents : reports::ProcessKind::Designs;
        reports::printJob(reports::processProgress(which, Selec_Nome->boundText(), filters().origin), db, false);
        return;
    }
    // Kinds 0, 1 and 3 need a party list in the combo; TipoLista 0 or 4 here has no party code to
    // select by.
    if (TipoLista < 1 || TipoLista > 3)
        return;
    bool number = false;
    // A bound text of "0" (after Delete or Escape) or one that is not a number ends here without
    // printing.
    const qint64 code = Selec_Nome->boundText().toLongLong(&number);
    if (!number || code <= 0) // no party
        return;
    // TipoLista 1 to 3 maps directly onto PartyList's values; the shown text becomes the party's
    // name.
    const reports::Party party{static_cast<reports::PartyList>(TipoLista), code, Selec_Nome->text()};
    switch (kind) {
    case 0:
        reports::printJob(reports::processList(party, filters()), db, false);
        break;
    case 1:
        reports::printJob(reports::partyProgress(reports::ProcessKind::Patents, party, filters()), db, false);
        break;
    case 3:
        reports::printJob(reports::partyProgress(reports::ProcessKind::Designs, party, filters()), db, false);
        break;
    // Kinds 2 and 4 returned above; the default covers a kind group left without a selection.
    default:
        break;
    }
}

} // namespace orv
