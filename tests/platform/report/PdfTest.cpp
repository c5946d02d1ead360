// A report written as PDF, read back with poppler's tools.

#include "platform/report/FontMeasurer.h"
#include "platform/report/Render.h"
#include "platform/report/ReportRegistry.h"

#include "ReportTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::report;

namespace {

// Returns only the tool's standard output as UTF-8, or an empty string when the tool is not on the
// PATH, so a missing tool shows up as a failed text check rather than a crash.
QString run(const QString& tool, const QStringList& args)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess p;
    p.start(program, args);
    // Waits at most 30 seconds; whatever was written by then is returned, and the exit status is
    // not checked.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(Pdf, TheFileHasOnePagePerLaidOutPageAndItsTexts)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "poppler-utils is needed to read the PDF back";
    std::vector<Row> rows;
    // 130 rows, each with its own number from 100000 to 100129, are enough for the layout to need
    // three pages.
    for (int i = 0; i < 130; ++i)
        rows.push_back({QStringLiteral("2024-03-05"), QStringLiteral("PI 2004 %1-3").arg(100000 + i),
                        QStringLiteral("Pagar anuidade"), QStringLiteral("José da Conceição Ltda"), QStringLiteral("S")});
    const ReportData data({QStringLiteral("Data_Providência"), QStringLiteral("Nat_Número_Patente"),
                           QStringLiteral("Providência"), QStringLiteral("Nome_Cliente"), QStringLiteral("Expr1")},
                          std::move(rows),
                          {ColumnType::Date, ColumnType::Text, ColumnType::Text, ColumnType::Text, ColumnType::Text});
    const Document doc = layoutReport(*findReport(QStringLiteral("rptAgendaProvidências")),
                                      QStringLiteral("Agenda de Providências de 01/03/2024 a 31/03/2024"), data,
                                      FontMeasurer());
    // This is the page count that pdfinfo must later read from the file.
    ASSERT_EQ(doc.pageCount(), 3);

    QTemporaryDir dir;
    // The file lives in a temporary folder that QTemporaryDir removes when the test ends.
    const QString path = dir.filePath(QStringLiteral("agenda.pdf"));
    writePdf(doc, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every PDF file starts with the "%PDF-" header.
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    // A4 is 595 by 842 points, and the pattern also accepts 841 and a fractional part.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    // Extracts only page 1 with -layout, and "-" sends the text to standard output.
    const QString first = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                             QStringLiteral("1"), QStringLiteral("-layout"), path,
                                                             QStringLiteral("-")});
    EXPECT_TRUE(first.contains(QStringLiteral("Agenda de Providências de 01/03/2024 a 31/03/2024"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("José da Conceição Ltda")));
    // The stored date 2024-03-05 must be printed as 05/03/2024.
    EXPECT_TRUE(first.contains(QStringLiteral("05/03/2024")));
    EXPECT_TRUE(first.contains(QStringLiteral("Página 1 de 3")));
    // The second page's footer must not appear in the first page's text.
    EXPECT_FALSE(first.contains(QStringLiteral("Página 2 de 3")));
}

TEST(Pdf, AFileThatCannotBeWrittenIsAnError)
{
    Document doc;
    doc.pages.emplace_back();
    // The folder does not exist, so the write fails and must throw ReportError rather than fail
    // silently.
    EXPECT_THROW(writePdf(doc, QStringLiteral("/nao/existe/relatorio.pdf")), ReportError);
}
