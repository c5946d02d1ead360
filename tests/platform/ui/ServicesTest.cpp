#include "platform/ui/HeldKeys.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ProgressService.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/ui/Services.h"

#include "KeysSeen.h"
#include "RealMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <pwd.h>
#include <unistd.h>

using namespace orv::ui;

TEST(ScriptedServices, MessageBoxesAnswerFromTheScriptAndAreKept)
{
    ScriptedServices s;
    s.answerNext(Answer::No);
    s.answerNext(Answer::Cancel);
    EXPECT_EQ(msgBox(QStringLiteral("Confirma exclusão ?"), Buttons::YesNo, Icon::Question,
                     QStringLiteral("Exclusão")),
              Answer::No);
    EXPECT_EQ(msgBox(QStringLiteral("Recalcular datas ?"), Buttons::OkCancel), Answer::Cancel);
    // Unscripted: the first button.
    EXPECT_EQ(msgBox(QStringLiteral("    Senha Inválida ! ")), Answer::Ok);
    EXPECT_EQ(msgBox(QStringLiteral("Sair ?"), Buttons::YesNoCancel), Answer::Yes);

    ASSERT_EQ(s.messages().size(), 4u);
    EXPECT_EQ(s.messages()[0].title, QStringLiteral("Exclusão"));
    EXPECT_EQ(s.messages()[0].icon, Icon::Question);
    // Blanks are part of the text; a box without a title carries the program's.
    EXPECT_EQ(s.messages()[2].text, QStringLiteral("    Senha Inválida ! "));
    EXPECT_EQ(s.messages()[2].title, programTitle());
    EXPECT_EQ(s.lastMessage().text, QStringLiteral("Sair ?"));
    EXPECT_TRUE(s.problems().isEmpty());

    // An answer the box cannot give is a fault of the test script.
    s.answerNext(Answer::Yes);
    EXPECT_EQ(msgBox(QStringLiteral("Ok só")), Answer::Ok);
    EXPECT_EQ(s.problems().size(), 1);
}

TEST(ScriptedServices, InputFileFolderClockAndBusy)
{
    ScriptedServices s;
    s.inputNext(QStringLiteral("123"));
    s.inputNext(std::nullopt);
    EXPECT_EQ(inputBox(QStringLiteral("Número :"), {}, QStringLiteral("0")), QStringLiteral("123"));
    EXPECT_EQ(inputBox(QStringLiteral("Número :")), std::nullopt);
    EXPECT_EQ(inputBox(QStringLiteral("Número :")), std::nullopt); // unscripted: cancelled
    ASSERT_EQ(s.inputs().size(), 3u);
    EXPECT_EQ(s.inputs()[0].defaultText, QStringLiteral("0"));

    s.openFileNext(QStringLiteral("/dados/Orvantis_be2000.Mdb"));
    FileRequest r{QStringLiteral("Localizar Banco de Dados"),
                  QStringLiteral("Banco de Dados (*.mdb)|*.mdb"), QStringLiteral("/dados"), {}};
    EXPECT_EQ(openFileDialog(r), QStringLiteral("/dados/Orvantis_be2000.Mdb"));
    EXPECT_EQ(openFileDialog(r), QString()); // cancel
    ASSERT_EQ(s.fileRequests().size(), 2u);
    EXPECT_EQ(s.fileRequests()[0].initialFolder, QStringLiteral("/dados"));

    s.pickFolderNext(QStringLiteral("/backup"));
    EXPECT_EQ(pickFolder(QStringLiteral("Pasta")), QStringLiteral("/backup"));
    EXPECT_EQ(pickFolder(QStringLiteral("Pasta")), QString());

    s.setToday(QDate(2004, 2, 29));
    EXPECT_EQ(today(), QDate(2004, 2, 29));

    {
        BusyScope busy;
        BusyScope nested;
        EXPECT_TRUE(s.busy());
    }
    EXPECT_FALSE(s.busy());
    EXPECT_EQ(s.busyTimes(), 1);
}

