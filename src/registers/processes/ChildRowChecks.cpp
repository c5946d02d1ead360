/*
 * Checks single cells and whole rows for the classification and priority grids of a process. A
 * cell check returns a verdict that either accepts a value, possibly upper-cased, or refuses it
 * with a message. The priority country check alone queries the database, and also returns the
 * country's Sigla. Row checks return the first missing field's message, or an empty string when
 * the row is complete.
 */
#include "registers/processes/ChildRowChecks.h"

#include "platform/db/Database.h"

#include <QSqlQuery>

namespace orv::processes {

namespace {

// A refusal carries only the message. The value and the last field stay empty.
ChildCellVerdict refuse(const QString& message)
{
    return {false, message, {}, {}};
}

ChildCellVerdict accept(const QString& value)
{
    return {true, {}, value, {}};
}

} // namespace

ChildCellVerdict checkClassificationCell(int col, const QString& text)
{
    if (col == ClassificationCodeColumn) {
        // The length is counted in QString characters. An accepted code is upper-cased, for
        // example "g06f" becomes "G06F".
        if (text.size() > 12)
            return refuse(QStringLiteral("Código da classificação não pode ter mais de 12 caracteres !"));
        return accept(text.toUpper());
    }
    if (col == ClassificationDescriptionColumn && text.size() > 100)
        return refuse(QStringLiteral("Descrição não pode ter mais de 100 caracteres !"));
    // Columns other than code and description are accepted unchanged.
    return accept(text);
}

ChildCellVerdict checkPriorityCell(db::Database& db, int col, const QString& text)
{
    // An empty cell is accepted in every column. Blank fields are caught at the row level by
    // priorityRowProblem.
    if (text.isEmpty())
        return accept(text);
    if (col == PriorityCountryColumn) {
        // The name is a bound value: an apostrophe in it is just a character.
        QSqlQuery q = db.query(QStringLiteral("SELECT Sigla FROM Paises WHERE País = ? ORDER BY rowid LIMIT 1"), {text});
        if (!q.next())
            return refuse(QStringLiteral("Nome de País inválido!"));
        // The accepted name is upper-cased, and the verdict also carries the matched Sigla.
        ChildCellVerdict verdict = accept(text.toUpper());
        verdict.countryCode = q.value(0).toString();
        return verdict;
    }
    if (col == PriorityNumberColumn && text.size() > 20)
        return refuse(QStringLiteral("Número pode ter no máximo 20 caracteres!"));
    return accept(text);
}

QString priorityRowProblem(const QString& date, const QString& country, const QString& number)
{
    // The checks run in the order date, country, number, and only the first blank field is
    // reported.
    if (date.isEmpty())
        return QStringLiteral("Data da Prioridade não pode ficar em branco!");
    if (country.isEmpty())
        return QStringLiteral("País da Prioridade não pode ficar em branco !");
    if (number.isEmpty())
        return QStringLiteral("Número da Prioridade não pode ficar em branco !");
    return {};
}

QString priorityTitle()
{
    return QStringLiteral("Prioridade Unionista");
}

QString numberUndefinedMessage(Register reg, bool rootsGrid)
{
    if (reg == Register::Patents)
        return QStringLiteral("Número da Patente ainda não definido !");
    // For designs, the message differs only in the capital D of "desenho", depending on rootsGrid.
    return rootsGrid ? QStringLiteral("Número do desenho Industrial ainda não definido !")
                     : QStringLiteral("Número do Desenho Industrial ainda não definido !");
}

} // namespace orv::processes
