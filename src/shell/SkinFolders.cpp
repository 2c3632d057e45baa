/*
 * Lists skin folders and saved playlists and picks the skin to start with. SkinMenuEntries()
 * merges two folder listings, and its result is what StartSkinFolder() searches.
 */
#include "shell/SkinFolders.h"

#include <QDir>

#include <algorithm>

QStringList SkinFolderNames(const QString& skinDir)
{
    const QDir dir(skinDir);
    if (!dir.exists()) return {};
    // QDir leaves out names beginning with "." unless asked for hidden entries.
    return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QList<SkinEntry> SkinMenuEntries(const QString& shippedDir, const QString& userDir)
{
    QList<SkinEntry> entries;
    // An empty path would make QDir list the current working directory.
    const QStringList own = userDir.isEmpty() ? QStringList() : SkinFolderNames(userDir);
    for (const QString& name : SkinFolderNames(shippedDir))
        if (!own.contains(name, Qt::CaseInsensitive)) entries.push_back({name, shippedDir + QLatin1Char('/') + name});
    for (const QString& name : own) entries.push_back({name, userDir + QLatin1Char('/') + name});
    // The order of one folder's listing (QDir::Name).
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SkinEntry& a, const SkinEntry& b) { return a.name.compare(b.name) < 0; });
    return entries;
}

QString StartSkinFolder(const QList<SkinEntry>& entries, const QString& storedName, const QString& defaultFolder)
{
    // An empty stored name matches nothing. On a match the entry's own spelling is returned, not
    // the stored one.
    for (const SkinEntry& entry : entries)
        if (!storedName.isEmpty() && entry.folder.compare(storedName, Qt::CaseInsensitive) == 0) return entry.folder;
    return defaultFolder;
}

QStringList SavedListFiles(const QString& listsDir)
{
    QDir dir(listsDir);
    if (!dir.exists()) return {};
    dir.setNameFilters({QStringLiteral("*.list")});
    // Without QDir::CaseSensitive the filter also accepts "A.LIST". Unlike the skins, these names
    // are sorted with letter case ignored.
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}
