#include "platform/DesktopFiles.h"

#include "platform/Files.h"
#include "platform/ReadFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <optional>
#include <utility>

namespace platform {
namespace {

constexpr const char* kDefaultGroup = "[Default Applications]";
constexpr const char* kAddedGroup = "[Added Associations]";
constexpr const char* kRemovedGroup = "[Removed Associations]";
constexpr const char* kCacheGroup = "[MIME Cache]";
constexpr const char* kEntryGroup = "[Desktop Entry]";
// The key that marks the entries this program wrote.
constexpr const char* kOwnMark = "X-Tindrel-Association";
constexpr int kRefreshWaitMs = 5000;

// An XDG folder variable: its value when it is an absolute path, else the fallback.
QString XdgFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    return value.startsWith(QLatin1Char('/')) ? value : fallback;
}

// A list of XDG folders: its absolute entries, or the fallback when none is left.
QStringList XdgFolders(const char* variable, const QStringList& fallback) {
    QStringList folders;
    for (const QString& f : qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (f.startsWith(QLatin1Char('/'))) folders << f;
    return folders.isEmpty() ? fallback : folders;
}

QStringList XdgDataDirs() {
    return XdgFolders("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
}
QStringList XdgConfigDirs() { return XdgFolders("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")}); }

QString OwnApplicationsFolder() { return XdgDataHome() + QStringLiteral("/applications"); }

// The "applications" folders where entries are installed, most important first.
QStringList ApplicationFolders() {
    QStringList folders{OwnApplicationsFolder()};
    for (const QString& d : XdgDataDirs()) folders << d + QStringLiteral("/applications");
    return folders;
}

// A desktop entry id names one file, never a path.
bool ValidId(const QString& id) {
    return !id.isEmpty() && !id.contains(QLatin1Char('/')) && id != QStringLiteral(".") &&
           id != QStringLiteral("..") && !id.contains(QChar(0));
}

// The installed file of an entry, or empty.
QString EntryFile(const QString& id) {
    if (!ValidId(id)) return QString();
    for (const QString& folder : ApplicationFolders()) {
        const QString path = folder + QLatin1Char('/') + id;
        if (QFileInfo(path).isFile()) return path;
    }
    return QString();
}

// Only small regular files: a FIFO, a device or a huge file in one's place reads empty.
QByteArray ReadSmallFile(const QString& path) {
    return ReadInputFile(path, InputFile::DesktopFile).value_or(QByteArray());
}

// The string escapes of the key-file format (\s \n \t \r \\) decoded.
QString Unescape(const QString& raw) {
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        const QChar next = raw[++i];
        if (next == QLatin1Char('s')) out += QLatin1Char(' ');
        else if (next == QLatin1Char('n')) out += QLatin1Char('\n');
        else if (next == QLatin1Char('t')) out += QLatin1Char('\t');
        else if (next == QLatin1Char('r')) out += QLatin1Char('\r');
        else if (next == QLatin1Char('\\')) out += QLatin1Char('\\');
        else out += QLatin1Char('\\') + QString(next);
    }
    return out;
}

QString Escape(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t')) out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
        else if (c == QLatin1Char(' ') && i == 0) out += QStringLiteral("\\s");
        else out += c;
    }
    return out;
}

// The value of key in group of a key file; nothing when either is missing.
std::optional<QString> KeyFileValue(const QByteArray& bytes, const char* group, const QString& key) {
    bool inGroup = false;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.startsWith('[')) {
            inGroup = line == group;
            continue;
        }
        if (!inGroup || line.startsWith('#')) continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        if (QString::fromUtf8(line.left(eq)).trimmed() != key) continue;
        QString value = QString::fromUtf8(line.mid(eq + 1));
        while (value.startsWith(QLatin1Char(' '))) value.remove(0, 1);
        return Unescape(value);
    }
    return std::nullopt;
}

// The ids of a list value ("a.desktop;b.desktop;"), blanks around each dropped.
QStringList IdList(const std::optional<QString>& value) {
    QStringList ids;
    if (!value) return ids;
    for (const QString& id : value->split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!id.trimmed().isEmpty()) ids << id.trimmed();
    return ids;
}

