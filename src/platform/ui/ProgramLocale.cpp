#include "platform/ui/ProgramLocale.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>

#include <clocale>

namespace orv::ui {

namespace {

const char* const kPortuguese = "pt_BR.UTF-8";

// The file dialog's detail columns: name, size, type, date modified.
constexpr int DateColumn = 3;

} // namespace

void prepareProgramLocale()
{
    // LC_ALL would override every category; the encoding it named is kept.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("LC_CTYPE"))
            qputenv("LC_CTYPE", all);
        qunsetenv("LC_ALL");
    }
    for (const char* category : {"LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LC_MEASUREMENT", "LC_PAPER"})
        qputenv(category, kPortuguese);
}

void applyProgramLocale()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    std::setlocale(LC_NUMERIC, "C");
}

void prepareFileDialog(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    // The widest date of the year, as the column shows it, with room for the
    // header's margins and sort arrow.
    const QString widest = QLocale::system().toString(QDateTime(QDate(2028, 12, 28), QTime(23, 58)),
                                                      QLocale::ShortFormat);
    const int margin = 2 * details->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, details)
        + details->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, details);
    const int width = details->fontMetrics().horizontalAdvance(widest) + margin;
    if (details->header()->sectionSize(DateColumn) < width)
        details->header()->resizeSection(DateColumn, width);
}

} // namespace orv::ui
