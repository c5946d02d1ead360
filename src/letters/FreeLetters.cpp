/*
 * Keeps the shared free-letter table CartasAvulsas and turns it into data-file records.
 * includeFreeLetter reads the process index to choose between the patent and industrial-design
 * registers, then reads that register row and its client. It then upserts one 32-value row, all
 * inside one transaction, and any missing piece throws a FreeLetterError before the write.
 * chooseProcess reads a row back for the window. freeLettersHeader, freeLetterRecords and the
 * INSERT must agree column for column, because the data file is positional.
 */
#include "letters/FreeLetters.h"

#include "platform/db/Database.h"
#include "platform/text/FieldText.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace orv::letters {

// Keeps the QString as given next to the UTF-8 std::string that what() returns, so message() hands
// back the original text unchanged.
FreeLetterError::FreeLetterError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

// Each code is matched exactly: "pi", " PI" or a null value all give an empty string.
// includeFreeLetter turns that empty string into a null Natureza.
QString natureDescription(const QString& code)
{
    // Compared as stored, case included.
    if (code == QLatin1String("CA"))
        return QStringLiteral("Certificado de Adição");
    if (code == QLatin1String("DI"))
        return QStringLiteral("Patente de Desenho Industrial");
    if (code == QLatin1String("MI"))
        return QStringLiteral("Modelo Industrial");
    if (code == QLatin1String("MU"))
        return QStringLiteral("Modelo de Utilidade");
    if (code == QLatin1String("PI"))
        return QStringLiteral("Patente de Invenção");
    // An empty result makes the upsert keep the description already stored for the process.
    return {};
}

namespace {

// A null value of any type becomes an invalid QVariant first, so NullToEmpty always gets either an
// invalid QVariant or a non-null value.
QVariant emptyForNull(const QVariant& v)
{
    return NullToEmpty(v.isNull() ? QVariant() : v);
}

// The register's columns the letter copies, under one name for both registers.
QString registerQuery(bool patent)
{
    // The key column differs per register (nat_número_patente or nat_número_desenho), and the
    // single bound parameter is the process number. LIMIT 1 takes the first match if the key
    // repeats.
    return patent ? QStringLiteral("SELECT data_depósito, data_Concessão, data_publicação, data_vigência, "
                                   "Tipo_Patente AS tipo, Situação, Data_Providência, Providência, Número_RPI, "
                                   "Despacho_RPI, Data_RPI, Título, nat_patente AS nat, Código_Cliente "
                                   "FROM Patentes WHERE nat_número_patente = ? LIMIT 1")
                  : QStringLiteral("SELECT data_depósito, data_Concessão, data_publicação, data_vigência, "
                                   "Tipo_Desenho AS tipo, Situação, Data_Providência, Providência, Número_RPI, "
                                   "Despacho_RPI, Data_RPI, Título, nat_desenho AS nat, Código_Cliente "
                                   "FROM DesenhoIndustrial WHERE nat_número_desenho = ? LIMIT 1");
}

} // namespace