// A real box takes no key typed ahead of it or still being typed (its own
// answer keys among them), nor the repeats of a key held down since before
// it showed; it says it dropped them. A key pressed a pause after it showed
// and after the typing answers it.
TEST(Services, ARealBoxTakesOnlyAKeyPressedAPauseAfterItShowedAndTheTyping)
{
    orv::test::RealMessageBoxes boxes(200);
    bool open = false;
    QString told;
    boxes.whenShown([&boxes](QMessageBox& box) {
        QWindow* keys = box.windowHandle();
        for (const Qt::Key k : {Qt::Key_S, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) {
            QTest::keyPress(keys, k);
            QTest::keyRelease(keys, k);
            QTest::qWait(100);
        }
        boxes.endPause();
        QTest::simulateEvent(keys, true, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), true);
    });
    boxes.answerNextBy([&](QMessageBox& box) {
        open = box.isVisible();
        told = box.informativeText();
        QTest::keyPress(box.windowHandle(), Qt::Key_Return);
        QTest::keyRelease(box.windowHandle(), Qt::Key_Return);
    });
    const Answer answer = msgBox(QStringLiteral("Gravar?"), Buttons::OkCancel, Icon::Question);
    EXPECT_TRUE(open);
    EXPECT_EQ(told, QStringLiteral("O que foi digitado antes de ler esta mensagem foi descartado."));
    EXPECT_EQ(answer, Answer::Ok);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Gravar?")});
}

namespace {

// Enter as a display server sends it, stamped with the server's own time
// (milliseconds), which the test keeps: a release and a press of a repeat
// share their moment however slowly the test runs.
void sendEnter(QWindow* window, QEvent::Type type, bool markedAsRepeat, quint64 serverTime)
{
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), markedAsRepeat);
    key.setTimestamp(serverTime);
    QCoreApplication::sendEvent(window, &key);
}

// A window whose code box asks a question on Enter.
class AskingWindow {
public:
    AskingWindow()
    {
        followHeldKeys();
        auto* line = new QLineEdit(&window);
        QObject::connect(line, &QLineEdit::returnPressed, &window, [this] {
            answer = msgBox(QStringLiteral("Limpar todos os campos?"), Buttons::YesNo, Icon::Question);
        });
        window.show();
        window.activateWindow();
        if (QTest::qWaitForWindowActive(&window))
            line->setFocus();
    }
    bool ready() const { return window.isActiveWindow(); }
    QWindow* keys() { return window.windowHandle(); }

    QWidget window;
    Answer answer = Answer::Cancel;
};

} // namespace

// Enter held down, since before a box showed (the press that asked) or
// since a press within its pause, repeats past the pause as the display
// server repeats it: a release and a press at one moment, marked as a
// repeat or not, as Qt happens to see the pair. It answers nothing; let go
// and pressed again, it answers.
TEST(Services, AHeldKeyAnswersNothingUntilLetGoAndPressedAgain)
{
    struct Case {
        const char* what;
        bool downBeforeTheBox;
        bool marked;
    } cases[] = {
        {"down as the box shows, unmarked pairs", true, false},
        {"down as the box shows, marked pairs", true, true},
        {"down within the pause, unmarked pairs", false, false},
        {"down within the pause, marked pairs", false, true},
    };
    AskingWindow w;
    ASSERT_TRUE(w.ready());
    quint64 server = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.answer = Answer::Cancel;
        bool openAfterHold = false;
        bool closedByTheNewPress = false;
        server += 1000;
        {
            orv::test::RealMessageBoxes boxes(150);
            boxes.whenShown([&](QMessageBox& shown) {
                const QPointer<QMessageBox> box = &shown;
                QWindow* keys = shown.windowHandle();
                if (!c.downBeforeTheBox) {
                    server += 50;
                    sendEnter(keys, QEvent::KeyPress, false, server);
                }
                // The server's first repeat, past the box's pause.
                server += 200;
                boxes.endPause();
                for (int n = 0; n < 6 && box; ++n) {
                    sendEnter(keys, QEvent::KeyRelease, c.marked, server);
                    sendEnter(keys, QEvent::KeyPress, c.marked, server);
                    server += 40;
                }
                openAfterHold = box && box->isVisible();
                if (!openAfterHold)
                    return;
                sendEnter(keys, QEvent::KeyRelease, false, server);
                server += 60;
                sendEnter(keys, QEvent::KeyPress, false, server);
                closedByTheNewPress = !box || !box->isVisible();
            });
            if (c.downBeforeTheBox)
                sendEnter(w.keys(), QEvent::KeyPress, false, server);
            else
                QTimer::singleShot(0, w.window.findChild<QLineEdit*>(), &QLineEdit::returnPressed);
            QTest::qWait(20);
        }
        EXPECT_TRUE(openAfterHold);
        EXPECT_TRUE(closedByTheNewPress);
        EXPECT_EQ(w.answer, Answer::Yes);
        sendEnter(w.keys(), QEvent::KeyRelease, false, server);
    }
}

