/*
 * Runs the collision search of the issue read, from a yes/cancel dialog. The constructor builds
 * the DespPub choice, a bar with a percentage box, and read-only counters; yes calls
 * SimButton_Click and cancel unloads. SimButton_Click passes gazette::AtualizaColidencias a
 * request whose callbacks read DespPub and report each step. The step is stored in last and drawn
 * through showProgress when the redraw pace allows. When the search ends, the last step and the
 * outcome's totals are shown, a message follows, and the dialog unloads. m_running holds the
 * dialog open during the search.
 */
#include "gazette/frmDialogoAtualizaColid.h"

#include "gazette/BrowserParts.h"
#include "gazette/Collisions.h"
#include "platform/db/Database.h"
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
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace orv {

frmDialogoAtualizaColid::frmDialogoAtualizaColid(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmDialogoAtualizaColid"), parent), G(globals)
{
    const ui::FormFrame frame =
        ui::applyDialogLook(this, QStringLiteral("ORVANTIS - Sistema de Controle de Patentes"),
                            QStringLiteral("Atualização de Colidências"), QStringLiteral("Escritório"),
                            globals.OfficeName);
    Label1 = frame.heading;

    auto* layout = new QVBoxLayout(frame.panel);
    D = new QLabel(QStringLiteral("Atualiza Colidências ?"), frame.panel);
    D->setObjectName(QStringLiteral("D"));
    layout->addWidget(D);
    DespPub = new ui::CheckBox(QStringLiteral("DespPub"),
                               QStringLiteral("Incluir sómente Despachos 1.3 e os de Publicação (Família 3.x)"),
                               frame.panel);
    layout->addWidget(DespPub);
    layout->addWidget(new QLabel(QStringLiteral("Pesquisa de Colidências"), frame.panel));
    auto* bar = new QHBoxLayout;
    ProgressBar1 = new ui::ProgressBar(QStringLiteral("ProgressBar1"), frame.panel);
    ProgressBar1->setMax(100);
    Percent = new ui::TextBox(QStringLiteral("Percent"), frame.panel);
    Percent->setReadOnly(true);
    Percent->setAlignment(Qt::AlignCenter);
    bar->addWidget(ProgressBar1, 1);
    bar->addWidget(Percent);
    layout->addLayout(bar);

    auto* form = new QFormLayout;
    layout->addLayout(form);
    const auto box = [&](const char* name, const QString& label) {
        return gazette::addReadOnlyRow(form, frame.panel, QString::fromUtf8(name), label);
    };
    RegistrosProcessados = box("RegistrosProcessados", QStringLiteral("Processos Verificados :"));
    ColidenciasEncontradas = box("ColidenciasEncontradas", QStringLiteral("Colidências por Classificação :"));
    ColidGrupo = box("ColidGrupo", QStringLiteral("Colidências por Grupos/Palavras :"));

    const gazette::AnswerButtons answers = gazette::addAnswerButtons(layout, frame.panel, QStringLiteral("Cancelar"));
    SimButton = answers.yes;
    Cancelar = answers.no;

    connect(SimButton, &QAbstractButton::clicked, this, [this] { SimButton_Click(); });
    connect(Cancelar, &QAbstractButton::clicked, this, [this] { unload(); });
}

// Example: ordemProc 3 of 8 items gives share 0.375, a bar at 37.5, and the text "37,50%", using
// the Brazilian Portuguese decimal comma. With zero items the share is 0, so nothing is divided by
// zero. qBound keeps the bar within 0..100 even if ordemProc passes items.
void frmDialogoAtualizaColid::showProgress(int ordemProc, int items, int classRows, int groupRows)
{
    const double share = items > 0 ? double(ordemProc) / items : 0.0;
    RegistrosProcessados->setText(QString::number(ordemProc));
    ColidenciasEncontradas->setText(QString::number(classRows));
    ColidGrupo->setText(QString::number(groupRows));
    ProgressBar1->setValue(qBound(0.0, share * 100.0, 100.0));
    Percent->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(share * 100.0, 'f', 2) +
                     QLatin1Char('%'));
    // processEvents lets the counters repaint while the search runs on this thread.
    QCoreApplication::processEvents();
}

void frmDialogoAtualizaColid::SimButton_Click()
{
    gazette::CollisionRequest request;
    // The box is read each time the search calls this, not when the request is built; a checked
    // box has value 1.
    request.dispatchLimit = [this] { return DespPub->value() == 1; };
    ui::RedrawPace pace;
    // last keeps the most recent step even when the pace skipped drawing it, so the final step can
    // still be shown after the run.
    std::array<int, 4> last{};
    request.progress = [this, &pace, &last](int ordemProc, int items, int classRows, int groupRows) {
        last = {ordemProc, items, classRows, groupRows};
        if (pace.due(ordemProc == items))
            showProgress(ordemProc, items, classRows, groupRows);
    };
    // Zeros reset the counters, bar and "0,00%" before the run.
    showProgress(0, 0, 0, 0);

    // Nothing may start a second run or close the dialog under one.
    const auto running = [this](bool on) {
        m_running = on;
        SimButton->setEnabled(!on);
        Cancelar->setEnabled(!on);
    };
    gazette::CollisionOutcome outcome;
    try {
        ui::BusyScope busy;
        running(true);
        outcome = gazette::AtualizaColidencias(*G.BackEndDatabase, request);
        running(false);
    } catch (const db::DbError& e) {
        running(false);
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, gazette::collisionSearchTitle());
        return;
    }
    // When there is nothing to search, the user is told and the dialog stays open for another try.
    if (outcome.status == gazette::CollisionStatus::NothingToSearch) {
        ui::msgBox(gazette::nothingToSearchText(), ui::Buttons::Ok, ui::Icon::Exclamation,
                   gazette::collisionSearchTitle());
        return;
    }
    // last[1] is the item count. It is above zero only if the search reported at least one step.
    if (last[1] > 0)
        showProgress(last[0], last[1], last[2], last[3]); // the run's last step, had it not been drawn
    // The outcome's totals replace the counters drawn from the last reported step.
    ColidenciasEncontradas->setText(QString::number(outcome.classRows));
    ColidGrupo->setText(QString::number(outcome.groupRows));
    ui::beep();
    ui::msgBox(gazette::collisionEndText(), ui::Buttons::Ok, ui::Icon::Exclamation, gazette::collisionEndTitle());
    // The gazette menu that opened this dialog is behind it.
    unload();
}

// Closing is refused only while m_running is set; the unload mode is not considered.
void frmDialogoAtualizaColid::onQueryUnload(bool& cancel, ui::UnloadMode mode)
{
    Q_UNUSED(mode)
    if (m_running)
        cancel = true;
}

} // namespace orv
