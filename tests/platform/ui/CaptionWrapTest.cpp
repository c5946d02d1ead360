// Check and option boxes do not wrap their captions: a long caption is
// broken into lines before it is set, by what its font measures. Counting
// characters let a line of wide letters stand much wider than the room and
// ended a line of narrow ones long before it.

#include "platform/ui/FormLook.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

namespace orv::ui {
namespace {

struct Case {
    const char* what;
    const char* caption;
    int roomInCharacters; // of the font's average width
};

const Case Cases[] = {
    {"a document of the deposit request",
     "Código de controle alfanumérico no formato de código de barras referente às listagens de sequências", 50},
    {"a declaration", "Declaro que os dados fornecidos no presente formulário são idênticos ao da certidão de depósito "
                      "ou documento equivalente do pedido cuja prioridade está sendo reivindicada.", 60},
    {"wide letters", "MMMMMMMM WWWWWWWW MMMMMMMM WWWWWWWW MMMMMMMM WWWWWWWW MMMMMMMM", 40},
    {"narrow letters", "iiiiiiii llllllll iiiiiiii llllllll iiiiiiii llllllll iiiiiiii llllllll iiiiiiii", 40},
    {"capitals", "LISTAGEM DE SEQUÊNCIAS - DECLARAÇÃO DE ACORDO COM A RESOLUÇÃO INPI 70/2013", 32},
};

// Every line fits the room (unless it is one word), no line ends while the
// next word would still have fitted on it, and nothing of the caption is lost.
TEST(CaptionWrapTest, EachLineIsFilledUpToTheRoomAndNoFurther)
{
    QCheckBox box;
    const QFontMetrics metrics = box.fontMetrics();
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const QString caption = QString::fromUtf8(c.caption);
        const int room = c.roomInCharacters * metrics.averageCharWidth();
        const QStringList lines = wrapCaption(caption, metrics, room).split(QLatin1Char('\n'));
        EXPECT_EQ(lines.join(QLatin1Char(' ')), caption);
        EXPECT_GT(lines.size(), 1);
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(QLatin1Char(' '))) {
                EXPECT_LE(metrics.horizontalAdvance(lines[i]), room) << lines[i].toStdString();
            }
            if (i + 1 < lines.size()) {
                const QString withNext = lines[i] + QLatin1Char(' ') + lines[i + 1].section(QLatin1Char(' '), 0, 0);
                EXPECT_GT(metrics.horizontalAdvance(withNext), room) << lines[i].toStdString();
            }
        }
    }
}

TEST(CaptionWrapTest, ACaptionThatFitsAndAWordWiderThanTheRoomStandWhole)
{
    QCheckBox box;
    const QFontMetrics metrics = box.fontMetrics();
    const QString fits = QStringLiteral("Continua em folha anexa");
    EXPECT_EQ(wrapCaption(fits, metrics, metrics.horizontalAdvance(fits)), fits);
    EXPECT_EQ(wrapCaption(QString(), metrics, 10), QString());
    const QString word = QStringLiteral("restabelecimentode");
    EXPECT_EQ(wrapCaption(QStringLiteral("Solicitação de ") + word + QStringLiteral(" direito"), metrics,
                          metrics.horizontalAdvance(word) / 2),
              QStringLiteral("Solicitação\nde\n") + word + QStringLiteral("\ndireito"));
}

} // namespace
} // namespace orv::ui
