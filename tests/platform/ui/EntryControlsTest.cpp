// The date box, the plain combo box, the multi-line text box and the
// progress bar, driven as the user drives them.

#include "TestWindow.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScriptedServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

// A window with one control of each kind, between two plain boxes, and
// handlers that record what fired.
class EntryWindow : public ui::Form {
public:
    // Rows are added in the order the Tab key walks them, and the tests rely on it: tabInto
    // expects Tab from Antes to reach Data, from Data to reach Natureza and from Pasta to reach
    // Observações. The date test also expects Tab from Data to land on Natureza.
    EntryWindow()
        : ui::Form(QStringLiteral("frmEntrada"))
    {
        // Every row goes into frame.panel, the panel of the frame that applyFormLook returns. The
        // frame is kept as a member, not as a local.
        frame = ui::applyFormLook(this, {QStringLiteral("Label1"), QStringLiteral("Entrada"),
                                         QStringLiteral("Label12"), QStringLiteral("Escritório")});
        auto* form = new QFormLayout(frame.panel);
        Antes = new ui::TextBox(QStringLiteral("Antes"));
        form->addRow(QStringLiteral("Antes :"), Antes);
        Data = new ui::DateBox(QStringLiteral("Data_RPI"));
        form->addRow(QStringLiteral("Data :"), Data);
        Natureza = new ui::ComboBox(QStringLiteral("Natureza"));
        // Each entry shows capitals and carries the same letters in lower case as data, so entry 2
        // shows "DI" and holds "di". setText("mu") still finds entry 1 because the match ignores
        // case.
        for (const char* n : {"PI", "MU", "DI"})
            Natureza->addEntry(QString::fromLatin1(n), QString::fromLatin1(n).toLower());
        form->addRow(QStringLiteral("Natureza :"), Natureza);
        Pasta = new ui::ComboBox(QStringLiteral("Pasta"));
        Pasta->setEditable(true);
        // Pasta's entries carry integer data, so choosing ATIVOS by text gives index 1 and data
        // 20.
        Pasta->addEntry(QStringLiteral("ARQUIVO"), 10);
        Pasta->addEntry(QStringLiteral("ATIVOS"), 20);
        form->addRow(QStringLiteral("Pasta :"), Pasta);
        Observacoes = new ui::MultiLineTextBox(QStringLiteral("Observações"));
        form->addRow(QStringLiteral("Observações :"), Observacoes);
        Depois = new ui::TextBox(QStringLiteral("Depois"));
        form->addRow(QStringLiteral("Depois :"), Depois);
        Salvar = new ui::PictureButton(QStringLiteral("Salvar"), QStringLiteral("Salvar"));
        Sair = new ui::PictureButton(QStringLiteral("Sair"), QStringLiteral("Sair"));
        // Sair causes no validation, so a click on it leaves Data without running Data_Validate.
        // The date test still expects the typed date to be rewritten on that way out.
        ui::setCausesValidation(Sair, false);
        form->addRow(Salvar, Sair);
        // Left with its defaults, the range 0 to 100 and no text shown, which the progress bar
        // test checks first.
        Barra = new ui::ProgressBar(QStringLiteral("ProgressBar1"));
        form->addRow(Barra);

        // The register's rule: an impossible date is refused with the box's
        // own message.
        connect(Data, &ui::DateBox::validate, this, [this](bool& cancel) {
            // The text is logged as Validate sees it, after the box has rewritten it. Typing
            // "5.3.14" therefore logs "Data_Validate:05/03/2014", not the keys typed.
            log << QStringLiteral("Data_Validate:") + Data->text();
            // An empty or blank box counts as valid here, so only an impossible date such as
            // 31/04/2014 raises the message.
            if (!Data->dateIsValid()) {
                ui::msgBox(QStringLiteral("Data inválida !"), ui::Buttons::Ok, ui::Icon::Critical);
                // Cancelling keeps the focus in Data with its whole text selected, and the click
                // that tried to leave never reaches its own handler.
                cancel = true;
            }
        });
        connect(Natureza, &ui::ComboBox::validate, this, [this](bool& cancel) {
            log << QStringLiteral("Natureza_Validate");
            // Natureza and Observações are refused or accepted by the one shared flag, which the
            // tests flip between attempts to leave.
            cancel = refuse;
        });
        connect(Observacoes, &ui::MultiLineTextBox::validate, this, [this](bool& cancel) {
            log << QStringLiteral("Observações_Validate");
            cancel = refuse;
        });
        // The click log carries listIndex at the moment of the click, so -1 records a combo left
        // with no entry selected.
        for (ui::ComboBox* combo : {Natureza, Pasta}) {
            connect(combo, &ui::ComboBox::clickEvent, this, [this, combo] {
                log << combo->objectName() + QStringLiteral("_Click=") + QString::number(combo->listIndex());
            });
            connect(combo, &ui::ComboBox::gotFocus, this,
                    [this, combo] { log << combo->objectName() + QStringLiteral("_GotFocus"); });
            connect(combo, &ui::ComboBox::lostFocus, this,
                    [this, combo] { log << combo->objectName() + QStringLiteral("_LostFocus"); });
        }
        connect(Observacoes, &ui::MultiLineTextBox::gotFocus, this,
                [this] { log << QStringLiteral("Observações_GotFocus"); });
        connect(Observacoes, &ui::MultiLineTextBox::lostFocus, this,
                [this] { log << QStringLiteral("Observações_LostFocus"); });
        connect(Salvar, &QToolButton::clicked, this, [this] { log << QStringLiteral("Salvar_Click"); });
        connect(Sair, &QToolButton::clicked, this, [this] { log << QStringLiteral("Sair_Click"); });
    }

