// The payments agenda shows each fee with the window its register shows:
// patents filed at a month's end, on 29 February and on ordinary days
// (annuities 3 to 20), designs likewise (quinquennia and extensions), with
// the office reminded at the opening of each window or at its deadline.
// The register's grid, the agenda's boxes, its row text and its report
// are compared row by row, through the windows' own controls.

#include "PartiesFixture.h"

#include "agenda/AgendaForms.h"
#include "agenda/frmAgenda.h"
#include "agenda/frmAgendaPagamentos.h"
#include "platform/report/ReportLaunch.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/Render.h"
#include "platform/text/Dates.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "registers/processes/ProcessDates.h"
#include "registers/processes/ProcessForms.h"
#include "registers/processes/ProcessNumbers.h"
#include "registers/processes/ProcessRegisterWindow.h"
#include "support/OpenWindow.h"

#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace orv::test {
namespace {

// A fee's window as a screen shows it: opening, deadline, deadline with fine.
using Window = QStringList;

// What the agenda shows of one row: process, date, text, the three boxes.
struct AgendaRow {
    QString key;
    int type = 0;
    QString date, text;
    Window boxes;
};

class FeeWindowsWindowTest : public PartiesTest {
protected:
    void SetUp() override
    {
        PartiesTest::SetUp();
        if (HasFatalFailure())
            return;
        services.setToday(QDate(2026, 1, 15));
        registerAgendaForms(*g);
        registerProcessForms(*g);
        addParty(7, 0, "Cliente Sete");
    }
    void TearDown() override
    {
        ui::FormRegistry::instance().reset();
        PartiesTest::TearDown();
    }

    // A valid number of a letter nature for a serial: seven digits and the
    // check digit.
    static QString numberOf(int serial)
    {
        const QString body = QStringLiteral("%1").arg(serial, 7, 10, QLatin1Char('0'));
        for (int digit = 0; digit <= 9; ++digit) {
            const QString number = body + QString::number(digit);
            if (processes::calc_check_digit(number) == 0)
                return number;
        }
        return {};
    }

    // A process of client 7 filed on `filing` (dd/mm/yyyy, or empty); its key.
    QString addProcess(bool design, int serial, const QString& filing)
    {
        const QString nature = design ? QStringLiteral("DI") : QStringLiteral("PI");
        const QString number = numberOf(serial);
        const QString key = processes::FormataChaveProcesso(nature, number);
        const QVariant filed = filing.isEmpty() ? QVariant() : QVariant(text::toIsoDate(text::parseDate(filing)));
        if (design)
            db().execute("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, nat_número_desenho, "
                         "Código_Cliente, Tipo_Desenho, data_depósito) VALUES ('DI', ?, ?, 7, 'PED', ?)",
                         {number, key, filed});
        else
            db().execute("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, Código_Cliente, "
                         "Tipo_Patente, data_depósito) VALUES ('PI', ?, ?, 7, 'PED', ?)",
                         {number, key, filed});
        db().execute("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, Código_Cliente, "
                     "data_depósito) VALUES (?, ?, ?, 7, ?)",
                     {key, !design, design, filed});
        return key;
    }

    // Opens the process's register as the payments agenda opens it.
    ProcessRegisterWindow* openRegister(bool design, const QString& key)
    {
        const QString name = design ? QStringLiteral("frmDesenhoInd") : QStringLiteral("frmPatentes");
        auto* reg = dynamic_cast<ProcessRegisterWindow*>(ui::FormRegistry::instance().form(name));
        if (!reg)
            return nullptr;
        reg->findChild<QLineEdit*>(design ? QStringLiteral("Desenho") : QStringLiteral("Patente"))->setText(key);
        reg->OrigemForm->setText(QStringLiteral("5"));
        reg->showModeless();
        if (reg->deferredStartPending())
            reg->runDeferredStartNow();
        return reg;
    }

    QString box(QWidget* w, const QString& name)
    {
        auto* b = w->findChild<QLineEdit*>(name);
        return b ? b->text() : QStringLiteral("(no box %1)").arg(name);
    }

