#include "registers/parties/Parties.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"

namespace orv::parties {

namespace {

const QString ClientCode = QStringLiteral("Código_Cliente");
const QString HolderCode = QStringLiteral("Código_Titular");

int highest(db::Database& db, const QString& field)
{
    // The last row of the "by code" query is the highest code.
    const QString view = field == ClientCode ? QStringLiteral("QryClientesPorCodigo")
                                             : QStringLiteral("QryTitularesPorCodigo");
    db::Recordset codes(db, view);
    if (codes.recordCount() == 0)
        return 0;
    codes.moveLast();
    return codes.field(field).toInt();
}

bool exists(db::Database& db, const QString& sql, int code, int uses = 1)
{
    QVariantList params;
    for (int i = 0; i < uses; ++i)
        params << code;
    return db.scalar(sql, params).toInt() != 0;
}

std::optional<PartyRow> findBy(db::Database& db, const QString& field, int code)
{
    if (code <= 0)
        return std::nullopt;
    db::Recordset rows(db, QStringLiteral("Clientes"));
    if (!rows.findFirst(field + QStringLiteral(" = ?"), {code}))
        return std::nullopt;
    PartyRow row;
    row.códigoCliente = rows.field(ClientCode).toInt();
    row.códigoTitular = rows.field(HolderCode).toInt();
    row.tipoCliente = rows.field(QStringLiteral("Tipo_Cliente")).toString();
    row.isTit = rows.field(QStringLiteral("IsTit")).toString();
    row.data.tipoCliente = row.tipoCliente;
    row.data.nome = rows.field(QStringLiteral("Nome_Cliente")).toString();
    row.data.dataCadastramento = text::fromIsoDate(rows.field(QStringLiteral("Data_Cadastramento")).toString());
    for (const QString& f : partyTextFields())
        row.data.texts[f] = rows.field(f).toString();
    return row;
}

// The fields both writers set the same way: name in upper case, the
// registration date, and every other box's text unchanged.
void writeCommonFields(db::Recordset& rs, const PartyData& data)
{
    rs.setField(QStringLiteral("Nome_Cliente"), data.nome.toUpper());
    const QStringList& fields = partyTextFields();
    // Nome_Divisão, CGC and the two registrations come before the date.
    for (int i = 0; i < 4; ++i)
        rs.setField(fields[i], data.text(fields[i]));
    rs.setField(QStringLiteral("Data_Cadastramento"), text::toIsoDate(data.dataCadastramento));
    for (int i = 4; i < fields.size(); ++i)
        rs.setField(fields[i], data.text(fields[i]));
}

// GravaCamposCliente
void writeClientFields(db::Recordset& rs, const PartyData& data, bool holder)
{
    rs.setField(QStringLiteral("Tipo_Cliente"), data.tipoCliente);
    rs.setField(QStringLiteral("IsTit"), holder ? QStringLiteral("S") : QStringLiteral("N"));
    writeCommonFields(rs, data);
}

// GravaCamposTitular. A row that is also a client keeps the client type the
// clients register gave it; only a holder-only row carries the blank type.
void writeHolderFields(db::Recordset& rs, const PartyData& data)
{
    if (rs.field(ClientCode).toInt() <= 0)
        rs.setField(QStringLiteral("Tipo_Cliente"), QStringLiteral(" "));
    rs.setField(QStringLiteral("IsTit"), QStringLiteral("S"));
    writeCommonFields(rs, data);
}

// Takes one role away: refused while a process names it; `keepOtherRole`
// edits a row that keeps its other role (true), else the row goes.
Outcome removeRole(db::Database& db, const QString& field, int code, bool (*namedByProcess)(db::Database&, int),
                   bool (*keepOtherRole)(db::Recordset&))
{
    db::Transaction transaction(db);
    db::Recordset rs(db, QStringLiteral("Clientes"));
    if (code <= 0 || !rs.findFirst(field + QStringLiteral(" = ?"), {code}))
        return Outcome::NotFound;
    if (namedByProcess(db, code))
        return Outcome::InUse;
    rs.edit();
    if (keepOtherRole(rs)) {
        rs.update();
    } else {
        rs.cancelUpdate();
        rs.deleteCurrent();
    }
    transaction.commit();
    return Outcome::Done;
}

} // namespace

const QStringList& partyTextFields()
{
    static const QStringList fields = [] {
        QStringList f{QStringLiteral("Nome_Divisão"),   QStringLiteral("CGC"),
                      QStringLiteral("Inscrição_Estadual"), QStringLiteral("Inscrição_Municipal"),
                      QStringLiteral("Ender_sede"),     QStringLiteral("bairro_sede"),
                      QStringLiteral("Cidade_Sede"),    QStringLiteral("CEP_Sede"),
                      QStringLiteral("UF_Sede"),        QStringLiteral("pais_sede"),
                      QStringLiteral("Ender_Corresp"),  QStringLiteral("Bairro_Corresp"),
                      QStringLiteral("Cidade_Corresp"), QStringLiteral("CEP_Corresp"),
                      QStringLiteral("UF_Corresp"),     QStringLiteral("Pais_Corresp")};
        for (const char* group : {"Contato", "email", "Telefone", "fax"})
            for (int i = 1; i <= 5; ++i)
                f << QString::fromLatin1(group) + QString::number(i);
        f << QStringLiteral("Observações");
        return f;
    }();
    return fields;
}

QString PartyData::text(const QString& field) const
{
    const auto it = texts.find(field);
    return it == texts.end() ? QString(QLatin1String("")) : it->second;
}

std::optional<PartyRow> findClient(db::Database& db, int códigoCliente)
{
    return findBy(db, ClientCode, códigoCliente);
}

std::optional<PartyRow> findHolder(db::Database& db, int códigoTitular)
{
    return findBy(db, HolderCode, códigoTitular);
}

int nextClientCode(db::Database& db)
{
    return highest(db, ClientCode) + 1;
}

int nextHolderCode(db::Database& db)
{
    const int top = highest(db, HolderCode);
    return top == 0 ? FirstHolderCode : top + 1;
}

bool holderCodeTaken(db::Database& db, int códigoTitular)
{
    return exists(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Clientes WHERE Código_Titular = ?)"),
                  códigoTitular);
}

