#pragma once

// An office with an open back-end and a logged-in user, for the party
// registers' tests, with short ways to put parties and processes in place.

#include "OfficeFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "startup/Globals.h"
#include "startup/Login.h"
#include "startup/Startup.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <memory>

namespace orv::test {

class PartiesTest : public StartedOfficeTest {
protected:
    void SetUp() override
    {
        StartedOfficeTest::SetUp();
        if (HasFatalFailure())
            return;
        addUser(db(), "Leitor", QStringLiteral("soleitura"), "S", "N", "S");
        ASSERT_EQ(attemptLogin(*g, MasterPassword), LoginOutcome::Master);
    }

    orv::db::Database& db() { return *g->BackEndDatabase; }

    // A party row as an older back-end or another station may hold it:
    // only the codes, the name, the roles and the date set, everything else null.
    void addParty(int client, int holder, const QString& name, const char* isTit = "N", const char* tipo = "C")
    {
        db().execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Código_Titular, Nome_Cliente, IsTit, "
                                    "Tipo_Cliente, Data_Cadastramento) VALUES (?, ?, ?, ?, ?, '2020-01-31')"),
                     {client, holder, name, QString::fromLatin1(isTit), QString::fromLatin1(tipo)});
    }
    void addPatent(const QString& key, int client, const QVariant& holder = {})
    {
        db().execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, "
                                    "Código_Cliente, Código_Titular, data_depósito) VALUES ('PI', ?, ?, ?, ?, "
                                    "'2020-03-15')"),
                     {key.mid(3), key, client, holder});
    }
    void addDesign(const QString& key, int client, const QVariant& holder = {})
    {
        db().execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, "
                                    "nat_número_desenho, Código_Cliente, Código_Titular) VALUES ('DI', ?, ?, ?, ?)"),
                     {key.mid(3), key, client, holder});
    }
    void addIndexRow(const QString& key, int client)
    {
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, Código_Cliente) VALUES (?, ?)"),
                     {key, client});
    }
    QVariant partyField(const char* codeField, int code, const char* field)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Clientes WHERE %2 = ?")
                               .arg(QString::fromUtf8(field), QString::fromUtf8(codeField)),
                           {code});
    }
    int partyCount() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes")).toInt(); }
    // Every field of every party row, as one text: equal texts mean nothing was written.
    QString partyRows()
    {
        QStringList rows;
        QSqlQuery q = db().query(QStringLiteral("SELECT * FROM Clientes ORDER BY rowid"));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            rows << fields.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }
    // A second workstation on the same back-end runs `sql` (statements
    // separated by "; ").
    void otherStation(const QString& sql)
    {
        auto second = orv::db::Database::open(db().path(), QStringLiteral("segunda_estacao"));
        for (const QString& statement : sql.split(QStringLiteral("; ")))
            second->execute(statement);
    }
    void loginWithoutEditRight() { ASSERT_EQ(attemptLogin(*g, QStringLiteral("soleitura")), LoginOutcome::User); }
};

} // namespace orv::test
