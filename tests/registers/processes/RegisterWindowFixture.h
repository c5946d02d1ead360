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

#include <utility>

namespace orv::test {

template <class Window>
class RegisterWindowTest : public PartiesTest {
protected:
    Window* w = nullptr;

    // The register's form name and the object name of its number box.
    RegisterWindowTest(QString formName, QString numberBox)
        : m_formName(std::move(formName)), m_numberBox(std::move(numberBox))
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

private:
    QString m_formName;
    QString m_numberBox;
};

} // namespace orv::test
