#pragma once
// A private world for one test: a temporary application folder (what AppPath()
// returns while the object lives) and private settings and data folders
// (XDG_CONFIG_HOME, XDG_DATA_HOME). Nothing a test does reaches the checkout or the
// user's home. Destroying it removes the folders and restores the environment.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    QString appDir() const;      // the application folder, no trailing "/"
    QString configDir() const;   // XDG_CONFIG_HOME
    QString dataDir() const;     // XDG_DATA_HOME
    QString root() const;        // scratch space beside them
    // Writes bytes to a file below root() (folders made as needed); returns its path.
    QString writeFile(const QString& relative, const QByteArray& bytes) const;

    // Copies the built program files (TINDREL_APP_BUILD_DIR) and the shipped skins into
    // appDir(), so the real program runs from this application folder. False on failure.
    bool installProgram() const;
    // The bytes installProgram copies (a sanitizer build's program is several times a
    // release build's), for tests that put the program on a small disk.
    static qint64 programBytes();
    // Starts the real program file `program` on this test's folders, with no screen
    // (offscreen) and no sound card (fakesink), its error output passed through (or
    // kept for the test to read, with SeparateChannels).
    void startProgram(QProcess& process, const QString& program, const QStringList& arguments = {},
                      QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel) const;

    // Folder of the media made by tests/fixtures/make-media.sh (the CTest fixture "media").
    static QString mediaDir();
    static QString media(const QString& name);   // mediaDir() + "/" + name

private:
    QTemporaryDir dir_;
    QByteArray oldConfig_, oldData_;
    bool hadConfig_, hadData_;
};
