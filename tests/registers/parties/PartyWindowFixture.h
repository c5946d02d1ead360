#pragma once

// A party register window shown over a prepared office, driven as the user
// drives it.

#include "PartiesFixture.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "registers/parties/PartiesWindow.h"
#include "registers/parties/PartyForms.h"

#include <QAbstractButton>
#include <QTest>

#include <utility>

namespace orv::test {

template <class Window> class PartyWindowTest : public PartiesTest {
protected:
    Window* w = nullptr;

    void SetUp() override
    {
        PartiesTest::SetUp();
        services.setToday(QDate(2024, 7, 9));
    }
    // Opens the window as the registers menu does, up to its deferred start.
    void open(const QString& formName)
    {
        registerPartyForms(*g);
        w = ui::FormRegistry::instance().formAs<Window>(formName);
        ASSERT_NE(w, nullptr);
        w->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        if (w->deferredStartPending())
            w->runDeferredStartNow();
        services.clearMessages();
    }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    void press(ui::RepeatButton* b)
    {
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
    }
    // Without the edit right, each editing button only says so, under its
    // action's title (`inclusion`, `deletion`), and changes nothing.
    void expectEditingRefused(const QString& inclusion, const QString& deletion)
    {
        const std::pair<QAbstractButton*, QString> actions[] = {{w->Incluir, inclusion},
                                                                {w->AlterarDados, QStringLiteral("Salvar Alterações")},
                                                                {w->Excluir, deletion},
                                                                {w->Limpar, QStringLiteral("Limpar Campos")}};
        const int rows = partyCount();
        const QString name = w->Nome_Cliente->text();
        for (const auto& [button, title] : actions) {
            SCOPED_TRACE(title.toStdString());
            services.clearMessages();
            click(button);
            ASSERT_EQ(services.messages().size(), 1u);
            EXPECT_EQ(services.lastMessage().text, QStringLiteral("Acesso não autorizado !"));
            EXPECT_EQ(services.lastMessage().title, title);
            EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
        }
        EXPECT_EQ(partyCount(), rows);
        EXPECT_EQ(w->Nome_Cliente->text(), name);
    }
    // Keys as the keyboard sends them; "\b" is Backspace.
    void typeKeys(QWidget* target, const QString& keys)
    {
        for (QChar ch : keys) {
            if (ch == QLatin1Char('\b')) {
                QTest::keyClick(target, Qt::Key_Backspace);
            } else if (ch.unicode() > 127) {
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            } else {
                QTest::keyClicks(target, QString(ch));
            }
        }
    }
    void select(int code)
    {
        w->Selec_Cliente->setBoundText(QString::number(code));
        w->loadSelected();
    }
};

} // namespace orv::test