// Enter tapped in a box that asks on it, let go at once on the window the
// question has just blocked: Qt drops that release, so the program never
// learns the key went up. Enter pressed afresh on the question after
// its pause, well within the time a held key starts repeating in, answers
// it, and nothing is said to be dropped.
TEST(Services, AKeyLetGoWhereTheProgramNeverSeesItAnswersWhenPressedAfresh)
{
    AskingWindow w;
    ASSERT_TRUE(w.ready());
    constexpr quint64 Tap = 50000;
    orv::test::KeysSeen releases(QEvent::KeyRelease, Qt::Key_Return);
    int releasesBeforeTheFreshPress = -1;
    bool closedByTheFreshPress = false;
    QString told;
    {
        orv::test::RealMessageBoxes boxes(150);
        boxes.whenShown([&](QMessageBox&) { QTest::keyRelease(w.keys(), Qt::Key_Return); });
        boxes.answerNextBy([&](QMessageBox& shown) {
            const QPointer<QMessageBox> box = &shown;
            releasesBeforeTheFreshPress = releases.count;
            sendEnter(shown.windowHandle(), QEvent::KeyPress, false, Tap + 800);
            closedByTheFreshPress = !box || !box->isVisible();
            told = box ? box->informativeText() : QString();
        });
        sendEnter(w.keys(), QEvent::KeyPress, false, Tap);
    }
    sendEnter(w.keys(), QEvent::KeyRelease, false, Tap + 880);
    EXPECT_EQ(releasesBeforeTheFreshPress, 0) << "the tap's release reached the program";
    EXPECT_TRUE(closedByTheFreshPress);
    EXPECT_EQ(told, QString());
    EXPECT_EQ(w.answer, Answer::Yes);
}

namespace {

// A box's text area, or nullptr.
QTextEdit* textOf(QMessageBox& box)
{
    return box.findChild<QTextEdit*>(QStringLiteral("orv_msgbox_text"));
}

} // namespace

