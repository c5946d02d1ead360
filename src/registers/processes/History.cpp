/*
 * Writes and reads the rows of `Histórico`: a process's registration row, the fee-window agenda
 * rows of designs and patents, and the exam row. It also gives the dates and texts the history
 * window and the registers show for them. The generators build each row with feeRow and
 * windowText, then insert it or rewrite it in place through writeAgendaRow. A deletion removes the
 * row that a recalculation would rewrite, because both pick the lowest Codigo of a type. On the
 * reading side, storedFeeBasis gives the base date, shownFeeRow redates a row and renames it
 * through storedWindowEnd and feeRowText, and nextPayment combines them for the first pending row.
 * followOriginalBase carries the same rule over to the rows of certificates of addition.
 */
#include "registers/processes/History.h"

#include "platform/db/Database.h"
#include "platform/text/Dates.h"
#include "registers/processes/ProcessNumbers.h"

#include <QSqlQuery>

#include <functional>
#include <vector>

namespace orv::processes {

namespace {

// Codes of tipo_histórico besides the fees'.
constexpr int ExamRequestRow = 1;

// windowText writes these separators, and feeRowText and storedWindowEnd search for them, so
// stored texts only stay readable while all three agree on the blanks around each word.
const QString kBetween = QStringLiteral(" entre ");
const QString kAnd = QStringLiteral(" e ");

// One fee-window row as the generators write it.
struct AgendaRow {
    int type;
    QString providencia;
    QDate deadline; // invalid: none
};

// The row of a process that a recalculation rewrites or a deletion removes:
// the first of its type (the lowest code), so both always reach the same row.
QVariant firstRowOfType(db::Database& db, const QString& key, int type)
{
    // The result is null when the process has no row of that type, and callers test this with
    // db::isNull before they choose between an update and an insert.
    return db.scalar(QStringLiteral("SELECT min(Codigo) FROM Histórico WHERE nat_número_patente = ? "
                                    "AND tipo_histórico = ?"),
                     {key, type});
}

void addAgendaRow(db::Database& db, const QString& nature, const QString& number, const QString& key,
                  const QDate& today, const AgendaRow& row)
{
    // A generated row is pending (Agenda 'N', the mark firstPendingFee filters on) and manual
    // ('M'), with no gazette number or dispatch. Its Data is today and its Data_Providência is the
    // window's date, or NULL when there is none.
    db.execute(QStringLiteral("INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, Data, "
                              "Número_RPI, código_despacho, Data_Providência, Providência, Agenda, "
                              "automático_manual, tipo_histórico) VALUES (?, ?, ?, ?, NULL, NULL, ?, ?, 'N', 'M', ?)"),
               {nature, number, key, today, db::dateOrNull(row.deadline), row.providencia, row.type});
}

// Writes one generated row in the given mode; a rewritten row keeps every
// other field, its done mark included.
void writeAgendaRow(db::Database& db, AgendaMode mode, const QString& nature, const QString& number,
                    const QString& key, const QDate& today, const AgendaRow& row)
{
    // Create always inserts, even when a row of the type exists. CreateOrUpdate rewrites only the
    // deadline and text of the first row of the type, and inserts only when that lookup finds
    // nothing.
    if (mode == AgendaMode::CreateOrUpdate) {
        const QVariant codigo = firstRowOfType(db, key, row.type);
        if (!db::isNull(codigo)) {
            db.execute(QStringLiteral("UPDATE Histórico SET Data_Providência = ?, Providência = ? WHERE Codigo = ?"),
                       {db::dateOrNull(row.deadline), row.providencia, codigo});
            return;
        }
    }
    addAgendaRow(db, nature, number, key, today, row);
}

void deleteFirstRowOfType(db::Database& db, const QString& key, int type)
{
    // One call removes at most one row. A second row of the same type survives, just as a
    // recalculation leaves it untouched.
    db.execute(QStringLiteral("DELETE FROM Histórico WHERE Codigo = (SELECT min(Codigo) FROM Histórico "
                              "WHERE nat_número_patente = ? AND tipo_histórico = ?)"),
               {key, type});
}

// "<label><n> entre <start> e <deadline>", an absent date adding nothing.
QString windowText(const QString& label, int n, const FeeWindow& window)
{
    // The label carries its own trailing blank, so "Quinquênio " and 3 give "Quinquênio 3".
    return label + QString::number(n) + kBetween + text::formatDate(window.start) + kAnd
        + text::formatDate(window.deadline);
}

// One fee's row: dated and named by its own window (none: no dates).
AgendaRow feeRow(int type, const QString& label, int n, const FeeWindow& window, bool atStart)
{
    // The row's deadline is whatever reminderDate picks from the window for `atStart`. An empty
    // window gives no deadline, which addAgendaRow stores as NULL.
    return {type, windowText(label, n, window), reminderDate(window, atStart)};
}

// A patent's base date from the columns of its row read from `first` on:
// its PCT mark (as a whole number), its PCT filing and its filing.
QDate storedPatentBase(const QSqlQuery& q, int first)
{
    // Both callers select the columns in this order: the PCT mark as COALESCE(CAST(... AS
    // INTEGER), 0), then the PCT filing, then the filing. A null mark therefore reads as not PCT.
    return patentBaseDate(q.value(first).toInt() != 0, text::fromIsoDate(q.value(first + 1).toString()),
                          text::fromIsoDate(q.value(first + 2).toString()));
}

// Runs `writeRows` in a transaction of its own, or as part of the caller's.
void inTransaction(db::Database& db, const std::function<void()>& writeRows)
{
    db::Transaction transaction(db);
    // commit is reached only after writeRows returns.
    writeRows();
    transaction.commit();
}

} // namespace

void GravaHistoricoCadastro(db::Database& db, const RegistrationEntry& entry)
{
    // No tipo_histórico is written. The row therefore never matches firstPendingFee
    // (tipo_histórico > 0) or any generator's type lookup.
    db.execute(QStringLiteral("INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, "
                              "código_despacho, Número_RPI, Providência, Data_Providência, Data, complemento_despacho) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Cadastramento Processo')"),
               {entry.nature, entry.number, FormataChaveProcesso(entry.nature, entry.number),
                entry.despachoRpi.isEmpty() ? QStringLiteral("000") : entry.despachoRpi, entry.numeroRpi,
                entry.providencia.isEmpty() ? QStringLiteral(" ") : entry.providencia,
                db::dateOrNull(entry.dataProvidencia), entry.today});
}

void GeraAgendaDesenho(db::Database& db, AgendaMode mode, const DesignAgenda& process)
{
    // Every row of the series is written, looked up and deleted by this one key.
    const QString key = FormataChaveProcesso(process.nature, process.number);
    inTransaction(db, [&] {
        // Each type from FirstQuinquenniumRow through LastExtensionRow loses its first row,
        // whatever its text or done mark.
        if (mode == AgendaMode::Delete) {
            for (int type = FirstQuinquenniumRow; type <= LastExtensionRow; ++type)
                deleteFirstRowOfType(db, key, type);
            return;
        }
        // The type and the number in the text advance together. The quinquennia take types from
        // FirstQuinquenniumRow and are numbered 2 to 5, and the extensions are numbered 1 to 3. A
        // third party's rows get an empty window, so their texts name no dates and they get no
        // deadline.
        const auto writeSeries = [&](int firstType, int count, int firstNumber, const QString& label) {
            for (int i = 0; i < count; ++i) {
                const int type = firstType + i;
                const FeeWindow window = process.thirdParty ? FeeWindow() : designFeeWindow(process.filing, type);
                writeAgendaRow(db, mode, process.nature, process.number, key, process.today,
                               feeRow(type, label, firstNumber + i, window, process.atStart));
            }
        };
        writeSeries(FirstQuinquenniumRow, 4, 2, QStringLiteral("Quinquênio "));
        // The inclusion names the extension fee; a recalculation the extension.
        writeSeries(FirstExtensionRow, 3, 1,
                    mode == AgendaMode::Create ? QStringLiteral("Taxa de Prorrogação ")
                                               : QStringLiteral("Prorrogação "));
    });
}

void GeraAgendaPatente(db::Database& db, AgendaMode mode, const PatentAgenda& process)
{
    const QString key = FormataChaveProcesso(process.nature, process.number);
    inTransaction(db, [&] {
        if (mode == AgendaMode::Delete) {
            for (int type = ExamRequestRow; type <= LastAnnuity; ++type)
                deleteFirstRowOfType(db, key, type);
            return;
        }

        // The exam request: kept while the patent is not foreign and its exam is marked.
        const QVariant exam = firstRowOfType(db, key, ExamRequestRow);
        if (!process.foreign && process.examMarked) {
            if (db::isNull(exam)) {
                addAgendaRow(db, process.nature, process.number, key, process.today,
                             {ExamRequestRow, QStringLiteral("Requerimento Exame da Patente"), process.examDate});
            } else {
                // Only the deadline is rewritten. The text and the done mark stay as they are.
                db.execute(QStringLiteral("UPDATE Histórico SET Data_Providência = ? WHERE Codigo = ?"),
                           {db::dateOrNull(process.examDate), exam});
            }
        } else if (!db::isNull(exam)) {
            db.execute(QStringLiteral("DELETE FROM Histórico WHERE Codigo = ?"), {exam});
        }

        // For example, a foreign patent whose annuities were declined (foreignAnnuitiesDated
        // false) gets no dates, and a third party's patent never gets dates, whatever the other
        // flags say.
        const bool dated = !process.thirdParty && (!process.foreign || process.foreignAnnuitiesDated);
        // Every annuity the register's grid shows is dated as the grid
        // shows it (a certificate of addition's 3 to 20, its original's).
        for (int n = FirstAnnuity; n <= LastAnnuity; ++n) {
            // The annuity number doubles as the row's type, so annuity n is always written and
            // found under tipo_histórico n.
            const FeeWindow window = dated ? annuityWindow(process.nature, process.base, n) : FeeWindow();
            writeAgendaRow(db, mode, process.nature, process.number, key, process.today,
                           feeRow(n, QStringLiteral("Anuidade  "), n, window, process.atStart));
        }
    });
}

QString feeRowText(const QString& stored, const FeeWindow& window)
{
    // An empty window leaves the text as it is stored.
    if (window.isEmpty())
        return stored;
    // The dates follow the last " entre ": a label holds none.
    const qsizetype between = stored.lastIndexOf(kBetween);
    if (between < 0)
        return stored;
    const QString dates = stored.mid(between + kBetween.size());
    const qsizetype and_ = dates.indexOf(kAnd);
    if (and_ < 0)
        return stored;
    const auto isDateOrNothing = [](const QString& t) { return t.isEmpty() || text::parseDate(t).isValid(); };
    // Both sides must be empty or parse as dates, so a label that merely contains " entre " and "
    // e " is kept whole. For example, an undated "Quinquênio 3 entre  e " yields the dates part "
    // e ". Both sides of it are empty, so it is rewritten with the window's dates.
    if (!isDateOrNothing(dates.left(and_)) || !isDateOrNothing(dates.mid(and_ + kAnd.size())))
        return stored;
    return stored.left(between) + kBetween + text::formatDate(window.start) + kAnd + text::formatDate(window.deadline);
}

QString historyQuery()
{
    // Rows of equal date come in order of their counter Codigo. Sorting by the key first changes
    // nothing, because the WHERE clause fixes it.
    return QStringLiteral("SELECT Nat_Número_Patente, Data, Número_RPI, Código_Despacho, Complemento_Despacho, "
                          "Providência, Data_Providência, Automático_Manual, Nat_Patente, Número_Patente, Codigo "
                          "FROM Histórico WHERE Nat_Número_Patente = ? ORDER BY Nat_Número_Patente, Data, Codigo");
}

QString historyKey(const QString& natureBox, const QString& numberBox)
{
    // An empty nature box leaves only the number: "" and "123" give "123". An empty number box
    // leaves only the nature.
    return (natureBox + u' ' + numberBox).trimmed();
}

HistoryRowIdentity typedRowIdentity(const QString& natureBox, const QString& numberBox)
{
    const QString key = historyKey(natureBox, numberBox);
    // Without a nature, both the number and the key are the whole typed text. Otherwise the number
    // is read back from the key through readKey.
    if (natureBox.trimmed().isEmpty())
        return {natureBox, key, key};
    return {natureBox, readKey(key).number, key};
}

std::optional<DispatchEffect> historyDispatch(db::Database& db, const QString& code, const QString& key)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT situação_despacho, tipo_providência, prazo_providência, "
                                          "situação_despacho1, tipo_providência1, prazo_providência1 "
                                          "FROM Despachos WHERE Código_Despacho = ?"),
                           {code});
    // An unknown dispatch code yields nothing, and no third-party lookup is made.
    if (!q.next())
        return std::nullopt;
    // The process is a third party's when its patent, or else its design,
    // says so; a contract or program is the office's own.
    QVariant thirdParty = db.scalar(
        QStringLiteral("SELECT patente_terceiro FROM Patentes WHERE nat_número_patente = ?"), {key});
    // The design is consulted only when the patent lookup gives null, either because there is no
    // patent row or because its mark is null. When neither register answers, the value stays null,
    // toInt gives 0, and the own set is used.
    if (db::isNull(thirdParty))
        thirdParty = db.scalar(
            QStringLiteral("SELECT desenho_terceiro FROM DesenhoIndustrial WHERE nat_número_desenho = ?"), {key});
    const int set = thirdParty.toInt() != 0 ? 3 : 0;
    // `set` offsets the column index by three to reach the third-party columns. The term is
    // truncated from a double, so 30.9 becomes 30 and a null term becomes 0.
    return DispatchEffect{q.value(set).toString(), q.value(set + 1).toString(),
                          static_cast<int>(q.value(set + 2).toDouble())};
}

