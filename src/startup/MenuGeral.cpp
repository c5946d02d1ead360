/*
 * The main menu: a fixed grid of picture buttons, each opening a form looked up by name in the
 * form registry. A button is enabled only while its form is registered, and this is checked again
 * on load and on each activation. The exit button and the window's close box both end the run
 * through Globals::EndProgram. "Informações Gerais" counts the rows of five back-end registers and
 * shows them in one message.
 */
#include "startup/MenuGeral.h"

#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace orv {

namespace {

// tableExists is checked first, so a register missing from the database counts 0 instead of making
// the query fail. The name is put in double quotes, as the SQL identifier.
int countRows(db::Database& database, const QString& source)
{
    if (!database.tableExists(source))
        return 0;
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(source)).toInt();
}

} // namespace

// Needs BackEndDatabase open. Each count is assigned by field name, so the order of these calls
// does not matter.
RegisterCounts countRegisters(Globals& g)
{
    db::Database& database = *g.BackEndDatabase;
    RegisterCounts counts;
    counts.clients = countRows(database, QStringLiteral("QryClientes"));
    counts.holders = countRows(database, QStringLiteral("qryTitulares"));
    counts.patents = countRows(database, QStringLiteral("Patentes"));
    counts.designs = countRows(database, QStringLiteral("DesenhoIndustrial"));
    counts.histories = countRows(database, QStringLiteral("Histórico"));
    return counts;
}

QString registerCountsText(const RegisterCounts& c)
{
    // The placeholders follow the struct's order, not the order the counts were taken: holders is
    // counted second but fills %4. Lines are separated by CRLF.
    return QStringLiteral("Numero de Clientes Cadastrados = %1\r\n"
                          "Número de Patentes Cadastradas = %2\r\n"
                          "Número de Desenhos Cadastrados = %3\r\n"
                          "Número de Titulares Cadastrados = %4\r\n"
                          "Número de Históricos Cadastrados = %5")
        .arg(c.clients)
        .arg(c.patents)
        .arg(c.designs)
        .arg(c.holders)
        .arg(c.histories);
}

MenuGeral::MenuGeral(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("MenuGeral"), parent), m_globals(globals)
{
    setWindowTitle(QStringLiteral("Orvantis -Sistema de Controle de Patentes"));
    // The fixed-size hint, with no maximize button, keeps the grid at its built size.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    ui::FormLookSpec frameSpec;
    frameSpec.headingText = QStringLiteral("Menu Principal");
    frameSpec.officeLabelName = QStringLiteral("Label12");
    const ui::FormFrame frame = ui::applyFormLook(this, frameSpec);
    Label1 = frame.heading;
    Label12 = frame.office;

    auto* grid = new QGridLayout(frame.panel);
    QStyle* style = QApplication::style();
    // Every button gets the same 2055×1455-twip size at its grid cell. Command2 alone sits at row
    // 3, column 4, apart from the rest.
    auto button = [&](const char* name, const char* caption, QStyle::StandardPixmap icon, int row,
                      int column) {
        return ui::addMenuButton(grid, frame.panel, QString::fromUtf8(name), QString::fromUtf8(caption),
                                 style->standardIcon(icon), row, column,
                                 {QSize(ui::twips(2055), ui::twips(1455)), false});
    };
    Cadastros = button("Cadastros", "Cadastros", QStyle::SP_FileDialogDetailedView, 0, 0);
    LeituraRPI = button("LeituraRPI", "Leitura RPI", QStyle::SP_FileDialogContentsView, 0, 1);
    Relatórios = button("Relatórios", "Relatórios", QStyle::SP_FileIcon, 0, 2);
    Command1 = button("Command1", "Relatórios Especiais", QStyle::SP_FileLinkIcon, 0, 3);
    AgendaProvidencias = button("AgendaProvidencias", "Agenda Providências", QStyle::SP_FileDialogListView, 1, 0);
    AgendaPagamentos = button("AgendaPagamentos", "Agenda de Pagamentos", QStyle::SP_DialogApplyButton, 1, 1);
    FormsINPI = button("FormsINPI", "Formulários INPI e Cartas", QStyle::SP_FileDialogNewFolder, 1, 2);
    Utilitários = button("Utilitários", "Utilitários", QStyle::SP_DriveHDIcon, 1, 3);
    TrocaSenha = button("TrocaSenha", "Troca Senha", QStyle::SP_DialogResetButton, 2, 0);
    InfoGeral = button("InfoGeral", "Informações Gerais", QStyle::SP_MessageBoxInformation, 2, 1);
    Command3 = button("Command3", "Info sôbre", QStyle::SP_DialogHelpButton, 2, 2);
    Command2 = button("Command2", "Encerrar Programa", QStyle::SP_DialogCloseButton, 3, 4);

    // Pattern A hides the menu after the busy indicator is released. Pattern B (only "Relatórios
    // Especiais") hides it while the indicator is still on.
    connect(Cadastros, &QAbstractButton::clicked, this, [this] { open(QStringLiteral("frmMenuCadastros"), Pattern::A); });
    connect(LeituraRPI, &QAbstractButton::clicked, this, [this] { open(QStringLiteral("frmMenuLeitura"), Pattern::A); });
    connect(Relatórios, &QAbstractButton::clicked, this, [this] { open(QStringLiteral("frmDialogoListagens"), Pattern::A); });
    connect(Command1, &QAbstractButton::clicked, this, [this] { open(QStringLiteral("frmRelatorios"), Pattern::B); });
    connect(AgendaProvidencias, &QAbstractButton::clicked, this, [this] { open(QStringLiteral("frmAgenda"), Pattern::A); });
    connect(AgendaPagamentos, &QAbstractButton::clicked, this, [this] { open(QStringLiteral("frmAgendaPagamentos"), Pattern::A); });
    connect(FormsINPI, &QAbstractButton::clicked, this, [this] { open(QStringLiteral("frmMenuCartas"), Pattern::A); });
    connect(Utilitários, &QAbstractButton::clicked, this, [this] {
        // CheckMasterRight shows its own refusal message, so a refused click just leaves the menu
        // as it is.
        if (m_globals.CheckMasterRight(QStringLiteral("Menu Utilitários")))
            open(QStringLiteral("frmMenuUtilitários"), Pattern::A);
    });
    connect(TrocaSenha, &QAbstractButton::clicked, this, [this] { openModal(QStringLiteral("frmTrocaSenha")); });
    connect(InfoGeral, &QAbstractButton::clicked, this, [this] { InfoGeral_Click(); });
    connect(Command3, &QAbstractButton::clicked, this, [this] { openModal(QStringLiteral("frmAbout")); });
    connect(Command2, &QAbstractButton::clicked, this, [this] { m_globals.EndProgram(); });
}