    // The register's fee grid by agenda row type: annuities 3 to 20, or
    // quinquennia 2 to 5 (21 to 24) and extensions 1 to 3 (25 to 27).
    // Windows without dates are left out.
    std::map<int, Window> grid(QWidget* reg, bool design)
    {
        std::map<int, Window> out;
        const auto add = [&](int type, const QString& start, const QString& limit, const QString& fine, int i) {
            const Window w{box(reg, QStringLiteral("%1(%2)").arg(start).arg(i)),
                           box(reg, QStringLiteral("%1(%2)").arg(limit).arg(i)),
                           box(reg, QStringLiteral("%1(%2)").arg(fine).arg(i))};
            if (!w[0].isEmpty())
                out[type] = w;
        };
        if (!design) {
            for (int i = 0; i < 18; ++i)
                add(3 + i, "di", "psm", "pcm", i);
        } else {
            for (int i = 0; i < 4; ++i)
                add(21 + i, "diq", "psmq", "pcmq", i);
            for (int i = 0; i < 3; ++i)
                add(25 + i, "dip", "psmp", "pcmp", i);
        }
        return out;
    }

    // Saves the process in its register with the office reminded at the
    // opening of each window or at its deadline, answering Sim to the
    // recalculation; the register's grid as it showed the process.
    std::map<int, Window> saveInRegister(bool design, const QString& key, bool atStart)
    {
        ProcessRegisterWindow* reg = openRegister(design, key);
        EXPECT_TRUE(reg);
        if (!reg)
            return {};
        const std::map<int, Window> shown = grid(reg, design);
        reg->AgendaInicio->setValue(atStart ? 1 : 0);
        services.clearMessages();
        services.answerNext(ui::Answer::Yes); // "Recalcula datas e prazos de ... ?"
        QTest::mouseClick(reg->AlterarDados, Qt::LeftButton);
        EXPECT_TRUE(services.messageTexts().contains(QStringLiteral("Alterações executadas!")))
            << services.messageTexts().join(" / ").toStdString();
        reg->unload();
        return shown;
    }

    // The payments agenda over every year; each of its rows as it shows it.
    std::vector<AgendaRow> agendaRows(frmAgendaPagamentos* w)
    {
        w->DataInic->setText(QStringLiteral("01/01/2000"));
        w->DataFinal->setText(QStringLiteral("31/12/2060"));
        w->DataFinal->runValidate();
        std::vector<AgendaRow> rows;
        for (int r = 0; r < w->Agenda.recordCount(); ++r) {
            EXPECT_TRUE(w->GridAgenda->setCurrentCell(r, 2));
            rows.push_back({w->GridAgenda->columnText(0), w->Agenda.value(r, "Tipo_Histórico").toInt(),
                            w->GridAgenda->columnText(1), w->GridAgenda->columnText(2),
                            {w->PrazoInicial->text(), w->PrazoSemMulta->text(), w->PrazoComMulta->text()}});
            EXPECT_EQ(w->Descrição->text(), rows.back().text);
        }
        return rows;
    }

    // The printed rows, in order: date, process, text.
    std::vector<std::tuple<QString, QString, QString>> printedRows(frmAgendaPagamentos* w)
    {
        QTest::mouseClick(w->VisImp, Qt::LeftButton);
        report::ReportPreview* preview = report::openPreview(QStringLiteral("rptAgendaPagamentos"));
        EXPECT_TRUE(preview);
        std::vector<std::tuple<QString, QString, QString>> rows;
        if (!preview)
            return rows;
        for (const report::Page& page : preview->document().pages) {
            std::map<report::Twips, std::map<QString, QString>> lines;
            for (const report::Item& item : page.items) {
                if (item.kind == report::Item::Text && item.section == report::SectionKind::Detail)
                    lines[item.top][item.control] = item.text();
            }
            // A text that needs more than one line takes them: read whole.
            for (auto& [top, line] : lines)
                rows.emplace_back(line["Text1"], line["Text2"], line["Text4"].replace(u'\n', u' '));
        }
        preview->unload();
        return rows;
    }

    // The list as the grid shows it: "process date" per row.
    static QStringList listed(AgendaWindow* w)
    {
        QStringList rows;
        for (int r = 0; r < w->Agenda.recordCount(); ++r)
            rows << w->Agenda.value(r, "Nat_Número_Patente").toString() + u' '
                        + agenda::setDate(w->Agenda.value(r, "Data_Providência"));
        return rows;
    }

