// The registers whose edits wait for their save button, left over edits
// not yet saved: by Sair, by the close box, and for another record (the
// selector, Próximo). The user is asked "Gravar as alterações?" and what
// follows is what the answer says; nothing changed, or changed and typed
// back, asks nothing.

#include "RegisterWindowFixture.h"
#include "support/GridRows.h"
#include "support/Typing.h"
#include "support/OpenWindow.h"
#include "support/UserInput.h"

#include "gazette/GazetteForms.h"
#include "gazette/frmDespachos.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/RealMessageBoxes.h"
#include "platform/ui/ScriptedServices.h"
#include "registers/parties/frmTitulares.h"
#include "registers/processes/frmDesenhoInd.h"
#include "registers/processes/frmPatentes.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <optional>
#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QPointer>
#include <QSignalSpy>

#include <functional>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace orv;

namespace {

const QString Question = QStringLiteral("Gravar as alterações?");
const QString Edited = QStringLiteral("EDITADO");

enum class Way { Sair, CloseBox, Selector, NextButton };
enum class Reply { Sim, Nao, Cancelar, NothingChanged, TypedBack };

const char* wayName(Way w)
{
    const char* names[] = {"Sair", "close box", "selector", "Próximo"};
    return names[int(w)];
}
const char* replyName(Reply r)
{
    const char* names[] = {"Sim", "Não", "Cancelar", "nothing changed", "typed back"};
    return names[int(r)];
}

// How a test drives one register: the record shown first (A) and another (B).
struct Register {
    const char* name;
    std::function<ui::Form*()> open;           // the window, showing A
    std::function<void(ui::Form*, const QString&)> type; // a box of A typed into
    std::function<QString()> stored;           // that box's field of A, as stored
    std::function<void(ui::Form*)> chooseOther; // the selector on B, left
    std::function<QWidget*(ui::Form*)> next;   // the Próximo button
    std::function<QWidget*(ui::Form*)> prev;   // the Anterior button
    std::function<ui::DataCombo*(ui::Form*)> selector;
    std::function<QWidget*(ui::Form*)> box;    // a box typed into by the keys, its tab brought forward
    QString besideSelector;                    // a box on the selector's tab
    std::function<QString(ui::Form*)> shown;   // which record the window shows
    QString a, b;
};

class UnsavedEditsTest : public test::RegisterWindowTest<frmPatentes> {
protected:
    UnsavedEditsTest() : RegisterWindowTest(QStringLiteral("frmPatentes"), QStringLiteral("Patente")) {}

    void SetUp() override
    {
        RegisterWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        registerPartyForms(*g);
        registerGazetteForms(*g);
        addParty(3, 2, QStringLiteral("GAMA"), "S");
        db().execute(QStringLiteral("INSERT INTO Despachos (Código_Despacho) VALUES ('16.1'), ('3.1')"));
        includeProcesses<frmPatentes>(QStringLiteral("frmPatentes"), QStringLiteral("Patente"),
                                      {QStringLiteral("00123455"), QStringLiteral("12345679")});
        includeProcesses<frmDesenhoInd>(QStringLiteral("frmDesenhoInd"), QStringLiteral("Desenho"),
                                        {QStringLiteral("12345679"), QStringLiteral("ND123456")});
    }

    template <class W> void includeProcesses(const QString& form, const QString& numberBox, const QStringList& numbers)
    {
        auto* window = ui::FormRegistry::instance().formAs<W>(form);
        ASSERT_NE(window, nullptr);
        window->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        startIfDue(window);
        for (const QString& number : numbers) {
            window->template findChild<QLineEdit*>(numberBox)->setText(number);
            window->Cliente->setBoundText(QStringLiteral("1"));
            window->DataProc[1]->setText(QStringLiteral("5/3/2004"));
            ASSERT_TRUE(window->DataProc[1]->runValidate());
            services.clearMessages();
            click(window->Incluir);
            ASSERT_TRUE(services.lastMessage().text.contains(QStringLiteral("foi incluído"))
                        || services.lastMessage().text.contains(QStringLiteral("foi incluido")))
                << services.lastMessage().text.toStdString();
        }
        ui::FormRegistry::instance().unloadAll();
        services.clearMessages();
    }

    template <class W> W* show(const QString& form)
    {
        W* window = test::openModeless<W>(form, services);
        if (window)
            startIfDue(window);
        return window;
    }

