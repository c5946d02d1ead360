// The program's own locale under a system that is not Brazilian: this test
// program starts as the program does, on a system locale of C.UTF-8.

#include "platform/ui/ProgramLocale.h"
#include "platform/ui/Services.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace orv;

namespace {

TEST(ProgramLocale, DatesAndNumbersArePortugueseWhateverTheSystemsLocale)
{
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(QLocale::system().toString(QDate(2026, 12, 13), QLocale::ShortFormat), QStringLiteral("13/12/2026"));
    EXPECT_EQ(QLocale::system().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().name(), QStringLiteral("pt_BR"));
    // The C library keeps reading numbers with a point.
    EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
}

// The file dialog's date column reads as the office reads dates, and is wide
// enough to show them whole.
TEST(ProgramLocale, TheFileDialogsDateColumnIsPortugueseAndWholeInItsColumn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Orvantis_be2000.Mdb"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    }

    QString shown;
    int columnWidth = 0;
    int textWidth = 0;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* files = dialog->findChild<QFileSystemModel*>();
        if (details && files) {
            // The listing is read beside the event loop.
            seen = QTest::qWaitFor([&] { return files->rowCount(files->index(folder.path())) > 0; }, 60000);
            const QModelIndex date = files->index(path).siblingAtColumn(3);
            shown = files->data(date).toString();
            columnWidth = details->header()->sectionSize(3);
            textWidth = details->fontMetrics().horizontalAdvance(shown);
        }
        dialog->reject();
    });
    ui::FileRequest request;
    request.title = QStringLiteral("Abrir");
    request.initialFolder = folder.path();
    EXPECT_TRUE(ui::openFileDialog(request).isEmpty());
    ASSERT_TRUE(seen);
    EXPECT_EQ(shown, QStringLiteral("05/03/2024 14:07"));
    EXPECT_GT(columnWidth, textWidth);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    orv::ui::prepareProgramLocale();
    QApplication app(argc, argv);
    orv::ui::applyProgramLocale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