// The steps run in order: index, register, client, then the write. Every lookup that can fail
// comes before the upsert, so a throw leaves the transaction uncommitted with nothing written.
void includeFreeLetter(db::Database& backEnd, const FreeLetterInput& in)
{
    db::Transaction transaction(backEnd);
    // PatentesDesenhos is only used to decide which register to read next.
    QSqlQuery index = backEnd.query(QStringLiteral("SELECT ispatente, isdesenho FROM PatentesDesenhos "
                                                   "WHERE num_patente_desenho = ? LIMIT 1"),
                                    {in.processo});
    if (!index.next())
        throw FreeLetterError(QStringLiteral("Processo %1 não encontrado !").arg(in.processo));
    // A nonzero ispatente chooses Patentes even when isdesenho is also set. For example, (1,1)
    // reads Patentes, (0,1) reads DesenhoIndustrial and (0,0) throws below.
    const bool patent = index.value(0).toInt() != 0;
    if (!patent && index.value(1).toInt() == 0)
        throw FreeLetterError(QStringLiteral("O processo %1 não é uma patente nem um desenho industrial: "
                                             "não há dados para a carta.")
                                  .arg(in.processo));
    QSqlQuery reg = backEnd.query(registerQuery(patent), {in.processo});
    if (!reg.next())
        throw FreeLetterError(QStringLiteral("Processo %1 não encontrado no cadastro de %2 !")
                                  .arg(in.processo, patent ? QStringLiteral("patentes")
                                                           : QStringLiteral("desenhos industriais")));
    // Read by name, so the register query's column order does not matter here.
    const QVariant clientCode = reg.value(QStringLiteral("Código_Cliente"));
    // A null client code is bound as 0, and the Código_Cliente > 0 condition then matches nothing.
    // So a null, zero or negative code ends in the client-not-found error.
    QSqlQuery client = backEnd.query(QStringLiteral("SELECT Nome_Cliente, Contato1, Ender_Corresp, Cidade_Corresp, "
                                                    "Bairro_Corresp, UF_Corresp, CEP_Corresp, Pais_Corresp, fax1, "
                                                    "Telefone1, email1 FROM Clientes "
                                                    "WHERE Código_Cliente = ? AND Código_Cliente > 0 LIMIT 1"),
                                     {clientCode.isNull() ? QVariant(0) : clientCode});
    if (!client.next())
        throw FreeLetterError(QStringLiteral("Cliente do processo %1 não encontrado !").arg(in.processo));

    // The order must follow the INSERT's column list: 2 input values, 4 dates plus tipo (pedreg),
    // 11 client fields, 4 free texts, today, 6 register fields, the office, the title and the
    // nature make 32.
    QVariantList values{in.processo, in.codCarta};
    // The dates and tipo go in as read, nulls included. Only text columns pass through
    // emptyForNull.
    for (const char* field : {"data_depósito", "data_Concessão", "data_publicação", "data_vigência", "tipo"})
        values << reg.value(QString::fromUtf8(field));
    // The client query's 11 columns are taken by position. Their order (name, contact, street,
    // city, district, UF, CEP, country, fax, phone, email) matches NomeCliente..Email in the
    // INSERT.
    for (int i = 0; i < 11; ++i)
        values << emptyForNull(client.value(i));
    // FreeLetterInput::campos is a fixed array, so this always adds exactly four values
    // (Campo1..Campo4).
    for (const QString& campo : in.campos)
        values << campo;
    // Today's date is stored already formatted as text. Data_Providência, Número_RPI and Data_RPI
    // are stored raw and formatted only when records are read out.
    values << FormatDateText(in.today) << emptyForNull(reg.value(QStringLiteral("Situação")))
           << reg.value(QStringLiteral("Data_Providência")) << emptyForNull(reg.value(QStringLiteral("Providência")))
           << reg.value(QStringLiteral("Número_RPI")) << emptyForNull(reg.value(QStringLiteral("Despacho_RPI")))
           << reg.value(QStringLiteral("Data_RPI")) << in.escritório
           << emptyForNull(reg.value(QStringLiteral("Título")));
    const QString nature = natureDescription(reg.value(QStringLiteral("nat")).toString());
    // Null rather than an empty string, because the upsert's coalesce keeps the stored Natureza
    // only when the new value is null.
    values << (nature.isEmpty() ? QVariant() : QVariant(nature));

    // One row per process, whichever workstation includes it first; a
    // nature without words keeps the description the row had.
    backEnd.execute(
        QStringLiteral(
            "INSERT INTO CartasAvulsas (Processo, CodCarta, DataDepósito, dataconcessão, datapublicação, "
            "datavigência, pedreg, NomeCliente, Contato1, Endereço, Cidade, Bairro, UF, CEP, País, Fax, Telefone, "
            "Email, Campo1, Campo2, Campo3, Campo4, Data, Situação, dataprovidência, Providência, NumRPI, "
            "Despacho, DataRPI, Escritório, Título, Natureza) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (Processo) DO UPDATE SET CodCarta = excluded.CodCarta, "
            "DataDepósito = excluded.DataDepósito, dataconcessão = excluded.dataconcessão, "
            "datapublicação = excluded.datapublicação, datavigência = excluded.datavigência, "
            "pedreg = excluded.pedreg, NomeCliente = excluded.NomeCliente, Contato1 = excluded.Contato1, "
            "Endereço = excluded.Endereço, Cidade = excluded.Cidade, Bairro = excluded.Bairro, UF = excluded.UF, "
            "CEP = excluded.CEP, País = excluded.País, Fax = excluded.Fax, Telefone = excluded.Telefone, "
            "Email = excluded.Email, Campo1 = excluded.Campo1, Campo2 = excluded.Campo2, "
            "Campo3 = excluded.Campo3, Campo4 = excluded.Campo4, Data = excluded.Data, "
            "Situação = excluded.Situação, dataprovidência = excluded.dataprovidência, "
            "Providência = excluded.Providência, NumRPI = excluded.NumRPI, Despacho = excluded.Despacho, "
            "DataRPI = excluded.DataRPI, Escritório = excluded.Escritório, Título = excluded.Título, "
            "Natureza = coalesce(excluded.Natureza, CartasAvulsas.Natureza)"),
        values);
    // Committed only after the upsert succeeds.
    transaction.commit();
}

bool deleteFreeLetter(db::Database& backEnd, const QString& processo)
{
    // True only when execute reports more than zero affected rows. A process without a row gives
    // false.
    return backEnd.execute(QStringLiteral("DELETE FROM CartasAvulsas WHERE Processo = ?"), {processo}) > 0;
}

void clearFreeLetters(db::Database& backEnd)
{
    // Runs without a transaction and removes the rows of every process at once.
    backEnd.execute(QStringLiteral("DELETE FROM CartasAvulsas"));
}