    template <class W> Register processRegister(const char* name, const QString& form, const QString& table,
                                                 const QString& keyField, const QString& key, const QString& a,
                                                 const QString& b, ui::DataCombo* W::*selector, ui::TextBox* W::*number)
    {
        Register r;
        r.name = name;
        r.open = [this, form, selector, a]() -> ui::Form* {
            W* w = show<W>(form);
            if (w) {
                (w->*selector)->setText(a);
                w->loadSelected();
            }
            return w;
        };
        r.type = [](ui::Form* f, const QString& text) { static_cast<W*>(f)->Observações->setPlainText(text); };
        r.stored = [this, table, keyField, key] {
            return db().scalar(QStringLiteral("SELECT Observações FROM %1 WHERE %2 = ?").arg(table, keyField), {key})
                .toString();
        };
        r.chooseOther = [selector, b](ui::Form* f) {
            (static_cast<W*>(f)->*selector)->setText(b);
            (static_cast<W*>(f)->*selector)->runValidate();
        };
        r.next = [](ui::Form* f) -> QWidget* { return static_cast<W*>(f)->NextProc; };
        r.prev = [](ui::Form* f) -> QWidget* { return static_cast<W*>(f)->PrevProc; };
        r.selector = [selector](ui::Form* f) { return static_cast<W*>(f)->*selector; };
        r.box = [](ui::Form* f) -> QWidget* {
            auto* w = static_cast<W*>(f);
            w->SSTab1->setTab(1); // Textos
            return w->Título;
        };
        r.shown = [number](ui::Form* f) { return (static_cast<W*>(f)->*number)->text(); };
        r.besideSelector = QStringLiteral("Providência");
        r.a = a;
        r.b = b;
        return r;
    }

    template <class W> Register partyRegister(const char* name, const QString& form, const char* codeField)
    {
        Register r;
        r.name = name;
        r.open = [this, form]() -> ui::Form* {
            W* w = show<W>(form);
            if (w) {
                w->Selec_Cliente->setBoundText(QStringLiteral("1"));
                w->loadSelected();
            }
            return w;
        };
        r.type = [](ui::Form* f, const QString& text) { static_cast<W*>(f)->Observações->setPlainText(text); };
        r.stored = [this, codeField] { return partyField(codeField, 1, "Observações").toString(); };
        r.chooseOther = [](ui::Form* f) {
            auto* w = static_cast<W*>(f);
            w->Selec_Cliente->setBoundText(QStringLiteral("2"));
            w->Selec_Cliente->runValidate();
        };
        r.next = [](ui::Form* f) -> QWidget* { return static_cast<W*>(f)->NextProc; };
        r.prev = [](ui::Form* f) -> QWidget* { return static_cast<W*>(f)->PrevProc; };
        r.selector = [](ui::Form* f) { return static_cast<W*>(f)->Selec_Cliente; };
        r.box = [](ui::Form* f) -> QWidget* { return static_cast<W*>(f)->Insc_Estadual; };
        r.shown = [](ui::Form* f) { return static_cast<W*>(f)->Nome_Cliente->text(); };
        r.besideSelector = QStringLiteral("Insc_Estadual");
        return r;
    }

