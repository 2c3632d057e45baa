/*
 * Passes D-Bus property access and method calls on to the MprisService that owns the adaptors,
 * adding only a few fixed answers about the application. Nothing is cached, so a read reflects the
 * player at the moment of asking. The service creates both adaptors before it registers its object
 * with ExportAdaptors.
 */
#include "mpris/MprisAdaptors.h"

#include "common/Globals.h"
#include "mpris/MprisService.h"
#include "mpris/MprisValues.h"

namespace mpris {

// The service becomes the QObject parent and deletes the adaptor with itself, so an adaptor must
// be created with new and service_ cannot dangle.
RootAdaptor::RootAdaptor(MprisService* service) : QDBusAbstractAdaptor(service), service_(service) {}

QString RootAdaptor::identity() const { return QString::fromLatin1(kAppTitle); }
QString RootAdaptor::desktopEntry() const { return QStringLiteral("tindrel"); }
QStringList RootAdaptor::supportedUriSchemes() const { return {QStringLiteral("file")}; }
QStringList RootAdaptor::supportedMimeTypes() const { return SupportedMimeTypes(); }
void RootAdaptor::Raise() { service_->raise(); }
void RootAdaptor::Quit() { service_->quit(); }

PlayerAdaptor::PlayerAdaptor(MprisService* service) : QDBusAbstractAdaptor(service), service_(service) {}

QString PlayerAdaptor::playbackStatus() const { return service_->playbackStatus(); }
QVariantMap PlayerAdaptor::metadata() const { return service_->metadata(); }
double PlayerAdaptor::volume() const { return service_->volume(); }
void PlayerAdaptor::setVolume(double volume) { service_->setVolume(volume); }
qlonglong PlayerAdaptor::position() const { return service_->positionUs(); }
bool PlayerAdaptor::canGoNext() const { return service_->canGoNext(); }
bool PlayerAdaptor::canGoPrevious() const { return service_->canGoPrevious(); }
bool PlayerAdaptor::canPlay() const { return service_->canPlay(); }
bool PlayerAdaptor::canPause() const { return service_->canPause(); }
bool PlayerAdaptor::canSeek() const { return service_->canSeek(); }

void PlayerAdaptor::Next() { service_->next(); }
void PlayerAdaptor::Previous() { service_->previous(); }
void PlayerAdaptor::Pause() { service_->pause(); }
void PlayerAdaptor::PlayPause() { service_->playPause(); }
void PlayerAdaptor::Stop() { service_->stop(); }
void PlayerAdaptor::Play() { service_->play(); }
// Offset is relative and in microseconds; the service divides it by 1000, dropping the fraction,
// so -2500999 moves back 2500 ms.
void PlayerAdaptor::Seek(qlonglong Offset) { service_->seek(Offset); }
void PlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    service_->setPosition(TrackId.path(), Position);
}
// An empty result means the file was handed over. A refusal has to be answered before this slot
// returns, while the service's D-Bus context still refers to this call.
void PlayerAdaptor::OpenUri(const QString& Uri) {
    if (const auto refusal = service_->openUri(Uri)) service_->refuseCall(*refusal);
}

}  // namespace mpris
