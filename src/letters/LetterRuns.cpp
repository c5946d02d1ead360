/*
 * Runs the two letter batches: dispatch letters from the published-process flags and payment
 * letters from history rows. It also supplies the lookups their windows use. Each run first
 * collects the flagged rows, then, inside one transaction, empties its output table and writes one
 * table row plus one data-file record per item. After that it clears the flags, writes the
 * tab-separated merge file and commits. A progress callback returning false throws RunCancelled
 * mid-run. writeMark changes a single flag only if it still holds the value the caller saw.
 */
#include "letters/LetterRuns.h"

#include "agenda/Agenda.h"
#include "platform/db/Database.h"
#include "platform/text/Dates.h"
#include "platform/text/FieldText.h"
#include "platform/word/MergeDataFile.h"
#include "registers/processes/History.h"

#include <QHash>
#include <QSqlQuery>

#include <optional>

namespace orv::letters {

namespace {

QString textOf(const QVariant& v)
{
    // A null column becomes an empty string instead of whatever ordinaryText would make of it.
    return v.isNull() ? QString() : ordinaryText(v);
}

// A compare-and-set. A missing row, or a stored value that differs from expected, gives Changed
// with nothing written. For example, with expected "S" and value "N", a stored "S" becomes "N"
// (Written), while a stored "N" gives Changed. AlreadySo is reachable only when expected equals
// value.
MarkWrite writeMark(db::Database& db, const QString& table, const QString& field, qint64 codigo,
                    const QString& expected, const QString& value)
{
    db::Transaction t(db);
    QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE Codigo = ?").arg(field, table), {codigo});
    if (!q.next())
        return MarkWrite::Changed;
    const QString now = textOf(q.value(0));
    // Frees the SELECT's result before the UPDATE runs on the same connection.
    q.finish();
    if (now != expected)
        return MarkWrite::Changed;
    if (now == value)
        return MarkWrite::AlreadySo;
    db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Codigo = ?").arg(table, field), {value, codigo});
    t.commit();
    return MarkWrite::Written;
}

// A process's register row, whichever register holds it.
struct ProcessRow {
    // found is false when the index names the process but the chosen register has no row for it.
    bool found = false;
    QVariant client, holder;
    // exam comes only from Patentes and is always null for an industrial design, since its CASE
    // has no ELSE.
    QVariant filed, granted, validity, published, exam;
    QString título;
    bool deactivated = false;
};

// One query joins the index to both registers and, through ispatente, picks each column from the
// register that holds the process.
ProcessRow processRow(db::Database& db, const QString& key)
{
    ProcessRow r;
    QSqlQuery q = db.query(
        QStringLiteral("SELECT CASE WHEN pd.ispatente THEN p.rowid ELSE di.rowid END, "
                       "CASE WHEN pd.ispatente THEN p.Código_Cliente ELSE di.Código_Cliente END, "
                       "CASE WHEN pd.ispatente THEN p.Código_Titular ELSE di.Código_Titular END, "
                       "CASE WHEN pd.ispatente THEN p.data_depósito ELSE di.data_depósito END, "
                       "CASE WHEN pd.ispatente THEN p.data_Concessão ELSE di.data_Concessão END, "
                       "CASE WHEN pd.ispatente THEN p.data_vigência ELSE di.data_vigência END, "
                       "CASE WHEN pd.ispatente THEN p.data_publicação ELSE di.data_publicação END, "
                       "CASE WHEN pd.ispatente THEN p.Data_exame END, "
                       "CASE WHEN pd.ispatente THEN p.Título ELSE di.Título END, "
                       "CASE WHEN pd.ispatente THEN p.processo_desativo ELSE di.processo_desativo END "
                       "FROM PatentesDesenhos pd "
                       "LEFT JOIN Patentes p ON pd.ispatente AND p.Nat_Número_Patente = pd.Num_Patente_Desenho "
                       "LEFT JOIN DesenhoIndustrial di ON NOT pd.ispatente "
                       "AND di.Nat_Número_Desenho = pd.Num_Patente_Desenho "
                       "WHERE pd.Num_Patente_Desenho = ? LIMIT 1"),
        {key});
    // Column 0 is the chosen register's rowid. A null rowid means the join found no register row,
    // so r stays not found.
    if (!q.next() || q.value(0).isNull())
        return r;
    r.found = true;
    r.client = q.value(1);
    r.holder = q.value(2);
    r.filed = q.value(3);
    r.granted = q.value(4);
    r.validity = q.value(5);
    r.published = q.value(6);
    r.exam = q.value(7);
    r.título = textOf(q.value(8));
    r.deactivated = q.value(9).toInt() != 0;
    return r;
}

qint64 partyCode(const QVariant& v)
{
    // Callers treat zero or less as "no party", so a null code and a zero code behave the same.
    return v.isNull() ? 0 : v.toLongLong();
}

// The client's name and correspondence data: name, contact, street,
// district, city, state, postal code, country; nothing when not found.
std::optional<QStringList> clientMail(db::Database& db, qint64 code)
{
    // A code of zero or less is not looked up at all.
    if (code <= 0)
        return std::nullopt;
    QSqlQuery q = db.query(QStringLiteral("SELECT Nome_Cliente, Contato1, Ender_Corresp, Bairro_Corresp, "
                                          "Cidade_Corresp, UF_Corresp, CEP_Corresp, Pais_Corresp "
                                          "FROM Clientes WHERE Código_Cliente = ? LIMIT 1"),
                           {code});
    if (!q.next())
        return std::nullopt;
    QStringList mail;
    // The eight columns are taken in SELECT order. Callers index mail[0] as the client's name.
    for (int i = 0; i < 8; ++i)
        mail << textOf(q.value(i));
    return mail;
}

// field is pasted into the SQL, so it must be a column name of Clientes; this file passes only
// Código_Cliente or Código_Titular.
QString nameByCode(db::Database& db, const char* field, qint64 code)
{
    if (code <= 0)
        return {};
    return textOf(db.scalar(
        QStringLiteral("SELECT Nome_Cliente FROM Clientes WHERE %1 = ? LIMIT 1").arg(QString::fromUtf8(field)),
        {code}));
}

// The holder's name: the client's own when the codes agree.
QString holderName(db::Database& db, qint64 holder, qint64 client, const QString& clientName)
{
    // For example, holder 12 with client 12 reuses the client's name without a query, and holder 0
    // gives an empty name.
    if (holder <= 0)
        return {};
    if (holder == client)
        return clientName;
    return nameByCode(db, "Código_Titular", holder);
}

QVariant nullIfEmpty(const QString& s)
{
    // Lets an empty formatted date be stored as NULL instead of "".
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QString placeholders(int n)
{
    // For example, n = 3 gives "?, ?, ?", and n = 0 gives an empty string.
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

MarkWrite writeDispatchFlag(db::Database& db, qint64 codigo, const QString& expected, const QString& flag)
{
    return writeMark(db, QStringLiteral("ProcessosPublicados"), QStringLiteral("emite_carta"), codigo, expected, flag);
}

MarkWrite writePaymentMark(db::Database& db, qint64 codigo, const QString& expected, const QString& mark)
{
    return writeMark(db, QStringLiteral("Histórico"), QStringLiteral("cartapagamento"), codigo, expected, mark);
}

namespace {

// Before each letter of a run: a run the user stopped ends here, its
// transaction rolled back.
void tellLetter(const RunProgress& progress, int letter, int letters)
{
    // An empty callback never cancels. letter counts from 1, so the first call is (1, total).
    if (progress && !progress(letter, letters))
        throw RunCancelled();
}

} // namespace

// ---- dispatch letters -------------------------------------------------------

QString dispatchListSql()
{
    // The caller binds the issue number to num_rpi.
    return QStringLiteral("SELECT * FROM QryCartasDespacho WHERE num_rpi = ?");
}

QString issueNumberText(const QString& typed)
{
    // The value TextToNumberOrZero yields is turned into an int and padded with zeros to at least
    // four digits. For example, 37 gives "0037", and 12345 stays "12345".
    const int n = TextToNumberOrZero(typed).toInt();
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString lastIssueNumber(db::Database& db)
{
    // Reads the first Revista row by rowid and drops its first character. An empty or null value
    // gives an empty string.
    return textOf(db.scalar(QStringLiteral("SELECT NumRevista FROM Revista ORDER BY rowid LIMIT 1"))).mid(1);
}

// The names are filled only when the process has a register row. The history fields come from the
// earliest matching row for this process, issue and dispatch code, and stay empty or invalid
// without one.
DispatchDetails dispatchDetails(db::Database& db, const QString& processo, const QVariant& rpi,
                                const QString& despacho)
{
    DispatchDetails d;
    const ProcessRow p = processRow(db, processo);
    if (p.found) {
        d.clientName = nameByCode(db, "Código_Cliente", partyCode(p.client));
        d.holderName = nameByCode(db, "Código_Titular", partyCode(p.holder));
    }
    QSqlQuery h = db.query(QStringLiteral("SELECT Providência, Data_Providência, complemento_despacho FROM Histórico "
                                          "WHERE nat_número_patente = ? AND Número_RPI = ? AND código_despacho = ? "
                                          "ORDER BY rowid LIMIT 1"),
                           {processo, rpi, despacho});
    if (h.next()) {
        d.providência = textOf(h.value(0));
        d.prazo = h.value(1);
        d.publicação = textOf(h.value(2));
    }
    return d;
}

QStringList dispatchLettersHeader()
{
    // These are the 16 data-file columns in the order runDispatchLetters builds each record: eight
    // mail fields, then process, issue, issue date, dispatch, description, complement, title and
    // filing date.
    return {QStringLiteral("Nome_Cliente"), QStringLiteral("Contato1"),         QStringLiteral("Endereço"),
            QStringLiteral("Bairro"),       QStringLiteral("Cidade"),           QStringLiteral("UF"),
            QStringLiteral("CEP"),          QStringLiteral("País"),             QStringLiteral("Número_Processo"),
            QStringLiteral("NumRPI"),       QStringLiteral("DataRPI"),          QStringLiteral("Despacho"),
            QStringLiteral("Descrição_Despacho"), QStringLiteral("Publicação"), QStringLiteral("Título"),
            QStringLiteral("Data_Depósito")};
}

// Reads every row of QryCartasDespacho but writes letters only for those flagged "S".
RunResult runDispatchLetters(db::Database& db, int issueNumber, const QDate& today, const QString& dataFilePath,
                             const RunProgress& progress)
{
    RunResult result;
    db::Transaction t(db);
    struct Published {
        QString processo, despacho, publicação;
        QVariant rpi, dataRpi, client;
    };
    std::vector<Published> flagged;
    // any tells an empty query (result returned untouched) from rows with nothing flagged
    // (NoneFlagged).
    bool any = false;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT num_processo, num_rpi, Data_RPI, Despacho, complemento, "
                                              "Código_Cliente, emite_carta FROM QryCartasDespacho"));
        while (q.next()) {
            any = true;
            // Only exactly "S" counts; "s", "N" or null are skipped.
            if (q.value(6).toString() != u"S")
                continue;
            flagged.push_back({textOf(q.value(0)), textOf(q.value(3)), textOf(q.value(4)), q.value(1), q.value(2),
                               q.value(5)});
        }
    }
    if (!any)
        return result;
    if (flagged.empty()) {
        result.status = RunStatus::NoneFlagged;
        return result;
    }

    // The previous run's rows are deleted inside the same transaction as the new ones.
    db.execute(QStringLiteral("DELETE FROM CartasDespacho"));
    const QString insert =
        QStringLiteral("INSERT INTO CartasDespacho (Nome_Cliente, Contato1, Endereço, Bairro, Cidade, UF, CEP, Pais, "
                       "data_depósito, Título, nome_titular, Número_Processo, NumRPI, DataRPI, Despacho, "
                       "descrição_despacho, Publicação) VALUES (%1)")
            .arg(placeholders(17));
    std::vector<QStringList> records;
    QHash<QString, QString> descriptions;
    for (const Published& item : flagged) {
        tellLetter(progress, int(records.size()) + 1, int(flagged.size()));
        const qint64 client = partyCode(item.client);
        // A missing client gives eight empty strings, so mail[0] and the loops below always have
        // eight entries.
        const QStringList mail = clientMail(db, client).value_or(QStringList(8, QString()));
        const ProcessRow p = processRow(db, item.processo);
        const QString filed = p.found ? FormatDateText(p.filed) : QString();
        const QString titular = holderName(db, p.found ? partyCode(p.holder) : 0, client, mail[0]);
        // Caches descriptions per dispatch code, so each distinct code costs one Despachos lookup
        // per run.
        auto described = descriptions.find(item.despacho);
        if (described == descriptions.end())
            described = descriptions.insert(
                item.despacho, textOf(db.scalar(QStringLiteral("SELECT descrição_despacho FROM Despachos "
                                                               "WHERE Código_Despacho = ? LIMIT 1"),
                                                {item.despacho})));
        const QString rpi = textOf(item.rpi);
        const QString dataRpi = FormatDateText(item.dataRpi);
        QVariantList values;
        for (const QString& m : mail)
            values << m;
        // With the eight mail values these make the INSERT's 17 columns. The titular goes to the
        // table but not to the data file.
        values << filed << p.título << titular << item.processo << rpi << dataRpi << item.despacho << *described
               << item.publicação;
        db.execute(insert, values);

        QStringList record;
        for (const QString& m : mail)
            record << EscapeMergeText(m);
        // The issue number, its date and the filing date are added unescaped, already in text
        // form.
        record << EscapeMergeText(item.processo) << rpi << dataRpi << EscapeMergeText(item.despacho)
               << EscapeMergeText(*described) << EscapeMergeText(item.publicação) << EscapeMergeText(p.título)
               << filed;
        records.push_back(record);
    }
    // Clears the flags and stamps the emission date only for rows of issueNumber still marked "S".
    db.execute(QStringLiteral("UPDATE ProcessosPublicados SET emite_carta = 'N', carta_emitida = 'S', "
                              "data_emitida = ? WHERE num_rpi = ? AND emite_carta = 'S'"),
               {today, issueNumber});
    // Written before the commit, so the file holds exactly the records of the rows being
    // committed.
    word::writeMergeDataFile(dataFilePath, word::Separator::Tab, dispatchLettersHeader(), records);
    t.commit();
    result.status = RunStatus::Generated;
    result.letters = int(records.size());
    return result;
}

// ---- payment letters --------------------------------------------------------

namespace {

// A statement over the payment rows of the period: `head` and `tail` around
// the condition that picks them, `headParams` the values of `head`.
PaymentList overPaymentRows(const QDate& from, const QDate& to, const QString& head, const QVariantList& headParams,
                            const QString& tail = {})
{
    // The statement is codes.with, a space, head, codes.codeIn and tail. The parameters follow the
    // same order (withParams, headParams, codeParams) so they line up with the placeholders in the
    // text.
    const agenda::ShownCodes codes = agenda::shownPaymentCodes(from, to);
    PaymentList statement{codes.with + u' ' + head + codes.codeIn + tail, codes.withParams};
    statement.params << headParams << codes.codeParams;
    return statement;
}

} // namespace

PaymentList paymentList(const QDate& from, const QDate& to)
{
    // Returns SQL and parameters for the window to run, with rows ordered by Codigo.
    return overPaymentRows(from, to, QStringLiteral("SELECT * FROM Histórico WHERE "), {},
                           QStringLiteral(" ORDER BY Codigo"));
}

// Sets mark on every payment row of the period whatever its current value, in one statement and
// without a transaction.
void setPaymentMarks(db::Database& db, const QDate& from, const QDate& to, const QString& mark)
{
    const PaymentList update =
        overPaymentRows(from, to, QStringLiteral("UPDATE Histórico SET cartapagamento = ? WHERE "), {mark});
    db.execute(update.sql, update.params);
}

ShownPayments::ShownPayments(db::Database& db) : m_db(db) {}

processes::StoredFeeRow ShownPayments::row(const QString& processo, const processes::StoredFeeRow& stored)
{
    // The fee basis is cached per process for this object's life, so one run reads each process's
    // basis once. A process without one uses a default FeeBasis.
    auto basis = m_bases.find(processo);
    if (basis == m_bases.end())
        basis = m_bases.insert(processo, processes::storedFeeBasis(m_db, processo).value_or(processes::FeeBasis()));
    return processes::shownFeeRow(stored, *basis);
}

// Rewrites the due date and text of one result row in place. Columns are found by case-insensitive
// name.
void ShownPayments::complete(const QStringList& fields, QVariantList& values)
{
    const auto column = [&fields](const char* name) {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i].compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    const int date = column("Data_Providência");
    const int text = column("Providência");
    const int type = column("tipo_histórico");
    const int processo = column("nat_número_patente");
    // If any of the four columns is missing or beyond the row's values, the row is left untouched.
    if (date < 0 || text < 0 || type < 0 || processo < 0 || date >= values.size() || text >= values.size()
        || type >= values.size() || processo >= values.size())
        return;
    const QDate stored = fieldDate(values[date]);
    // An invalid stored date leaves the row as stored.
    if (!stored.isValid())
        return;
    const processes::StoredFeeRow shown =
        row(textOf(values[processo]), {values[type].toInt(), stored, textOf(values[text])});
    values[date] = shown.date;
    // A null Providência stays null and is not replaced by the computed text.
    if (!values[text].isNull())
        values[text] = shown.providencia;
}

PaymentDetails paymentDetails(db::Database& db, const QString& processo)
{
    PaymentDetails d;
    const ProcessRow p = processRow(db, processo);
    // A process without a register row returns everything empty, with deactivated false.
    if (!p.found)
        return d;
    d.deactivated = p.deactivated;
    const qint64 client = partyCode(p.client);
    d.clientName = nameByCode(db, "Código_Cliente", client);
    d.holderName = holderName(db, partyCode(p.holder), client, d.clientName);
    d.filed = p.filed;
    d.granted = p.granted;
    d.validity = p.validity;
    d.published = p.published;
    d.exam = p.exam;
    return d;
}

QStringList paymentLettersHeader()
{
    // These 17 columns match runPaymentLetters' record: eight mail fields, the process, the due
    // date, the description, five process dates and the titular.
    return {QStringLiteral("Nome_Cliente"), QStringLiteral("Contato1"),   QStringLiteral("Endereço"),
            QStringLiteral("Bairro"),       QStringLiteral("Cidade"),     QStringLiteral("UF"),
            QStringLiteral("CEP"),          QStringLiteral("País"),       QStringLiteral("Processo"),
            QStringLiteral("Pagamento"),    QStringLiteral("Descrição"),  QStringLiteral("Depósito"),
            QStringLiteral("Concessão"),    QStringLiteral("Vigência"),   QStringLiteral("Publicação"),
            QStringLiteral("Exame"),        QStringLiteral("Titular")};
}

// Unlike the dispatch run, each history row's flag is cleared inside the loop, by its Codigo,
// right after its letter row is written.
RunResult runPaymentLetters(db::Database& db, const QDate& from, const QDate& to, const QDate& today,
                            const QString& dataFilePath, const RunProgress& progress)
{
    RunResult result;
    db::Transaction t(db);
    struct Payment {
        qint64 codigo;
        QString processo, providência;
        QVariant due;
        int type;
    };
    std::vector<Payment> marked;
    bool any = false;
    {
        const PaymentList rows = overPaymentRows(from, to,
                                                 QStringLiteral("SELECT Codigo, nat_número_patente, Data_Providência, "
                                                                "Providência, cartapagamento, tipo_histórico "
                                                                "FROM Histórico WHERE "),
                                                 {}, QStringLiteral(" ORDER BY Codigo"));
        QSqlQuery q = db.query(rows.sql, rows.params);
        while (q.next()) {
            any = true;
            // Only rows marked exactly "S" make letters, kept in Codigo order.
            if (q.value(4).toString() == u"S")
                marked.push_back({q.value(0).toLongLong(), textOf(q.value(1)), textOf(q.value(3)), q.value(2),
                                  q.value(5).toInt()});
        }
    }
    if (!any)
        return result;
    if (marked.empty()) {
        result.status = RunStatus::NoneFlagged;
        return result;
    }

    db.execute(QStringLiteral("DELETE FROM CartasPagamento"));
    const QString insert =
        QStringLiteral("INSERT INTO CartasPagamento (Nome_Cliente, Contato1, Endereço, Bairro, Cidade, UF, CEP, País, "
                       "Processo, pagamento, Descrição, Depósito, Concessão, Vigência, Publicação, Exame, Titular) "
                       "VALUES (%1)")
            .arg(placeholders(17));
    std::vector<QStringList> records;
    ShownPayments shown(db);
    for (Payment& pay : marked) {
        tellLetter(progress, int(records.size()) + 1, int(marked.size()));
        // An invalid stored date skips the shown-row conversion, and the raw value and text are
        // kept.
        const QDate stored = fieldDate(pay.due);
        if (stored.isValid()) {
            const processes::StoredFeeRow row = shown.row(pay.processo, {pay.type, stored, pay.providência});
            pay.due = row.date;
            pay.providência = row.providencia;
        }
        const ProcessRow p = processRow(db, pay.processo);
        // A missing process gives client 0, so clientMail returns nothing and the titular stays
        // empty.
        const qint64 client = p.found ? partyCode(p.client) : 0;
        const std::optional<QStringList> mail = clientMail(db, client);
        const QString titular = p.found ? holderName(db, partyCode(p.holder), client, mail ? (*mail)[0] : QString())
                                        : QString();
        const QDate due = fieldDate(pay.due);
        const QStringList dates{FormatDateText(p.filed), FormatDateText(p.granted), FormatDateText(p.validity),
                                FormatDateText(p.published), FormatDateText(p.exam)};
        QVariantList values;
        // With no client, the table gets NULLs while the data file gets empty strings.
        for (int i = 0; i < 8; ++i)
            values << (mail ? QVariant((*mail)[i]) : QVariant());
        // A valid due date is stored as a QDate. Otherwise the raw stored value goes in unchanged.
        values << pay.processo << (due.isValid() ? QVariant(due) : pay.due) << pay.providência;
        // Five formatted dates, each stored as NULL when the formatting gives an empty string.
        for (const QString& d : dates)
            values << nullIfEmpty(d);
        values << titular;
        db.execute(insert, values);

        QStringList record;
        for (int i = 0; i < 8; ++i)
            record << (mail ? EscapeMergeText((*mail)[i]) : QString());
        record << EscapeMergeText(pay.processo) << FormatDateText(pay.due)
               << EscapeMergeText(pay.providência) << dates << EscapeMergeText(titular);
        records.push_back(record);
        // Clears this row's flag and stamps its emission date, so a later run skips it once
        // committed.
        db.execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'N', cartaemitida = 'S', "
                                  "dataemissãocarta = ? WHERE Codigo = ?"),
                   {today, pay.codigo});
    }
    word::writeMergeDataFile(dataFilePath, word::Separator::Tab, paymentLettersHeader(), records);
    t.commit();
    result.status = RunStatus::Generated;
    result.letters = int(records.size());
    return result;
}

} // namespace orv::letters
