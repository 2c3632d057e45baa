#include "mpris/MprisService.h"

#include "common/Globals.h"
#include "core/Player.h"
#include "mpris/MprisAdaptors.h"
#include "mpris/MprisValues.h"
#include "platform/SessionBus.h"
#include "playlist/PlaylistStore.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QTimer>

namespace mpris {

MprisService::MprisService(Player& player, std::function<void()> raise, QObject* parent)
    : QObject(parent), player_(player), raise_(std::move(raise)) {
    new RootAdaptor(this);
    new PlayerAdaptor(this);
    connect(&player_, &Player::trackLoaded, this, &MprisService::trackChanged);
    connect(&player_, &Player::modeChanged, this, &MprisService::announceChanges);
    connect(&player_, &Player::seekableChanged, this, &MprisService::announceChanges);
    connect(&player_, &Player::volumeChanged, this, &MprisService::announceChanges);
    connect(&player_, &Player::seeked, this, [this](int32_t fromMs) { announceSeek(qlonglong(fromMs) * 1000); });
    if (player_.shownTrackNumber() > 0) trackChanged(g::CurrentTrack);
}

MprisService::~MprisService() {
    if (!registered_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(serviceName_);
    bus.unregisterObject(QString::fromLatin1(kObjectPath));
}

bool MprisService::registerOnSessionBus() {
    if (registered_) return true;
    // Without a bus in the environment no connection is tried: the D-Bus library
    // would otherwise try to start one.
    if (!platform::SessionBusAdvertised(platform::ReadSessionBusEnvironment())) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportAdaptors)) return false;
    // The name is the player's; a second copy on the same bus (one that found no
    // instance lock to take) takes the instance form the interface allows.
    serviceName_ = QString::fromLatin1(kServiceName);
    if (!bus.registerService(serviceName_)) {
        serviceName_ += QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
        if (!bus.registerService(serviceName_)) {
            bus.unregisterObject(QString::fromLatin1(kObjectPath));
            return false;
        }
    }
    registered_ = true;
    announced_.clear();
    announceChanges();
    return true;
}

// ---- properties ----

QString MprisService::playbackStatus() const { return PlaybackStatusForMode(player_.mode()); }

QVariantMap MprisService::metadata() const {
    return metadata_.isEmpty() ? Metadata(TrackInfo()) : metadata_;
}

qlonglong MprisService::positionUs() const { return qlonglong(player_.positionMs()) * 1000; }

double MprisService::volume() const { return VolumeForLevel(player_.GetVolume()); }

void MprisService::setVolume(double volume) {
    if (const auto level = LevelForVolume(volume)) player_.SetVolume(QString::number(*level));
}

bool MprisService::canGoNext() const { return player_.store().count() >= g::CurrentTrack + 2; }
bool MprisService::canGoPrevious() const { return player_.store().count() > 0 && g::CurrentTrack >= 1; }
bool MprisService::canPlay() const { return player_.store().count() > 0; }
bool MprisService::canPause() const { return player_.store().count() > 0; }
// The position bar moves the track only while it plays.
bool MprisService::canSeek() const { return player_.isPlaying() && player_.TrackLengthMs() > 0; }

// ---- methods ----

void MprisService::raise() {
    if (raise_) raise_();
}

void MprisService::quit() {
    // After the reply has gone out.
    QTimer::singleShot(0, &player_, &Player::Unload);
}

void MprisService::next() { player_.TempPic_Click(Player::Transport::Next); }
void MprisService::previous() { player_.TempPic_Click(Player::Transport::Previous); }
void MprisService::pause() { player_.TempPic_Click(Player::Transport::Pause); }
void MprisService::stop() { player_.TempPic_Click(Player::Transport::Stop); }
// The play button starts a playing track again from its start; the interface's Play
// leaves a playing track alone (a widget that saw "Paused" a moment late).
void MprisService::play() {
    if (!player_.isPlaying()) player_.TempPic_Click(Player::Transport::Play);
}

void MprisService::playPause() {
    player_.TempPic_Click(player_.isPlaying() ? Player::Transport::Pause : Player::Transport::Play);
}

void MprisService::seek(qlonglong offsetUs) {
    if (!canSeek()) return;
    const qlonglong target = qlonglong(player_.positionMs()) + offsetUs / 1000;
    // Past the end: the next track, as the interface asks.
    if (target >= player_.TrackLengthMs()) {
        next();
        return;
    }
    seekToMs(std::max<qlonglong>(0, target));
}

void MprisService::setPosition(const QString& trackId, qlonglong positionUs) {
    if (!canSeek() || trackId != metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path())
        return;
    if (positionUs < 0 || positionUs / 1000 >= player_.TrackLengthMs()) return;
    seekToMs(positionUs / 1000);
}

void MprisService::seekToMs(qlonglong ms) { player_.seekToMs(static_cast<int32_t>(ms)); }

std::optional<MprisService::Refusal> MprisService::openUri(const QString& uri) {
    // A second start with a command line that names no file would load the default
    // list over the playlist: only an existing local file is handed over.
    const auto path = LocalFileForUri(uri);
    if (!path) return Refusal{QDBusError::NotSupported, QStringLiteral("Only file: URIs of local files can be opened")};
    if (!QFileInfo(*path).isFile()) return Refusal{QDBusError::InvalidArgs, QStringLiteral("No such file: ") + *path};
    // Between double quotes, as a shell's start passes it: a name that ends in a quote
    // keeps it (the command line loses one quote at each end).
    player_.HandOver(QLatin1Char('"') + *path + QLatin1Char('"'));
    return std::nullopt;
}

void MprisService::refuseCall(const Refusal& refusal) {
    if (calledFromDBus()) sendErrorReply(refusal.type, refusal.message);
}

// ---- change notices ----

void MprisService::announceSeek(qlonglong positionUs) {
    if (!registered_) return;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                     QString::fromLatin1(kPlayerInterface), QStringLiteral("Seeked"));
    signal << positionUs;
    QDBusConnection::sessionBus().send(signal);
}

void MprisService::trackChanged(int index) {
    metadata_ = Metadata(
        DescribeTrack(index, player_.store().path(index), player_.store().title(index), player_.TrackLengthMs()));
    announceChanges();
}

void MprisService::announceChanges() {
    if (!registered_) return;
    const QVariantMap now = {
        {QStringLiteral("PlaybackStatus"), playbackStatus()},
        {QStringLiteral("Metadata"), metadata()},
        {QStringLiteral("Volume"), volume()},
        {QStringLiteral("CanGoNext"), canGoNext()},
        {QStringLiteral("CanGoPrevious"), canGoPrevious()},
        {QStringLiteral("CanPlay"), canPlay()},
        {QStringLiteral("CanPause"), canPause()},
        {QStringLiteral("CanSeek"), canSeek()},
    };
    QVariantMap changed;
    for (auto it = now.begin(); it != now.end(); ++it)
        if (announced_.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
    announced_ = now;
    if (changed.isEmpty()) return;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

}  // namespace mpris
