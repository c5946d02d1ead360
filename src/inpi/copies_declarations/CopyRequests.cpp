/*
 * Describes, without widgets, the stored tables and Word data-file columns for the access
 * declarations and the patent photocopy request. Each table lists its key, the fields that
 * identify a row and every column with its kind. Each print-column list maps a data-file header to
 * one or more table fields. The request windows receive these through their specs, so a field
 * renamed here must also be renamed in the window boxes and list queries.
 */
#include "inpi/copies_declarations/CopyRequests.h"

#include "platform/db/Database.h"

namespace orv::inpi {

namespace {

// Shorthand for a plain text field; field() gives any other kind.
RequestField text(const char* name)
{
    return {QString::fromUtf8(name), FieldKind::Text};
}

RequestField field(const char* name, FieldKind kind)
{
    return {QString::fromUtf8(name), kind};
}

// Builds one data-file column, headed EnderTit, from several table fields, e.g. street, city,
// state and country for the declarations.
PrintColumn address(const QStringList& parts)
{
    PrintColumn c;
    c.header = QStringLiteral("EnderTit");
    c.kind = PrintColumn::Kind::Address;
    c.fields = parts;
    return c;
}

} // namespace

// Both kinds share the same 22 leading fields and the running-number key código_registro; a row is
// identified by Nome plus Título.
RequestTable accessDeclarationTable(AccessDeclaration kind)
{
    const bool authorised = kind == AccessDeclaration::Authorised;
    RequestTable t;
    t.name = authorised ? QStringLiteral("PedidoAutorizaAcesso") : QStringLiteral("PedidoNegativaAcesso");
    t.keyKind = KeyKind::RunningNumber;
    t.keyField = QStringLiteral("código_registro");
    t.identityFields = {QStringLiteral("Nome"), QStringLiteral("Título")};
    t.fields = {
        text("Nome"),           text("CNPJ"),     text("Endereço"),  text("Cidade"),
        field("UF", FieldKind::UpperText),        field("País", FieldKind::Country),
        text("CEP"),            text("Telefone"), text("Fax"),       text("Título"),
        text("NumPedDivisão"),  field("dataPedDivisão", FieldKind::Date),
        text("NomeProc"),       text("CPFProc"),  text("EnderProc"), text("CEPProc"),
        text("TelefProc"),      field("Lugar", FieldKind::UpperText),
        field("DataLocal", FieldKind::Date),      text("Email"),     text("APIProc"),
        text("faxProc"),
    };
    // The two authorisation fields go before Selecionaimp, so the print-selection flag is last in
    // both kinds: 25 fields when authorised, 23 otherwise.
    if (authorised)
        t.fields.insert(t.fields.end(), {text("NumAutoriza"), text("Origem")});
    t.fields.push_back(field("Selecionaimp", FieldKind::YesNo));
    return t;
}

// Holder columns come first, then the filing reference, then the attorney and the place and date.
// Authorised yields 10 + 2 + 9 = 21 columns; no access yields 19.
std::vector<PrintColumn> accessDeclarationPrintColumns(AccessDeclaration kind)
{
    std::vector<PrintColumn> c = {
        textColumn(QStringLiteral("NomeTit"), QStringLiteral("Nome")),
        textColumn(QStringLiteral("CPFTit"), QStringLiteral("CNPJ")),
        address({QStringLiteral("Endereço"), QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("País")}),
        textColumn(QStringLiteral("CEPTit"), QStringLiteral("CEP")),
        textColumn(QStringLiteral("TelTit"), QStringLiteral("Telefone")),
        textColumn(QStringLiteral("FaxTit"), QStringLiteral("Fax")),
        textColumn(QStringLiteral("EmailTit"), QStringLiteral("Email")),
        textColumn(QStringLiteral("Titulo"), QStringLiteral("Título")),
        textColumn(QStringLiteral("Pedido"), QStringLiteral("NumPedDivisão")),
        dateColumn(QStringLiteral("DataDep"), QStringLiteral("dataPedDivisão")),
    };
    // Kept in step with accessDeclarationTable, where only the authorised table has these two
    // fields to read.
    if (kind == AccessDeclaration::Authorised) {
        c.push_back(textColumn(QStringLiteral("NumAutoriza"), QStringLiteral("NumAutoriza")));
        c.push_back(textColumn(QStringLiteral("Origem"), QStringLiteral("Origem")));
    }
    c.insert(c.end(), {
                          textColumn(QStringLiteral("Procurador"), QStringLiteral("NomeProc")),
                          textColumn(QStringLiteral("CPFProc"), QStringLiteral("CPFProc")),
                          textColumn(QStringLiteral("APIProc"), QStringLiteral("APIProc")),
                          textColumn(QStringLiteral("EnderProc"), QStringLiteral("EnderProc")),
                          textColumn(QStringLiteral("CEPProc"), QStringLiteral("CEPProc")),
                          textColumn(QStringLiteral("TelProc"), QStringLiteral("TelefProc")),
                          textColumn(QStringLiteral("FaxProc"), QStringLiteral("faxProc")),
                          textColumn(QStringLiteral("Local"), QStringLiteral("Lugar")),
                          dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")),
                      });
    return c;
}

// Unlike the declarations, the key is the typed process number NumProcesso, which alone identifies
// a row. Two optional references each carry a nullable number and a filing date.
RequestTable photocopyTable()
{
    RequestTable t;
    t.name = QStringLiteral("PedidoFotocópia");
    t.keyKind = KeyKind::Typed;
    t.keyField = QStringLiteral("NumProcesso");
    t.identityFields = {QStringLiteral("NumProcesso")};
    t.patenteDesenho = 0;
    t.fields = {
        field("Ref1", FieldKind::YesNo),
        field("Ref2", FieldKind::YesNo),
        text("NumProcesso"),
        field("NumProcesso1", FieldKind::NullableText),
        field("DataDepósito1", FieldKind::Date),
        field("NumProcesso2", FieldKind::NullableText),
        field("DataDepósito2", FieldKind::Date),
        text("Nome"),
        text("CNPJ"),
        text("Endereço"),
        text("Cidade"),
        field("UF", FieldKind::UpperText),
        field("País", FieldKind::Country),
        text("CEP"),
        text("Telefone"),
        text("Fax"),
        text("Email"),
        text("Especific"),
        field("flsimples", FieldKind::YesNo),
        field("flautent", FieldKind::YesNo),
        field("Lugar", FieldKind::UpperText),
        field("DataLocal", FieldKind::Date),
        field("Selecionaimp", FieldKind::YesNo),
    };
    return t;
}

// CEP goes inside the address column here, while the declarations give it its own CEPTit column.
// The yes/no fields are printed through markColumn.
std::vector<PrintColumn> photocopyPrintColumns()
{
    return {
        textColumn(QStringLiteral("NomeTit"), QStringLiteral("Nome")),
        textColumn(QStringLiteral("CPFTit"), QStringLiteral("CNPJ")),
        address({QStringLiteral("Endereço"), QStringLiteral("Cidade"), QStringLiteral("CEP"), QStringLiteral("UF"),
                 QStringLiteral("País")}),
        textColumn(QStringLiteral("TelTit"), QStringLiteral("Telefone")),
        textColumn(QStringLiteral("FaxTit"), QStringLiteral("Fax")),
        textColumn(QStringLiteral("EmailTit"), QStringLiteral("Email")),
        markColumn(QStringLiteral("Ref1"), QStringLiteral("Ref1")),
        textColumn(QStringLiteral("NumProc1"), QStringLiteral("NumProcesso1")),
        dateColumn(QStringLiteral("DataDep1"), QStringLiteral("DataDepósito1")),
        textColumn(QStringLiteral("Especific"), QStringLiteral("Especific")),
        markColumn(QStringLiteral("FlSimples"), QStringLiteral("flsimples")),
        markColumn(QStringLiteral("FlAutent"), QStringLiteral("flautent")),
        markColumn(QStringLiteral("Ref2"), QStringLiteral("Ref2")),
        textColumn(QStringLiteral("NumProc2"), QStringLiteral("NumProcesso2")),
        dateColumn(QStringLiteral("DataDep2"), QStringLiteral("DataDepósito2")),
        textColumn(QStringLiteral("Local"), QStringLiteral("Lugar")),
        dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")),
    };
}

// Chooses by the flag alone, whether or not the chosen number is empty: (true, "123", "456") gives
// "123", and (false, "123", "456") gives "456".
QString photocopyKey(bool photocopyRequested, const QString& photocopyNumber, const QString& mediaNumber)
{
    return photocopyRequested ? photocopyNumber : mediaNumber;
}

} // namespace orv::inpi
