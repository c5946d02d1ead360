#pragma once

// A fresh database file in a temporary folder for each test.

#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace orv::test {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("test.mdb"));
        db = orv::db::Database::open(path, nextConnectionName(), true);
    }

    // Another connection to the same file (as a second workstation).
    std::unique_ptr<orv::db::Database> openSecond()
    {
        return orv::db::Database::open(path, nextConnectionName());
    }

    static QString nextConnectionName()
    {
        static int counter = 0;
        return QStringLiteral("dbtest_%1").arg(++counter);
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<orv::db::Database> db;
};

} // namespace orv::test