    // The register opened by a double-click on the process of `row`, its
    // filing changed to `filing` and saved, answering `recalculate`; then
    // closed, back to the agenda.
    void changeFilingFromAgenda(AgendaWindow* w, int row, int processCol, const QString& filing, bool recalculate)
    {
        ASSERT_TRUE(w->GridAgenda->setCurrentCell(row, processCol));
        const QRect cell = w->GridAgenda->visualRect(w->GridAgenda->model()->index(row, processCol));
        QTest::mouseDClick(w->GridAgenda->viewport(), Qt::LeftButton, {}, cell.center());
        auto* reg = dynamic_cast<ProcessRegisterWindow*>(ui::FormRegistry::instance().existing("frmPatentes"));
        ASSERT_TRUE(reg);
        if (reg->deferredStartPending())
            reg->runDeferredStartNow();
        EXPECT_FALSE(w->isVisible());
        reg->DataProc[1]->setText(filing);
        services.clearMessages();
        services.answerNext(recalculate ? ui::Answer::Yes : ui::Answer::No); // "Recalcula datas ... ?"
        QTest::mouseClick(reg->AlterarDados, Qt::LeftButton);
        EXPECT_TRUE(services.messageTexts().contains(QStringLiteral("Alterações executadas!")))
            << services.messageTexts().join(" / ").toStdString();
        QTest::mouseClick(reg->Sair, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
    }

    static std::string shownAs(const QStringList& texts) { return texts.join(QStringLiteral(" | ")).toStdString(); }

    // "Anuidade  4", "Quinquênio 2", "Prorrogação 1" (as a recalculation names it).
    static QString label(int type)
    {
        if (type <= 20)
            return QStringLiteral("Anuidade  %1").arg(type);
        if (type <= 24)
            return QStringLiteral("Quinquênio %1").arg(type - 19);
        return QStringLiteral("Prorrogação %1").arg(type - 24);
    }

    // Every row of `rows` shows the register's window of its fee, and every
    // dated window of the register is in the agenda once.
    void expectTheRegistersWindows(const std::vector<AgendaRow>& rows,
                                   const std::map<QString, std::pair<bool, std::map<int, Window>>>& registers)
    {
        std::map<QString, int> seen;
        for (const AgendaRow& row : rows) {
            SCOPED_TRACE((row.key + " type " + QString::number(row.type)).toStdString());
            const auto reg = registers.find(row.key);
            ASSERT_NE(reg, registers.end());
            const bool atStart = reg->second.first;
            const auto window = reg->second.second.find(row.type);
            ASSERT_NE(window, reg->second.second.end());
            const Window& w = window->second;
            EXPECT_EQ(shownAs(row.boxes), shownAs(w));
            EXPECT_EQ(row.text.toStdString(), (label(row.type) + " entre " + w[0] + " e " + w[1]).toStdString());
            EXPECT_EQ(row.date.toStdString(), (atStart ? w[0] : w[1]).toStdString());
            ++seen[row.key];
        }
        for (const auto& [key, reg] : registers)
            EXPECT_EQ(seen[key], int(reg.second.size())) << key.toStdString();
    }

    void expectPrintedAsListed(frmAgendaPagamentos* w, const std::vector<AgendaRow>& rows)
    {
        const auto printed = printedRows(w);
        ASSERT_EQ(printed.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& [date, key, text] = printed[i];
            EXPECT_EQ(shownAs({date, key, text}), shownAs({rows[i].date, rows[i].key, rows[i].text})) << i;
        }
    }
};

// Filings on the 28th to the 31st, on 29 February and on ordinary days, in
// both ways the office may be reminded.
const char* const kFilings[] = {"30/11/2020", "31/08/2021", "29/02/2020", "29/11/2019", "31/01/2021",
                                "31/03/2020", "28/02/2021", "01/03/2018", "10/03/2010"};

TEST_F(FeeWindowsWindowTest, ThePaymentsAgendaShowsEachFeeWithTheWindowItsRegisterShows)
{
    std::map<QString, std::pair<bool, std::map<int, Window>>> registers;
    int serial = 100;
    for (bool design : {false, true}) {
        for (const char* filing : kFilings) {
            for (bool atStart : {false, true}) {
                const QString key = addProcess(design, ++serial, QString::fromLatin1(filing));
                SCOPED_TRACE((key + " filed " + filing + (atStart ? " reminded at the opening" : "")).toStdString());
                std::map<int, Window> shown = saveInRegister(design, key, atStart);
                ASSERT_EQ(shown.size(), design ? 7u : 18u);
                registers[key] = {atStart, std::move(shown)};
            }
        }
    }
    // The register's own windows, as the law counts them from the filing.
    const Window annuity4{"30/11/2023", "29/02/2024", "30/08/2024"};
    const Window annuity3{"31/08/2023", "30/11/2023", "31/05/2024"};
    EXPECT_EQ(shownAs(registers.at(processes::FormataChaveProcesso("PI", numberOf(101))).second.at(4)),
              shownAs(annuity4));
    EXPECT_EQ(shownAs(registers.at(processes::FormataChaveProcesso("PI", numberOf(103))).second.at(3)),
              shownAs(annuity3));
    EXPECT_EQ(registers.at(processes::FormataChaveProcesso("PI", numberOf(105))).second.at(5)[0], "29/02/2024");

    auto* w = openModeless<frmAgendaPagamentos>("frmAgendaPagamentos", services);
    ASSERT_TRUE(w);
    const std::vector<AgendaRow> rows = agendaRows(w);
    expectTheRegistersWindows(rows, registers);
    expectPrintedAsListed(w, rows);
}

// Rows stored stepped: each year stepped from the year before
// (a month's last day and 29 February lost), the date the opening or the
// deadline. The agenda reads them by their process; a recalculation in
// the register rewrites them. A row whose process has no filing any more
// shows what it holds.
TEST_F(FeeWindowsWindowTest, RowsStoredSteppedFromTheYearBeforeAreReadByTheirProcessAndRewritten)
{
    struct Old {
        const char* filing;
        bool atStart;
    };
    const Old olds[] = {{"30/11/2020", false}, {"31/08/2021", true}, {"29/02/2020", false}};
    std::map<QString, std::pair<bool, std::map<int, Window>>> registers;
    int serial = 200;
    for (const Old& old : olds) {
        const QDate filing = text::parseDate(QString::fromLatin1(old.filing));
        const QString key = addProcess(false, ++serial, QString::fromLatin1(old.filing));
        QDate start = filing.addYears(2);
        QDate limit = start.addMonths(3);
        for (int n = 3; n <= 20; ++n) {
            db().execute("INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, Data_Providência, "
                         "Providência, Agenda, automático_manual, tipo_histórico) VALUES ('PI', ?, ?, ?, ?, 'N', "
                         "'M', ?)",
                         {numberOf(serial), key, text::toIsoDate(old.atStart ? start : limit),
                          QStringLiteral("Anuidade  %1 entre %2 e %3")
                              .arg(n)
                              .arg(text::formatDate(start), text::formatDate(limit)),
                          n});
            start = start.addYears(1);
            limit = limit.addYears(1);
        }
        ProcessRegisterWindow* reg = openRegister(false, key);
        ASSERT_TRUE(reg);
        registers[key] = {old.atStart, grid(reg, false)};
        reg->unload();
    }
    // A process without a filing date, with one row stored stepped.
    const QString unfiled = addProcess(false, 300, QString());
    db().execute("INSERT INTO Histórico (nat_número_patente, Data_Providência, Providência, Agenda, tipo_histórico) "
                 "VALUES (?, '2024-02-28', 'Anuidade  4 entre 28/11/2023 e 28/02/2024', 'N', 4)",
                 {unfiled});

    auto* w = openModeless<frmAgendaPagamentos>("frmAgendaPagamentos", services);
    ASSERT_TRUE(w);
    std::vector<AgendaRow> rows = agendaRows(w);
    expectPrintedAsListed(w, rows);
    const auto untied = std::find_if(rows.begin(), rows.end(), [&](const AgendaRow& r) { return r.key == unfiled; });
    ASSERT_NE(untied, rows.end());
    EXPECT_EQ(untied->date, "28/02/2024");
    EXPECT_EQ(untied->text, "Anuidade  4 entre 28/11/2023 e 28/02/2024");
    EXPECT_EQ(shownAs(untied->boxes), shownAs({"", "28/02/2024", ""}));
    rows.erase(untied);
    expectTheRegistersWindows(rows, registers);
    w->unload();

    // Saved with the recalculation, the rows hold what the register shows.
    for (const auto& [key, reg] : registers) {
        SCOPED_TRACE(key.toStdString());
        saveInRegister(false, key, reg.first);
        for (const auto& [type, window] : reg.second) {
            QSqlQuery q = db().query("SELECT Data_Providência, Providência FROM Histórico "
                                     "WHERE nat_número_patente = ? AND tipo_histórico = ?",
                                     {key, type});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(text::formatDate(text::fromIsoDate(q.value(0).toString())),
                      reg.first ? window[0] : window[1])
                << type;
            EXPECT_EQ(q.value(1).toString(), label(type) + " entre " + window[0] + " e " + window[1]);
        }
    }
}

// Every row of the printed payments agenda shows the dates of its text
// whole, in the preview and in its PDF: a long text (a design's extension
// fee as its inclusion names it) takes the lines it needs.
TEST_F(FeeWindowsWindowTest, EveryPrintedRowShowsItsDatesWhole)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "poppler-utils is needed to read the PDF back";
    const char* const filings[] = {"29/02/2016", "31/01/2013", "30/11/2018", "01/01/2019", "28/02/2023"};
    int serial = 400;
    for (const char* filing : filings) {
        for (bool design : {true, false}) {
            const QString key = addProcess(design, ++serial, QString::fromLatin1(filing));
            const QDate filed = text::parseDate(QString::fromLatin1(filing));
            for (int type = design ? 21 : 3; type <= (design ? 27 : 20); ++type) {
                processes::FeeBasis basis;
                basis.design = design;
                basis.nature = QStringLiteral("PI");
                basis.base = filed;
                const processes::FeeWindow w = processes::feeRowWindow(basis, type);
                const QString name = type <= 20   ? QStringLiteral("Anuidade  %1").arg(type)
                                     : type <= 24 ? QStringLiteral("Quinquênio %1").arg(type - 19)
                                                  : QStringLiteral("Taxa de Prorrogação %1").arg(type - 24);
                db().execute("INSERT INTO Histórico (nat_número_patente, Data_Providência, Providência, Agenda, "
                             "tipo_histórico) VALUES (?, ?, ?, 'N', ?)",
                             {key, text::toIsoDate(serial % 2 ? w.start : w.deadline),
                              name + " entre " + text::formatDate(w.start) + " e " + text::formatDate(w.deadline),
                              type});
            }
        }
    }
    auto* w = openModeless<frmAgendaPagamentos>("frmAgendaPagamentos", services);
    ASSERT_TRUE(w);
    std::vector<AgendaRow> rows = agendaRows(w);
    ASSERT_GT(rows.size(), 100u);
    expectPrintedAsListed(w, rows);

