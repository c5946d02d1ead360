// Printing and saving a PDF from the preview: each page told in the busy
// box, Cancelar heard at the next page, and a cancelled run leaves no file
// and sends nothing to the printer.

#include "platform/report/Render.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ScriptedServices.h"

#include "ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orv;
using namespace orv::report;
using orv::report::test::numberedPages;

namespace {

// The pages of a PDF file, as poppler's pdfinfo reads them.
int pdfPages(const QString& path)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        return -1;
    QProcess p;
    p.start(pdfinfo, {path});
    p.waitForFinished(30000);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct PrintToFile {
    explicit PrintToFile(const QString& path)
    {
        setPrintDialogHook([path](QPrinter& printer, int, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
    }
    ~PrintToFile() { setPrintDialogHook({}); }
    PrintToFile(const PrintToFile&) = delete;
    PrintToFile& operator=(const PrintToFile&) = delete;
};

} // namespace

TEST(PreviewPrint, PrintAndPdfTellEachPageInTheBusyBoxAndACancelledRunLeavesNoFile)
{
    const struct {
        const char* button;
        const char* told; // %1 of %2
    } cases[] = {
        {"SavePdf", "Gravando o PDF: página %1 de %2"},
        {"Print", "Imprimindo a página %1 de %2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
        // A file the user had under that name.
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("anterior");
        }
        ui::ScriptedServices services;
        const PrintToFile printTo(path);
        ReportPreview preview(QStringLiteral("rptTeste"));
        preview.setDocument(numberedPages(6), nullptr);
        preview.showModeless();
        auto* button = preview.findChild<QPushButton*>(QString::fromUtf8(c.button));
        ASSERT_TRUE(button);

        // Cancelar at the third page: nothing more is painted, and no file
        // takes the name (the one there stays as it was), nor is left beside.
        services.saveFileNext(path);
        services.progress().cancelAt(3);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(services.progress().boxes().size(), 1u);
        EXPECT_EQ(services.progress().boxes()[0].title, QStringLiteral("Relatório de Teste"));
        // The box is the preview's, whichever window is active.
        EXPECT_EQ(services.progress().boxes()[0].owner, &preview);
        const QString told = QString::fromUtf8(c.told);
        EXPECT_EQ(services.progress().boxes()[0].done,
                  (QStringList{told.arg(1).arg(6), told.arg(2).arg(6), told.arg(3).arg(6)}));
        EXPECT_EQ(fileText(path), QStringLiteral("anterior"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("relatorio.pdf")});
        EXPECT_TRUE(services.messages().empty()) << services.lastMessage().text.toStdString();

        // Run to its end, the file is whole and takes the name.
        services.saveFileNext(path);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(services.progress().boxes().size(), 2u);
        EXPECT_EQ(services.progress().boxes()[1].done.size(), 6);
        EXPECT_EQ(services.progress().boxes()[1].done.value(5), told.arg(6).arg(6));
        EXPECT_TRUE(fileText(path).startsWith(QStringLiteral("%PDF-")));
        EXPECT_EQ(pdfPages(path), 6);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("relatorio.pdf")});
        EXPECT_TRUE(services.messages().empty()) << services.lastMessage().text.toStdString();
        preview.unload();
    }
}

// A print to a file gives it the modes any new file of the user's has: the
// umask's, not the private modes of the file it was written in first.
TEST(PreviewPrint, APrintToAFileTakesTheUsersUsualModes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("impresso.pdf"));
    ui::ScriptedServices services;
    const PrintToFile printTo(path);
    ReportPreview preview(QStringLiteral("rptTeste"));
    preview.setDocument(numberedPages(2), nullptr);
    preview.showModeless();
    auto* print = preview.findChild<QPushButton*>(QStringLiteral("Print"));
    ASSERT_TRUE(print);
    const mode_t before = ::umask(027);
    QTest::mouseClick(print, Qt::LeftButton);
    ::umask(before);
    EXPECT_EQ(pdfPages(path), 2);
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                            QFile::ReadGroup);
    preview.unload();
}

TEST(PreviewPrint, ACancelledPrintSendsNothingToThePrinterAndAFinishedOneSendsEveryPageOnce)
{
    QPrinter probe(QPrinter::HighResolution);
    probe.setOutputFormat(QPrinter::NativeFormat);
    if (probe.outputFormat() != QPrinter::NativeFormat)
        GTEST_SKIP() << "no printer support on this machine";

    std::vector<int> sent; // the pages of each job the printer received
    setPrintDelivery([&sent](QPrinter&, const QString& spool) {
        sent.push_back(pdfPages(spool));
        return true;
    });
    // The printer chosen, as the print dialog leaves it: no output file.
    setPrintDialogHook([](QPrinter& printer, int, QWidget*) {
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        return true;
    });
    ui::ScriptedServices services;
    ReportPreview preview(QStringLiteral("rptTeste"));
    preview.setDocument(numberedPages(5), nullptr);
    preview.showModeless();
    auto* print = preview.findChild<QPushButton*>(QStringLiteral("Print"));
    ASSERT_TRUE(print);

    services.progress().cancelAt(2);
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_TRUE(sent.empty());
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], 5);
    EXPECT_TRUE(services.messages().empty()) << services.lastMessage().text.toStdString();
    preview.unload();
    setPrintDialogHook({});
    setPrintDelivery({});
}

