#pragma once

// A process register window on an office with two parties (ACME, client 1
// and holder 1; BETA, client 2), with the ways its tests open it, press its
// buttons and reach it from the clients register.

#include "PartiesFixture.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "registers/parties/PartyForms.h"
#include "registers/parties/frmClientes.h"
#include "registers/processes/ProcessForms.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <utility>

namespace orv::test {

template <class Window>
class RegisterWindowTest : public PartiesTest {
protected:
    Window* w = nullptr;

    // The register's form name and the object name of its number box.
    RegisterWindowTest(QString formName, QString numberBox)
        : m_formName(std::move(formName)), m_numberBox(std::move(numberBox)),
          m_selectorName(QStringLiteral("Selec_") + m_numberBox)
    {
    }

    void SetUp() override
    {
        PartiesTest::SetUp();
        if (HasFatalFailure())
            return;
        services.setToday(QDate(2024, 7, 9));
        addParty(1, 1, QStringLiteral("ACME"), "S");
        addParty(2, 0, QStringLiteral("BETA"));
        registerProcessForms(*g);
    }

    // Opens the window as the registers menu does (origin 0), or as another
    // window does on a process key (origins 1 to 5).
    void open(const QString& key = {}, const QString& origin = {})
    {
        w = dynamic_cast<Window*>(ui::FormRegistry::instance().form(m_formName));
        ASSERT_NE(w, nullptr);
        if (!key.isEmpty()) {
            w->template findChild<QLineEdit*>(m_numberBox)->setText(key);
            w->OrigemForm->setText(origin);
        }
        w->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        startIfDue(w);
        services.clearMessages();
    }
    static void startIfDue(ui::Form* form)
    {
        if (form->deferredStartPending())
            form->runDeferredStartNow();
    }
    // A process typed in as the user does, ready to include: its number,
    // client ACME and its filing date.
    void typeProcess(const QString& number, const QString& filing = QStringLiteral("5/3/2004"))
    {
        w->template findChild<QLineEdit*>(m_numberBox)->setText(number);
        w->Cliente->setBoundText(QStringLiteral("1"));
        w->DataProc[1]->setText(filing);
        ASSERT_TRUE(w->DataProc[1]->runValidate());
    }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    void stepWith(QWidget* button)
    {
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    // Double-clicks the first process of ACME's list on tab `tab` of the
    // clients register, which opens this register on it; `w` is then the
    // register, started.
    frmClientes* openFromClientsList(int tab, ui::DataGrid* frmClientes::*list)
    {
        registerPartyForms(*g);
        auto* clients = ui::FormRegistry::instance().formAs<frmClientes>(QStringLiteral("frmClientes"));
        if (!clients)
            return nullptr;
        clients->showModeless();
        if (!QTest::qWaitForWindowActive(clients))
            return nullptr;
        startIfDue(clients);
        clients->Selec_Cliente->setBoundText(QStringLiteral("1"));
        clients->loadSelected();
        clients->SSTab1->setTab(tab);
        if (!(clients->*list)->setCurrentCell(0, 2))
            return nullptr;
        emit(clients->*list)->dblClick();
        w = dynamic_cast<Window*>(ui::FormRegistry::instance().existing(m_formName));
        if (!w || !QTest::qWaitForWindowActive(w))
            return nullptr;
        startIfDue(w);
        return clients;
    }

    // Without the edit right, include, save, delete and clear each show the
    // one refusal under their own title.
    void expectEveryChangeRefusedWithoutEditRight()
    {
        loginWithoutEditRight();
        const std::pair<QAbstractButton*, const char*> actions[] = {{w->Incluir, "Inclusão Processos"},
                                                                    {w->AlterarDados, "Salvar Alterações"},
                                                                    {w->Excluir, "Exclusão Processos"},
                                                                    {w->Limpar, "Limpar Campos"}};
        for (const auto& [button, title] : actions) {
            SCOPED_TRACE(title);
            services.clearMessages();
            click(button);
            ASSERT_EQ(services.messages().size(), 1u);
            EXPECT_EQ(services.lastMessage().text, QStringLiteral("Acesso não autorizado !"));
            EXPECT_EQ(services.lastMessage().title, QString::fromUtf8(title));
        }
    }

    // The process `number` (key `key`) just included, and its first pending
    // fee: its row type, its text before the window ("Anuidade  3") and
    // the grid's boxes of its opening and deadline in the window open.
    struct FirstFee {
        QString number, key;
        int type = 0;
        QString label;
        std::function<ui::TextBox*()> start;
        std::function<ui::TextBox*()> deadline;
    };
    // A window of that fee: its opening and deadline as the grid writes them.
    struct FeeDates {
        const char* start;
        const char* deadline;
    };
    // What the walk does and finds: the window shown as included; the
    // filing saved with "Não" and the window then; the row stored a day
    // early (its date and text, the window staying); the filing saved with
    // "Sim" and the window then.
    struct NextPaymentWalk {
        FeeDates included;
        const char* declinedFiling;
        FeeDates declined;
        const char* earlyDate;
        const char* earlyText;
        const char* recalculatedFiling;
        FeeDates recalculated;
    };

    // "Prazo para o próximo Pagamento Agendado" is the first pending fee in
    // the window the register's grid shows for it, its text naming that
    // window: as included, after a filing saved with "Não" (the rows keep
    // their old dates), over a row stored a day early, and at once after a
    // save with "Sim" in a window opened on the process (the agendas' way
    // in), and while the save is told, in a window opened on its own too.
    // `question` is the register's recalculation question.
    void walkNextPaymentBox(const FirstFee& fee, const QString& question, const NextPaymentWalk& walk)
    {
        const auto selector = [this] { return w->template findChild<ui::DataCombo*>(m_selectorName); };
        const auto reselect = [&] {
            selector()->setText(fee.number);
            w->loadSelected();
        };
        const auto expectShown = [&](const FeeDates& dates) {
            EXPECT_EQ(selector()->text(), fee.number);
            EXPECT_EQ(fee.start()->text(), QString::fromLatin1(dates.start));
            EXPECT_EQ(fee.deadline()->text(), QString::fromLatin1(dates.deadline));
            EXPECT_EQ(w->DatPag->text(), fee.deadline()->text());
            EXPECT_EQ(w->DescPag->text(),
                      fee.label + QStringLiteral(" entre %1 e %2").arg(fee.start()->text(), fee.deadline()->text()));
        };
        // Saved, the box shows the new window while the user is told.
        const auto saveFiling = [&](const char* filing, ui::Answer recalculate, const FeeDates& dates) {
            w->DataProc[1]->setText(QString::fromLatin1(filing));
            ASSERT_TRUE(w->DataProc[1]->runValidate());
            services.clearMessages();
            services.answerNext(recalculate);
            QStringList told;
            services.onMessage([&](const ui::Message& m) {
                if (m.text == QStringLiteral("Alterações executadas!"))
                    told << w->DatPag->text() << w->DescPag->text();
            });
            click(w->AlterarDados);
            services.onMessage({});
            EXPECT_EQ(services.messageTexts(), QStringList({question, QStringLiteral("Alterações executadas!")}));
            EXPECT_EQ(told, QStringList({QString::fromLatin1(dates.deadline),
                                         fee.label + QStringLiteral(" entre %1 e %2")
                                                         .arg(QString::fromLatin1(dates.start),
                                                              QString::fromLatin1(dates.deadline))}));
        };
        const auto storedDate = [&] {
            return db().scalar(QStringLiteral("SELECT Data_Providência FROM Histórico WHERE nat_número_patente = ? "
                                              "AND tipo_histórico = ?"),
                               {fee.key, fee.type})
                .toString();
        };
        reselect();
        expectShown(walk.included);
        const QString includedDate = storedDate();
        saveFiling(walk.declinedFiling, ui::Answer::No, walk.declined);
        EXPECT_EQ(storedDate(), includedDate);
        reselect();
        expectShown(walk.declined);

        db().execute(QStringLiteral("UPDATE Histórico SET Data_Providência = ?, Providência = ? "
                                    "WHERE nat_número_patente = ? AND tipo_histórico = ?"),
                     {QString::fromLatin1(walk.earlyDate), QString::fromUtf8(walk.earlyText), fee.key, fee.type});
        reselect();
        expectShown(walk.declined);

        w->unload();
        open(fee.key, QStringLiteral("4"));
        expectShown(walk.declined);
        saveFiling(walk.recalculatedFiling, ui::Answer::Yes, walk.recalculated);
        expectShown(walk.recalculated);
    }

private:
    QString m_formName;
    QString m_numberBox;
    QString m_selectorName;
};

} // namespace orv::test
