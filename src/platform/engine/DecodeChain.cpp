#include "platform/engine/DecodeChain.h"

#include <cstring>

namespace platform {
namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[1] << 8 | p[0]); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

bool IsMpegAudioFrameHeader(const uint8_t* p, size_t size) {
    if (size < 4) return false;
    const uint32_t h = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    const uint32_t version = (h >> 19) & 3;   // 1 is reserved
    const uint32_t layer = (h >> 17) & 3;     // 0 is reserved (and the mark of AAC's ADTS)
    const uint32_t bitrate = (h >> 12) & 15;  // 0 is free format, 15 is invalid
    const uint32_t rate = (h >> 10) & 3;      // 3 is reserved
    return (h & 0xFFE00000u) == 0xFFE00000u && version != 1 && layer != 0 && bitrate != 0 && bitrate != 15 &&
           rate != 3;
}

bool IsPcmWave(const uint8_t* p, size_t size) {
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return false;
    // The chunks in the order they come; the format chunk is normally the first.
    size_t at = 12;
    while (at + 8 <= size) {
        const uint32_t chunk = Le32(p + at + 4);
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            if (chunk < 16 || at + 8 + 16 > size) return false;
            const uint8_t* fmt = p + at + 8;
            const uint16_t format = Le16(fmt);
            if (format == kFormatPcm || format == kFormatFloat) return true;
            // The extensible form names its real format in the first two bytes of its
            // sub-format GUID, 24 bytes into the chunk.
            if (format != kFormatExtensible || chunk < 40 || at + 8 + 26 > size) return false;
            const uint16_t sub = Le16(fmt + 24);
            return sub == kFormatPcm || sub == kFormatFloat;
        }
        if (std::memcmp(p + at, "data", 4) == 0) return false;   // data before its format
        at += 8 + size_t(chunk) + (chunk & 1);   // chunks are padded to even sizes
    }
    return false;
}

}  // namespace

DecodeChain DecodeChainOf(const uint8_t* head, size_t size) {
    if (!head) return DecodeChain::None;
    if (IsMpegAudioFrameHeader(head, size)) return DecodeChain::MpegAudio;
    if (IsPcmWave(head, size)) return DecodeChain::PcmWave;
    return DecodeChain::None;
}

DecodeChain DecodeChainAfterTag(const uint8_t* next, size_t size) {
    return next && IsMpegAudioFrameHeader(next, size) ? DecodeChain::MpegAudio : DecodeChain::None;
}

DecodeChain DecodeChainPastBrokenTag(const uint8_t* head, size_t size) {
    for (size_t at = 10; head && at + 4 <= size; ++at)
        if (IsMpegAudioFrameHeader(head + at, size - at)) return DecodeChain::MpegAudioPastBrokenTag;
    return DecodeChain::None;
}

const char* DecodeChainElements(DecodeChain chain) {
    switch (chain) {
    case DecodeChain::MpegAudio:
        // The tag demuxer takes an ID3v2 tag off the front and an ID3v1 tag off the end
        // (the ones the player writes), and passes an untagged file through.
        return "id3demux ! mpegaudioparse ! mpg123audiodec ! audioconvert ! audioresample";
    case DecodeChain::PcmWave:
        return "wavparse ! audioconvert ! audioresample";
    case DecodeChain::MpegAudioPastBrokenTag:
        // No tag demuxer: the parser skips the damaged header up to the first frame.
        return "mpegaudioparse ! mpg123audiodec ! audioconvert ! audioresample";
    case DecodeChain::None:
        break;
    }
    return nullptr;
}

}  // namespace platform
