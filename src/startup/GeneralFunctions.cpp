/*
 * Validates a 12-character INPI document number and tells the user what is wrong. The length is
 * checked first, then a mod-11 check digit is computed from the first 11 characters with fixed
 * weights and compared with the last character.
 */
#include "startup/GeneralFunctions.h"

#include "platform/ui/MessageService.h"

namespace orv {

int CheckDocumentNumber(const QString& number)
{
    const QString title = QStringLiteral("Formulário INPI");
    // The length is counted in characters, so letters pass this test.
    if (number.size() != 12) {
        orv::ui::msgBox(QStringLiteral(" Número do Documento tem que ter 12 dígitos ! "),
                        orv::ui::Buttons::Ok, orv::ui::Icon::Exclamation, title);
        return 1;
    }
    // For example, "00000000001" gives a sum of 1×2 = 2, a remainder of 2 and a check digit of 9,
    // so "000000000019" passes.
    static const int weights[11] = {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 11; ++i) {
        const QChar c = number.at(i);
        // A non-digit among the first 11 characters counts as 0 and is not reported.
        const int digit = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
        sum += digit * weights[i];
    }
    const int remainder = sum % 11;
    // A remainder of 0 or 1 gives a check digit of 0, so the digit always stays between 0 and 9.
    const int check = remainder <= 1 ? 0 : 11 - remainder;
    // A last character that is no digit can never match, and is reported as
    // a wrong check digit.
    if (number.at(11) != QChar(QLatin1Char(static_cast<char>('0' + check)))) {
        orv::ui::msgBox(QStringLiteral(" Número do Documento com check dígito errado ! "),
                        orv::ui::Buttons::Ok, orv::ui::Icon::Exclamation, title);
        return 2;
    }
    return 0;
}

} // namespace orv
