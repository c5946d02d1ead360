// The file-system reasons the user reads are Portuguese, whatever language
// the system words them in.
#include "platform/text/SystemErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using orv::text::portugueseFileError;
using orv::text::systemErrorText;

TEST(SystemErrors, TheSystemsAndQtsReasonsAreSaidInPortuguese)
{
    const auto system = [](int code) { return QString::fromLocal8Bit(std::strerror(code)); };
    const struct {
        QString reason; // as Qt's file classes give it
        const char* portuguese;
        QString gone;
    } cases[] = {
        {system(EPERM), "operação não permitida", system(EPERM)},
        {system(EACCES), "permissão negada", system(EACCES)},
        {system(ENOSPC), "disco cheio", system(ENOSPC)},
        {system(EROFS), "disco somente para leitura", system(EROFS)},
        {system(EISDIR), "é uma pasta", system(EISDIR)},
        {system(ENOENT), "arquivo ou pasta inexistente", system(ENOENT)},
        {QStringLiteral("Partial write. Partition full?"), "gravação incompleta: o disco está cheio?",
         QStringLiteral("Partial write")},
        {QStringLiteral("Filename refers to a directory"), "o nome é de uma pasta", QStringLiteral("Filename")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        const QString said = portugueseFileError(c.reason);
        EXPECT_EQ(said, QString::fromUtf8(c.portuguese));
        EXPECT_FALSE(said.contains(c.gone));
    }
    // Around the reason, Qt's text is kept; a reason it does not know too.
    EXPECT_EQ(portugueseFileError(QStringLiteral("/srv/a.txt: ") + system(EACCES)),
              QStringLiteral("/srv/a.txt: permissão negada"));
    EXPECT_EQ(portugueseFileError(QStringLiteral("Erro do servidor")), QStringLiteral("Erro do servidor"));
    EXPECT_EQ(systemErrorText(EPERM), QStringLiteral("operação não permitida"));
    EXPECT_EQ(systemErrorText(99999), QStringLiteral("erro 99999 do sistema"));
}
