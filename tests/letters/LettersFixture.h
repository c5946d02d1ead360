/*
 * Seeds the test database with the rows the letter windows read. A patent becomes two rows, one in
 * the shared index PatentesDesenhos flagged ispatente and one in the patent register Patentes. A
 * design likewise gets an index row flagged isdesenho plus a DesenhoIndustrial row, and a client
 * gets a Clientes row with fixed correspondence fields. Each index row and its register row carry
 * the same key and client code. The free functions take any database, so fixtures that hold only a
 * back-end database can call them, and LettersTest forwards to them over the db it inherits from
 * AgendaTest.
 */
#pragma once

// Processes and clients as the letters read them.

#include "agenda/AgendaFixture.h"
#include "platform/db/Database.h"

namespace orv::test {

// A patent of the index and the register with the fields a letter copies.
inline void addPatent(db::Database& db, const QString& key, const QString& nature, QVariant client, bool pct = false,
                      const QString& filing = QStringLiteral("2010-03-15"), const QString& pctFiling = {})
{
    db.execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, Código_Cliente) "
                              "VALUES (?, 1, ?)"),
               {key, client});
    // Only nature, key, client, PCT flag and the two filing dates vary; every other field is a
    // fixed value tests can compare against. The title holds double quotes, and an empty filing or
    // PCT filing date is stored as NULL, not as an empty string.
    db.execute(QStringLiteral("INSERT INTO Patentes (nat_patente, nat_número_patente, Código_Cliente, PCT, Tipo_Patente, "
                              "data_depósito, data_Concessão, data_publicação, data_vigência, Número_RPI, Data_RPI, "
                              "Despacho_RPI, Situação, Providência, Data_Providência, Data_Depósito_PCT, Título) "
                              "VALUES (?, ?, ?, ?, 'PED', ?, NULL, '2011-09-20', '2030-03-15', 2861, '2025-11-25', "
                              "'6.1', 'Em exame', 'Responder exigência', '2026-01-24', ?, 'Válvula \"rápida\"')"),
               {nature, key, client, pct, filing.isEmpty() ? QVariant() : QVariant(filing),
                pctFiling.isEmpty() ? QVariant() : QVariant(pctFiling)});
}

inline void addDesign(db::Database& db, const QString& key, QVariant client)
{
    db.execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, isdesenho, Código_Cliente) "
                              "VALUES (?, 1, ?)"),
               {key, client});
    // Unlike addPatent, nothing here varies but key and client: nature, type, dates and title are
    // fixed.
    db.execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, nat_número_desenho, Código_Cliente, "
                              "Tipo_Desenho, data_depósito, data_Concessão, Título) "
                              "VALUES ('DI', ?, ?, 'REG', '2011-05-06', '2012-07-08', 'Garrafa')"),
               {key, client});
}

// A client with its correspondence data.
inline void addClient(db::Database& db, int code, const QString& name)
{
    // Country and fax are stored as NULL; code and name are the only inputs, so two seeded clients
    // differ only there.
    db.execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Nome_Cliente, Contato1, Ender_Corresp, "
                              "Cidade_Corresp, Bairro_Corresp, UF_Corresp, CEP_Corresp, Pais_Corresp, fax1, "
                              "Telefone1, email1) VALUES (?, ?, 'Sr. Lima', 'Rua A, 1', 'Campinas', 'Centro', "
                              "'SP', '13000-000', NULL, NULL, '19 3333-0000', 'lima@exemplo.com.br')"),
               {code, name});
}

class LettersTest : public AgendaTest {
protected:
    // Defaults match addPatent's, so a call with the same arguments seeds the same rows.
    void patent(const QString& key, const QString& nature, QVariant client, bool pct = false,
                const QString& filing = QStringLiteral("2010-03-15"), const QString& pctFiling = {})
    {
        addPatent(*db, key, nature, client, pct, filing, pctFiling);
    }
    void design(const QString& key, QVariant client) { addDesign(*db, key, client); }
    void fullClient(int code, const QString& name) { addClient(*db, code, name); }
};

} // namespace orv::test
