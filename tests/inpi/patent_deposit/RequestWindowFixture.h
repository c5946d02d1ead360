/*
 * Test fixture template that opens the registered form of type Window over a started office and
 * drives its controls with real key and mouse events, then reads the outcome back from the
 * back-end database. SetUp runs the base setup, sets the services' today to a fixed day and opens
 * a second connection on the same database file. open must run before any helper that touches w,
 * since find, type, tabsFrom and textOf all search w's children. The SQL helpers build their
 * statements from the table and field names they are given.
 */
#pragma once

// A request window opened over a started office as the forms menu opens it,
// driven as the user drives it, with a second connection standing for
// another workstation.

#include "OfficeFixture.h"

#include "inpi/patent_deposit/PatentDepositForms.h"
#include "inpi/request_forms/RequestWindow.h"
#include "platform/db/Database.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MultiLineTextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orv::test {

template <class Window> class RequestWindowTest : public StartedOfficeTest {
protected:
    Window* w = nullptr;
    std::unique_ptr<db::Database> other;

    void SetUp() override
    {
        StartedOfficeTest::SetUp();
        // A fatal failure in the base setup stops here, so nothing below runs against an office
        // that never started.
        if (HasFatalFailure())
            return;
        services.setToday(QDate(2024, 7, 9));
        // A second connection on the same file under another station name, so a test can change
        // rows behind the window's back.
        other = db::Database::open(db().path(), QStringLiteral("otherStation"));
    }
    db::Database& db() { return *g->BackEndDatabase; }

    void open(const QString& formName)
    {
        registerPatentDepositForms(*g);
        // The registry hands the form back by name; dynamic_cast yields null when it is not a
        // Window, and the assert below then fails the test.
        w = dynamic_cast<Window*>(ui::FormRegistry::instance().form(formName));
        ASSERT_NE(w, nullptr);
        w->showModeless();
        // Waiting for activation makes later key events reach the window's focused controls.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // Messages raised while opening are dropped, so each test sees only its own.
        services.clearMessages();
    }
    void click(QAbstractButton* b)
    {
        // A disabled button would swallow the click without a sign, so the helper fails instead;
        // the assert only leaves this helper.
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    template <class T = QWidget> T* find(const QString& name)
    {
        // The template keyword is needed because w depends on the template parameter.
        T* c = w->template findChild<T*>(name);
        // EXPECT rather than ASSERT: a missing control is reported and null is returned, which the
        // callers below treat as no control.
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Types into a box as the user does: focus in, replace its text.
    void type(const QString& name, const QString& text)
    {
        QWidget* c = find(name);
        if (auto* box = qobject_cast<ui::TextBox*>(c)) {
            box->takeFocus();
            box->selectAll();
            // An empty text sends Delete to clear the selection, because typing an empty string
            // would send no key at all.
            if (text.isEmpty())
                QTest::keyClick(box, Qt::Key_Delete);
            else
                keys(box, text);
        } else if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(c)) {
            lines->takeFocus();
            lines->selectAll();
            keys(lines, text);
        }
    }
    // Keys as the keyboard sends them, accented letters included.
    static void keys(QWidget* target, const QString& text)
    {
        for (QChar ch : text) {
            // Characters above ASCII have no Qt key code, so they go as Key_unknown carrying the
            // character as text.
            if (ch.unicode() > 127)
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            else
                QTest::keyClicks(target, QString(ch));
        }
    }
    // The controls the Tab key reaches from `from`, one press each, named
    // by the named control that holds the focus (a picker's own editor
    // counts as the picker).
    QStringList tabsFrom(const QString& from, int presses)
    {
        QWidget* c = find(from);
        if (!c)
            return {};
        // TabFocusReason makes the control act as if it had been tabbed into.
        c->setFocus(Qt::TabFocusReason);
        QStringList reached;
        for (int i = 0; i < presses; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                break;
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            // The climb to the nearest named ancestor is what reports a picker's unnamed inner
            // editor as the picker.
            while (focus && focus->objectName().isEmpty())
                focus = focus->parentWidget();
            // An empty name is recorded when no ancestor is named, so the list has one entry per
            // press unless focus is lost.
            reached << (focus ? focus->objectName() : QString());
        }
        return reached;
    }
    QString textOf(const QString& name)
    {
        QWidget* c = find(name);
        if (auto* box = qobject_cast<QLineEdit*>(c))
            return box->text();
        if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(c))
            return lines->text();
        if (auto* combo = qobject_cast<ui::DataCombo*>(c))
            return combo->text();
        return {};
    }
    ui::CheckBox* check(const QString& name) { return find<ui::CheckBox>(name); }
    QVariant field(const QString& table, const QString& f, const QString& where = QStringLiteral("1 = 1"),
                   const QVariantList& params = {})
    {
        // Table and field names are pasted inside brackets and the where clause is pasted raw;
        // only params are bound.
        return db().scalar(QStringLiteral("SELECT [%1] FROM [%2] WHERE %3").arg(f, table, where), params);
    }
    int rows(const QString& table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toInt(); }
    void addHolder(int code, const QString& name, const QVariant& país, const QString& address = QStringLiteral("Rua X"))
    {
        // Inserts a holder row with the given holder code and fixed other values, including a
        // lower-case state; a null QVariant country stores no country.
        db().execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Código_Titular, Nome_Cliente, IsTit, "
                                    "Tipo_Cliente, Nome_Divisão, CGC, Ender_sede, bairro_sede, Cidade_Sede, CEP_Sede, "
                                    "UF_Sede, pais_sede, Telefone1, fax1, email1) VALUES (0, ?, ?, 'S', ' ', 'Indústria', "
                                    "'12345678000199', ?, 'Centro', 'Campinas', '13000-000', 'sp', ?, '1111', '2222', "
                                    "'a@b.c')"),
                     {code, name, address, país});
    }
    // The last message shown, its text and title.
    QString lastText() { return services.lastMessage().text; }
};

} // namespace orv::test
