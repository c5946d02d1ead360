/*
 * Builds and runs the annuity-payment petition window. Choosing a patent in the type-ahead combo
 * runs patentChosen, which looks up the filing date, shows it and resets the annuity choice to the
 * first one. annuityChosen turns that date and the annuity number (option index plus 3, so the 3rd
 * to the 20th) into the reference period and keeps the annuity text in m_annuityText.
 * GerarArquivo_Click gathers the boxes, that text and the signer into one record for
 * printSingleDocument and keeps the data-file path it returns. Closing the window shows the letter
 * menu.
 */
#include "letters/frmPagAnuidade.h"

#include "letters/LetterDocuments.h"
#include "letters/LetterWindow.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "startup/Globals.h"
#include "startup/TypeAheadFind.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

namespace {
// This title is shared by the load errors, the lookup messages and the printed document.
const QString PagAnuidadeTitle = QStringLiteral("Pagamento de Anuidade");

// Makes a box that only code fills (filing date and period). Being disabled and read-only, it
// can't take typing, so its text always comes from a lookup or a calculation.
ui::TextBox* shownBox(const char* name, QWidget* parent)
{
    auto* box = new ui::TextBox(QString::fromUtf8(name), parent);
    box->setEnabled(false);
    box->setReadOnly(true);
    return box;
}
} // namespace

