/*
 * Reads, checks and writes patent processes in the Patentes table, keeping the PatentesDesenhos
 * index row, the Histórico rows, the child rows and the agenda in step with each record.
 * editedFields, editedValues and patentFieldsOf map the fields to and from columns by position,
 * and every insert or update pairs the two lists in that order. readPatent and CarregaPatente keep
 * the row image and child rows as loaded, and savePatent and deletePatent refuse to write when
 * another station has changed them since. Certificates of addition take their validity and fee
 * base from the stored patent of their number, and certificatesFollow pushes those into the stored
 * certificate rows inside each writing transaction. The Refusal functions check the window's boxes
 * before any write is attempted.
 */
#include "registers/processes/PatentRecord.h"

#include "platform/db/Database.h"
#include "platform/db/KeyedAccess.h"
#include "platform/text/Dates.h"
#include "registers/processes/ChildRows.h"
#include "registers/processes/ProcessNumbers.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace orv::processes {

namespace {

const QString kPatents = QStringLiteral("Patentes");
// The number is bound first and the nature second, so every caller passes {number, nature} in that
// order.
const QString kRecordCriterion = QStringLiteral("número_patente = ? AND nat_patente = ?");

// The fields the window edits, in the order the record writer sets them.
QStringList editedFields()
{
    // Must stay in the same order as editedValues and patentFieldsOf, because insertRow and
    // updateIfUnchanged pair names with values by position: 34 named columns, followed by 18
    // payment columns.
    QStringList fields{QStringLiteral("Código_Cliente"),  QStringLiteral("CodPasta"),
                       QStringLiteral("Código_Titular"),  QStringLiteral("código_advogado"),
                       QStringLiteral("processo_desativo"), QStringLiteral("Tipo_Patente"),
                       QStringLiteral("patente_terceiro"), QStringLiteral("patente_estrangeira"),
                       QStringLiteral("Exame"),           QStringLiteral("Data_Cadastro"),
                       QStringLiteral("data_depósito"),   QStringLiteral("data_Concessão"),
                       QStringLiteral("data_vigência"),   QStringLiteral("data_publicação"),
                       QStringLiteral("Data_exame"),      QStringLiteral("Número_RPI"),
                       QStringLiteral("Data_RPI"),        QStringLiteral("Despacho_RPI"),
                       QStringLiteral("Situação"),        QStringLiteral("Providência"),
                       QStringLiteral("Data_Providência"), QStringLiteral("Data_Vig_Calc"),
                       QStringLiteral("Data_Exame_Calc"), QStringLiteral("PCT"),
                       QStringLiteral("Num_PCT"),         QStringLiteral("Num_WO"),
                       QStringLiteral("Data_Depósito_PCT"), QStringLiteral("Data_Publicação_PCT"),
                       QStringLiteral("Título"),          QStringLiteral("Resumo"),
                       QStringLiteral("Inventores"),      QStringLiteral("ClassNacional"),
                       QStringLiteral("Observações"),     QStringLiteral("Reivindicações")};
    // Adds DatPag3 to DatPag20, which map to payments[0] to payments[17].
    for (int n = 3; n <= 20; ++n)
        fields << QStringLiteral("DatPag%1").arg(n);
    return fields;
}

QStringList keyFields()
{
    return {QStringLiteral("nat_patente"), QStringLiteral("número_patente"), QStringLiteral("nat_número_patente")};
}

// A null code stays null. Any other value is stored as an integer, so a code that does not convert
// becomes 0.
QVariant codeOrNull(const QVariant& code)
{
    return db::isNull(code) ? QVariant() : QVariant(code.toLongLong());
}

// The values of editedFields(), as stored.
QVariantList editedValues(const PatentFields& f)
{
    // The first nine values follow the first nine names in editedFields. The date loop must then
    // produce exactly the six columns from Data_Cadastro to Data_exame, or every later value lands
    // on the wrong column.
    QVariantList v{codeOrNull(f.client),
                   db::textOrNull(f.folder),
                   codeOrNull(f.holder),
                   codeOrNull(f.office),
                   f.deactivated,
                   db::textOrNull(f.type),
                   f.thirdParty,
                   f.foreign,
                   f.examMarked};
    for (const QDate& d : f.dates)
        v << db::dateOrNull(d);
    // A blank RPI number is stored as null and digits as an integer, for example "0123" becomes
    // 123. validRpiNumber keeps the box to at most four digits.
    v << (f.rpiNumber.isEmpty() ? QVariant() : QVariant(f.rpiNumber.toInt())) << db::dateOrNull(f.rpiDate)
      << db::textOrNull(f.despachoRpi) << db::textOrNull(f.situacao) << db::textOrNull(f.providencia)
      << db::dateOrNull(f.dataProvidencia) << db::dateOrNull(f.vigCalc) << db::dateOrNull(f.examCalc) << f.pct
      << db::textOrNull(f.numPct) << db::textOrNull(f.numWo) << db::dateOrNull(f.pctFiling)
      << db::dateOrNull(f.pctPublication) << db::textOrNull(f.titulo) << db::textOrNull(f.resumo)
      << db::textOrNull(f.inventores) << db::textOrNull(f.classNacional) << db::textOrNull(f.observacoes)
      << db::textOrNull(f.reivindicacoes);
    // payments[0] to payments[17] fill DatPag3 to DatPag20, in the order editedFields lists them.
    for (const QDate& d : f.payments)
        v << db::dateOrNull(d);
    return v;
}

// Stored dates are read as ISO text.
QDate dateField(const db::RowImage& row, const QString& field)
{
    return text::fromIsoDate(row.value(field).toString());
}

QString textField(const db::RowImage& row, const QString& field)
{
    const QVariant v = row.value(field);
    // A null column reads as an empty string, so the window can show it as a blank box.
    return db::isNull(v) ? QString() : v.toString();
}

QVariant codeField(const db::RowImage& row, const QString& field)
{
    const QVariant v = row.value(field);
    return db::isNull(v) ? QVariant() : QVariant(v.toLongLong());
}

// Reverses editedValues and also reads the nature and number. Flag columns read through toBool, so
// a null flag reads as false.
PatentFields patentFieldsOf(const db::RowImage& row)
{
    // Index order matters: dates[1] is the filing date used for the index row and the fee base,
    // and dates[3] is the validity that certificates copy.
    static const char* const dateNames[] = {"Data_Cadastro",   "data_depósito",   "data_Concessão",
                                            "data_vigência",   "data_publicação", "Data_exame"};
    PatentFields f;
    f.nature = textField(row, QStringLiteral("nat_patente"));
    f.number = textField(row, QStringLiteral("número_patente"));
    f.client = codeField(row, QStringLiteral("Código_Cliente"));
    f.holder = codeField(row, QStringLiteral("Código_Titular"));
    f.office = codeField(row, QStringLiteral("código_advogado"));
    f.folder = textField(row, QStringLiteral("CodPasta"));
    f.deactivated = row.value(QStringLiteral("processo_desativo")).toBool();
    f.type = textField(row, QStringLiteral("Tipo_Patente"));
    f.thirdParty = row.value(QStringLiteral("patente_terceiro")).toBool();
    f.foreign = row.value(QStringLiteral("patente_estrangeira")).toBool();
    f.examMarked = row.value(QStringLiteral("Exame")).toBool();
    for (int i = 0; i < 6; ++i)
        f.dates[static_cast<size_t>(i)] = dateField(row, QString::fromUtf8(dateNames[i]));
    f.rpiNumber = textField(row, QStringLiteral("Número_RPI"));
    f.rpiDate = dateField(row, QStringLiteral("Data_RPI"));
    f.despachoRpi = textField(row, QStringLiteral("Despacho_RPI"));
    f.situacao = textField(row, QStringLiteral("Situação"));
    f.providencia = textField(row, QStringLiteral("Providência"));
    f.dataProvidencia = dateField(row, QStringLiteral("Data_Providência"));
    f.vigCalc = dateField(row, QStringLiteral("Data_Vig_Calc"));
    f.examCalc = dateField(row, QStringLiteral("Data_Exame_Calc"));
    f.pct = row.value(QStringLiteral("PCT")).toBool();
    f.numPct = textField(row, QStringLiteral("Num_PCT"));
    f.numWo = textField(row, QStringLiteral("Num_WO"));
    f.pctFiling = dateField(row, QStringLiteral("Data_Depósito_PCT"));
    f.pctPublication = dateField(row, QStringLiteral("Data_Publicação_PCT"));
    f.titulo = textField(row, QStringLiteral("Título"));
    f.resumo = textField(row, QStringLiteral("Resumo"));
    f.inventores = textField(row, QStringLiteral("Inventores"));
    f.classNacional = textField(row, QStringLiteral("ClassNacional"));
    f.observacoes = textField(row, QStringLiteral("Observações"));
    f.reivindicacoes = textField(row, QStringLiteral("Reivindicações"));
    for (int n = 3; n <= 20; ++n)
        f.payments[static_cast<size_t>(n - 3)] = dateField(row, QStringLiteral("DatPag%1").arg(n));
    return f;
}

// Reads the key and the edited columns together, so the returned image holds every column that
// updateIfUnchanged compares and rewrites at a save.
std::optional<db::RowImage> findRecord(db::Database& db, const QString& nature, const QString& number)
{
    return db::findRowImage(db, kPatents, kRecordCriterion, {number, nature}, keyFields() + editedFields());
}

// The index row's fields and values, which repeat the record's.
QStringList indexFields()
{
    // Paired by position with indexValues.
    return {QStringLiteral("num_patente_desenho"), QStringLiteral("ispatente"),
            QStringLiteral("isdesenho"),           QStringLiteral("CodPasta"),
            QStringLiteral("processo_desativo"),   QStringLiteral("Código_Cliente"),
            QStringLiteral("Exterior"),            QStringLiteral("Terceiro"),
            QStringLiteral("data_depósito")};
}

QVariantList indexValues(const PatentFields& f)
{
    // Marks the row as a patent's and not a design's. It repeats the folder, client and flags, and
    // takes its date from dates[1], the filing date.
    return {f.key(), true, false, db::textOrNull(f.folder), f.deactivated, codeOrNull(f.client),
            f.foreign, f.thirdParty, db::dateOrNull(f.dates[1])};
}

// fields and values must have the same length and order, because each value is bound to the
// placeholder at its position. Brackets quote names that hold accents or other characters SQL
// would not take bare.
void insertRow(db::Database& db, const QString& table, const QStringList& fields, const QVariantList& values)
{
    QStringList quoted, marks;
    for (const QString& field : fields) {
        quoted << u'[' + field + u']';
        marks << QStringLiteral("?");
    }
    // Table and field names are the register's own, never typed text.
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, quoted.join(u','), marks.join(u',')),
               values);
}

