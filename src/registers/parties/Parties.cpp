/*
 * Reads and writes the rows of Clientes, where a single row can hold a client role, a holder role
 * or both. A code of 0 in Código_Cliente or Código_Titular means that role is absent. New codes
 * come from the highest code returned by the "by code" queries. Writes check against a RowImage
 * taken at read time, and report RowChanged when another writer got there first. Removing a role
 * is refused while a process names the code. When the row has no other role left it is deleted;
 * otherwise only that role's fields are cleared. Each writer builds its field list in a fixed
 * order through FieldValues.
 */
#include "registers/parties/Parties.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"

namespace orv::parties {

namespace {

const QString ClientCode = QStringLiteral("Código_Cliente");
const QString HolderCode = QStringLiteral("Código_Titular");

// Only the ClientCode field selects the clients query; any other field name reads the holders
// query. An empty result gives 0.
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

// Whether `sql`, an EXISTS of rows naming the code at each of its `uses`
// placeholders, finds one.
bool codeInUse(db::Database& db, const QString& sql, int code, int uses = 1)
{
    // The same code is bound once per placeholder; example: processNamesClient passes uses = 3 for
    // its three EXISTS clauses.
    QVariantList params;
    for (int i = 0; i < uses; ++i)
        params << code;
    return db.scalar(sql, params).toInt() != 0;
}

std::optional<PartyRow> findBy(db::Database& db, const QString& field, int code)
{
    // A code of 0 or below marks a missing role, so it is never looked up; without this, a search
    // for holder 0 would match every row that is only a client.
    if (code <= 0)
        return std::nullopt;
    std::optional<db::RowImage> image =
        db::findRowImage(db, QStringLiteral("Clientes"), field + QStringLiteral(" = ?"), {code});
    if (!image)
        return std::nullopt;
    const auto textOf = [&image](const QString& f) {
        const QVariant v = image->value(f);
        // A null field reads as an empty string, so callers can use the text without a null check.
        return db::isNull(v) ? QString(QLatin1String("")) : v.toString();
    };
    PartyRow row;
    row.códigoCliente = image->value(ClientCode).toInt();
    row.códigoTitular = image->value(HolderCode).toInt();
    row.tipoCliente = textOf(QStringLiteral("Tipo_Cliente"));
    row.isTit = textOf(QStringLiteral("IsTit"));
    row.data.tipoCliente = row.tipoCliente;
    row.data.nome = textOf(QStringLiteral("Nome_Cliente"));
    row.data.dataCadastramento = text::fromIsoDate(textOf(QStringLiteral("Data_Cadastramento")));
    for (const QString& f : partyTextFields())
        row.data.texts[f] = textOf(f);
    // The image read is kept with the row, so a later save or removal can detect a change made by
    // someone else.
    row.image = std::move(*image);
    return row;
}

// The fields a writer sets, in the order it sets them.
struct FieldValues {
    QStringList fields;
    QVariantList values;
    void set(const QString& field, const QVariant& value)
    {
        fields << field;
        values << value;
    }
};

// The fields both writers set the same way: name in upper case, the
// registration date, and every other box's text unchanged.
void commonFields(FieldValues& out, const PartyData& data)
{
    // The name is always stored in upper case, whatever was typed.
    out.set(QStringLiteral("Nome_Cliente"), data.nome.toUpper());
    const QStringList& fields = partyTextFields();
    // Nome_Divisão, CGC and the two registrations come before the date.
    for (int i = 0; i < 4; ++i)
        out.set(fields[i], data.text(fields[i]));
    out.set(QStringLiteral("Data_Cadastramento"), text::toIsoDate(data.dataCadastramento));
    for (int i = 4; i < fields.size(); ++i)
        out.set(fields[i], data.text(fields[i]));
}

// GravaCamposCliente
void clientFields(FieldValues& out, const PartyData& data, bool holder)
{
    out.set(QStringLiteral("Tipo_Cliente"), data.tipoCliente);
    out.set(QStringLiteral("IsTit"), holder ? QStringLiteral("S") : QStringLiteral("N"));
    commonFields(out, data);
}

// GravaCamposTitular. A row that is also a client keeps the client type the
// clients register gave it; only a holder-only row carries the blank type.
void holderFields(FieldValues& out, const PartyData& data, bool alsoClient)
{
    // Tipo_Cliente is written as a single space only on a holder-only row; a row that is also a
    // client keeps its client type.
    if (!alsoClient)
        out.set(QStringLiteral("Tipo_Cliente"), QStringLiteral(" "));
    out.set(QStringLiteral("IsTit"), QStringLiteral("S"));
    commonFields(out, data);
}

void addRow(db::Database& db, const FieldValues& values)
{
    db::Recordset rs(db, QStringLiteral("Clientes"));
    rs.addNew();
    for (int i = 0; i < values.fields.size(); ++i)
        rs.setField(values.fields[i], values.values[i]);
    rs.update();
}

// Takes one role away from the row as read: refused while a process names
// it; the row keeps its other role with `keep` written, or goes when it has
// no other role.
Outcome removeRole(db::Database& db, const db::RowImage& read, const QString& field,
                   bool (*namedByProcess)(db::Database&, int), const QString& otherField, const FieldValues& keep)
{
    db::Transaction transaction(db);
    // The checks run in this order: first that the row is unchanged, then whether a process names
    // the code, then the write. Any refusal returns before commit.
    if (!db::isUnchanged(db, read))
        return Outcome::RowChanged;
    if (namedByProcess(db, read.value(field).toInt()))
        return Outcome::InUse;
    // If the other role's code is above 0, the row stays and only the keep fields are written;
    // otherwise the whole row is deleted.
    const bool written = read.value(otherField).toInt() > 0 ? db::updateIfUnchanged(db, read, keep.fields, keep.values)
                                                             : db::deleteIfUnchanged(db, read);
    if (!written)
        return Outcome::RowChanged;
    transaction.commit();
    return Outcome::Done;
}

} // namespace

const QStringList& partyTextFields()
{
    // Built once. That gives 16 address and identity fields, 20 numbered contact fields (Contato1
    // to fax5), then Observações, 37 in all. commonFields depends on the first four staying first.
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
    // A field missing from the map reads as an empty string rather than a null QString.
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
    // When no holder exists yet the count starts at FirstHolderCode; otherwise it is one past the
    // highest, e.g. 41 gives 42.
    return top == 0 ? FirstHolderCode : top + 1;
}

bool holderCodeTaken(db::Database& db, int códigoTitular)
{
    return codeInUse(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Clientes WHERE Código_Titular = ?)"),
                  códigoTitular);
}

