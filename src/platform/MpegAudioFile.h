#pragma once
// What an MPEG audio file's own bytes say about its frames, read with no decoder: the
// ID3v2 tags in front of the audio (Id3v2Tag.h), the Xing or Info frame that a
// variable (or, as "Info", a constant) bit-rate encoder puts first with the counts of
// frames and bytes, whether that frame count agrees with the frames that are there, and
// a run of zero bytes that fills the file to its end (a download preallocated and cut
// short), which holds no audio. The exact-length reader and the media engine both rely
// on these: a header whose count is wrong makes every parser that trusts it cut the
// track short or stretch it, and a parser looking for a frame in gigabytes of zeros
// keeps a core busy for seconds after the last sound.
//
// Every function reads through the open file descriptor fd (a regular file) and never
// fails otherwise: what cannot be read counts as not there.

#include <cstdint>
#include <optional>

namespace platform {

// The first frame of the audio when it is a Xing or Info frame.
struct XingFrame {
    uint64_t at = 0;              // its offset in the file (after the ID3v2 tags)
    uint32_t header = 0;          // its frame header
    bool mpeg1 = false;           // MPEG-1 (else MPEG-2 or 2.5)
    uint32_t rate = 0;            // samples a second
    uint32_t bitrate = 0;         // kbit/s of the frame itself
    uint32_t samplesPerFrame = 0;
    bool info = false;            // "Info": the encoder's mark of a constant bit rate
    bool hasFrames = false, hasBytes = false;
    uint64_t frames = 0;          // the frames after this one, as the header counts them
    uint64_t bytes = 0;           // the bytes of every frame, this one included
    bool lame = false;            // a LAME tag follows, with the encoder's delay and
    uint32_t delay = 0;           // padding in samples
    uint32_t padding = 0;
};

// The Xing or Info frame at offset `at` of the file: a layer III frame header (MPEG-1,
// 2 or 2.5, no CRC) and the marker after its side information. Nothing for anything
// else.
std::optional<XingFrame> ReadXingFrame(int fd, uint64_t at);

// The size in bytes of the layer III frame with this header (padding included), or 0
// when the header is not one of a layer III frame with a known bit rate and rate.
uint32_t LayerIIIFrameBytes(uint32_t header);

// Whether the Xing frame's count of frames agrees with its count of bytes, within two
// frames: for "Info" (constant bit rate) the bytes divided by the size of frames at the
// frame's bit rate; for "Xing" the frames found one after another from the header's
// frame through the byte count (at most kMaxWalkBytes are walked; a longer stream is not
// vouched for). False when either count is missing.
bool XingFramesAgree(int fd, const XingFrame& xing);
constexpr uint64_t kMaxWalkBytes = 64ull << 20;

// Where a run of zero bytes that lasts to the end of the file begins: size when its
// last byte is not zero. Holes (a sparse file) are stepped over without being read; of
// written zeros at most kMaxZeroScanBytes are read back from the end, and a longer run
// is reported from where that scan stopped (all bytes after it are zeros all the same).
uint64_t ZeroTailStart(int fd, uint64_t size);
constexpr uint64_t kMaxZeroScanBytes = 16ull << 20;

}  // namespace platform
