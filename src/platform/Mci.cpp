/*
 * Carries out command strings on the devices of the shared alias table and answers in text. Each
 * mciSendString call first services all open devices, so a status reply reflects messages already
 * waiting, then parses the text, lets Run act on the named device and copies the reply out last.
 * Codes from parsing, from the device and from the copy share one return value, and the first that
 * is not 0 ends the call.
 */
#include "platform/Mci.h"

#include "platform/MciCommand.h"
#include "platform/MciDevices.h"
#include "platform/OutputVolume.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <utility>

namespace platform {
namespace {

// Copies text into a caller's buffer of length characters, NUL-terminated.
bool CopyOut(const std::string& text, char* buffer, unsigned length) {
    if (!buffer || length == 0) return true;   // the caller wants no reply
    // The NUL needs room too: "playing" has 7 characters and needs length 8. A reply that does not
    // fit is dropped whole, not cut.
    if (text.size() + 1 > length) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

uint32_t Run(const MciCommand& c, std::string& reply) {
    MciDeviceTable& devices = OpenMciDevices();
    const std::string key = MciAliasKey(c.alias);
    if (c.verb == MciVerb::Open) {
        if (devices.count(key)) return MCIERR_ALIAS_IN_USE;
        std::unique_ptr<MediaDevice> device;
        // The table gets its entry only after a successful open, so a failed one leaves the alias
        // free.
        if (const uint32_t code = MediaDevice::Open(c.path, c.parent, OutputVolumeLevel(), device)) return code;
        devices.emplace(key, std::move(device));
        return MCI_OK;
    }
    auto it = devices.find(key);
    if (it == devices.end()) return MCIERR_UNKNOWN_ALIAS;
    if (c.verb == MciVerb::Play || c.verb == MciVerb::Resume) {
        // A track opened without its pipeline gets it at its first play.
        if (const uint32_t code = MediaDevice::Realize(it->second)) return code;
    }
    MediaDevice& device = *it->second;
    switch (c.verb) {
    case MciVerb::Play: return device.Play(c.from, c.to);
    case MciVerb::Pause: return device.Pause();
    case MciVerb::Resume: return device.Resume();
    case MciVerb::Close: {
        // Ownership moves out and the entry is erased, so no empty pointer stays in the table for
        // the next Service pass to follow.
        std::unique_ptr<MediaDevice> closed = std::move(it->second);
        devices.erase(it);
        MediaDevice::Close(std::move(closed));
        return MCI_OK;
    }
    case MciVerb::Set: return MCI_OK;   // both time formats count milliseconds
    case MciVerb::Status:
        switch (c.item) {
        case MciStatusItem::Mode: reply = device.ModeWord(); break;
        case MciStatusItem::Position: reply = std::to_string(device.PositionMs()); break;
        case MciStatusItem::Length: reply = std::to_string(device.LengthMs()); break;
        }
        return MCI_OK;
    case MciVerb::Where: {
        int width = 0, height = 0;
        if (!device.VideoSize(width, height)) return MCIERR_NO_PICTURE;
        reply = "0 0 " + std::to_string(width) + " " + std::to_string(height);
        return MCI_OK;
    }
    case MciVerb::Open: break;
    }
    return MCIERR_UNRECOGNIZED_COMMAND;
}

}  // namespace

uint32_t mciSendString(const char* command, char* reply, unsigned replyLength) {
    if (reply && replyLength > 0) reply[0] = '\0';
    for (auto& entry : OpenMciDevices()) entry.second->Service();
    const MciParseResult parsed = ParseMciCommand(command ? command : "");
    if (parsed.error) return parsed.error;
    std::string text;
    if (const uint32_t code = Run(parsed.command, text)) return code;
    // By now the command has been carried out; only its reply can be lost. Commands without a
    // reply have empty text, which fits any buffer.
    return CopyOut(text, reply, replyLength) ? MCI_OK : MCIERR_OUTPUT_TOO_SMALL;
}

void mciSetEndNotice(std::function<void()> notice) { MediaDevice::SetEndNotice(std::move(notice)); }

bool mciGetErrorString(uint32_t code, char* text, unsigned length) {
    if (!text || length == 0) return false;
    const char* message = MciErrorText(code);
    // A code counts as unknown when its text equals the fallback text, which 0xFFFFFFFF gives
    // because no MciError has that value.
    const bool known = std::strcmp(message, MciErrorText(0xFFFFFFFFu)) != 0;
    const size_t n = std::min<size_t>(std::strlen(message), length - 1);
    std::memcpy(text, message, n);
    text[n] = '\0';
    return known;
}

unsigned getShortPathName(const char* longPath, char* shortPath, unsigned length) {
    struct stat info {};
    if (!longPath || !*longPath || ::stat(longPath, &info) != 0) return 0;
    const size_t n = std::strlen(longPath);
    // When a buffer is given, a result of at least length means nothing was copied: a path of 8
    // characters returns 9 for length 8, but 8 for length 9.
    if (!shortPath || n + 1 > length) return unsigned(n + 1);
    std::memcpy(shortPath, longPath, n + 1);
    return unsigned(n);
}

}  // namespace platform
