/*
 * Lays out, reads back and checks process numbers. FormataChaveProcesso builds the key from fixed
 * positions and readKey undoes it by telling the key's layouts apart. Both check-digit tests weigh
 * digits, sum them and take modulo 11 through checkDigitOf. ValidaNumeroProcesso turns those tests
 * and the number lengths into the warning text, or an empty text when the number is accepted.
 */
#include "registers/processes/ProcessNumbers.h"

namespace orv::processes {

namespace {

// Character i (1-based) of a number weighed as a digit; anything else,
// and a missing character, weighs 0.
int digitAt(const QString& text, int i)
{
    if (i < 1 || i > text.size())
        return 0;
    const QChar c = text.at(i - 1);
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

int checkDigitOf(int sum)
{
    const int r = sum % 11;
    // A remainder of 0 or 1 gives check digit 0; for example a sum of 50 leaves 6, so the check
    // digit is 5.
    return r < 2 ? 0 : 11 - r;
}

} // namespace

bool isNumericNature(const QString& nature)
{
    // Any first character sorting before 'A' counts, not only digits, so a blank or a punctuation
    // mark also makes a nature numeric.
    return nature.isEmpty() || nature.at(0) < u'A';
}

QString FormataChaveProcesso(const QString& nature, const QString& number)
{
    // For example 10 with 20120123452 gives "10 2012 012345-2"; mid past the end yields empty
    // pieces, so a short number still gets both separators.
    if (isNumericNature(nature))
        return nature + u' ' + number.left(4) + u' ' + number.mid(4, 6) + u'-' + number.mid(10, 1);
    return nature + u' ' + number.left(7) + u'-' + number.mid(7, 1);
}

QString keyNumberPart(const QString& nature, const QString& number)
{
    // Drops the first three characters: a two-character nature and the blank after it.
    return FormataChaveProcesso(nature, number).mid(3);
}

TypedNumber readKey(const QString& key)
{
    const QString nature = key.left(2);
    const QString body = key.mid(3);
    // Which separators the key holds depends on how long the number was:
    // the full layout first, then the shorter ones FormataChaveProcesso
    // makes of shorter numbers.
    if (isNumericNature(nature)) {
        // The full layout, e.g. "2012 012345-2": the pieces before, between and after the
        // separators are joined to give 20120123452.
        if (body.size() >= 13 && body.at(4) == u' ' && body.at(11) == u'-')
            return {nature, body.left(4) + body.mid(5, 6) + body.mid(12)};
        // Numbers of 5 to 10 characters: for 20120123 the key body is "2012 0123-", which gives
        // 2012 and 0123 back.
        if (body.size() >= 6 && body.at(4) == u' ' && body.endsWith(u'-'))
            return {nature, body.left(4) + body.mid(5).chopped(1)};
        // Numbers of up to 4 characters: 12 keys as "10 12 -", so " -" is chopped.
        if (body.endsWith(QLatin1String(" -")))
            return {nature, body.chopped(2)};
        return {nature, body};
    }
    if (body.size() >= 9 && body.at(7) == u'-')
        return {nature, body.left(7) + body.mid(8)};
    if (body.endsWith(u'-'))
        return {nature, body.chopped(1)};
    return {nature, body};
}

int calc_check_digit(const QString& number)
{
    int sum = 0;
    // Weights 8 down to 2 for characters 1 to 7: 00123455 sums 6+10+12+12+10 = 50 and passes with
    // check digit 5.
    for (int i = 1; i <= 7; ++i)
        sum += digitAt(number, i) * (9 - i);
    return digitAt(number, 8) == checkDigitOf(sum) ? 0 : 1;
}

int calc_check_digit1(const QString& number, const QString& nature)
{
    // The nature counts as the two leftmost digits of a twelve-digit string
    // weighed from the right with 2 to 9, then 2 again.
    int sum = digitAt(nature, 1) * 5 + digitAt(nature, 2) * 4;
    // Character i weighs 2 + (10 - i) % 8, so characters 10 down to 1 weigh 2, 3, 4, 5, 6, 7, 8,
    // 9, 2, 3, and the nature's digits then weigh 4 and 5.
    for (int i = 1; i <= 10; ++i)
        sum += digitAt(number, i) * (2 + (10 - i) % 8);
    return digitAt(number, 11) == checkDigitOf(sum) ? 0 : 1;
}

QString ValidaNumeroProcesso(Register reg, const QString& nature, const QString& number, bool foreign)
{
    // A foreign patent's number skips every test, even the length.
    if (reg == Register::Patents && foreign)
        return {};
    const QString subject = reg == Register::Patents ? QStringLiteral("Número do Processo de Patente")
                                                     : QStringLiteral("Número do Processo");
    const QString wrongDigit = subject + QStringLiteral(" com dígito de verificação errado !");
    if (isNumericNature(nature)) {
        if (number.size() != 11)
            return subject + QStringLiteral(" tem que ter 11 dígitos !");
        return calc_check_digit1(number, nature) == 0 ? QString() : wrongDigit;
    }
    if (number.size() != 8)
        return subject + QStringLiteral(" tem que ter 8 dígitos !");
    // Case-sensitive here: a number beginning "nd" is still checked for its digit.
    if (number.startsWith(QLatin1String("ND")))
        return {};
    return calc_check_digit(number) == 0 ? QString() : wrongDigit;
}

bool numberMayChange(const QString& storedNumber)
{
    return storedNumber.startsWith(QLatin1String("ND"), Qt::CaseInsensitive);
}

QString priorityNumber(Register reg, const QString& nature, const QString& number)
{
    if (reg == Register::Designs)
        return number;
    if (isNumericNature(nature))
        return number.left(11);
    // For example 00123455 becomes 0012345-5.
    return number.left(7) + u'-' + number.mid(7, 1);
}

} // namespace orv::processes