// A new client gets its own code as holder code when that code is free; example: client 7 with
// holders up to 12 and holder 7 taken gives 13. When no holder exists at all, it is simply 7.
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
    // With no holder at all, a client made holder gets code 1 rather than its client code.
    if (top == 0)
        return 1;
    if (!holderCodeTaken(db, códigoCliente))
        return códigoCliente;
    return top + 1;
}

bool processNamesClient(db::Database& db, int códigoCliente)
{
    return codeInUse(db,
                  QStringLiteral("SELECT EXISTS (SELECT 1 FROM Patentes WHERE Código_Cliente = ?)"
                                 " OR EXISTS (SELECT 1 FROM DesenhoIndustrial WHERE Código_Cliente = ?)"
                                 " OR EXISTS (SELECT 1 FROM PatentesDesenhos WHERE Código_Cliente = ?)"),
                  códigoCliente, 3);
}

bool processNamesHolder(db::Database& db, int códigoTitular)
{
    return codeInUse(db,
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
    // The codes are checked again inside the transaction, so a code another station has just taken
    // gives CodeUnavailable and nothing is added.
    if (findClient(db, w.códigoCliente) || (holder && holderCodeTaken(db, w.códigoTitular))) {
        w.outcome = Outcome::CodeUnavailable;
        return w;
    }
    FieldValues values;
    values.set(ClientCode, w.códigoCliente);
    values.set(HolderCode, w.códigoTitular);
    clientFields(values, data, holder);
    addRow(db, values);
    transaction.commit();
    return w;
}

Written saveClient(db::Database& db, const db::RowImage& read, const PartyData& data, bool holder)
{
    db::Transaction transaction(db);
    Written w;
    if (!db::isUnchanged(db, read)) {
        w.outcome = Outcome::RowChanged;
        return w;
    }
    const int códigoCliente = read.value(ClientCode).toInt();
    const int oldHolderCode = read.value(HolderCode).toInt();
    // Dropping the holder role is refused while a patent or design names the old holder code.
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
    FieldValues values;
    values.set(HolderCode, w.códigoTitular);
    clientFields(values, data, holder);
    // The write succeeds only if the row still matches what was read; otherwise it reports
    // RowChanged and the transaction is not committed.
    if (!db::updateIfUnchanged(db, read, values.fields, values.values)) {
        w.outcome = Outcome::RowChanged;
        return w;
    }
    transaction.commit();
    return w;
}

Outcome removeClientRole(db::Database& db, const db::RowImage& read)
{
    FieldValues keep;
    keep.set(ClientCode, 0);
    return removeRole(db, read, ClientCode, processNamesClient, HolderCode, keep);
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
    FieldValues values;
    values.set(ClientCode, 0);
    values.set(HolderCode, w.códigoTitular);
    // A new holder is always a holder only: its client code is 0 and its client type is blank.
    holderFields(values, data, false);
    addRow(db, values);
    transaction.commit();
    return w;
}

Written saveHolder(db::Database& db, const db::RowImage& read, const PartyData& data)
{
    Written w;
    w.códigoCliente = read.value(ClientCode).toInt();
    w.códigoTitular = read.value(HolderCode).toInt();
    FieldValues values;
    // A single conditional update, with no transaction of its own; the client type is kept
    // whenever the row also has a client code.
    holderFields(values, data, w.códigoCliente > 0);
    if (!db::updateIfUnchanged(db, read, values.fields, values.values))
        w.outcome = Outcome::RowChanged;
    return w;
}

Outcome removeHolderRole(db::Database& db, const db::RowImage& read)
{
    FieldValues keep;
    keep.set(HolderCode, 0);
    // Removing the holder role also sets IsTit to N, while removing the client role clears only
    // the client code.
    keep.set(QStringLiteral("IsTit"), QStringLiteral("N"));
    return removeRole(db, read, HolderCode, processNamesHolder, ClientCode, keep);
}

} // namespace orv::parties
