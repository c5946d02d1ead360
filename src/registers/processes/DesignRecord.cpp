/*
 * Loads, includes, saves and deletes industrial-design processes in DesenhoIndustrial, keeping
 * their PatentesDesenhos index row, history, agenda and child rows in step. CarregaDesenho reads
 * the main row and copies its child rows to the scratch tables. It returns a LoadedDesign that
 * saveDesign, deleteDesign and designUnchanged later compare with the stored rows, and they refuse
 * when either has changed. WrittenFields and writtenValues pair field names with values one for
 * one, and designFieldsOf reads the same fields back. The refusal functions check the typed boxes
 * before an include or a save, in a fixed order, and return the first problem they find.
 */
#include "registers/processes/DesignRecord.h"

#include "platform/db/Database.h"
#include "platform/text/Dates.h"
#include "registers/processes/ChildRows.h"
#include "registers/processes/History.h"
#include "registers/processes/ProcessDates.h"
#include "registers/processes/ProcessNumbers.h"

#include <QSqlQuery>
#include <QStringList>

namespace orv::processes {

namespace {

const QString Table = QStringLiteral("DesenhoIndustrial");
// Bound as nature, then number.
const QString ByNumber = QStringLiteral("nat_desenho = ? AND Número_desenho = ?");

// The fields the register writes, in the table's order, from the client on.
const QStringList WrittenFields = {
    QStringLiteral("Código_Cliente"),   QStringLiteral("Código_Titular"),    QStringLiteral("código_advogado"),
    QStringLiteral("CodPasta"),         QStringLiteral("processo_desativo"), QStringLiteral("Tipo_Desenho"),
    QStringLiteral("desenho_terceiro"), QStringLiteral("Sigilo"),            QStringLiteral("Data_Cadastro"),
    QStringLiteral("data_depósito"),    QStringLiteral("data_Concessão"),    QStringLiteral("data_vigência"),
    QStringLiteral("data_publicação"),  QStringLiteral("Data_Prorrogação"),  QStringLiteral("Data_Vig_Calc"),
    QStringLiteral("Data_Prorrog_Calc"), QStringLiteral("Número_RPI"),       QStringLiteral("Data_RPI"),
    QStringLiteral("Despacho_RPI"),     QStringLiteral("Situação"),          QStringLiteral("Providência"),
    QStringLiteral("Data_Providência"), QStringLiteral("Título"),            QStringLiteral("Resumo"),
    QStringLiteral("Inventores"),       QStringLiteral("ClassNacional"),     QStringLiteral("Observações"),
    QStringLiteral("Reivindicações"),   QStringLiteral("datpagqui2"),        QStringLiteral("DatPagqui3"),
    QStringLiteral("DatPagqui4"),       QStringLiteral("DatPagqui5"),        QStringLiteral("DatPagprorrog1"),
    QStringLiteral("DatPagprorrog2"),   QStringLiteral("DatPagprorrog3"),
};

// A party code as stored: null for no party (0 or less is none too).
QVariant partyCodeOrNull(const QVariant& code)
{
    // Any value that reads as 0 or less becomes null. So "0", "-3" and text that is not a number
    // (which toLongLong reads as 0) are all stored as no party, while "12" becomes the integer 12.
    return db::isNull(code) || code.toLongLong() <= 0 ? QVariant() : QVariant(code.toLongLong());
}

// The values must line up one for one with WrittenFields. There are 28 fixed values for the first
// 28 fields, then the quinquennium and extension paid dates for the last seven, which
// designFieldsOf reads back as four and three dates.
QVariantList writtenValues(const DesignFields& d)
{
    // An empty RPI number is stored as null. Any other text goes through toInt, so text that is
    // not a number is stored as 0. Flags go in as 0 or 1.
    QVariantList v{partyCodeOrNull(d.client),
                   partyCodeOrNull(d.holder),
                   partyCodeOrNull(d.office),
                   db::textOrNull(d.folder),
                   int(d.deactivated),
                   d.type,
                   int(d.thirdParty),
                   0, // secrecy is cleared by every write
                   db::dateOrNull(d.registration),
                   db::dateOrNull(d.filing),
                   db::dateOrNull(d.grant),
                   db::dateOrNull(d.validity),
                   db::dateOrNull(d.publication),
                   db::dateOrNull(d.extension),
                   db::dateOrNull(d.validityCalc),
                   db::dateOrNull(d.extensionCalc),
                   d.numeroRpi.isEmpty() ? QVariant() : QVariant(d.numeroRpi.toInt()),
                   db::dateOrNull(d.dataRpi),
                   db::textOrNull(d.despachoRpi),
                   db::textOrNull(d.situacao),
                   db::textOrNull(d.providencia),
                   db::dateOrNull(d.dataProvidencia),
                   db::textOrNull(d.titulo),
                   db::textOrNull(d.resumo),
                   db::textOrNull(d.inventores),
                   db::textOrNull(d.classNacional),
                   db::textOrNull(d.observacoes),
                   db::textOrNull(d.reivindicacoes)};
    // The loops append the dates in array order, which must follow the field order from datpagqui2
    // to DatPagprorrog3.
    for (const QDate& paid : d.quinquenniumPaid)
        v << db::dateOrNull(paid);
    for (const QDate& paid : d.extensionPaid)
        v << db::dateOrNull(paid);
    return v;
}

// A null field gives an invalid QDate; any other value is read as an ISO date.
QDate dateOf(const db::RowImage& row, const QString& field)
{
    const QVariant v = row.value(field);
    return db::isNull(v) ? QDate() : text::fromIsoDate(v.toString());
}

QString textOf(const db::RowImage& row, const QString& field)
{
    const QVariant v = row.value(field);
    return db::isNull(v) ? QString() : v.toString();
}

// Reads back what writtenValues writes. Party codes stay as raw values, so a null stays null.
// Flags are nonzero tests, so a null flag reads as false.
DesignFields designFieldsOf(const db::RowImage& row)
{
    DesignFields d;
    d.nature = textOf(row, QStringLiteral("nat_desenho"));
    d.number = textOf(row, QStringLiteral("Número_desenho"));
    d.client = row.value(QStringLiteral("Código_Cliente"));
    d.holder = row.value(QStringLiteral("Código_Titular"));
    d.office = row.value(QStringLiteral("código_advogado"));
    d.folder = textOf(row, QStringLiteral("CodPasta"));
    d.deactivated = row.value(QStringLiteral("processo_desativo")).toInt() != 0;
    d.type = textOf(row, QStringLiteral("Tipo_Desenho"));
    d.thirdParty = row.value(QStringLiteral("desenho_terceiro")).toInt() != 0;
    d.registration = dateOf(row, QStringLiteral("Data_Cadastro"));
    d.filing = dateOf(row, QStringLiteral("data_depósito"));
    d.grant = dateOf(row, QStringLiteral("data_Concessão"));
    d.validity = dateOf(row, QStringLiteral("data_vigência"));
    d.publication = dateOf(row, QStringLiteral("data_publicação"));
    d.extension = dateOf(row, QStringLiteral("Data_Prorrogação"));
    d.validityCalc = dateOf(row, QStringLiteral("Data_Vig_Calc"));
    d.extensionCalc = dateOf(row, QStringLiteral("Data_Prorrog_Calc"));
    d.numeroRpi = textOf(row, QStringLiteral("Número_RPI"));
    d.dataRpi = dateOf(row, QStringLiteral("Data_RPI"));
    d.despachoRpi = textOf(row, QStringLiteral("Despacho_RPI"));
    d.situacao = textOf(row, QStringLiteral("Situação"));
    d.providencia = textOf(row, QStringLiteral("Providência"));
    d.dataProvidencia = dateOf(row, QStringLiteral("Data_Providência"));
    d.titulo = textOf(row, QStringLiteral("Título"));
    d.resumo = textOf(row, QStringLiteral("Resumo"));
    d.inventores = textOf(row, QStringLiteral("Inventores"));
    d.classNacional = textOf(row, QStringLiteral("ClassNacional"));
    d.observacoes = textOf(row, QStringLiteral("Observações"));
    d.reivindicacoes = textOf(row, QStringLiteral("Reivindicações"));
    // mid(size - 7) takes the last seven names, whatever the list's length. The first four fill
    // quinquenniumPaid and the next three fill extensionPaid.
    const QStringList paid = WrittenFields.mid(WrittenFields.size() - 7);
    for (int i = 0; i < 4; ++i)
        d.quinquenniumPaid[std::size_t(i)] = dateOf(row, paid[i]);
    for (int i = 0; i < 3; ++i)
        d.extensionPaid[std::size_t(i)] = dateOf(row, paid[4 + i]);
    return d;
}

// Writes the process-index row of a design under `key`, found by `oldKey`
// (added when there is none).
void writeDesignIndexRow(db::Database& db, const QString& oldKey, const QString& key, const DesignFields& d)
{
    // The key is the first value written, so updating the row found by oldKey also moves the index
    // row to the new key on a renumbering. The two values added below mark the row as a design and
    // not a patent.
    const QVariantList values{key,           db::textOrNull(d.folder), int(d.deactivated), partyCodeOrNull(d.client),
                              int(d.thirdParty), db::dateOrNull(d.filing)};
    const int updated = db::updateRows(db, QStringLiteral("PatentesDesenhos"),
                                       {QStringLiteral("num_patente_desenho"), QStringLiteral("CodPasta"),
                                        QStringLiteral("processo_desativo"), QStringLiteral("Código_Cliente"),
                                        QStringLiteral("Terceiro"), QStringLiteral("data_depósito"),
                                        QStringLiteral("ispatente"), QStringLiteral("isdesenho")},
                                       values + QVariantList{0, 1}, QStringLiteral("num_patente_desenho = ?"),
                                       {oldKey});
    // When no row exists under oldKey, the row is added with the same six values and the same
    // design flags.
    if (updated == 0)
        db.execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, CodPasta, processo_desativo, "
                                  "Código_Cliente, Terceiro, data_depósito, ispatente, isdesenho) "
                                  "VALUES (?, ?, ?, ?, ?, ?, 0, 1)"),
                   values);
}

