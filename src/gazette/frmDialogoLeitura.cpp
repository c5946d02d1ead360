/*
 * Reads an issue archive of the patent gazette into the back-end from a dialog. SelecFile_Click
 * lets the user pick a .zip; a name that passes the check yields the issue number, and only then
 * does OK appear. Dataflag lets the user type the issue date, which enables DataRevista. OK_Click
 * builds a ReadRequest from the boxes and the edit right and calls gazette::LeRevista, with
 * callbacks that confirm the number, show the header once known, and draw progress. setRunning
 * locks the controls and onQueryUnload refuses to close during the read. Success shows the results
 * and unloads; any other outcome leaves the dialog open.
 */
#include "gazette/frmDialogoLeitura.h"

#include "gazette/IssueReader.h"
#include "platform/db/Database.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RedrawPace.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

frmDialogoLeitura::frmDialogoLeitura(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmDialogoLeitura"), parent), G(globals)
{
    const ui::FormFrame frame =
        ui::applyDialogLook(this, QStringLiteral("ORVANTIS - Sistema de Controle de Patentes"),
                            QStringLiteral("Leitura da Revista de Patentes"), QStringLiteral("Escritório"),
                            globals.OfficeName);
    Label1 = frame.heading;

    auto* layout = new QVBoxLayout(frame.panel);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    NumRevista = new ui::TextBox(QStringLiteral("NumRevista"), frame.panel);
    NumRevista->setReadOnly(true);
    form->addRow(QStringLiteral("Número da Revista :"), NumRevista);
    DataRevista = new ui::DateBox(QStringLiteral("DataRevista"), frame.panel);
    DataRevista->setCalendarPopup(true);
    DataRevista->setEnabled(false); // until the user chooses to type the date
    form->addRow(QStringLiteral("Data da Revista :"), DataRevista);
    Dataflag = new ui::CheckBox(QStringLiteral("Dataflag"), QStringLiteral("Usar Data da Revista digitada manualmente"),
                                frame.panel);
    form->addRow(Dataflag);
    RegistrosLidos = new ui::TextBox(QStringLiteral("RegistrosLidos"), frame.panel);
    RegistrosLidos->setReadOnly(true);
    form->addRow(QStringLiteral("Número de Processos Lidos :"), RegistrosLidos);
    ProgressBar1 = new ui::ProgressBar(QStringLiteral("ProgressBar1"), frame.panel);
    layout->addWidget(ProgressBar1);
    // The hidden box holds the chosen archive path, which OK_Click reads; the placeholder text
    // stays until a file is chosen.
    NomeArq = new ui::TextBox(QStringLiteral("NomeArq"), frame.panel);
    NomeArq->setText(QStringLiteral("NomeArquivo"));
    NomeArq->setVisible(false);

    auto* buttons = new QHBoxLayout;
    SelecFile = new QPushButton(QStringLiteral("Selecionar Revista"), frame.panel);
    SelecFile->setObjectName(QStringLiteral("SelecFile"));
    OK = new ui::PictureButton(QStringLiteral("OK"), {}, QStringLiteral("Ler a Revista"), frame.panel);
    OK->setPicture(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton));
    OK->setVisible(false); // until an archive is chosen
    Cancelar = new QPushButton(QStringLiteral("Sair"), frame.panel);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    buttons->addWidget(SelecFile);
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancelar);
    layout->addLayout(buttons);

    connect(SelecFile, &QAbstractButton::clicked, this, [this] { SelecFile_Click(); });
    connect(Dataflag, &ui::CheckBox::clickEvent, this, [this] { Dataflag_Click(); });
    connect(OK, &QAbstractButton::clicked, this, [this] { OK_Click(); });
    connect(Cancelar, &QAbstractButton::clicked, this, [this] { unload(); });
    // An invalid typed date is refused by setting cancel, and the user is told under the read
    // title.
    connect(DataRevista, &ui::DateBox::validate, this, [this](bool& cancel) {
        if (DataRevista->dateIsValid())
            return;
        ui::msgBox(QStringLiteral("Data da Revista inválida !"), ui::Buttons::Ok, ui::Icon::Exclamation,
                   gazette::readTitle());
        cancel = true;
    });
}

