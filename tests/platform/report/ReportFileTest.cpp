// The file a report is proposed under when printed to a file or saved as
// PDF: a name the file system takes, in a folder that can be written.

#include "platform/report/ReportFile.h"

#include "ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::report;

namespace {

// Empty when a file of that name can be made in `dir` (it is removed again);
// else why not.
QString whyNotMade(const QTemporaryDir& dir, const QString& name)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.remove();
    return {};
}

} // namespace

TEST(ReportFile, TheNameIsTheCaptionWithWhatNoFileNameHoldsMadeSafe)
{
    const struct {
        const char* what;
        QString caption;
        const char* reportName;
        const char* expected;
    } cases[] = {
        {"dates' slashes",
         QStringLiteral("Agenda de Pagamentos Anuidades e Exames de 01/01/2027 a 31/12/2027 - sem Processos desativos"),
         "rptAgendaPagamentos",
         "Agenda de Pagamentos Anuidades e Exames de 01-01-2027 a 31-12-2027 - sem Processos desativos.pdf"},
        {"accents and blanks kept", QStringLiteral("Processos  de Patentes – Situação"), "RptPatentes",
         "Processos  de Patentes – Situação.pdf"},
        {"a NUL and a tab", QStringLiteral("Clientes") + QChar(u'\0') + QStringLiteral("Patentes\tÓrfãos"),
         "rptCliente", "Clientes Patentes Órfãos.pdf"},
        {"blanks around", QStringLiteral("  Colidências \n"), "rptColidencias", "Colidências.pdf"},
        {"only slashes", QStringLiteral("//"), "rptAgendaPagamentos", "rptAgendaPagamentos.pdf"},
        {"slashes and blanks", QStringLiteral(" / - / "), "rptAgendaPagamentos", "rptAgendaPagamentos.pdf"},
        {"empty", QString(), "rptCopiaProc", "rptCopiaProc.pdf"},
        {"nothing to name it by", QStringLiteral("/"), "", "Relatório.pdf"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = reportFileName(c.caption, QString::fromUtf8(c.reportName));
        EXPECT_EQ(name, QString::fromUtf8(c.expected));
        // The file system takes it as a file of that folder.
        EXPECT_EQ(whyNotMade(dir, name), QString());
    }
}

// A name takes at most 255 bytes; a long caption is cut on a character's
// end, never inside one (an accent kept with its letter, a character
// written in two UTF-16 units whole).
TEST(ReportFile, ALongCaptionIsCutToWhatAFileNameTakes)
{
    const QString decomposed = QStringLiteral("e\u0301");    // é as a letter and its accent: 3 bytes
    const QString twoUnits = QString::fromUcs4(U"\U00020000"); // a CJK letter: 4 bytes
    const struct {
        const char* what;
        QString unit;
        int kept; // units of the caption the name keeps
    } cases[] = {
        {"one byte each", QStringLiteral("a"), 251},
        {"two bytes each", QStringLiteral("ç"), 125},
        {"a letter and its accent", decomposed, 83},
        {"two UTF-16 units", twoUnits, 62},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = reportFileName(c.unit.repeated(300), QStringLiteral("rptTeste"));
        EXPECT_EQ(name, c.unit.repeated(c.kept) + QStringLiteral(".pdf"));
        EXPECT_LE(name.toUtf8().size(), 255);
        EXPECT_EQ(whyNotMade(dir, name), QString());
    }
    // A cut that ends on a blank leaves none before ".pdf".
    const QString caption = QStringLiteral("a").repeated(250) + QStringLiteral(" de 01/01/2027");
    EXPECT_EQ(reportFileName(caption, QString()), QStringLiteral("a").repeated(250) + QStringLiteral(".pdf"));
}

// The test program's home is its own (see TestMain): it starts with no
// documents folder.
TEST(ReportFile, TheFolderIsTheLastOneUsedWhileItCanBeWrittenElseTheDocumentsElseHome)
{
    const QDir home = QDir::home();
    const QString documents = home.filePath(QStringLiteral("Documents"));
    ASSERT_FALSE(QFile::exists(documents));
    EXPECT_EQ(reportFileFolder(), QDir::homePath());

    ASSERT_TRUE(home.mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(reportFileFolder(), documents);

    {
        QTemporaryDir elsewhere;
        ASSERT_TRUE(elsewhere.isValid());
        keepReportFileFolder(elsewhere.filePath(QStringLiteral("Agenda.pdf")));
        EXPECT_EQ(reportFileFolder(), elsewhere.path());
    }
    // That folder is gone.
    EXPECT_EQ(reportFileFolder(), documents);
    ASSERT_TRUE(home.rmdir(QStringLiteral("Documents")));
}