// Whether a design of `nature` could take `number`.
NumberClash clashOf(db::Database& db, const QString& nature, const QString& number)
{
    // The index is checked before the register, so a number held by a patent, contract or program
    // is reported even when DesenhoIndustrial has no such row.
    QSqlQuery index = db.query(
        QStringLiteral("SELECT ispatente, isdesenho FROM PatentesDesenhos WHERE num_patente_desenho = ?"),
        {FormataChaveProcesso(nature, number)});
    if (index.next()) {
        // A row that is neither a patent's nor a design's is a contract's
        // or a program's.
        if (index.value(0).toInt() != 0)
            return NumberClash::IndexPatent;
        // ispatente wins when both flags are set; isdesenho alone means another design holds the
        // number.
        return index.value(1).toInt() != 0 ? NumberClash::Index : NumberClash::IndexContract;
    }
    // With no index row, the design table is searched by nature and number.
    if (!db::isNull(db.scalar(QStringLiteral("SELECT 1 FROM DesenhoIndustrial WHERE ") + ByNumber, {nature, number})))
        return NumberClash::Register;
    return NumberClash::None;
}

// Copies only these fields of the design into the agenda request.
DesignAgenda agendaOf(const DesignFields& d, bool atStart, const QDate& today)
{
    DesignAgenda agenda;
    agenda.nature = d.nature;
    agenda.number = d.number;
    agenda.thirdParty = d.thirdParty;
    agenda.atStart = atStart;
    agenda.filing = d.filing;
    agenda.today = today;
    return agenda;
}

} // namespace

