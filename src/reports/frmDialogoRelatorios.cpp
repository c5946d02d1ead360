/*
 * Runs the dialog of reports on the patent gazette reading: five exclusive options in one group
 * choose a report, and the print button builds it and opens a modal preview. The issue heading is
 * read from the database first and passed to each report builder; only the two reports of own
 * processes also read the database. After each print the first option is chosen again, and a
 * database error is shown in a message box with nothing printed.
 */
#include "reports/frmDialogoRelatorios.h"

#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "reports/DialogButton.h"
#include "reports/GazetteReports.h"
#include "reports/PrintJob.h"
#include "startup/Globals.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

frmDialogoRelatorios::frmDialogoRelatorios(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmDialogoRelatorios"), parent), G(globals)
{
    ui::setFixedDialog(this, QStringLiteral("ORVANTIS - Sistema de Controle de Patentes"));
    ui::setBackground(this, ui::look::Background);
    auto* outer = new QVBoxLayout(this);
    auto* panel = new QFrame;
    ui::setBackground(panel, ui::look::InnerPanel);
    outer->addWidget(panel);
    auto* main = new QVBoxLayout(panel);
    Label1 = new QLabel(QStringLiteral("Relatórios da Leitura de Revistas de Patentes"));
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading(QStringLiteral("Arial"));
    heading.setPointSize(12);
    heading.setBold(true);
    Label1->setFont(heading);
    main->addWidget(Label1);

    auto* frame = new QGroupBox(QStringLiteral("Relatório a Imprimir"));
    QFont frameFont(QStringLiteral("MS Sans Serif"));
    frameFont.setPointSizeF(8.25);
    frameFont.setBold(true);
    frame->setFont(frameFont);
    auto* options = new QVBoxLayout(frame);
    // One group makes the five options exclusive; onActivate and each print tick Option1.
    auto* group = new ui::OptionGroup(this);
    const auto option = [&](const char* name, const QString& caption) {
        auto* o = new ui::OptionButton(QString::fromUtf8(name), caption);
        QFont plain = o->font(); // the frame's caption alone is bold
        plain.setBold(false);
        o->setFont(plain);
        group->add(o);
        options->addWidget(o);
        return o;
    };
    // The order of these calls is the order on screen, so the contracts option comes second,
    // between Option1 and Option2.
    Option1 = option("Option1", QStringLiteral("Minhas Patentes/Desenhos Publicadas"));
    Option4 = option("Option4", QStringLiteral("Meus Contratos/Programas Publicados"));
    Option2 = option("Option2", QStringLiteral("Colidências por Classificação"));
    Option3 = option("Option3", QStringLiteral("Colidências por Grupos/Palavras (com Resumo da Patente)"));
    Option5 = option("Option5", QStringLiteral("Colidências por Grupos/Palavras (sem Resumo da Patente)"));
    main->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    VisImp = reports::dialogButton(QStringLiteral("VisImp"), QStringLiteral("Imprimir"), QStringLiteral("Visualizar Impressão"),
                          QStyle::SP_FileDialogContentsView);
    Sair = reports::dialogButton(QStringLiteral("Sair"), QStringLiteral("Sair"), QStringLiteral("Sair"),
                        QStyle::SP_DialogCloseButton);
    buttons->addWidget(VisImp);
    buttons->addWidget(Sair);
    main->addLayout(buttons);
    // The window's own size, its border and title bar (about 16 by 40
    // pixels) left out. Asked of the panel: a fixed-border window takes the
    // size its layout asks for, not a minimum set on the window itself.
    const QMargins m = outer->contentsMargins();
    // For instance, with 9-pixel margins the panel is twips(7425) - 16 - 18 wide and twips(5880) -
    // 40 - 18 high.
    panel->setMinimumSize(ui::twips(7425) - 16 - m.left() - m.right(), ui::twips(5880) - 40 - m.top() - m.bottom());

    connect(VisImp, &QAbstractButton::clicked, this, [this] { VisImp_Click(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmDialogoRelatorios::onActivate()
{
    // Each activation starts on the first report, whatever was chosen before.
    Option1->setValue(true);
}

void frmDialogoRelatorios::VisImp_Click()
{
    db::Database& db = *G.BackEndDatabase;
    try {
        // Read before the option is looked at, so a failure here prints no report at all.
        const reports::IssueHeading issue = reports::issueHeading(db);
        reports::ReportJob job;
        if (Option1->value())
            job = reports::ownProcessesPublished(db, issue);
        else if (Option4->value())
            job = reports::ownContractsPublished(db, issue);
        else if (Option2->value())
            job = reports::collisionsByClassification(issue);
        else if (Option3->value() || Option5->value())
            job = reports::collisionsByGroup(issue, Option3->value());
        else
            return;
        // printJob's result is not checked, so Option1 is ticked again whether or not the preview
        // opened.
        reports::printJob(job, db, true);
        // Back from the modal preview, the first report is offered again.
        Option1->setValue(true);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
}

} // namespace orv
