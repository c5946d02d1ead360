/*
 * Drives the report windows as a user would: the listings dialog frmDialogoListagens, the special
 * listings window frmRelatorios, and the gazette reports dialog frmDialogoRelatorios reached from
 * frmMenuLeitura, together with the previews they open. ReportsWindowTest fills a small back-end
 * with three parties, three processes and their history, registers the report forms, and adds a
 * bare MenuGeral form that the windows show again when they close. Tests read what a preview laid
 * out through printed(), which gathers the text of every item on every page. RealBusyBoxSeen,
 * SaveDialogNaming and PrintDialogToFile each replace a process-wide service or hook for their
 * lifetime and put one back in their destructor, so they are only ever made inside a scope of a
 * single test.
 */
#include "PartiesFixture.h"

#include "gazette/GazetteForms.h"
#include "gazette/frmMenuLeitura.h"
#include "platform/report/ReportLaunch.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FormLook.h"
#include "reports/ReportForms.h"
#include "reports/frmDialogoListagens.h"
#include "reports/frmDialogoRelatorios.h"
#include "reports/frmRelatorios.h"
#include "platform/ui/ProgressService.h"
#include "platform/ui/Services.h"
#include "support/OpenWindow.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// The real busy box, shown at its task's first step (a print of a few
// pages ends before the box's usual delay), and what it was over then.
class RealBusyBoxSeen final : public ui::ProgressService {
public:
    // One sighting of a shown progress box, recorded the first time the box advances.
    struct Seen {
        QPointer<QWidget> owner; // the window it belongs to
        // Frame geometry, title bar included, so it can be compared with a window's frame centre.
        QRect placed;
    };

    // Keeps the installed service for the destructor, clears it so that progressService() gives
    // the service used when none is set, takes that as m_real, and only then installs itself; the
    // order matters, because reading m_real after installing this would make every box wrap
    // itself.
    RealBusyBoxSeen() : m_replaced(&ui::progressService())
    {
        ui::setProgressService(nullptr);
        m_real = &ui::progressService();
        ui::setProgressService(this);
    }
    // Restores the service that was installed before, not m_real.
    ~RealBusyBoxSeen() override { ui::setProgressService(m_replaced); }
    RealBusyBoxSeen(const RealBusyBoxSeen&) = delete;
    RealBusyBoxSeen& operator=(const RealBusyBoxSeen&) = delete;

    using ui::ProgressService::start;
    // Passes a zero delay to the real service, so the box shows at once even for a print that ends
    // within the usual delay, and wraps each box so its first advance is recorded into seen.
    std::unique_ptr<ui::ProgressBox> start(const QString& title, std::chrono::milliseconds,
                                           QWidget* owner) override
    {
        return std::make_unique<Box>(m_real->start(title, std::chrono::milliseconds(0), owner), seen);
    }
    // Waiting is passed straight through, untouched.
    void waitFor(const ui::WaitRequest& request, ui::PendingWork& work) override { m_real->waitFor(request, work); }

    std::vector<Seen> seen;

private:
    class Box final : public ui::ProgressBox {
    public:
        Box(std::unique_ptr<ui::ProgressBox> real, std::vector<Seen>& seen) : m_real(std::move(real)), m_seen(seen) {}
        // Advances the real box first, so it is shown before the search; only on a box's first
        // advance are the visible top-level widgets named "ProgressBox" recorded with their parent
        // and frame.
        bool advance(const QString& done) override
        {
            const bool goOn = m_real->advance(done);
            if (!m_looked) {
                m_looked = true;
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (w->objectName() == QStringLiteral("ProgressBox") && w->isVisible())
                        m_seen.push_back({w->parentWidget(), w->frameGeometry()});
                }
            }
            return goOn;
        }

    private:
        std::unique_ptr<ui::ProgressBox> m_real;
        // Refers to the owner's vector, so a Box must not outlive the RealBusyBoxSeen that made
        // it.
        std::vector<Seen>& m_seen;
        bool m_looked = false;
    };

    ui::ProgressService* m_replaced;
    ui::ProgressService* m_real = nullptr;
};

