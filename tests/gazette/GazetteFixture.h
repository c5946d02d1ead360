#pragma once

// An office back-end and a program folder for each gazette test, and the
// real issue 2861 kept beside the project.

#include "gazette/IssueText.h"
#include "platform/zip/ZipTestArchives.h"
#include "registers/processes/ProcessesFixture.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QXmlStreamReader>

#include <map>
#include <utility>

namespace orv::test {

class GazetteTest : public ProcessesTest {
protected:
    QString programFolder() const { return dir.filePath(QStringLiteral("programa")); }
    QString txtFolder() const { return programFolder() + QStringLiteral("/txt"); }

    // The ".txt" files left in the txt folder, whatever the case.
    QStringList textFilesLeft() const
    {
        return QDir(txtFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden);
    }

    // Revista as "OrdemProc NumRevista DataRevista Despacho pat_ped" lines.
    QStringList revista()
    {
        QStringList rows;
        QSqlQuery q = db->query(QStringLiteral("SELECT OrdemProc, NumRevista, DataRevista, Despacho, pat_ped "
                                               "FROM Revista ORDER BY OrdemProc"));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < 5; ++i)
                fields << (q.value(i).isNull() ? QStringLiteral("(null)") : q.value(i).toString());
            rows << fields.join(u' ');
        }
        return rows;
    }
};

// An issue text from its lines, CR LF after each.
inline QString issueText(std::initializer_list<const char*> lines)
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

// The real issue 2861 as INPI published it; empty when the folder of shared
// fixtures is not there.
inline QString realIssuePath()
{
    return sharedFixture(QStringLiteral("rpi/P2861.txt"));
}

// (process number as the text prints it, dispatch code) of every dispatch of
// INPI's XML form of the same issue, with how often each occurs.
inline std::map<std::pair<QString, QString>, int> xmlDispatches(const QString& path)
{
    std::map<std::pair<QString, QString>, int> found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    QXmlStreamReader xml(&file);
    QStringList open; // the elements around the reader
    QString code;
    QString number;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString parent = open.isEmpty() ? QString() : open.last();
            const QString name = xml.name().toString();
            if (name == u"despacho") {
                code.clear();
                number.clear();
            } else if (name == u"codigo" && parent == u"despacho") {
                code = xml.readElementText().trimmed();
                continue;
            } else if (name == u"numero" && parent == u"processo-patente") {
                // the process's own number (a divisional's parent has one too);
                // "BR 10 2012 030516-0" is printed after its "BR" as the key
                number = xml.readElementText().trimmed();
                if (number.startsWith(QLatin1String("BR ")))
                    number = number.mid(3);
                continue;
            }
            open << name;
        } else if (xml.isEndElement()) {
            open.removeLast();
            if (xml.name() == u"despacho")
                ++found[{number, code}];
        }
    }
    return found;
}

} // namespace orv::test