    QTest::mouseClick(w->VisImp, Qt::LeftButton);
    report::ReportPreview* preview = report::openPreview(QStringLiteral("rptAgendaPagamentos"));
    ASSERT_TRUE(preview);
    static const QRegularExpression date(QStringLiteral("\\d\\d/\\d\\d/\\d{4}"));
    int extensions = 0;
    for (const report::Page& page : preview->document().pages) {
        for (const report::Item& item : page.items) {
            if (item.kind != report::Item::Text || item.control != QStringLiteral("Text4"))
                continue;
            EXPECT_FALSE(item.text().contains(u'…')) << item.text().toStdString();
            // Each date sits whole on one line.
            const QString joined = item.lines.join(u' ');
            EXPECT_EQ(joined.count(date), item.text().count(date)) << item.text().toStdString();
            extensions += joined.contains(QStringLiteral("Taxa de Prorrogação")) ? 1 : 0;
        }
    }
    EXPECT_GT(extensions, 10);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("agenda.pdf"));
    report::writePdf(preview->document(), path);
    preview->unload();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString pdf = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_FALSE(pdf.contains(u'…'));
    // Every date of every row's text is read back whole, as often as printed.
    std::map<QString, int> printed;
    for (const AgendaRow& row : rows) {
        for (auto m = date.globalMatch(row.text); m.hasNext();)
            ++printed[m.next().captured()];
    }
    std::map<QString, int> read;
    for (auto m = date.globalMatch(pdf); m.hasNext();)
        ++read[m.next().captured()];
    for (const auto& [d, n] : printed)
        EXPECT_GE(read[d], n) << d.toStdString();
    w->unload();
}

