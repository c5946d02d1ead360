/*
 * Reads and writes single keys of a Windows-1252 settings file. load splits the file into lines
 * without their ends and records the line-end style and whether the last line had one.
 * ReadIniValue goes from load through findSection to findKey. WriteIniValue edits the same line
 * list in place, joins it with the recorded line end and replaces the file through QSaveFile, so a
 * failed write leaves the old file whole.
 */
#include "platform/ini/IniFile.h"

#include "platform/text/Encoding.h"
#include "platform/text/OfficeFiles.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <optional>

namespace orv::ini {

namespace {

// Values read back are cut to this many characters.
constexpr int MaxValueLength = 254;

// The defaults, CRLF with a final line end, are what a file created from nothing gets.
struct IniText {
    QStringList lines;
    QString lineEnd = QStringLiteral("\r\n");
    bool endsWithLineEnd = true;
};

std::optional<IniText> load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = orv::text::fromCp1252(file.readAll());
    IniText ini;
    // LF is used only when no CRLF appears at all; a file that mixes the two is written back with
    // CRLF.
    if (!text.contains(QStringLiteral("\r\n")) && text.contains(QLatin1Char('\n')))
        ini.lineEnd = QStringLiteral("\n");
    ini.lines = text.split(QLatin1Char('\n'));
    for (QString& line : ini.lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // A final line end leaves one empty piece after the split.
    ini.endsWithLineEnd = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    // "a\r\nb\r\n" splits to "a\r", "b\r", "" and becomes "a", "b" once the CRs are chopped and
    // the last piece is dropped; an empty file would give one empty line, so it is cleared.
    if (!text.isEmpty() && ini.endsWithLineEnd)
        ini.lines.removeLast();
    if (text.isEmpty())
        ini.lines.clear();
    return ini;
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<QString> sectionOf(const QString& line)
{
    // Text after the first ']' is ignored: "[ Geral ] ; x" gives "Geral"; "[abc" with no ']' is
    // not a section.
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the key's line inside the section starting after `header`, or -1.
int findKey(const QStringList& lines, int header, const QString& key, QString* value = nullptr)
{
    // Scans only up to the next section header; lines without '=' are skipped, and the first
    // matching key wins.
    for (int i = header + 1; i < lines.size() && !sectionOf(lines[i]); ++i) {
        const int eq = lines[i].indexOf(QLatin1Char('='));
        if (eq < 0 || !sameName(lines[i].left(eq).trimmed(), key))
            continue;
        if (value)
            *value = lines[i].mid(eq + 1).trimmed();
        return i;
    }
    return -1;
}

int findSection(const QStringList& lines, const QString& section)
{
    for (int i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionOf(lines[i]);
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

} // namespace

// Round-trips through Windows-1252: a character outside it comes back changed, so the comparison
// fails. An empty text passes.
bool canHold(const QString& text)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return false;
    return orv::text::fromCp1252(orv::text::toCp1252(text)) == text;
}

QString ReadIniValue(const QString& iniPath, const QString& section, const QString& key)
{
    const std::optional<IniText> ini = load(iniPath);
    if (!ini)
        return {};
    const int header = findSection(ini->lines, section);
    if (header < 0)
        return {};
    QString value;
    if (findKey(ini->lines, header, key, &value) < 0)
        return {};
    return value.left(MaxValueLength);
}

bool WriteIniValue(const QString& iniPath, const QString& section, const QString& key,
                   const QString& value)
{
    if (!canHold(section) || !canHold(key) || !canHold(value))
        return false;
    IniText ini;
    // A missing file starts empty, but an existing one that cannot be read fails instead of being
    // overwritten.
    if (QFile::exists(iniPath)) {
        std::optional<IniText> loaded = load(iniPath);
        if (!loaded)
            return false;
        ini = *loaded;
    }
    const QString entry = key + QLatin1Char('=') + value;
    const int header = findSection(ini.lines, section);
    if (header < 0) {
        ini.lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        ini.lines.append(entry);
    } else if (const int at = findKey(ini.lines, header, key); at >= 0) {
        // Keep the key as the file spells it.
        const int eq = ini.lines[at].indexOf(QLatin1Char('='));
        // The key keeps its spelling but loses the blanks around it: " Porta = 80" written with
        // "81" becomes "Porta=81".
        ini.lines[at] = ini.lines[at].left(eq).trimmed() + QLatin1Char('=') + value;
    } else {
        // After the section's last non-blank line, before any blank lines
        // that separate it from the next section.
        int end = header + 1;
        // With "[A]", "x=1", "", "[B]" and header 0, end stops at 3, insertAt steps back over the
        // blank line to 2, and "y=2" goes right after "x=1".
        while (end < ini.lines.size() && !sectionOf(ini.lines[end]))
            ++end;
        int insertAt = end;
        while (insertAt > header + 1 && ini.lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        ini.lines.insert(insertAt, entry);
    }

    QString text = ini.lines.join(ini.lineEnd);
    // An appended section always ends with a line end, even when the old file did not.
    if (ini.endsWithLineEnd || header < 0)
        text += ini.lineEnd;

    // QSaveFile writes to a temporary file and replaces the target only on commit; cancelWriting
    // discards that file and leaves the old one as it was.
    QSaveFile file(iniPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = orv::text::toCp1252(text);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // The file put in its place is new, made by whichever member of the
    // office wrote it: it takes the office's group and mode again.
    orv::text::setOfficeFileMode(iniPath);
    return true;
}

} // namespace orv::ini
