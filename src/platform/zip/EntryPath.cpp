#include "platform/zip/EntryPath.h"

#include <QStringList>

namespace orv::zip {

namespace {

bool hasDriveName(const QString& name)
{
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter();
}

} // namespace

bool isLinkEntry(unsigned externalAttributes)
{
    // Unix keeps the file mode in the high half; archives made elsewhere
    // leave it 0, so the test holds whatever system wrote the entry.
    constexpr unsigned typeMask = 0170000;
    constexpr unsigned linkType = 0120000;
    return ((externalAttributes >> 16) & typeMask) == linkType;
}

EntryTarget entryTarget(const QString& storedName, bool isLink, bool honorDirectories)
{
    if (isLink)
        return {EntryTarget::Refused, QStringLiteral("vínculo simbólico")};

    // Archives made on Windows may separate folders with "\".
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.contains(QChar(0)))
        return {EntryTarget::Refused, QStringLiteral("nome inválido")};
    if (name.startsWith(QLatin1Char('/')) || hasDriveName(name))
        return {EntryTarget::Refused, QStringLiteral("caminho absoluto")};

    const bool folder = name.endsWith(QLatin1Char('/'));
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return {EntryTarget::Refused, QStringLiteral("caminho com \"..\"")};
        if (part != QLatin1String("."))
            parts << part;
    }
    if (parts.isEmpty())
        return {EntryTarget::Skip, {}};

    if (folder)
        return honorDirectories ? EntryTarget{EntryTarget::Folder, parts.join(QLatin1Char('/'))}
                                : EntryTarget{EntryTarget::Skip, {}};
    return {EntryTarget::File, honorDirectories ? parts.join(QLatin1Char('/')) : parts.last()};
}

} // namespace orv::zip
