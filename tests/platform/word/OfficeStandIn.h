#pragma once

// A stand-in for LibreOffice and for the python that runs the attach
// script, for the windows' tests: the word step runs against it while it
// lives, and what the attach script was asked is read back.

#include "platform/ini/IniFile.h"
#include "platform/word/WordStep.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orv::test {

// The lines of a text file, without the empty one after the last line feed.
inline QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class OfficeStandIn {
public:
    OfficeStandIn()
    {
        m_root = QDir(m_dir.path());
        QFile python(m_root.filePath(QStringLiteral("python")));
        if (python.open(QIODevice::WriteOnly)) {
            python.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/python.args\"\n");
            python.close();
            python.setPermissions(python.permissions() | QFile::ExeOwner | QFile::ExeUser);
        }
        QFile script(m_root.filePath(QStringLiteral("attach.py")));
        if (script.open(QIODevice::WriteOnly))
            script.write("# stand-in\n");
        m_env.soffice = QStringLiteral("/bin/true");
        m_env.python = python.fileName();
        m_env.attachScript = script.fileName();
        m_env.pipeName = QStringLiteral("pipe-test");
        m_env.dataSourceFolder = m_root.filePath(QStringLiteral("odb"));
        m_env.attachTimeoutMs = 20000;
        word::setOfficeEnvironment(&m_env);
    }
    ~OfficeStandIn() { word::setOfficeEnvironment(nullptr); }
    OfficeStandIn(const OfficeStandIn&) = delete;
    OfficeStandIn& operator=(const OfficeStandIn&) = delete;

    // Settings that attach the data (MailMergeType 1) and a forms folder
    // under `folder` holding a model `modelName` (a few bytes: no real
    // one, but not the empty file the word step refuses); its path.
    static QString attachingSettings(const QString& iniPath, const QString& folder, const QString& modelName)
    {
        const QDir models(QDir(folder).filePath(QStringLiteral("modelos")));
        QDir().mkpath(models.path());
        QFile model(models.filePath(modelName));
        if (model.open(QIODevice::WriteOnly)) {
            model.write("model");
            model.close();
        }
        const QString section = QStringLiteral("Database");
        ini::WriteIniValue(iniPath, section, QStringLiteral("MailMergeType"), QStringLiteral("1"));
        ini::WriteIniValue(iniPath, section, QStringLiteral("FormsLocation"), models.path());
        return model.fileName();
    }

    // From now on the attach script ends with `exitCode`, as when
    // LibreOffice did not open the document (5: the model could not be
    // opened; 11: not as a text document), saying `why`.
    void failAttach(int exitCode, const QByteArray& why)
    {
        QFile python(m_env.python);
        if (python.open(QIODevice::WriteOnly | QIODevice::Truncate))
            python.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/python.args\"\necho '" + why +
                         "' >&2\nexit " + QByteArray::number(exitCode) + "\n");
    }

    // From now on the attach script never ends, as with a LibreOffice that
    // hangs.
    void hangAttach()
    {
        QFile python(m_env.python);
        if (python.open(QIODevice::WriteOnly | QIODevice::Truncate))
            python.write("#!/bin/sh\nexec sleep 600\n");
    }

    // The attach script's arguments, one a line; empty when it was not run.
    QStringList attachArguments() const { return readLines(m_root.filePath(QStringLiteral("python.args"))); }
    // The model, database and table the script was given to attach a table;
    // empty when it attached a data file or was not run.
    QStringList attachedTable() const
    {
        if (attachArguments().contains(QStringLiteral("--data")))
            return {};
        return {attachOption(QStringLiteral("--model")), attachOption(QStringLiteral("--database")),
                attachOption(QStringLiteral("--table"))};
    }
    // The value given after `option`; empty when the option was not given.
    QString attachOption(const QString& option) const
    {
        const QStringList args = attachArguments();
        const auto at = args.indexOf(option);
        return at < 0 ? QString() : args.value(at + 1);
    }

private:
    QTemporaryDir m_dir;
    QDir m_root;
    word::OfficeEnvironment m_env;
};

} // namespace orv::test
