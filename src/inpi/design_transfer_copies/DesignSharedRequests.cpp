/*
 * Describes three design requests kept in tables shared with the patent windows. Each has a
 * RequestTable listing its stored fields in order, and a list of PrintColumns mapping the print
 * file's merge headers to those fields. All three tables come from sharedTable, so each is keyed
 * by a typed NumProcesso and carries the design flag. The transfer request takes its document
 * fields from designTransferDocuments, so that list fixes where they sit in the table. Its print
 * columns, however, number the documents by the i8N and fls8N names alone.
 */
#include "inpi/design_transfer_copies/DesignSharedRequests.h"

#include "platform/text/FieldText.h"

namespace orv::inpi {

namespace {

// A design request of a shared table, kept under its process number.
RequestTable sharedTable(const QString& name, std::initializer_list<std::pair<const char*, FieldKind>> fields)
{
    // Keying and identifying by NumProcesso lets a table hold one request per process number. The
    // design flag set below is what marks these rows among the patent rows of the same table.
    RequestTable t;
    t.name = name;
    t.keyKind = KeyKind::Typed;
    t.keyField = QStringLiteral("NumProcesso");
    t.identityFields = {QStringLiteral("NumProcesso")};
    t.patenteDesenho = true;
    // Fields are appended in the order given. Callers can push more fields onto the returned table
    // afterwards, as designTransferTable does.
    for (const auto& [field, kind] : fields)
        t.fields.push_back({QString::fromUtf8(field), kind});
    return t;
}

// The opposite mark of a yes/no field.
PrintColumn negatedMark(const QString& header, const QString& field)
{
    // The Choice column picks between the two strings by the field's value. Pairing it with a
    // markColumn on the same field lets one stored yes/no fill both boxes of a printed pair, as
    // Pedido and Registro do below.
    return {header, PrintColumn::Kind::Choice, {field}, {}, {QStringLiteral(" "), QStringLiteral("X")}};
}

} // namespace

RequestTable designDeadlineTable()
{
    return sharedTable(QStringLiteral("PedidoDevoluçãoPrazo"), {
        {"NumProcesso", FieldKind::Text}, {"pedido", FieldKind::YesNo},    {"Patente", FieldKind::YesNo},
        {"DataDepósito", FieldKind::Date}, {"Nome", FieldKind::Text},      {"CNPJ", FieldKind::Text},
        {"Endereço", FieldKind::Text},    {"Cidade", FieldKind::Text},     {"UF", FieldKind::UpperText},
        {"País", FieldKind::Country},     {"CEP", FieldKind::Text},        {"Telefone", FieldKind::Text},
        {"Fax", FieldKind::Text},         {"Especific", FieldKind::Text},  {"NumRPI", FieldKind::Text},
        {"DataRPI", FieldKind::Date},     {"Justificativa", FieldKind::Text}, {"CompAnexo", FieldKind::YesNo},
        {"Lugar", FieldKind::UpperText},  {"DataLocal", FieldKind::Date},  {"Selecionaimp", FieldKind::YesNo},
    });
}

std::vector<PrintColumn> designDeadlinePrintColumns()
{
    // Patente is stored in this table, yet the print's Registro box is the negation of pedido, so
    // pedido alone decides both reference boxes. EnderTit packs street, city, CEP, UF and country
    // into one Address column, while the photocopy print gives each its own header.
    return {
        textColumn(QStringLiteral("NomeTit"), QStringLiteral("Nome")),
        textColumn(QStringLiteral("CPFTit"), QStringLiteral("CNPJ")),
        {QStringLiteral("EnderTit"),
         PrintColumn::Kind::Address,
         {QStringLiteral("Endereço"), QStringLiteral("Cidade"), QStringLiteral("CEP"), QStringLiteral("UF"),
          QStringLiteral("País")}},
        textColumn(QStringLiteral("TelTit"), QStringLiteral("Telefone")),
        textColumn(QStringLiteral("FaxTit"), QStringLiteral("Fax")),
        markColumn(QStringLiteral("Pedido"), QStringLiteral("pedido")),
        negatedMark(QStringLiteral("Registro"), QStringLiteral("pedido")),
        textColumn(QStringLiteral("NumProcesso"), QStringLiteral("NumProcesso")),
        dateColumn(QStringLiteral("DataDepósito"), QStringLiteral("DataDepósito")),
        textColumn(QStringLiteral("Especific"), QStringLiteral("Especific")),
        textColumn(QStringLiteral("RPI"), QStringLiteral("NumRPI")),
        dateColumn(QStringLiteral("DataRPI"), QStringLiteral("DataRPI")),
        textColumn(QStringLiteral("Justificativa"), QStringLiteral("Justificativa")),
        markColumn(QStringLiteral("CompAnexo"), QStringLiteral("CompAnexo")),
        textColumn(QStringLiteral("Local"), QStringLiteral("Lugar")),
        dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")),
    };
}

RequestTable designPhotocopyTable()
{
    // Ref1 is the only reference field stored here; Registro is printed as its negation. The date
    // field is DataDepósito1, unlike DataDepósito in the other two tables.
    return sharedTable(QStringLiteral("PedidoFotocópia"), {
        {"Ref1", FieldKind::YesNo},       {"NumProcesso", FieldKind::Text}, {"DataDepósito1", FieldKind::Date},
        {"Nome", FieldKind::Text},        {"CNPJ", FieldKind::Text},        {"Endereço", FieldKind::Text},
        {"Cidade", FieldKind::Text},      {"UF", FieldKind::UpperText},     {"País", FieldKind::Country},
        {"CEP", FieldKind::Text},         {"Telefone", FieldKind::Text},    {"Fax", FieldKind::Text},
        {"Email", FieldKind::Text},       {"Especific", FieldKind::Text},   {"flsimples", FieldKind::YesNo},
        {"flautent", FieldKind::YesNo},   {"Lugar", FieldKind::UpperText},  {"DataLocal", FieldKind::Date},
        {"Selecionaimp", FieldKind::YesNo},
    });
}

std::vector<PrintColumn> designPhotocopyPrintColumns()
{
    PrintColumn number{QStringLiteral("NumProc"), PrintColumn::Kind::Custom, {QStringLiteral("NumProcesso")}};
    // The form's box for a full sixteen-character number lacks the country code.
    number.custom = [](const QVariant& value) {
        // A null value becomes an empty string, which is not sixteen long and so passes through
        // unchanged.
        const QString text = NullToEmpty(value).toString();
        // Example: a sixteen-character number becomes "BR " followed by those sixteen characters,
        // nineteen in all, while a number of any other length is printed as stored. The prefix is
        // added before escaping, so it is escaped with the rest.
        return EscapeMergeText(text.size() == 16 ? QStringLiteral("BR ") + text : text);
    };
    return {
        textColumn(QStringLiteral("NomeTit"), QStringLiteral("Nome")),
        textColumn(QStringLiteral("CPFTit"), QStringLiteral("CNPJ")),
        textColumn(QStringLiteral("EnderTit"), QStringLiteral("Endereço")),
        textColumn(QStringLiteral("CidadeTit"), QStringLiteral("Cidade")),
        textColumn(QStringLiteral("UFTit"), QStringLiteral("UF")),
        textColumn(QStringLiteral("CEPTit"), QStringLiteral("CEP")),
        textColumn(QStringLiteral("TelTit"), QStringLiteral("Telefone")),
        textColumn(QStringLiteral("FaxTit"), QStringLiteral("Fax")),
        textColumn(QStringLiteral("EmailTit"), QStringLiteral("Email")),
        markColumn(QStringLiteral("Pedido"), QStringLiteral("Ref1")),
        number,
        dateColumn(QStringLiteral("DataDep"), QStringLiteral("DataDepósito1")),
        negatedMark(QStringLiteral("Registro"), QStringLiteral("Ref1")),
        textColumn(QStringLiteral("Especific"), QStringLiteral("Especific")),
        markColumn(QStringLiteral("FlSimples"), QStringLiteral("flsimples")),
        markColumn(QStringLiteral("FlAutent"), QStringLiteral("flautent")),
        textColumn(QStringLiteral("Local"), QStringLiteral("Lugar")),
        dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")),
    };
}

// The vector is built on the first call, and the same one is returned by reference on every call.
// designTransferTable appends fields in this order: i81 to i85, then i87, then i86.
const std::vector<TransferDocument>& designTransferDocuments()
{
    // "Contrato Social" came last to the form: it is the sixth line on the
    // screen, index 12, and the seventh document of the file.
    static const std::vector<TransferDocument> documents{
        {1, "Guia de Recolhimento", "i81", "fls81"},
        {2, "Documento de Alteração de Nome ou de Sede", "i82", "fls82"},
        {3, "Certificado de Registro Desenho Industrial", "i83", "fls83"},
        {4, "Procuração", "i84", "fls84"},
        {5, "Documento de Cessão e/ou Transferência", "i85", "fls85"},
        {12, "Contrato Social", "i87", "fls87"},
        {6, "Outros (especificar)", "i86", "fls86"},
    };
    return documents;
}

RequestTable designTransferTable()
{
    // The holder, assignor and attorney fields come first. The document fields and the closing
    // fields are appended after this call, so their position depends on what is listed here.
    RequestTable t = sharedTable(QStringLiteral("PedidoPetiçãoTransferência"), {
        {"NumProcesso", FieldKind::Text},    {"pedido", FieldKind::YesNo},          {"Patente", FieldKind::YesNo},
        {"DataDepósito", FieldKind::Date},   {"Nome", FieldKind::Text},             {"Nacionalidade", FieldKind::Text},
        {"Qualificação", FieldKind::Text},   {"CNPJ", FieldKind::Text},             {"Endereço", FieldKind::Text},
        {"Bairro", FieldKind::Text},         {"Cidade", FieldKind::Text},           {"UF", FieldKind::UpperText},
        {"CEP", FieldKind::Text},            {"País", FieldKind::Country},          {"Telefone", FieldKind::Text},
        {"Fax", FieldKind::Text},            {"Email", FieldKind::Text},            {"NomeCedente", FieldKind::Text},
        {"NacionCedente", FieldKind::Text},  {"QualifCedente", FieldKind::Text},    {"CNPJcedente", FieldKind::Text},
        {"EnderCedente", FieldKind::Text},   {"BairroCedente", FieldKind::Text},    {"CidadeCedente", FieldKind::Text},
        {"UFCedente", FieldKind::Text},      {"CEPCedente", FieldKind::Text},       {"PaísCedente", FieldKind::Country},
        {"TelefCedente", FieldKind::Text},   {"faxCedente", FieldKind::Text},       {"EmailCedente", FieldKind::Text},
        {"Título", FieldKind::Text},         {"AnexoTítulo", FieldKind::YesNo},     {"transftitular", FieldKind::YesNo},
        {"alteranome", FieldKind::YesNo},    {"alterasede", FieldKind::YesNo},      {"NomeProc", FieldKind::Text},
        {"APIProc", FieldKind::Text},        {"CPFProc", FieldKind::Text},          {"EnderProc", FieldKind::Text},
        {"BairroProc", FieldKind::Text},     {"CidadeProc", FieldKind::Text},       {"UFProc", FieldKind::Text},
        {"CEPProc", FieldKind::Text},        {"TelefProc", FieldKind::Text},        {"faxProc", FieldKind::Text},
        {"EmailProc", FieldKind::Text},
    });
    // Each document adds its YesNo mark and then its Number count, giving fourteen fields between
    // EmailProc and TotFls. A document added to the list changes the table, but not the print,
    // whose loop is fixed at seven.
    for (const TransferDocument& d : designTransferDocuments()) {
        t.fields.push_back({QString::fromUtf8(d.markField), FieldKind::YesNo});
        t.fields.push_back({QString::fromUtf8(d.countField), FieldKind::Number});
    }
    // The page total, the other-document text and the place-and-date fields close the table, after
    // every document field.
    for (const auto& [field, kind] : {std::pair<const char*, FieldKind>{"TotFls", FieldKind::Number},
                                      {"I6Outros", FieldKind::Text},
                                      {"Lugar", FieldKind::UpperText},
                                      {"DataLocal", FieldKind::Date},
                                      {"Selecionaimp", FieldKind::YesNo}})
        t.fields.push_back({QString::fromUtf8(field), kind});
    return t;
}

std::vector<PrintColumn> designTransferPrintColumns()
{
    // Both helpers only turn the literal names into QStrings for the long list below.
    const auto text = [](const char* header, const char* field) {
        return textColumn(QString::fromUtf8(header), QString::fromUtf8(field));
    };
    const auto mark = [](const char* header, const char* field) {
        return markColumn(QString::fromUtf8(header), QString::fromUtf8(field));
    };
    // The print has 64 columns: the 46 listed here, fourteen from the document loop and four
    // trailing ones. Here Registro reads the stored Patente field instead of negating pedido.
    std::vector<PrintColumn> columns{
        text("NomeTit", "Nome"),           text("NacionTit", "Nacionalidade"), text("QualifTit", "Qualificação"),
        text("CPFTit", "CNPJ"),            text("EnderTit", "Endereço"),       text("BairroTit", "Bairro"),
        text("CidadeTit", "Cidade"),       text("UFTit", "UF"),                text("CEPTit", "CEP"),
        text("PaísTit", "País"),           text("TelTit", "Telefone"),         text("FaxTit", "Fax"),
        text("EmailTit", "Email"),         mark("TT", "transftitular"),        mark("AN", "alteranome"),
        mark("AS", "alterasede"),          text("Titulo", "Título"),           mark("AT", "AnexoTítulo"),
        mark("Pedido", "pedido"),          mark("Registro", "Patente"),        text("NumProc", "NumProcesso"),
        dateColumn(QStringLiteral("DataProc"), QStringLiteral("DataDepósito")),
        text("NomeCed", "NomeCedente"),    text("NacionCed", "NacionCedente"), text("QualifCed", "QualifCedente"),
        text("CPFCed", "CNPJcedente"),     text("EnderCed", "EnderCedente"),   text("BairroCed", "BairroCedente"),
        text("CidadeCed", "CidadeCedente"), text("UFCed", "UFCedente"),        text("CEPCed", "CEPCedente"),
        text("Paísced", "PaísCedente"),    text("TelCed", "TelefCedente"),     text("FaxCed", "faxCedente"),
        text("EmailCed", "EmailCedente"),  text("Procurador", "NomeProc"),     text("APIProc", "APIProc"),
        text("CPFProc", "CPFProc"),        text("EnderProc", "EnderProc"),     text("BairroProc", "BairroProc"),
        text("CidadeProc", "CidadeProc"),  text("UFProc", "UFProc"),           text("CEPProc", "CEPProc"),
        text("TelProc", "TelefProc"),      text("FaxProc", "faxProc"),         text("EmailProc", "EmailProc"),
    };
    // The file numbers the documents 1 to 7 in the order of their fields.
    for (int n = 1; n <= 7; ++n) {
        // Columns are paired by number, not by designTransferDocuments' order. With n = 6, d6 and
        // Fl6 take i86 and fls86 (Outros), and with n = 7, d7 and Fl7 take i87 and fls87 (Contrato
        // Social), although the table lists i87 first.
        const QString mark = QStringLiteral("i8%1").arg(n);
        columns.push_back(markColumn(QStringLiteral("d%1").arg(n), mark));
        // Each count column is also given its document's mark field; the TotFl column below is
        // given none.
        columns.push_back(countColumn(QStringLiteral("Fl%1").arg(n), QStringLiteral("fls8%1").arg(n), mark));
    }
    // D7outros prints the free text of the other document, stored as I6Outros.
    columns.push_back(text("D7outros", "I6Outros"));
    columns.push_back(countColumn(QStringLiteral("TotFl"), QStringLiteral("TotFls")));
    columns.push_back(text("Local", "Lugar"));
    columns.push_back(dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")));
    return columns;
}

} // namespace orv::inpi
