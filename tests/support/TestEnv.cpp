/*
 * Builds a temporary folder tree and points the whole process at it, through two environment
 * variables and OverrideAppPath(). The code under test must therefore run while the object lives.
 * installProgram() copies the built program into the tree, and startProgram() hands the same
 * folders to a child process.
 */
#include "TestEnv.h"

#include "common/AppPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtGlobal>

TestEnv::TestEnv()
    : hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
      hadData_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
    // qgetenv gives an empty array both for an unset variable and for an empty one; the had flags
    // tell them apart when the destructor restores them.
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    oldData_ = qgetenv("XDG_DATA_HOME");
    QDir(root()).mkpath("app");
    QDir(root()).mkpath("config");
    QDir(root()).mkpath("data");
    qputenv("XDG_CONFIG_HOME", configDir().toUtf8());
    qputenv("XDG_DATA_HOME", dataDir().toUtf8());
    OverrideAppPath(appDir());
}

// dir_ is destroyed after this body, so the folders go only when the process no longer points at
// them.
TestEnv::~TestEnv() {
    OverrideAppPath(QString());
    if (hadConfig_) qputenv("XDG_CONFIG_HOME", oldConfig_); else qunsetenv("XDG_CONFIG_HOME");
    if (hadData_) qputenv("XDG_DATA_HOME", oldData_); else qunsetenv("XDG_DATA_HOME");
}

QString TestEnv::root() const { return dir_.path(); }
QString TestEnv::appDir() const { return root() + "/app"; }
QString TestEnv::configDir() const { return root() + "/config"; }
QString TestEnv::dataDir() const { return root() + "/data"; }

QString TestEnv::writeFile(const QString& relative, const QByteArray& bytes) const {
    const QString path = root() + "/" + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    // f is flushed and closed as it goes out of scope, before the caller gets the path.
    f.write(bytes);
    return path;
}

bool TestEnv::installProgram() const {
    const QString build = QStringLiteral(TINDREL_APP_BUILD_DIR);
    // QFile::copy does not overwrite, so a second call fails on the first file already there.
    for (const QFileInfo& f : QDir(build).entryInfoList(QDir::Files | QDir::Executable))
        if (!QFile::copy(f.filePath(), appDir() + "/" + f.fileName())) return false;
    QDirIterator it(build + "/skin", QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below skin is kept: skin/a/b.png lands in appDir() as skin/a/b.png.
        const QString target = appDir() + "/skin/" + QDir(build + "/skin").relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) return false;
    }
    // With an empty build folder both loops do nothing, and this check alone returns false.
    return QFileInfo(appDir() + "/tindrel").isExecutable();
}

qint64 TestEnv::programBytes() {
    qint64 bytes = 0;
    // Adds up file lengths; on a disk each file takes whole blocks, so the room needed is larger.
    QDirIterator it(QStringLiteral(TINDREL_APP_BUILD_DIR), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

QString TestEnv::mediaDir() { return QStringLiteral(TINDREL_TEST_MEDIA_DIR); }
QString TestEnv::media(const QString& name) { return mediaDir() + "/" + name; }

void TestEnv::startProgram(QProcess& process, const QString& program, const QStringList& arguments,
                           QProcess::ProcessChannelMode channels) const {
    // Starts from this process's environment, so that PATH and the rest reach the child.
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    // With sync=true the sink keeps to the clock instead of taking the sound as fast as it comes.
    e.insert("TINDREL_AUDIO_SINK", "fakesink sync=true");
    e.insert("XDG_CONFIG_HOME", configDir());
    e.insert("XDG_DATA_HOME", dataDir());
    process.setProcessEnvironment(e);
    process.setProcessChannelMode(channels);
    // The environment and channel mode must be set by now. start() does not wait, so the caller
    // does.
    process.start(program, arguments);
}
