/*
 * Checks the Windows-1252 conversions: text goes to one byte per character and back, a character
 * the code page lacks becomes a question mark, and gazette bytes decode as UTF-8 when valid and as
 * Windows-1252 otherwise.
 */
#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

using namespace orv::text;

TEST(Cp1252, RoundTripsPortugueseAndTheUpperHalf)
{
    const QString text = QStringLiteral("Escritório de Marcas & Patentes — “Ação” € ç ñ ÿ");
    const QByteArray bytes = toCp1252(text);
    EXPECT_EQ(bytes.size(), text.size());
    // The euro sign and the em dash land in 0x80–0x9F, where Windows-1252 differs from Latin-1.
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(text.indexOf(QChar(0x20AC)))), 0x80u);
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(text.indexOf(QChar(0x2014)))), 0x97u);
    EXPECT_EQ(fromCp1252(bytes), text);
}

TEST(Cp1252, CharacterItCannotHoldBecomesQuestionMark)
{
    // One "?" per character, a character outside the BMP included.
    EXPECT_EQ(toCp1252(QStringLiteral("a\u4E2Db") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("c")),
              QByteArray("a?b?c"));
}

TEST(Cp1252, GazetteTextIsUtf8WhenValidElseCp1252)
{
    const QString accented = QStringLiteral("DEPÓSITO");
    EXPECT_EQ(decodeUtf8OrCp1252(accented.toUtf8()), accented);
    // Ó as one Windows-1252 byte is not valid UTF-8, so this takes the fallback.
    EXPECT_EQ(decodeUtf8OrCp1252(toCp1252(accented)), accented);
    // A leading UTF-8 byte-order mark is dropped from the result.
    EXPECT_EQ(decodeUtf8OrCp1252(QByteArray("\xEF\xBB\xBFok")), QStringLiteral("ok"));
}