// A box whose text holds commands to copy, the user in its text: Ctrl+A and
// Ctrl+C 100 ms apart, all within the box's pause, copy the text whole;
// Ctrl+Home, Shift+End and Ctrl+Insert copy its first line. Nothing is said
// to be dropped. A key that would answer the box, pressed in its text
// within the pause, is held back and told: the box stays, the text keeps the
// focus.
TEST(Services, KeysThatAnswerNoBoxPassItsPauseInItsText)
{
    const QString command = QStringLiteral("  sudo chgrp -R escritorio '/srv/escritorio'");
    const Message notice{QStringLiteral("Digite num terminal:\n%1\n  sudo chmod -R g+rwXs '/srv/escritorio'")
                             .arg(command),
                         {}, Icon::Exclamation, Buttons::Ok,
                         {command, QStringLiteral("  sudo chmod -R g+rwXs '/srv/escritorio'")}};
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } answering[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"Enter of the keypad", Qt::Key_Enter, Qt::KeypadModifier},
        {"Esc", Qt::Key_Escape, Qt::NoModifier},
        {"Tab, to the button", Qt::Key_Tab, Qt::NoModifier},
        {"Shift+Tab, to the button", Qt::Key_Backtab, Qt::ShiftModifier},
    };
    for (const auto& a : answering) {
        SCOPED_TRACE(a.what);
        QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
        QString whole;
        QString copied;
        QString firstLine;
        QString toldAfterCopying = QStringLiteral("(not reached)");
        bool openAfterTheAnswer = false;
        bool textKeptTheFocus = false;
        QString told;
        // A pause no machine outlasts: every key comes within it.
        orv::test::RealMessageBoxes boxes(600000);
        boxes.whenShown([&](QMessageBox& box) {
            QTextEdit* text = textOf(box);
            const auto close = qScopeGuard([&box] { box.button(QMessageBox::Ok)->click(); });
            if (!text)
                return;
            QWindow* keys = box.windowHandle();
            // Clicked into by the user.
            text->setFocus();
            whole = text->toPlainText();
            QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
            QTest::qWait(100);
            QTest::keyClick(keys, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            QTest::keyClick(keys, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(keys, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClick(keys, Qt::Key_Insert, Qt::ControlModifier);
            firstLine = QGuiApplication::clipboard()->text();
            toldAfterCopying = box.informativeText();
            QTest::keyClick(keys, a.key, a.modifiers);
            openAfterTheAnswer = box.isVisible();
            textKeptTheFocus = text->hasFocus();
            told = box.informativeText();
        });
        EXPECT_EQ(msgBox(notice), Answer::Ok);
        EXPECT_EQ(whole, notice.text);
        EXPECT_EQ(copied, notice.text);
        EXPECT_EQ(firstLine, QStringLiteral("Digite num terminal:"));
        EXPECT_EQ(toldAfterCopying, QString());
        EXPECT_TRUE(openAfterTheAnswer);
        EXPECT_TRUE(textKeptTheFocus);
        EXPECT_EQ(told, QStringLiteral("O que foi digitado antes de ler esta mensagem foi descartado."));
    }
}

TEST(Services, OldFileFiltersBecomeQtFilters)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Bancos de Dados (*.mdb)|*.mdb", "Bancos de Dados (*.mdb)"},
        {"Modelos|*.dot;*.doc|Todos|*.*", "Modelos (*.dot *.doc);;Todos (*.*)"},
        {"Textos (*.txt)", "Textos (*.txt)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtFileFilter(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(ScriptedServices, SaveDialogsAndBeepsAreScriptedAndCounted)
{
    ScriptedServices s;
    s.saveFileNext(QStringLiteral("/dados/Relatorio.pdf"));
    const FileRequest r{QStringLiteral("Salvar PDF"), QStringLiteral("PDF (*.pdf)"),
                        QStringLiteral("/dados"), QStringLiteral("Relatorio.pdf")};
    EXPECT_EQ(saveFileDialog(r), QStringLiteral("/dados/Relatorio.pdf"));
    EXPECT_EQ(saveFileDialog(r), QString()); // unscripted: cancelled
    ASSERT_EQ(s.saveRequests().size(), 2u);
    EXPECT_EQ(s.saveRequests()[0].fileName, QStringLiteral("Relatorio.pdf"));
    EXPECT_TRUE(s.fileRequests().empty()); // the open dialog's script is apart

    EXPECT_EQ(s.beeps(), 0);
    beep();
    beep();
    EXPECT_EQ(s.beeps(), 2);
}

namespace {

// Runs `act` on the first modal window of type T to come up.
template <class T> void whenModal(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// What the dialog's Save button does (QFileDialog keeps accept() protected).
void pressSave(QDialog* dialog) { dialog->accept(); }

} // namespace

TEST(Services, TheRealSaveDialogProposesTheNameAddsTheExtensionAndAsksBeforeReplacing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const FileRequest r{QStringLiteral("Salvar PDF"), QStringLiteral("PDF (*.pdf)|*.pdf"), dir.path(),
                        QStringLiteral("Relatorio.pdf")};

    // The proposed name, accepted as it is.
    QStringList proposed;
    whenModal<QFileDialog>([&](QFileDialog* d) {
        proposed = d->selectedFiles();
        pressSave(d);
    });
    EXPECT_EQ(saveFileDialog(r), dir.filePath(QStringLiteral("Relatorio.pdf")));
    EXPECT_EQ(proposed, QStringList{dir.filePath(QStringLiteral("Relatorio.pdf"))});

    // A name typed without its extension gets the filter's.
    whenModal<QFileDialog>([](QFileDialog* d) {
        auto* typed = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(typed, nullptr);
        typed->setText(QStringLiteral("Agenda"));
        pressSave(d);
    });
    EXPECT_EQ(saveFileDialog(r), dir.filePath(QStringLiteral("Agenda.pdf")));

    // Cancel.
    whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(saveFileDialog(r), QString());

    // An existing file: the dialog asks; No keeps it open, Yes takes the name.
    QFile existing(dir.filePath(QStringLiteral("Relatorio.pdf")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    int asked = 0;
    whenModal<QFileDialog>([&](QFileDialog* d) {
        whenModal<QMessageBox>([&, d](QMessageBox* box) {
            ++asked;
            box->button(QMessageBox::No)->click();
            QTimer::singleShot(0, d, [&, d] {
                EXPECT_TRUE(d->isVisible());
                whenModal<QMessageBox>([&](QMessageBox* again) {
                    ++asked;
                    again->button(QMessageBox::Yes)->click();
                });
                pressSave(d);
            });
        });
        pressSave(d);
    });
    EXPECT_EQ(saveFileDialog(r), dir.filePath(QStringLiteral("Relatorio.pdf")));
    EXPECT_EQ(asked, 2);
}

TEST(Services, WhatTheRealFileDialogRemembersStaysInTheTestsOwnHome)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(saveFileDialog({QStringLiteral("Salvar PDF"), QStringLiteral("PDF (*.pdf)|*.pdf"), dir.path(),
                              QStringLiteral("Relatorio.pdf")}),
              QString());

    const QString account = QFile::decodeName(::getpwuid(::getuid())->pw_dir);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_TRUE(QFileInfo::exists(QDir(config).filePath(QStringLiteral("QtProject.conf")))) << config.toStdString();
    for (const QString& own : {QDir::homePath(), config,
                               QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                               QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
                               QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)}) {
        EXPECT_FALSE(own.isEmpty());
        EXPECT_FALSE(own == account || own.startsWith(account + u'/')) << own.toStdString();
        EXPECT_TRUE(own.startsWith(QDir::tempPath() + u'/')) << own.toStdString();
    }
}

namespace {

QProgressDialog* shownProgressBox()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

TEST(Services, TheRealProgressBoxWaitsItsDelayThenShowsWhatIsDoneAndTellsCancelar)
{
    // Within its delay the box stays hidden and the task goes on.
    {
        const auto patient = progressService().start(QStringLiteral("Relatório"), std::chrono::hours(1));
        EXPECT_TRUE(patient->advance(QStringLiteral("1 página")));
        EXPECT_FALSE(shownProgressBox());
    }
    const auto box = progressService().start(QStringLiteral("Relatório"), std::chrono::milliseconds(0));
    EXPECT_TRUE(box->advance(QStringLiteral("Montando o relatório: 1 página pronta.")));
    QProgressDialog* shown = shownProgressBox();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Relatório"));
    EXPECT_EQ(shown->labelText(), QStringLiteral("Montando o relatório: 1 página pronta."));
    EXPECT_TRUE(box->advance(QStringLiteral("Montando o relatório: 2 páginas prontas.")));
    EXPECT_EQ(shown->labelText(), QStringLiteral("Montando o relatório: 2 páginas prontas."));
    // The user clicks Cancelar while the task runs: its next step hears it.
    QPushButton* cancel = nullptr;
    for (QPushButton* b : shown->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Cancelar"))
            cancel = b;
    }
    ASSERT_TRUE(cancel);
    QTimer::singleShot(0, cancel, &QPushButton::click);
    EXPECT_FALSE(box->advance(QStringLiteral("Montando o relatório: 3 páginas prontas.")));
}

namespace {

// Work that ends only when cancelled.
class EndlessWork final : public PendingWork {
public:
    bool isFinished() const override { return m_cancelled; }
    void whenFinished(std::function<void()> done) override { m_done = std::move(done); }
    void cancel() override
    {
        m_cancelled = true;
        if (m_done)
            m_done();
    }

private:
    bool m_cancelled = false;
    std::function<void()> m_done;
};

} // namespace

TEST(Services, BothWaysOfWaitingShowTheOneBusyBoxUnderTheArrowWithCancelar)
{
    // The window that waits shows the hourglass.
    const BusyScope busy;
    ASSERT_TRUE(QApplication::overrideCursor());
    ASSERT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    struct Seen {
        QString name;
        QString title;
        QString text;
        Qt::CursorShape pointer = Qt::BlankCursor;
    };
    const auto look = [](QProgressDialog* box) {
        return Seen{box->objectName(), box->windowTitle(), box->labelText(),
                    QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BlankCursor};
    };
    const auto clickCancelar = [](QProgressDialog* box) {
        auto* cancel = box->findChild<QPushButton*>(QStringLiteral("Cancelar"));
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    };

    // A task on the window's thread.
    Seen task;
    {
        const auto box = progressService().start(QStringLiteral("Relatório"), std::chrono::milliseconds(0));
        EXPECT_TRUE(box->advance(QStringLiteral("Montando o relatório: 1 página pronta.")));
        QProgressDialog* shown = shownProgressBox();
        ASSERT_TRUE(shown);
        task = look(shown);
        clickCancelar(shown);
        EXPECT_FALSE(box->advance(QStringLiteral("Montando o relatório: 2 páginas prontas.")));
    }
    // Work outside the program.
    Seen outside;
    EndlessWork work;
    whenModal<QProgressDialog>([&](QProgressDialog* box) {
        outside = look(box);
        clickCancelar(box);
    });
    progressService().waitFor({QStringLiteral("Abrindo o modelo no LibreOffice…"), QStringLiteral("Cartas")}, work);
    EXPECT_TRUE(work.isFinished());

    const struct {
        const char* what;
        Seen seen;
        const char* title;
        const char* text;
    } cases[] = {
        {"task", task, "Relatório", "Montando o relatório: 1 página pronta."},
        {"outside work", outside, "Cartas", "Abrindo o modelo no LibreOffice…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.seen.name, QStringLiteral("ProgressBox"));
        EXPECT_EQ(c.seen.title, QString::fromUtf8(c.title));
        EXPECT_EQ(c.seen.text, QString::fromUtf8(c.text));
        EXPECT_EQ(c.seen.pointer, Qt::ArrowCursor);
    }
    // The boxes gone, the window's hourglass is back.
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

// A real box is wide enough for its title, whatever its text: a short text
// under a long title must not leave the title elided in the title bar, nor
// the line it adds once it has dropped a key typed ahead of it.
TEST(Services, TheRealMessageBoxIsWideEnoughForItsTitle)
{
    const QString title = QStringLiteral("Inclusão Clientes e Titulares do Escritório");
    for (const bool keyDropped : {false, true}) {
        SCOPED_TRACE(keyDropped ? "a key dropped" : "nothing dropped");
        int boxWidth = 0;
        int titleWidth = 0;
        QString told;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || boxWidth != 0)
                return;
            // Read at once: on a busy machine the user reads the box
            // before any event after the key is handled.
            if (keyDropped)
                QTest::keyClick(box->windowHandle(), Qt::Key_S);
            told = box->informativeText();
            boxWidth = box->width();
            QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
            titleFont.setBold(true);
            titleWidth = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle());
            box->button(QMessageBox::Ok)->click();
        });
        poll.start(5);
        // The key comes within the box's pause, however late a busy machine
        // sends it.
        const int pause = orv::ui::answerPause();
        orv::ui::setAnswerPause(24 * 60 * 60 * 1000);
        EXPECT_EQ(orv::ui::msgBox(QStringLiteral("Ok."), orv::ui::Buttons::Ok, orv::ui::Icon::None, title),
                  orv::ui::Answer::Ok);
        orv::ui::setAnswerPause(pause);
        ASSERT_GT(boxWidth, 0);
        EXPECT_EQ(told.isEmpty(), !keyDropped);
        // The title and the bar's icon and buttons beside it.
        EXPECT_GT(boxWidth, titleWidth + 100);
    }
}

// A question whose safe answer is No makes it the default: Enter on the real
// box, and a scripted box left unanswered, give it; without one, the first.
TEST(Services, EnterAndAnUnansweredBoxGiveTheDefaultButton)
{
    struct Case {
        const char* name;
        std::optional<Answer> defaultAnswer;
        Answer expected;
    };
    const Case cases[] = {{"no default", std::nullopt, Answer::Yes}, {"Não the default", Answer::No, Answer::No}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Message question{QStringLiteral("Apagar?"), {}, Icon::Question, Buttons::YesNo, {}, c.defaultAnswer};
        {
            orv::test::RealMessageBoxes boxes;
            boxes.answerNextBy([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
            EXPECT_EQ(msgBox(question), c.expected);
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Apagar?")});
        }
        ScriptedServices scripted;
        EXPECT_EQ(msgBox(question), c.expected);
    }
}
