#pragma once

// A program folder prepared as orvantis-init prepares one where LibreOffice
// is not installed, in a temporary folder, with cheap password hashes.

#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/word/WordStep.h"
#include "startup/Globals.h"
#include "startup/NewOffice.h"
#include "startup/Passwords.h"
#include "startup/Startup.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace orv::test {

inline void addUser(orv::db::Database& backEnd, const char* name, const QString& password, const char* read,
                    const char* edit, const char* reports)
{
    backEnd.execute(QStringLiteral("INSERT INTO Usuários (Nome_Usuário, Senha, Leitura_Revistas, "
                                   "Alteração_Exclusão, Relatórios) VALUES (?, ?, ?, ?, ?)"),
                    {QString::fromUtf8(name), hashPassword(password, PasswordCost::Minimum),
                     QString::fromUtf8(read), QString::fromUtf8(edit), QString::fromUtf8(reports)});
}

inline const QString MasterPassword = QStringLiteral("mestre123");

class OfficeTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder = dir.path();
    orv::ui::ScriptedServices services;

    void SetUp() override
    {
        NewOfficeOptions options;
        options.officeName = QStringLiteral("A & B & C");
        options.masterPassword = MasterPassword;
        options.cost = PasswordCost::Minimum;
        // Made as on a workstation without LibreOffice: letters and forms
        // write their data files only, unless a test sets MailMergeType.
        const orv::word::OfficeEnvironment noWordProcessor;
        orv::word::setOfficeEnvironment(&noWordProcessor);
        const QString refusal = prepareOffice(folder, options);
        orv::word::setOfficeEnvironment(nullptr);
        ASSERT_EQ(refusal, QString());
    }
    void TearDown() override { orv::ui::FormRegistry::instance().reset(); }
};

// The office after start-up: databases open, nobody logged in yet.
class StartedOfficeTest : public OfficeTest {
protected:
    std::unique_ptr<Globals> g;

    void SetUp() override
    {
        OfficeTest::SetUp();
        g = std::make_unique<Globals>(folder);
        g->passwordCost = PasswordCost::Minimum;
        ASSERT_EQ(runStartup(*g, [](Globals&) { return false; }), StartupResult::Ready);
    }
};

} // namespace orv::test
