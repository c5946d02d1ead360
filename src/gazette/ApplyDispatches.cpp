/*
 * Applies the dispatches of the gazette issue last read to the office's patent and design records.
 * AtualizaCadastros first runs checkApply outside any transaction, refusing a run with blank or
 * unregistered dispatch codes and asking before an issue is applied again. It then opens a
 * transaction, repeats the check and stops if the issue changed meanwhile. Each MeusProcPublicados
 * row, in OrdemProc order, goes through applyItem: its record is found, the dispatch's own or
 * third-party values are chosen, the record and the PatentesDesenhos index are updated, and a
 * Histórico row and a ProcessosPublicados row are inserted. A db::DbError ends the run before
 * commit and becomes a DatabaseError outcome.
 */
#include "gazette/ApplyDispatches.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/text/Dates.h"
#include "registers/processes/PatentRecord.h"
#include "registers/processes/ProcessDates.h"
#include "registers/processes/ProcessNumbers.h"

#include <algorithm>
#include <vector>

namespace orv::gazette {

namespace {

// tipo_histórico of a gazette row that schedules a payment.
constexpr int PaymentRow = 40;

// A NULL column gives an invalid QDate; any other value is parsed as ISO date text by
// text::fromIsoDate.
QDate dateOf(const QVariant& stored)
{
    return db::isNull(stored) ? QDate() : text::fromIsoDate(stored.toString());
}

// An empty situation or action is written as one blank.
QString blankWhenEmpty(const QVariant& text)
{
    const QString value = text.toString();
    // A NULL column's toString is empty too, so NULL also becomes the single blank.
    return value.isEmpty() ? QStringLiteral(" ") : value;
}

// One row of MeusProcPublicados with its dispatch code's row.
struct PublishedItem {
    QString pat_ped;
    QString Despacho;
    QString texto;
    bool ispatente = false;
    bool isdesenho = false;
    // False when the LEFT JOIN found no Despachos row; own and third are then all NULL.
    bool codeKnown = false;
    QVariant own[5];   // situação, providência, prazo, desativa, agendar pagamento
    QVariant third[5]; // the same for a third party's process
};

// Every item is read into memory, in OrdemProc order, before any of them is applied; column 5 is 1
// only when the join matched a Despachos row.
std::vector<PublishedItem> publishedItems(db::Database& db)
{
    db::Statement rows(db, QStringLiteral(
        "SELECT m.pat_ped, m.Despacho, m.texto, m.ispatente, m.isdesenho, d.rowid IS NOT NULL, "
        "d.situação_despacho, d.tipo_providência, d.prazo_providência, d.Desat_Proc, d.AgendarPagamento, "
        "d.situação_despacho1, d.tipo_providência1, d.prazo_providência1, d.Desat_Proc1, d.AgendarPagamento1 "
        "FROM MeusProcPublicados m LEFT JOIN Despachos d ON d.Código_Despacho = m.Despacho "
        "ORDER BY m.OrdemProc"));
    std::vector<PublishedItem> items;
    while (rows.step()) {
        PublishedItem item;
        item.pat_ped = rows.value(0).toString();
        item.Despacho = rows.value(1).toString();
        item.texto = rows.value(2).toString();
        item.ispatente = rows.value(3).toInt() != 0;
        item.isdesenho = rows.value(4).toInt() != 0;
        item.codeKnown = rows.value(5).toInt() != 0;
        // Columns 6 to 10 hold the own set and 11 to 15 the third party's in the same order, so
        // index i pairs the same field of both.
        for (int i = 0; i < 5; ++i) {
            item.own[i] = rows.value(6 + i);
            item.third[i] = rows.value(11 + i);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The patent or design an item names, as the run needs it.
struct ProcessRecord {
    bool found = false;
    qint64 rowid = 0;
    bool thirdParty = false;
    QVariant client;
    QString nature;  // patents
    QString number;  // patents: número_patente
    QDate base;      // patents: the PCT filing when PCT, else the filing
};

// Looks the item up by its key in Patentes or DesenhoIndustrial; with duplicate keys the lowest
// rowid wins. When nothing matches, found stays false and every other field keeps its default, so
// the caller skips the record update.
ProcessRecord findRecord(db::Database& db, const PublishedItem& item)
{
    ProcessRecord record;
    if (!item.ispatente && !item.isdesenho)
        return record; // a contract or program has no record
    db::Statement find(db, item.ispatente
                               ? QStringLiteral("SELECT rowid, patente_terceiro, Código_Cliente, nat_patente, PCT, "
                                                "Data_Depósito_PCT, data_depósito, número_patente FROM Patentes "
                                                "WHERE nat_número_patente = ? ORDER BY rowid LIMIT 1")
                               : QStringLiteral("SELECT rowid, desenho_terceiro, Código_Cliente FROM DesenhoIndustrial "
                                                "WHERE nat_número_desenho = ? ORDER BY rowid LIMIT 1"));
    find.bind(1, item.pat_ped);
    if (!find.step())
        return record;
    record.found = true;
    record.rowid = find.value(0).toLongLong();
    record.thirdParty = find.value(1).toInt() != 0;
    record.client = find.value(2);
    // Only the patent query selects columns 3 to 7; the design query has three columns.
    if (item.ispatente) {
        record.nature = find.value(3).toString();
        // The PCT flag, the PCT filing and the filing date go to processes::patentBaseDate; either
        // date is invalid when its column is NULL.
        record.base = processes::patentBaseDate(find.value(4).toInt() != 0, dateOf(find.value(5)),
                                                dateOf(find.value(6)));
        record.number = find.value(7).toString();
    }
    return record;
}

// What the dispatch means for this process: the own set, or the third
// party's for a third party's patent or design.
struct DispatchValues {
    QString situation;
    QString action;
    int term = 0;
    bool deactivate = false;
    bool schedulePayment = false;
};

DispatchValues dispatchValues(const PublishedItem& item, const ProcessRecord& record)
{
    if (!item.codeKnown)
        return {QStringLiteral("Despacho ") + item.Despacho + QStringLiteral(" não cadastrado"), QStringLiteral(" "),
                0, false, false};
    // The third party's set is used only for a found record marked third-party; an item without a
    // record falls back to the own set.
    const QVariant* set = record.found && record.thirdParty ? item.third : item.own;
    // The term is read as a number and truncated toward zero by the int cast, so 60.9 gives 60.
    return {blankWhenEmpty(set[0]), blankWhenEmpty(set[1]), static_cast<int>(set[2].toDouble()),
            set[3].toInt() != 0, set[4].toInt() != 0};
}

// Writes the process record; returns the deadline it was given.
QDate updateRecord(db::Database& db, const PublishedItem& item, const ProcessRecord& record,
                   const DispatchValues& values, const CurrentIssue& issue)
{
    const DispatchKind kind = dispatchKind(item.Despacho);
    const QDate& date = issue.DataRevista;
    // A grant or publication always gets a deadline, with term 0 the issue date itself; any other
    // code gets one only for a positive term, otherwise it stays invalid and is written as NULL.
    const QDate deadline =
        kind != DispatchKind::Other || values.term > 0 ? termDeadline(date, values.term) : QDate();
    // Both UPDATEs bind ?1 to ?9 from this list, so its order must match: date, issue number,
    // code, situation, action, deactivate, deadline, grant flag, publication flag.
    const QVariantList common{date, issue.number, item.Despacho, values.situation, values.action,
                              values.deactivate, db::dateOrNull(deadline), kind == DispatchKind::Grant,
                              kind == DispatchKind::Publication};
    if (item.ispatente) {
        // Validity is computed only for a grant and the exam date only for a publication; an
        // invalid result binds NULL, and coalesce then keeps the stored value.
        const QDate validity = kind == DispatchKind::Grant ? CalculaVigenciaRPI(record.nature, record.base, date)
                                                           : QDate();
        const QDate exam = kind == DispatchKind::Publication ? CalculaDataExameRPI(record.base) : QDate();
        db::Statement update(db, QStringLiteral(
            "UPDATE Patentes SET Data_Situação = ?1, Data_RPI = ?1, Número_RPI = ?2, Despacho_RPI = ?3, "
            "Situação = ?4, Providência = ?5, processo_desativo = ?6, Data_Providência = ?7, "
            "data_Concessão = CASE WHEN ?8 THEN ?1 ELSE data_Concessão END, "
            "data_publicação = CASE WHEN ?9 THEN ?1 ELSE data_publicação END, "
            "data_vigência = coalesce(?10, data_vigência), Data_exame = coalesce(?11, Data_exame) "
            "WHERE rowid = ?12"));
        update.bindAll(common);
        // The second list continues at position 10, filling the validity, the exam date and the
        // rowid.
        update.bindAll({db::dateOrNull(validity), db::dateOrNull(exam), record.rowid}, 10);
        update.step();
        // A grant's validity is its certificates of addition's too.
        if (validity.isValid() && processes::isOriginalNature(record.nature))
            processes::followOriginalValidity(db, record.number, validity);
    } else {
        db::Statement update(db, QStringLiteral(
            "UPDATE DesenhoIndustrial SET Data_Situação = ?1, Data_RPI = ?1, Número_RPI = ?2, Despacho_RPI = ?3, "
            "Situação = ?4, Providência = ?5, processo_desativo = ?6, Data_Providência = ?7, "
            "data_Concessão = CASE WHEN ?8 THEN ?1 ELSE data_Concessão END, "
            "data_publicação = CASE WHEN ?9 THEN ?1 ELSE data_publicação END "
            "WHERE rowid = ?10"));
        update.bindAll(common);
        // The design UPDATE has no validity or exam columns, so its rowid is ?10.
        update.bind(10, record.rowid);
        update.step();
    }
    return deadline;
}

// A contract or program, neither patent nor design, has no record to update but still gets the
// index, history and published rows.
void applyItem(db::Database& db, const PublishedItem& item, const CurrentIssue& issue)
{
    const ProcessRecord record = findRecord(db, item);
    const DispatchValues values = dispatchValues(item, record);
    const bool isProcess = item.ispatente || item.isdesenho;

    QDate deadline;
    if (record.found)
        deadline = updateRecord(db, item, record, values, issue);

    // The index row is there: the item was found through it, inside this
    // transaction.
    db::Statement index(db, QStringLiteral("UPDATE PatentesDesenhos SET processo_desativo = ? "
                                           "WHERE num_patente_desenho = ?"));
    index.bindAll({values.deactivate, item.pat_ped});
    index.step();

    // A contract's row is filed under its number; its deadline counts days.
    QDate historyDeadline;
    // A zero term writes no history deadline, even for a grant whose record did get one. A process
    // takes the record's deadline, invalid when no record was found; anything else counts plain
    // days, so term 365 gives the issue date plus 365 days rather than termDeadline's one year,
    // and a negative term gives NULL.
    if (values.term != 0)
        historyDeadline = isProcess ? deadline : values.term > 0 ? issue.DataRevista.addDays(values.term) : QDate();
    db::Statement history(db, QStringLiteral(
        "INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, Número_RPI, Data, "
        "código_despacho, complemento_despacho, Providência, Data_Providência, automático_manual, tipo_histórico) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?)"));
    // For a process the nature is the key's first two characters and the number comes from
    // processes::readKey; anything else gets a NULL nature and its whole key as number.
    // tipo_histórico is PaymentRow when the dispatch schedules a payment, else 0.
    history.bindAll({isProcess ? QVariant(item.pat_ped.left(2)) : QVariant(),
                     isProcess ? processes::readKey(item.pat_ped).number : item.pat_ped, item.pat_ped, issue.number,
                     issue.DataRevista, item.Despacho, item.texto, values.action, db::dateOrNull(historyDeadline),
                     values.schedulePayment ? PaymentRow : 0});
    history.step();

    db::Statement published(db, QStringLiteral(
        "INSERT INTO ProcessosPublicados (num_processo, Código_Cliente, num_rpi, Data_RPI, Despacho, complemento) "
        "VALUES (?, ?, ?, ?, ?, ?)"));
    // The client is NULL whenever no record was found, contracts and programs included.
    published.bindAll({item.pat_ped, record.found ? record.client : QVariant(), issue.number, issue.DataRevista,
                       item.Despacho, item.texto});
    published.step();
}

// Issues match only when both NumRevista and DataRevista are equal.
bool sameIssue(const CurrentIssue& a, const CurrentIssue& b)
{
    return a.NumRevista == b.NumRevista && a.DataRevista == b.DataRevista;
}

// Only the status and an Ok message are set; issue and applied keep their defaults unless the
// caller fills them.
ApplyOutcome finished(ApplyStatus status, const QString& text, ui::Icon icon, const QString& title = applyTitle())
{
    ApplyOutcome outcome;
    outcome.status = status;
    outcome.message = {text, title, icon, ui::Buttons::Ok};
    return outcome;
}

// Dispatch codes in INPI's order: "1.3" before "3.1" before "16.1"; a code
// that is no run of numbers after all of them, by its text.
bool codeBefore(const QString& a, const QString& b)
{
    // Codes made only of numeric parts sort before any other and compare part by part as numbers;
    // two non-numeric codes, or equal number lists, fall back to text order. "3.1" gives {3,1} and
    // "16.1" gives {16,1}, so 3 < 16 puts "3.1" first, where text order would put "16.1" first.
    const QStringList as = a.split(u'.');
    const QStringList bs = b.split(u'.');
    const auto numbers = [](const QStringList& parts, std::vector<qlonglong>& out) {
        for (const QString& part : parts) {
            bool ok = false;
            out.push_back(part.toLongLong(&ok));
            // The first part that fails to parse makes the whole code non-numeric; "3." fails on
            // its empty last part.
            if (!ok)
                return false;
        }
        return true;
    };
    std::vector<qlonglong> an;
    std::vector<qlonglong> bn;
    const bool aNumeric = numbers(as, an);
    const bool bNumeric = numbers(bs, bn);
    if (aNumeric != bNumeric)
        return aNumeric;
    // "3.01" and "3.1" both give {3,1}, so the text comparison keeps the order strict.
    if (aNumeric && an != bn)
        return an < bn;
    return a < b;
}

// Codes per line of the list, so that some ninety codes (a real issue on a
// new office) stay a short block on the screen.
constexpr int CodesPerLine = 10;

// One code gets a sentence naming it; two or more are counted and listed ten to a line, so 23
// codes give lines of 10, 10 and 3.
QString missingCodeText(const QStringList& codes)
{
    if (codes.size() == 1)
        return QStringLiteral("Atualização de Cadastros e Históricos não pode ser feita pois o Despacho ")
            + codes.first()
            + QStringLiteral(" não está cadastrado !\r\n\nCadastre o Despacho e repita a função de Atualização de "
                             "Cadastros !");
    QStringList lines;
    for (qsizetype i = 0; i < codes.size(); i += CodesPerLine)
        lines << codes.mid(i, CodesPerLine).join(QStringLiteral(", "));
    return QStringLiteral("Atualização de Cadastros e Históricos não pode ser feita pois estes %1 Despachos não "
                          "estão cadastrados:\r\n\n")
               .arg(codes.size())
        + lines.join(QStringLiteral("\r\n"))
        + QStringLiteral("\r\n\nCadastre os Despachos e repita a função de Atualização de Cadastros !");
}

// The items that stop the run: those without a code, then the codes that
// Despachos lacks.
QString blockingText(const ApplyCheck& check)
{
    QStringList parts;
    const QStringList& items = check.itemsWithoutCode;
    if (items.size() == 1)
        parts << QStringLiteral("Atualização de Cadastros e Históricos não pode ser feita pois o item do processo ")
                + items.first()
                + QStringLiteral(" não tem código de despacho (a linha (Cd) veio sem código) !\r\n\n"
                                 "Verifique a revista lida.");
    else if (items.size() > 1)
        parts << QStringLiteral("Atualização de Cadastros e Históricos não pode ser feita pois os itens destes %1 "
                                "processos não têm código de despacho (a linha (Cd) veio sem código):\r\n\n")
                       .arg(items.size())
                + items.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\nVerifique a revista lida.");
    if (!check.missingCodes.isEmpty())
        parts << missingCodeText(check.missingCodes);
    // Either part may be absent; when both are present, the uncoded items come first, a blank line
    // apart from the missing codes.
    return parts.join(QStringLiteral("\r\n\n"));
}

// Blocked when any non-blank code lacks a Despachos row or any item has a blank code.
bool blocked(const ApplyCheck& check)
{
    return !check.missingCodes.isEmpty() || !check.itemsWithoutCode.isEmpty();
}

} // namespace

QString applyTitle()
{
    return QStringLiteral("Atualização de Cadastros");
}

// Terms that are whole years in days count as calendar years, keeping the issue's day and month
// across leap days; any other term, 0 or negative included, is added as days, so 366 adds 366
// days.
QDate termDeadline(const QDate& issueDate, int term)
{
    switch (term) {
    case 365:
        return issueDate.addYears(1);
    case 730:
        return issueDate.addYears(2);
    case 1095:
        return issueDate.addYears(3);
    case 1825:
        return issueDate.addYears(5);
    case 3650:
        return issueDate.addYears(10);
    default:
        return issueDate.addDays(term);
    }
}

// The comparison is exact, so a code such as "16.1 " with a trailing blank counts as Other.
DispatchKind dispatchKind(const QString& code)
{
    if (code == QLatin1String("16.1") || code == QLatin1String("39"))
        return DispatchKind::Grant;
    if (code == QLatin1String("3.1") || code == QLatin1String("3.2") || code == QLatin1String("31")
        || code == QLatin1String("32"))
        return DispatchKind::Publication;
    return DispatchKind::Other;
}

QDate CalculaVigenciaRPI(const QString& nature, const QDate& base, const QDate& grant)
{
    // The gazette's own rule names these natures only (compared exactly).
    if (nature != QLatin1String("PI") && nature != QLatin1String("MU") && nature != QLatin1String("DI")
        && nature != QLatin1String("MI"))
        return {};
    // Any other nature returns an invalid date, which updateRecord binds as NULL: data_vigência is
    // kept and no certificate of addition follows.
    return processes::CalculaVigencia(nature, base, grant);
}

QDate CalculaDataExameRPI(const QDate& base)
{
    return processes::CalculaDataExame(base);
}

// Returns nothing when no issue is current or its number is not positive. Otherwise it counts the
// items, gathers the distinct non-blank codes Despachos lacks, sorted by codeBefore, and the keys
// of items with a blank code, and marks the issue applied when ProcessosPublicados already holds
// its number.
std::optional<ApplyCheck> checkApply(db::Database& db)
{
    const std::optional<CurrentIssue> issue = currentIssue(db);
    if (!issue || issue->number <= 0)
        return std::nullopt;
    ApplyCheck check;
    check.issue = *issue;
    check.items = db.scalar(QStringLiteral("SELECT count(*) FROM MeusProcPublicados")).toInt();
    // trim and coalesce make a NULL or blanks-only code count as no code, keeping it out of this
    // list and in the next one.
    db::Statement missing(db, QStringLiteral(
        "SELECT DISTINCT m.Despacho FROM MeusProcPublicados m LEFT JOIN Despachos d "
        "ON d.Código_Despacho = m.Despacho WHERE d.rowid IS NULL AND trim(coalesce(m.Despacho, '')) <> ''"));
    while (missing.step())
        check.missingCodes << missing.value(0).toString();
    db::Statement uncoded(db, QStringLiteral(
        "SELECT pat_ped FROM MeusProcPublicados WHERE trim(coalesce(Despacho, '')) = ''"));
    while (uncoded.step())
        check.itemsWithoutCode << uncoded.value(0).toString();
    std::sort(check.missingCodes.begin(), check.missingCodes.end(), codeBefore);
    db::Statement applied(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ProcessosPublicados WHERE num_rpi = ?)"));
    applied.bind(1, issue->number);
    check.alreadyApplied = applied.step() && applied.value(0).toInt() != 0;
    return check;
}

// Without the edit right nothing is read; otherwise the whole check runs twice, before the user is
// asked and again inside the transaction.
ApplyOutcome AtualizaCadastros(db::Database& db, const ApplyRequest& request)
{
    if (!request.editRight)
        return finished(ApplyStatus::NoRight, QStringLiteral("Acesso não autorizado !"), ui::Icon::Critical);

    try {
        const std::optional<ApplyCheck> check = checkApply(db);
        if (!check)
            return finished(ApplyStatus::NoIssue, noIssueText(), ui::Icon::Exclamation, QString());
        if (blocked(*check)) {
            ApplyOutcome outcome = finished(ApplyStatus::MissingCode, blockingText(*check), ui::Icon::Critical);
            outcome.issue = check->issue;
            return outcome;
        }
        // An issue whose item list is empty is never treated as a reapply, even when applied
        // before.
        const bool reapplying = check->alreadyApplied && check->items > 0;
        if (reapplying) {
            const ui::Message question{
                QStringLiteral("Os despachos da Revista %1 já foram aplicados aos cadastros.\n"
                               "Aplicá-los de novo repete as linhas do histórico e os processos publicados "
                               "(cartas de despacho).\n\nAtualiza Cadastros novamente ?")
                    .arg(check->issue.number),
                applyTitle(), ui::Icon::Exclamation, ui::Buttons::YesNo};
            // A missing confirmReapply callback counts as No; a declined run returns with no
            // message.
            if (!request.confirmReapply || !request.confirmReapply(question)) {
                ApplyOutcome outcome;
                outcome.status = ApplyStatus::Declined;
                outcome.issue = check->issue;
                return outcome;
            }
        }

        db::Transaction transaction(db);
        // What the user agreed to must still hold now that no other
        // workstation can write.
        const std::optional<ApplyCheck> now = checkApply(db);
        // Stops if the issue vanished or changed, or was applied after the first check; an issue
        // already applied and reconfirmed passes.
        if (!now || !sameIssue(now->issue, check->issue) || (now->alreadyApplied && !check->alreadyApplied))
            return finished(ApplyStatus::Changed,
                            QStringLiteral("A revista lida foi substituída ou aplicada por outro usuário "
                                           "enquanto isso.\nNenhum cadastro foi alterado; repita a Atualização "
                                           "de Cadastros."),
                            ui::Icon::Exclamation);
        // Unlike the one before the transaction, this blocked outcome carries no issue.
        if (blocked(*now))
            return finished(ApplyStatus::MissingCode, blockingText(*now), ui::Icon::Critical);

        const std::vector<PublishedItem> items = publishedItems(db);
        const int total = static_cast<int>(items.size());
        int applied = 0;
        // progress gets the count done and the total after each item; an exception from applyItem
        // skips commit and reaches the catch below.
        for (const PublishedItem& item : items) {
            applyItem(db, item, now->issue);
            ++applied;
            if (request.progress)
                request.progress(applied, total);
        }
        transaction.commit();

        ApplyOutcome outcome = finished(ApplyStatus::Done, QStringLiteral("Final de Atualização"), ui::Icon::None);
        outcome.issue = now->issue;
        outcome.applied = applied;
        return outcome;
    } catch (const db::DbError& e) {
        return finished(ApplyStatus::DatabaseError,
                        QStringLiteral("A Atualização de Cadastros não pôde ser feita: %1\n"
                                       "Nenhum cadastro foi alterado.")
                            .arg(e.message()),
                        ui::Icon::Critical);
    }
}

} // namespace orv::gazette