int holderCodeForNewClient(db::Database& db, int códigoCliente)
{
    const int top = highest(db, HolderCode);
    if (top == 0 || !holderCodeTaken(db, códigoCliente))
        return códigoCliente;
    return top + 1;
}

int holderCodeForClientMadeHolder(db::Database& db, int códigoCliente)
{
    const int top = highest(db, HolderCode);
    if (top == 0)
        return 1;
    if (!holderCodeTaken(db, códigoCliente))
        return códigoCliente;
    return top + 1;
}

bool processNamesClient(db::Database& db, int códigoCliente)
{
    return exists(db,
                  QStringLiteral("SELECT EXISTS (SELECT 1 FROM Patentes WHERE Código_Cliente = ?)"
                                 " OR EXISTS (SELECT 1 FROM DesenhoIndustrial WHERE Código_Cliente = ?)"
                                 " OR EXISTS (SELECT 1 FROM PatentesDesenhos WHERE Código_Cliente = ?)"),
                  códigoCliente, 3);
}

bool processNamesHolder(db::Database& db, int códigoTitular)
{
    return exists(db,
                  QStringLiteral("SELECT EXISTS (SELECT 1 FROM Patentes WHERE Código_Titular = ?)"
                                 " OR EXISTS (SELECT 1 FROM DesenhoIndustrial WHERE Código_Titular = ?)"),
                  códigoTitular, 2);
}

Written includeClient(db::Database& db, const PartyData& data, bool holder)
{
    db::Transaction transaction(db);
    Written w;
    w.códigoCliente = nextClientCode(db);
    w.códigoTitular = holder ? holderCodeForNewClient(db, w.códigoCliente) : 0;
    if (findClient(db, w.códigoCliente) || (holder && holderCodeTaken(db, w.códigoTitular))) {
        w.outcome = Outcome::CodeUnavailable;
        return w;
    }
    db::Recordset rs(db, QStringLiteral("Clientes"));
    rs.addNew();
    rs.setField(ClientCode, w.códigoCliente);
    rs.setField(HolderCode, w.códigoTitular);
    writeClientFields(rs, data, holder);
    rs.update();
    transaction.commit();
    return w;
}

Written saveClient(db::Database& db, int códigoCliente, const PartyData& data, bool holder)
{
    db::Transaction transaction(db);
    Written w;
    db::Recordset rs(db, QStringLiteral("Clientes"));
    if (códigoCliente <= 0 || !rs.findFirst(QStringLiteral("Código_Cliente = ?"), {códigoCliente})) {
        w.outcome = Outcome::NotFound;
        return w;
    }
    const int oldHolderCode = rs.field(HolderCode).toInt();
    if (!holder && oldHolderCode > 0 && processNamesHolder(db, oldHolderCode)) {
        w.outcome = Outcome::InUse;
        return w;
    }
    w.códigoCliente = códigoCliente;
    if (!holder)
        w.códigoTitular = 0;
    else if (oldHolderCode > 0) // already a holder: processes go on naming its code
        w.códigoTitular = oldHolderCode;
    else
        w.códigoTitular = holderCodeForClientMadeHolder(db, códigoCliente);
    rs.edit();
    rs.setField(HolderCode, w.códigoTitular);
    writeClientFields(rs, data, holder);
    rs.update();
    transaction.commit();
    return w;
}

Outcome removeClientRole(db::Database& db, int códigoCliente)
{
    return removeRole(db, ClientCode, códigoCliente, processNamesClient, [](db::Recordset& rs) {
        if (rs.field(HolderCode).toInt() <= 0)
            return false;
        rs.setField(ClientCode, 0);
        return true;
    });
}

Written includeHolder(db::Database& db, const PartyData& data)
{
    db::Transaction transaction(db);
    Written w;
    w.códigoTitular = nextHolderCode(db);
    if (holderCodeTaken(db, w.códigoTitular)) {
        w.outcome = Outcome::CodeUnavailable;
        return w;
    }
    db::Recordset rs(db, QStringLiteral("Clientes"));
    rs.addNew();
    rs.setField(ClientCode, 0);
    rs.setField(HolderCode, w.códigoTitular);
    writeHolderFields(rs, data);
    rs.update();
    transaction.commit();
    return w;
}

Written saveHolder(db::Database& db, int códigoTitular, const PartyData& data)
{
    db::Transaction transaction(db);
    Written w;
    db::Recordset rs(db, QStringLiteral("Clientes"));
    if (códigoTitular <= 0 || !rs.findFirst(QStringLiteral("Código_Titular = ?"), {códigoTitular})) {
        w.outcome = Outcome::NotFound;
        return w;
    }
    w.códigoCliente = rs.field(ClientCode).toInt();
    w.códigoTitular = códigoTitular;
    rs.edit();
    writeHolderFields(rs, data);
    rs.update();
    transaction.commit();
    return w;
}

Outcome removeHolderRole(db::Database& db, int códigoTitular)
{
    return removeRole(db, HolderCode, códigoTitular, processNamesHolder, [](db::Recordset& rs) {
        if (rs.field(ClientCode).toInt() <= 0)
            return false;
        rs.setField(HolderCode, 0);
        rs.setField(QStringLiteral("IsTit"), QStringLiteral("N"));
        return true;
    });
}

} // namespace orv::parties