QDate historyDeadline(const QDate& rowDate, int term, const QDate& currentDeadline)
{
    if (!rowDate.isValid())
        return currentDeadline;
    // Calendar years and 3650 days differ by the leap days in between, so this term is not the
    // same as adding days.
    if (term == 3650)
        return rowDate.addYears(10);
    if (term > 0)
        return rowDate.addDays(term);
    // A zero or negative term clears the deadline. This differs from a missing row date, which
    // keeps the current deadline.
    return {};
}

std::optional<WindowEnd> storedWindowEnd(const QDate& stored, const QString& text, const FeeWindow& window)
{
    if (!stored.isValid() || window.isEmpty())
        return std::nullopt;
    const QString storedText = text::formatDate(stored);
    // The opening is checked first, so a text that names the stored date at both ends counts as
    // Opening.
    if (text.contains(kBetween + storedText + kAnd))
        return WindowEnd::Opening;
    if (text.contains(kAnd + storedText))
        return WindowEnd::Deadline;
    // For example, with a window from 30/11/2023 to 29/02/2024, a stored 01/12/2023 lies 1 day
    // from the opening and 90 from the deadline, so it counts as Opening.
    const qint64 toOpening = qAbs(stored.daysTo(window.start));
    const qint64 toDeadline = qAbs(stored.daysTo(window.deadline));
    return toOpening < toDeadline ? WindowEnd::Opening : WindowEnd::Deadline;
}