// Writes the index row of the process, found by `oldKey`, or adds it.
void writePatentIndexRow(db::Database& db, const QString& oldKey, const PatentFields& f)
{
    // The row is found by the old key and given the new one, so a renumbered process moves its
    // index row instead of leaving one behind.
    QStringList sets;
    for (const QString& field : indexFields())
        sets << u'[' + field + QStringLiteral("] = ?");
    QVariantList values = indexValues(f);
    values << oldKey;
    const int changed = db.execute(
        QStringLiteral("UPDATE PatentesDesenhos SET %1 WHERE num_patente_desenho = ?").arg(sets.join(u',')), values);
    // No row matched the old key, so one is added with the same values.
    if (changed == 0)
        insertRow(db, QStringLiteral("PatentesDesenhos"), indexFields(), indexValues(f));
}

// The MI and DI rule's cut-off: a later grant belongs to the design register.
const QDate kDesignCutOff(1997, 5, 15);

bool isMiOrDi(const QString& nature)
{
    return nature == QStringLiteral("MI") || nature == QStringLiteral("DI");
}

// The PCT box decides which filing date is required: "NÃO" needs the national filing date and
// "SIM" needs the PCT filing date. Any other text needs neither.
std::optional<Refusal> filingRefusal(const PatentBoxes& b)
{
    if (b.pct == QStringLiteral("NÃO") && b.filing.trimmed().isEmpty())
        return Refusal{QStringLiteral("Data de Depósito é obrigatória."), QStringLiteral("DataProc(1)")};
    if (b.pct == QStringLiteral("SIM") && b.pctFiling.trimmed().isEmpty())
        return Refusal{QStringLiteral("Data de Depósito PCT é obrigatória."), QStringLiteral("Data_Depósito_PCT")};
    return std::nullopt;
}