    ui::FormFrame frame;
    ui::TextBox* Antes;
    ui::DateBox* Data;
    ui::ComboBox* Natureza;
    ui::ComboBox* Pasta;
    ui::MultiLineTextBox* Observacoes;
    ui::TextBox* Depois;
    ui::PictureButton* Salvar;
    ui::PictureButton* Sair;
    ui::ProgressBar* Barra;
    // An ordered record of every handler that ran. The tests compare whole lists, so both the
    // order and the count of entries matter.
    QStringList log;
    bool refuse = false;
};

class EntryControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = std::make_unique<EntryWindow>();
        w->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // The log is cleared once the focus has settled on Antes, so no event from showing the
        // window reaches a test's expectations.
        w->Antes->takeFocus();
        w->log.clear();
    }

    // Gives `control` the focus as the user would, by Tab from the box before it.
    template <class T> void tabInto(T* control, QWidget* before)
    {
        // The focus is set directly first, so the Tab starts from a known control whatever had the
        // focus before. If Tab lands anywhere but `control`, the assertion fails.
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control);
    }

    ui::ScriptedServices services;
    std::unique_ptr<EntryWindow> w;
};

TEST_F(EntryControlsTest, DateBoxRewritesAValidDateAndKeepsTheFocusOnAnImpossibleOne)
{
    tabInto(w->Data, w->Antes);
    // "5.3.14" is rewritten in full: day and month gain a leading zero and the two-digit year 14
    // becomes 2014.
    QTest::keyClicks(w->Data, QStringLiteral("5.3.14"));
    QTest::keyClick(w->Data, Qt::Key_Tab);
    EXPECT_EQ(w->log.filter(QStringLiteral("Data_")), QStringList{QStringLiteral("Data_Validate:05/03/2014")});
    EXPECT_EQ(w->Data->text(), QStringLiteral("05/03/2014"));
    EXPECT_EQ(w->Data->date(), QDate(2014, 3, 5));
    EXPECT_NE(QApplication::focusWidget(), w->Data);

    // An impossible date: the window's message, the focus stays with the
    // whole text selected, and the click that tried to leave does not happen.
    tabInto(w->Data, w->Antes);
    // tabInto left the earlier date fully selected, so these keys replace it rather than add to
    // it.
    QTest::keyClicks(w->Data, QStringLiteral("31/04/2014")); // over the selected text
    w->log.clear();
    QTest::mouseClick(w->Salvar, Qt::LeftButton);
    EXPECT_EQ(w->log, QStringList{QStringLiteral("Data_Validate:31/04/2014")});
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Data inválida !")});
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), w->Data);
    EXPECT_EQ(w->Data->selectedText(), QStringLiteral("31/04/2014"));
    EXPECT_FALSE(w->Data->dateIsValid());
    // An impossible date holds no date at all: date() is null while the text stays as typed.
    EXPECT_TRUE(w->Data->date().isNull());

    // Typing over the selection and leaving by Tab is accepted.
    QTest::keyClicks(w->Data, QStringLiteral("30-4-2014"));
    QTest::keyClick(w->Data, Qt::Key_Tab);
    EXPECT_EQ(w->Data->text(), QStringLiteral("30/04/2014"));
    EXPECT_EQ(QApplication::focusWidget(), w->Natureza);
}

