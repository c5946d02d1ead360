/*
 * Builds a window with one control of each kind and connects each control's event to a lambda that
 * appends a fixed string to `log`, so tests can read which handlers fired and in what order. The
 * form's lifecycle overrides log the same way, and two of them also raise counters. The Codigo
 * validate handler copies `refuseCodigo` into its cancel flag, and onQueryUnload copies
 * `refuseUnload` into its own, so a test sets those fields before driving the action. Every
 * control sits in one QFormLayout built on the panel that applyFormLook returns.
 */
#include "TestWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv::test {

TestWindow::TestWindow(const QString& name)
    : ui::Form(name)
{
    // The form layout below is parented on `frame.panel`, so this call has to come before any
    // control is added.
    frame = ui::applyFormLook(this, {QStringLiteral("Label1"), QStringLiteral("Teste"),
                                     QStringLiteral("Label12"), QStringLiteral("Silva && Souza")});
    auto* form = new QFormLayout(frame.panel);
    Codigo = new ui::TextBox(QStringLiteral("Codigo"));
    Codigo->setMaxLength(5);
    form->addRow(QStringLiteral("Código :"), Codigo);
    Senha = new ui::TextBox(QStringLiteral("Senha"));
    form->addRow(QStringLiteral("Senha :"), Senha);
    // Two DataProc boxes, at indices 0 and 1, each on its own "Data :" row; the result of `add`
    // goes straight into the row.
    for (int i = 0; i < 2; ++i)
        form->addRow(QStringLiteral("Data :"), DataProc.add(i, new ui::TextBox));
    Terceiro = new ui::CheckBox(QStringLiteral("Terceiro"), QStringLiteral("Terceiro :"));
    form->addRow(Terceiro);
    Tipo = new ui::OptionGroup(this);
    auto* options = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        // The button is named from "Tipo" and its index and captioned "Tipo 0" to "Tipo 2".
        auto* b = new ui::OptionButton(ui::arrayName(QStringLiteral("Tipo"), i),
                                       QStringLiteral("Tipo %1").arg(i));
        Tipo->add(b, i);
        options->addWidget(b);
        // `i` is captured by value, so each button logs its own index, e.g. "Tipo(2)_Click".
        connect(b, &ui::OptionButton::clickEvent, this,
                [this, i] { log << QStringLiteral("Tipo(%1)_Click").arg(i); });
    }
    form->addRow(options);
    SSTab1 = new ui::TabControl(QStringLiteral("SSTab1"));
    SSTab1->addTab(new QWidget, QStringLiteral("Dados Gerais"));
    SSTab1->addTab(new QWidget, QStringLiteral("Classificação"));
    form->addRow(SSTab1);
    Salvar = new ui::PictureButton(QStringLiteral("Salvar"), QStringLiteral("Salvar Dados"),
                                   QStringLiteral("Salvar Dados"));
    NextProc = new ui::RepeatButton(QStringLiteral("NextProc"), QStringLiteral(">"),
                                    QStringLiteral("Próximo"), 50);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Salvar);
    buttons->addWidget(NextProc);
    form->addRow(buttons);

    // The log entry is written before `cancel` is set, so a refused check is still recorded.
    connect(Codigo, &ui::TextBox::validate, this, [this](bool& cancel) {
        log << QStringLiteral("Codigo_Validate");
        cancel = refuseCodigo;
    });
    connect(Codigo, &ui::TextBox::gotFocus, this, [this] { log << QStringLiteral("Codigo_GotFocus"); });
    connect(Senha, &ui::TextBox::gotFocus, this, [this] { log << QStringLiteral("Senha_GotFocus"); });
    // Logs the checkbox value as read when the click signal arrives.
    connect(Terceiro, &ui::CheckBox::clickEvent, this,
            [this] { log << QStringLiteral("Terceiro_Click=%1").arg(Terceiro->value()); });
    connect(Salvar, &QToolButton::clicked, this, [this] { log << QStringLiteral("Salvar_Click"); });
    connect(NextProc, &ui::RepeatButton::step, this, [this] { log << QStringLiteral("NextProc"); });
    connect(SSTab1, &ui::TabControl::dblClick, this, [this] { log << QStringLiteral("SSTab1_DblClick"); });
}

void TestWindow::onLoad()
{
    log << QStringLiteral("Load");
    Senha->setPasswordChar(QLatin1Char('*'));
}

void TestWindow::onActivate()
{
    ++activations;
    log << QStringLiteral("Activate");
}

void TestWindow::onQueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // The mode is logged as its integer, so tests compare against the enum's numeric value.
    log << QStringLiteral("QueryUnload(%1)").arg(int(mode));
    cancel = refuseUnload;
}

// The cancel flag is left untouched, so this handler never refuses the unload.
void TestWindow::onUnload(bool&) { log << QStringLiteral("Unload"); }

void TestWindow::onDeferredStart()
{
    ++deferredStarts;
    log << QStringLiteral("DeferredStart");
}

} // namespace orv::test