void frmDialogoLeitura::typeDate()
{
    // The typed date starts from today and takes the focus. This runs when a file is chosen with
    // Dataflag already checked, and when Dataflag is checked after a file was chosen.
    DataRevista->setDate(ui::today());
    DataRevista->setEnabled(true);
    DataRevista->takeFocus();
}

void frmDialogoLeitura::SelecFile_Click()
{
    ui::FileRequest request;
    request.title = QStringLiteral("Selecione o Arquivo contendo a Revista a ser Lida");
    request.filter = QStringLiteral("*.zip|*.zip");
    const QString path = ui::openFileDialog(request);
    // An empty path means the file dialog was dismissed; nothing shown changes.
    if (path.isEmpty())
        return;
    // A refused name leaves the number, path and OK button as they were.
    if (const auto refusal = gazette::archiveNameRefusal(path)) {
        ui::messageService().show(*refusal); // an earlier choice stays in force
        return;
    }
    NumRevista->setText(gazette::issueNumberFromArchiveName(path));
    NomeArq->setText(path);
    if (Dataflag->value() == 1)
        typeDate();
    OK->setVisible(true);
}

void frmDialogoLeitura::Dataflag_Click()
{
    // Checking the box before a file is chosen does nothing here; SelecFile_Click opens the date
    // later. Unchecking leaves the date box as it is, and the request then carries typedDate
    // false.
    if (Dataflag->value() == 1 && OK->isVisible())
        typeDate();
}

void frmDialogoLeitura::setRunning(bool running)
{
    // Nothing may start a second reading or close the dialog under one.
    m_running = running;
    // The casts give the braced list one element type, so it deduces as an initializer_list of
    // QWidget pointers.
    for (QWidget* control : {static_cast<QWidget*>(SelecFile), static_cast<QWidget*>(Cancelar),
                             static_cast<QWidget*>(OK), static_cast<QWidget*>(Dataflag)})
        control->setEnabled(!running);
}

void frmDialogoLeitura::OK_Click()
{
    gazette::ReadRequest request;
    request.archivePath = NomeArq->text();
    request.txtFolder = G.programFile(QStringLiteral("txt"));
    request.editRight = G.rights.edit;
    // The typed date is always passed; typedDate says whether the user chose to type it.
    request.typedDate = Dataflag->value() == 1;
    request.typedIssueDate = DataRevista->date();
    request.today = ui::today();
    request.confirmNumber = [](const ui::Message& question) {
        return ui::messageService().show(question) == ui::Answer::Yes;
    };
    // The header's number and date show while the items are read.
    request.issueKnown = [this](const QString& number, const QDate& date) {
        NumRevista->setText(number);
        DataRevista->setDate(date);
    };

    gazette::ReadOutcome outcome;
    {
        ui::BusyScope busy;
        setRunning(true);
        RegistrosLidos->setText(QStringLiteral("0"));
        ProgressBar1->setValue(0);
        ui::RedrawPace pace;
        outcome = gazette::LeRevista(*G.BackEndDatabase, request, [this, &pace](int done, int total) {
            if (!pace.due(done == total))
                return;
            ProgressBar1->setMax(total);
            ProgressBar1->setValue(done);
            RegistrosLidos->setText(QString::number(done));
            QCoreApplication::processEvents();
        });
        setRunning(false);
    }
    // The unzip warning is shown whatever the status, before the status is handled.
    if (!outcome.unzipWarning.isEmpty())
        ui::msgBox(outcome.unzipWarning);
    // A Declined read ends quietly, with no message.
    if (outcome.status == gazette::ReadStatus::Declined)
        return; // the user chose not to read it
    if (outcome.status != gazette::ReadStatus::Done) {
        // The previous issue is kept; the user may choose again or correct
        // the date.
        ui::messageService().show(outcome.message);
        return;
    }
    // The outcome's number, date and item count replace whatever issueKnown and the paced progress
    // last drew.
    NumRevista->setText(outcome.NumRevista);
    DataRevista->setDate(outcome.DataRevista);
    RegistrosLidos->setText(QString::number(outcome.items));
    ui::beep();
    ui::messageService().show(outcome.message);
    unload();
}

// Closing is refused only while m_running is set; the unload mode is not considered.
void frmDialogoLeitura::onQueryUnload(bool& cancel, ui::UnloadMode mode)
{
    Q_UNUSED(mode)
    if (m_running)
        cancel = true;
}

} // namespace orv
