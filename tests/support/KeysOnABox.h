#pragma once

// A key pressed on a real message box and let go after the box closed, as
// the user's keyboard does it: the release reaches the window under the box.
// A refused picker keeps its tab, whatever way the user asked for another;
// a tab chosen leaves no box's text for the next key to replace.

#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/RealMessageBoxes.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>

namespace orv::test {

// Tab pressed in the control that has the focus, whose leaving is refused in
// a real box; Tab let go on the box, `answer` pressed on it and let go once
// the box has closed. The texts of the boxes shown.
inline QStringList tabOutAnsweringWith(Qt::Key answer)
{
    RealMessageBoxes boxes;
    boxes.answerNextBy([answer](QMessageBox&) {
        keyUp(Qt::Key_Tab);
        keyDown(answer);
    });
    keyDown(Qt::Key_Tab);
    keyUp(answer);
    QApplication::processEvents();
    return boxes.texts();
}

// `typed` (ASCII) typed over the text of `picker`, which names no row of its
// list, then Tab and the refusal answered by `answer`, as above.
inline QStringList typeRefusedAnsweringWith(ui::DataCombo* picker, const QString& typed, Qt::Key answer)
{
    picker->takeFocus();
    picker->lineEdit()->selectAll();
    QTest::keyClicks(picker, typed);
    return tabOutAnsweringWith(answer);
}

// A picker that refuses what is typed into it, with the caption its refusal
// names.
struct RefusedPicker {
    ui::DataCombo* picker;
    const char* typed;
    const char* caption;
};

// Each picker refused as Tab leaves it, and the refusal answered by Enter or
// by Esc on its OK, let go once it has closed: the refusal comes once, and
// the picker keeps what was typed, for correcting, and the focus.
inline void expectEachRefusalLeftOnce(std::initializer_list<RefusedPicker> pickers)
{
    for (const RefusedPicker& p : pickers) {
        for (const Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(p.caption) + (answer == Qt::Key_Return ? " / Enter" : " / Esc"));
            ASSERT_NE(p.picker, nullptr);
            const QString typed = QString::fromUtf8(p.typed);
            const QStringList texts = typeRefusedAnsweringWith(p.picker, typed, answer);
            EXPECT_EQ(texts, QStringList{QStringLiteral("%1 \"%2\" não encontrado !\nDigite o código ou o início do nome.")
                                             .arg(QString::fromUtf8(p.caption), typed)});
            EXPECT_EQ(p.picker->text(), typed);
            EXPECT_TRUE(p.picker->hasFocus());
            p.picker->setText(QString());
        }
    }
}

// Each picker refused as Tab leaves it, while the user, not looking, types
// on at typing pace ("Fo 1" and Enter) as the refusal shows: those keys
// neither close the refusal nor reach the picker, and the refusal says they
// were dropped; a key pressed once it is read closes it. The picker keeps
// what was typed, nothing selected, so the next key adds to it.
inline void expectTypedAheadNeverAnswersARefusal(std::initializer_list<RefusedPicker> pickers)
{
    for (const RefusedPicker& p : pickers) {
        SCOPED_TRACE(p.caption);
        ASSERT_NE(p.picker, nullptr);
        const QString typed = QString::fromUtf8(p.typed);
        p.picker->takeFocus();
        p.picker->lineEdit()->selectAll();
        QTest::keyClicks(p.picker, typed);
        bool stillOpen = false;
        QString told;
        {
            RealMessageBoxes boxes(200);
            boxes.whenShown([](QMessageBox&) {
                for (const QChar ch : QStringLiteral("Fo 1")) {
                    typeKeys(QString(ch));
                    QTest::qWait(50);
                }
                keyDown(Qt::Key_Return);
                keyUp(Qt::Key_Return);
            });
            boxes.answerNextBy([&](QMessageBox& box) {
                stillOpen = box.isVisible();
                told = box.informativeText();
                keyDown(Qt::Key_Return);
                keyUp(Qt::Key_Return);
            });
            keyDown(Qt::Key_Tab);
            keyUp(Qt::Key_Tab);
            QTest::qWait(20);
            EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_TRUE(stillOpen);
        EXPECT_FALSE(told.isEmpty());
        EXPECT_TRUE(p.picker->hasFocus());
        EXPECT_EQ(p.picker->text(), typed);
        EXPECT_FALSE(p.picker->lineEdit()->hasSelectedText());
        typeKeys(QStringLiteral("1"));
        EXPECT_EQ(p.picker->text(), typed + QStringLiteral("1"));
        p.picker->setText(QString());
    }
}

// Each picker refused as a change of tab leaves it, by a click on another
// tab and by a tab's access key (Alt+letter, where the window gives one),
// the refusal closed in a real box: it comes once, the picker's tab stays
// shown with the focus in the picker, and a key typed next lands there.
inline void expectEachRefusalKeepsItsTab(ui::TabControl* tabs, std::initializer_list<RefusedPicker> pickers)
{
    ASSERT_NE(tabs, nullptr);
    for (const RefusedPicker& p : pickers) {
        ASSERT_NE(p.picker, nullptr);
        int own = -1;
        for (int tab = 0; tab < tabs->count() && own < 0; ++tab)
            if (tabs->widget(tab)->isAncestorOf(p.picker))
                own = tab;
        ASSERT_GE(own, 0) << p.caption;
        const int other = own == 0 ? 1 : 0;
        // A tab with an access key, where the window gives one.
        QKeySequence accessKey;
        for (int tab = 0; tab < tabs->count() && accessKey.isEmpty(); ++tab)
            if (tab != own)
                accessKey = QKeySequence::mnemonic(tabs->tabText(tab));
        for (const bool byKey : {false, true}) {
            if (byKey && accessKey.isEmpty())
                continue;
            SCOPED_TRACE(std::string(p.caption) + (byKey ? " / access key" : " / click on the tab"));
            const QString typed = QString::fromUtf8(p.typed);
            tabs->setTab(own);
            p.picker->takeFocus();
            p.picker->lineEdit()->selectAll();
            QTest::keyClicks(p.picker, typed);
            {
                RealMessageBoxes boxes;
                if (byKey) {
                    QTest::keyClick(p.picker->window()->windowHandle(), accessKey[0].key(),
                                    accessKey[0].keyboardModifiers());
                } else {
                    QTabBar* bar = tabs->tabBar();
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(other).center());
                }
                QTest::qWait(20);
                EXPECT_EQ(boxes.texts(),
                          QStringList{QStringLiteral("%1 \"%2\" não encontrado !\nDigite o código ou o início do nome.")
                                          .arg(QString::fromUtf8(p.caption), typed)});
            }
            EXPECT_EQ(tabs->tab(), own);
            EXPECT_EQ(p.picker->window()->focusWidget(), p.picker);
            EXPECT_EQ(p.picker->text(), typed);
            typeKeys(QStringLiteral("1"));
            EXPECT_TRUE(p.picker->text().endsWith(QLatin1Char('1'))) << p.picker->text().toStdString();
            p.picker->setText(QString());
        }
    }
}

