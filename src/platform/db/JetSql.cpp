#include "platform/db/JetSql.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace orv::db {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() > 127;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 127;
}

// Characters a Jet date literal may hold between its two "#".
bool isDateLiteralChar(QChar c)
{
    return c.isDigit() || QStringLiteral("/-: .aApPmM").contains(c);
}

// The kind of a token and the index just past it.
struct TokenSpan {
    SqlToken::Kind kind;
    int end;
};

// Reads one SQL text token by token: each kind of token has its own rule for
// where it ends, given the index it starts at.
class SqlScanner {
public:
    explicit SqlScanner(const QString& sql) : m_sql(sql), m_n(int(sql.size())) {}

    // The token that starts at `i` (i < the text's size).
    TokenSpan tokenAt(int i) const
    {
        const QChar c = m_sql[i];
        if (c.isSpace())
            return {SqlToken::Space, whileEnd(i, [](QChar x) { return x.isSpace(); })};
        if (c == u'-' && charAt(i + 1) == u'-')
            return {SqlToken::Space, whileEnd(i, [](QChar x) { return x != u'\n'; })};
        if (c == u'/' && charAt(i + 1) == u'*')
            return {SqlToken::Space, pastClosing(i + 2, QStringLiteral("*/"))};
        if (c == u'\'')
            return {SqlToken::String, quotedEnd(i)};
        if (c == u'"')
            return {SqlToken::Quoted, quotedEnd(i)};
        if (c == u'[')
            return {SqlToken::Bracketed, pastClosing(i + 1, QStringLiteral("]"))};
        if (c == u'#') {
            const int end = dateLiteralEnd(i);
            return end > 0 ? TokenSpan{SqlToken::DateLit, end} : TokenSpan{SqlToken::Symbol, i + 1};
        }
        if (c.isDigit() || (c == u'.' && charAt(i + 1).isDigit()))
            return {SqlToken::Number, numberEnd(i)};
        if (isWordStart(c))
            return {SqlToken::Word, whileEnd(i, isWordChar)};
        if (c == u'?')
            return {SqlToken::Param, whileEnd(i + 1, [](QChar x) { return x.isDigit(); })};
        if ((c == u':' || c == u'@' || c == u'$') && isWordStart(charAt(i + 1)))
            return {SqlToken::Param, whileEnd(i + 1, isWordChar)};
        return {SqlToken::Symbol, symbolEnd(i)};
    }

private:
    // The character at `i`; a null character past the end.
    QChar charAt(int i) const { return i < m_n ? m_sql[i] : QChar(); }

    // The first index from `i` whose character `keep` refuses (or the end).
    template <class Keep> int whileEnd(int i, Keep keep) const
    {
        while (i < m_n && keep(m_sql[i]))
            ++i;
        return i;
    }

    // Just past the first `closing` from `from`; the end when there is none.
    int pastClosing(int from, const QString& closing) const
    {
        const qsizetype at = m_sql.indexOf(closing, from);
        return at < 0 ? m_n : int(at + closing.size());
    }

