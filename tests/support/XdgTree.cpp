/*
 * Gives a test its own system-wide XDG folders, so that MIME types and installed applications come
 * from known files and not from the machine. The constructor saves three environment variables and
 * redirects or unsets them, and the destructor puts them back. The MIME package is written once
 * and shared by all trees in the process, while the application entries live below each tree's own
 * root.
 */
#include "XdgTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
const char* const kMimePackage = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="audio/mpeg"><comment>MP3 audio</comment><glob pattern="*.mp3"/></mime-type>
  <mime-type type="audio/midi"><comment>MIDI audio</comment><glob pattern="*.mid"/></mime-type>
  <mime-type type="audio/x-ms-wma"><comment>WMA audio</comment><glob pattern="*.wma"/></mime-type>
  <mime-type type="audio/x-wav"><comment>WAV audio</comment><glob pattern="*.wav"/></mime-type>
</mime-info>
)";

// The process's MIME database folder (made once, removed at exit).
QString MimeShare() {
    // Declared before made, whose initialiser writes into this folder. Both are function statics,
    // so later calls only return the path.
    static QTemporaryDir dir;
    static const bool made = [] {
        QDir().mkpath(dir.path() + "/mime/packages");
        XdgTree::write(dir.path() + "/mime/packages/test-audio.xml", kMimePackage);
        return true;
    }();
    (void)made;
    return dir.path();
}

// The flag keeps a variable that was set but empty apart from one that was not set at all.
void Restore(const char* name, bool had, const QByteArray& old) {
    if (had) qputenv(name, old);
    else qunsetenv(name);
}
}  // namespace

XdgTree::XdgTree()
    : oldDataDirs_(qgetenv("XDG_DATA_DIRS")), oldConfigDirs_(qgetenv("XDG_CONFIG_DIRS")),
      oldDesktop_(qgetenv("XDG_CURRENT_DESKTOP")), hadDataDirs_(qEnvironmentVariableIsSet("XDG_DATA_DIRS")),
      hadConfigDirs_(qEnvironmentVariableIsSet("XDG_CONFIG_DIRS")),
      hadDesktop_(qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP")) {
    QDir().mkpath(systemData() + "/applications");
    QDir().mkpath(systemConfig());
    // XDG_DATA_DIRS is a colon-separated list in order of preference, so the shared MIME folder is
    // searched before this tree's own share folder.
    qputenv("XDG_DATA_DIRS", (MimeShare() + ":" + systemData()).toUtf8());
    qputenv("XDG_CONFIG_DIRS", systemConfig().toUtf8());
    // With no desktop named, desktop-specific mimeapps.list files play no part in the lookup.
    qunsetenv("XDG_CURRENT_DESKTOP");
}

XdgTree::~XdgTree() {
    Restore("XDG_DATA_DIRS", hadDataDirs_, oldDataDirs_);
    Restore("XDG_CONFIG_DIRS", hadConfigDirs_, oldConfigDirs_);
    Restore("XDG_CURRENT_DESKTOP", hadDesktop_, oldDesktop_);
}

QString XdgTree::systemData() const { return env.root() + "/system/share"; }
QString XdgTree::systemConfig() const { return env.root() + "/system/etc"; }

// The id becomes the file name as it stands, so it must carry the .desktop suffix. The entry
// claims audio/mpeg and audio/x-wav only, leaving the MIDI and WMA types without a handler from
// here.
QString XdgTree::installOtherProgram(const QString& id, const QString& comment, const QString& exec) const {
    const QString path = systemData() + "/applications/" + id;
    write(path, ("[Desktop Entry]\nType=Application\nName=Other\nComment=" + comment + "\nExec=" + exec +
                 "\nMimeType=audio/mpeg;audio/x-wav;\n")
                    .toUtf8());
    return path;
}

QByteArray XdgTree::read(const QString& path) {
    QFile f(path);
    // A file that cannot be opened and an empty file both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void XdgTree::write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}
