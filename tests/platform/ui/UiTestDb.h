/*
 * Each instance opens a new database file inside its own temporary directory and creates the three
 * tables the tests query. addFolders and addClients fill two of the tables, and column() reads
 * back the first column of any query.
 */
#pragma once

// A throw-away database with the few tables the forms-layer tests use.

#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace orv::test {

class UiTestDb {
public:
    UiTestDb()
    {
        // Gives each instance a different second argument to open: uitest1, uitest2 and so on.
        static int serial = 0;
        db = db::Database::open(dir.filePath(QStringLiteral("Orvantis_be2000.Mdb")),
                                QStringLiteral("uitest%1").arg(++serial), true);
        db->execute(QStringLiteral("CREATE TABLE Pastas (CodPasta TEXT COLLATE JET, "
                                   "DescPasta TEXT COLLATE JET)"));
        db->execute(QStringLiteral("CREATE TABLE Clientes (Código_Cliente INTEGER PRIMARY KEY, "
                                   "Nome_Cliente TEXT COLLATE JET)"));
        db->execute(QStringLiteral("CREATE TABLE Prioridades (Data_Prioridade TEXT, "
                                   "País_Prioridade TEXT, Num_Prioridade TEXT, "
                                   "nat_número TEXT)"));
    }

    void addFolders(const QStringList& codes)
    {
        // For each code `c`, inserts the row (c, "Pasta " + c), so "01" becomes ("01", "Pasta
        // 01"). The table has no key, so duplicate codes are kept.
        for (const QString& c : codes)
            db->execute(QStringLiteral("INSERT INTO Pastas (CodPasta, DescPasta) VALUES (?, ?)"),
                        {c, QStringLiteral("Pasta ") + c});
    }

    void addClients(const QStringList& names)
    {
        // The code column is left out, so the database assigns it.
        for (const QString& n : names)
            db->execute(QStringLiteral("INSERT INTO Clientes (Nome_Cliente) VALUES (?)"), {n});
    }

    QStringList column(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = db->query(sql);
        while (q.next())
            out << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
        return out;
    }

    // Declared before `db`, so it is destroyed after it: the database goes before its folder is
    // removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
};

} // namespace orv::test
