#pragma once

// A fresh office back-end for each test, on a workstation's connection.

#include "platform/db/DbTestSupport.h"
#include "platform/db/Schema.h"

#include <QDate>

namespace orv::test {

class ProcessesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db::createSchema(*db, db::SchemaKind::BackEnd);
    }

    int count(const QString& sql, const QVariantList& params = {})
    {
        return db->scalar(sql, params).toInt();
    }
};

inline QDate dmy(int d, int m, int y)
{
    return QDate(y, m, d);
}

} // namespace orv::test