QDate feeRowShownDate(const QDate& stored, const QString& text, const FeeWindow& window)
{
    const std::optional<WindowEnd> end = storedWindowEnd(stored, text, window);
    if (!end)
        return stored;
    return *end == WindowEnd::Opening ? window.start : window.deadline;
}

std::optional<FeeBasis> storedFeeBasis(db::Database& db, const QString& key)
{
    const auto patentBasis = [](const QSqlQuery& q) {
        FeeBasis basis;
        basis.nature = q.value(0).toString();
        basis.base = storedPatentBase(q, 1);
        return basis;
    };
    const QString columns = QStringLiteral("SELECT nat_patente, COALESCE(CAST(PCT AS INTEGER), 0), "
                                           "Data_Depósito_PCT, data_depósito, número_patente FROM Patentes ");
    // ORDER BY rowid LIMIT 1 picks the first stored row when a key is repeated.
    QSqlQuery patent = db.query(columns + QStringLiteral("WHERE nat_número_patente = ? ORDER BY rowid LIMIT 1"), {key});
    if (patent.next()) {
        // A certificate uses its original's row, found by OriginalNature and the same
        // número_patente (column 4). When no original is found, the certificate's own row counts.
        if (isCertificateNature(patent.value(0).toString())) {
            QSqlQuery original = db.query(
                columns + QStringLiteral("WHERE nat_patente = ? AND número_patente = ? ORDER BY rowid LIMIT 1"),
                {QString::fromLatin1(OriginalNature), patent.value(4)});
            if (original.next())
                return patentBasis(original);
        }
        return patentBasis(patent);
    }
    // A design is looked up only when no patent holds the key. Its basis keeps the default nature,
    // with the design flag and the filing as base.
    QSqlQuery design = db.query(QStringLiteral("SELECT data_depósito FROM DesenhoIndustrial "
                                               "WHERE nat_número_desenho = ? ORDER BY rowid LIMIT 1"),
                                {key});
    if (!design.next())
        return std::nullopt;
    FeeBasis basis;
    basis.design = true;
    basis.base = text::fromIsoDate(design.value(0).toString());
    return basis;
}

