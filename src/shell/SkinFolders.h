#pragma once
// Directory listings behind the options menu's dynamic entries. Plain functions on
// folders; no menu involved.

#include <QString>
#include <QStringList>

// The skins under skinDir: the names of its plain folders (folders whose name does not
// begin with "."; a folder reached through a link counts), sorted by name. Empty when
// skinDir does not exist.
QStringList SkinFolderNames(const QString& skinDir);

// One entry of the Skin menu: the name it shows and the skin's folder.
struct SkinEntry {
    QString name;
    QString folder;
};

// The Skin menu's skins: the plain folders of shippedDir (the skins beside the
// program) and of userDir (the user's own), together sorted by name. A user skin of
// the same name as a shipped one, letter case ignored, takes the shipped one's place.
QList<SkinEntry> SkinMenuEntries(const QString& shippedDir, const QString& userDir);

// The folder of the skin a start shows: that of the entry whose folder is storedName
// (the stored "Skin Name"), letter case ignored, else defaultFolder.
QString StartSkinFolder(const QList<SkinEntry>& entries, const QString& storedName, const QString& defaultFolder);

// The saved lists in listsDir: the names (with extension) of its files matching
// "*.list", letter case ignored, hidden files included, sorted by name.
QStringList SavedListFiles(const QString& listsDir);