    std::vector<Register> registers()
    {
        std::vector<Register> all;
        all.push_back(processRegister<frmPatentes>("Patentes", QStringLiteral("frmPatentes"), QStringLiteral("Patentes"),
                                                   QStringLiteral("nat_número_patente"), QStringLiteral("PI 0012345-5"),
                                                   QStringLiteral("00123455"), QStringLiteral("12345679"),
                                                   &frmPatentes::Selec_Patente, &frmPatentes::Patente));
        all.push_back(processRegister<frmDesenhoInd>(
            "Desenho Industrial", QStringLiteral("frmDesenhoInd"), QStringLiteral("DesenhoIndustrial"),
            QStringLiteral("nat_número_desenho"), QStringLiteral("DI 1234567-9"), QStringLiteral("12345679"),
            QStringLiteral("ND123456"), &frmDesenhoInd::Selec_Desenho, &frmDesenhoInd::Desenho));
        Register clients = partyRegister<frmClientes>("Clientes", QStringLiteral("frmClientes"), "Código_Cliente");
        clients.a = QStringLiteral("ACME");
        clients.b = QStringLiteral("BETA");
        all.push_back(clients);
        Register holders = partyRegister<frmTitulares>("Titulares", QStringLiteral("frmTitulares"), "Código_Titular");
        holders.a = QStringLiteral("ACME");
        holders.b = QStringLiteral("GAMA");
        all.push_back(holders);
        Register codes;
        codes.name = "Despachos";
        codes.open = [this]() -> ui::Form* {
            auto* w = show<frmDespachos>(QStringLiteral("frmDespachos"));
            if (w) {
                w->Selec_Despacho->setText(QStringLiteral("16.1"));
                w->loadSelected();
            }
            return w;
        };
        codes.type = [](ui::Form* f, const QString& text) { static_cast<frmDespachos*>(f)->Tit_Despacho->setText(text); };
        codes.stored = [this] {
            return db().scalar(QStringLiteral("SELECT Título_Despacho FROM Despachos WHERE Código_Despacho = '16.1'"))
                .toString();
        };
        codes.chooseOther = [](ui::Form* f) {
            auto* w = static_cast<frmDespachos*>(f);
            w->Selec_Despacho->setText(QStringLiteral("3.1"));
            w->Selec_Despacho->runValidate();
        };
        codes.next = [](ui::Form* f) -> QWidget* { return static_cast<frmDespachos*>(f)->NextDesp; };
        codes.prev = [](ui::Form* f) -> QWidget* { return static_cast<frmDespachos*>(f)->PrevDesp; };
        codes.selector = [](ui::Form* f) { return static_cast<frmDespachos*>(f)->Selec_Despacho; };
        codes.box = [](ui::Form* f) -> QWidget* { return static_cast<frmDespachos*>(f)->Tit_Despacho; };
        codes.shown = [](ui::Form* f) { return static_cast<frmDespachos*>(f)->Despacho->text(); };
        codes.besideSelector = QStringLiteral("Tit_Despacho");
        codes.a = QStringLiteral("16.1");
        codes.b = QStringLiteral("3.1");
        all.push_back(codes);
        return all;
    }
};

TEST_F(UnsavedEditsTest, LeavingEditsAsksAndDoesWhatTheAnswerSays)
{
    for (const Register& r : registers()) {
        for (Way way : {Way::Sair, Way::CloseBox, Way::Selector, Way::NextButton}) {
            for (Reply reply : {Reply::Sim, Reply::Nao, Reply::Cancelar, Reply::NothingChanged, Reply::TypedBack}) {
                SCOPED_TRACE(std::string(r.name) + " / " + wayName(way) + " / " + replyName(reply));
                QPointer<ui::Form> f = r.open();
                ASSERT_NE(f, nullptr);
                ASSERT_EQ(r.shown(f), r.a);
                const QString before = r.stored();
                if (reply != Reply::NothingChanged)
                    r.type(f, Edited);
                if (reply == Reply::TypedBack)
                    r.type(f, before);
                services.clearMessages();
                if (reply == Reply::Sim)
                    services.answerNext(ui::Answer::Yes);
                else if (reply == Reply::Nao)
                    services.answerNext(ui::Answer::No);
                else if (reply == Reply::Cancelar)
                    services.answerNext(ui::Answer::Cancel);

                switch (way) {
                case Way::Sair:
                    click(f->findChild<QAbstractButton*>(QStringLiteral("Sair")));
                    break;
                case Way::CloseBox:
                    f->close();
                    break;
                case Way::Selector:
                    r.chooseOther(f);
                    break;
                case Way::NextButton:
                    stepWith(r.next(f));
                    break;
                }
                QApplication::processEvents();

                const bool asked = reply == Reply::Sim || reply == Reply::Nao || reply == Reply::Cancelar;
                const QStringList texts = services.messageTexts();
                EXPECT_EQ(texts.contains(Question), asked) << texts.join(QLatin1String(" | ")).toStdString();
                if (asked) {
                    EXPECT_EQ(services.messages().front().text, Question);
                    EXPECT_EQ(services.messages().front().buttons, ui::Buttons::YesNoCancel);
                }
                EXPECT_EQ(r.stored(), reply == Reply::Sim ? Edited : before);

                const bool closing = way == Way::Sair || way == Way::CloseBox;
                if (reply == Reply::Cancelar) {
                    ASSERT_TRUE(f && f->isVisible());
                    EXPECT_EQ(r.shown(f), r.a);
                } else if (closing) {
                    EXPECT_TRUE(!f || !f->isVisible());
                } else {
                    ASSERT_TRUE(f && f->isVisible());
                    EXPECT_EQ(r.shown(f), r.b);
                }
                ui::FormRegistry::instance().unloadAll();
                db().execute(QStringLiteral("UPDATE Patentes SET Observações = NULL"));
                db().execute(QStringLiteral("UPDATE DesenhoIndustrial SET Observações = NULL"));
                db().execute(QStringLiteral("UPDATE Clientes SET Observações = NULL"));
                db().execute(QStringLiteral("UPDATE Despachos SET Título_Despacho = NULL"));
            }
        }
    }
}

QString textIn(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        return lines->toPlainText();
    return {};
}

// Próximo pressed over edits as the user presses it: the question comes in a
// real modal box, and the mouse is let go while it shows (on the box). It is
// asked once; whatever the answer the button steps no more, and the keys
// typed afterwards go where they are typed.
TEST_F(UnsavedEditsTest, ProximoOverEditsAsksOnceAndStepsNoMore)
{
    for (const Register& r : registers()) {
        for (Reply reply : {Reply::Cancelar, Reply::Sim, Reply::Nao}) {
            SCOPED_TRACE(std::string(r.name) + " / " + replyName(reply));
            QPointer<ui::Form> f = r.open();
            ASSERT_NE(f, nullptr);
            auto* next = qobject_cast<ui::RepeatButton*>(r.next(f));
            ASSERT_NE(next, nullptr);
            next->setInterval(20);
            const QString before = r.stored();
            r.type(f, Edited);
            QSignalSpy steps(next, &ui::RepeatButton::step);
            {
                test::RealMessageBoxes boxes;
                const QMessageBox::StandardButton answer = reply == Reply::Sim   ? QMessageBox::Yes
                                                           : reply == Reply::Nao ? QMessageBox::No
                                                                                 : QMessageBox::Cancel;
                boxes.answerNextBy([&](QMessageBox& box) {
                    test::mouseUp(next);
                    box.button(answer)->click();
                });
                test::mouseDown(next);
                QTest::qWait(5 * next->interval());
                EXPECT_EQ(boxes.texts().count(Question), 1) << boxes.texts().join(QLatin1String(" | ")).toStdString();
                EXPECT_EQ(steps.count(), 1);
                EXPECT_FALSE(next->repeating());
                EXPECT_EQ(r.stored(), reply == Reply::Sim ? Edited : before);
                EXPECT_EQ(r.shown(f), reply == Reply::Cancelar ? r.a : r.b);

                const auto shown = boxes.texts().size();
                QWidget* box = r.box(f);
                test::mouseClick(box);
                EXPECT_EQ(QApplication::focusWidget(), box);
                test::typeKeys(QStringLiteral("IE-888"));
                QTest::qWait(3 * next->interval());
                EXPECT_EQ(textIn(box), QStringLiteral("IE-888"));
                EXPECT_EQ(boxes.texts().size(), shown);
                EXPECT_EQ(steps.count(), 1);
            }
            services.answerNext(ui::Answer::No);
            ui::FormRegistry::instance().unloadAll();
            db().execute(QStringLiteral("UPDATE Patentes SET Observações = NULL"));
            db().execute(QStringLiteral("UPDATE DesenhoIndustrial SET Observações = NULL"));
            db().execute(QStringLiteral("UPDATE Clientes SET Observações = NULL"));
            db().execute(QStringLiteral("UPDATE Despachos SET Título_Despacho = NULL"));
        }
    }
}

// The selector's list dropped as its arrow drops it, and `entry` clicked.
void pickFromList(ui::DataCombo* selector, const QString& entry)
{
    selector->showPopup();
    QAbstractItemView* list = selector->view();
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, entry, 1, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry.toStdString();
    const QPoint at = list->visualRect(found.first()).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

// A box typed into, then Próximo, Anterior, the selector or Sair over the
// edit, the question answered Cancelar in a real modal box: the keys typed
// next go on in that box, on its tab, whichever control raised the question.
TEST_F(UnsavedEditsTest, AfterCancelarTheKeysTypedGoOnInTheEditedBox)
{
    enum class From { Proximo, Anterior, Selector, SelectorEnter, Sair };
    const char* names[] = {"Próximo", "Anterior", "selector", "selector typed, Enter", "Sair"};
    for (const Register& r : registers()) {
        for (const From from : {From::Proximo, From::Anterior, From::Selector, From::SelectorEnter, From::Sair}) {
            SCOPED_TRACE(std::string(r.name) + " / " + names[int(from)]);
            QPointer<ui::Form> f = r.open();
            ASSERT_NE(f, nullptr);
            if (from == From::Anterior) {
                r.chooseOther(f);
                ASSERT_EQ(r.shown(f), r.b);
            }
            const QString shown = r.shown(f);
            // Sair is in reach from every tab: its box may be on another
            // tab than the selector's.
            QWidget* box = from == From::Sair ? r.box(f) : f->findChild<QLineEdit*>(r.besideSelector);
            ASSERT_NE(box, nullptr);
            if (auto* line = qobject_cast<QLineEdit*>(box))
                line->setText(QString());
            else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
                lines->setPlainText(QString());
            test::mouseClick(box);
            test::typeKeys(QStringLiteral("7"));
            {
                test::RealMessageBoxes boxes;
                boxes.answerNext(QMessageBox::Cancel);
                switch (from) {
                case From::Proximo:
                    test::mouseClick(r.next(f));
                    break;
                case From::Anterior:
                    test::mouseClick(r.prev(f));
                    break;
                case From::Selector:
                    test::mouseClick(r.selector(f));
                    pickFromList(r.selector(f), r.b);
                    break;
                case From::SelectorEnter:
                    // The window moves on from the selector on Enter; the
                    // user stays where he was.
                    test::mouseClick(r.selector(f));
                    r.selector(f)->lineEdit()->selectAll();
                    test::typeKeys(r.b);
                    test::keyDown(Qt::Key_Return);
                    test::keyUp(Qt::Key_Return);
                    break;
                case From::Sair:
                    test::mouseClick(f->findChild<QAbstractButton*>(QStringLiteral("Sair")));
                    break;
                }
                QTest::qWait(20);
                EXPECT_EQ(boxes.texts(), QStringList{Question});
                ASSERT_TRUE(f && f->isVisible());
                EXPECT_EQ(r.shown(f), shown);
                EXPECT_EQ(f->focusWidget(), box);
                test::typeKeys(QStringLiteral("8"));
            }
            EXPECT_EQ(textIn(box), QStringLiteral("78"));
            services.answerNext(ui::Answer::No);
            ui::FormRegistry::instance().unloadAll();
        }
    }
}

// The box `box` is on: its tab brought forward, wherever it sits.
void bringForward(QWidget* box)
{
    for (QWidget* w = box; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(w) >= 0)
                tabs->setCurrentWidget(w);
}

// A box of the process shown typed into, then another nature chosen, from
// the nature's list or typed and Enter: the question comes in a real modal
// box, Cancelar keeps the process and its nature, and the keys typed next
// go on in the box, not in the selector the nature's handlers point at.
TEST_F(UnsavedEditsTest, AfterCancelarOnAnotherNatureTheKeysGoOnInTheEditedBox)
{
    std::vector<Register> processRegisters = registers();
    processRegisters.resize(2); // the patent and design registers
    const QStringList otherNature{QStringLiteral("MU"), QStringLiteral("30")};
    for (int i = 0; i < 2; ++i) {
        const Register& r = processRegisters[size_t(i)];
        for (const bool fromList : {true, false}) {
            SCOPED_TRACE(std::string(r.name) + (fromList ? " / picked from the list" : " / typed and Enter"));
            QPointer<ui::Form> f = r.open();
            ASSERT_NE(f, nullptr);
            auto* nature = f->findChild<ui::DataCombo*>(QStringLiteral("Natureza"));
            auto* situation = f->findChild<QLineEdit*>(QStringLiteral("Situação"));
            ASSERT_TRUE(nature && situation);
            const QString natureShown = nature->text();
            bringForward(situation);
            situation->setText(QString());
            test::mouseClick(situation);
            test::typeKeys(QStringLiteral("4"));
            {
                test::RealMessageBoxes boxes;
                boxes.answerNext(QMessageBox::Cancel);
                test::mouseClick(nature);
                if (fromList) {
                    pickFromList(nature, otherNature[i]);
                } else {
                    nature->lineEdit()->selectAll();
                    test::typeKeys(otherNature[i]);
                    test::keyDown(Qt::Key_Return);
                    test::keyUp(Qt::Key_Return);
                }
                QTest::qWait(20);
                EXPECT_EQ(boxes.texts(), QStringList{Question});
                ASSERT_TRUE(f && f->isVisible());
                EXPECT_EQ(r.shown(f), r.a);
                EXPECT_EQ(nature->text(), natureShown);
                EXPECT_EQ(f->focusWidget(), situation);
                test::typeKeys(QStringLiteral("5"));
            }
            EXPECT_EQ(situation->text(), QStringLiteral("45"));
            services.answerNext(ui::Answer::No);
            ui::FormRegistry::instance().unloadAll();
        }
    }
}

// Notes of several lines typed into, then Próximo or Sair, Cancelar in a
// real box: the keys typed next go on in the notes, after what was typed,
// and replace nothing.
TEST_F(UnsavedEditsTest, AfterCancelarTheNotesGetTheKeysWithTheirTextAsItWas)
{
    std::vector<Register> all = registers();
    for (const Register& r : all) {
        QPointer<ui::Form> f = r.open();
        ASSERT_NE(f, nullptr);
        auto* notes = f->findChild<QPlainTextEdit*>(QStringLiteral("Observações"));
        if (!notes) {
            ui::FormRegistry::instance().unloadAll();
            continue;
        }
        for (const bool byNext : {true, false}) {
            SCOPED_TRACE(std::string(r.name) + (byNext ? " / Próximo" : " / Sair"));
            bringForward(notes);
            // Próximo where the notes share its tab.
            if (byNext && !r.next(f)->isVisible())
                continue;
            notes->setPlainText(QStringLiteral("linha um"));
            test::mouseClick(notes);
            notes->moveCursor(QTextCursor::End);
            test::typeKeys(QStringLiteral(" mais"));
            {
                test::RealMessageBoxes boxes;
                boxes.answerNext(QMessageBox::Cancel);
                test::mouseClick(byNext ? r.next(f) : f->findChild<QAbstractButton*>(QStringLiteral("Sair")));
                QTest::qWait(20);
                EXPECT_EQ(boxes.texts(), QStringList{Question});
                ASSERT_TRUE(f && f->isVisible());
                EXPECT_EQ(f->focusWidget(), notes);
                EXPECT_FALSE(notes->textCursor().hasSelection());
                test::typeKeys(QStringLiteral("X"));
            }
            EXPECT_EQ(notes->toPlainText(), QStringLiteral("linha um maisX"));
        }
        services.answerNext(ui::Answer::No);
        ui::FormRegistry::instance().unloadAll();
    }
}

// A new party typed into the emptied window, then Sair: "Gravar as
// alterações?" Sim, and the inclusion's own question answered Cancelar, both
// in real boxes: the window stays, and the keys typed next go on in the box
// being typed.
TEST_F(UnsavedEditsTest, CancelarOnTheInclusionAfterSimGivesTheKeysBackToTheBox)
{
    const std::vector<Register> all = registers();
    for (const Register& r : {all[2], all[3]}) {
        SCOPED_TRACE(r.name);
        QPointer<ui::Form> f = r.open();
        ASSERT_NE(f, nullptr);
        services.answerNext(ui::Answer::Ok);
        click(f->findChild<QAbstractButton*>(QStringLiteral("Limpar")));
        auto* name = f->findChild<QLineEdit*>(QStringLiteral("Nome_Cliente"));
        ASSERT_NE(name, nullptr);
        bringForward(name);
        test::mouseClick(name);
        test::typeKeys(QStringLiteral("NOVO"));
        {
            test::RealMessageBoxes boxes;
            boxes.answerNext(QMessageBox::Yes);
            boxes.answerNext(QMessageBox::Cancel);
            test::mouseClick(f->findChild<QAbstractButton*>(QStringLiteral("Sair")));
            QTest::qWait(30);
            ASSERT_EQ(boxes.texts().size(), 2) << boxes.texts().join(QLatin1String(" | ")).toStdString();
            EXPECT_EQ(boxes.texts().front(), Question);
            EXPECT_TRUE(boxes.texts().back().startsWith(QStringLiteral("Incluir"))) << boxes.texts().back().toStdString();
            ASSERT_TRUE(f && f->isVisible());
            EXPECT_EQ(f->focusWidget(), name);
            test::typeKeys(QStringLiteral("X"));
            test::keyDown(Qt::Key_Space);
            test::keyUp(Qt::Key_Space);
            QTest::qWait(20);
            EXPECT_EQ(boxes.texts().size(), 2);
        }
        ASSERT_TRUE(f && f->isVisible());
        EXPECT_EQ(name->text(), QStringLiteral("NOVOX "));
        services.answerNext(ui::Answer::No);
        ui::FormRegistry::instance().unloadAll();
    }
}

// A window emptied by Limpar shows no record and has nothing to save: an
// option ticked there ("Agendamentos em início de prazos"), or a box typed
// into, then a record picked in the selector shows it asking nothing.
TEST_F(UnsavedEditsTest, AWindowShowingNoRecordAsksNothingBeforeShowingOne)
{
    for (const Register& r : registers()) {
        SCOPED_TRACE(r.name);
        QPointer<ui::Form> f = r.open();
        ASSERT_NE(f, nullptr);
        services.answerNext(ui::Answer::Ok);
        click(f->findChild<QAbstractButton*>(QStringLiteral("Limpar")));
        ASSERT_TRUE(r.shown(f).isEmpty());
        if (auto* option = f->findChild<ui::CheckBox*>(QStringLiteral("AgendaInicio")))
            click(option);
        r.type(f, Edited);
        services.clearMessages();
        r.chooseOther(f);
        EXPECT_TRUE(services.messages().empty()) << services.messageTexts().join(QLatin1String(" | ")).toStdString();
        EXPECT_EQ(r.shown(f), r.b);
        QPointer<ui::Form> window = f;
        click(f->findChild<QAbstractButton*>(QStringLiteral("Sair")));
        EXPECT_TRUE(services.messages().empty());
        EXPECT_FALSE(window && window->isVisible());
        ui::FormRegistry::instance().unloadAll();
    }
}

// Próximo held over a record without edits steps while held, asking
// nothing, and stops when let go.
TEST_F(UnsavedEditsTest, ProximoHeldStepsUntilLetGo)
{
    for (const Register& r : registers()) {
        SCOPED_TRACE(r.name);
        QPointer<ui::Form> f = r.open();
        ASSERT_NE(f, nullptr);
        auto* next = qobject_cast<ui::RepeatButton*>(r.next(f));
        ASSERT_NE(next, nullptr);
        next->setInterval(20);
        services.clearMessages();
        QSignalSpy steps(next, &ui::RepeatButton::step);
        test::mouseDown(next);
        EXPECT_TRUE(QTest::qWaitFor([&] { return steps.count() >= 3; }, 60000));
        test::mouseUp(next);
        EXPECT_FALSE(next->repeating());
        const auto stepped = steps.count();
        QTest::qWait(3 * next->interval());
        EXPECT_EQ(steps.count(), stepped);
        EXPECT_NE(r.shown(f), r.a); // at the last record, where it stayed
        EXPECT_TRUE(services.messages().empty()) << services.messageTexts().join(QLatin1String(" | ")).toStdString();
        ui::FormRegistry::instance().unloadAll();
    }
}

// Cancelar keeps the edits on the screen, and the selector names the record
// they belong to; a save refused by its checks keeps the window too.
TEST_F(UnsavedEditsTest, CancelarAndARefusedSaveKeepTheEditedRecordShown)
{
    open();
    w->Selec_Patente->setText(QStringLiteral("00123455"));
    w->loadSelected();
    w->Observações->setPlainText(Edited);
    services.answerNext(ui::Answer::Cancel);
    w->Selec_Patente->setText(QStringLiteral("12345679"));
    w->Selec_Patente->runValidate();
    EXPECT_EQ(w->Selec_Patente->text(), QStringLiteral("00123455"));
    EXPECT_EQ(w->Observações->toPlainText(), Edited);

    // Sim, but the save refuses (no client): the window stays on the process.
    QPointer<frmPatentes> window = w;
    w->Cliente->setText(QString());
    services.clearMessages();
    services.answerNext(ui::Answer::Yes);
    click(w->Sair);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(services.messageTexts().value(0), Question);
    EXPECT_GE(services.messages().size(), 2u);
    EXPECT_EQ(w->Patente->text(), QStringLiteral("00123455"));
    EXPECT_EQ(w->Observações->toPlainText(), Edited);
    services.answerNext(ui::Answer::No);
    click(w->Sair);
    EXPECT_FALSE(window && window->isVisible());
}

// A new process typed into the empty window is included by Sim; Limpar asks
// only its own question and leaves nothing to ask about.
TEST_F(UnsavedEditsTest, SimIncludesANewProcessAndLimparAsksOnlyItsOwnQuestion)
{
    open();
    typeProcess(QStringLiteral("ND123456"));
    services.answerNext(ui::Answer::Ok);
    click(w->Limpar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Limpar todos os campos?")});
    services.clearMessages();
    QPointer<frmPatentes> window = w;
    click(w->Sair);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_FALSE(window && window->isVisible());

    open();
    typeProcess(QStringLiteral("ND123456"));
    services.answerNext(ui::Answer::Yes);
    window = w;
    click(w->Sair);
    EXPECT_EQ(services.messageTexts().value(0), Question);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Patentes WHERE número_patente = 'ND123456'")).toInt(), 1);
    EXPECT_FALSE(window && window->isVisible());
}

// A priority row typed into the grid counts as an edit: Sair asks, and Sim
// stores it with the process.
TEST_F(UnsavedEditsTest, APriorityRowTypedThenSairIsAskedAboutAndSimStoresIt)
{
    open();
    w->Selec_Patente->setText(QStringLiteral("00123455"));
    w->loadSelected();
    w->SSTab1->setTab(0);
    auto* grid = w->findChild<ui::DataGrid*>(QStringLiteral("GridPriorTemp"));
    ASSERT_NE(grid, nullptr);
    const QModelIndex line = grid->model()->index(grid->dataSource()->recordCount(), 0);
    test::clickAt(grid->viewport(), grid->visualRect(line).center());
    test::typeGridRow(grid, {QStringLiteral("10/02/2025"), QStringLiteral("brasil"), QStringLiteral("PR-SAIR")},
                      test::RowEnd::TabPastLast);
    services.clearMessages();
    services.answerNext(ui::Answer::Yes);
    QPointer<frmPatentes> window = w;
    click(w->Sair);
    EXPECT_EQ(services.messageTexts().value(0), Question);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Prioridades WHERE Num_Prioridade = 'PR-SAIR'")).toInt(),
              1);
    EXPECT_FALSE(window && window->isVisible());
}

// A priority row the user is typing, lacking its number, as the patent
// register shows it: the grid, its row typed, the focus in it.
ui::DataGrid* typePriorityWithoutNumber(frmPatentes* w)
{
    w->SSTab1->setTab(0);
    auto* grid = w->findChild<ui::DataGrid*>(QStringLiteral("GridPriorTemp"));
    if (!grid)
        return nullptr;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    const QModelIndex line = grid->model()->index(grid->dataSource()->recordCount(), 0);
    test::clickAt(grid->viewport(), grid->visualRect(line).center());
    test::typeText(QStringLiteral("10/02/2025"));
    test::pressKey(Qt::Key_Tab);
    test::typeText(QStringLiteral("brasil"));
    return grid;
}

// A priority row the user is typing, refused when it is left for the
// selector, under the scripted box and a real one: by a click on the
// selector's arrow (told once, the list does not open), or by the save that
// Sim runs when another process is picked from the list dropped over the
// row. The focus stays in the refused row, as when the row is left by a
// click, and the process shown stays.
TEST_F(UnsavedEditsTest, ARowRefusedOnTheWayToTheSelectorKeepsTheFocus)
{
    const QString noNumber = QStringLiteral("Número da Prioridade não pode ficar em branco !");
    open();
    w->Selec_Patente->setText(QStringLiteral("00123455"));
    w->loadSelected();
    enum class Way { Arrow, PickedAndSim };
    for (const Way way : {Way::Arrow, Way::PickedAndSim}) {
        for (const bool real : {false, true}) {
            SCOPED_TRACE(std::string(way == Way::Arrow ? "arrow" : "picked, Sim") + (real ? ", real box" : ", scripted box"));
            ui::DataGrid* grid = typePriorityWithoutNumber(w);
            ASSERT_NE(grid, nullptr);
            services.clearMessages();
            QStringList shown;
            {
                std::optional<test::RealMessageBoxes> boxes;
                if (real)
                    boxes.emplace();
                if (way == Way::Arrow) {
                    QStyleOptionComboBox option;
                    option.initFrom(w->Selec_Patente);
                    option.editable = true;
                    const QPoint arrow =
                        w->Selec_Patente->style()
                            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, w->Selec_Patente)
                            .center();
                    QTest::mousePress(w->Selec_Patente, Qt::LeftButton, {}, arrow);
                    QTest::mouseRelease(w->Selec_Patente, Qt::LeftButton, {}, arrow);
                } else {
                    if (real)
                        boxes->answerNext(QMessageBox::Yes);
                    else
                        services.answerNext(ui::Answer::Yes);
                    // The list dropped as the arrow once dropped it, over the row.
                    w->Selec_Patente->showPopup();
                    QAbstractItemView* list = w->Selec_Patente->view();
                    const QModelIndexList other = list->model()->match(
                        list->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("12345679"), 1, Qt::MatchExactly);
                    ASSERT_EQ(other.size(), 1);
                    const QPoint at = list->visualRect(other.first()).center();
                    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
                }
                QTest::qWait(20);
                shown = real ? boxes->texts() : services.messageTexts();
            }
            EXPECT_EQ(shown, way == Way::Arrow ? QStringList{noNumber} : (QStringList{Question, noNumber}));
            EXPECT_FALSE(w->Selec_Patente->view()->isVisible());
            // The window's focused control, which has the focus whenever the
            // window has it (the offscreen platform gives none back after a
            // real box or a list).
            QWidget* focused = w->focusWidget();
            EXPECT_TRUE(focused && (focused == grid || grid->isAncestorOf(focused)))
                << (focused ? focused->objectName().toStdString() : "none");
            EXPECT_TRUE(grid->rowChanged());
            EXPECT_EQ(w->Patente->text(), QStringLiteral("00123455"));
            EXPECT_EQ(w->Selec_Patente->text(), QStringLiteral("00123455"));
            w->Selec_Patente->hidePopup();
            grid->cancelRow();
        }
    }
}

// The close box under a real modal question, answered by a timer: Cancelar
// keeps the window and its edit, then Não closes it writing nothing.
TEST_F(UnsavedEditsTest, TheCloseBoxAsksInARealModalBox)
{
    open();
    w->Selec_Patente->setText(QStringLiteral("00123455"));
    w->loadSelected();
    w->Observações->setPlainText(Edited);
    QPointer<frmPatentes> window = w;
    {
        test::RealMessageBoxes boxes;
        boxes.answerNext(QMessageBox::Cancel);
        w->close();
        QApplication::processEvents();
        EXPECT_EQ(boxes.texts(), QStringList{Question});
        ASSERT_TRUE(window && window->isVisible());
        EXPECT_EQ(w->Observações->toPlainText(), Edited);
        boxes.answerNext(QMessageBox::No);
        w->close();
        QApplication::processEvents();
        EXPECT_EQ(boxes.texts(), QStringList({Question, Question}));
    }
    EXPECT_FALSE(window && window->isVisible());
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Observações FROM Patentes WHERE número_patente = '00123455'"))
                    .toString()
                    .isEmpty());
}

