#pragma once

// An office back-end with the processes, parties and history rows the
// agendas list.

#include "registers/processes/ProcessesFixture.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <QStringList>

namespace orv::test {

class AgendaTest : public ProcessesTest {
protected:
    // A process of the index; kind 'P' patent, 'D' design, 'C' contract or
    // program. The register row is added for patents and designs.
    void process(const QString& key, char kind, QVariant client, bool deactivated = false,
                 QVariant holder = {})
    {
        db->execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, "
                                   "processo_desativo, Código_Cliente) VALUES (?, ?, ?, ?, ?)"),
                    {key, kind == 'P', kind == 'D', deactivated, client});
        if (kind == 'P')
            db->execute(QStringLiteral("INSERT INTO Patentes (nat_número_patente, Código_Cliente, Código_Titular, "
                                       "data_depósito, data_Concessão) VALUES (?, ?, ?, '2010-03-04', NULL)"),
                        {key, client, holder});
        else if (kind == 'D')
            db->execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_número_desenho, Código_Cliente, "
                                       "Código_Titular, data_depósito, data_Concessão) "
                                       "VALUES (?, ?, ?, '2011-05-06', '2012-07-08')"),
                        {key, client, holder});
    }

    void client(int code, const QString& name) { party(code, 0, name); }
    void holder(int code, const QString& name) { party(0, code, name); }
    void party(int clientCode, int holderCode, const QString& name)
    {
        db->execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Código_Titular, Nome_Cliente) "
                                   "VALUES (?, ?, ?)"),
                    {clientCode, holderCode, name});
    }

    // A history row; its Codigo.
    qint64 action(const QString& key, const QString& due, const QString& text, const QString& agenda = "N",
                  int type = 0)
    {
        db->execute(QStringLiteral("INSERT INTO Histórico (nat_número_patente, Data_Providência, Providência, "
                                   "Agenda, tipo_histórico) VALUES (?, ?, ?, ?, ?)"),
                    {key, due.isEmpty() ? QVariant() : QVariant(due), text, agenda, type});
        return db->scalar(QStringLiteral("SELECT max(Codigo) FROM Histórico")).toLongLong();
    }

    // The rows of a list as "column0|column1|..." of the named columns.
    QStringList rows(const QString& sql, const QVariantList& params, const QStringList& columns)
    {
        QStringList out;
        QSqlQuery q = db->query(sql, params);
        while (q.next()) {
            QStringList values;
            for (const QString& c : columns)
                values << q.value(c).toString();
            out << values.join(u'|');
        }
        return out;
    }
};

} // namespace orv::test
