#include "platform/ExactLength.h"

#include "platform/Id3v2Tag.h"
#include "platform/MpegAudioFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>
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
    int fd() const { return fd_; }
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
    // The ID3v2 tags in front (a head that only looks like one is left in place, and the
    // frame check below refuses it).
    const int64_t start = int64_t(Id3v2TagsBytes([&file](uint64_t offset, uint8_t* out, size_t n) {
        const std::vector<uint8_t> got = file.read(int64_t(offset), n);
        std::memcpy(out, got.data(), got.size());
        return got.size();
    }));
    if (start >= fileSize) return 0;
    const std::optional<XingFrame> x = ReadXingFrame(file.fd(), uint64_t(start));
    if (!x || !x->hasFrames || !x->hasBytes || x->frames == 0) return 0;   // frames and bytes both given
    // The byte count covers the frames to the end of the file, less an ID3v1 tag.
    int64_t audioEnd = fileSize;
    if (fileSize - start >= 128) {
        const std::vector<uint8_t> tail = file.read(fileSize - 128, 3);
        if (tail.size() == 3 && std::memcmp(tail.data(), "TAG", 3) == 0) audioEnd -= 128;
    }
    if (int64_t(x->bytes) != audioEnd - start) return 0;
    // The frame count agrees with the frames those bytes hold: a count that does not
    // would give a length the stream does not have (the engine's parser trusts it too).
    if (!XingFramesAgree(file.fd(), *x)) return 0;
    if (!x->lame) return 0;
    const uint64_t rate = x->rate;
    const uint64_t samples = x->frames * x->samplesPerFrame;
    if (samples <= uint64_t(x->delay) + x->padding) return 0;
    const uint64_t actual = samples - x->delay - x->padding;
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
    int64_t ms = WaveLengthMs(file, size);
    if (ms == 0) ms = FlacLengthMs(file);
    if (ms == 0) ms = MpegLengthMs(file, size);
    // The media device's times are 32-bit milliseconds (24 days): a header that gives more
    // vouches for nothing.
    return ms > 0 && ms <= kMaxExactLengthMs ? ms : 0;
}

}  // namespace platform