// A real modal dialog over `parent`, closed by OK once it shows, as the
// user closes the file or print dialog.
bool dialogClosedByOk(QWidget* parent, const QString& title)
{
    // Giving the dialog a parent makes it modal over that window, as the program's file and print
    // dialogs are.
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    // The timer belongs to the dialog and fires inside exec()'s event loop, 50 ms after the call.
    QTimer::singleShot(50, &dialog, &QDialog::accept);
    return dialog.exec() == QDialog::Accepted;
}

// The save dialog, a real modal dialog over the active window (as the
// program's own is) that names `path`, for the life of the object.
class SaveDialogNaming final : public ui::DialogService {
public:
    // Installs itself at once; the destructor puts back the scripted service passed in, not
    // whatever was installed at construction.
    SaveDialogNaming(ui::DialogService& scripted, const QString& path) : m_scripted(scripted), m_path(path)
    {
        ui::setDialogService(this);
    }
    ~SaveDialogNaming() override { ui::setDialogService(&m_scripted); }
    SaveDialogNaming(const SaveDialogNaming&) = delete;
    SaveDialogNaming& operator=(const SaveDialogNaming&) = delete;

    QString saveFile(const ui::FileRequest& request) override
    {
        // Named after whichever window is active at that moment; an empty string means the dialog
        // was not accepted.
        return dialogClosedByOk(QApplication::activeWindow(), request.title) ? m_path : QString();
    }
    // Other requests answer as if cancelled.
    std::optional<QString> inputBox(const ui::InputRequest&) override { return std::nullopt; }
    QString openFile(const ui::FileRequest&) override { return {}; }
    QString pickFolder(const ui::FolderRequest&) override { return {}; }

private:
    ui::DialogService& m_scripted;
    QString m_path;
};