// Code that sets the date fires no Validate, and a null QDate empties the text.
TEST_F(EntryControlsTest, DateBoxEmptyIsNoDateAndCodeFiresNothing)
{
    w->Data->setDate(QDate(2025, 11, 4));
    EXPECT_EQ(w->Data->text(), QStringLiteral("04/11/2025"));
    w->Data->setDate(QDate());
    EXPECT_EQ(w->Data->text(), QString());
    EXPECT_TRUE(w->log.isEmpty());

    // Empty and blank boxes are accepted as no date.
    tabInto(w->Data, w->Antes);
    // Three spaces are accepted as no date. The box is emptied, no message is shown and Salvar's
    // click goes through after Validate.
    QTest::keyClicks(w->Data, QStringLiteral("   "));
    QTest::mouseClick(w->Salvar, Qt::LeftButton);
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("Data_Validate:"), QStringLiteral("Salvar_Click")}));
    EXPECT_EQ(w->Data->text(), QString());
    EXPECT_TRUE(w->Data->dateIsValid());
    EXPECT_TRUE(w->Data->date().isNull());
    EXPECT_TRUE(services.messages().empty());

    // Leaving for a control that causes no validation still rewrites the date.
    tabInto(w->Data, w->Antes);
    // With a two-digit year of 30, the test expects 1930, while 14 above became 2014.
    QTest::keyClicks(w->Data, QStringLiteral("1/2/30"));
    w->log.clear();
    QTest::mouseClick(w->Sair, Qt::LeftButton);
    EXPECT_EQ(w->log, QStringList{QStringLiteral("Sair_Click")});
    EXPECT_EQ(w->Data->text(), QStringLiteral("01/02/1930"));
}

TEST_F(EntryControlsTest, ComboClickFiresForTheUserAndForCodeThatChangesTheIndex)
{
    EXPECT_EQ(w->Natureza->listIndex(), 0);
    // The second call names the index already selected, so only one click is logged.
    w->Natureza->setListIndex(2);
    w->Natureza->setListIndex(2); // no change, no click
    EXPECT_EQ(w->log, QStringList{QStringLiteral("Natureza_Click=2")});
    EXPECT_EQ(w->Natureza->text(), QStringLiteral("DI"));
    EXPECT_EQ(w->Natureza->entryData(2).toString(), QStringLiteral("di"));

    w->log.clear();
    w->Natureza->setText(QStringLiteral("mu")); // the entry of that text, whatever its case
    w->Natureza->setText(QStringLiteral("XX")); // no such entry: none selected
    // Out of range, this selects no entry. The index is already -1 after "XX", so nothing changes
    // and no third click is logged.
    w->Natureza->setListIndex(7);               // out of range: none
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("Natureza_Click=1"), QStringLiteral("Natureza_Click=-1")}));
    EXPECT_EQ(w->Natureza->text(), QString());

    // The user: the arrow keys, a typed first letter, a pick from the list
    // (the same entry again included).
    w->Natureza->setListIndex(0);
    tabInto(w->Natureza, w->Data);
    w->log.clear();
    // Down moves from entry 0 to entry 1, and D jumps to the first entry starting with that
    // letter, entry 2.
    QTest::keyClick(w->Natureza, Qt::Key_Down);
    QTest::keyClick(w->Natureza, Qt::Key_D);
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("Natureza_Click=1"), QStringLiteral("Natureza_Click=2")}));

    w->log.clear();
    // Unlike setListIndex, a pick from the list logs a click even when it names the entry already
    // selected, so picking 0 twice logs two clicks.
    for (int pick : {0, 0}) {
        w->Natureza->showPopup();
        QAbstractItemView* view = w->Natureza->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QRect item = view->visualRect(view->model()->index(pick, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        // The loop waits for the list to close before it opens the popup again for the next pick.
        QTRY_VERIFY(!view->isVisible());
    }
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("Natureza_Click=0"), QStringLiteral("Natureza_Click=0")}));

    // Emptying the list fires nothing.
    w->log.clear();
    // Emptying the list leaves the index at -1 without logging the click that a code change of
    // index would.
    w->Natureza->clearList();
    EXPECT_EQ(w->Natureza->listIndex(), -1);
    EXPECT_EQ(w->Natureza->listCount(), 0);
    EXPECT_TRUE(w->log.isEmpty());
}