// Makes two independent lookups and never throws. A process with no client gets an empty name, and
// a process with no CartasAvulsas row keeps hasRow false and empty texts.
ProcessChoice chooseProcess(db::Database& backEnd, const QString& processo)
{
    ProcessChoice choice;
    // Client codes of zero or less are excluded, so such a process shows no client name even when
    // a Clientes row has that code.
    QSqlQuery client = backEnd.query(QStringLiteral("SELECT c.Nome_Cliente FROM QryProcessos p "
                                                    "JOIN Clientes c ON c.Código_Cliente = p.Código_Cliente "
                                                    "WHERE p.num_patente_desenho = ? AND p.Código_Cliente > 0 LIMIT 1"),
                                     {processo});
    if (client.next())
        choice.clientName = client.value(0).toString();
    QSqlQuery row = backEnd.query(QStringLiteral("SELECT Campo1, Campo2, Campo3, Campo4, Escritório "
                                                 "FROM CartasAvulsas WHERE Processo = ? LIMIT 1"),
                                  {processo});
    if (row.next()) {
        choice.hasRow = true;
        // Columns 0 to 3 are Campo1..Campo4 and column 4 is Escritório. toString turns a null
        // value into an empty string.
        for (int i = 0; i < 4; ++i)
            choice.campos[i] = row.value(i).toString();
        choice.escritório = row.value(4).toString();
    }
    return choice;
}

QStringList freeLettersHeader()
{
    // There are 32 names in the same positions as freeLetterRecords' SELECT. Their spelling and
    // case differ from the table columns, and only the position ties them together.
    return {QStringLiteral("Processo"),     QStringLiteral("CodCarta"),      QStringLiteral("DataDepósito"),
            QStringLiteral("DataConcessão"), QStringLiteral("DataPublicação"), QStringLiteral("DataVigência"),
            QStringLiteral("PedReg"),       QStringLiteral("NomeCliente"),   QStringLiteral("Contato1"),
            QStringLiteral("Endereço"),     QStringLiteral("Cidade"),        QStringLiteral("Bairro"),
            QStringLiteral("UF"),           QStringLiteral("CEP"),           QStringLiteral("País"),
            QStringLiteral("Fax"),          QStringLiteral("Telefone"),      QStringLiteral("email"),
            QStringLiteral("Campo1"),       QStringLiteral("Campo2"),        QStringLiteral("Campo3"),
            QStringLiteral("Campo4"),       QStringLiteral("Data"),          QStringLiteral("Situação"),
            QStringLiteral("DataProvidência"), QStringLiteral("Providência"), QStringLiteral("NumRPI"),
            QStringLiteral("Despacho"),     QStringLiteral("DataRPI"),       QStringLiteral("Escritório"),
            QStringLiteral("Título"),       QStringLiteral("Natureza")};
}

// Builds one string list of 32 fields per row. Dates are formatted, NumRPI is passed through
// unescaped and every other field is escaped.
std::vector<QStringList> freeLetterRecords(db::Database& backEnd)
{
    // Dates in the office's short form; every text through the escape,
    // the dispatch code and the nature too, so a quote in them cannot
    // shift the letter's later fields.
    enum Kind { Text, Date, Plain };
    // Indexes follow the SELECT below. The four register dates (2 to 5), dataprovidência (24) and
    // DataRPI (28) are Date, and NumRPI (26) is Plain. Data (22) is Text because includeFreeLetter
    // stored it already formatted.
    static const Kind kinds[] = {Text, Text, Date, Date, Date, Date, Text, Text, Text, Text, Text,
                                 Text, Text, Text, Text, Text, Text, Text, Text, Text, Text, Text,
                                 Text, Text, Date, Text, Plain, Text, Date, Text, Text, Text};
    std::vector<QStringList> records;
    // Rows come out in rowid order, which is insertion order. The upsert's update branch keeps the
    // row's rowid, so a re-included process keeps its place.
    QSqlQuery q = backEnd.query(QStringLiteral(
        "SELECT Processo, CodCarta, DataDepósito, dataconcessão, datapublicação, datavigência, pedreg, NomeCliente, "
        "Contato1, Endereço, Cidade, Bairro, UF, CEP, País, Fax, Telefone, Email, Campo1, Campo2, Campo3, Campo4, "
        "Data, Situação, dataprovidência, Providência, NumRPI, Despacho, DataRPI, Escritório, Título, Natureza "
        "FROM CartasAvulsas ORDER BY rowid"));
    while (q.next()) {
        QStringList record;
        // 32 must match both the SELECT's column count and the length of kinds.
        for (int i = 0; i < 32; ++i) {
            // Nulls are normalized to an invalid QVariant, so each formatter sees the same value
            // for every null column.
            const QVariant v = q.value(i).isNull() ? QVariant() : q.value(i);
            switch (kinds[i]) {
            case Text:
                record << EscapeMergeText(v);
                break;
            case Date:
                record << FormatDateText(v);
                break;
            case Plain:
                // An invalid value gives an empty string. Anything else goes through ordinaryText
                // without escaping.
                record << (v.isValid() ? ordinaryText(v) : QString());
                break;
            }
        }
        records.push_back(record);
    }
    return records;
}

} // namespace orv::letters