// The MI and DI rule; `grantWord` is how each action spells "Concessão"'s
// article in its later message.
std::optional<Refusal> designNatureRefusal(const PatentBoxes& b, const QString& grantWord)
{
    if (!isMiOrDi(b.nature))
        return std::nullopt;
    // A blank grant box gives an invalid date, which counts as no grant.
    const QDate grant = DataParaCampo(b.grant);
    if (!grant.isValid())
        return Refusal{QStringLiteral("Processos de Natureza MI ou DI sem Data de Concessão devem ser cadastrados "
                                      "como Desenho Industrial !"),
                       QStringLiteral("DataProc(2)")};
    if (grant > kDesignCutOff)
        return Refusal{QStringLiteral("Processos de Natureza MI ou DI com %1 de Concessão posterior a 15/05/1997 "
                                      "devem ser cadastrados como Desenho Industrial !")
                           .arg(grantWord),
                       QStringLiteral("DataProc(2)")};
    return std::nullopt;
}

// Applies only when the grant box is not blank. For example, a grant date with type "MU" is
// refused and the Tipo_Patente box is returned for focus.
std::optional<Refusal> patentGrantTypeRefusal(const PatentBoxes& b)
{
    if (!b.grant.trimmed().isEmpty() && b.type != QStringLiteral("PAT"))
        return Refusal{QStringLiteral("Se existe Data de Concessão, Tipo do Processo deve ser PAT"),
                       QStringLiteral("Tipo_Patente")};
    return std::nullopt;
}

