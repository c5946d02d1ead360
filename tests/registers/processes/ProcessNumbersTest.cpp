/*
 * Checks the process-number rules: ValidaNumeroProcesso returns an empty string for an accepted
 * number or a message naming the fault, worded per register; the check-digit helpers answer 0 or
 * 1; FormataChaveProcesso lays a number into a key that readKey splits back into nature and
 * number; priorityNumber and numberMayChange give derived answers. One test feeds thousands of
 * random numbers through the key and back, so the layout must be reversible for any characters up
 * to the key's length.
 */
#include "registers/processes/ProcessNumbers.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

using orv::processes::FormataChaveProcesso;
using orv::processes::Register;
using orv::processes::ValidaNumeroProcesso;

// Reads UTF-8 because the expected messages carry accented letters.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

struct NumberCase {
    Register reg;
    const char* nature;
    const char* number;
    bool foreign;
    const char* message; // "" when accepted
};

// The number rule, each register with its own wording.
TEST(ProcessNumbers, NumberRuleAcceptsOrNamesTheFault)
{
    const Register P = Register::Patents;
    const Register D = Register::Designs;
    const char* designDigit = "Número do Processo com dígito de verificação errado !";
    const char* patentDigit = "Número do Processo de Patente com dígito de verificação errado !";
    // Letter natures take eight characters and numeric natures eleven, and a wrong length gives
    // its own message. A number beginning exactly "ND" under a letter nature skips the check
    // digit, but "nd" does not, and under a numeric nature "ND" fails the check digit rather than
    // the length. The nature enters the numeric check, so one number passes under 10 and fails
    // under 20, and a foreign number skips every rule.
    const NumberCase cases[] = {
        {D, "DI", "12345679", false, ""},
        {D, "DI", "12345678", false, designDigit},
        {D, "DI", "00000400", false, ""}, // sum 12, remainder 1: check digit 0
        {D, "DI", "00000401", false, designDigit},
        {D, "DI", "00000000", false, ""}, // remainder 0
        {D, "DI", "1234567", false, "Número do Processo tem que ter 8 dígitos !"},
        {D, "DI", "123456790", false, "Número do Processo tem que ter 8 dígitos !"},
        {D, "DI", "ND123456", false, ""}, // provisional: no check digit
        {D, "10", "20030000017", false, ""},
        {D, "20", "20030000017", false, designDigit}, // the nature is weighed in
        {D, "10", "ND000000001", false, designDigit},  // no provisional numbers under a numeric nature
        {D, "10", "12345679", false, "Número do Processo tem que ter 11 dígitos !"},
        {P, "PI", "00123455", false, ""},
        {P, "PI", "99012340", false, ""}, // sum 165, remainder 0
        {P, "PI", "9901234X", false, ""}, // a non-digit in the check position counts 0
        {P, "PI", "99012341", false, patentDigit},
        {P, "PI", "ND123456", false, ""},
        {P, "PI", "nd123456", false, patentDigit}, // only "ND" exactly is provisional; its check digit would be 5
        {P, "PI", "nd123455", false, ""},
        {P, "MU", "1234567", false, "Número do Processo de Patente tem que ter 8 dígitos !"},
        {P, "10", "20120123452", false, ""},
        {P, "20", "20120123458", false, ""},
        {P, "10", "20120123458", false, patentDigit},
        {P, "10", "2012012345", false, "Número do Processo de Patente tem que ter 11 dígitos !"},
        {P, "", "20120123457", false, ""}, // an empty nature counts as numeric, weighing 0
        {P, "PI", "US123", true, ""},      // a foreign number is taken as typed
        {P, "10", "anything at all", true, ""},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string(c.nature) + " " + c.number);
        EXPECT_EQ(ValidaNumeroProcesso(c.reg, u(c.nature), u(c.number), c.foreign), u(c.message));
    }
}

TEST(ProcessNumbers, CheckDigitFunctionsAnswerZeroForRightAndOneForWrong)
{
    // Each helper returns 0 when the check digit matches and 1 when it does not.
    EXPECT_EQ(orv::processes::calc_check_digit(QStringLiteral("12345679")), 0);
    EXPECT_EQ(orv::processes::calc_check_digit(QStringLiteral("12345670")), 1);
    EXPECT_EQ(orv::processes::calc_check_digit(QStringLiteral("0000000")), 0); // a missing digit weighs 0 too
    // calc_check_digit1 also weighs the nature: the same eleven digits pass under 10 and fail
    // under 20, while another last digit passes under 20.
    EXPECT_EQ(orv::processes::calc_check_digit1(QStringLiteral("20030000017"), QStringLiteral("10")), 0);
    EXPECT_EQ(orv::processes::calc_check_digit1(QStringLiteral("20030000017"), QStringLiteral("20")), 1);
    EXPECT_EQ(orv::processes::calc_check_digit1(QStringLiteral("20030000012"), QStringLiteral("20")), 0);
}