// Lists one nature's designs in number order; stepDesign moves through this list.
db::KeyedList designList(const QString& nature)
{
    db::KeyedList list;
    list.source = Table;
    list.orderBy = {QStringLiteral("Número_desenho")};
    list.filter = QStringLiteral("nat_desenho = ?");
    list.filterParams = {nature};
    list.fields = {QStringLiteral("Número_desenho"), QStringLiteral("nat_desenho")};
    return list;
}

std::optional<LoadedDesign> CarregaDesenho(db::Database& db, const QString& nature, const QString& number)
{
    // The row and its child rows are read together, as one state.
    db::Transaction transaction(db);
    const std::optional<db::RowImage> row = db::findRowImage(db, Table, ByNumber, {nature, number});
    // With no such design, the scratch tables are emptied, so the grids keep no rows from a
    // process shown before.
    if (!row) {
        clearScratchTables(db);
        transaction.commit();
        return std::nullopt;
    }
    LoadedDesign loaded{designFieldsOf(*row), *row, {}};
    // Uses the nature and number as stored, not as passed, so the child rows and the loaded image
    // follow the stored text.
    loaded.children = loadChildRows(db, Register::Designs, loaded.fields.nature, loaded.fields.number);
    transaction.commit();
    return loaded;
}

bool designUnchanged(db::Database& db, const LoadedDesign& loaded)
{
    return processUnchanged(db, loaded.row, Register::Designs, loaded.fields.nature, loaded.fields.number,
                            loaded.children);
}