std::optional<Refusal> patentNumberRefusal(const PatentBoxes& b)
{
    // Foreign processes skip the number format check altogether.
    if (b.foreign)
        return std::nullopt;
    // An empty warning means the number is accepted. Otherwise the warning text itself becomes the
    // refusal message.
    const QString warning = ValidaNumeroProcesso(Register::Patents, b.nature, b.number);
    if (warning.isEmpty())
        return std::nullopt;
    return Refusal{warning, QStringLiteral("Patente")};
}

// A certificate's rows count from its original as stored now, or from its
// own base as written once none is registered, whatever another station
// registered, moved or deleted since the window counted its grid.
PatentAgenda withStoredOriginal(db::Database& db, const PatentFields& fields, PatentAgenda agenda)
{
    // Only certificate natures are changed. The base is the stored original's fee base, or, when
    // no original is registered, one computed from the certificate's own PCT flag, PCT filing date
    // and filing date. Other natures keep the base the window gave.
    if (isCertificateNature(fields.nature))
        agenda.base = certificateFeeBase(db, fields.nature, fields.number)
                          .value_or(patentBaseDate(fields.pct, fields.pctFiling, fields.dates[1]));
    return agenda;
}

} // namespace

QString PatentFields::key() const
{
    // The composite key, stored as nat_número_patente and used as the index row's
    // num_patente_desenho and the Histórico key.
    return FormataChaveProcesso(nature, number);
}

QDate DataParaCampo(const QString& boxText)
{
    // Blank or whitespace-only text gives an invalid QDate. Other text is trimmed before parsing.
    return boxText.trimmed().isEmpty() ? QDate() : text::parseDate(boxText.trimmed());
}

bool validRpiNumber(const QString& text)
{
    // Accepts zero to four digits and nothing else: "", "7" and "1234" pass, while "12345" and
    // "12a" fail.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,4}$"));
    return digits.match(text).hasMatch();
}

bool isPatentNature(db::Database& db, const QString& nature)
{
    // An empty nature is rejected without a query. Otherwise the nature must be one the
    // QryNatPatente view lists.
    return !nature.isEmpty()
           && db.scalar(QStringLiteral("SELECT 1 FROM QryNatPatente WHERE Código_Natureza = ?"), {nature}).isValid();
}

std::optional<LoadedPatent> readPatent(db::Database& db, const QString& nature, const QString& number)
{
    // Either key part empty means there is nothing to look up, so no query is run.
    if (nature.isEmpty() || number.isEmpty())
        return std::nullopt;
    // The record and its child rows are read together, as one state.
    db::Transaction transaction(db);
    // When no record matches, the function returns before commit.
    std::optional<db::RowImage> row = findRecord(db, nature, number);
    if (!row)
        return std::nullopt;
    // The fields, the raw row image for later comparisons, and the child rows, which are filled in
    // next.
    LoadedPatent loaded{patentFieldsOf(*row), *row, {}};
    loaded.children = readChildImage(db, Register::Patents, loaded.fields.nature, loaded.fields.number);
    transaction.commit();
    return loaded;
}

std::optional<LoadedPatent> CarregaPatente(db::Database& db, const QString& nature, const QString& number)
{
    // The outer transaction covers both the record read and the child load, so the window starts
    // from one consistent state.
    db::Transaction transaction(db);
    std::optional<LoadedPatent> loaded = readPatent(db, nature, number);
    // The children image from readPatent is replaced by what loadChildRows returns for the same
    // process.
    if (loaded)
        loaded->children = loadChildRows(db, Register::Patents, loaded->fields.nature, loaded->fields.number);
    transaction.commit();
    return loaded;
}

bool patentUnchanged(db::Database& db, const LoadedPatent& loaded)
{
    // True only when both the stored record and its child rows still match what was loaded.
    return processUnchanged(db, loaded.row, Register::Patents, loaded.fields.nature, loaded.fields.number,
                            loaded.children);
}