// Salvar Dados over a process another station changed refuses before any
// question: the user is not asked to recompute dates of a row already gone
// stale.
TEST_F(UnsavedEditsTest, SaveOverAnotherStationsChangeRefusesBeforeAnyQuestion)
{
    std::vector<Register> processRegisters = registers();
    processRegisters.resize(2); // the patent and design registers
    for (const Register& r : processRegisters) {
        SCOPED_TRACE(r.name);
        QPointer<ui::Form> f = r.open();
        ASSERT_NE(f, nullptr);
        const QString table = QString::fromUtf8(r.name) == QLatin1String("Patentes") ? QStringLiteral("Patentes")
                                                                                     : QStringLiteral("DesenhoIndustrial");
        otherStation(QStringLiteral("UPDATE %1 SET Título = 'da outra'").arg(table));
        r.type(f, Edited);
        services.clearMessages();
        click(f->findChild<QAbstractButton*>(QStringLiteral("AlterarDados")));
        ASSERT_FALSE(services.messages().empty());
        EXPECT_EQ(services.messages().front().text, db::rowChangedMessage());
        for (const QString& text : services.messageTexts())
            EXPECT_FALSE(text.contains(QStringLiteral("Recalcula"))) << text.toStdString();
        EXPECT_TRUE(r.stored().isEmpty());
        ui::FormRegistry::instance().unloadAll();
    }
}

// Excluir deletes the process the selector names, even when the selector
// was changed without being left: the design register as the patent one.
TEST_F(UnsavedEditsTest, DesignDeleteTakesTheSelectorsProcess)
{
    db().execute(QStringLiteral("UPDATE DesenhoIndustrial SET processo_desativo = 1"));
    auto* design = show<frmDesenhoInd>(QStringLiteral("frmDesenhoInd"));
    ASSERT_NE(design, nullptr);
    design->Selec_Desenho->setText(QStringLiteral("12345679"));
    design->loadSelected();
    design->Selec_Desenho->setText(QStringLiteral("ND123456"));
    services.clearMessages();
    services.answerNext(ui::Answer::Yes);
    click(design->Excluir);
    EXPECT_EQ(services.messageTexts().value(0), QStringLiteral("Exclui Processo ND123456 ?"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM DesenhoIndustrial WHERE Número_desenho = 'ND123456'"))
                  .toInt(),
              0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM DesenhoIndustrial WHERE Número_desenho = '12345679'"))
                  .toInt(),
              1);
}

} // namespace
