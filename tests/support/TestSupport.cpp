#include "TestSupport.h"

#include <QFileInfo>

namespace orv::test {

QString sharedFixture(const QString& relativePath)
{
    const QString path = QStringLiteral(ORV_SHARED_FIXTURES "/") + relativePath;
    return QFileInfo::exists(path) ? path : QString();
}

QString testData(const QString& relativePath)
{
    return QStringLiteral(ORV_TEST_DATA "/") + relativePath;
}

} // namespace orv::test
