/*
 * Checks that after orv::installQtTranslations, Qt's own widgets show Brazilian Portuguese texts:
 * the standard dialog and message box buttons, and the file icon provider's name for a folder. The
 * first test skips when Qt's qtbase_pt_BR.qm is not installed.
 */
#include "startup/Application.h"

#include <QAbstractFileIconProvider>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(QtTranslations, StandardButtonsSpeakPortuguese)
{
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pt_BR.qm");
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "Qt's Portuguese translations are not installed (qt6-translations-l10n)";
    ASSERT_TRUE(orv::installQtTranslations());

    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    // The "&" marks the mnemonic letter, so the expected text keeps it.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text(), QStringLiteral("&Não"));

    QMessageBox box(QMessageBox::Question, QStringLiteral("Orvantis"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
}

TEST(QtTranslations, TheFileDialogNamesAFolderInPortuguese)
{
    orv::installQtTranslations();
    // The temporary directory serves as a folder that exists on any machine.
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Pasta"));
}
