#include "platform/MpegAudioFile.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
namespace {

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Up to n bytes at offset (fewer at the end of the file or on an error).
size_t ReadAt(int fd, uint64_t offset, uint8_t* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, out + got, n - got, off_t(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += size_t(r);
    }
    return got;
}

struct LayerIII {
    uint32_t version;   // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    uint32_t rate;
    uint32_t bitrate;   // kbit/s
    bool crc;
    bool padded;
    bool mono;
};

std::optional<LayerIII> ParseLayerIII(uint32_t h) {
    static constexpr std::array<uint32_t, 16> kMpeg1{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr std::array<uint32_t, 16> kMpeg2{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr std::array<uint32_t, 3> kRates{44100, 48000, 32000};
    if ((h & 0xFFE00000u) != 0xFFE00000u) return std::nullopt;
    const uint32_t version = (h >> 19) & 3;
    const uint32_t layer = (h >> 17) & 3;   // 1: layer III
    const uint32_t bitrateIndex = (h >> 12) & 15;
    const uint32_t rateIndex = (h >> 10) & 3;
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
    LayerIII f{};
    f.version = version;
    f.rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    f.bitrate = (version == 3 ? kMpeg1 : kMpeg2)[bitrateIndex];
    f.crc = !((h >> 16) & 1);
    f.padded = (h >> 9) & 1;
    f.mono = ((h >> 6) & 3) == 3;
    return f;
}

// Bytes a frame takes for each kbit/s, times the rate: 144000 for MPEG-1 (1152 samples
// of 8 bits), 72000 for MPEG-2 and 2.5 (576 samples).
uint32_t BytesFactor(uint32_t version) { return version == 3 ? 144000u : 72000u; }

// Frame headers one after another from `at`, read a block at a time.
class FrameWalk {
public:
    FrameWalk(int fd, uint64_t at) : fd_(fd), at_(at) {}
    // The header at the walk's position, when the bytes there are one.
    std::optional<uint32_t> Header() {
        if (at_ < blockAt_ || at_ + 4 > blockAt_ + block_.size()) {
            block_.resize(kBlock);
            blockAt_ = at_;
            block_.resize(ReadAt(fd_, at_, block_.data(), kBlock));
            if (block_.size() < 4) return std::nullopt;
        }
        return Be32(block_.data() + (at_ - blockAt_));
    }
    void Skip(uint64_t n) { at_ += n; }
    uint64_t at() const { return at_; }

private:
    static constexpr size_t kBlock = 64 * 1024;
    int fd_;
    uint64_t at_;
    uint64_t blockAt_ = 0;
    std::vector<uint8_t> block_;
};

}  // namespace

uint32_t LayerIIIFrameBytes(uint32_t header) {
    const std::optional<LayerIII> f = ParseLayerIII(header);
    if (!f) return 0;
    return BytesFactor(f->version) * f->bitrate / f->rate + (f->padded ? 1 : 0);
}

std::optional<XingFrame> ReadXingFrame(int fd, uint64_t at) {
    uint8_t f[256];
    const size_t got = ReadAt(fd, at, f, sizeof f);
    if (got < 4) return std::nullopt;
    const uint32_t header = Be32(f);
    const std::optional<LayerIII> frame = ParseLayerIII(header);
    if (!frame || frame->crc) return std::nullopt;
    XingFrame x;
    x.at = at;
    x.header = header;
    x.mpeg1 = frame->version == 3;
    x.rate = frame->rate;
    x.bitrate = frame->bitrate;
    x.samplesPerFrame = x.mpeg1 ? 1152 : 576;
    // The marker follows the side information.
    size_t p = 4 + (x.mpeg1 ? (frame->mono ? 17 : 32) : (frame->mono ? 9 : 17));
    if (got < p + 8) return std::nullopt;
    if (std::memcmp(f + p, "Xing", 4) == 0) x.info = false;
    else if (std::memcmp(f + p, "Info", 4) == 0) x.info = true;
    else return std::nullopt;
    const uint32_t flags = Be32(f + p + 4);
    p += 8;
    if (flags & 1) {
        if (got < p + 4) return x;
        x.hasFrames = true;
        x.frames = Be32(f + p);
        p += 4;
    }
    if (flags & 2) {
        if (got < p + 4) return x;
        x.hasBytes = true;
        x.bytes = Be32(f + p);
        p += 4;
    }
    if (flags & 4) p += 100;   // the table of contents
    if (flags & 8) p += 4;     // the quality
    // The LAME tag: version text (9 bytes), 12 bytes of other facts, then the delay and
    // the padding in 12 bits each.
    if (got >= p + 24 && std::memcmp(f + p, "LAME", 4) == 0) {
        const uint8_t* dp = f + p + 21;
        x.lame = true;
        x.delay = uint32_t(dp[0]) << 4 | dp[1] >> 4;
        x.padding = uint32_t(dp[1] & 0x0F) << 8 | dp[2];
    }
    return x;
}

bool XingFramesAgree(int fd, const XingFrame& x) {
    if (!x.hasFrames || !x.hasBytes || x.frames == 0 || x.bytes == 0 || x.rate == 0) return false;
    constexpr uint64_t kSlackFrames = 2;
    const std::optional<LayerIII> first = ParseLayerIII(x.header);
    if (!first) return false;
    if (x.info) {
        // Every frame at the same bit rate: their sizes differ only by the padding byte.
        // Counted in frames of that size the bytes hold bytes * rate / (factor * bitrate).
        const uint64_t perFrameTimesRate = uint64_t(BytesFactor(first->version)) * first->bitrate;
        const uint64_t lo = x.frames > kSlackFrames ? x.frames - kSlackFrames : 0;
        const uint64_t hi = x.frames + kSlackFrames;
        // lo <= bytes * rate / perFrameTimesRate <= hi, without division.
        const uint64_t scaled = x.bytes * x.rate;
        return scaled >= lo * perFrameTimesRate && scaled <= hi * perFrameTimesRate;
    }
    // Variable bit rate: walk the frames the byte count covers.
    if (x.bytes > kMaxWalkBytes) return false;
    const uint64_t end = x.at + x.bytes;
    FrameWalk walk(fd, x.at);
    uint64_t frames = 0;
    while (walk.at() < end) {
        const std::optional<uint32_t> h = walk.Header();
        if (!h) break;
        const std::optional<LayerIII> f = ParseLayerIII(*h);
        // The frames of one stream keep their version and rate.
        if (!f || f->version != first->version || f->rate != first->rate) break;
        walk.Skip(BytesFactor(f->version) * f->bitrate / f->rate + (f->padded ? 1 : 0));
        ++frames;
        if (frames > x.frames + kSlackFrames + 1) return false;
    }
    // The walk ends where the bytes end (the last frame may be cut by a byte or so).
    if (walk.at() + 4 < end) return false;
    const uint64_t after = frames - 1;   // the count leaves out the Xing frame itself
    return after + kSlackFrames >= x.frames && after <= x.frames + kSlackFrames;
}

uint64_t ZeroTailStart(int fd, uint64_t size) {
    // The end of the last data of the file: holes after it are zeros not stored.
    uint64_t dataEnd = size;
    {
        constexpr int kMaxExtents = 4096;
        uint64_t at = 0, lastEnd = 0;
        bool known = true;
        for (int i = 0;; ++i) {
            if (i == kMaxExtents) {
                known = false;   // too many: read back from the end instead
                break;
            }
            const off_t data = ::lseek(fd, off_t(at), SEEK_DATA);
            if (data < 0) {
                if (errno != ENXIO) known = false;   // no hole support: every byte is data
                break;                               // ENXIO: no data after at
            }
            const off_t hole = ::lseek(fd, data, SEEK_HOLE);
            if (hole < 0) {
                known = false;
                break;
            }
            lastEnd = uint64_t(hole);
            if (lastEnd >= size) break;
            at = lastEnd;
        }
        if (known) dataEnd = std::min(lastEnd, size);
    }
    // Written zeros at the end of the data, read back a block at a time: a small one
    // first (most files end in their audio or a tag), then larger ones.
    constexpr size_t kFirstBlock = 4096, kBlock = 64 * 1024;
    std::vector<uint8_t> block(kBlock);
    uint64_t end = dataEnd;
    uint64_t scanned = 0;
    for (size_t want = kFirstBlock; end > 0 && scanned < kMaxZeroScanBytes; want = kBlock) {
        const size_t n = size_t(std::min<uint64_t>(want, end));
        const uint64_t from = end - n;
        const size_t got = ReadAt(fd, from, block.data(), n);
        if (got != n) return size;   // unreadable: make no claim
        for (size_t i = n; i > 0; --i)
            if (block[i - 1] != 0) return from + i;
        end = from;
        scanned += n;
    }
    return end;
}

}  // namespace platform