// The mimeapps.list files in the order the desktop reads them.
QStringList MimeAppsFiles() {
    QStringList desktops;
    for (const QString& d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops << d.toLower();
    QStringList folders{XdgConfigHome()};
    folders << XdgConfigDirs();
    folders << OwnApplicationsFolder();
    for (const QString& d : XdgDataDirs()) folders << d + QStringLiteral("/applications");
    QStringList files;
    for (const QString& folder : folders) {
        for (const QString& desktop : desktops) files << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    }
    return files;
}

// Characters that make the Desktop Entry rules quote an Exec argument.
bool NeedsQuoting(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    for (const QChar c : argument)
        if (reserved.contains(c)) return true;
    return argument.isEmpty();
}

}  // namespace

QString XdgDataHome() { return XdgFolder("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share")); }
QString XdgConfigHome() { return XdgFolder("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")); }

QString MimeTypeForExtension(const QString& extension) {
    QString ext = extension;
    while (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    if (ext.isEmpty() || ext.contains(QLatin1Char('/'))) return QString();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + ext, QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() ? type.name() : QString();
}

QString DefaultDesktopEntry(const QString& mimeType) {
    if (mimeType.isEmpty()) return QString();
    const QStringList files = MimeAppsFiles();
    QList<QByteArray> contents;
    for (const QString& file : files) contents << ReadSmallFile(file);
    for (const QByteArray& bytes : contents) {
        for (const QString& id : IdList(KeyFileValue(bytes, kDefaultGroup, mimeType)))
            if (!EntryFile(id).isEmpty()) return id;
    }
    // No default named: the desktop opens the type with its first associated
    // application, the user's added associations before the installed entries that
    // list the type (the applications folders' caches), none that a list removed.
    QStringList removed;
    for (const QByteArray& bytes : contents) removed << IdList(KeyFileValue(bytes, kRemovedGroup, mimeType));
    QStringList candidates;
    for (const QByteArray& bytes : contents) candidates << IdList(KeyFileValue(bytes, kAddedGroup, mimeType));
    for (const QString& folder : ApplicationFolders())
        candidates << IdList(KeyFileValue(ReadSmallFile(folder + QStringLiteral("/mimeinfo.cache")), kCacheGroup, mimeType));
    for (const QString& id : candidates)
        if (!removed.contains(id) && !EntryFile(id).isEmpty()) return id;
    return QString();
}

QString DesktopEntryValue(const QString& id, const QString& key) {
    const QString file = EntryFile(id);
    if (file.isEmpty()) return QString();
    return KeyFileValue(ReadSmallFile(file), kEntryGroup, key).value_or(QString());
}

bool DesktopEntryExists(const QString& id) { return !EntryFile(id).isEmpty(); }

bool IsOwnDesktopEntry(const QString& id) {
    if (!ValidId(id)) return false;
    const QByteArray bytes = ReadSmallFile(OwnApplicationsFolder() + QLatin1Char('/') + id);
    return KeyFileValue(bytes, kEntryGroup, QString::fromLatin1(kOwnMark)) == QStringLiteral("true");
}

bool WriteOwnDesktopEntry(const QString& id, const QString& name, const QString& comment, const QString& exec,
                          const QStringList& mimeTypes) {
    if (!ValidId(id) || !QDir().mkpath(OwnApplicationsFolder())) return false;
    const QString path = OwnApplicationsFolder() + QLatin1Char('/') + id;
    QStringList types;
    if (IsOwnDesktopEntry(id)) {
        const QString listed = KeyFileValue(ReadSmallFile(path), kEntryGroup, QStringLiteral("MimeType")).value_or(QString());
        types = listed.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    for (const QString& t : mimeTypes)
        if (!types.contains(t)) types << t;
    QString text = QString::fromLatin1(kEntryGroup) + QLatin1Char('\n');
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + Escape(name) + QLatin1Char('\n');
    text += QStringLiteral("Comment=") + Escape(comment) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + Escape(exec) + QLatin1Char('\n');
    text += QStringLiteral("MimeType=") + Escape(types.join(QLatin1Char(';'))) + QStringLiteral(";\n");
    text += QStringLiteral("NoDisplay=true\n");
    text += QStringLiteral("Terminal=false\n");
    text += QString::fromLatin1(kOwnMark) + QStringLiteral("=true\n");
    return WriteFileAtomically(path, text.toUtf8());
}

bool SetDefaultDesktopEntry(const QString& mimeType, const QString& id) {
    if (mimeType.isEmpty() || !ValidId(id) || mimeType.contains(QLatin1Char('\n'))) return false;
    const QString folder = XdgConfigHome();
    if (!QDir().mkpath(folder)) return false;
    const QString path = folder + QStringLiteral("/mimeapps.list");
    QByteArray old;
    if (EntryExists(path)) {
        // Never replace what cannot be read whole (a FIFO, a device, a folder, a huge
        // file, a link to one of those).
        std::optional<QByteArray> bytes = ReadInputFile(path, InputFile::DesktopFile);
        if (!bytes) return false;
        old = std::move(*bytes);
    }
    // New lines end as the file's first line does.
    const qsizetype firstNewline = old.indexOf('\n');
    const QByteArray eol = firstNewline > 0 && old[firstNewline - 1] == '\r' ? "\r\n" : "\n";
    const QByteArray ourLine = mimeType.toUtf8() + '=' + id.toUtf8();
    const QByteArray key = mimeType.toUtf8();

    // Lines with their endings, so every line we do not change is written back as read.
    QList<QByteArray> lines;
    for (qsizetype at = 0; at < old.size();) {
        const qsizetype nl = old.indexOf('\n', at);
        const qsizetype end = nl < 0 ? old.size() : nl + 1;
        lines << old.mid(at, end - at);
        at = end;
    }
    const auto content = [](QByteArray line) {
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        return line;
    };
    const auto ending = [&](const QByteArray& line) { return line.mid(content(line).size()); };

    bool inGroup = false, replaced = false;
    qsizetype groupEnd = -1;   // where a line added to the first group goes
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray text = content(lines[i]);
        if (text.startsWith('[')) {
            if (inGroup && groupEnd < 0) groupEnd = i;
            inGroup = text == kDefaultGroup;
            continue;
        }
        if (!inGroup) continue;
        const qsizetype eq = text.indexOf('=');
        if (eq >= 0 && text.left(eq).trimmed() == key) {
            lines[i] = ourLine + (ending(lines[i]).isEmpty() ? eol : ending(lines[i]));
            replaced = true;
        }
    }
    if (inGroup && groupEnd < 0) groupEnd = lines.size();
    if (!replaced) {
        if (groupEnd >= 0) {
            // After the group's last line that is not blank.
            qsizetype at = groupEnd;
            while (at > 0 && content(lines[at - 1]).trimmed().isEmpty() && !content(lines[at - 1]).startsWith('['))
                --at;
            if (at > 0 && ending(lines[at - 1]).isEmpty()) lines[at - 1] += eol;
            lines.insert(at, ourLine + eol);
        } else {
            if (!lines.isEmpty() && ending(lines.last()).isEmpty()) lines.last() += eol;
            if (!lines.isEmpty() && !content(lines.last()).trimmed().isEmpty()) lines << eol;
            lines << QByteArray(kDefaultGroup) + eol << ourLine + eol;
        }
    }
    // A list kept as a link (with the user's other configuration files) is written
    // where the link points, as the settings file is.
    return WriteFileAtomically(path, lines.join(), ExistingEntry::FollowLink);
}

QString DesktopExecCommand(const QString& program) {
    QString argument = program;
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (NeedsQuoting(program)) {
        QString quoted;
        for (const QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        argument = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return argument + QStringLiteral(" %F");
}

void RefreshDesktopDatabase() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (program.isEmpty()) return;
    QProcess p;
    p.setProgram(program);
    p.setArguments({OwnApplicationsFolder()});
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(kRefreshWaitMs)) return;
    if (!p.waitForFinished(kRefreshWaitMs)) {
        p.kill();
        p.waitForFinished();
    }
}

}  // namespace platform