QString designTypeAheadQuery()
{
    // Bound as nature, then typed text. It returns the first number at or after the typed one in
    // the nature's order, so typing "12" finds "12" itself, or else the next number after it.
    return QStringLiteral("SELECT Número_Desenho, Nat_Desenho FROM DesenhoIndustrial WHERE Nat_Desenho = ? "
                          "AND Número_Desenho >= ? ORDER BY Número_Desenho LIMIT 1");
}

// Returns the next or previous number, or nullopt at either end of the list.
std::optional<QString> stepDesign(db::Database& db, const QString& nature, const QString& number, db::Step step)
{
    const db::KeyedList list = designList(nature);
    const std::optional<db::RowImage> current =
        db::readRow(db, list, QStringLiteral("Número_desenho = ?"), {number});
    std::optional<db::RowImage> next;
    if (current) {
        next = db::stepRow(db, list, *current, step);
    } else {
        // The number shown is gone (another workstation deleted it): step
        // from where it stood, the list read from that end.
        db::KeyedList from = list;
        // Stepping back reads the list in descending order, so the first row below the gone number
        // is the nearest one. With "10", "20" and "30" stored and "25" gone, Previous finds "20"
        // and Next finds "30".
        if (step == db::Step::Previous)
            from.orderBy = {QStringLiteral("Número_desenho DESC")};
        next = db::readRow(db, from,
                           step == db::Step::Next ? QStringLiteral("Número_desenho > ?")
                                                  : QStringLiteral("Número_desenho < ?"),
                           {number});
    }
    if (!next)
        return std::nullopt;
    return next->value(QStringLiteral("Número_desenho")).toString();
}

bool isDesignNature(db::Database& db, const QString& nature)
{
    // An empty nature is refused without a query.
    return !nature.isEmpty()
        && !db::isNull(db.scalar(QStringLiteral("SELECT 1 FROM QryNatDesenho WHERE Código_Natureza = ?"), {nature}));
}

QString clashMessage(NumberClash clash)
{
    switch (clash) {
    case NumberClash::IndexPatent:
        return QStringLiteral("Número de Processo deDesenho Industrial já existente como Patente !");
    case NumberClash::Index:
        return QStringLiteral("Número de Processo de Desenho Industrial já existente !");
    case NumberClash::IndexContract:
        return QStringLiteral("Número de Processo de Desenho Industrial já existente como Contrato ou Programa !");
    case NumberClash::Register:
        return QStringLiteral("Número de Processo já existente !");
    case NumberClash::None:
        break;
    }
    // NumberClash::None has no message, so the result is empty.
    return {};
}

NumberClash includeDesign(db::Database& db, const DesignFields& d, bool agendaAtStart, const QDate& today)
{
    // The clash check runs before any write, so a clash returns with nothing inserted.
    db::Transaction transaction(db);
    const NumberClash clash = clashOf(db, d.nature, d.number);
    if (clash != NumberClash::None)
        return clash;
    const QString key = FormataChaveProcesso(d.nature, d.number);
    QStringList columns{QStringLiteral("nat_desenho"), QStringLiteral("Número_desenho"),
                        QStringLiteral("nat_número_desenho")};
    columns += WrittenFields;
    // One placeholder per column: the three key columns plus WrittenFields, filled by nature,
    // number, key and writtenValues in that order.
    const QString placeholders = QStringList(columns.size(), QStringLiteral("?")).join(u',');
    db.execute(QStringLiteral("INSERT INTO DesenhoIndustrial (%1) VALUES (%2)").arg(columns.join(u','), placeholders),
               QVariantList{d.nature, d.number, key} + writtenValues(d));
    // oldKey and key are the same here. Since clashOf found no index row under key, the update
    // changes nothing and the row is added.
    writeDesignIndexRow(db, key, key, d);
    // Copies the scratch rows the grids edited into the new process.
    saveChildRows(db, Register::Designs, d.nature, d.number);
    RegistrationEntry entry;
    entry.nature = d.nature;
    entry.number = d.number;
    entry.despachoRpi = d.despachoRpi;
    // An empty RPI number becomes 0 in the history entry, whereas the main row stores it as null.
    entry.numeroRpi = d.numeroRpi.toInt();
    entry.providencia = d.providencia;
    entry.dataProvidencia = d.dataProvidencia;
    entry.today = today;
    GravaHistoricoCadastro(db, entry);
    GeraAgendaDesenho(db, AgendaMode::Create, agendaOf(d, agendaAtStart, today));
    transaction.commit();
    return NumberClash::None;
}

