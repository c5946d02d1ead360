/*
 * Moves dispatch codes between DispatchCode and rows of Despachos. editedFields and editedValues
 * list the same twelve fields in the same order, the title and description followed by the code's
 * two sets of situation, action, term and flags. This lets the two be paired up into an insert or
 * an update. dispatchFromRow reads the same fields back, taking the second set from the names
 * ending in "1". Inclusion refuses a code that is already present; saving and deleting return
 * Changed whenever the platform's if-unchanged calls report false.
 */
#include "gazette/DispatchCodes.h"

#include "platform/db/Database.h"

#include <QRegularExpression>
#include <QStringList>

namespace orv::gazette {

namespace {

const QString Table = QStringLiteral("Despachos");
const QString CodeField = QStringLiteral("Código_Despacho");

// Every field but the code, in the table's order.
QStringList editedFields()
{
    return {QStringLiteral("Título_Despacho"),   QStringLiteral("descrição_despacho"),
            QStringLiteral("situação_despacho"), QStringLiteral("tipo_providência"),
            QStringLiteral("prazo_providência"), QStringLiteral("Desat_Proc"),
            QStringLiteral("AgendarPagamento"),  QStringLiteral("situação_despacho1"),
            QStringLiteral("tipo_providência1"), QStringLiteral("prazo_providência1"),
            QStringLiteral("Desat_Proc1"),       QStringLiteral("AgendarPagamento1")};
}

QVariantList editedValues(const DispatchCode& code)
{
    // Two values come first, then five for set 0 and five for set 1, giving 12 entries in
    // editedFields' order.
    QVariantList values{db::textOrNull(code.Título_Despacho), db::textOrNull(code.descrição_despacho)};
    for (int set = 0; set < 2; ++set) {
        values << db::textOrNull(code.situação[set]) << db::textOrNull(code.providência[set])
               << termValue(code.prazo[set]) << int(code.Desat_Proc[set]) << int(code.AgendarPagamento[set]);
    }
    return values;
}

QString shown(const QVariant& value)
{
    // A null becomes empty text, so a DispatchCode read from a row holds no nulls.
    return db::isNull(value) ? QString() : value.toString();
}

} // namespace

bool isTermText(const QString& text)
{
    // An optional minus followed by digits only: "30" and "-5" pass, while "+5", "3.0" and " 5"
    // fail. Empty text is accepted as no term.
    static const QRegularExpression term(QStringLiteral("^-?[0-9]+$"));
    return text.isEmpty() || term.match(text).hasMatch();
}

QVariant termValue(const QString& text)
{
    // An empty term is stored as null; any other text becomes its number, so "-5" gives -5.
    if (text.isEmpty())
        return {};
    return text.toInt();
}

db::KeyedList dispatchList()
{
    return {Table, {CodeField}, {}, {}, {}};
}

std::optional<db::RowImage> findDispatch(db::Database& db, const QString& code)
{
    // The column's collation makes the comparison ignore letter case.
    return db::readRow(db, dispatchList(), CodeField + QStringLiteral(" = ?"), {code});
}

DispatchCode dispatchFromRow(const db::RowImage& row)
{
    DispatchCode code;
    code.Código_Despacho = shown(row.value(CodeField));
    code.Título_Despacho = shown(row.value(QStringLiteral("Título_Despacho")));
    code.descrição_despacho = shown(row.value(QStringLiteral("descrição_despacho")));
    for (int set = 0; set < 2; ++set) {
        // Set 0 reads the plain field names and set 1 reads the names with "1" appended.
        const QString suffix = set == 0 ? QString() : QStringLiteral("1");
        code.situação[set] = shown(row.value(QStringLiteral("situação_despacho") + suffix));
        code.providência[set] = shown(row.value(QStringLiteral("tipo_providência") + suffix));
        code.prazo[set] = shown(row.value(QStringLiteral("prazo_providência") + suffix));
        // Any nonzero value is true; a null flag converts to 0 and reads as false.
        code.Desat_Proc[set] = row.value(QStringLiteral("Desat_Proc") + suffix).toInt() != 0;
        code.AgendarPagamento[set] = row.value(QStringLiteral("AgendarPagamento") + suffix).toInt() != 0;
    }
    return code;
}

std::optional<QString> stepDispatch(db::Database& db, const QString& code, db::Step step)
{
    const std::optional<db::RowImage> current = findDispatch(db, code);
    // An unknown code gives nothing, and so does a step with no row beyond the current one in that
    // direction.
    if (!current)
        return std::nullopt;
    const std::optional<db::RowImage> next = db::stepRow(db, dispatchList(), *current, step);
    if (!next)
        return std::nullopt;
    return next->value(CodeField).toString();
}

DispatchWrite includeDispatch(db::Database& db, const DispatchCode& code)
{
    // This first check catches a code that is already present; the catch below covers one added in
    // between.
    if (findDispatch(db, code.Código_Despacho))
        return DispatchWrite::Duplicate;
    QStringList fields = editedFields();
    fields.prepend(CodeField);
    QVariantList values = editedValues(code);
    values.prepend(code.Código_Despacho);
    QStringList marks;
    // One placeholder per field, 13 in all with the code.
    for (int i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    try {
        db.execute(QStringLiteral("INSERT INTO Despachos (%1) VALUES (%2)").arg(fields.join(u','), marks.join(u',')),
                   values);
    } catch (const db::DbError&) {
        // Another workstation gave the same code meanwhile: the unique index
        // refused the row.
        if (findDispatch(db, code.Código_Despacho))
            return DispatchWrite::Duplicate;
        // Any other insert failure is passed on to the caller unchanged.
        throw;
    }
    return DispatchWrite::Done;
}

DispatchWrite saveDispatch(db::Database& db, const db::RowImage& loaded, const DispatchCode& code)
{
    // Done only when updateIfUnchanged reports true; any false result is reported as Changed.
    return db::updateIfUnchanged(db, loaded, editedFields(), editedValues(code)) ? DispatchWrite::Done
                                                                                  : DispatchWrite::Changed;
}

DispatchWrite deleteDispatch(db::Database& db, const db::RowImage& loaded)
{
    return db::deleteIfUnchanged(db, loaded) ? DispatchWrite::Done : DispatchWrite::Changed;
}

} // namespace orv::gazette
