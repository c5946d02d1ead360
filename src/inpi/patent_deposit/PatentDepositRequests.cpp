/*
 * Describes, as data, the patent deposit and PCT request tables and the columns that fill their
 * printed forms. depositRequestTable names its table, its running-number key, its identity fields
 * and each field with its kind. The two PCT tables share the PedidoPCT table with NumPCT as the
 * typed key and the common field list, and each edition appends its own tail. The print column
 * lists are built from shared blocks (applicant, priorities, inventor, attorney, documents) in
 * print order, and each column maps an output name to one or more table fields.
 */
#include "inpi/patent_deposit/PatentDepositRequests.h"

#include <utility>

namespace orv::inpi {

namespace {

// The applicant's address, city, state and country code in one value.
PrintColumn addressColumn()
{
    // A single output name, EnderTit, built by the Address kind from four fields rather than one.
    return {QStringLiteral("EnderTit"),
            PrintColumn::Kind::Address,
            {QStringLiteral("Endereço"), QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("País")}};
}

using Columns = std::vector<PrintColumn>;

// Appends a copy of more after the existing columns, keeping the order of both.
void append(Columns& to, const Columns& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// The applicant's block, the same in every request.
Columns applicantColumns()
{
    // The output name comes first and the table field second: CPFTit reads the CNPJ field, and
    // NomeTit reads Nome.
    return {
        textColumn(QStringLiteral("NomeTit"), QStringLiteral("Nome")),
        textColumn(QStringLiteral("QualifTit"), QStringLiteral("QualifTit")),
        textColumn(QStringLiteral("CPFTit"), QStringLiteral("CNPJ")),
        addressColumn(),
        textColumn(QStringLiteral("CEPTit"), QStringLiteral("CEP")),
        textColumn(QStringLiteral("TelTit"), QStringLiteral("Telefone")),
        textColumn(QStringLiteral("FaxTit"), QStringLiteral("Fax")),
        textColumn(QStringLiteral("EmailTit"), QStringLiteral("EmailTit")),
    };
}

// Three priorities: country, filing number and filing date each.
Columns priorityColumns(const char* const numbers[3], const char* const dates[3])
{
    // Loop index 0 to 2 gives suffixes 1 to 3. For i = 1 this yields Pais2 from país2, NumDep2
    // from numbers[1] and DataDep2 from dates[1]. The country field is always "país"+n, while
    // number and date names come from the caller because the tables spell them differently, so
    // both arrays need three entries.
    Columns columns;
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        append(columns, {textColumn(QStringLiteral("Pais") + n, QStringLiteral("país") + n),
                         textColumn(QStringLiteral("NumDep") + n, QString::fromUtf8(numbers[i])),
                         dateColumn(QStringLiteral("DataDep") + n, QString::fromUtf8(dates[i]))});
    }
    return columns;
}

// The inventor's block with its annex mark.
Columns inventorColumns(const QString& emailField)
{
    // The e-mail field is a parameter because the deposit table calls it emailinv and the PCT
    // tables call it EmailInventor; the other inventor fields are spelled the same in all of them.
    return {
        textColumn(QStringLiteral("Inventor"), QStringLiteral("Inventor")),
        textColumn(QStringLiteral("QualifInv"), QStringLiteral("QualifInv")),
        textColumn(QStringLiteral("CPFInv"), QStringLiteral("CPFInventor")),
        textColumn(QStringLiteral("EnderInv"), QStringLiteral("EnderInventor")),
        textColumn(QStringLiteral("CEPInv"), QStringLiteral("CEPInventor")),
        textColumn(QStringLiteral("TelInv"), QStringLiteral("TelefInventor")),
        textColumn(QStringLiteral("FaxInv"), QStringLiteral("FaxInventor")),
        textColumn(QStringLiteral("EmailInv"), emailField),
        markColumn(QStringLiteral("AnexoInv"), QStringLiteral("AnexoInv")),
    };
}

// Document n's mark and its sheets ("Dn", "Fln"), the sheets printed only while marked.
Columns documentColumns(int n, const QString& mark, const QString& count)
{
    // For n = 3, mark docprioridade and count flsdocprioridade, this gives D3 from the mark and
    // Fl3 from the count; the mark is passed again so Fl3 prints only while docprioridade is
    // marked.
    const QString i = QString::number(n);
    return {markColumn(QStringLiteral("D") + i, mark), countColumn(QStringLiteral("Fl") + i, count, mark)};
}

// The PCT documents first to last, from the fields i8n and fls8n.
void appendPctDocuments(Columns& columns, int first, int last)
{
    // The range includes both ends. With first = 10 and last = 12, this gives D10/Fl10 from
    // i810/fls810 through D12/Fl12 from i812/fls812.
    for (int n = first; n <= last; ++n)
        append(columns, documentColumns(n, QStringLiteral("i8%1").arg(n), QStringLiteral("fls8%1").arg(n)));
}

// Priority number and date names for both PCT editions; they match pctCommonFields.
const char* const PctNumbers[] = {"numdep1", "numdep2", "numdep3"};
const char* const PctDates[] = {"datadep1", "datadep2", "datadep3"};

} // namespace

// Deposit requests are keyed by a running number in código_registro, while Nome and Título are the
// identity fields.
RequestTable depositRequestTable()
{
    RequestTable t;
    t.name = QStringLiteral("PedidoDepósitoPatente");
    t.keyKind = KeyKind::RunningNumber;
    t.keyField = QStringLiteral("código_registro");
    t.identityFields = {QStringLiteral("Nome"), QStringLiteral("Título")};
    // Each name is written as given; the third priority date is datadepósito3, lowercase unlike
    // DataDepósito1 and DataDepósito2, and depositPrintColumns uses the same spelling. UF and
    // Lugar are UpperText and País is Country.
    t.fields = {
        {QStringLiteral("Nome"), FieldKind::Text},
        {QStringLiteral("QualifTit"), FieldKind::Text},
        {QStringLiteral("CNPJ"), FieldKind::Text},
        {QStringLiteral("Endereço"), FieldKind::Text},
        {QStringLiteral("Cidade"), FieldKind::Text},
        {QStringLiteral("UF"), FieldKind::UpperText},
        {QStringLiteral("País"), FieldKind::Country},
        {QStringLiteral("CEP"), FieldKind::Text},
        {QStringLiteral("Telefone"), FieldKind::Text},
        {QStringLiteral("Fax"), FieldKind::Text},
        {QStringLiteral("EmailTit"), FieldKind::Text},
        {QStringLiteral("AnexoDepositante"), FieldKind::YesNo},
        {QStringLiteral("invenção"), FieldKind::YesNo},
        {QStringLiteral("certificadoadição"), FieldKind::YesNo},
        {QStringLiteral("modeloutilidade"), FieldKind::YesNo},
        {QStringLiteral("Título"), FieldKind::Text},
        {QStringLiteral("AnexoTítulo"), FieldKind::YesNo},
        {QStringLiteral("NumPedDivisão"), FieldKind::Text},
        {QStringLiteral("dataPedDivisão"), FieldKind::Date},
        {QStringLiteral("Interna"), FieldKind::YesNo},
        {QStringLiteral("Unionista"), FieldKind::YesNo},
        {QStringLiteral("país1"), FieldKind::Country},
        {QStringLiteral("numdepósito1"), FieldKind::Text},
        {QStringLiteral("DataDepósito1"), FieldKind::Date},
        {QStringLiteral("país2"), FieldKind::Country},
        {QStringLiteral("numdepósito2"), FieldKind::Text},
        {QStringLiteral("DataDepósito2"), FieldKind::Date},
        {QStringLiteral("país3"), FieldKind::Country},
        {QStringLiteral("numdepósito3"), FieldKind::Text},
        {QStringLiteral("datadepósito3"), FieldKind::Date},
        {QStringLiteral("Inventor"), FieldKind::Text},
        {QStringLiteral("QualifInv"), FieldKind::Text},
        {QStringLiteral("CPFInventor"), FieldKind::Text},
        {QStringLiteral("EnderInventor"), FieldKind::Text},
        {QStringLiteral("CEPInventor"), FieldKind::Text},
        {QStringLiteral("TelefInventor"), FieldKind::Text},
        {QStringLiteral("FaxInventor"), FieldKind::Text},
        {QStringLiteral("emailinv"), FieldKind::Text},
        {QStringLiteral("NãoDivulga"), FieldKind::YesNo},
        {QStringLiteral("AnexoInv"), FieldKind::YesNo},
        {QStringLiteral("AnexoDivulgAnterior"), FieldKind::YesNo},
        {QStringLiteral("Declara32"), FieldKind::YesNo},
        {QStringLiteral("NomeProc"), FieldKind::Text},
        {QStringLiteral("CPFProc"), FieldKind::Text},
        {QStringLiteral("APIProc"), FieldKind::Text},
        {QStringLiteral("EnderProc"), FieldKind::Text},
        {QStringLiteral("CEPProc"), FieldKind::Text},
        {QStringLiteral("TelefProc"), FieldKind::Text},
        {QStringLiteral("faxProc"), FieldKind::Text},
        {QStringLiteral("EmailProc"), FieldKind::Text},
        {QStringLiteral("ListSeqBiol"), FieldKind::YesNo},
        {QStringLiteral("guia"), FieldKind::YesNo},
        {QStringLiteral("flsguia"), FieldKind::Number},
        {QStringLiteral("procuração"), FieldKind::YesNo},
        {QStringLiteral("flsprocuração"), FieldKind::Number},
        {QStringLiteral("docprioridade"), FieldKind::YesNo},
        {QStringLiteral("flsdocprioridade"), FieldKind::Number},
        {QStringLiteral("doctrabalho"), FieldKind::YesNo},
        {QStringLiteral("flsdoctrabalho"), FieldKind::Number},
        {QStringLiteral("relatdescritivo"), FieldKind::YesNo},
        {QStringLiteral("flsrelatdescritivo"), FieldKind::Number},
        {QStringLiteral("reivindica"), FieldKind::YesNo},
        {QStringLiteral("flsreivindica"), FieldKind::Number},
        {QStringLiteral("Desenhos"), FieldKind::YesNo},
        {QStringLiteral("flsdesenhos"), FieldKind::Number},
        {QStringLiteral("Resumo"), FieldKind::YesNo},
        {QStringLiteral("flsresumo"), FieldKind::Number},
        {QStringLiteral("listseqelet"), FieldKind::YesNo},
        {QStringLiteral("flselet"), FieldKind::Number},
        {QStringLiteral("codcontrole"), FieldKind::YesNo},
        {QStringLiteral("flscontrole"), FieldKind::Number},
        {QStringLiteral("listseqimpr"), FieldKind::YesNo},
        {QStringLiteral("flsimpr"), FieldKind::Number},
        {QStringLiteral("declacordo"), FieldKind::YesNo},
        {QStringLiteral("flsacordo"), FieldKind::Number},
        {QStringLiteral("outros"), FieldKind::YesNo},
        {QStringLiteral("flsoutros"), FieldKind::Number},
        {QStringLiteral("NumFig"), FieldKind::Number},
        {QStringLiteral("NumCDs"), FieldKind::Number},
        {QStringLiteral("OutrosDocs"), FieldKind::Text},
        {QStringLiteral("totalfls"), FieldKind::Number},
        {QStringLiteral("Lugar"), FieldKind::UpperText},
        {QStringLiteral("DataLocal"), FieldKind::Date},
        {QStringLiteral("Selecionaimp"), FieldKind::YesNo},
    };
    return t;
}

// Order: applicant, request marks and division data, priorities, secrecy mark, inventor,
// declarations, attorney, the 13 documents, then others, total, place and date.
std::vector<PrintColumn> depositPrintColumns()
{
    // The deposit table's spellings of the priority numbers and dates, passed to priorityColumns.
    const char* const numbers[] = {"numdepósito1", "numdepósito2", "numdepósito3"};
    const char* const dates[] = {"DataDepósito1", "DataDepósito2", "datadepósito3"};
    Columns columns = applicantColumns();
    append(columns, {
        markColumn(QStringLiteral("AnexoDeposit"), QStringLiteral("AnexoDepositante")),
        markColumn(QStringLiteral("Nat1"), QStringLiteral("invenção")),
        markColumn(QStringLiteral("Nat2"), QStringLiteral("modeloutilidade")),
        markColumn(QStringLiteral("Nat3"), QStringLiteral("certificadoadição")),
        textColumn(QStringLiteral("Titulo"), QStringLiteral("Título")),
        markColumn(QStringLiteral("AnexoTítulo"), QStringLiteral("AnexoTítulo")),
        textColumn(QStringLiteral("Pedido"), QStringLiteral("NumPedDivisão")),
        dateColumn(QStringLiteral("DataDep"), QStringLiteral("dataPedDivisão")),
        markColumn(QStringLiteral("Interna"), QStringLiteral("Interna")),
        markColumn(QStringLiteral("Unionista"), QStringLiteral("Unionista")),
    });
    append(columns, priorityColumns(numbers, dates));
    // The Sigilo output reads the NãoDivulga field.
    columns.push_back(markColumn(QStringLiteral("Sigilo"), QStringLiteral("NãoDivulga")));
    append(columns, inventorColumns(QStringLiteral("emailinv")));
    append(columns, {
        markColumn(QStringLiteral("AnexoDivulgAnterior"), QStringLiteral("AnexoDivulgAnterior")),
        markColumn(QStringLiteral("Declara32"), QStringLiteral("Declara32")),
        markColumn(QStringLiteral("ListSeqBiol"), QStringLiteral("ListSeqBiol")),
    });
    append(columns, patentAttorneyColumns());
    // Thirteen mark and count pairs, numbered 1 to 13 by position, so Desenhos is D7 and
    // listseqelet D9.
    const char* const documents[][2] = {
        {"guia", "flsguia"},           {"procuração", "flsprocuração"},
        {"docprioridade", "flsdocprioridade"}, {"doctrabalho", "flsdoctrabalho"},
        {"relatdescritivo", "flsrelatdescritivo"}, {"reivindica", "flsreivindica"},
        {"Desenhos", "flsdesenhos"},   {"Resumo", "flsresumo"},
        {"listseqelet", "flselet"},    {"codcontrole", "flscontrole"},
        {"listseqimpr", "flsimpr"},    {"declacordo", "flsacordo"},
        {"outros", "flsoutros"},
    };
    // The bound 13 must match the number of rows in documents. After i = 6 (D7, Desenhos), NumFig
    // prints with no condition. After i = 8 (D9, listseqelet), NumCDs prints only while
    // listseqelet is marked.
    for (int i = 0; i < 13; ++i) {
        append(columns, documentColumns(i + 1, QString::fromUtf8(documents[i][0]), QString::fromUtf8(documents[i][1])));
        if (i == 6)
            columns.push_back(countColumn(QStringLiteral("NumFig"), QStringLiteral("NumFig")));
        if (i == 8)
            columns.push_back(countColumn(QStringLiteral("NumCDs"), QStringLiteral("NumCDs"), QStringLiteral("listseqelet")));
    }
    // The total reads totalfls and is a count with no mark condition.
    append(columns, {
        textColumn(QStringLiteral("Outros"), QStringLiteral("OutrosDocs")),
        countColumn(QStringLiteral("TotFl"), QStringLiteral("totalfls")),
        textColumn(QStringLiteral("Local"), QStringLiteral("Lugar")),
        dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")),
    });
    return columns;
}

namespace {

// Both PCT editions use the PedidoPCT table, keyed by the typed NumPCT, which is also the only
// identity field.
RequestTable pctTable(std::vector<RequestField> fields)
{
    RequestTable t;
    t.name = QStringLiteral("PedidoPCT");
    t.keyKind = KeyKind::Typed;
    t.keyField = QStringLiteral("NumPCT");
    t.identityFields = {QStringLiteral("NumPCT")};
    t.fields = std::move(fields);
    return t;
}

// The fields both editions write, in the order they write them.
std::vector<RequestField> pctCommonFields()
{
    // Documents i81 to i88 with their fls counts are shared; each edition appends its own
    // documents after them.
    return {
        {QStringLiteral("NumPCT"), FieldKind::Text},
        {QStringLiteral("DataPCT"), FieldKind::Date},
        {QStringLiteral("Nome"), FieldKind::Text},
        {QStringLiteral("QualifTit"), FieldKind::Text},
        {QStringLiteral("CNPJ"), FieldKind::Text},
        {QStringLiteral("Endereço"), FieldKind::Text},
        {QStringLiteral("Cidade"), FieldKind::Text},
        {QStringLiteral("UF"), FieldKind::UpperText},
        {QStringLiteral("País"), FieldKind::Country},
        {QStringLiteral("CEP"), FieldKind::Text},
        {QStringLiteral("Telefone"), FieldKind::Text},
        {QStringLiteral("Fax"), FieldKind::Text},
        {QStringLiteral("EmailTit"), FieldKind::Text},
        {QStringLiteral("invenção"), FieldKind::YesNo},
        {QStringLiteral("modeloutilidade"), FieldKind::YesNo},
        {QStringLiteral("Título"), FieldKind::Text},
        {QStringLiteral("país1"), FieldKind::Country},
        {QStringLiteral("numdep1"), FieldKind::Text},
        {QStringLiteral("datadep1"), FieldKind::Date},
        {QStringLiteral("país2"), FieldKind::Country},
        {QStringLiteral("numdep2"), FieldKind::Text},
        {QStringLiteral("datadep2"), FieldKind::Date},
        {QStringLiteral("país3"), FieldKind::Country},
        {QStringLiteral("numdep3"), FieldKind::Text},
        {QStringLiteral("datadep3"), FieldKind::Date},
        {QStringLiteral("Inventor"), FieldKind::Text},
        {QStringLiteral("QualifInv"), FieldKind::Text},
        {QStringLiteral("CPFInventor"), FieldKind::Text},
        {QStringLiteral("EnderInventor"), FieldKind::Text},
        {QStringLiteral("CEPInventor"), FieldKind::Text},
        {QStringLiteral("TelefInventor"), FieldKind::Text},
        {QStringLiteral("FaxInventor"), FieldKind::Text},
        {QStringLiteral("EmailInventor"), FieldKind::Text},
        {QStringLiteral("NomeProc"), FieldKind::Text},
        {QStringLiteral("CPFProc"), FieldKind::Text},
        {QStringLiteral("APIProc"), FieldKind::Text},
        {QStringLiteral("EnderProc"), FieldKind::Text},
        {QStringLiteral("CEPProc"), FieldKind::Text},
        {QStringLiteral("TelefProc"), FieldKind::Text},
        {QStringLiteral("faxProc"), FieldKind::Text},
        {QStringLiteral("EmailProc"), FieldKind::Text},
        {QStringLiteral("i81"), FieldKind::YesNo},
        {QStringLiteral("fls81"), FieldKind::Number},
        {QStringLiteral("i82"), FieldKind::YesNo},
        {QStringLiteral("fls82"), FieldKind::Number},
        {QStringLiteral("i83"), FieldKind::YesNo},
        {QStringLiteral("fls83"), FieldKind::Number},
        {QStringLiteral("i84"), FieldKind::YesNo},
        {QStringLiteral("fls84"), FieldKind::Number},
        {QStringLiteral("i85"), FieldKind::YesNo},
        {QStringLiteral("fls85"), FieldKind::Number},
        {QStringLiteral("i86"), FieldKind::YesNo},
        {QStringLiteral("fls86"), FieldKind::Number},
        {QStringLiteral("i87"), FieldKind::YesNo},
        {QStringLiteral("fls87"), FieldKind::Number},
        {QStringLiteral("i88"), FieldKind::YesNo},
        {QStringLiteral("fls88"), FieldKind::Number},
    };
}

} // namespace

// This edition continues the numbered documents with i89 to i815 and adds NumCDs, DivulgAnterior,
// RestabDireito and TotFlsPedido.
RequestTable pctRequestTable()
{
    std::vector<RequestField> fields = pctCommonFields();
    fields.insert(fields.end(), {
        {QStringLiteral("i89"), FieldKind::YesNo},
        {QStringLiteral("fls89"), FieldKind::Number},
        {QStringLiteral("i810"), FieldKind::YesNo},
        {QStringLiteral("fls810"), FieldKind::Number},
        {QStringLiteral("i811"), FieldKind::YesNo},
        {QStringLiteral("fls811"), FieldKind::Number},
        {QStringLiteral("i812"), FieldKind::YesNo},
        {QStringLiteral("fls812"), FieldKind::Number},
        {QStringLiteral("i813"), FieldKind::YesNo},
        {QStringLiteral("fls813"), FieldKind::Number},
        {QStringLiteral("i814"), FieldKind::YesNo},
        {QStringLiteral("fls814"), FieldKind::Number},
        {QStringLiteral("i815"), FieldKind::YesNo},
        {QStringLiteral("fls815"), FieldKind::Number},
        {QStringLiteral("TotFls"), FieldKind::Number},
        {QStringLiteral("I88Outros"), FieldKind::Text},
        {QStringLiteral("NumCDs"), FieldKind::Number},
        {QStringLiteral("Lugar"), FieldKind::UpperText},
        {QStringLiteral("DataLocal"), FieldKind::Date},
        {QStringLiteral("Selecionaimp"), FieldKind::YesNo},
        {QStringLiteral("AnexoDepositante"), FieldKind::YesNo},
        {QStringLiteral("AnexoTítulo"), FieldKind::YesNo},
        {QStringLiteral("AnexoInv"), FieldKind::YesNo},
        {QStringLiteral("DivulgAnterior"), FieldKind::YesNo},
        {QStringLiteral("ListSeqBiol"), FieldKind::YesNo},
        {QStringLiteral("RestabDireito"), FieldKind::YesNo},
        {QStringLiteral("TotFlsPedido"), FieldKind::Number},
    });
    return pctTable(std::move(fields));
}

// This edition replaces i89 to i815 with four named document pairs, adds artINPI and RequerSigilo,
// and has neither NumCDs nor the DivulgAnterior, ListSeqBiol and RestabDireito fields.
RequestTable pct2010RequestTable()
{
    std::vector<RequestField> fields = pctCommonFields();
    fields.insert(fields.end(), {
        {QStringLiteral("listseqelet"), FieldKind::YesNo},
        {QStringLiteral("flselet"), FieldKind::Number},
        {QStringLiteral("codcontrole"), FieldKind::YesNo},
        {QStringLiteral("flscontrole"), FieldKind::Number},
        {QStringLiteral("listseqimpr"), FieldKind::YesNo},
        {QStringLiteral("flsimpr"), FieldKind::Number},
        {QStringLiteral("declacordo"), FieldKind::YesNo},
        {QStringLiteral("flsacordo"), FieldKind::Number},
        {QStringLiteral("artINPI"), FieldKind::Number},
        {QStringLiteral("TotFls"), FieldKind::Number},
        {QStringLiteral("I88Outros"), FieldKind::Text},
        {QStringLiteral("Lugar"), FieldKind::UpperText},
        {QStringLiteral("DataLocal"), FieldKind::Date},
        {QStringLiteral("Selecionaimp"), FieldKind::YesNo},
        {QStringLiteral("RequerSigilo"), FieldKind::YesNo},
        {QStringLiteral("AnexoDepositante"), FieldKind::YesNo},
        {QStringLiteral("AnexoTítulo"), FieldKind::YesNo},
        {QStringLiteral("AnexoInv"), FieldKind::YesNo},
    });
    return pctTable(std::move(fields));
}

// Documents 1 to 9 print first, then NumCDs, which prints only while i89 is marked, then documents
// 10 to 15; Outros reads I88Outros.
std::vector<PrintColumn> pctPrintColumns()
{
    Columns columns = applicantColumns();
    append(columns, {
        markColumn(QStringLiteral("AnexoDepositante"), QStringLiteral("AnexoDepositante")),
        markColumn(QStringLiteral("Nat1"), QStringLiteral("invenção")),
        markColumn(QStringLiteral("Nat2"), QStringLiteral("modeloutilidade")),
        textColumn(QStringLiteral("NumPCT"), QStringLiteral("NumPCT")),
        dateColumn(QStringLiteral("DataPCT"), QStringLiteral("DataPCT")),
        textColumn(QStringLiteral("Titulo"), QStringLiteral("Título")),
        markColumn(QStringLiteral("AnexoTítulo"), QStringLiteral("AnexoTítulo")),
    });
    append(columns, priorityColumns(PctNumbers, PctDates));
    append(columns, inventorColumns(QStringLiteral("EmailInventor")));
    columns.push_back(markColumn(QStringLiteral("DivulgAnterior"), QStringLiteral("DivulgAnterior")));
    append(columns, patentAttorneyColumns());
    // Two marks that only this edition's table holds.
    append(columns, {markColumn(QStringLiteral("ListSeqBiol"), QStringLiteral("ListSeqBiol")), markColumn(QStringLiteral("RestabDireito"), QStringLiteral("RestabDireito"))});
    appendPctDocuments(columns, 1, 9);
    columns.push_back(countColumn(QStringLiteral("NumCDs"), QStringLiteral("NumCDs"), QStringLiteral("i89")));
    appendPctDocuments(columns, 10, 15);
    append(columns, {
        textColumn(QStringLiteral("Outros"), QStringLiteral("I88Outros")),
        countColumn(QStringLiteral("TotFl"), QStringLiteral("TotFls")),
        countColumn(QStringLiteral("TotFlsPedido"), QStringLiteral("TotFlsPedido")),
        textColumn(QStringLiteral("Local"), QStringLiteral("Lugar")),
        dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")),
    });
    return columns;
}

// Named documents 9 to 12 and artINPI print before documents 1 to 8; there is no divulgation mark,
// sequence list mark or NumCDs.
std::vector<PrintColumn> pct2010PrintColumns()
{
    Columns columns = applicantColumns();
    append(columns, {
        markColumn(QStringLiteral("AnexoDepositante"), QStringLiteral("AnexoDepositante")),
        markColumn(QStringLiteral("Nat1"), QStringLiteral("invenção")),
        markColumn(QStringLiteral("Nat2"), QStringLiteral("modeloutilidade")),
        {QStringLiteral("InvMod"), PrintColumn::Kind::Choice, {QStringLiteral("invenção")}, {},
         {QStringLiteral("Invenção"), QStringLiteral("Modelo de Utilidade")}},
        textColumn(QStringLiteral("NumPCT"), QStringLiteral("NumPCT")),
        dateColumn(QStringLiteral("DataPCT"), QStringLiteral("DataPCT")),
        textColumn(QStringLiteral("Titulo"), QStringLiteral("Título")),
        markColumn(QStringLiteral("AnexoTítulo"), QStringLiteral("AnexoTítulo")),
    });
    append(columns, priorityColumns(PctNumbers, PctDates));
    append(columns, inventorColumns(QStringLiteral("EmailInventor")));
    append(columns, patentAttorneyColumns());
    append(columns, documentColumns(9, QStringLiteral("listseqelet"), QStringLiteral("flselet")));
    append(columns, documentColumns(10, QStringLiteral("codcontrole"), QStringLiteral("flscontrole")));
    append(columns, documentColumns(11, QStringLiteral("listseqimpr"), QStringLiteral("flsimpr")));
    append(columns, documentColumns(12, QStringLiteral("declacordo"), QStringLiteral("flsacordo")));
    columns.push_back(countColumn(QStringLiteral("artINPI"), QStringLiteral("artINPI")));
    appendPctDocuments(columns, 1, 8);
    append(columns, {
        textColumn(QStringLiteral("Outros"), QStringLiteral("I88Outros")),
        countColumn(QStringLiteral("TotFl"), QStringLiteral("TotFls")),
        textColumn(QStringLiteral("Local"), QStringLiteral("Lugar")),
        dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")),
    });
    return columns;
}

} // namespace orv::inpi