SaveOutcome saveDesign(db::Database& db, const LoadedDesign& loaded, const DesignFields& edited,
                       bool recalculateAgenda, bool agendaAtStart, const QDate& today)
{
    const QString nature = loaded.fields.nature;
    const QString oldNumber = loaded.fields.number;
    const QString oldKey = FormataChaveProcesso(nature, oldNumber);
    DesignFields d = edited;
    d.nature = nature; // the nature never changes on a save
    // A change of case counts as a renumbering as well, so the rows then move to the new text.
    const bool renumbered = d.number != oldNumber;
    const QString key = FormataChaveProcesso(nature, d.number);

    db::Transaction transaction(db);
    if (renumbered) {
        const NumberClash clash = clashOf(db, nature, d.number);
        // A change of case only finds the process itself, whose rows move.
        if (clash != NumberClash::None && key.compare(oldKey, Qt::CaseInsensitive) != 0)
            return {SaveResult::NumberTaken, clash};
    }
    // The child rows are rewritten whole from this station's scratch rows:
    // only over the rows it loaded, never over another station's.
    if (!childRowsUnchanged(db, Register::Designs, nature, oldNumber, loaded.children))
        return {SaveResult::RowChanged, NumberClash::None};
    QStringList fields{QStringLiteral("Número_desenho"), QStringLiteral("nat_número_desenho")};
    fields += WrittenFields;
    // The main row is updated only if it still matches what was loaded. The child-row check above
    // comes first, so nothing is written when either has changed.
    if (!db::updateIfUnchanged(db, loaded.row, fields, QVariantList{d.number, key} + writtenValues(d)))
        return {SaveResult::RowChanged, NumberClash::None};
    // Moves the index row from oldKey to key, or adds it if it is gone.
    writeDesignIndexRow(db, oldKey, key, d);
    // On a renumbering the history follows the new key and the old number's child rows are
    // removed, because saveChildRows below deletes only under the new number.
    if (renumbered) {
        db::updateRows(db, QStringLiteral("Histórico"),
                       {QStringLiteral("nat_número_patente"), QStringLiteral("número_patente")}, {key, d.number},
                       QStringLiteral("nat_número_patente = ?"), {oldKey});
        db::deleteRows(db, QStringLiteral("ClassificDesenhos"), QStringLiteral("Nat_Número_Desenho = ?"), {oldKey});
        db::deleteRows(db, QStringLiteral("PchaveDesenhos"), QStringLiteral("Nat_Número_Desenho = ?"), {oldKey});
        db::deleteRows(db, QStringLiteral("Prioridades"), QStringLiteral("Número_Patente = ? AND Nat_Patente = ?"),
                       {priorityNumber(Register::Designs, nature, oldNumber), nature});
    }
    // Without recalculation, the agenda entries are left as they are.
    if (recalculateAgenda)
        GeraAgendaDesenho(db, AgendaMode::CreateOrUpdate, agendaOf(d, agendaAtStart, today));
    // Written last, under the new number: whatever is stored there is deleted and the scratch rows
    // are copied in.
    saveChildRows(db, Register::Designs, nature, d.number);
    transaction.commit();
    return {};
}

// Returns false and deletes nothing when the child rows or the main row have changed since
// loading; deleteIfUnchanged removes the main row itself.
bool deleteDesign(db::Database& db, const LoadedDesign& loaded)
{
    const QString nature = loaded.fields.nature;
    const QString number = loaded.fields.number;
    // The key is read from the stored row rather than rebuilt with FormataChaveProcesso, so the
    // deletes below use the key as it is stored.
    const QString key = textOf(loaded.row, QStringLiteral("nat_número_desenho"));
    db::Transaction transaction(db);
    if (!childRowsUnchanged(db, Register::Designs, nature, number, loaded.children)
        || !db::deleteIfUnchanged(db, loaded.row))
        return false;
    db::deleteRows(db, QStringLiteral("PatentesDesenhos"), QStringLiteral("Num_Patente_Desenho = ?"), {key});
    db::deleteRows(db, QStringLiteral("Prioridades"), QStringLiteral("Número_Patente = ? AND Nat_Patente = ?"),
                   {number, nature});
    // Every writer of a history row files it under the key too; the key is
    // what the table's index finds.
    db::deleteRows(db, QStringLiteral("Histórico"), QStringLiteral("nat_número_patente = ?"), {key});
    db::deleteRows(db, QStringLiteral("ClassificDesenhos"), QStringLiteral("Nat_Número_Desenho = ?"), {key});
    db::deleteRows(db, QStringLiteral("PchaveDesenhos"), QStringLiteral("Nat_Número_Desenho = ?"), {key});
    transaction.commit();
    return true;
}

