#include "TestSupport.h"

#include <QFileInfo>

namespace orv::test {

QString sharedFixture(const QString& relativePath)
{
    const QString path = QStringLiteral(ORV_SHARED_FIXTURES "/") + relativePath;
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace orv::test
