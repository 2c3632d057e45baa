/*
 * Sweeps the state folder, its Lists folder and the settings folder in turn, adding up what each
 * sweep removed. File names are passed for the state and settings folders.
 */
#include "common/StaleFiles.h"

#include "common/AppPath.h"
#include "common/StoredSettings.h"
#include "platform/Files.h"
#include "platform/Settings.h"

#include <QFileInfo>

int RemoveStaleTemporaryFiles() {
    const QString app = StatePath();
    int removed = platform::RemoveStaleTemporaries(
        app, {QStringLiteral("Default.list"), QStringLiteral("Data.dat"), QStringLiteral("command.dat")});
    removed += platform::RemoveStaleTemporaries(app + QStringLiteral("/Lists"));
    const QFileInfo settingsFile(platform::SettingsFilePath(QString::fromLatin1(settings::kVendor)));
    removed += platform::RemoveStaleTemporaries(settingsFile.absolutePath(), {settingsFile.fileName()});
    // A settings file kept behind a link is written beside the file the link points to.
    if (settingsFile.isSymLink()) {
        // canonicalFilePath() is empty when the link leads nowhere, and the test below then skips
        // the extra sweep. It is also skipped when the target lies in the settings folder.
        const QString target = settingsFile.canonicalFilePath();
        const QFileInfo kept(target);
        if (!target.isEmpty() && kept.absolutePath() != settingsFile.absolutePath())
            removed += platform::RemoveStaleTemporaries(kept.absolutePath(), {kept.fileName()});
    }
    return removed;
}