namespace {

// A granted design is a registration: its type says so.
std::optional<Refusal> designGrantTypeRefusal(const DesignBoxes& b)
{
    // A blank or whitespace-only grant date passes; otherwise the type must be exactly "REG".
    if (!b.grant.trimmed().isEmpty() && b.type != QLatin1String("REG"))
        return Refusal{QStringLiteral("Se existe Data de Concessão, Tipo do Processo deve ser REGISTRO"),
                       QStringLiteral("Tipo_Desenho")};
    return std::nullopt;
}

// A design granted before 15/05/1997 was granted as a patent.
std::optional<Refusal> grantFloorRefusal(const DesignBoxes& b)
{
    static const QDate firstDesignGrant(1997, 5, 15);
    // Only a non-blank grant date is checked: a grant on 14 May 1997 is refused, and one on 15 May
    // 1997 passes.
    if (!b.grant.trimmed().isEmpty() && text::parseDate(b.grant) < firstDesignGrant)
        return Refusal{QStringLiteral("Processos com data de Concessão anterior a 15/05/1997 devem ser cadastrados "
                                      "como Patentes !"),
                       QStringLiteral("DataProc(2)")};
    return std::nullopt;
}

std::optional<Refusal> designNumberRefusal(const DesignBoxes& b)
{
    // An empty warning means the number is accepted for the nature.
    const QString warning = ValidaNumeroProcesso(Register::Designs, b.nature, b.number);
    if (warning.isEmpty())
        return std::nullopt;
    return Refusal{warning, QStringLiteral("Desenho")};
}

} // namespace

// The checks run in this order and the first failure is returned: number present, client, nature,
// number format, filing date, grant type. The number format is checked after the nature because
// ValidaNumeroProcesso takes the nature.
std::optional<Refusal> includeDesignRefusal(db::Database& db, const DesignBoxes& b)
{
    if (b.number.isEmpty())
        return Refusal{QStringLiteral("Número do Processo de Desenho Industrial é obrigatório."),
                       QStringLiteral("Desenho")};
    if (b.client.isEmpty())
        return Refusal{QStringLiteral("Nome do Cliente é obrigatório."), QStringLiteral("Cliente")};
    if (!isDesignNature(db, b.nature))
        return Refusal{QStringLiteral("Natureza inválida !"), QStringLiteral("Natureza")};
    if (auto r = designNumberRefusal(b))
        return r;
    if (b.filing.trimmed().isEmpty())
        return Refusal{QStringLiteral("Data de Depósito é obrigatória."), QStringLiteral("DataProc(1)")};
    return designGrantTypeRefusal(b);
}

// includeDesignRefusal leaves out the grant-date floor; this function checks it on its own.
std::optional<Refusal> includeDesignGrantRefusal(const DesignBoxes& b)
{
    return grantFloorRefusal(b);
}

std::optional<Refusal> saveDesignRefusal(const DesignBoxes& b)
{
    // An empty selected number means nothing was loaded, so the user is pointed to the include
    // button.
    if (b.selected.isEmpty())
        return Refusal{QStringLiteral("Isto é uma inclusão? Caso positivo, use botão Incluir."),
                       QStringLiteral("Selec_Desenho")};
    const bool renumbered = b.number != b.selected;
    // Whether the number may change is decided from the selected number, not the typed one.
    if (renumbered && !numberMayChange(b.selected))
        return Refusal{QStringLiteral("Número do Processo não pode ser alterado!"), QStringLiteral("Desenho")};
    if (b.client.isEmpty())
        return Refusal{QStringLiteral("Nome do Cliente não pode ficar em branco!"), QStringLiteral("Cliente")};
    if (b.type.isEmpty())
        return Refusal{QStringLiteral("Tipo do Processo não pode ficar em branco!"), QStringLiteral("Tipo_Desenho")};
    if (auto r = grantFloorRefusal(b))
        return r;
    if (auto r = designGrantTypeRefusal(b))
        return r;
    // A number kept as stored is not checked again.
    if (!renumbered)
        return std::nullopt;
    return designNumberRefusal(b);
}

} // namespace orv::processes
