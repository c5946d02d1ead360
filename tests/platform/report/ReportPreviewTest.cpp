// The preview window of a long document: its count and first page at once,
// every other page drawn only when it is shown, and a page counter that
// holds its widest text.

#include "platform/report/PageView.h"
#include "platform/report/ReportPreview.h"

#include "ReportTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv::report;
using orv::report::test::numberedPages;

namespace {

// What the user sees once the window has had its turn to paint.
void look(QWidget& window)
{
    QApplication::processEvents();
    window.grab();
}

TEST(ReportPreview, AThousandPagesShowTheirCountAndFirstPageAtOnceAndEachOtherPageWhenItIsShown)
{
    ReportPreview preview(QStringLiteral("rptTeste"));
    preview.setDocument(numberedPages(1000), nullptr);
    preview.showModeless();
    look(preview);

    auto* counter = preview.findChild<QLabel*>(QStringLiteral("PageNumber"));
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->text(), QStringLiteral("Página 1 de 1000"));
    EXPECT_EQ(preview.view()->drawnPages(), QList<int>({1}));

    QTest::mouseClick(preview.findChild<QPushButton*>(QStringLiteral("NextPage")), Qt::LeftButton);
    look(preview);
    EXPECT_EQ(counter->text(), QStringLiteral("Página 2 de 1000"));
    EXPECT_EQ(preview.view()->drawnPages(), QList<int>({1, 2}));

    // The keys of the page view turn the pages too.
    preview.view()->setFocus();
    QTest::keyClick(preview.view(), Qt::Key_End);
    look(preview);
    EXPECT_EQ(preview.currentPage(), 1000);
    EXPECT_EQ(counter->text(), QStringLiteral("Página 1000 de 1000"));
    EXPECT_FALSE(preview.findChild<QPushButton*>(QStringLiteral("NextPage"))->isEnabled());
    QTest::keyClick(preview.view(), Qt::Key_PageUp);
    look(preview);
    EXPECT_EQ(preview.view()->drawnPages(), QList<int>({1, 2, 999, 1000}));
    preview.unload();
}

TEST(ReportPreview, ThePageCounterHoldsItsWidestTextWhateverTheWindowsWidth)
{
    for (const int pages : {3, 911, 4547}) {
        SCOPED_TRACE(pages);
        ReportPreview preview(QStringLiteral("rptTeste"));
        preview.setDocument(numberedPages(pages), nullptr);
        preview.showModeless();
        look(preview);
        auto* counter = preview.findChild<QLabel*>(QStringLiteral("PageNumber"));
        ASSERT_TRUE(counter);
        const QString widest = QStringLiteral("Página %1 de %1").arg(pages);
        EXPECT_GE(counter->width(), counter->fontMetrics().horizontalAdvance(widest));
        // Made as narrow as it goes, the window still holds the counter whole.
        preview.resize(preview.minimumSize());
        preview.layout()->activate();
        look(preview);
        EXPECT_GE(counter->width(), counter->fontMetrics().horizontalAdvance(widest)) << preview.width();
        preview.unload();
    }
}

} // namespace