std::optional<PatentFields> originalPatent(db::Database& db, const QString& number)
{
    // The original is the process of the same number under the nature OriginalNature.
    std::optional<LoadedPatent> loaded = readPatent(db, QString::fromLatin1(OriginalNature), number);
    if (!loaded)
        return std::nullopt;
    return loaded->fields;
}

QDate originalFeeBase(const PatentFields& original)
{
    // The fee base comes from the PCT flag, the PCT filing date and the national filing date
    // (dates[1]).
    return patentBaseDate(original.pct, original.pctFiling, original.dates[1]);
}

namespace {

// The patent (nature PI) that a certificate of addition adds to; nothing
// for another nature, or when that patent is not registered.
std::optional<PatentFields> originalOfCertificate(db::Database& db, const QString& nature, const QString& number)
{
    // Other natures never have an original, so nothing is read for them.
    if (!isCertificateNature(nature))
        return std::nullopt;
    return originalPatent(db, number);
}

// The fields as a process is stored: a certificate of addition's validity,
// typed and computed, is that of the patent it adds to, as stored at the
// moment of writing, whatever the window last read.
PatentFields asStored(db::Database& db, const PatentFields& fields)
{
    // For example, a certificate typed with validity 01/01/2030, whose original stores 10/10/2025,
    // is written with 10/10/2025 both as data_vigência and as Data_Vig_Calc. Without an original,
    // the typed dates stay as they are.
    PatentFields stored = fields;
    if (const std::optional<QDate> validity = certificateValidity(db, fields.nature, fields.number)) {
        stored.dates[3] = *validity;
        stored.vigCalc = *validity;
    }
    return stored;
}

// What the certificates of addition of the numbers a patent leaves and
// takes get from it, in the transaction that writes it (`before` as
// loaded, none for an inclusion; `after` as written, none for a deletion):
// the certificates of addition to it take its validity, and the stored
// rows of both numbers' certificates the windows their register now shows:
// those of the PI of their number or, once none is left, their own.
void certificatesFollow(db::Database& db, const PatentFields* before, const PatentFields* after)
{
    // Only a process of the original nature has certificates that follow it. For any other nature,
    // both pointers stay null and nothing here changes for that side.
    const PatentFields* left = before && isOriginalNature(before->nature) ? before : nullptr;
    const PatentFields* taken = after && isOriginalNature(after->nature) ? after : nullptr;
    // Returns the fee base of an original, or nothing when the pointer is null.
    const auto base = [](const PatentFields* original) {
        return original ? std::optional<QDate>(originalFeeBase(*original)) : std::nullopt;
    };
    // Only the patent being written passes on its validity. A number that is left keeps the
    // validity it last gave.
    if (taken)
        followOriginalValidity(db, taken->number, taken->dates[3]);
    // A number that differs only in case is the same number to the back-end.
    if (left && taken && left->number.compare(taken->number, Qt::CaseInsensitive) == 0) {
        // Same number before and after, so one call moves its certificates' rows from the old base
        // to the new one.
        followOriginalBase(db, taken->number, base(left), base(taken));
        return;
    }
    // The certificates of the number that was left go from the old patent's base to their own
    // base.
    if (left)
        followOriginalBase(db, left->number, base(left), std::nullopt);
    // The certificates of the newly taken number go from their own base to this patent's base.
    if (taken)
        followOriginalBase(db, taken->number, std::nullopt, base(taken));
}

} // namespace

// Nothing when the nature is not a certificate's or no original is stored. Otherwise the
// original's base, computed as in originalFeeBase.
std::optional<QDate> certificateFeeBase(db::Database& db, const QString& nature, const QString& number)
{
    const std::optional<PatentFields> original = originalOfCertificate(db, nature, number);
    if (!original)
        return std::nullopt;
    return originalFeeBase(*original);
}

std::optional<QDate> certificateValidity(db::Database& db, const QString& nature, const QString& number)
{
    const std::optional<PatentFields> original = originalOfCertificate(db, nature, number);
    if (!original)
        return std::nullopt;
    // Can be an invalid date when the original has no validity. followOriginalValidity then stores
    // null.
    return original->dates[3];
}