TEST_F(EntryControlsTest, EditableComboTakesAnyTextAndItsKeysCanBeSwallowed)
{
    // In the editable combo, a text matching an entry selects it, and any other text is kept as
    // typed with index -1.
    w->Pasta->setText(QStringLiteral("ATIVOS"));
    EXPECT_EQ(w->Pasta->listIndex(), 1);
    EXPECT_EQ(w->Pasta->entryData(w->Pasta->listIndex()).toInt(), 20);
    w->Pasta->setText(QStringLiteral("Outra pasta"));
    EXPECT_EQ(w->Pasta->text(), QStringLiteral("Outra pasta"));
    EXPECT_EQ(w->Pasta->listIndex(), -1);
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("Pasta_Click=1"), QStringLiteral("Pasta_Click=-1")}));

    // Digits are swallowed, small letters typed as capitals.
    QObject::connect(w->Pasta, &ui::ComboBox::keyPress, w.get(), [](int& ascii) {
        if (ascii >= '0' && ascii <= '9')
            ascii = 0;
        else if (ascii >= 'a' && ascii <= 'z')
            ascii -= 32;
    });
    QStringList keys;
    // keyUp reports each key's code, which is kept as text. The test expects Delete to arrive as
    // 46.
    QObject::connect(w->Pasta, &ui::ComboBox::keyUp, w.get(),
                     [&](int code, Qt::KeyboardModifiers) { keys << QString::number(code); });
    w->Pasta->setText({});
    w->Pasta->takeFocus();
    QTest::keyClicks(w->Pasta, QStringLiteral("a1t2ivos"));
    EXPECT_EQ(w->Pasta->text(), QStringLiteral("ATIVOS"));
    EXPECT_EQ(w->Pasta->listIndex(), 1); // typed, it names the entry
    QTest::keyClick(w->Pasta, Qt::Key_Delete);
    EXPECT_EQ(keys.last(), QStringLiteral("46"));
}

TEST_F(EntryControlsTest, ComboValidateCancelKeepsTheFocusAndFocusEventsFireOnce)
{
    tabInto(w->Natureza, w->Data);
    EXPECT_EQ(w->log.filter(QStringLiteral("Natureza_")), QStringList{QStringLiteral("Natureza_GotFocus")});

    w->refuse = true;
    w->log.clear();
    // Tab, a click on Salvar and a click on Depois are three attempts to leave. Each runs Validate
    // once, none logs LostFocus, and Salvar's click never fires.
    QTest::keyClick(w->Natureza, Qt::Key_Tab);
    QTest::mouseClick(w->Salvar, Qt::LeftButton);
    QTest::mouseClick(w->Depois, Qt::LeftButton);
    EXPECT_EQ(w->log, QStringList(3, QStringLiteral("Natureza_Validate")));
    EXPECT_EQ(QApplication::focusWidget(), w->Natureza);

    w->refuse = false;
    w->log.clear();
    QTest::mouseClick(w->Salvar, Qt::LeftButton);
    // Once accepted, the order is Validate, then LostFocus, then the click that caused the leave.
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("Natureza_Validate"), QStringLiteral("Natureza_LostFocus"),
                                   QStringLiteral("Salvar_Click")}));
}

