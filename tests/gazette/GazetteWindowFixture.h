/*
 * Test fixture for driving the gazette's windows as a user would, built on the parties fixture.
 * SetUp pins the services' date to 10/11/2025 and registers the gazette forms, in that order,
 * before any test opens a window. openModeless then builds a window through the form registry,
 * shows it and waits until it is active. click and press send real mouse events. The dispatch
 * helpers seed and read back rows of the Despachos table through db().
 */
#pragma once

// The gazette's windows over a prepared office with a logged-in user,
// driven as the user drives them.

#include "PartiesFixture.h"

#include "gazette/GazetteForms.h"
#include "platform/ui/Controls.h"

#include <QAbstractButton>
#include <QTest>

namespace orv::test {

class GazetteWindowTest : public PartiesTest {
protected:
    void SetUp() override
    {
        PartiesTest::SetUp();
        // Pinning today keeps every date-dependent check in the gazette windows the same from run
        // to run.
        services.setToday(QDate(2025, 11, 10));
        // The forms must be registered before openModeless asks FormRegistry for them; otherwise
        // formAs finds nothing and openModeless returns nullptr.
        registerGazetteForms(*g);
    }
    // Shows the window `formName` modelessly, as a menu opens it.
    template <class Window> Window* openModeless(const QString& formName)
    {
        // Returns nullptr when the registry has no such form or the window never becomes active,
        // so callers can ASSERT on the pointer.
        auto* w = ui::FormRegistry::instance().formAs<Window>(formName);
        if (!w)
            return nullptr;
        w->showModeless();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        // Messages raised while the window opened are dropped, so a test sees only those its own
        // actions cause.
        services.clearMessages();
        return w;
    }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Sends the press and the release as two separate events rather than as a single click.
    void press(ui::RepeatButton* b)
    {
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
    }
    // situation and term default to empty QVariants, so a dispatch can be added with only its
    // code.
    void addDispatch(const QString& code, const QVariant& situation = {}, const QVariant& term = {})
    {
        db().execute(QStringLiteral("INSERT INTO Despachos (Código_Despacho, situação_despacho, prazo_providência) "
                                    "VALUES (?, ?, ?)"),
                     {code, situation, term});
    }
    // The column name is spliced into the SQL text with arg and is not bound, so field must be a
    // column of Despachos; only the code is bound.
    QVariant dispatchField(const QString& code, const char* field)
    {
        return db().scalar(
            QStringLiteral("SELECT %1 FROM Despachos WHERE Código_Despacho = ?").arg(QString::fromUtf8(field)),
            {code});
    }
    int dispatchCount() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Despachos")).toInt(); }
};

} // namespace orv::test