void followOriginalValidity(db::Database& db, const QString& number, const QDate& validity)
{
    // The computed validity, which the certificate's register offers at a
    // save, follows too: were the patent deleted later, no older date is
    // offered. Only the rows that differ change, so a station holding a
    // certificate already right is not told it changed.
    const QVariant date = db::dateOrNull(validity);
    // IS NOT compares nulls as values, so a null stored date against a new date counts as
    // different, and two nulls count as equal. Bind order: the date twice, the number, then the
    // date twice more.
    db.execute(QStringLiteral("UPDATE Patentes SET data_vigência = ?, Data_Vig_Calc = ? WHERE número_patente = ? "
                              "AND %1 AND (data_vigência IS NOT ? OR Data_Vig_Calc IS NOT ?)")
                   .arg(certificateNatureSql(QStringLiteral("nat_patente"))),
               {date, date, number, date, date});
}

CertificateStart startCertificate(const PatentFields& certificate, const PatentFields& original, bool copyAll)
{
    // The validity and computed validity always come from the original, and the fee base always
    // does too. With copyAll false, everything else stays as the certificate's.
    CertificateStart start;
    PatentFields& f = start.fields;
    f = certificate;
    f.dates[3] = original.dates[3];
    f.vigCalc = original.dates[3];
    start.feeBase = originalFeeBase(original);
    if (!copyAll)
        return start;
    // copyAll also copies folder, parties, flags, descriptive texts and payments. Nature, number,
    // the other dates, RPI and situation fields, and PCT numbers and dates stay the certificate's
    // own.
    f.folder = original.folder;
    f.client = original.client;
    f.holder = original.holder;
    f.office = original.office;
    f.deactivated = original.deactivated;
    f.type = original.type;
    f.thirdParty = original.thirdParty;
    f.foreign = original.foreign;
    f.pct = original.pct;
    f.titulo = original.titulo;
    f.resumo = original.resumo;
    f.inventores = original.inventores;
    f.classNacional = original.classNacional;
    f.observacoes = original.observacoes;
    f.reivindicacoes = original.reivindicacoes;
    f.payments = original.payments;
    return start;
}

NumberCheck checkNumberFree(db::Database& db, const QString& nature, const QString& number)
{
    // Only the earliest index row for the key decides the answer, even if several exist.
    QSqlQuery index = db.query(QStringLiteral("SELECT ispatente, isdesenho FROM PatentesDesenhos "
                                              "WHERE num_patente_desenho = ? ORDER BY rowid LIMIT 1"),
                               {FormataChaveProcesso(nature, number)});
    if (index.next()) {
        // A row that is neither a patent's nor a design's is a contract's
        // or a program's.
        if (index.value(0).toBool())
            return NumberCheck::IndexedAsPatent;
        return index.value(1).toBool() ? NumberCheck::IndexedAsDesign : NumberCheck::IndexedAsContract;
    }
    // A record with no index row still occupies the number.
    if (db.scalar(QStringLiteral("SELECT 1 FROM Patentes WHERE ") + kRecordCriterion, {number, nature}).isValid())
        return NumberCheck::InPatents;
    return NumberCheck::Free;
}

NumberCheck includePatent(db::Database& db, const PatentFields& fields, const RegistrationEntry& registration,
                          const PatentAgenda& agenda)
{
    // The nature is checked before the transaction opens, so an unknown nature writes nothing.
    if (!isPatentNature(db, fields.nature))
        return NumberCheck::UnknownNature;
    db::Transaction transaction(db);
    const NumberCheck check = checkNumberFree(db, fields.nature, fields.number);
    // Returning without commit leaves nothing written.
    if (check != NumberCheck::Free)
        return check;
    // Key values come first, then the edited values, matching keyFields() + editedFields(). A
    // certificate's validity is replaced by its original's before writing.
    QVariantList values{fields.nature, fields.number, fields.key()};
    values += editedValues(asStored(db, fields));
    insertRow(db, kPatents, keyFields() + editedFields(), values);
    // The index row gets the fields as typed. Its columns include no validity, so asStored would
    // make no difference there.
    insertRow(db, QStringLiteral("PatentesDesenhos"), indexFields(), indexValues(fields));
    saveChildRows(db, Register::Patents, fields.nature, fields.number);
    GravaHistoricoCadastro(db, registration);
    // The agenda is created in the same transaction, with a certificate's base taken from its
    // stored original.
    GeraAgendaPatente(db, AgendaMode::Create, withStoredOriginal(db, fields, agenda));
    certificatesFollow(db, nullptr, &fields);
    transaction.commit();
    return NumberCheck::Free;
}