StoredFeeRow shownFeeRow(const StoredFeeRow& row, const FeeBasis& basis)
{
    const FeeWindow window = feeRowWindow(basis, row.type);
    // An empty window (for example, an exam row) leaves the whole row as stored.
    if (window.isEmpty())
        return row;
    return {row.type, feeRowShownDate(row.date, row.providencia, window), feeRowText(row.providencia, window)};
}

std::optional<StoredFeeRow> firstPendingFee(db::Database& db, const QString& key)
{
    // The lowest pending Codigo with a deadline comes first. Registration rows have no type, so
    // they fail tipo_histórico > 0.
    QSqlQuery q = db.query(QStringLiteral("SELECT tipo_histórico, Data_Providência, Providência FROM Histórico "
                                          "WHERE nat_número_patente = ? AND Agenda = 'N' AND tipo_histórico > 0 "
                                          "AND Data_Providência IS NOT NULL ORDER BY Codigo LIMIT 1"),
                           {key});
    if (!q.next())
        return std::nullopt;
    return StoredFeeRow{q.value(0).toInt(), text::fromIsoDate(q.value(1).toString()), q.value(2).toString()};
}

std::optional<NextPayment> nextPayment(const std::optional<StoredFeeRow>& pending, const FeeBasis& basis)
{
    if (!pending)
        return std::nullopt;
    const StoredFeeRow shown = shownFeeRow(*pending, basis);
    return NextPayment{shown.providencia, shown.date};
}

