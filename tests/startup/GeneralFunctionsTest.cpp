/*
 * Checks the return codes of CheckDocumentNumber and the single message box it shows. A Recorder
 * is installed as the message service, keeps every message and answers Ok. A valid 12-character
 * number returns 0 and shows nothing. A wrong length returns 1, and a wrong check digit returns 2,
 * as does a non-digit last character.
 */
#include "startup/GeneralFunctions.h"

#include "platform/ui/MessageService.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// Records messages in the order shown and never blocks, since every call answers Ok at once.
class Recorder : public orv::ui::MessageService {
public:
    std::vector<orv::ui::Message> shown;
    orv::ui::Answer show(const orv::ui::Message& m) override
    {
        shown.push_back(m);
        return orv::ui::Answer::Ok;
    }
};

} // namespace

TEST(DocumentNumber, CheckDigitAndMessages)
{
    Recorder recorder;
    orv::ui::setMessageService(&recorder);
    struct Case {
        const char* number;
        int result;
        const char* message; // nullptr: none
    };
    const Case cases[] = {
        {"123456789010", 0, nullptr},
        {"100000000007", 0, nullptr},
        {"100000000006", 2, " Número do Documento com check dígito errado ! "},
        {"10000000000X", 2, " Número do Documento com check dígito errado ! "},
        {"12345678901", 1, " Número do Documento tem que ter 12 dígitos ! "},
        {"1234567890123", 1, " Número do Documento tem que ter 12 dígitos ! "},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the checks below see only the messages from this call.
        recorder.shown.clear();
        EXPECT_EQ(CheckDocumentNumber(QString::fromUtf8(c.number)), c.result) << c.number;
        if (!c.message) {
            EXPECT_TRUE(recorder.shown.empty()) << c.number;
            continue;
        }
        ASSERT_EQ(recorder.shown.size(), 1u) << c.number;
        EXPECT_EQ(recorder.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(recorder.shown[0].title, QStringLiteral("Formulário INPI"));
        EXPECT_EQ(recorder.shown[0].icon, orv::ui::Icon::Exclamation);
        EXPECT_EQ(recorder.shown[0].buttons, orv::ui::Buttons::Ok);
    }
    // Unset before the recorder on the stack goes away, so later code never shows messages through
    // a destroyed object.
    orv::ui::setMessageService(nullptr);
}
