/*
 * Builds the fixed About dialog. The shared form frame supplies the heading and the panel, and the
 * office label is hidden. A vertical layout on the panel stacks the title, the shared version text
 * and an OK button pushed to the bottom right. OK, or Esc through it, unloads the form.
 */
#include "startup/frmAbout.h"

#include "platform/ui/FormLook.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace orv {

frmAbout::frmAbout(QWidget* parent) : ui::Form(QStringLiteral("frmAbout"), parent)
{
    ui::setFixedDialog(this, QStringLiteral("Orvantis -Sistema de Controle de Patentes"));

    ui::FormLookSpec frameSpec;
    frameSpec.headingText = QStringLiteral("Informações sôbre o Orvantis");
    const ui::FormFrame frame = ui::applyFormLook(this, frameSpec);
    // The frame's heading label is kept under this name so other code can reach it as a member.
    Label1 = frame.heading;
    frame.office->hide();

    auto* layout = new QVBoxLayout(frame.panel);
    lblTitle = new QLabel(QStringLiteral("Orvantis - Sistema de Controle de Patentes"), frame.panel);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    // The title is four points larger than the label's default font, and bold.
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    // The same constant fills the login window's version label, so both windows always show one
    // text.
    lblVersion = new QLabel(AboutVersionText, frame.panel);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setStyleSheet(QStringLiteral("color: blue;"));
    cmdOK = new QPushButton(QStringLiteral("OK"), frame.panel);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter as well as by a click.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    layout->addWidget(lblTitle);
    layout->addWidget(lblVersion);
    layout->addStretch(1);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);

    // OK is also the cancel button: Esc presses it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, cmdOK, &QPushButton::click);
    // Esc reaches this slot too, because its shortcut calls click(), so every way out runs the
    // same unload.
    connect(cmdOK, &QPushButton::clicked, this, [this] { unload(); });
}

} // namespace orv