PatentSaveOutcome savePatent(db::Database& db, const LoadedPatent& loaded, const PatentFields& fields,
                       const std::optional<PatentAgenda>& agenda)
{
    const PatentFields& old = loaded.fields;
    const QString oldKey = old.key();
    const QString newKey = fields.key();
    // The comparison is case-sensitive, so a change of case alone still counts as renumbering for
    // the lock, the history and the child rows.
    const bool renumbered = fields.nature != old.nature || fields.number != old.number;
    // Checked before any transaction opens, so a locked number is never looked up or written.
    if (renumbered && !numberMayChange(old.number))
        return {PatentSaveResult::NumberLocked, NumberCheck::Free};

    db::Transaction transaction(db);
    // A number that differs from the stored one only in case is the same
    // process's own number: it is not looked up as another's.
    if (renumbered && newKey.compare(oldKey, Qt::CaseInsensitive) != 0) {
        const NumberCheck check = checkNumberFree(db, fields.nature, fields.number);
        if (check != NumberCheck::Free)
            return {PatentSaveResult::NumberTaken, check};
    }
    // The child rows are rewritten whole from this station's scratch rows:
    // only over the rows it loaded, never over another station's.
    if (!childRowsUnchanged(db, Register::Patents, old.nature, old.number, loaded.children))
        return {PatentSaveResult::RowChanged, NumberCheck::Free};
    QVariantList values{fields.nature, fields.number, newKey};
    values += editedValues(asStored(db, fields));
    // The record is updated only if it still matches the loaded image. Otherwise the save ends
    // with nothing written.
    if (!db::updateIfUnchanged(db, loaded.row, keyFields() + editedFields(), values))
        return {PatentSaveResult::RowChanged, NumberCheck::Free};
    // The index row is written under the old key, so it is found even when the key changes.
    writePatentIndexRow(db, oldKey, fields);
    if (renumbered) {
        // The history rows, and the agenda rows kept with them, move to the new key and new key
        // parts.
        db.execute(QStringLiteral("UPDATE Histórico SET nat_número_patente = ?, número_patente = ?, nat_patente = ? "
                                  "WHERE nat_número_patente = ?"),
                   {newKey, fields.number, fields.nature, oldKey});
        // Runs before saveChildRows. For a change of case only, which the back-end treats as the
        // same number, the rows about to be saved are therefore not removed.
        deleteChildRows(db, Register::Patents, old.nature, old.number);
    }
    saveChildRows(db, Register::Patents, fields.nature, fields.number);
    // The agenda is written only when the caller passes one.
    if (agenda)
        GeraAgendaPatente(db, AgendaMode::CreateOrUpdate, withStoredOriginal(db, fields, *agenda));
    // The certificates added to this patent hold its validity and pay in its windows:
    // their stored rows follow, whatever the answer about its own rows, and
    // those of a number it leaves pay in their own.
    certificatesFollow(db, &old, &fields);
    transaction.commit();
    return {PatentSaveResult::Saved, NumberCheck::Free};
}

bool deletePatent(db::Database& db, const LoadedPatent& loaded)
{
    const PatentFields& f = loaded.fields;
    const QString key = f.key();
    db::Transaction transaction(db);
    // The child rows are compared first. If they or the record no longer match what was loaded,
    // nothing is deleted and false is returned.
    if (!childRowsUnchanged(db, Register::Patents, f.nature, f.number, loaded.children)
        || !db::deleteIfUnchanged(db, loaded.row))
        return false;
    db.execute(QStringLiteral("DELETE FROM PatentesDesenhos WHERE num_patente_desenho = ?"), {key});
    deleteChildRows(db, Register::Patents, f.nature, f.number);
    // The agenda rows go with the history rows: nothing is left for the
    // agenda's own clean-up to remove.
    db.execute(QStringLiteral("DELETE FROM Histórico WHERE nat_número_patente = ?"), {key});
    // Its certificates keep the validity it gave them and pay in their own windows.
    certificatesFollow(db, &f, nullptr);
    transaction.commit();
    return true;
}

// The checks run in this order, and the first failure wins: number, client, number format, filing
// date, then grant type. The MI and DI rule is left to includeNatureRefusal.
std::optional<Refusal> includeRefusal(const PatentBoxes& b)
{
    if (b.number.isEmpty())
        return Refusal{QStringLiteral("Número do Processo de Patente é obrigatório."), QStringLiteral("Patente")};
    if (b.client.isEmpty())
        return Refusal{QStringLiteral("Nome do Cliente é obrigatório."), QStringLiteral("Cliente")};
    if (auto r = patentNumberRefusal(b))
        return r;
    if (auto r = filingRefusal(b))
        return r;
    return patentGrantTypeRefusal(b);
}