// A row double-clicked opens its register; its filing changed there and
// saved: back in the agenda, the list, the row chosen and its boxes show
// what was saved, the row kept where it is still listed, else the place.
TEST_F(FeeWindowsWindowTest, BackFromTheRegisterTheAgendaShowsWhatWasSaved)
{
    const QString early = addProcess(false, 401, "30/11/2020");
    const QString moved = addProcess(false, 402, "10/01/2021");
    const QString later = addProcess(false, 403, "20/05/2021");
    for (const QString& key : {early, moved, later})
        saveInRegister(false, key, false);

    auto* w = openModeless<frmAgendaPagamentos>("frmAgendaPagamentos", services);
    ASSERT_TRUE(w);
    w->DataInic->setText(QStringLiteral("01/01/2023"));
    w->DataFinal->setText(QStringLiteral("31/12/2023"));
    w->DataFinal->runValidate();
    ASSERT_EQ(listed(w), (QStringList{early + " 28/02/2023", moved + " 10/04/2023", later + " 20/08/2023"}));

    // Saved without recalculating: the fee moves after the next one, and
    // stays the row chosen.
    changeFilingFromAgenda(w, 1, 0, QStringLiteral("15/07/2021"), false);
    EXPECT_EQ(listed(w), (QStringList{early + " 28/02/2023", later + " 20/08/2023", moved + " 15/10/2023"}));
    EXPECT_EQ(w->GridAgenda->row(), 2);
    EXPECT_EQ(w->GridAgenda->col(), 0); // the process, double-clicked
    EXPECT_EQ(w->Processo->text(), moved);
    EXPECT_EQ(shownAs({w->PrazoInicial->text(), w->PrazoSemMulta->text(), w->PrazoComMulta->text()}),
              shownAs({"15/07/2023", "15/10/2023", "15/04/2024"}));
    EXPECT_EQ(w->Descrição->text(), QStringLiteral("Anuidade  3 entre 15/07/2023 e 15/10/2023"));
    EXPECT_EQ(w->Depósito->text(), QStringLiteral("15/07/2021"));

    // Saved with a recalculation into another year: no longer listed, the
    // row at its place is chosen. The list read again is the one shown,
    // whatever options were changed since without OK.
    w->IncAnuidade->setValue(0);
    w->IncExame->setValue(0);
    changeFilingFromAgenda(w, 2, 0, QStringLiteral("10/02/2022"), true);
    EXPECT_FALSE(services.messageTexts().contains(QStringLiteral("Selecionar Exames, Pagamentos, ou ambos !")));
    EXPECT_EQ(listed(w), (QStringList{early + " 28/02/2023", later + " 20/08/2023"}));
    EXPECT_EQ(w->GridAgenda->row(), 1);
    EXPECT_EQ(w->Processo->text(), later);
    EXPECT_EQ(w->PrazoSemMulta->text(), QStringLiteral("20/08/2023"));
    w->unload();

    // The deadlines agenda likewise, its date and text.
    auto* d = openModeless<frmAgenda>("frmAgenda", services);
    ASSERT_TRUE(d);
    d->DataInic->setText(QStringLiteral("01/01/2023"));
    d->DataFinal->setText(QStringLiteral("31/12/2023"));
    d->DataFinal->runValidate();
    const int row = int(listed(d).indexOf(early + " 28/02/2023"));
    ASSERT_GE(row, 0) << listed(d).join(", ").toStdString();
    changeFilingFromAgenda(d, row, 1, QStringLiteral("31/01/2021"), false);
    EXPECT_EQ(d->GridAgenda->col(), 1);
    EXPECT_EQ(d->Processo->text(), early);
    EXPECT_EQ(d->Prazo->text(), QStringLiteral("30/04/2023"));
    EXPECT_EQ(d->Providência->text(), QStringLiteral("Anuidade  3 entre 31/01/2023 e 30/04/2023"));
    EXPECT_EQ(d->Depósito->text(), QStringLiteral("31/01/2021"));
}

} // namespace
} // namespace orv::test