void MenuGeral::onLoad()
{
    Label12->setText(ui::officeNameText(m_globals.OfficeName));
    enableButtons();
}

void MenuGeral::onActivate()
{
    // A window built since the last visit may now be registered.
    enableButtons();
}

void MenuGeral::enableButtons()
{
    // InfoGeral and Command2 open no registered form, so they are missing from this list and stay
    // enabled.
    const std::pair<QWidget*, const char*> targets[] = {
        {Cadastros, "frmMenuCadastros"},     {LeituraRPI, "frmMenuLeitura"},
        {Relatórios, "frmDialogoListagens"}, {Command1, "frmRelatorios"},
        {AgendaProvidencias, "frmAgenda"},   {AgendaPagamentos, "frmAgendaPagamentos"},
        {FormsINPI, "frmMenuCartas"},        {Utilitários, "frmMenuUtilitários"},
        {TrocaSenha, "frmTrocaSenha"},       {Command3, "frmAbout"},
    };
    for (const auto& [button, form] : targets)
        ui::enableIfRegistered(button, QString::fromUtf8(form));
}

void MenuGeral::onQueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // The unload is never cancelled. Any unload other than the close box leaves the program
    // running.
    Q_UNUSED(cancel)
    // The menu's close box ends the program, as its exit button does;
    // otherwise the hidden login window would keep it running unseen.
    if (mode == ui::UnloadMode::CloseBox)
        m_globals.EndProgram();
}

void MenuGeral::open(const QString& formName, Pattern pattern)
{
    // If the form is not registered, the method returns inside the busy scope, before any hide, so
    // the menu stays visible.
    ui::Form* target = nullptr;
    {
        ui::BusyScope busy;
        target = ui::FormRegistry::instance().form(formName);
        if (!target)
            return;
        target->showModeless();
        if (pattern == Pattern::B)
            hide();
    }
    if (pattern == Pattern::A)
        hide();
}

void MenuGeral::openModal(const QString& formName)
{
    // A modal form leaves the menu shown. An unregistered name does nothing.
    if (ui::Form* target = ui::FormRegistry::instance().form(formName))
        target->showModal();
}

void MenuGeral::InfoGeral_Click()
{
    // A DbError while counting becomes a critical message with the error text, so it does not
    // leave the click handler.
    try {
        ui::msgBox(registerCountsText(countRegisters(m_globals)), ui::Buttons::Ok, ui::Icon::Information);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível contar os registros:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
    }
}

} // namespace orv
