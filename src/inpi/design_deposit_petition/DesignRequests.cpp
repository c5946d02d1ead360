/*
 * Describes the two design request tables and how their rows print. designRequestTable and
 * designPetitionTable list each column with its kind, key and identity fields. The two
 * print-column builders give the columns the print writes, in order, each naming its header and
 * the fields it reads. Both prints start with the same applicant block and share the attorney
 * block. The petition's 25 items get their field names from petitionMarkField and
 * petitionCountField, so its table and its print columns always name the same fields.
 */
#include "inpi/design_deposit_petition/DesignRequests.h"

namespace orv::inpi {

namespace {

using Columns = std::vector<PrintColumn>;

// A yes/no field printed as its own mark and, in the next column, the other one.
Columns markPair(const QString& yes, const QString& no, const QString& field)
{
    // Both columns read the one field. The second is a choice column that maps the field through
    // the two texts given, a space and X.
    return {markColumn(yes, field),
            {no, PrintColumn::Kind::Choice, {field}, {}, {QStringLiteral(" "), QStringLiteral("X")}}};
}

// Appends in order; column order is print order, so where a block is appended matters.
void append(Columns& to, const Columns& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// Names come in as UTF-8 literals because several hold accented letters, such as PaísTit and
// Endereço.
Columns texts(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    Columns columns;
    for (const auto& [header, field] : pairs)
        columns.push_back(textColumn(QString::fromUtf8(header), QString::fromUtf8(field)));
    return columns;
}

// The applicant's block, the same in both requests.
Columns applicantColumns()
{
    // Each pair is a print header and the table field it reads, in print order; NomeTit reads Nome
    // and CPFTit reads CNPJ.
    return texts({{"NomeTit", "Nome"},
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
}

Columns attorneyColumns()
{
    // Headers and fields differ in places: Procurador reads NomeProc, TelProc reads TelefProc and
    // FaxProc reads faxProc.
    return texts({{"Procurador", "NomeProc"},
                  {"APIProc", "APIProc"},
                  {"CPFProc", "CPFProc"},
                  {"EnderProc", "EnderProc"},
                  {"BairroProc", "BairroProc"},
                  {"CidadeProc", "CidadeProc"},
                  {"UFProc", "UFProc"},
                  {"CEPProc", "CEPProc"},
                  {"TelProc", "TelefProc"},
                  {"FaxProc", "faxProc"},
                  {"EmailProc", "EmailProc"}});
}

} // namespace

// The key is a running number in código_registro, so nothing is typed for it, and rows are
// identified by Nome and Título.
RequestTable designRequestTable()
{
    RequestTable t;
    t.name = QStringLiteral("PedidoDepósitoDesenho");
    t.keyKind = KeyKind::RunningNumber;
    t.keyField = QStringLiteral("código_registro");
    t.identityFields = {QStringLiteral("Nome"), QStringLiteral("Título")};
    // The table's columns in this order, each with how its value is kept. Sheet counts are
    // NullableNumber, while totalfls is a plain Number.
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
        {"flsguia", FieldKind::NullableNumber},
        {"PessoaFísica", FieldKind::YesNo},
        {"procuração", FieldKind::YesNo},
        {"flsprocuração", FieldKind::NullableNumber},
        {"docprioridade", FieldKind::YesNo},
        {"flsdocprioridade", FieldKind::NullableNumber},
        {"relatdescritivo", FieldKind::YesNo},
        {"flsrelatdescritivo", FieldKind::NullableNumber},
        {"reivindica", FieldKind::YesNo},
        {"flsreivindica", FieldKind::NullableNumber},
        {"Desenhospb", FieldKind::YesNo},
        {"flsdesenhospb", FieldKind::NullableNumber},
        {"Desenhoscores", FieldKind::YesNo},
        {"flsdesenhoscores", FieldKind::NullableNumber},
        {"outros", FieldKind::YesNo},
        {"flsoutros", FieldKind::NullableNumber},
        {"OutrosDocs", FieldKind::Text},
        {"totalfls", FieldKind::Number},
        {"Selecionaimp", FieldKind::YesNo},
    };
    for (const auto& [name, kind] : fields)
        t.fields.push_back({QString::fromUtf8(name), kind});
    return t;
}

// The seven fields of the priority block: country, number and date for each of two claims (2 × 3),
// plus the attachment mark.
QStringList designPriorityFields()
{
    return {QStringLiteral("país1"),        QStringLiteral("numdepósito1"), QStringLiteral("DataDepósito1"),
            QStringLiteral("país2"),        QStringLiteral("numdepósito2"), QStringLiteral("DataDepósito2"),
            QStringLiteral("AnexoPrior")};
}

// The order here is the print's column order. The header AD is used twice, once for
// AnexoDepositante and once for AnexoDeclara32.
std::vector<PrintColumn> designRequestPrintColumns()
{
    Columns c = applicantColumns();
    c.push_back(markColumn(QStringLiteral("AD"), QStringLiteral("AnexoDepositante")));
    c.push_back(textColumn(QStringLiteral("Titulo"), QStringLiteral("Título")));
    // A divided request is one whose earlier number was given, whatever it reads.
    PrintColumn divided{QStringLiteral("PD"), PrintColumn::Kind::Computed, {QStringLiteral("NumPedDivisão")}};
    // Empty text, as a null field also gives, prints a space; any other text prints X, even text
    // of spaces only.
    divided.compute = [](const db::RowImage& row) {
        return row.value(QStringLiteral("NumPedDivisão")).toString().isEmpty() ? QStringLiteral(" ")
                                                                              : QStringLiteral("X");
    };
    c.push_back(divided);
    c.push_back(textColumn(QStringLiteral("NumPedDiv"), QStringLiteral("NumPedDivisão")));
    c.push_back(markColumn(QStringLiteral("AT"), QStringLiteral("AnexoTítulo")));
    c.push_back(textColumn(QStringLiteral("CampoAplic"), QStringLiteral("CampoAplicação")));
    c.push_back(markColumn(QStringLiteral("AC"), QStringLiteral("AnexoCampo")));
    append(c, markPair(QStringLiteral("PS"), QStringLiteral("PN"), QStringLiteral("Prioridade")));
    // Two priority claims; for example, i = 2 gives Pais2, NumDep2 and DataDep2 from país2,
    // numdepósito2 and DataDepósito2.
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
    append(c, attorneyColumns());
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
    // The count of 8 matches the documents array. For i = 0 the columns run D1, PF, PJ, then Fl1
    // from flsguia, shown while guia is marked; i = 7 gives D8 and Fl8 for outros.
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        const QString mark = QString::fromUtf8(documents[i].first);
        c.push_back(markColumn(QStringLiteral("D") + n, mark));
        if (i == 0)
            append(c, markPair(QStringLiteral("PF"), QStringLiteral("PJ"), QStringLiteral("PessoaFísica")));
        c.push_back(countColumn(QStringLiteral("Fl") + n, QString::fromUtf8(documents[i].second), mark));
    }
    c.push_back(textColumn(QStringLiteral("Outros"), QStringLiteral("OutrosDocs")));
    // The total has no mark field, unlike the document counts above.
    c.push_back(countColumn(QStringLiteral("TotFl"), QStringLiteral("totalfls")));
    c.push_back(textColumn(QStringLiteral("Local"), QStringLiteral("Lugar")));
    c.push_back(dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")));
    return c;
}

// Items 1 to 24 map to n5 followed by the item number: 3 gives n53 and 24 gives n524. Item 25 is
// the exception, i51, which keeps it apart from item 1's n51.
QString petitionMarkField(int item)
{
    return item == 25 ? QStringLiteral("i51") : QStringLiteral("n5%1").arg(item);
}

// Follows the same rule as the marks: 3 gives nfls53, and 25 gives fls51 rather than a second
// nfls51.
QString petitionCountField(int item)
{
    return item == 25 ? QStringLiteral("fls51") : QStringLiteral("nfls5%1").arg(item);
}

// The key is typed into NumProcesso, which is also the only identity field. The 25 items add 50
// fields, a mark and a count each, in item order.
RequestTable designPetitionTable()
{
    RequestTable t;
    t.name = QStringLiteral("PedidoPetiçãoDesenho");
    t.keyKind = KeyKind::Typed;
    t.keyField = QStringLiteral("NumProcesso");
    t.identityFields = {QStringLiteral("NumProcesso")};
    auto add = [&t](const char* name, FieldKind kind) { t.fields.push_back({QString::fromUtf8(name), kind}); };
    add("NumProcesso", FieldKind::Text);
    add("pedido", FieldKind::YesNo);
    add("registro", FieldKind::YesNo);
    add("DataDepósito", FieldKind::Date);
    for (const char* f : {"Nome", "Nacionalidade", "Qualificação", "CNPJ", "Endereço", "Bairro", "Cidade"})
        add(f, FieldKind::Text);
    add("UF", FieldKind::UpperText);
    add("CEP", FieldKind::Text);
    add("País", FieldKind::Country);
    for (const char* f : {"Telefone", "Fax", "Email"})
        add(f, FieldKind::Text);
    add("AnexoTitular", FieldKind::YesNo);
    add("Título", FieldKind::Text);
    add("AnexoTítulo", FieldKind::YesNo);
    for (const char* f : {"NomeProc", "APIProc", "CPFProc", "EnderProc", "BairroProc", "CidadeProc", "UFProc",
                          "CEPProc", "TelefProc", "faxProc", "EmailProc"})
        add(f, FieldKind::Text);
    // k = 1 adds n51 and nfls51, and k = 25 adds i51 and fls51.
    for (int k = 1; k <= 25; ++k) {
        t.fields.push_back({petitionMarkField(k), FieldKind::YesNo});
        t.fields.push_back({petitionCountField(k), FieldKind::Number});
    }
    add("TotFls", FieldKind::Number);
    // These boxes print beside items 8, 9, 15, 19 and 24; see designPetitionPrintColumns.
    add("I58NUmRPI", FieldKind::Text);
    add("I58DataRPI", FieldKind::Date);
    add("I59NumRPI", FieldKind::Text);
    add("I59DataRPI", FieldKind::Date);
    add("I514NumRPI", FieldKind::Text);
    add("I514DataRPI", FieldKind::Date);
    add("I517Prorrog", FieldKind::Text);
    add("I518Outros", FieldKind::Text);
    add("Lugar", FieldKind::UpperText);
    add("DataLocal", FieldKind::Date);
    add("Selecionaimp", FieldKind::YesNo);
    return t;
}

// Columns run as the applicant block, the AI mark, title and title mark, the pedido and registro
// marks, process number and date, then the attorney block and the items.
std::vector<PrintColumn> designPetitionPrintColumns()
{
    Columns c = applicantColumns();
    c.push_back(markColumn(QStringLiteral("AI"), QStringLiteral("AnexoTitular")));
    c.push_back(textColumn(QStringLiteral("Titulo"), QStringLiteral("Título")));
    c.push_back(markColumn(QStringLiteral("AT"), QStringLiteral("AnexoTítulo")));
    c.push_back(markColumn(QStringLiteral("Pedido"), QStringLiteral("pedido")));
    c.push_back(markColumn(QStringLiteral("Registro"), QStringLiteral("registro")));
    c.push_back(textColumn(QStringLiteral("NumProc"), QStringLiteral("NumProcesso")));
    c.push_back(dateColumn(QStringLiteral("DataProc"), QStringLiteral("DataDepósito")));
    append(c, attorneyColumns());
    // Items in the form's order, each mark with its sheets (printed only
    // while the item is marked), and the boxes some items carry.
    const std::pair<int, const char*> items[] = {
        {1, "d1"},  {2, "d2"},  {3, "d3"},  {4, "d4"},  {5, "d5"},  {6, "d6"},  {7, "d7"},  {8, "d8"},
        {9, "d9"},  {10, "e0"}, {11, "e1"}, {12, "e2"}, {13, "e3"}, {14, "e4"}, {15, "e5"}, {16, "e6"},
        {17, "e7"}, {18, "e8"}, {25, "f5"}, {19, "e9"}, {20, "f0"}, {21, "f1"}, {22, "f2"}, {23, "f3"},
        {24, "f4"},
    };
    for (const auto& [k, header] : items) {
        const QString mark = petitionMarkField(k);
        c.push_back(markColumn(QString::fromUtf8(header), mark));
        c.push_back(countColumn(QStringLiteral("Fl%1").arg(k), petitionCountField(k), mark));
        // Each extra box follows its item's mark and sheet count; item 8, for example, gives d8,
        // Fl8, D8RPI and D8DataRPI.
        if (k == 8) {
            c.push_back(textColumn(QStringLiteral("D8RPI"), QStringLiteral("I58NUmRPI")));
            c.push_back(dateColumn(QStringLiteral("D8DataRPI"), QStringLiteral("I58DataRPI")));
        }
        if (k == 9) {
            c.push_back(textColumn(QStringLiteral("D9RPI"), QStringLiteral("I59NumRPI")));
            c.push_back(dateColumn(QStringLiteral("D9DataRPI"), QStringLiteral("I59DataRPI")));
        }
        if (k == 15) {
            c.push_back(textColumn(QStringLiteral("e5RPI"), QStringLiteral("I514NumRPI")));
            c.push_back(dateColumn(QStringLiteral("e5DataRPI"), QStringLiteral("I514DataRPI")));
        }
        // Item 19's e9Qui from I517Prorrog is given no mark field, like TotFl below.
        if (k == 19)
            c.push_back(countColumn(QStringLiteral("e9Qui"), QStringLiteral("I517Prorrog")));
        if (k == 24)
            c.push_back(textColumn(QStringLiteral("f4Outros"), QStringLiteral("I518Outros")));
    }
    // Printed without a mark field, so it does not depend on any item being marked.
    c.push_back(countColumn(QStringLiteral("TotFl"), QStringLiteral("TotFls")));
    c.push_back(textColumn(QStringLiteral("Local"), QStringLiteral("Lugar")));
    c.push_back(dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")));
    return c;
}

} // namespace orv::inpi
