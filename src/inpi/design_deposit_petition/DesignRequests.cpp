#include "inpi/design_deposit_petition/DesignRequests.h"

namespace orv::inpi {

namespace {

using Columns = std::vector<PrintColumn>;

// A yes/no field printed as its own mark and, in the next column, the other one.
Columns markPair(const QString& yes, const QString& no, const QString& field)
{
    return {markColumn(yes, field),
            {no, PrintColumn::Kind::Choice, {field}, {}, {QStringLiteral(" "), QStringLiteral("X")}}};
}

void append(Columns& to, const Columns& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

Columns texts(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    Columns columns;
    for (const auto& [header, field] : pairs)
        columns.push_back(textColumn(QString::fromUtf8(header), QString::fromUtf8(field)));
    return columns;
}

} // namespace

RequestTable designRequestTable()
{
    RequestTable t;
    t.name = QStringLiteral("PedidoDepósitoDesenho");
    t.keyKind = KeyKind::RunningNumber;
    t.keyField = QStringLiteral("código_registro");
    t.identityFields = {QStringLiteral("Nome"), QStringLiteral("Título")};
    const std::pair<const char*, FieldKind> fields[] = {
        {"Nome", FieldKind::Text},
        {"Nacionalidade", FieldKind::Text},
        {"Qualificação", FieldKind::Text},
        {"Email", FieldKind::Text},
        {"CNPJ", FieldKind::Text},
        {"Endereço", FieldKind::Text},
        {"Bairro", FieldKind::Text},
        {"Cidade", FieldKind::Text},
        {"UF", FieldKind::UpperText},
        {"País", FieldKind::Country},
        {"CEP", FieldKind::Text},
        {"Telefone", FieldKind::Text},
        {"Fax", FieldKind::Text},
        {"AnexoDepositante", FieldKind::YesNo},
        {"Título", FieldKind::Text},
        {"NumPedDivisão", FieldKind::Text},
        {"AnexoTítulo", FieldKind::YesNo},
        {"CampoAplicação", FieldKind::Text},
        {"AnexoCampo", FieldKind::YesNo},
        {"Sigilo", FieldKind::YesNo},
        {"Prioridade", FieldKind::YesNo},
        {"país1", FieldKind::Country},
        {"numdepósito1", FieldKind::Text},
        {"DataDepósito1", FieldKind::Date},
        {"país2", FieldKind::Country},
        {"numdepósito2", FieldKind::Text},
        {"DataDepósito2", FieldKind::Date},
        {"AnexoPrior", FieldKind::YesNo},
        {"Autor", FieldKind::Text},
        {"QualificaAutor", FieldKind::Text},
        {"CPFAutor", FieldKind::Text},
        {"EnderAutor", FieldKind::Text},
        {"BairroAutor", FieldKind::Text},
        {"CidadeAutor", FieldKind::Text},
        {"CEPAutor", FieldKind::Text},
        {"UFAutor", FieldKind::Text},
        {"PaísAutor", FieldKind::Country},
        {"NacionAutor", FieldKind::Text},
        {"TelefAutor", FieldKind::Text},
        {"FaxAutor", FieldKind::Text},
        {"EmailAutor", FieldKind::Text},
        {"AnexoAutor", FieldKind::YesNo},
        {"NãoDivulga", FieldKind::YesNo},
        {"NomeProc", FieldKind::Text},
        {"CPFProc", FieldKind::Text},
        {"APIProc", FieldKind::Text},
        {"EnderProc", FieldKind::Text},
        {"BairroProc", FieldKind::Text},
        {"CidadeProc", FieldKind::Text},
        {"CEPProc", FieldKind::Text},
        {"UFProc", FieldKind::Text},
        {"TelefProc", FieldKind::Text},
        {"faxProc", FieldKind::Text},
        {"EmailProc", FieldKind::Text},
        {"Declaração1", FieldKind::Text},
        {"AnexoDeclara32", FieldKind::YesNo},
        {"Declaração2", FieldKind::Text},
        {"AnexoDivulgAnterior", FieldKind::YesNo},
        {"Lugar", FieldKind::UpperText},
        {"DataLocal", FieldKind::Date},
        {"guia", FieldKind::YesNo},
        {"flsguia", FieldKind::Number},
        {"PessoaFísica", FieldKind::YesNo},
        {"procuração", FieldKind::YesNo},
        {"flsprocuração", FieldKind::Number},
        {"docprioridade", FieldKind::YesNo},
        {"flsdocprioridade", FieldKind::Number},
        {"relatdescritivo", FieldKind::YesNo},
        {"flsrelatdescritivo", FieldKind::Number},
        {"reivindica", FieldKind::YesNo},
        {"flsreivindica", FieldKind::Number},
        {"Desenhospb", FieldKind::YesNo},
        {"flsdesenhospb", FieldKind::Number},
        {"Desenhoscores", FieldKind::YesNo},
        {"flsdesenhoscores", FieldKind::Number},
        {"outros", FieldKind::YesNo},
        {"flsoutros", FieldKind::Number},
        {"OutrosDocs", FieldKind::Text},
        {"totalfls", FieldKind::Number},
        {"Selecionaimp", FieldKind::YesNo},
    };
    for (const auto& [name, kind] : fields)
        t.fields.push_back({QString::fromUtf8(name), kind});
    return t;
}

QStringList designPriorityFields()
{
    return {QStringLiteral("país1"),        QStringLiteral("numdepósito1"), QStringLiteral("DataDepósito1"),
            QStringLiteral("país2"),        QStringLiteral("numdepósito2"), QStringLiteral("DataDepósito2"),
            QStringLiteral("AnexoPrior")};
}

std::vector<PrintColumn> designRequestPrintColumns()
{
    Columns c = texts({{"NomeTit", "Nome"},
                       {"NacionTit", "Nacionalidade"},
                       {"QualifTit", "Qualificação"},
                       {"CPFTit", "CNPJ"},
                       {"EnderTit", "Endereço"},
                       {"BairroTit", "Bairro"},
                       {"CidadeTit", "Cidade"},
                       {"UFTit", "UF"},
                       {"CEPTit", "CEP"},
                       {"PaísTit", "País"},
                       {"TelTit", "Telefone"},
                       {"FaxTit", "Fax"},
                       {"EmailTit", "Email"}});
    c.push_back(markColumn(QStringLiteral("AD"), QStringLiteral("AnexoDepositante")));
    c.push_back(textColumn(QStringLiteral("Titulo"), QStringLiteral("Título")));
    // A divided request is one whose earlier number was given.
    c.push_back({QStringLiteral("PD"),
                 PrintColumn::Kind::Choice,
                 {QStringLiteral("NumPedDivisão")},
                 {},
                 {QStringLiteral("X"), QStringLiteral(" ")}});
    c.push_back(textColumn(QStringLiteral("NumPedDiv"), QStringLiteral("NumPedDivisão")));
    c.push_back(markColumn(QStringLiteral("AT"), QStringLiteral("AnexoTítulo")));
    c.push_back(textColumn(QStringLiteral("CampoAplic"), QStringLiteral("CampoAplicação")));
    c.push_back(markColumn(QStringLiteral("AC"), QStringLiteral("AnexoCampo")));
    append(c, markPair(QStringLiteral("PS"), QStringLiteral("PN"), QStringLiteral("Prioridade")));
    for (int i = 1; i <= 2; ++i) {
        const QString n = QString::number(i);
        c.push_back(textColumn(QStringLiteral("Pais") + n, QStringLiteral("país") + n));
        c.push_back(textColumn(QStringLiteral("NumDep") + n, QStringLiteral("numdepósito") + n));
        c.push_back(dateColumn(QStringLiteral("DataDep") + n, QStringLiteral("DataDepósito") + n));
    }
    c.push_back(markColumn(QStringLiteral("AP"), QStringLiteral("AnexoPrior")));
    append(c, markPair(QStringLiteral("SS"), QStringLiteral("SN"), QStringLiteral("Sigilo")));
    append(c, markPair(QStringLiteral("DS"), QStringLiteral("DN"), QStringLiteral("NãoDivulga")));
    append(c, texts({{"Autor", "Autor"},
                     {"NacionAutor", "NacionAutor"},
                     {"QualifAutor", "QualificaAutor"},
                     {"CPFAutor", "CPFAutor"},
                     {"EnderAutor", "EnderAutor"},
                     {"BairroAutor", "BairroAutor"},
                     {"CidadeAutor", "CidadeAutor"},
                     {"UFAutor", "UFAutor"},
                     {"CEPAutor", "CEPAutor"},
                     {"PaísAutor", "PaísAutor"},
                     {"TelefAutor", "TelefAutor"},
                     {"FaxAutor", "FaxAutor"},
                     {"EmailAutor", "EmailAutor"}}));
    c.push_back(markColumn(QStringLiteral("AA"), QStringLiteral("AnexoAutor")));
    c.push_back(textColumn(QStringLiteral("Declara32"), QStringLiteral("Declaração1")));
    c.push_back(markColumn(QStringLiteral("AD"), QStringLiteral("AnexoDeclara32")));
    c.push_back(textColumn(QStringLiteral("DivulgaAnterior"), QStringLiteral("Declaração2")));
    c.push_back(markColumn(QStringLiteral("ADA"), QStringLiteral("AnexoDivulgAnterior")));
    append(c, texts({{"Procurador", "NomeProc"},
                     {"APIProc", "APIProc"},
                     {"CPFProc", "CPFProc"},
                     {"EnderProc", "EnderProc"},
                     {"BairroProc", "BairroProc"},
                     {"CidadeProc", "CidadeProc"},
                     {"UFProc", "UFProc"},
                     {"CEPProc", "CEPProc"},
                     {"TelProc", "TelefProc"},
                     {"FaxProc", "faxProc"},
                     {"EmailProc", "EmailProc"}}));
    // The documents: mark and sheets each, the sheets printed only while the
    // document is marked; the applicant's kind stands after the first.
    const std::pair<const char*, const char*> documents[] = {
        {"guia", "flsguia"},
        {"procuração", "flsprocuração"},
        {"docprioridade", "flsdocprioridade"},
        {"relatdescritivo", "flsrelatdescritivo"},
        {"reivindica", "flsreivindica"},
        {"Desenhospb", "flsdesenhospb"},
        {"Desenhoscores", "flsdesenhoscores"},
        {"outros", "flsoutros"},
    };
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        const QString mark = QString::fromUtf8(documents[i].first);
        c.push_back(markColumn(QStringLiteral("D") + n, mark));
        if (i == 0)
            append(c, markPair(QStringLiteral("PF"), QStringLiteral("PJ"), QStringLiteral("PessoaFísica")));
        c.push_back(countColumn(QStringLiteral("Fl") + n, QString::fromUtf8(documents[i].second), mark));
    }
    c.push_back(textColumn(QStringLiteral("Outros"), QStringLiteral("OutrosDocs")));
    c.push_back(countColumn(QStringLiteral("TotFl"), QStringLiteral("totalfls")));
    c.push_back(textColumn(QStringLiteral("Local"), QStringLiteral("Lugar")));
    c.push_back(dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")));
    return c;
}

} // namespace orv::inpi
