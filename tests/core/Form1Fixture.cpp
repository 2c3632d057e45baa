/*
 * Builds, starts and tears down a real player and main window for one test, and prepares the
 * skins, media and default list it needs. Globals and the track's device outlive a TestPlayer, so
 * the constructor resets the former and the destructor closes the latter. Files must be prepared
 * before start(), which runs the start-up.
 */
#include "Form1Fixture.h"

#include "common/Globals.h"
#include "media/ModuleMCI.h"
#include "platform/CodePage.h"
#include "playlist/ListFiles.h"
#include "playlist/PlaylistStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

void ResetGlobals() {
    g::CurrentTrack = 0;
    g::GreekInterface = false;
    g::GreekAtNextStart = false;
    g::ListShown = 0;
    g::ContinuePlaying = 0;
    g::DialogOpen = 0;
    g::CommandFilePath.clear();
    g::SkinName.clear();
    g::LastFileDir.clear();
    g::LastListDir.clear();
    platform::SetGreekInterface(false);
}

TestPlayer::TestPlayer() { ResetGlobals(); }

TestPlayer::~TestPlayer() {
    // The window is built on a reference to the player, so it goes first; the device is closed
    // once neither can use it.
    form.reset();
    player.reset();
    MCI_Close(QString::fromLatin1(kTrackAlias));
}

Form1& TestPlayer::create(const QString& commandLine) {
    form.reset();
    player = std::make_unique<Player>(commandLine);
    form = std::make_unique<Form1>(*player);
    return *form;
}

Form1& TestPlayer::start(const QString& commandLine) {
    create(commandLine);
    player->Form_Load(*form);
    if (!player->startsHidden()) form->show();
    return *form;
}

void TestPlayer::exit() {
    // Unload() runs while the window still exists; the null check lets exit() be called without a
    // player.
    if (player) player->Unload();
    form.reset();
    player.reset();
}

QString TestPlayer::installSkin(const QString& name) const {
    const QString from = QStringLiteral(TINDREL_SOURCE_DIR) + "/skin/" + name;
    const QString to = env.appDir() + "/skin/" + name;
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files);
    while (it.hasNext()) {
        it.next();
        QFile::copy(it.filePath(), to + "/" + it.fileName());
    }
    return to;
}

QString TestPlayer::copyMedia(const QString& name, const QString& as) const {
    const QString to = env.appDir() + "/" + (as.isEmpty() ? name : as);
    // QFile::copy does not overwrite, so an earlier copy of that name is removed first.
    QFile::remove(to);
    QFile::copy(TestEnv::media(name), to);
    return to;
}

void TestPlayer::writeDefaultList(const QStringList& paths) const {
    PlaylistStore store;
    for (const QString& p : paths) store.append(p, QFileInfo(p).completeBaseName());
    SaveList(store, QString());
}

QString TestPlayer::mode() { return MCI_StatusMode(QString::fromLatin1(kTrackAlias)); }
int TestPlayer::position() { return MCI_Position(QString::fromLatin1(kTrackAlias)); }
bool TestPlayer::waitForMode(const QString& wanted, int ms) {
    // qWaitFor keeps handling events while it polls the mode.
    return QTest::qWaitFor([&] { return mode() == wanted; }, ms);
}
