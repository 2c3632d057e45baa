#include "platform/ExactLength.h"

#include "platform/Id3v2Tag.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr uint64_t kNsPerSecond = 1000000000ull;
constexpr uint64_t kNsPerMs = 1000000ull;

class File {
public:
    explicit File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~File() {
        if (fd_ >= 0) ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool ok() const { return fd_ >= 0; }
    int64_t size() const {
        struct stat info {};
        return ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) ? int64_t(info.st_size) : -1;
    }
    // Up to n bytes from offset (fewer at the end of the file).
    std::vector<uint8_t> read(int64_t offset, size_t n) const {
        std::vector<uint8_t> out(n);
        size_t got = 0;
        while (got < n) {
            const ssize_t r = ::pread(fd_, out.data() + got, n - got, off_t(offset + int64_t(got)));
            if (r <= 0) break;
            got += size_t(r);
        }
        out.resize(got);
        return out;
    }

private:
    int fd_;
};

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[1] << 8 | p[0]); }

// Nanoseconds to milliseconds as the media device rounds a duration.
int64_t RoundMs(uint64_t ns) { return int64_t((ns + kNsPerMs / 2) / kNsPerMs); }

int64_t MpegLengthMs(const File& file, int64_t fileSize) {
    // An optional ID3v2 tag in front (one only); a head that only looks like one is
    // left in place, and the frame check below refuses it.
    const std::vector<uint8_t> head = file.read(0, 10);
    if (head.size() < 10) return 0;
    const int64_t start = int64_t(Id3v2TagBytes(head.data(), head.size()));
    const std::vector<uint8_t> f = file.read(start, 4096);
    if (f.size() < 4 || std::memcmp(f.data(), "ID3", 3) == 0) return 0;
    const uint32_t header = Be32(f.data());
    if ((header & 0xFFE00000u) != 0xFFE00000u) return 0;
    const uint32_t version = (header >> 19) & 3;   // 0: 2.5, 2: 2, 3: 1
    const uint32_t layer = (header >> 17) & 3;     // 1: layer III
    const bool noCrc = (header >> 16) & 1;
    const uint32_t bitrateIndex = (header >> 12) & 15;
    const uint32_t rateIndex = (header >> 10) & 3;
    const bool mono = ((header >> 6) & 3) == 3;
    if (version == 1 || layer != 1 || !noCrc || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
    static constexpr std::array<uint32_t, 3> kRates{44100, 48000, 32000};
    const uint32_t rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const bool mpeg1 = version == 3;
    const uint64_t samplesPerFrame = mpeg1 ? 1152 : 576;
    // The Xing or Info frame: its marker follows the side information.
    size_t at = 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    if (f.size() < at + 8) return 0;
    if (std::memcmp(f.data() + at, "Xing", 4) != 0 && std::memcmp(f.data() + at, "Info", 4) != 0) return 0;
    const uint32_t flags = Be32(f.data() + at + 4);
    at += 8;
    if (!(flags & 1) || !(flags & 2)) return 0;   // frames and bytes both given
    if (f.size() < at + 8) return 0;
    const uint64_t frames = Be32(f.data() + at);
    const uint64_t bytes = Be32(f.data() + at + 4);
    at += 8;
    if (flags & 4) at += 100;
    if (flags & 8) at += 4;
    // The byte count covers the frames to the end of the file, less an ID3v1 tag.
    int64_t audioEnd = fileSize;
    if (fileSize - start >= 128) {
        const std::vector<uint8_t> tail = file.read(fileSize - 128, 3);
        if (tail.size() == 3 && std::memcmp(tail.data(), "TAG", 3) == 0) audioEnd -= 128;
    }
    if (frames == 0 || int64_t(bytes) != audioEnd - start) return 0;
    // The LAME tag: version text (9 bytes), 12 bytes of other facts, then the delay and
    // the padding in 12 bits each.
    if (f.size() < at + 36 || std::memcmp(f.data() + at, "LAME", 4) != 0) return 0;
    const uint8_t* dp = f.data() + at + 21;
    const uint64_t delay = uint64_t(dp[0]) << 4 | dp[1] >> 4;
    const uint64_t padding = uint64_t(dp[1] & 0x0F) << 8 | dp[2];
    const uint64_t samples = frames * samplesPerFrame;
    if (samples <= delay + padding) return 0;
    const uint64_t actual = samples - delay - padding;
    return RoundMs(actual / rate * kNsPerSecond + actual % rate * kNsPerSecond / rate);   // rounded down
}

int64_t WaveLengthMs(const File& file, int64_t fileSize) {
    const std::vector<uint8_t> h = file.read(0, 64);
    if (h.size() < 44 || std::memcmp(h.data(), "RIFF", 4) != 0 || std::memcmp(h.data() + 8, "WAVE", 4) != 0 ||
        std::memcmp(h.data() + 12, "fmt ", 4) != 0)
        return 0;
    const uint32_t fmtSize = Le32(h.data() + 16);
    if (fmtSize != 16 && fmtSize != 18) return 0;
    const uint8_t* fmt = h.data() + 20;
    const uint16_t format = Le16(fmt), channels = Le16(fmt + 2);
    const uint32_t rate = Le32(fmt + 4), byteRate = Le32(fmt + 8);
    const uint16_t block = Le16(fmt + 12), bits = Le16(fmt + 14);
    if (format != 1 || channels == 0 || channels > 8 || rate == 0 || (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
        block != channels * (bits / 8) || byteRate != rate * block)
        return 0;
    const size_t data = 20 + fmtSize;
    if (h.size() < data + 8 || std::memcmp(h.data() + data, "data", 4) != 0) return 0;
    const uint64_t size = Le32(h.data() + data + 4);
    if (size == 0 || int64_t(data + 8 + size) != fileSize) return 0;
    // Rounded up to the nanosecond, as the WAVE parser does.
    return RoundMs((size * kNsPerSecond + byteRate - 1) / byteRate);
}

// FLAC: "fLaC" (after an optional ID3v2 tag) and its STREAMINFO block first, whose
// total sample count is known (not 0): the samples at the sampling rate, as the FLAC
// parser gives the duration (whole nanoseconds, rounded down).
int64_t FlacLengthMs(const File& file) {
    const std::vector<uint8_t> head = file.read(0, 10);
    if (head.size() < 4) return 0;
    const int64_t start = int64_t(Id3v2TagBytes(head.data(), head.size()));
    const std::vector<uint8_t> f = file.read(start, 4 + 4 + 34);
    if (f.size() < 42 || std::memcmp(f.data(), "fLaC", 4) != 0) return 0;
    const uint8_t* block = f.data() + 4;
    const uint32_t type = block[0] & 0x7F;
    const uint32_t length = uint32_t(block[1]) << 16 | uint32_t(block[2]) << 8 | block[3];
    if (type != 0 || length != 34) return 0;   // STREAMINFO must come first, 34 bytes long
    const uint8_t* info = block + 4;
    const uint32_t rate = uint32_t(info[10]) << 12 | uint32_t(info[11]) << 4 | info[12] >> 4;
    const uint64_t samples = uint64_t(info[13] & 0x0F) << 32 | Be32(info + 14);
    if (rate == 0 || samples == 0) return 0;
    return RoundMs(samples / rate * kNsPerSecond + samples % rate * kNsPerSecond / rate);
}

}  // namespace

int64_t ExactLengthMs(const std::string& path) {
    File file(path);
    if (!file.ok()) return 0;
    const int64_t size = file.size();
    if (size <= 0 || size > 0xFFFFFFFFll) return 0;
    if (const int64_t ms = WaveLengthMs(file, size)) return ms;
    if (const int64_t ms = FlacLengthMs(file)) return ms;
    return MpegLengthMs(file, size);
}

}  // namespace platform