TEST_F(EntryControlsTest, MultiLineBoxSelectsOnFocusValidatesAndLimitsTypingOnly)
{
    w->Observacoes->setText(QStringLiteral("linha 1\r\nlinha 2"));
    // A CR LF pair set by code is kept as a single line break.
    EXPECT_EQ(w->Observacoes->text(), QStringLiteral("linha 1\nlinha 2"));
    w->Observacoes->setMaxLength(10);
    w->Observacoes->setText(QStringLiteral("um texto maior que o limite"));
    // The length limit binds typing and pasting only; text set by code is kept whole, even past
    // the limit.
    EXPECT_EQ(w->Observacoes->text(), QStringLiteral("um texto maior que o limite")); // code: kept whole

    // Tab in selects the whole text; typing replaces it, up to the limit.
    tabInto(w->Observacoes, w->Pasta);
    EXPECT_EQ(w->Observacoes->textCursor().selectedText(), w->Observacoes->text());
    QTest::keyClicks(w->Observacoes, QStringLiteral("abcdef"));
    QTest::keyClick(w->Observacoes, Qt::Key_Return);
    QTest::keyClicks(w->Observacoes, QStringLiteral("ghijkl"));
    // With a limit of 10, "abcdef" and the line break make 7 characters, so only "ghi" of "ghijkl"
    // fits and the line break counts as one character.
    EXPECT_EQ(w->Observacoes->text(), QStringLiteral("abcdef\nghi"));
    QTest::keyClick(w->Observacoes, Qt::Key_Backspace);
    QTest::keyClick(w->Observacoes, Qt::Key_X);
    // Backspace frees one place and X takes it, giving "abcdef\nghx".
    EXPECT_EQ(w->Observacoes->text(), QStringLiteral("abcdef\nghx"));

    // A paste is cut to the room left, and the user is told so once.
    QTest::keyClick(w->Observacoes, Qt::Key_Backspace);
    QTest::keyClick(w->Observacoes, Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    services.clearMessages();
    w->Observacoes->paste();
    // After two backspaces, "abcdef\ng" holds 8 characters, so only "12" of the 5 pasted ones fit,
    // and the user is told once that the paste was cut.
    EXPECT_EQ(w->Observacoes->text(), QStringLiteral("abcdef\ng12"));
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("O texto colado passou do limite deste campo e foi cortado para 10 caracteres.")});
    services.clearMessages();

    // A click in gives the focus with the whole text selected too.
    w->Depois->takeFocus();
    QTest::mouseClick(w->Observacoes->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), w->Observacoes);
    // A click anywhere in the viewport selects the whole text, as a Tab in does, so the selection
    // is as long as the text.
    EXPECT_EQ(w->Observacoes->textCursor().selectedText().size(), w->Observacoes->text().size());

    // Tab leaves (it types nothing); a cancelled Validate keeps the focus.
    w->refuse = true;
    w->log.clear();
    // Tab moves the focus rather than inserting a tab character. With refuse set, Validate cancels
    // and the focus stays.
    QTest::keyClick(w->Observacoes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->Observacoes);
    w->refuse = false;
    QTest::keyClick(w->Observacoes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->Depois);
    EXPECT_EQ(w->Observacoes->text(), QStringLiteral("abcdef\ng12"));
    // The refused leave and the accepted one each run Validate, but only the accepted one logs
    // LostFocus.
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("Observações_Validate"),
                                   QStringLiteral("Observações_Validate"),
                                   QStringLiteral("Observações_LostFocus")}));
}

TEST_F(EntryControlsTest, MultiLineBoxKeyPressCanSwallowAndReplace)
{
    // A single quote is swallowed and a double quote is typed as a single one, so "a'b\"c" leaves
    // "ab'c".
    QObject::connect(w->Observacoes, &ui::MultiLineTextBox::keyPress, w.get(), [](int& ascii) {
        if (ascii == '\'')
            ascii = 0;
        else if (ascii == '"')
            ascii = '\'';
    });
    w->Observacoes->takeFocus();
    QTest::keyClicks(w->Observacoes, QStringLiteral("a'b\"c"));
    EXPECT_EQ(w->Observacoes->text(), QStringLiteral("ab'c"));
}