frmPagAnuidade::frmPagAnuidade(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmPagAnuidade"), parent), G(globals)
{
    const ui::FormFrame frame = ui::applyDialogLook(this, letters::letterWindowCaption(),
                                                    QStringLiteral("Pagamento de Anuidade"),
                                                    QStringLiteral("Escritório"), globals.OfficeName);
    Label1 = frame.heading;
    Escritório = frame.office;
    auto* layout = new QVBoxLayout(frame.panel);

    auto* top = new QFormLayout;
    // The client combo shows Nome_Cliente from the Titulares list, with Código_Cliente as the
    // bound field.
    Selec_Titular = letters::boundCombo(QStringLiteral("Selec_Titular"), &Titulares, QStringLiteral("Nome_Cliente"),
                                        QStringLiteral("Código_Cliente"), frame.panel);
    top->addRow(QStringLiteral("Cliente :"), Selec_Titular);
    layout->addLayout(top);

    auto* process = new QGroupBox(frame.panel);
    auto* processLayout = new QGridLayout(process);
    // Only Option1 is read at print time: true means "Pedido", false means "Patente".
    m_kind = new ui::OptionGroup(this);
    Option1 = new ui::OptionButton(QStringLiteral("Option1"), QStringLiteral("Pedido"), process);
    Option2 = new ui::OptionButton(QStringLiteral("Option2"), QStringLiteral("Patente"), process);
    m_kind->add(Option1);
    m_kind->add(Option2);
    Selec_Patente = letters::boundCombo(QStringLiteral("Selec_Patente"), &Processos,
                                        QStringLiteral("Num_Patente_Desenho"), QStringLiteral("Num_Patente_Desenho"),
                                        process);
    DataDep = shownBox("DataDep", process);
    processLayout->addWidget(Option1, 0, 0);
    processLayout->addWidget(Option2, 1, 0);
    processLayout->addWidget(new QLabel(QStringLiteral("Processo :"), process), 0, 1);
    processLayout->addWidget(Selec_Patente, 0, 2);
    processLayout->addWidget(new QLabel(QStringLiteral("Depósito :"), process), 1, 1);
    processLayout->addWidget(DataDep, 1, 2);
    layout->addWidget(process);

    auto* annuities = new QGroupBox(QStringLiteral("Pagamento de"), frame.panel);
    auto* annuityLayout = new QGridLayout(annuities);
    m_annuity = new ui::OptionGroup(this);
    // Eighteen options, index 0 to 17, captioned for annuities 3 to 20. They are laid out six rows
    // by three columns: row i%6, column i/6. For example, i = 7 (the 9th annuity) lands in row 1,
    // column 1.
    for (int i = 0; i < 18; ++i) {
        auto* option = Option3.add(i, new ui::OptionButton({}, letters::annuityText(i + 3), annuities));
        m_annuity->add(option, i);
        annuityLayout->addWidget(option, i % 6, i / 6);
        // The index is captured by value, so each option recomputes the period for its own
        // annuity.
        connect(option, &ui::OptionButton::clickEvent, this, [this, i] { annuityChosen(i); });
    }
    layout->addWidget(annuities);

    auto* period = new QGroupBox(QStringLiteral("Período de referência"), frame.panel);
    auto* periodLayout = new QFormLayout(period);
    DataInic = shownBox("DataInic", period);
    DataFinal = shownBox("DataFinal", period);
    periodLayout->addRow(QStringLiteral("Data Inicial :"), DataInic);
    periodLayout->addRow(QStringLiteral("Data Final :"), DataFinal);
    // The period and the place side by side keep the window within a small screen.
    auto* dates = new QHBoxLayout;
    dates->addWidget(period);
    layout->addLayout(dates);

    auto* place = new QGroupBox(QStringLiteral("Local e Data"), frame.panel);
    auto* placeLayout = new QFormLayout(place);
    Lugar = new ui::TextBox(QStringLiteral("Lugar"), place);
    Lugar->setMaxLength(30);
    dataLocal = new ui::DateBox(QStringLiteral("dataLocal"), place);
    dataLocal->setMaxLength(10);
    dataLocal->setAlignment(Qt::AlignCenter);
    placeLayout->addRow(QStringLiteral("Local :"), Lugar);
    placeLayout->addRow(QStringLiteral("Data :"), dataLocal);
    dates->addWidget(place);

    auto* signature = new QGroupBox(QStringLiteral("Assinatura"), frame.panel);
    auto* signatureLayout = new QVBoxLayout(signature);
    m_signer = new ui::OptionGroup(this);
    // The order must match the mapping in GerarArquivo_Click: 0 is the applicant, 1 is the enabled
    // attorney and 2 is the attorney with an attached power.
    const QString signers[] = {QStringLiteral("Depositante/Titular/Representate"),
                               QStringLiteral("Procurador já Habilitado"),
                               QStringLiteral("Procurador com Procuração Anexa")};
    for (int i = 0; i < 3; ++i) {
        auto* option = Option4.add(i, new ui::OptionButton({}, signers[i], signature));
        m_signer->add(option, i);
        signatureLayout->addWidget(option);
    }
    layout->addWidget(signature);

    const letters::PrintButtons buttons = letters::addPrintButtons(layout, frame.panel);
    GerarArquivo = buttons.print;
    Sair = buttons.exit;

    // The patent: type-ahead over the patents by key; Enter or a pick from
    // the list loads its filing date, then the annuities have the focus.
    TypeAheadSetup typeAhead;
    // The combo's typed text fills the placeholder, matched against the patent number in field 0
    // of the list.
    typeAhead.criterion = QStringLiteral("Num_Patente_Desenho like ?");
    typeAhead.fieldIndex = 0;
    // Each call opens a fresh recordset on the back-end database from the same patent query that
    // feeds the combo.
    typeAhead.openList = [this] { return db::Recordset(*G.BackEndDatabase, letters::annuityPatentList()); };
    // Enter loads the filing date, then moves the focus to the first annuity option so the choice
    // can go on by keyboard.
    typeAhead.onEnter = [this] {
        patentChosen();
        Option3[0]->setFocus(Qt::OtherFocusReason);
    };
    wireTypeAhead(Selec_Patente, G.TypeAheadBuffer, typeAhead);
    // The validate handler never cancels; it only reloads the filing date for whatever text is in
    // the combo.
    connect(Selec_Patente, &ui::DataCombo::validate, this, [this](bool&) { patentChosen(); });
    connect(Selec_Patente, &ui::DataCombo::picked, this, [this] {
        patentChosen();
        Option3[0]->setFocus(Qt::OtherFocusReason);
    });
    letters::refuseInvalidDates(dataLocal);
    connect(GerarArquivo, &QAbstractButton::clicked, this, [this] { GerarArquivo_Click(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmPagAnuidade::onLoad()
{
    // Both lists are opened at load; failures are reported under this window's title.
    letters::openLists(G, {{&Processos, letters::annuityPatentList()}, {&Titulares, QStringLiteral("QryClientes")}},
                       PagAnuidadeTitle);
    Escritório->setText(ui::officeNameText(G.OfficeName));
    // The defaults are "Pedido", the 3rd annuity and the first signer. m_annuityText matches the
    // 3rd annuity even though no period is shown until a patent is chosen.
    Option1->setValue(true);
    Option3[0]->setValue(true);
    Option4[0]->setValue(true);
    m_annuityText = letters::annuityText(3);
}

void frmPagAnuidade::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    letters::showLetterMenu();
}

void frmPagAnuidade::patentChosen()
{
    // An empty combo skips the lookup entirely and clears the filing date and the period below.
    const QString key = Selec_Patente->text();
    QDate filing;
    if (!key.isEmpty()) {
        bool found = false;
        // On a database error the message is shown and found may still be false, in which case the
        // not-found message follows it.
        try {
            filing = letters::annuityFilingDate(*G.BackEndDatabase, key, &found);
        } catch (const db::DbError& e) {
            ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, PagAnuidadeTitle);
        }
        if (!found)
            ui::msgBox(QStringLiteral("Patente %1 não encontrada !").arg(key), ui::Buttons::Ok,
                       ui::Icon::Exclamation, PagAnuidadeTitle);
    }
    // No patent, or one without a filing date: no period to show.
    DataDep->setText(filing.isValid() ? text::formatDate(filing) : QString());
    // Without a valid filing date there is no period, so both period boxes are emptied.
    if (!filing.isValid()) {
        DataInic->clear();
        DataFinal->clear();
        return;
    }
    // Any new patent brings the choice back to the 3rd annuity and recomputes its period.
    Option3[0]->setValue(true);
    annuityChosen(0);
}

void frmPagAnuidade::annuityChosen(int index)
{
    // The filing date is read back from the shown text, so this depends on formatDate and
    // parseDate reading each other's format.
    const QDate filing = text::parseDate(DataDep->text());
    // Before any patent is chosen, clicking an annuity changes neither the period nor
    // m_annuityText.
    if (!filing.isValid())
        return; // the period and the annuity text stay as they were
    // The period comes from the filing date and the annuity number: index 0 gives annuity 3.
    const letters::AnnuityPeriod period = letters::annuityPeriod(filing, index + 3);
    DataInic->setText(text::formatDate(period.start));
    DataFinal->setText(text::formatDate(period.end));
    m_annuityText = letters::annuityText(index + 3);
}

void frmPagAnuidade::GerarArquivo_Click()
{
    letters::PagAnuidadeValues v;
    v.titular = Selec_Titular->text();
    v.pedido = Option1->value();
    v.numPat = Selec_Patente->text();
    v.dataDep = DataDep->text();
    v.dataInic = DataInic->text();
    v.dataFinal = DataFinal->text();
    v.anuidade = m_annuityText;
    v.local = Lugar->text();
    v.dataLocal = dataLocal->text();
    // Index 1 and 2 pick the attorney kinds; 0 or no selection (-1) both give the applicant.
    const int signer = m_signer->selectedIndex();
    v.signer = signer == 1   ? letters::Signer::ProcuradorHabilitado
               : signer == 2 ? letters::Signer::ProcuradorComProcuracao
                             : letters::Signer::Depositante;
    letters::SingleDocument document;
    document.dataFileName = QStringLiteral("PagAnuidade.txt");
    document.modelFileName = QStringLiteral("PagamentoAnuidade.dot");
    document.dialogTitle = QStringLiteral("Selecione o documento PagamentoAnuidade.dot");
    document.title = PagAnuidadeTitle;
    document.header = letters::pagAnuidadeHeader();
    // Each print overwrites m_dataFile with the path that printSingleDocument returns.
    m_dataFile = letters::printSingleDocument(G, document, letters::pagAnuidadeRecord(v));
}

} // namespace orv
