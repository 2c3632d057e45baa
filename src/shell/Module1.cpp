/*
 * Answers reads of a file-class tree from the desktop's MIME and application databases, and writes
 * associations back to them. A read goes from extension to MIME type to default entry, whose id
 * without its suffix is the class; the class then leads to the entry's Comment and Exec.
 * RegisterFileType() follows the same path in the other direction, and AssociationCommand()
 * supplies the command for both writing and comparing.
 */
#include "shell/Module1.h"

#include "common/AppPath.h"
#include "common/Globals.h"
#include "platform/DesktopFiles.h"

namespace {
constexpr qsizetype kLongestValue = 255;
constexpr const char* kEntrySuffix = ".desktop";
constexpr const char* kLauncherName = "tindrel";

QString EntryId(const QString& className) { return className + QLatin1String(kEntrySuffix); }

// A value of 255 characters passes; one of 256 becomes empty rather than being cut.
QString Limited(const QString& value) { return value.size() > kLongestValue ? QString() : value; }
}  // namespace

QString ReadClassesValue(const QString& keyPath, const QString& valueName) {
    const QStringList keys = keyPath.split(QLatin1Char('\\'));
    // Splitting an empty path still yields one empty part, so the second test is the one that
    // catches it.
    if (keys.isEmpty() || keys[0].isEmpty()) return QString();
    const QString& top = keys[0];
    if (top.startsWith(QLatin1Char('.'))) {
        if (keys.size() != 1) return QString();
        const QString mime = platform::MimeTypeForExtension(top);
        if (valueName.compare(QStringLiteral("Content Type"), Qt::CaseInsensitive) == 0) return Limited(mime);
        if (!valueName.isEmpty()) return QString();
        // The default belongs to the MIME type, so extensions that share a type also share a
        // class.
        QString id = platform::DefaultDesktopEntry(mime);
        // Only the final suffix goes: "AmbrelTone_.wav.desktop" becomes "AmbrelTone_.wav", and
        // EntryId() restores the full id.
        if (id.endsWith(QLatin1String(kEntrySuffix))) id.chop(int(qstrlen(kEntrySuffix)));
        return Limited(id);
    }
    if (!valueName.isEmpty()) return QString();
    if (keys.size() == 1) return Limited(platform::DesktopEntryValue(EntryId(top), QStringLiteral("Comment")));
    const bool openCommand = keys.size() == 4 && keys[1].compare(QStringLiteral("shell"), Qt::CaseInsensitive) == 0 &&
                             keys[2].compare(QStringLiteral("open"), Qt::CaseInsensitive) == 0 &&
                             keys[3].compare(QStringLiteral("command"), Qt::CaseInsensitive) == 0;
    if (openCommand) return Limited(platform::DesktopEntryValue(EntryId(top), QStringLiteral("Exec")));
    return QString();
}

bool IsOwnClass(const QString& className) {
    // Without the first test an empty class would be looked up as the id ".desktop".
    return !className.isEmpty() && platform::IsOwnDesktopEntry(EntryId(className));
}

void RegisterFileType(const FileTypeRecord& record) {
    // 1
    QString extension = record.Extension;
    if (!extension.startsWith(QLatin1Char('.'))) extension.prepend(QLatin1Char('.'));
    const QString mime = platform::MimeTypeForExtension(extension);
    if (mime.isEmpty() || record.ClassName.isEmpty()) return;
    const QString id = EntryId(record.ClassName);
    // Another program's entry is left as it is.
    if (platform::DesktopEntryExists(id) && !platform::IsOwnDesktopEntry(id)) return;
    // The Open verb is the entry's command; the desktop has no other verbs.
    QString exec;
    // Stopping at the shorter list keeps verbs and commands paired; if "Open" occurs twice, the
    // later command wins.
    for (qsizetype i = 0; i < record.Verbs.size() && i < record.Commands.size(); ++i)
        if (record.Verbs[i].compare(QStringLiteral("Open"), Qt::CaseInsensitive) == 0) exec = record.Commands[i];
    if (exec.isEmpty()) return;
    // 2-7, each step's failure ignored.
    if (platform::WriteOwnDesktopEntry(id, QString::fromLatin1(kAppTitle), record.Description, exec, {mime}))
        platform::SetDefaultDesktopEntry(mime, id);
    platform::RefreshDesktopDatabase();
}

QString AssociationCommand() {
    // The path is part of the command, so entries written for another program folder do not match
    // this one.
    return platform::DesktopExecCommand(AppPath() + QLatin1Char('/') + QLatin1String(kLauncherName));
}
