/*
 * Builds and runs the complaint-note window: addressee, client, subject, process, report, date and
 * attorney. GerarArquivo_Click packs these into PapeletaValues and hands one record to
 * printSingleDocument on the model PapeletaReclame.dot, keeping the returned data-file path. The
 * process list (PatentesDesenhos) and the client list (QryClientes) are opened on load, and
 * closing the window shows the letter menu.
 */
#include "letters/frmPapeletaRec.h"

#include "letters/LetterDocuments.h"
#include "letters/LetterWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "startup/Globals.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

namespace {
// This title is shared by the list-loading errors and the printed document.
const QString PapeletaTitle = QStringLiteral("Papeleta de reclamação");
} // namespace

frmPapeletaRec::frmPapeletaRec(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmPapeletaRec"), parent), G(globals)
{
    const ui::FormFrame frame = ui::applyDialogLook(this, letters::letterWindowCaption(),
                                                    QStringLiteral("Papeleta de Reclamação"),
                                                    QStringLiteral("Escritório"), globals.OfficeName);
    Label1 = frame.heading;
    Escritório = frame.office;
    auto* layout = new QVBoxLayout(frame.panel);

    auto* para = new QGroupBox(QStringLiteral("Para "), frame.panel);
    auto* paraLayout = new QHBoxLayout(para);
    // The byIndex table in GerarArquivo_Click assumes the group numbers these options in the order
    // they are added: Marcas, Patentes, Tecnologia, Outros.
    m_addressee = new ui::OptionGroup(this);
    Option1 = new ui::OptionButton(QStringLiteral("Option1"), QStringLiteral("Diretoria de Marcas"), para);
    Option2 = new ui::OptionButton(QStringLiteral("Option2"), QStringLiteral("Diretoria de Patentes"), para);
    Option3 = new ui::OptionButton(QStringLiteral("Option3"), QStringLiteral("Diretoria de Tecnologia"), para);
    Option4 = new ui::OptionButton(QStringLiteral("Option4"), QStringLiteral("Outros"), para);
    for (ui::OptionButton* option : {Option1, Option2, Option3, Option4}) {
        m_addressee->add(option);
        paraLayout->addWidget(option);
    }
    layout->addWidget(para);

    auto* form = new QFormLayout;
    Selec_Titular = letters::boundCombo(QStringLiteral("Selec_Titular"), &Titulares, QStringLiteral("Nome_Cliente"),
                                        QStringLiteral("Código_Cliente"), frame.panel);
    form->addRow(QStringLiteral("Cliente :"), Selec_Titular);
    Assunto = new ui::TextBox(QStringLiteral("Assunto"), frame.panel);
    Assunto->setMaxLength(80);
    form->addRow(QStringLiteral("Assunto :"), Assunto);
    // The process combo both shows and binds Num_Patente_Desenho, so its text is the process
    // number itself.
    Processo = letters::boundCombo(QStringLiteral("Processo"), &Processos, QStringLiteral("Num_Patente_Desenho"),
                                   QStringLiteral("Num_Patente_Desenho"), frame.panel);
    form->addRow(QStringLiteral("Processo :"), Processo);
    Relato = new ui::MultiLineTextBox(QStringLiteral("Relato"), frame.panel);
    form->addRow(QStringLiteral("Relato :"), Relato);
    DataPap = new ui::DateBox(QStringLiteral("DataPap"), frame.panel);
    DataPap->setMaxLength(10);
    form->addRow(QStringLiteral("Data :"), DataPap);
    Procurador = new ui::TextBox(QStringLiteral("Procurador"), frame.panel);
    Procurador->setMaxLength(80);
    form->addRow(QStringLiteral("Procurador :"), Procurador);
    layout->addLayout(form);

    const letters::PrintButtons buttons = letters::addPrintButtons(layout, frame.panel);
    GerarArquivo = buttons.print;
    Sair = buttons.exit;

    // The date box refuses invalid dates, so the printed date is either a valid date or whatever
    // the box allows when it is empty.
    letters::refuseInvalidDates(DataPap);
    connect(GerarArquivo, &QAbstractButton::clicked, this, [this] { GerarArquivo_Click(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmPapeletaRec::onLoad()
{
    letters::openLists(G, {{&Processos, QStringLiteral("PatentesDesenhos")}, {&Titulares, QStringLiteral("QryClientes")}},
                       PapeletaTitle);
    Escritório->setText(ui::officeNameText(G.OfficeName));
    // Each load defaults the addressee to the patents directorate.
    Option2->setValue(true);
}

void frmPapeletaRec::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    letters::showLetterMenu();
}

void frmPapeletaRec::GerarArquivo_Click()
{
    letters::PapeletaValues v;
    v.titular = Selec_Titular->text();
    const letters::Addressee byIndex[] = {letters::Addressee::Marcas, letters::Addressee::Patentes,
                                          letters::Addressee::Tecnologia, letters::Addressee::Outros};
    const int selected = m_addressee->selectedIndex();
    // With no option selected (-1), the addressee falls back to Patentes, the same as the load
    // default.
    v.addressee = selected >= 0 ? byIndex[selected] : letters::Addressee::Patentes;
    v.assunto = Assunto->text();
    v.numProc = Processo->text();
    // The report is taken as plain text, so any formatting in the box is dropped.
    v.relato = Relato->toPlainText();
    v.data = DataPap->text();
    v.procurador = Procurador->text();
    letters::SingleDocument document;
    document.dataFileName = QStringLiteral("Papeleta.txt");
    document.modelFileName = QStringLiteral("PapeletaReclame.dot");
    document.dialogTitle = QStringLiteral("Selecione o documento PapeletaReclame.dot");
    document.title = PapeletaTitle;
    document.header = letters::papeletaHeader();
    // m_dataFile holds the path from the last print and is overwritten by each new one.
    m_dataFile = letters::printSingleDocument(G, document, letters::papeletaRecord(v));
}

} // namespace orv
