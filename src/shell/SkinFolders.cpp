#include "shell/SkinFolders.h"

#include <QDir>

QStringList SkinFolderNames(const QString& skinDir)
{
    const QDir dir(skinDir);
    if (!dir.exists()) return {};
    // QDir leaves out names beginning with "." unless asked for hidden entries.
    return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList SavedListFiles(const QString& listsDir)
{
    QDir dir(listsDir);
    if (!dir.exists()) return {};
    dir.setNameFilters({QStringLiteral("*.list")});
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}