TEST(PreviewPrint, ThePreviewStaysOpenWhileItsPagesArePrinted)
{
    ui::ScriptedServices services;
    QTemporaryDir dir;
    const PrintToFile printTo(dir.filePath(QStringLiteral("relatorio.pdf")));
    ReportPreview preview(QStringLiteral("rptTeste"));
    preview.setDocument(numberedPages(3), nullptr);
    preview.showModeless();
    bool closed = true;
    // A close asked for while a page is being printed is refused.
    services.progress().onAdvance([&](int advance) {
        if (advance == 2)
            closed = preview.unload();
    });
    QTest::mouseClick(preview.findChild<QPushButton*>(QStringLiteral("Print")), Qt::LeftButton);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(preview.isVisible());
    EXPECT_TRUE(preview.unload());
}

// The print dialog's print to a file offers the printer's output file as it
// is when the dialog opens, and Salvar PDF the same name in the same folder:
// the caption made a file name, in the folder a report was last written to,
// else the documents folder.
TEST(PreviewPrint, APrintToAFileAndAPdfAreProposedAFileThatCanBeWritten)
{
    const QString caption = QStringLiteral(
        "Agenda de Pagamentos Anuidades e Exames de 01/01/2027 a 31/12/2027 - sem Processos desativos");
    const QString name = QStringLiteral(
        "Agenda de Pagamentos Anuidades e Exames de 01-01-2027 a 31-12-2027 - sem Processos desativos.pdf");
    const QDir home = QDir::home();
    ASSERT_TRUE(home.mkpath(QStringLiteral("Documents")));
    const QString documents = home.filePath(QStringLiteral("Documents"));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());

    ui::ScriptedServices services;
    ReportPreview preview(QStringLiteral("rptAgendaPagamentos"));
    Document doc = numberedPages(2);
    doc.caption = caption;
    preview.setDocument(std::move(doc), nullptr);
    preview.showModeless();
    auto* print = preview.findChild<QPushButton*>(QStringLiteral("Print"));
    auto* savePdf = preview.findChild<QPushButton*>(QStringLiteral("SavePdf"));
    ASSERT_TRUE(print && savePdf);

    // What the system's print dialog shows in its file box, and what it
    // checks before it prints: the file can be opened for writing.
    QString offered;
    QString docName;
    setPrintDialogHook([&](QPrinter& printer, int, QWidget* parent) {
        docName = printer.docName();
        const QPrintDialog dialog(&printer, parent);
        if (const auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            offered = file->text();
        return false;
    });
    const auto canBeWritten = [](const QString& path) {
        QFile file(path);
        const bool opened = file.open(QIODevice::Append);
        file.remove();
        return opened;
    };
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(offered, QDir(documents).filePath(name));
    EXPECT_TRUE(canBeWritten(offered));
    EXPECT_EQ(docName, caption); // the job's name in the printer's queue

    services.saveFileNext(QString()); // cancelled
    QTest::mouseClick(savePdf, Qt::LeftButton);
    ASSERT_EQ(services.saveRequests().size(), 1u);
    EXPECT_EQ(services.saveRequests()[0].initialFolder, documents);
    EXPECT_EQ(services.saveRequests()[0].fileName, name);

    // Printed to a file elsewhere: both propose that folder next.
    {
        const PrintToFile printTo(elsewhere.filePath(QStringLiteral("impresso.pdf")));
        QTest::mouseClick(print, Qt::LeftButton);
    }
    ASSERT_EQ(pdfPages(elsewhere.filePath(QStringLiteral("impresso.pdf"))), 2);
    services.saveFileNext(QString());
    QTest::mouseClick(savePdf, Qt::LeftButton);
    ASSERT_EQ(services.saveRequests().size(), 2u);
    EXPECT_EQ(services.saveRequests()[1].initialFolder, elsewhere.path());
    EXPECT_EQ(services.saveRequests()[1].fileName, name);

    // Saved as PDF in another folder: the print dialog offers that one.
    const QString other = elsewhere.filePath(QStringLiteral("outra"));
    ASSERT_TRUE(QDir().mkpath(other));
    services.saveFileNext(QDir(other).filePath(name));
    QTest::mouseClick(savePdf, Qt::LeftButton);
    ASSERT_EQ(pdfPages(QDir(other).filePath(name)), 2);
    setPrintDialogHook([&](QPrinter& printer, int, QWidget*) {
        offered = printer.outputFileName();
        return false;
    });
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(offered, QDir(other).filePath(name));
    EXPECT_TRUE(services.messages().empty()) << services.lastMessage().text.toStdString();
    preview.unload();
    setPrintDialogHook({});
    ASSERT_TRUE(home.rmdir(QStringLiteral("Documents")));
}