std::optional<NextPayment> nextPayment(db::Database& db, const QString& key)
{
    const std::optional<StoredFeeRow> pending = firstPendingFee(db, key);
    if (!pending)
        return std::nullopt;
    // When neither register holds the key, a default-constructed FeeBasis is used instead of
    // giving up.
    return nextPayment(pending, storedFeeBasis(db, key).value_or(FeeBasis()));
}

void followOriginalBase(db::Database& db, const QString& number, const std::optional<QDate>& before,
                        const std::optional<QDate>& after)
{
    // When both bases are absent, nothing returns here. Each row then falls back to its own base
    // at both ends and is skipped below.
    if (before && after && *before == *after)
        return;
    struct Row {
        QVariant codigo, date, text;
        int type;
        QDate ownBase; // its certificate's
    };
    std::vector<Row> rows;
    {
        // All rows are read and the query is closed before the first UPDATE runs. The rows are the
        // dated annuity rows of every certificate nature with this number, whether done or
        // pending.
        QSqlQuery q = db.query(
            QStringLiteral("SELECT h.Codigo, h.Data_Providência, h.Providência, h.tipo_histórico, "
                           "COALESCE(CAST(c.PCT AS INTEGER), 0), c.Data_Depósito_PCT, c.data_depósito "
                           "FROM Patentes AS c JOIN Histórico AS h ON h.nat_número_patente = c.nat_número_patente "
                           "WHERE c.número_patente = ? AND %1 "
                           "AND h.tipo_histórico BETWEEN ? AND ? AND h.Data_Providência IS NOT NULL "
                           "ORDER BY h.Codigo")
                .arg(certificateNatureSql(QStringLiteral("c.nat_patente"))),
            {number, FirstAnnuity, LastAnnuity});
        while (q.next())
            rows.push_back({q.value(0), q.value(1), q.value(2), q.value(3).toInt(), storedPatentBase(q, 4)});
    }
    const QString nature = QString::fromLatin1(OriginalNature);
    for (const Row& row : rows) {
        // A missing base, before or after, means the certificate's own base date counts on that
        // side.
        const QDate oldBase = before.value_or(row.ownBase);
        const QDate newBase = after.value_or(row.ownBase);
        if (oldBase == newBase)
            continue;
        const QDate stored = text::fromIsoDate(row.date.toString());
        const QString text = row.text.toString();
        // The end is judged against the old window and the date is taken from the same end of the
        // new window. For example, a row at the old opening moves to the new opening.
        const std::optional<WindowEnd> end = storedWindowEnd(stored, text, annuityWindow(nature, oldBase, row.type));
        const FeeWindow window = annuityWindow(nature, newBase, row.type);
        // A row that is undated against the old window, or whose new window is empty, is left
        // unchanged.
        if (!end || window.isEmpty())
            continue;
        const QDate date = *end == WindowEnd::Opening ? window.start : window.deadline;
        // Only the row as just read: the write lock held since then keeps
        // every other station's change out, and the condition says so.
        db.execute(QStringLiteral("UPDATE Histórico SET Data_Providência = ?, Providência = ? WHERE Codigo = ? "
                                  "AND Data_Providência IS ? AND Providência IS ?"),
                   {date, feeRowText(text, window), row.codigo, row.date, row.text});
    }
}

} // namespace orv::processes
