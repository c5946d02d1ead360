#pragma once

// A program folder prepared as orvantis-init prepares one, in a temporary
// folder, with cheap password hashes.

#include "platform/ui/MessageService.h"
#include "startup/Globals.h"
#include "startup/NewOffice.h"
#include "startup/Passwords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace orv::test {

class RecordingMessages : public orv::ui::MessageService {
public:
    std::vector<orv::ui::Message> shown;
    std::vector<orv::ui::Answer> answers; // given in order; Ok when they run out
    orv::ui::Answer show(const orv::ui::Message& m) override
    {
        shown.push_back(m);
        if (answers.empty())
            return orv::ui::Answer::Ok;
        const orv::ui::Answer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

inline const QString MasterPassword = QStringLiteral("mestre123");

class OfficeTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder = dir.path();
    RecordingMessages messages;

    void SetUp() override
    {
        orv::ui::setMessageService(&messages);
        NewOfficeOptions options;
        options.officeName = QStringLiteral("A & B & C");
        options.masterPassword = MasterPassword;
        options.cost = PasswordCost::Minimum;
        ASSERT_EQ(prepareOffice(folder, options), QString());
    }
    void TearDown() override { orv::ui::setMessageService(nullptr); }
};

} // namespace orv::test
