#include "inpi/design_transfer_copies/DesignSharedRequests.h"

#include "startup/CodeModule.h"
#include "startup/GeneralFunctions.h"

namespace orv::inpi {

namespace {

// A design request of a shared table, kept under its process number.
RequestTable sharedTable(const QString& name, std::initializer_list<std::pair<const char*, FieldKind>> fields)
{
    RequestTable t;
    t.name = name;
    t.keyKind = KeyKind::Typed;
    t.keyField = QStringLiteral("NumProcesso");
    t.identityFields = {QStringLiteral("NumProcesso")};
    t.patenteDesenho = true;
    for (const auto& [field, kind] : fields)
        t.fields.push_back({QString::fromUtf8(field), kind});
    return t;
}

// The opposite mark of a yes/no field.
PrintColumn negatedMark(const QString& header, const QString& field)
{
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
        const QString text = NullToEmpty(value).toString();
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

} // namespace orv::inpi
