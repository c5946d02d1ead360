#pragma once

// A started office with the main menu and the letter windows registered,
// and what the windows' tests read back: the data files they wrote.

#include "LettersFixture.h"
#include "letters/LetterForms.h"
#include "platform/text/Encoding.h"
#include "startup/Application.h"
#include "platform/ui/DataCombo.h"
#include "startup/OfficeFixture.h"
#include "support/Typing.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTest>

#include <map>

namespace orv::test {

class LettersWindowTest : public StartedOfficeTest {
protected:
    void SetUp() override
    {
        StartedOfficeTest::SetUp();
        registerStartupForms(*g);
        registerLetterForms(*g);
    }
    db::Database& backEnd() { return *g->BackEndDatabase; }

    // A window of the letters menu, opened from it as the user does.
    template <class T> T* openFromMenu(const QString& formName)
    {
        ui::Form* menu = ui::FormRegistry::instance().form(QStringLiteral("frmMenuCartas"));
        menu->showModeless();
        const auto buttons = menu->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : buttons) {
            if (target(b) == formName) {
                b->click();
                break;
            }
        }
        T* window = dynamic_cast<T*>(ui::FormRegistry::instance().existing(formName));
        EXPECT_TRUE(window && QTest::qWaitForWindowActive(window)) << formName.toStdString();
        return window;
    }

    // Types into a type-ahead combo and confirms with Enter, as the user does.
    static void typeAndEnter(ui::DataCombo* combo, const QString& typed)
    {
        combo->takeFocus();
        typeText(typed);
        pressKey(Qt::Key_Return);
    }

    // The data file's lines (Windows-1252, CR LF), as text.
    QStringList dataFileLines(const QString& name)
    {
        QFile f(QDir(folder).filePath(QStringLiteral("txt/") + name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        bytes.chop(2);
        QStringList lines;
        for (const QByteArray& line : bytes.split('\n'))
            lines << text::fromCp1252(line.endsWith('\r') ? line.chopped(1) : line);
        return lines;
    }

    // The data file's records, a line break inside a quoted value kept.
    QStringList dataFileRecords(const QString& name)
    {
        QStringList records;
        QString current;
        bool quoted = false;
        for (const QString& line : dataFileLines(name)) {
            current += line;
            quoted ^= line.count(u'"') % 2 == 1;
            if (quoted) {
                current += u'\n';
                continue;
            }
            records << current;
            current.clear();
        }
        return records;
    }

private:
    static QString target(QAbstractButton* button)
    {
        static const std::map<QString, QString> byButton = {
            {QStringLiteral("CartasDespacho"), QStringLiteral("frmCartasDespacho")},
            {QStringLiteral("CartasProrrogação"), QStringLiteral("frmCartasProrrogação")},
            {QStringLiteral("CartasAvulsas"), QStringLiteral("frmCartasAvulsas")},
            {QStringLiteral("Papeleta"), QStringLiteral("frmPapeletaRec")},
            {QStringLiteral("PagAnuidade"), QStringLiteral("frmPagAnuidade")},
        };
        const auto it = byButton.find(button->objectName());
        return it == byButton.end() ? QString() : it->second;
    }
};

} // namespace orv::test
