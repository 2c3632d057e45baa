#pragma once
// A private desktop for the file-association tests, on top of a TestEnv (whose
// XDG_DATA_HOME and XDG_CONFIG_HOME are the user's folders): system data and
// configuration folders of its own (XDG_DATA_DIRS, XDG_CONFIG_DIRS) and no desktop
// name (XDG_CURRENT_DESKTOP unset). Its MIME database knows exactly
//   audio/mpeg *.mp3, audio/midi *.mid, audio/x-ms-wma *.wma, audio/x-wav *.wav
// and nothing else (".wax" is unknown). The database is one for the whole test
// program (the MIME database is read once per process); everything else is per tree.
// Destroying it restores the environment.

#include "TestEnv.h"

#include <QByteArray>
#include <QString>

class XdgTree {
public:
    XdgTree();
    ~XdgTree();
    XdgTree(const XdgTree&) = delete;
    XdgTree& operator=(const XdgTree&) = delete;

    TestEnv env;

    QString systemData() const;     // the system data folder (its "applications" holds other programs)
    QString systemConfig() const;   // the system configuration folder
    QString userApplications() const { return env.dataDir() + "/applications"; }
    QString userMimeApps() const { return env.configDir() + "/mimeapps.list"; }

    // Writes a desktop entry of another program into the system data folder.
    QString installOtherProgram(const QString& id, const QString& comment, const QString& exec) const;
    // Reads a whole file (empty when missing).
    static QByteArray read(const QString& path);
    static void write(const QString& path, const QByteArray& bytes);

private:
    QByteArray oldDataDirs_, oldConfigDirs_, oldDesktop_;
    bool hadDataDirs_, hadConfigDirs_, hadDesktop_;
};