// The print dialog, a real modal dialog over the window that prints; the
// pages go to `path` as PDF.
struct PrintDialogToFile {
    explicit PrintDialogToFile(const QString& path)
    {
        // The hook takes the place of the print dialog: after OK the printer is switched to PDF
        // output into path, so printing leaves a file the test can find.
        report::setPrintDialogHook([path](QPrinter& printer, int, QWidget* parent) {
            if (!dialogClosedByOk(parent, QStringLiteral("Imprimir")))
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
    }
    // An empty function clears the hook.
    ~PrintDialogToFile() { report::setPrintDialogHook({}); }
    PrintDialogToFile(const PrintDialogToFile&) = delete;
    PrintDialogToFile& operator=(const PrintDialogToFile&) = delete;
};

class ReportsWindowTest : public PartiesTest {
protected:
    void SetUp() override
    {
        PartiesTest::SetUp();
        // When the base setup failed fatally, nothing else is prepared.
        if (HasFatalFailure())
            return;
        registerReportForms(*g);
        menu = new ui::Form("MenuGeral");
        // The factory hands back the same menu object every time; asking for the form once right
        // after puts it in the registry before any window looks for it.
        ui::FormRegistry::instance().registerForm("MenuGeral", [this] { return menu; });
        ui::FormRegistry::instance().form("MenuGeral");
        addParty(1, 0, "ACME LTDA");
        addParty(2, 0, "BETA S.A.");
        addParty(0, 5001, "TITULAR UM", "S");
        // PI 0300002-1 is active for client 1 with holder 5001; PI 0100001-3 is client 1's
        // inactive patent with no holder; DI 0400004-5 is client 2's design with holder 5001.
        process("PI 0300002-1", true, 1, 5001, false);
        process("PI 0100001-3", true, 1, 0, true);
        process("DI 0400004-5", false, 2, 5001, false);
        history("PI 0300002-1", "2012-03-04", "publicado");
        history("PI 0100001-3", "2011-11-11", "exigência");
        history("DI 0400004-5", "2009-09-09", "concedido");
    }
    // Previews stay open after their dialog closes, so each one the tests can open is unloaded by
    // name before the registry is reset.
    void TearDown() override
    {
        for (const char* name : {"rptCliente", "rptAndamentoPatentes", "RptPatentes", "RptProcessos",
                                 "rptClientesPatentes", "rptClientesDesenhos"}) {
            if (report::ReportPreview* p = report::openPreview(QString::fromUtf8(name)))
                p->unload();
        }
        ui::FormRegistry::instance().reset();
        PartiesTest::TearDown();
    }

    // Writes the shared PatentesDesenhos row, then the patent or design row; the design row has no
    // processo_desativo column, so for designs inactive reaches PatentesDesenhos only.
    void process(const QString& key, bool patent, int client, int holder, bool inactive)
    {
        db().execute("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, Código_Cliente, "
                     "processo_desativo) VALUES (?, ?, ?, ?, ?)",
                     {key, patent, !patent, client, inactive});
        if (patent)
            db().execute("INSERT INTO Patentes (nat_número_patente, Código_Cliente, Código_Titular, processo_desativo, "
                         "Tipo_Patente) VALUES (?, ?, ?, ?, 'PI')",
                         {key, client, holder, inactive});
        else
            db().execute("INSERT INTO DesenhoIndustrial (nat_número_desenho, Código_Cliente, Código_Titular, "
                         "Tipo_Desenho) VALUES (?, ?, ?, 'PED')",
                         {key, client, holder});
    }
    void history(const QString& key, const QString& date, const QString& action)
    {
        db().execute("INSERT INTO Histórico (nat_número_patente, Data, Providência) VALUES (?, ?, ?)",
                     {key, date, action});
    }

    template <class Window> Window* open(const QString& name)
    {
        return test::openModeless<Window>(name, services);
    }
    // Returns every item text on every page of the named preview; with no preview open it returns
    // the single "<no preview>", so contains() checks fail instead of touching a null pointer.
    static QStringList printed(const QString& report)
    {
        report::ReportPreview* preview = report::openPreview(report);
        if (!preview)
            return {QStringLiteral("<no preview>")};
        QStringList out;
        for (const report::Page& page : preview->document().pages) {
            for (const report::Item& item : page.items)
                out << item.text();
        }
        return out;
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // isHidden reports the widget's own hide state even when its window is not on screen, unlike
    // isVisible.
    static bool shown(QWidget* w) { return !w->isHidden(); }

    ui::Form* menu = nullptr;
};

// The dialog opens on the clients' report with the first option of each group set, TipoLista 1,
// and the office name filled in.
TEST_F(ReportsWindowTest, TheListingsDialogOpensOnTheClientsProcessesAndPrintsTheChosenClient)
{
    auto* w = open<frmDialogoListagens>("frmDialogoListagens");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Option1[0]->value());
    EXPECT_TRUE(w->Option2[0]->value() && w->Option3[0]->value() && w->Option4[0]->value() && w->Option5[0]->value());
    EXPECT_EQ(w->TipoLista, 1);
    EXPECT_EQ(w->LblChoice->text(), "Selecione o nome do Cliente :");
    EXPECT_FALSE(w->Escritório->text().isEmpty());

    // Nothing chosen: nothing prints, nothing is said.
    click(w->VisImp);
    EXPECT_FALSE(report::openPreview("rptCliente"));
    EXPECT_TRUE(services.messages().empty());

    // A name typed that is no client's prints nothing either.
    w->Selec_Nome->setText("ACME");
    click(w->VisImp);
    EXPECT_FALSE(report::openPreview("rptCliente"));

    w->Selec_Nome->setText("ACME LTDA");
    // A full client name binds that client's code, here "1".
    EXPECT_EQ(w->Selec_Nome->boundText(), "1");
    w->Option5[1]->setValue(true); // active processes only
    click(w->VisImp);
    const QStringList pages = printed("rptCliente");
    // The heading joins the client line and the filter line with "\n"; its wording follows the
    // options chosen.
    EXPECT_TRUE(pages.contains("Cliente :  ACME LTDA\nPatentes e Desenhos Próprios e de Terceiros, Ativos , "
                               "Nacionais e Estrangeiros"))
        << pages.join('|').toStdString();
    EXPECT_TRUE(pages.contains("PI 0300002-1"));
    EXPECT_TRUE(pages.contains("TITULAR UM"));
    EXPECT_FALSE(pages.contains("PI 0100001-3")); // deactivated
    EXPECT_TRUE(services.messages().empty());
    // The dialog stays usable beside its preview.
    EXPECT_TRUE(w->isVisible());

    if (qEnvironmentVariableIsSet("ORV_SCREENSHOTS"))
        w->grab().save(qEnvironmentVariable("ORV_SCREENSHOTS") + "/frmDialogoListagens.png");
}

// A listing reads the back-end when it prints: what another workstation
// wrote since the dialog opened is in it.
TEST_F(ReportsWindowTest, AListingPrintsWhatAnotherWorkstationWroteSinceTheDialogOpened)
{
    auto* w = open<frmDialogoListagens>("frmDialogoListagens");
    ASSERT_TRUE(w);
    w->Selec_Nome->setText("ACME LTDA");
    w->Option5[1]->setValue(true); // active only
    otherStation("UPDATE PatentesDesenhos SET processo_desativo = 1 WHERE num_patente_desenho = 'PI 0300002-1'; "
                 "UPDATE PatentesDesenhos SET processo_desativo = 0 WHERE num_patente_desenho = 'PI 0100001-3'; "
                 "UPDATE Clientes SET Nome_Cliente = 'ACME NOVA' WHERE Código_Cliente = 1");
    click(w->VisImp);
    const QStringList pages = printed("rptCliente");
    EXPECT_TRUE(pages.contains("PI 0100001-3")) << pages.join('|').toStdString();
    EXPECT_TRUE(pages.contains("ACME NOVA"));
    EXPECT_FALSE(pages.contains("PI 0300002-1"));
    EXPECT_TRUE(services.messages().empty());
}

// A back-end the listing cannot read is told in a box; no preview opens.
TEST_F(ReportsWindowTest, AFailedReadIsToldAndOpensNoPreview)
{
    auto* w = open<frmDialogoListagens>("frmDialogoListagens");
    ASSERT_TRUE(w);
    w->Selec_Nome->setText("ACME LTDA");
    // Dropping the view makes the listing's read fail; exactly one Critical message follows, and
    // the dialog stays with its choice.
    db().execute("DROP VIEW QryProcessos");
    click(w->VisImp);
    EXPECT_FALSE(report::openPreview("rptCliente"));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Option1[0]->value());
}

TEST_F(ReportsWindowTest, AGeneralListingHidesTheFiltersAndAProcessKindBringsThemBack)
{
    auto* w = open<frmDialogoListagens>("frmDialogoListagens");
    ASSERT_TRUE(w);
    // Option4[1] switches the name list to holders, so TipoLista becomes 2.
    w->Option4[1]->setValue(true); // holders
    EXPECT_EQ(w->TipoLista, 2);
    // Option1[8] makes TipoLista 4, clears Option1[0], and hides the name list and every frame
    // except Frame6.
    w->Option1[8]->setValue(true);
    EXPECT_EQ(w->TipoLista, 4);
    EXPECT_FALSE(w->Option1[0]->value());
    EXPECT_FALSE(shown(w->Selec_Nome) || shown(w->Frame2) || shown(w->Frame4) || shown(w->Frame5));
    EXPECT_TRUE(shown(w->Frame6));
    // Inactive only, so RptPatentes lists PI 0100001-3 and leaves out the active PI 0300002-1.
    w->Option5[2]->setValue(true); // inactive only
    click(w->VisImp);
    QStringList pages = printed("RptPatentes");
    EXPECT_TRUE(pages.contains("PI 0100001-3"));
    EXPECT_FALSE(pages.contains("PI 0300002-1"));

    w->Option1[6]->setValue(true);
    EXPECT_FALSE(shown(w->Frame6));

    // Back to a party report: every frame, "Cliente" and the clients list.
    w->Option1[0]->setValue(true);
    EXPECT_FALSE(w->Option1[6]->value());
    EXPECT_TRUE(shown(w->Selec_Nome) && shown(w->Frame2) && shown(w->Frame4) && shown(w->Frame5) && shown(w->Frame6));
    EXPECT_TRUE(w->Option4[0]->value());
    EXPECT_EQ(w->TipoLista, 1);
    EXPECT_EQ(w->LblChoice->text(), "Selecione o nome do Cliente :");
    w->Selec_Nome->setText("BETA S.A.");
    // BETA S.A. binds client code "2".
    EXPECT_EQ(w->Selec_Nome->boundText(), "2");
}

// Choosing a report kind hides frames but moves nothing: the buttons stay
// where the user's next click goes, and the dialog keeps its size.
TEST_F(ReportsWindowTest, ChoosingAReportKindMovesNoButtonAndKeepsTheDialogsSize)
{
    auto* w = open<frmDialogoListagens>("frmDialogoListagens");
    ASSERT_TRUE(w);
    // Positions are taken in the dialog's own coordinates before any change, then compared after
    // each kind.
    const QSize size = w->size();
    const QPoint print = w->VisImp->mapTo(w, QPoint());
    const QPoint exit = w->Sair->mapTo(w, QPoint());
    const QPoint list = w->Selec_Nome->mapTo(w, QPoint());
    for (int kind : {2, 8, 6, 4, 1, 0}) {
        SCOPED_TRACE(kind);
        w->Option1[kind]->setValue(true);
        // Processes pending events so any layout change has run before anything is measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(w->size(), size);
        EXPECT_EQ(w->VisImp->mapTo(w, QPoint()), print);
        EXPECT_EQ(w->Sair->mapTo(w, QPoint()), exit);
        EXPECT_EQ(w->Selec_Nome->mapTo(w, QPoint()), list);
    }
}

// The gazette reports' dialog has a fixed size of its own (7425 × 5880
// twips outside), its border and title bar left out.
TEST_F(ReportsWindowTest, TheGazetteReportsDialogHasItsOwnSize)
{
    auto* w = open<frmDialogoRelatorios>("frmDialogoRelatorios");
    ASSERT_TRUE(w);
    // ui::twips turns the outside size into pixels, and the 16 and 40 are taken off for the border
    // and title bar, as the note above says.
    EXPECT_EQ(w->size(), QSize(ui::twips(7425) - 16, ui::twips(5880) - 40));
}

TEST_F(ReportsWindowTest, AfterAGeneralListingOnePatentsProgressIsPrinted)
{
    auto* w = open<frmDialogoListagens>("frmDialogoListagens");
    ASSERT_TRUE(w);
    // Choosing 8 and then 2 leaves only 2 set; TipoLista becomes 0 and the label asks for a patent
    // number.
    w->Option1[8]->setValue(true);
    w->Option1[2]->setValue(true);
    EXPECT_EQ(w->TipoLista, 0);
    EXPECT_FALSE(w->Option1[8]->value());
    EXPECT_EQ(w->LblChoice->text(), "Selecione o número da Patente :");
    EXPECT_FALSE(shown(w->Frame5) || shown(w->Frame2) || shown(w->Frame6) || shown(w->Frame4));
    w->Selec_Nome->setText("PI 0300002-1");
    click(w->VisImp);
    // A patent's progress opens rptAndamentoPatentes, not the general listing RptPatentes.
    EXPECT_FALSE(report::openPreview("RptPatentes"));
    const QStringList pages = printed("rptAndamentoPatentes");
    EXPECT_TRUE(pages.contains("Andamento Patente :  PI 0300002-1")) << pages.join('|').toStdString();
    EXPECT_EQ(report::openPreview("rptAndamentoPatentes")->windowTitle(), "Andamento Patente :  PI 0300002-1");
    // The date 2012-03-04 prints as 04/03/2012; "exigência" belongs to the other patent's history.
    EXPECT_TRUE(pages.contains("04/03/2012"));
    EXPECT_FALSE(pages.contains("exigência"));

    // The designs' numbers: every process that is no patent.
    w->Option1[4]->setValue(true);
    w->Selec_Nome->setText("PI 0300002-1");
    EXPECT_LT(w->Selec_Nome->matchedRow(), 0);
    w->Selec_Nome->setText("DI 0400004-5");
    EXPECT_GE(w->Selec_Nome->matchedRow(), 0);
}

TEST_F(ReportsWindowTest, TheHoldersListStaysForTheProgressOfAHoldersPatents)
{
    auto* w = open<frmDialogoListagens>("frmDialogoListagens");
    ASSERT_TRUE(w);
    w->Option4[1]->setValue(true);
    EXPECT_EQ(w->LblChoice->text(), "Selecione o nome do Titular :");
    // Switching to a patents' progress keeps the holders list, so TipoLista stays 2.
    w->Option1[1]->setValue(true);
    EXPECT_EQ(w->TipoLista, 2);
    w->Selec_Nome->setText("TITULAR UM");
    EXPECT_EQ(w->Selec_Nome->boundText(), "5001");
    click(w->VisImp);
    const QStringList pages = printed("rptAndamentoPatentes");
    EXPECT_TRUE(pages.contains("Titular :  TITULAR UM\nPatentes Próprias e de Terceiros, Ativas e Inativas - Patentes "
                               "Nacionais e Estrangeiras"))
        << pages.join('|').toStdString();
    EXPECT_TRUE(pages.contains("PI 0300002-1"));
    EXPECT_FALSE(pages.contains("PI 0100001-3"));

    // Delete empties the name; printing then does nothing.
    report::openPreview("rptAndamentoPatentes")->unload();
    w->Selec_Nome->setFocus();
    QTest::keyClick(w->Selec_Nome, Qt::Key_Delete);
    // Delete empties the text and binds "0", which makes the next print do nothing.
    EXPECT_TRUE(w->Selec_Nome->text().isEmpty());
    EXPECT_EQ(w->Selec_Nome->boundText(), "0");
    click(w->VisImp);
    EXPECT_FALSE(report::openPreview("rptAndamentoPatentes"));
}

TEST_F(ReportsWindowTest, ComingBackFromAPreviewRestoresTheFirstChoicesAndSairShowsTheMenu)
{
    auto* w = open<frmDialogoListagens>("frmDialogoListagens");
    ASSERT_TRUE(w);
    // Hidden, so the later isVisible check shows that Sair brought the menu back.
    menu->hide();
    w->Option2[2]->setValue(true);
    w->Option3[1]->setValue(true);
    w->Option5[1]->setValue(true);
    w->Option1[6]->setValue(true);
    click(w->VisImp);
    report::ReportPreview* preview = report::openPreview("rptClientesPatentes");
    ASSERT_TRUE(preview);
    EXPECT_TRUE(printed("rptClientesPatentes").contains("ACME LTDA"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    // Coming back to the dialog from its preview resets every option group to its first choice and
    // TipoLista to 1.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->Option1[0]->value());
    EXPECT_FALSE(w->Option1[6]->value());
    EXPECT_TRUE(w->Option2[0]->value() && w->Option3[0]->value() && w->Option5[0]->value());
    EXPECT_TRUE(shown(w->Selec_Nome) && shown(w->Frame5));
    EXPECT_EQ(w->TipoLista, 1);

    click(w->Sair);
    EXPECT_FALSE(w->isVisible());
    // The menu is shown again and the preview stays open.
    EXPECT_TRUE(menu->isVisible());
    // The preview stays open after the dialog closed.
    EXPECT_TRUE(report::openPreview("rptClientesPatentes"));
}

// The busy box of a print or a PDF belongs to the preview the user pressed
// in, and shows over it, also when the selection dialog opened the preview
// and the dialog that asked for the file or printer has just closed (no
// window of the program is active then). The dialog stays behind with the
// report the user chose. Run as often as the fault was seen in.
TEST_F(ReportsWindowTest, APrintsBusyBoxIsThePreviewsOverItAndTheSelectionDialogKeepsItsChoice)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clientes.pdf"));
    // Nine rounds, each opening the dialog anew.
    for (int run = 1; run <= 9; ++run) {
        SCOPED_TRACE(run);
        auto* w = open<frmDialogoListagens>("frmDialogoListagens");
        ASSERT_TRUE(w);
        // The dialog where the user left it, away from the preview's middle.
        w->move(w->screen()->availableGeometry().topLeft());
        click(w->Option1[6]);
        ASSERT_EQ(w->TipoLista, 4);
        {
            // The box of a long reading is the dialog's, where the user
            // pressed; it closes as the preview opens, and the dialog is not
            // switched to on the way.
            RealBusyBoxSeen reading;
            // Scoped so the reading's service is gone before the preview's buttons are pressed;
            // the reading's one box must belong to the dialog.
            click(w->VisImp);
            ASSERT_EQ(reading.seen.size(), 1u);
            EXPECT_EQ(reading.seen[0].owner, w);
        }
        report::ReportPreview* preview = report::openPreview("rptClientesPatentes");
        ASSERT_TRUE(preview);
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
        EXPECT_TRUE(w->Option1[6]->value());
        // The preview, not the dialog, is the active form once it opens.
        EXPECT_EQ(ui::Form::activeForm(), preview);

        // Both fakes are installed for each button, so Save as PDF finds its file dialog and Print
        // finds its print dialog.
        for (const char* button : {"SavePdf", "Print"}) {
            SCOPED_TRACE(button);
            // Removing the file first means its existence afterwards comes from this button alone.
            QFile::remove(path);
            RealBusyBoxSeen boxes;
            {
                const SaveDialogNaming saveAs(services, path);
                const PrintDialogToFile printTo(path);
                click(preview->findChild<QPushButton*>(QString::fromUtf8(button)));
            }
            EXPECT_TRUE(QFile::exists(path));
            ASSERT_EQ(boxes.seen.size(), 1u);
            EXPECT_EQ(boxes.seen[0].owner, preview)
                << "owned by " << (boxes.seen[0].owner ? boxes.seen[0].owner->objectName().toStdString() : "none");
            const QPoint middle = preview->frameGeometry().center();
            const QPoint placed = boxes.seen[0].placed.center();
            // The box's centre must lie within 2 pixels of the preview's frame centre on each
            // axis.
            EXPECT_LE(std::abs(placed.x() - middle.x()), 2) << placed.x() << " for " << middle.x();
            EXPECT_LE(std::abs(placed.y() - middle.y()), 2) << placed.y() << " for " << middle.y();
            // The keys are back in the preview; the dialog keeps the report chosen.
            EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
            EXPECT_TRUE(w->Option1[6]->value());
            EXPECT_EQ(w->TipoLista, 4);
        }
        preview->unload();
        click(w->Sair);
        // Runs pending deferred deletions before the next round opens the dialog again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The clients' listings are titled as their pages are headed, in the
// preview's title bar and in the PDF saved from it.
TEST_F(ReportsWindowTest, TheClientListingsPreviewsAndTheirPdfsBearTheReportsTitle)
{
    QTemporaryDir dir;
    // Each case names the option to click, the report whose preview opens, and the title expected
    // in the pages, in the title bar and in the PDF.
    const struct {
        int option;
        const char* report;
        const char* title;
    } cases[] = {
        {6, "rptClientesPatentes", "Relatório Clientes-Patentes"},
        {7, "rptClientesDesenhos", "Relatório Clientes-Desenhos Industriais"},
    };
    auto* w = open<frmDialogoListagens>("frmDialogoListagens");
    ASSERT_TRUE(w);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const QString title = QString::fromUtf8(c.title);
        click(w->Option1[c.option]);
        click(w->VisImp);
        report::ReportPreview* preview = report::openPreview(QString::fromUtf8(c.report));
        ASSERT_TRUE(preview);
        EXPECT_TRUE(printed(QString::fromUtf8(c.report)).contains(title));
        EXPECT_EQ(preview->windowTitle(), title);
        const QString path = dir.filePath(QString::fromUtf8(c.report) + QStringLiteral(".pdf"));
        // Queues the path the scripted save dialog returns next.
        services.saveFileNext(path);
        click(preview->findChild<QPushButton*>(QStringLiteral("SavePdf")));
        // The PDF's Title entry in its document info must match the heading.
        EXPECT_EQ(pdfInfo(path, QStringLiteral("Title")), title);
        preview->unload();
        // The dialog is made active again before the next case clicks its options.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
}

TEST_F(ReportsWindowTest, TheSpecialListingsPrintAndTheWindowOnlyHides)
{
    auto* w = open<frmRelatorios>("frmRelatorios");
    ASSERT_TRUE(w);
    // The window's own title text, dash and spacing included.
    EXPECT_EQ(w->windowTitle(), "ORVANTIS -Sistema de Controle de Patentes");
    menu->hide();
    click(w->ProcBrasil);
    const QStringList pages = printed("RptProcessos");
    EXPECT_TRUE(pages.contains("Listagem de Processos no Brasil"));
    EXPECT_TRUE(pages.contains("INATIVO"));
    EXPECT_TRUE(pages.contains("Total de Processos :"));
    // The total counts the three processes made in SetUp.
    EXPECT_TRUE(pages.contains("3"));
    click(w->ProcTipoNum);
    // ProcTipoNum prints the listing of processes abroad, which leaves out PI 0300002-1.
    EXPECT_TRUE(printed("RptProcessos").contains("Listagem de Processos no Exterior"));
    if (qEnvironmentVariableIsSet("ORV_SCREENSHOTS"))
        w->grab().save(qEnvironmentVariable("ORV_SCREENSHOTS") + "/frmRelatorios.png");
    EXPECT_FALSE(printed("RptProcessos").contains("PI 0300002-1"));

    // Closing only hides: the registry still returns this same window, and the menu shows again.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(ui::FormRegistry::instance().existing("frmRelatorios"), w);
    menu->hide();
    // Shown again, the window's VoltarMenuPrinc button also hides it and brings back the menu.
    w->showModeless();
    click(w->VoltarMenuPrinc);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(menu->isVisible());
}

class GazetteReportsWindowTest : public ReportsWindowTest {
protected:
    void SetUp() override
    {
        ReportsWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        registerGazetteForms(*g);
    }
    // One gazette row for PI 0300002-1 in issue P2861 of 2025-03-04, enough for the gazette menu
    // to consider an issue read.
    void issue()
    {
        db().execute("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, pat_ped, texto) "
                     "VALUES ('P2861', '2025-03-04', 1, 'PI 0300002-1', 'publicado')");
    }
};

TEST_F(GazetteReportsWindowTest, TheGazetteMenuOpensTheReportsOnlyAfterAnIssueWasRead)
{
    auto* menuLeitura = open<frmMenuLeitura>("frmMenuLeitura");
    ASSERT_TRUE(menuLeitura);
    ASSERT_TRUE(menuLeitura->Relat->isEnabled());
    // With no Revista row, the reports button only says so and opens no dialog.
    click(menuLeitura->Relat);
    EXPECT_EQ(services.lastMessage().text, "Nenhuma revista lida !");
    EXPECT_FALSE(services.modalsShown().contains("frmDialogoRelatorios"));

    issue();
    db().execute("INSERT INTO Grupos (NumGrupo, NomeGrupo) VALUES (1, 'ESCOVAS')");
    db().execute("INSERT INTO ColidenciasGrupos (NumGrupo, OrdemProc, pat_ped, resumocolid) "
                 "VALUES (1, 1, 'PI 7777777-7', 'RESUMO DA ESCOVA')");
    QStringList seen;
    // Each onModal handler runs while its form is shown modally, so every click inside returns
    // only after the preview's own handler has unloaded it.
    services.onModal("frmDialogoRelatorios", [&](ui::Form& f) {
        auto& d = dynamic_cast<frmDialogoRelatorios&>(f);
        EXPECT_TRUE(d.Option1->value());
        if (qEnvironmentVariableIsSet("ORV_SCREENSHOTS"))
            d.grab().save(qEnvironmentVariable("ORV_SCREENSHOTS") + "/frmDialogoRelatorios.png");
        // Option5 prints rptColidGruposSemResumo and Option3 prints rptColidGrupos, in that order,
        // as modalsShown checks below.
        d.Option5->setValue(true);
        click(d.VisImp);
        // The preview was modal; back from it the first report is offered again.
        EXPECT_TRUE(d.Option1->value());
        d.Option3->setValue(true);
        click(d.VisImp);
        click(d.Sair);
    });
    services.onModal("rptColidGruposSemResumo", [&](ui::Form& f) {
        auto& preview = dynamic_cast<report::ReportPreview&>(f);
        for (const report::Item& item : preview.document().pages.at(0).items)
            seen << item.text();
        EXPECT_FALSE(seen.contains("RESUMO DA ESCOVA"));
        // The heading pairs issue P2861 with its date 2025-03-04 shown as 04/03/2025.
        EXPECT_TRUE(seen.contains("Relatório de Colidências por Grupos/Palavras P2861  04/03/2025"));
        EXPECT_EQ(preview.windowTitle(), "Relatório de Colidências por Grupos/Palavras P2861  04/03/2025");
        preview.unload();
    });
    services.onModal("rptColidGrupos", [&](ui::Form& f) {
        auto& preview = dynamic_cast<report::ReportPreview&>(f);
        QStringList texts;
        for (const report::Item& item : preview.document().pages.at(0).items)
            texts << item.text();
        EXPECT_TRUE(texts.contains("RESUMO DA ESCOVA"));
        preview.unload();
    });
    click(menuLeitura->Relat);
    EXPECT_EQ(services.modalsShown(),
              QStringList({"frmDialogoRelatorios", "rptColidGruposSemResumo", "rptColidGrupos"}));
    EXPECT_TRUE(seen.contains("ESCOVAS"));
    // The second click showed no new message.
    EXPECT_TRUE(services.messages().size() == 1u); // only the first "Nenhuma revista lida !"
}

} // namespace
} // namespace orv::test