TEST(ProcessNumbers, KeysAreLaidOutByPositionAndReadBack)
{
    struct Case {
        const char* nature;
        const char* number;
        const char* key;
    };
    // A letter nature's key is the nature, a blank, the first seven characters, a hyphen and the
    // eighth; a numeric nature's splits its number four, blank, six, hyphen, last. Short numbers
    // keep the separators with nothing after them, as "PI -" and "10 US1 -" show, so readKey can
    // still find both parts.
    const Case cases[] = {
        {"DI", "12345679", "DI 1234567-9"},
        {"DI", "ND123456", "DI ND12345-6"},
        {"PI", "00123455", "PI 0012345-5"},
        {"10", "20030000017", "10 2003 000001-7"},
        {"10", "20120123452", "10 2012 012345-2"},
        {"PI", "US123", "PI US123-"},           // a short foreign number
        {"PI", "", "PI -"},
        {"10", "US12345", "10 US12 345-"},
        {"10", "US1", "10 US1 -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(FormataChaveProcesso(u(c.nature), u(c.number)), u(c.key));
        const auto back = orv::processes::readKey(u(c.key));
        EXPECT_EQ(back.nature, u(c.nature));
        EXPECT_EQ(back.number, u(c.number));
    }
    // keyNumberPart is the key without its nature and the blank after it.
    EXPECT_EQ(orv::processes::keyNumberPart(QStringLiteral("10"), QStringLiteral("20030000017")),
              QStringLiteral("2003 000001-7"));
    EXPECT_EQ(orv::processes::keyNumberPart(QStringLiteral("DI"), QStringLiteral("12345679")),
              QStringLiteral("1234567-9"));
    // a longer foreign number was cut by its key
    EXPECT_EQ(FormataChaveProcesso(QStringLiteral("PI"), QStringLiteral("US1234567890")), QStringLiteral("PI US12345-6"));
}

// Every number the key holds whole (up to 8 or 11 characters of any kind,
// blanks and hyphens included) comes back from its key as it was typed.
TEST(ProcessNumbers, EveryNumberTheKeyHoldsWholeReadsBackExactly)
{
    // Blank and hyphen are drawn because the key uses them as separators; readKey must still take
    // them back as part of the number.
    const QString alphabet = QStringLiteral("0123456789 -NDUSx");
    // A fixed seed draws the same numbers on every run, so a failure can be repeated.
    QRandomGenerator random(20240517);
    for (const char* nature : {"PI", "DI", "10", "30"}) {
        const int longest = orv::processes::isNumericNature(u(nature)) ? 11 : 8;
        for (int i = 0; i < 3000; ++i) {
            QString number;
            // Lengths run from 0 to the nature's longest inclusive, so the empty number is drawn
            // too.
            const int length = random.bounded(longest + 1);
            for (int k = 0; k < length; ++k)
                number += alphabet.at(random.bounded(alphabet.size()));
            const auto back = orv::processes::readKey(FormataChaveProcesso(u(nature), number));
            // ASSERT stops at the first mismatch instead of reporting thousands.
            ASSERT_EQ(back.number, number) << nature << " '" << number.toStdString() << "'";
            ASSERT_EQ(back.nature, u(nature));
        }
    }
}

TEST(ProcessNumbers, PrioritiesOfEachRegisterHaveOneNumberForm)
{
    struct Case {
        Register reg;
        const char* nature;
        const char* number;
        const char* priority;
    };
    // A patent of letter nature uses its key's number part, hyphen included, and so loses
    // characters past the eighth; numeric patents and every design keep the number as typed.
    const Case cases[] = {
        {Register::Patents, "PI", "00123455", "0012345-5"},
        {Register::Patents, "10", "20120123452", "20120123452"},
        {Register::Patents, "PI", "US123", "US123-"},        // the foreign number's key part, as the loader reads it
        {Register::Patents, "PI", "US123456789", "US12345-6"},
        {Register::Designs, "DI", "12345679", "12345679"},    // designs keep the number as typed
        {Register::Designs, "30", "20030000017", "20030000017"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::processes::priorityNumber(c.reg, u(c.nature), u(c.number)), u(c.priority)) << c.number;
}

TEST(ProcessNumbers, OnlyAProvisionalNumberMayChangeWhateverItsCase)
{
    // Only a leading ND, in any case, marks a provisional number; with a blank before it the
    // number cannot change.
    EXPECT_TRUE(orv::processes::numberMayChange(QStringLiteral("ND123456")));
    EXPECT_TRUE(orv::processes::numberMayChange(QStringLiteral("nd123456")));
    EXPECT_TRUE(orv::processes::numberMayChange(QStringLiteral("Nd123456")));
    EXPECT_FALSE(orv::processes::numberMayChange(QStringLiteral("12345679")));
    EXPECT_FALSE(orv::processes::numberMayChange(QStringLiteral(" ND12345")));
}

} // namespace