    // Just past a quoted run that starts at `start` with its quote; a doubled
    // quote stays inside. An unterminated run takes the rest.
    int quotedEnd(int start) const
    {
        const QChar quote = m_sql[start];
        int j = start + 1;
        while (j < m_n) {
            if (m_sql[j] == quote) {
                if (charAt(j + 1) == quote) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return m_n;
    }

    // Just past a date literal "#...#" that starts at `start`; 0 when the
    // "#" opens none (it is then a symbol of its own).
    int dateLiteralEnd(int start) const
    {
        const int close = whileEnd(start + 1, isDateLiteralChar);
        return charAt(close) == u'#' && close > start + 1 ? close + 1 : 0;
    }

    // Digits and points, then an exponent only where digits follow its "e".
    int numberEnd(int start) const
    {
        const int end = whileEnd(start, [](QChar x) { return x.isDigit() || x == u'.'; });
        if (charAt(end) != u'e' && charAt(end) != u'E')
            return end;
        int j = end + 1;
        if (charAt(j) == u'+' || charAt(j) == u'-')
            ++j;
        return charAt(j).isDigit() ? whileEnd(j, [](QChar x) { return x.isDigit(); }) : end;
    }

    // An operator of two characters, else the one character.
    int symbolEnd(int start) const
    {
        static const char* const twoChar[] = {"<>", "<=", ">=", "!=", "==", "||", "<<", ">>"};
        for (const char* op : twoChar) {
            if (m_sql[start] == QLatin1Char(op[0]) && charAt(start + 1) == QLatin1Char(op[1]))
                return start + 2;
        }
        return start + 1;
    }

    const QString& m_sql;
    const int m_n;
};

} // namespace

bool SqlToken::is(const char* word) const
{
    return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool SqlToken::isSymbol(const char* symbol) const
{
    return kind == Symbol && text == QLatin1String(symbol);
}

QString SqlToken::name() const
{
    if (kind == Bracketed)
        return text.mid(1, text.size() - 2);
    return text;
}

QVector<SqlToken> tokenizeSql(const QString& sql)
{
    QVector<SqlToken> out;
    const SqlScanner scanner(sql);
    for (int i = 0; i < sql.size();) {
        const TokenSpan token = scanner.tokenAt(i);
        out.push_back({token.kind, sql.mid(i, token.end - i)});
        i = token.end;
    }
    return out;
}

QString joinTokens(const QVector<SqlToken>& tokens)
{
    QString out;
    for (const SqlToken& t : tokens)
        out += t.text;
    return out;
}

bool YesNoColumns::contains(const QString& table, const QString& column) const
{
    return !table.isEmpty() && qualified.contains(table.toLower() + u'.' + column.toLower());
}

bool YesNoColumns::hasColumn(const QString& table, const QString& column) const
{
    const auto it = columnsByTable.constFind(table.toLower());
    return it != columnsByTable.constEnd() && it->contains(column.toLower());
}

QString jetDateLiteralToIso(const QString& body)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})[/-](\d{1,2})[/-](\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    int year = 0, month = 0, day = 0;
    QString hour, minute, second, ampm;
    if (const auto m = re.match(body); m.hasMatch()) {
        month = m.captured(1).toInt();
        day = m.captured(2).toInt();
        year = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        hour = m.captured(4);
        minute = m.captured(5);
        second = m.captured(6);
        ampm = m.captured(7);
    } else if (const auto m2 = iso.match(body); m2.hasMatch()) {
        year = m2.captured(1).toInt();
        month = m2.captured(2).toInt();
        day = m2.captured(3).toInt();
        hour = m2.captured(4);
        minute = m2.captured(5);
        second = m2.captured(6);
    } else {
        return {};
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    QString out = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (!hour.isEmpty()) {
        int h = hour.toInt();
        if (!ampm.isEmpty()) {
            const bool pm = ampm.startsWith(u'p', Qt::CaseInsensitive);
            if (h == 12)
                h = 0;
            if (pm)
                h += 12;
        }
        const QTime time(h, minute.toInt(), second.isEmpty() ? 0 : second.toInt());
        if (!time.isValid())
            return {};
        out += u' ' + time.toString(QStringLiteral("hh:mm:ss"));
    }
    return out;
}

QString quoteName(const QString& name)
{
    QString inner = name;
    inner.replace(u'"', QLatin1String("\"\""));
    return u'"' + inner + u'"';
}

namespace {

// Rewrites a token list in place; removed tokens become empty Space tokens.
class Translator {
public:
    Translator(QVector<SqlToken>& tokens, const YesNoColumns& yesNo, const QStringList& context)
        : t(tokens), m_yesNo(yesNo), m_context(context)
    {
    }

    void run()
    {
        literalsAndQualifiers();
        for (int i = 0; i < t.size(); ++i)
            sig.push_back(i);
        sig.erase(std::remove_if(sig.begin(), sig.end(),
                                 [this](int i) { return t[i].kind == SqlToken::Space; }),
                  sig.end());
        scopes();
        deleteForms();
        comparisons();
        insertValues();
    }

private:
    QVector<SqlToken>& t;
    const YesNoColumns& m_yesNo;
    const QStringList& m_context;
    QVector<int> sig; // indices of the significant tokens

    // The tables a SELECT (or UPDATE, DELETE) reads, by the names its
    // columns may be qualified with; a subquery sees its own and then those
    // of the statements around it.
    struct TableRef {
        QString alias; // lower case
        QString table; // lower case; empty for a subquery in FROM
    };
    struct Scope {
        int parent = -1;
        QVector<TableRef> refs;
    };
    QVector<Scope> m_scopes;
    QVector<int> m_scopeOf; // per significant token

    int newScope(int parent)
    {
        m_scopes.push_back({parent, {}});
        return static_cast<int>(m_scopes.size()) - 1;
    }

    bool opensSubquery(int k) const { return at(k).isSymbol("(") && has(k + 1) && at(k + 1).is("select"); }

    static bool isClauseWord(const SqlToken& tok)
    {
        static const char* const words[] = {"where",  "inner",  "left",     "right",   "full",   "outer",
                                            "cross",  "natural", "join",    "on",      "using",  "order",
                                            "group",  "having", "limit",    "union",   "except", "intersect",
                                            "set",    "values", "select",   "from",    "as",     "and",
                                            "or",     "not",    "into",     "default", "returning", "window",
                                            "offset", "all",    "distinct", "distinctrow"};
        for (const char* word : words) {
            if (tok.is(word))
                return true;
        }
        return false;
    }

    void scopes()
    {
        m_scopes.clear();
        const int outside = newScope(-1);
        for (const QString& table : m_context)
            m_scopes[outside].refs.push_back({table.toLower(), table.toLower()});
        int current = newScope(outside);
        QVector<int> enclosing; // the scope around each open parenthesis
        m_scopeOf.fill(0, sig.size());
        for (int k = 0; k < sig.size(); ++k) {
            const SqlToken& tok = at(k);
            m_scopeOf[k] = current;
            if (tok.isSymbol("(")) {
                enclosing.push_back(current);
                if (opensSubquery(k))
                    current = newScope(current);
            } else if (tok.isSymbol(")")) {
                if (!enclosing.isEmpty()) {
                    current = enclosing.back();
                    enclosing.pop_back();
                }
            } else if (tok.isSymbol(";")) {
                enclosing.clear();
                current = newScope(outside);
            } else if (tok.is("union") || tok.is("except") || tok.is("intersect")) {
                current = newScope(m_scopes[current].parent);
            }
        }
        for (int k = 0; k < sig.size(); ++k) {
            if (at(k).is("from") || at(k).is("join") || at(k).is("update"))
                tableRefs(k + 1, m_scopeOf[k], at(k).is("from"));
        }
    }

    // The table references from k on: "T", "T alias", "T AS alias",
    // "schema.T", "(SELECT ...) alias", Jet's parenthesised joins; with
    // `list`, as many as commas join.
    void tableRefs(int k, int scope, bool list)
    {
        while (true) {
            while (has(k) && at(k).isSymbol("(") && !opensSubquery(k))
                ++k;
            if (!has(k))
                return;
            QString table;
            if (at(k).isSymbol("(")) {
                int depth = 0;
                for (; has(k); ++k) {
                    if (at(k).isSymbol("("))
                        ++depth;
                    else if (at(k).isSymbol(")") && --depth == 0)
                        break;
                }
            } else if (at(k).isName() && !isClauseWord(at(k))) {
                table = at(k).name().toLower();
                if (has(k + 2) && at(k + 1).isSymbol(".") && at(k + 2).isName()) {
                    table = at(k + 2).name().toLower();
                    k += 2;
                }
            } else {
                return;
            }
            QString alias = table;
            int next = k + 1;
            if (has(next + 1) && at(next).is("as") && at(next + 1).isName()) {
                alias = at(next + 1).name().toLower();
                next += 2;
            } else if (has(next) && at(next).isName() && !isClauseWord(at(next))) {
                alias = at(next).name().toLower();
                next += 1;
            }
            m_scopes[scope].refs.push_back({alias, table});
            if (!list || !has(next) || !at(next).isSymbol(","))
                return;
            k = next + 1;
        }
    }

    // Whether the column reference at significant index k (`qualifier`
    // empty when bare) is a yes/no column of the table it belongs to.
    bool columnIsYesNo(int k, const QString& qualifier, const QString& column) const
    {
        if (!qualifier.isEmpty()) {
            const QString name = qualifier.toLower();
            for (int s = m_scopeOf[k]; s >= 0; s = m_scopes[s].parent) {
                for (const TableRef& ref : m_scopes[s].refs) {
                    if (ref.alias == name)
                        return m_yesNo.contains(ref.table, column);
                }
            }
            return m_yesNo.contains(name, column);
        }
        for (int s = m_scopeOf[k]; s >= 0; s = m_scopes[s].parent) {
            for (const TableRef& ref : m_scopes[s].refs) {
                if (m_yesNo.hasColumn(ref.table, column))
                    return m_yesNo.contains(ref.table, column);
            }
        }
        return false;
    }

    void erase(int tokenIndex) { t[tokenIndex] = {SqlToken::Space, QString()}; }
    const SqlToken& at(int k) const { return t[sig[k]]; }
    bool has(int k) const { return k >= 0 && k < sig.size(); }

    void literalsAndQualifiers()
    {
        for (int i = 0; i < t.size(); ++i) {
            SqlToken& tok = t[i];
            if (tok.kind == SqlToken::Quoted) {
                // Jet reads "..." as a string, not a name.
                QString inner = tok.text.mid(1, tok.text.size() - (tok.text.endsWith(u'"') && tok.text.size() > 1 ? 2 : 1));
                inner.replace(QLatin1String("\"\""), QLatin1String("\""));
                inner.replace(u'\'', QLatin1String("''"));
                tok = {SqlToken::String, u'\'' + inner + u'\''};
            } else if (tok.kind == SqlToken::DateLit) {
                const QString iso = jetDateLiteralToIso(tok.text.mid(1, tok.text.size() - 2));
                if (!iso.isEmpty())
                    tok = {SqlToken::String, u'\'' + iso + u'\''};
            } else if (tok.is("true") || tok.is("false")) {
                if (!previousIsDot(i))
                    tok = {SqlToken::Number, tok.is("true") ? QStringLiteral("1") : QStringLiteral("0")};
            } else if ((tok.is("left") || tok.is("right")) && nextIsOpenParen(i)) {
                // SQLite reads LEFT and RIGHT as join words, never as
                // functions: Jet's Left() and Right() go by other names.
                tok.text = QStringLiteral("jet_") + tok.text.toLower();
            } else if (tok.isSymbol("!")) {
                // Table!Field and [Table]![Field]
                if (i > 0 && i + 1 < t.size() && t[i - 1].isName() && t[i + 1].isName())
                    tok = {SqlToken::Symbol, QStringLiteral(".")};
            }
        }
    }

    bool nextIsOpenParen(int i) const
    {
        for (int j = i + 1; j < t.size(); ++j) {
            if (t[j].kind != SqlToken::Space)
                return t[j].isSymbol("(");
        }
        return false;
    }

    bool previousIsDot(int i) const
    {
        for (int j = i - 1; j >= 0; --j) {
            if (t[j].kind == SqlToken::Space)
                continue;
            return t[j].isSymbol(".") || t[j].isSymbol("!");
        }
        return false;
    }

    // Delete [ALL|DISTINCTROW] [*|T.*] FROM T  ->  DELETE FROM T
    void deleteForms()
    {
        for (int k = 0; k < sig.size(); ++k) {
            if (!at(k).is("delete"))
                continue;
            int j = k + 1;
            QVector<int> drop;
            while (has(j) && !at(j).is("from")) {
                const SqlToken& tok = at(j);
                if (tok.is("all") || tok.is("distinctrow") || tok.isSymbol("*") || tok.isSymbol(".")
                    || tok.isName()) {
                    drop.push_back(j);
                    ++j;
                } else {
                    drop.clear();
                    break;
                }
            }
            if (!has(j) || drop.isEmpty())
                continue;
            for (int d : drop) {
                erase(sig[d]);
                // the blank after a dropped word goes too, so no double blank
                if (sig[d] + 1 < t.size() && t[sig[d] + 1].kind == SqlToken::Space)
                    erase(sig[d] + 1);
            }
        }
    }

    // Start (significant index) of the name operand that ends at k: either
    // k itself or "a . b" ending at k. Returns -1 when k is no name.
    int nameOperandStart(int k) const
    {
        if (!has(k) || !at(k).isName())
            return -1;
        if (has(k - 2) && at(k - 1).isSymbol(".") && at(k - 2).isName())
            return k - 2;
        return k;
    }

    bool operandIsYesNo(int start, int end) const
    {
        return columnIsYesNo(end, start < end ? at(start).name() : QString(), at(end).name());
    }

    // Length in significant tokens of a value at k that a yes/no column
    // must receive as 0/1: a negative number literal (Jet's -1 for true) or
    // a parameter. 0 for anything else, which is left as written.
    int yesNoValueLength(int k) const
    {
        if (!has(k))
            return 0;
        if (at(k).isSymbol("-") && has(k + 1) && at(k + 1).kind == SqlToken::Number)
            return 2;
        return at(k).kind == SqlToken::Param ? 1 : 0;
    }

    int rewriteYesNoValue(int k)
    {
        const int length = yesNoValueLength(k);
        if (length == 2) {
            const bool nonZero = at(k + 1).text.toDouble() != 0.0;
            erase(sig[k]);
            t[sig[k + 1]].text = nonZero ? QStringLiteral("1") : QStringLiteral("0");
        } else if (length == 1) {
            t[sig[k]].text = QStringLiteral("jet_yesno(") + at(k).text + u')';
        }
        return length;
    }

    // "= null" / "<> null" outside SET assignments, and values compared
    // with or assigned to yes/no columns.
    void comparisons()
    {
        QVector<bool> inSet{false}; // per parenthesis depth
        for (int k = 0; k < sig.size(); ++k) {
            const SqlToken& tok = at(k);
            if (tok.isSymbol("(")) {
                inSet.push_back(false);
                continue;
            }
            if (tok.isSymbol(")")) {
                if (inSet.size() > 1)
                    inSet.pop_back();
                continue;
            }
            if (tok.isSymbol(";")) {
                inSet = {false};
                continue;
            }
            if (tok.is("set")) {
                inSet.back() = true;
                continue;
            }
            if (tok.is("where") || tok.is("from") || tok.is("returning")) {
                inSet.back() = false;
                continue;
            }
            const bool eq = tok.isSymbol("=") || tok.isSymbol("==");
            const bool ne = tok.isSymbol("<>") || tok.isSymbol("!=");
            if (!eq && !ne)
                continue;
            // In "SET a = null, b = ..." the "=" after a column that follows
            // SET or a comma assigns; everywhere else it compares.
            const int target = nameOperandStart(k - 1);
            const bool assignment = eq && inSet.back() && target > 0
                && (at(target - 1).is("set") || at(target - 1).isSymbol(","));
            if (has(k + 1) && at(k + 1).is("null") && !assignment) {
                const int i = sig[k];
                QString text = eq ? QStringLiteral("IS") : QStringLiteral("IS NOT");
                if (i > 0 && t[i - 1].kind != SqlToken::Space)
                    text.prepend(u' ');
                if (t[i + 1].kind != SqlToken::Space)
                    text.append(u' ');
                t[i].text = text;
                continue;
            }
            const int start = target;
            if (start >= 0 && operandIsYesNo(start, k - 1))
                k += rewriteYesNoValue(k + 1);
        }
    }

    // INSERT INTO T (a, b) VALUES (x, -1): the values given to yes/no
    // columns are stored as 0/1.
    void insertValues()
    {
        for (int k = 0; k < sig.size(); ++k) {
            if (!at(k).is("insert"))
                continue;
            int j = k + 1;
            while (has(j) && !at(j).is("into"))
                ++j;
            if (!has(j + 2) || !at(j + 1).isName())
                continue;
            QString table = at(j + 1).name();
            j += 2;
            if (has(j + 1) && at(j).isSymbol(".") && at(j + 1).isName()) {
                table = at(j + 1).name();
                j += 2;
            }
            QStringList columns;
            if (has(j) && at(j).isSymbol("(")) {
                ++j;
                while (has(j) && !at(j).isSymbol(")")) {
                    if (at(j).isName())
                        columns << at(j).name();
                    ++j;
                }
                ++j;
            } else {
                columns = m_yesNo.columnsByTable.value(table.toLower());
            }
            if (!has(j + 1) || !at(j).is("values") || !at(j + 1).isSymbol("("))
                continue;
            j += 2;
            int column = 0;
            int depth = 0;
            bool valueStart = true;
            for (; has(j); ++j) {
                const SqlToken& tok = at(j);
                if (depth == 0 && tok.isSymbol(")"))
                    break;
                if (valueStart && column < columns.size() && m_yesNo.contains(table, columns[column])) {
                    const int length = yesNoValueLength(j);
                    const bool whole = length > 0 && has(j + length)
                        && (at(j + length).isSymbol(",") || at(j + length).isSymbol(")"));
                    if (whole) {
                        rewriteYesNoValue(j);
                        j += length - 1;
                        valueStart = false;
                        continue;
                    }
                }
                valueStart = false;
                if (tok.isSymbol("("))
                    ++depth;
                else if (tok.isSymbol(")"))
                    --depth;
                else if (depth == 0 && tok.isSymbol(",")) {
                    ++column;
                    valueStart = true;
                }
            }
            k = j;
        }
    }
};

} // namespace

QString translateJetSql(const QString& sql, const YesNoColumns& yesNo, const QStringList& context)
{
    QVector<SqlToken> tokens = tokenizeSql(sql);
    Translator(tokens, yesNo, context).run();
    return joinTokens(tokens);
}

} // namespace orv::db
