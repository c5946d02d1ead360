/*
 * Defines the saved patent petition requests: return of deadline, transfer, and the general
 * petition FQ002, with the look-ups their windows make in the back-end registers. Each table
 * function returns a RequestTable keyed by the typed NumProcesso, listing its fields in order with
 * their kinds. Each print-columns function maps those fields to the headers of the printed form's
 * data, some of them computed from several fields. The item name helpers are used by both the
 * general table and its print columns, so the two always agree on field names. The look-ups each
 * run one query on the back-end database and report a miss as an empty string or nullopt.
 */
#include "inpi/patent_petitions/PetitionRequests.h"

#include "platform/db/Database.h"
#include "platform/text/FieldText.h"

#include <QSqlQuery>

namespace orv::inpi {

namespace {

// These helpers pair a column name with the kind the request store reads, writes and clears it by;
// the names are decoded as UTF-8 so accented names such as DataDepósito keep their letters.
RequestField text(const char* name)
{
    return {QString::fromUtf8(name), FieldKind::Text};
}
RequestField upper(const char* name)
{
    return {QString::fromUtf8(name), FieldKind::UpperText};
}
RequestField date(const char* name)
{
    return {QString::fromUtf8(name), FieldKind::Date};
}
RequestField yesNo(const char* name)
{
    return {QString::fromUtf8(name), FieldKind::YesNo};
}
RequestField country(const char* name)
{
    return {QString::fromUtf8(name), FieldKind::Country};
}
// Takes a QString because its callers build numbered names with arg().
RequestField number(const QString& name)
{
    return {name, FieldKind::Number};
}

// Converts through NullToEmpty so the compute functions can join or measure a value without
// checking it for null first.
QString storedString(const QVariant& v)
{
    return NullToEmpty(v).toString();
}

// The forms-database columns take values as stored: texts whole (line
// breaks included), yes/no as 1 or 0, a null kept null.
PrintColumn storedText(const char* field)
{
    const QString name = QString::fromUtf8(field);
    // Header and field share one name, so the printed column carries the table column's name.
    return storedColumn(name, name);
}

// An address for the printed forms: its parts joined by one blank each, a
// missing part leaving its blanks.
PrintColumn blankJoined(const char* header, std::initializer_list<const char*> fields)
{
    QStringList names;
    for (const char* f : fields)
        names << QString::fromUtf8(f);
    // The joined field names are also given as the column's source fields.
    PrintColumn c{QString::fromUtf8(header), PrintColumn::Kind::Computed, names};
    // The names are captured by value because the compute runs long after this function returns.
    // Example: Endereço "Rua X", Cidade null, CEP "01000", UF "SP", País "BR" gives "Rua X  01000
    // SP BR", where the null Cidade leaves a doubled blank.
    c.compute = [names](const db::RowImage& row) {
        QStringList parts;
        for (const QString& f : names)
            parts << storedString(row.value(f));
        return parts.join(u' ');
    };
    return c;
}

PrintColumn markX(const char* field)
{
    // A mark column whose header and field have the same name.
    return markColumn(QString::fromUtf8(field), QString::fromUtf8(field));
}

// The title's box on the printed transfer form holds this many characters.
constexpr int printedTitleLength = 129;

} // namespace

RequestTable returnOfDeadlineTable()
{
    RequestTable t;
    t.name = QStringLiteral("PedidoDevoluçãoPrazo");
    // A typed key with NumProcesso as the only identity field means a request is found again by
    // the number the user typed, with one row per number.
    t.keyKind = KeyKind::Typed;
    t.keyField = QStringLiteral("NumProcesso");
    t.identityFields = {t.keyField};
    t.patenteDesenho = false;
    // Lugar is kept upper-case; Selecionaimp is the yes/no flag that the petition windows' list
    // shows as SIM or NÃO.
    t.fields = {text("NumProcesso"),  yesNo("pedido"),     yesNo("Patente"),  date("DataDepósito"),
                text("Nome"),         text("CNPJ"),        text("Endereço"),  text("Cidade"),
                text("UF"),           country("País"),     text("CEP"),       text("Telefone"),
                text("Fax"),          text("Especific"),   text("NumRPI"),    date("DataRPI"),
                text("Justificativa"), yesNo("CompAnexo"), upper("Lugar"),    date("DataLocal"),
                yesNo("Selecionaimp")};
    return t;
}

std::vector<PrintColumn> returnOfDeadlinePrintColumns()
{
    // The applicant's city, CEP, UF and country print only inside the blank-joined Endereço
    // column, and DataDepósito is stored but is not among these columns.
    return {storedText("NumProcesso"),
            markX("pedido"),
            markX("Patente"),
            storedText("Nome"),
            storedText("CNPJ"),
            blankJoined("Endereço", {"Endereço", "Cidade", "CEP", "UF", "País"}),
            storedText("Telefone"),
            storedText("Fax"),
            storedText("Especific"),
            storedText("NumRPI"),
            dateColumn(QStringLiteral("DataRPI"), QStringLiteral("DataRPI")),
            storedText("Justificativa"),
            markX("CompAnexo"),
            storedText("Lugar"),
            dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal"))};
}

RequestTable transferTable()
{
    RequestTable t;
    t.name = QStringLiteral("PedidoPetiçãoTransferência");
    t.keyKind = KeyKind::Typed;
    t.keyField = QStringLiteral("NumProcesso");
    t.identityFields = {t.keyField};
    t.patenteDesenho = false;
    // In order: the holder's block, the assignor's (Cedente) block, the title, the nature and
    // change marks, then the attorney's (Proc) fields.
    t.fields = {text("NumProcesso"),   yesNo("pedido"),       yesNo("Patente"),         date("DataDepósito"),
                text("Nome"),          text("Qualificação"),  text("CNPJ"),             text("Endereço"),
                text("Cidade"),        text("UF"),            country("País"),          text("CEP"),
                text("Telefone"),      text("Fax"),           text("NomeCedente"),      text("CNPJcedente"),
                text("EnderCedente"),  text("CidadeCedente"), text("UFCedente"),        country("PaísCedente"),
                text("CEPCedente"),    text("TelefCedente"),  text("faxCedente"),       text("Título"),
                yesNo("invenção"),     yesNo("certificadoadição"), yesNo("modeloutilidade"),
                yesNo("registrodesenho"), yesNo("midi"),      yesNo("transftitular"),   yesNo("alteranome"),
                yesNo("alterasede"),   text("NomeProc"),      text("CPFProc"),          text("EnderProc"),
                text("TelefProc"),     text("CEPProc")};
    // Documento1 to Documento6 are yes/no marks and Fls1 to Fls6 are their sheet counts, appended
    // after the named fields and followed by the total TotFls.
    for (int n = 1; n <= 6; ++n)
        t.fields.push_back({QStringLiteral("Documento%1").arg(n), FieldKind::YesNo});
    for (int n = 1; n <= 6; ++n)
        t.fields.push_back(number(QStringLiteral("Fls%1").arg(n)));
    t.fields.push_back(number(QStringLiteral("TotFls")));
    t.fields.push_back(text("I6Outros"));
    t.fields.push_back(upper("Lugar"));
    t.fields.push_back(date("DataLocal"));
    t.fields.push_back(yesNo("Selecionaimp"));
    return t;
}

std::vector<PrintColumn> transferPrintColumns()
{
    const QString title = QStringLiteral("Título");
    // Prints the first 129 characters of Título under the title's own name, keeping a null title
    // null instead of turning it into empty text.
    PrintColumn cutTitle{title, PrintColumn::Kind::Computed, {title}};
    cutTitle.compute = [title](const db::RowImage& row) {
        const QVariant stored = row.value(title);
        return db::isNull(stored) ? QVariant() : QVariant(stored.toString().left(printedTitleLength));
    };
    // Set to 1 when the title runs past the printed box and to 0 otherwise, with a null title
    // counting as empty. A 130-character title prints 129 characters with continuatítulo 1; a
    // 129-character title prints whole with 0.
    PrintColumn titleCut{QStringLiteral("continuatítulo"), PrintColumn::Kind::Computed, {title}};
    titleCut.compute = [title](const db::RowImage& row) {
        return QVariant(storedString(row.value(title)).size() > printedTitleLength ? 1 : 0);
    };

    // Unlike the return-of-deadline columns, pedido and Patente print as their stored values (1 or
    // 0) and not as marks, and the deposit date is printed.
    std::vector<PrintColumn> columns{
        storedText("NumProcesso"),
        storedText("pedido"),
        storedText("Patente"),
        dateColumn(QStringLiteral("DataDepósito"), QStringLiteral("DataDepósito")),
        storedText("Nome"),
        storedText("Qualificação"),
        storedText("CNPJ"),
        blankJoined("Endereço", {"Endereço", "Cidade", "CEP", "UF", "País"}),
        storedText("Telefone"),
        storedText("Fax"),
        storedText("NomeCedente"),
        storedText("CNPJcedente"),
        blankJoined("EnderCedente", {"EnderCedente", "CidadeCedente", "CEPCedente", "UFCedente", "PaísCedente"}),
        storedText("TelefCedente"),
        storedText("faxCedente"),
        cutTitle,
        titleCut};
    for (const char* f : {"invenção", "certificadoadição", "modeloutilidade", "registrodesenho", "midi",
                          "transftitular", "alteranome", "alterasede"})
        columns.push_back(storedText(f));
    for (const char* f : {"NomeProc", "CPFProc", "EnderProc", "TelefProc", "CEPProc"})
        columns.push_back(storedText(f));
    for (int n = 1; n <= 6; ++n)
        columns.push_back(storedColumn(QStringLiteral("Documento%1").arg(n), QStringLiteral("Documento%1").arg(n)));
    // Each Fls count is given its Documento mark as the third argument, the same count-to-mark
    // pairing the general petition makes; TotFls gets no mark.
    for (int n = 1; n <= 6; ++n)
        columns.push_back(countTextColumn(QStringLiteral("Fls%1").arg(n), QStringLiteral("Fls%1").arg(n),
                                          QStringLiteral("Documento%1").arg(n)));
    columns.push_back(countTextColumn(QStringLiteral("TotFls"), QStringLiteral("TotFls")));
    columns.push_back(storedText("I6Outros"));
    columns.push_back(storedText("Lugar"));
    columns.push_back(dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")));
    return columns;
}

// Item 6 gives the mark field "i66" and item 35 gives "I635", the same prefix as the item's detail
// fields such as I66NumRPI and I635Outros.
QString generalPetitionMarkField(int n)
{
    // The last item's mark was named with a capital letter.
    return (n == 35 ? QStringLiteral("I6") : QStringLiteral("i6")) + QString::number(n);
}

QString generalPetitionCountField(int n)
{
    // Item 6 gives "fls66"; item 35 gives "fls635".
    return QStringLiteral("fls6") + QString::number(n);
}

RequestTable generalPetitionTable()
{
    RequestTable t;
    t.name = QStringLiteral("PedidoPetiçãoPatente");
    t.keyKind = KeyKind::Typed;
    t.keyField = QStringLiteral("NumProcesso");
    t.identityFields = {t.keyField};
    // Unlike the other two tables, patenteDesenho is not set here, so RequestTable's default
    // stands.
    t.fields = {text("NumProcesso"),  yesNo("pedido"),       yesNo("Patente"),   date("DataDepósito"),
                text("Nome"),         text("QualifTit"),     text("CNPJ"),       text("Endereço"),
                text("Cidade"),       text("UF"),            country("País"),    text("CEP"),
                text("Telefone"),     text("Fax"),           text("EmailTit"),   yesNo("AnexoDepositante"),
                text("Título"),       yesNo("AnexoTítulo"),  yesNo("invenção"),  yesNo("certificadoadição"),
                yesNo("modeloutilidade"), text("NomeProc"),  text("CPFProc"),    text("APIProc"),
                text("EnderProc"),    text("CEPProc"),       text("TelefProc"),  text("faxProc"),
                text("EmailProc"),    yesNo("ListSeq")};
    // Each item appends its mark and then its count, alternating: i61, fls61, i62, fls62, and so
    // on up to I635, fls635.
    for (int n = 1; n <= 35; ++n) {
        t.fields.push_back({generalPetitionMarkField(n), FieldKind::YesNo});
        t.fields.push_back(number(generalPetitionCountField(n)));
    }
    t.fields.push_back(number(QStringLiteral("TotFls")));
    // The item details come next: the RPI number and date of items 6, 7 and 13, the claims text of
    // item 10, the other documents of item 35, and the CD count.
    for (const RequestField& f : {text("I66NumRPI"), date("I66DataRPI"), text("I67NumRPI"), date("I67DataRPI"),
                                  text("I610Reivindica"), text("I613NumRPI"), date("I613DataRPI"),
                                  text("I635Outros"), number(QStringLiteral("NumCDs")), upper("Lugar"),
                                  date("DataLocal"), yesNo("Selecionaimp")})
        t.fields.push_back(f);
    return t;
}

std::vector<PrintColumn> generalPetitionPrintColumns()
{
    auto textCol = [](const char* header, const char* field) {
        return textColumn(QString::fromUtf8(header), QString::fromUtf8(field));
    };
    auto markCol = [](const char* header, const char* field) {
        return markColumn(QString::fromUtf8(header), QString::fromUtf8(field));
    };
    // Headers are the data file's names and often differ from the fields: NomeTit prints Nome,
    // CPFTit prints CNPJ, Nat1 to Nat3 print the three nature marks. EnderTit is an Address column
    // over street, city, UF and country; CEP prints separately as CEPTit.
    std::vector<PrintColumn> columns{
        textCol("NomeTit", "Nome"),
        textCol("QualifTit", "QualifTit"),
        textCol("CPFTit", "CNPJ"),
        {QStringLiteral("EnderTit"), PrintColumn::Kind::Address,
         {QStringLiteral("Endereço"), QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("País")}},
        textCol("CEPTit", "CEP"),
        textCol("TelTit", "Telefone"),
        textCol("FaxTit", "Fax"),
        textCol("EmailTit", "EmailTit"),
        markCol("AnexoDepositante", "AnexoDepositante"),
        markCol("Nat1", "invenção"),
        markCol("Nat2", "certificadoadição"),
        markCol("Nat3", "modeloutilidade"),
        textCol("NumProc", "NumProcesso"),
        dateColumn(QStringLiteral("DataProc"), QStringLiteral("DataDepósito")),
        textCol("Titulo", "Título"),
        markCol("AnexoTítulo", "AnexoTítulo")};
    // The attorney's columns come from the shared patentAttorneyColumns and are placed before
    // ListSeq and the items.
    const std::vector<PrintColumn> attorney = patentAttorneyColumns();
    columns.insert(columns.end(), attorney.begin(), attorney.end());
    columns.push_back(markCol("ListSeq", "ListSeq"));
    // Each item contributes its mark as Dn, its count as Fln, then any details the switch adds, so
    // an item's columns stay together in the file.
    for (int n = 1; n <= 35; ++n) {
        const QString item = QString::number(n);
        columns.push_back(markColumn(QStringLiteral("D") + item, generalPetitionMarkField(n)));
        // A sheet count goes out only beside its mark.
        columns.push_back(
            countColumn(QStringLiteral("Fl") + item, generalPetitionCountField(n), generalPetitionMarkField(n)));
        switch (n) {
        case 6:
        case 7:
        case 13: {
            // For item 6, this makes D6RPI from I66NumRPI and D6DataRPI from I66DataRPI.
            const QString prefix = QStringLiteral("I6") + item;
            columns.push_back(textColumn(QStringLiteral("D%1RPI").arg(n), prefix + QStringLiteral("NumRPI")));
            columns.push_back(dateColumn(QStringLiteral("D%1DataRPI").arg(n), prefix + QStringLiteral("DataRPI")));
            break;
        }
        case 10:
            columns.push_back(textCol("D10Reinv", "I610Reivindica"));
            break;
        case 17:
            // The CD count is printed after item 17 with no mark given, so it does not depend on
            // that item's mark.
            columns.push_back(countColumn(QStringLiteral("NumCDS"), QStringLiteral("NumCDs")));
            break;
        case 35:
            columns.push_back(textCol("D35Outros", "I635Outros"));
            break;
        default:
            break;
        }
    }
    columns.push_back(countColumn(QStringLiteral("TotFl"), QStringLiteral("TotFls")));
    columns.push_back(textCol("Local", "Lugar"));
    columns.push_back(dateColumn(QStringLiteral("DataLocal"), QStringLiteral("DataLocal")));
    return columns;
}

const std::vector<HolderCopy>& holderBlockCopies()
{
    // The street alone: the petitions take neither district nor qualification.
    static const std::vector<HolderCopy> copies{
        {"Nome_Cliente", "Nome"}, {"CGC", "CNPJ"},      {"Ender_sede", "Endereço"},
        {"Cidade_Sede", "Cidade"}, {"CEP_Sede", "CEP"}, {"UF_Sede", "UF"},
        {"pais_sede", "País"},     {"Telefone1", "Telefone"}, {"fax1", "Fax"}};
    return copies;
}

QString storedProcessNumber(const QString& typed)
{
    // Only the first two characters are upper-cased before the result is cut to 16. Example:
    // "pi1234567890123456" becomes "PI12345678901234". Input shorter than two characters is
    // upper-cased whole, and empty input stays empty.
    return (typed.left(2).toUpper() + typed.mid(2)).left(16);
}

// Only the ispatente filter is spliced into the SQL text, and only when patentsOnly is set; the
// prefix is passed as a bound parameter.
QString firstProcessStartingWith(db::Database& backEnd, const QString& prefix, bool patentsOnly)
{
    // The index on the number gives the first number at or after the prefix;
    // it begins with the prefix when any number does.
    QSqlQuery q = backEnd.query(QStringLiteral("SELECT num_patente_desenho FROM PatentesDesenhos "
                                               "WHERE num_patente_desenho >= ?%1 ORDER BY num_patente_desenho LIMIT 1")
                                    .arg(patentsOnly ? QStringLiteral(" AND ispatente <> 0") : QString()),
                                {prefix});
    if (!q.next())
        return {};
    const QString found = q.value(0).toString();
    // The next number in index order may not begin with the prefix; for prefix "PI9" followed by
    // "PP1…", empty is returned rather than the non-matching number.
    return found.startsWith(prefix, Qt::CaseInsensitive) ? found : QString();
}

std::optional<PatentProcess> patentProcess(db::Database& backEnd, const QString& number)
{
    // When several rows share the number, ordering by rowid returns the first one stored.
    QSqlQuery q = backEnd.query(QStringLiteral("SELECT data_depósito, Tipo_Patente, Código_Titular, Título "
                                               "FROM Patentes WHERE nat_número_patente = ? ORDER BY rowid LIMIT 1"),
                                {number});
    if (!q.next())
        return std::nullopt;
    PatentProcess p;
    p.deposit = fieldDate(q.value(0));
    // application is true only for the exact text "PED".
    p.application = q.value(1).toString() == QLatin1String("PED");
    // A null holder code becomes 0, the "no holder" value.
    p.holder = db::isNull(q.value(2)) ? 0 : q.value(2).toLongLong();
    p.title = storedString(q.value(3));
    return p;
}

} // namespace orv::inpi