TEST_F(EntryControlsTest, ProgressBarShowsAFractionOfItsRangeWithoutText)
{
    ui::ProgressBar* bar = w->Barra;
    EXPECT_FALSE(bar->isTextVisible());
    EXPECT_EQ(bar->min(), 0.0);
    EXPECT_EQ(bar->max(), 100.0);
    struct Case {
        double value;
        double held;
        int shown; // of QProgressBar's steps
    };
    // The bar holds values clamped to its range: 150 is held as 100 and -3 as 0. QProgressBar
    // itself counts 10000 steps over the range, so 12.5 shows as 1250.
    const Case cases[] = {{0, 0, 0}, {12.5, 12.5, 1250}, {100, 100, 10000}, {150, 100, 10000}, {-3, 0, 0}};
    for (const Case& c : cases) {
        bar->setValue(c.value);
        EXPECT_EQ(bar->value(), c.held) << c.value;
        EXPECT_EQ(bar->QProgressBar::value(), c.shown) << c.value;
        // Integer arithmetic: 1250 times 100 divided by the maximum of 10000 gives back the held
        // 12 of 12.5.
        EXPECT_EQ(bar->QProgressBar::value() * 100 / bar->maximum(), int(c.held)) << c.value;
    }
    bar->setMax(200);
    bar->setMin(100);
    bar->setValue(150);
    // With the range 100 to 200, the value 150 is halfway, which is 5000 of the 10000 steps.
    EXPECT_EQ(bar->QProgressBar::value(), 5000);
}

} // namespace

TEST_F(EntryControlsTest, DatePickerDropsACalendarAndAPickSetsTheDate)
{
    // The calendar of an empty box opens on the day that services reports as today, not on the
    // clock's date.
    services.setToday(QDate(2025, 11, 4));
    int picks = 0;
    QObject::connect(w->Data, &ui::DateBox::datePicked, w.get(), [&] { ++picks; });
    w->Data->setCalendarPopup(true);
    tabInto(w->Data, w->Antes);
    w->log.clear();

    // Empty box: the calendar opens on today; Enter picks the day chosen.
    QTest::keyClick(w->Data, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = w->Data->calendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar));
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 11, 4));
    QWidget* days = QApplication::focusWidget();
    ASSERT_TRUE(days && calendar->isAncestorOf(days));
    QTest::keyClick(days, Qt::Key_Right);
    // Right moves the chosen day from the 4th to the 5th, and Return picks it and closes the
    // calendar.
    QTest::keyClick(days, Qt::Key_Return);
    QTRY_VERIFY(!w->Data->calendar());
    EXPECT_EQ(w->Data->text(), QStringLiteral("05/11/2025"));
    EXPECT_EQ(picks, 1);
    QTRY_COMPARE(QApplication::focusWidget(), w->Data);
    // The calendar took the keys, yet the box never lost the focus, so neither Validate nor any
    // focus handler ran.
    EXPECT_TRUE(w->log.isEmpty()); // no Validate, no focus events: the box never lost the focus

    // The button at the right drops it too; Esc closes it without a pick.
    const auto buttons = w->Data->findChildren<QToolButton*>();
    // The drop-down button is the box's only QToolButton child.
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    calendar = w->Data->calendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar));
    // Reopened, the calendar starts on the date now in the box, and Esc closes it with neither a
    // pick nor a change of text.
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 11, 5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!w->Data->calendar());
    EXPECT_EQ(w->Data->text(), QStringLiteral("05/11/2025"));
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(w->log.isEmpty());

    // A typed date: the calendar opens on it; a click picks.
    w->Data->setText(QStringLiteral("1/2/2024"));
    w->Data->showCalendar();
    calendar = w->Data->calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 2, 1));
    // A double click emits clicked and then activated for the same day. The pair counts as one
    // pick, bringing the total to 2, not 3.
    emit calendar->clicked(QDate(2024, 2, 20));
    emit calendar->activated(QDate(2024, 2, 20)); // the double click's second half
    EXPECT_EQ(w->Data->text(), QStringLiteral("20/02/2024"));
    EXPECT_EQ(picks, 2);
}
