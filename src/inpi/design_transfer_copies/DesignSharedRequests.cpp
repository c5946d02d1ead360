#include "inpi/design_transfer_copies/DesignSharedRequests.h"

namespace orv::inpi {

RequestTable designDeadlineTable()
{
    RequestTable t;
    t.name = QStringLiteral("PedidoDevoluçãoPrazo");
    t.keyKind = KeyKind::Typed;
    t.keyField = QStringLiteral("NumProcesso");
    t.identityFields = {QStringLiteral("NumProcesso")};
    t.patenteDesenho = true;
    const std::pair<const char*, FieldKind> fields[] = {
        {"NumProcesso", FieldKind::Text}, {"pedido", FieldKind::YesNo},    {"Patente", FieldKind::YesNo},
        {"DataDepósito", FieldKind::Date}, {"Nome", FieldKind::Text},      {"CNPJ", FieldKind::Text},
        {"Endereço", FieldKind::Text},    {"Cidade", FieldKind::Text},     {"UF", FieldKind::UpperText},
        {"País", FieldKind::Country},     {"CEP", FieldKind::Text},        {"Telefone", FieldKind::Text},
        {"Fax", FieldKind::Text},         {"Especific", FieldKind::Text},  {"NumRPI", FieldKind::Text},
        {"DataRPI", FieldKind::Date},     {"Justificativa", FieldKind::Text}, {"CompAnexo", FieldKind::YesNo},
        {"Lugar", FieldKind::UpperText},  {"DataLocal", FieldKind::Date},  {"Selecionaimp", FieldKind::YesNo},
    };
    for (const auto& [name, kind] : fields)
        t.fields.push_back({QString::fromUtf8(name), kind});
    return t;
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
        {QStringLiteral("Registro"), PrintColumn::Kind::Choice, {QStringLiteral("pedido")}, {},
         {QStringLiteral(" "), QStringLiteral("X")}},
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

} // namespace orv::inpi
