/*
 * Runs the registration update for the current issue from a yes/no dialog. The constructor builds
 * read-only boxes for the issue number, date and processed count, a progress bar, and the two
 * answer buttons: yes calls SimButton_Click and no unloads the dialog. SimButton_Click reads the
 * current issue and shows it. It then passes gazette::AtualizaCadastros a request whose callbacks
 * ask the user to confirm a reapply and redraw the progress. While the run is going, m_running is
 * set, and onQueryUnload uses it to refuse to close the dialog.
 */
#include "gazette/frmDialogoAtualizaCadastro.h"

#include "gazette/ApplyDispatches.h"
#include "gazette/BrowserParts.h"
#include "platform/db/Database.h"
#include "platform/text/Dates.h"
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
#include <QVBoxLayout>

#include <exception>

namespace orv {

frmDialogoAtualizaCadastro::frmDialogoAtualizaCadastro(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmDialogoAtualizaCadastro"), parent), G(globals)
{
    const ui::FormFrame frame =
        ui::applyDialogLook(this, QStringLiteral("ORVANTIS -Sistema de Controle de Patentes"),
                            QStringLiteral("Atualização de Cadastros"), QStringLiteral("Escritório"),
                            globals.OfficeName);
    Label1 = frame.heading;

    auto* layout = new QVBoxLayout(frame.panel);
    D = new QLabel(QStringLiteral("Atualiza Cadastros ?"), frame.panel);
    D->setObjectName(QStringLiteral("D"));
    layout->addWidget(D);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    const auto box = [&](const char* name, const QString& label) {
        return gazette::addReadOnlyRow(form, frame.panel, QString::fromUtf8(name), label);
    };
    NumRevista = box("NumRevista", QStringLiteral("Número da Revista :"));
    DataRevista = box("DataRevista", QStringLiteral("Data da Revista :"));
    RegistrosAtualizados = box("RegistrosAtualizados", QStringLiteral("ProcessosAtualizados :"));
    ProgressBar1 = new ui::ProgressBar(QStringLiteral("ProgressBar1"), frame.panel);
    layout->addWidget(ProgressBar1);

    const gazette::AnswerButtons answers = gazette::addAnswerButtons(layout, frame.panel, QStringLiteral("NoButton"));
    SimButton = answers.yes;
    NoButton = answers.no;

    connect(SimButton, &QAbstractButton::clicked, this, [this] { SimButton_Click(); });
    connect(NoButton, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmDialogoAtualizaCadastro::SimButton_Click()
{
    // The back-end pointer is dereferenced without a check, so it must already be open when yes is
    // clicked.
    db::Database& backEnd = *G.BackEndDatabase;
    std::optional<gazette::CurrentIssue> issue;
    // A database error while reading the issue ends the click before anything is applied; the
    // error text is shown under the apply title.
    try {
        issue = gazette::currentIssue(backEnd);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, gazette::applyTitle());
        return;
    }
    // With no current issue, the boxes keep what they showed, but the run below is still
    // requested; its status decides what follows.
    if (issue) {
        // mid(1) drops the first character of the stored number, so a five-character value shows
        // as its last four.
        NumRevista->setText(issue->NumRevista.mid(1));
        DataRevista->setText(text::formatDate(issue->DataRevista));
        RegistrosAtualizados->setText(QStringLiteral("0"));
        ProgressBar1->setValue(0);
    }

    gazette::ApplyRequest request;
    request.editRight = G.rights.edit;
    request.confirmReapply = [](const ui::Message& question) {
        return ui::messageService().show(question) == ui::Answer::Yes;
    };
    ui::RedrawPace pace;
    // pace.due is told whether this is the last item (done == total). When it answers false, the
    // bar and count stay as last drawn. processEvents lets the window repaint during the run,
    // which is why the buttons are disabled and closing is refused meanwhile.
    request.progress = [this, &pace](int done, int total) {
        if (!pace.due(done == total))
            return;
        // The maximum is set on every drawn step because the total is known only from the
        // callback.
        ProgressBar1->setMax(total);
        ProgressBar1->setValue(done);
        RegistrosAtualizados->setText(QString::number(done));
        QCoreApplication::processEvents();
    };
    gazette::ApplyOutcome outcome;
    try {
        ui::BusyScope busy;
        // Nothing may start a second run or close the dialog under one; the
        // dialog is given back whatever ends the run.
        struct Running {
            frmDialogoAtualizaCadastro* d;
            // The constructor disables both buttons and the destructor enables them again. The
            // destructor also runs while an exception unwinds, before the catch below shows its
            // message.
            explicit Running(frmDialogoAtualizaCadastro* dialog) : d(dialog) { set(true); }
            ~Running() { set(false); }
            void set(bool running)
            {
                d->m_running = running;
                d->SimButton->setEnabled(!running);
                d->NoButton->setEnabled(!running);
            }
        } running(this);
        // BusyScope and Running both end at the close of this try block, so no message box below
        // appears while the dialog is locked.
        outcome = gazette::AtualizaCadastros(backEnd, request);
    } catch (const std::exception& e) {
        // The run's transaction was rolled back as the failure left it.
        ui::msgBox(QStringLiteral("A Atualização de Cadastros não pôde ser feita: %1\nNenhum cadastro foi alterado.")
                       .arg(QString::fromLocal8Bit(e.what())),
                   ui::Buttons::Ok, ui::Icon::Critical, gazette::applyTitle());
        return;
    }
    // Only a Done outcome writes outcome.applied into the count, replacing whatever the paced
    // progress last drew.
    if (outcome.status == gazette::ApplyStatus::Done) {
        RegistrosAtualizados->setText(QString::number(outcome.applied));
        ui::beep();
    }
    // A Declined outcome shows no message.
    if (outcome.status != gazette::ApplyStatus::Declined)
        ui::messageService().show(outcome.message);
    // Without an issue there was nothing to run: the dialog stays.
    if (outcome.status != gazette::ApplyStatus::NoIssue)
        unload();
}

// Closing is refused only while m_running is set; the unload mode is not considered.
void frmDialogoAtualizaCadastro::onQueryUnload(bool& cancel, ui::UnloadMode mode)
{
    Q_UNUSED(mode)
    if (m_running)
        cancel = true;
}

} // namespace orv
