#pragma once

// The Jet SQL dialect, token by token. Used by the translator and by the
// recordset, which rewrites field references of a criterion.

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QVector>

namespace orv::db {

struct SqlToken {
    enum Kind {
        Space,      // blanks and comments
        Word,       // bare identifier or keyword
        Bracketed,  // [name]
        Quoted,     // "..." (a string in Jet)
        String,     // '...'
        DateLit,    // #...#
        Number,
        Param,      // ?, ?NNN, :name, @name, $name
        Symbol      // operators and punctuation
    };
    Kind kind;
    QString text;

    bool is(const char* word) const; // Word equal to `word`, case-insensitive
    bool isSymbol(const char* symbol) const;
    bool isName() const { return kind == Word || kind == Bracketed; }
    // The identifier a Word or Bracketed token stands for.
    QString name() const;
};

QVector<SqlToken> tokenizeSql(const QString& sql);
QString joinTokens(const QVector<SqlToken>& tokens);

// The yes/no columns of a database, per table or view: a column is yes/no
// only as a column of its own table, never because a column of that name is
// yes/no somewhere else.
struct YesNoColumns {
    // "table.column" (lower case) of every yes/no column
    QSet<QString> qualified;
    // per table (lower case), its columns (lower case) in order, for INSERT
    // without a column list and to tell which table a bare column is of
    QHash<QString, QStringList> columnsByTable;
    bool contains(const QString& table, const QString& column) const;
    bool hasColumn(const QString& table, const QString& column) const;
};

// `context`: the tables a bare column may belong to when the statement
// names none of its own (a criterion given alone, for a known table).
QString translateJetSql(const QString& sql, const YesNoColumns& yesNo, const QStringList& context = {});

// A Jet date literal body ("12/31/2014", "12/31/2014 10:05:00") as ISO text;
// empty when it is no date.
QString jetDateLiteralToIso(const QString& body);

// Quotes a name for SQLite: "name", an inner double quote doubled.
QString quoteName(const QString& name);

} // namespace orv::db