// What every box of `window` that takes typing holds, by the box.
inline std::map<QWidget*, QString> boxTexts(QWidget* window)
{
    std::map<QWidget*, QString> texts;
    for (QLineEdit* line : window->findChildren<QLineEdit*>())
        texts[line] = line->text();
    for (QPlainTextEdit* notes : window->findChildren<QPlainTextEdit*>())
        texts[notes] = notes->toPlainText();
    return texts;
}

// A tab chosen while the user types on another: "forno solar" typed into
// `typed`, then the tab of `shown` (a box the user was in before on another
// tab, holding a text) chosen by a click on the tab, by its access key
// where it has one, and by Ctrl+Tab (or Ctrl+Shift+Tab) where it is next to
// the typing's tab. The next key, "w", changes no box's text; a click into
// `shown` selects its whole text, as a box clicked into does. With
// `asking`, a click on it raises a question answered Cancelar before the
// next key: the keys go back where the user was typing, `typed` on its tab
// shown again, and "w" adds to its text, replacing nothing.
inline void expectAChosenTabReplacesNothing(ui::TabControl* tabs, QWidget* typed, QLineEdit* shown,
                                            QAbstractButton* asking = nullptr)
{
    ASSERT_TRUE(tabs && typed && shown);
    const auto tabOf = [tabs](QWidget* box) {
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->widget(tab)->isAncestorOf(box))
                return tab;
        return -1;
    };
    const int from = tabOf(typed);
    const int to = tabOf(shown);
    ASSERT_TRUE(from >= 0 && to >= 0 && from != to);
    const QKeySequence accessKey = QKeySequence::mnemonic(tabs->tabText(to));
    enum class Way { Click, AccessKey, CtrlTab };
    for (const Way way : {Way::Click, Way::AccessKey, Way::CtrlTab}) {
        if ((way == Way::AccessKey && accessKey.isEmpty()) || (way == Way::CtrlTab && std::abs(to - from) != 1))
            continue;
        for (const bool question : {false, true}) {
            if (question && !asking)
                continue;
            SCOPED_TRACE(std::string(way == Way::Click ? "click on the tab" : way == Way::AccessKey ? "access key" : "Ctrl+Tab")
                         + (question ? ", a question answered Cancelar" : ""));
            tabs->setTab(to);
            if (shown->text().isEmpty())
                shown->setText(QStringLiteral("Em exame55"));
            mouseClick(shown);
            tabs->setTab(from);
            if (auto* line = qobject_cast<QLineEdit*>(typed))
                line->clear();
            else if (auto* notes = qobject_cast<QPlainTextEdit*>(typed))
                notes->clear();
            mouseClick(typed);
            typeKeys(QStringLiteral("forno solar"));
            QWidget* window = tabs->window();
            switch (way) {
            case Way::Click: {
                QTabBar* bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(to).center());
                break;
            }
            case Way::AccessKey:
                QTest::keyClick(window->windowHandle(), accessKey[0].key(), accessKey[0].keyboardModifiers());
                break;
            case Way::CtrlTab:
                QTest::keyClick(window->windowHandle(), Qt::Key_Tab,
                                to > from ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
                break;
            }
            ASSERT_EQ(tabs->tab(), to);
            const auto before = boxTexts(window);
            if (question) {
                {
                    RealMessageBoxes boxes;
                    boxes.answerNext(QMessageBox::Cancel);
                    mouseClick(asking);
                    QTest::qWait(20);
                    EXPECT_EQ(boxes.texts().size(), 1);
                }
                EXPECT_EQ(tabs->tab(), from);
                EXPECT_EQ(QApplication::focusWidget(), typed);
                typeKeys(QStringLiteral("w"));
                auto added = before;
                added[typed] += QLatin1Char('w');
                EXPECT_TRUE(boxTexts(window) == added) << "the key did not only add to the box typed into";
                continue;
            }
            typeKeys(QStringLiteral("w"));
            EXPECT_TRUE(boxTexts(window) == before) << "a box took the key";
            EXPECT_FALSE(shown->text().contains(QLatin1Char('w'))) << shown->text().toStdString();
            mouseClick(shown);
            EXPECT_EQ(shown->selectedText(), shown->text());
        }
    }
}

} // namespace orv::test
