#pragma once
// The player on the desktop's media-player interface (MPRIS2): the service
// org.mpris.MediaPlayer2.tindrel on the session bus, object /org/mpris/MediaPlayer2,
// with the root interface (identity, raise, quit) and the player interface
// (transport, metadata, position, volume). Media keys, panel widgets and playerctl
// drive the player through it.
//
// Every method does what the matching control of the player does, on the player core
// (core/Player.h): Play, Pause, Stop, Next and Previous are the transport buttons,
// Seek and SetPosition the position bar (only while a track plays), Volume the volume
// bars, OpenUri a second start with that file, Raise the tray's Restore, Quit the exit
// command. PropertiesChanged and Seeked follow what the player reports.
//
// GUI thread only. Without a session bus nothing is registered and the player runs
// as before.

#include <QDBusContext>
#include <QDBusError>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class Player;

namespace mpris {

// The bus hands the context of a call made to an adaptor to the adaptor's parent,
// this object: a refused call's error reply goes out from here.
class MprisService : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    // raise: brings the player's window up (the tray's Restore).
    MprisService(Player& player, std::function<void()> raise, QObject* parent = nullptr);
    ~MprisService() override;

    // Registers the service on the session bus; false (nothing registered) when there
    // is no bus or the name is taken.
    bool registerOnSessionBus();

    // ---- what the adaptors read and call ----
    QString playbackStatus() const;
    QVariantMap metadata() const;
    qlonglong positionUs() const;
    double volume() const;
    void setVolume(double volume);
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;

    void raise();
    void quit();
    void next();
    void previous();
    void pause();
    void playPause();
    void stop();
    void play();
    void seek(qlonglong offsetUs);
    void setPosition(const QString& trackId, qlonglong positionUs);
    // Why a call is refused: the error the caller gets.
    struct Refusal {
        QDBusError::ErrorType type;
        QString message;
    };
    // Hands an existing local file (a file: URI) over as a second start would; any
    // other URI is refused and changes nothing.
    std::optional<Refusal> openUri(const QString& uri);
    // Answers the bus call being handled with refusal's error (nothing outside a call).
    void refuseCall(const Refusal& refusal);

private:
    // Sends the player interface's Seeked signal: the new position in microseconds.
    void announceSeek(qlonglong positionUs);
    void seekToMs(qlonglong ms);
    void trackChanged(int index);
    // Announces the player interface's properties that differ from the last announced.
    void announceChanges();

    Player& player_;
    std::function<void()> raise_;
    QVariantMap announced_;
    QVariantMap metadata_;
    bool registered_ = false;
    QString serviceName_;
};

}  // namespace mpris