std::optional<Refusal> includeNatureRefusal(const PatentBoxes& b)
{
    // Passes the capitalised word for the inclusion message.
    return designNatureRefusal(b, QStringLiteral("Data"));
}

std::optional<Refusal> saveRefusal(const PatentBoxes& b)
{
    // An empty selection means no process is loaded, so the save is refused and the user is
    // pointed to inclusion.
    if (b.selected.isEmpty())
        return Refusal{QStringLiteral("Isto é uma inclusão? Caso positivo, use botão Incluir."),
                       QStringLiteral("Selec_Patente")};
    // A number typed over a loaded one is refused unless numberMayChange allows changing it.
    if (b.number != b.selected && !numberMayChange(b.selected))
        return Refusal{QStringLiteral("Número do Processo não pode ser alterado!"), QStringLiteral("Patente")};
    if (b.client.isEmpty())
        return Refusal{QStringLiteral("Nome do Cliente não pode ficar em branco!"), QStringLiteral("Cliente")};
    if (b.type.isEmpty())
        return Refusal{QStringLiteral("Tipo do Processo não pode ficar em branco!"), QStringLiteral("Tipo_Patente")};
    if (auto r = filingRefusal(b))
        return r;
    // MI and DI get the design rule instead of the grant type rule. The number check runs last for
    // every nature.
    if (isMiOrDi(b.nature)) {
        if (auto r = designNatureRefusal(b, QStringLiteral("data")))
            return r;
    } else if (auto r = patentGrantTypeRefusal(b)) {
        return r;
    }
    return patentNumberRefusal(b);
}

ComputedDate computedDateAction(const QString& typed, const QString& computed, bool ask)
{
    // Examples: computed blank gives Keep; typed blank gives Take; typed 01/02/2030 against
    // computed 01/03/2030 gives Ask when ask is true and Keep otherwise; equal dates give Keep.
    const QDate calc = DataParaCampo(computed);
    if (!calc.isValid())
        return ComputedDate::Keep;
    if (typed.trimmed().isEmpty())
        return ComputedDate::Take;
    if (DataParaCampo(typed) != calc && ask)
        return ComputedDate::Ask;
    return ComputedDate::Keep;
}

std::optional<TypedNumber> patentOfKey(db::Database& db, const QString& key)
{
    // Turns a composite key back into nature and number through the stored row, taking the first
    // match when several exist.
    QSqlQuery q = db.query(
        QStringLiteral("SELECT nat_patente, número_patente FROM Patentes WHERE nat_número_patente = ? LIMIT 1"), {key});
    if (!q.next())
        return std::nullopt;
    return TypedNumber{q.value(0).toString(), q.value(1).toString()};
}

QString patentSelectorQuery()
{
    // Binds the nature and lists that nature's numbers in ascending order.
    return QStringLiteral(
        "SELECT Número_Patente, Nat_Patente FROM QryPatentes WHERE Nat_Patente = ? ORDER BY Número_Patente");
}

QString patentTypeAheadQuery()
{
    // Binds the nature and the typed text, and returns the first number that sorts at or after it:
    // the first number that starts with the typed prefix, or else the next one in order.
    return QStringLiteral("SELECT número_patente AS Número_Patente, nat_patente AS Nat_Patente FROM Patentes "
                          "WHERE nat_patente = ? AND número_patente >= ? ORDER BY número_patente LIMIT 1");
}

QString neighbourPatent(db::Database& db, const QString& nature, const QString& number, bool forward)
{
    // Empty input gives an empty result without a query. An empty result also means there is no
    // neighbour in that direction.
    if (nature.isEmpty() || number.isEmpty())
        return {};
    // The view's number identifies the row within a nature, so the step
    // needs no rowid and works when the current process was just deleted.
    const db::KeyedList list{QStringLiteral("QryPatentes"), {QStringLiteral("Número_Patente")},
                             QStringLiteral("Nat_Patente = ?"), {nature}, {QStringLiteral("Número_Patente")}};
    // The current position needs only the number, since the list is ordered and keyed on it within
    // the nature.
    db::RowImage current;
    current.table = list.source;
    current.fields = QStringList{QStringLiteral("Número_Patente")};
    current.values = QVariantList{number};
    const std::optional<db::RowImage> next =
        db::stepRow(db, list, current, forward ? db::Step::Next : db::Step::Previous);
    // Returns the neighbour's number, or an empty string when stepRow finds no row.
    return next ? next->value(QStringLiteral("Número_Patente")).toString() : QString();
}

} // namespace orv::processes
