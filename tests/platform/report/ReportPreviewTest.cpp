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

namespace {

// `count` pages, each with its number printed on it.
Document numberedPages(int count)
{
    Document doc;
    doc.reportName = QStringLiteral("rptTeste");
    doc.caption = QStringLiteral("Teste");
    doc.fonts = {FontSpec()};
    doc.pages.resize(static_cast<size_t>(count));
    for (int p = 0; p < count; ++p) {
        Item item;
        item.control = QStringLiteral("Numero");
        item.left = 1000;
        item.top = 1000;
        item.width = 3000;
        item.height = 300;
        item.lines = QStringList{QString::number(p + 1)};
        item.lineWidths = {500};
        item.lineHeight = 250;
        item.ascent = 200;
        doc.pages[static_cast<size_t>(p)].items.push_back(item);
    }
    return doc;
}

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
