/*
 * Carries the volume and the mute level between the settings store and the wave-out volume. One
 * static record holds the name to save under and the values last kept, so an unchanged value is
 * not written again. RestoreOutputVolume has to run first: until it sets a name, both Keep
 * functions return without saving.
 */
#include "platform/OutputVolumeStore.h"

#include "platform/OutputVolume.h"
#include "platform/Settings.h"
#include "platform/WaveOut.h"

#include <optional>

namespace platform {
namespace {

const QString kSection = QStringLiteral("Wave Out");
const QString kVolumeKey = QStringLiteral("Volume");
const QString kMuteKey = QStringLiteral("Mute Level");

struct Store {
    QString appName;                 // empty until RestoreOutputVolume
    std::optional<uint32_t> volume;  // as last written
    std::optional<QString> muteLevel;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Digits only (no sign, blank or exponent), at most max.
std::optional<uint64_t> PlainNumber(const QString& text, uint64_t max) {
    // Ten digits cannot overflow 64 bits, so the range can wait until after the loop: 4294967296
    // passes here and fails against max.
    if (text.isEmpty() || text.size() > 10) return std::nullopt;
    uint64_t n = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        n = n * 10 + uint64_t(c.unicode() - u'0');
    }
    if (n > max) return std::nullopt;
    return n;
}

}  // namespace

KeptOutputVolume ParseKeptOutputVolume(const QString& volume, const QString& muteLevel) {
    const auto v = PlainNumber(volume, 0xFFFFFFFFu);
    const auto m = muteLevel.isEmpty() ? std::optional<uint64_t>(0) : PlainNumber(muteLevel, 0xFFFFu);
    // One bad text discards both values, so a damaged mute level also resets the volume.
    if (!v || !m) return {};
    return {uint32_t(*v), muteLevel};
}

void KeepOutputVolumeValue(uint32_t value) {
    Store& s = TheStore();
    if (s.appName.isEmpty() || s.volume == value) return;
    // Remembered only when the save succeeded, so the same value is tried again after a failure.
    if (SaveSetting(s.appName, kSection, kVolumeKey, QString::number(value))) s.volume = value;
}

QString RestoreOutputVolume(const QString& appName) {
    Store& s = TheStore();
    const KeptOutputVolume kept = ParseKeptOutputVolume(
        GetSetting(appName, kSection, kVolumeKey, QStringLiteral("4294967295")),
        GetSetting(appName, kSection, kMuteKey));
    // Emptying the record first leaves no name, so a value handed back while the volume is being
    // set is not saved.
    s = Store{};
    waveOutSetVolume(0, kept.volume);
    s.appName = appName;
    s.volume = kept.volume;
    s.muteLevel = kept.muteLevel;
    return kept.muteLevel;
}

void KeepMuteLevel(const QString& muteLevel) {
    Store& s = TheStore();
    if (s.appName.isEmpty() || s.muteLevel == muteLevel) return;
    if (SaveSetting(s.appName, kSection, kMuteKey, muteLevel)) s.muteLevel = muteLevel;
}

}  // namespace platform
