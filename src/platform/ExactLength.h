#pragma once
// The length of a track read from its headers alone, for the files whose headers
// give it exactly as the engine reports it once the file is prerolled, so that the
// open of such a file can leave building its pipeline until it is played:
//
// - MPEG-1/2/2.5 layer III with a Xing or Info frame first (after the ID3v2 tags, if
//   any) that gives the frame and byte counts, the byte count matching the file, the
//   frame count agreeing with the frames those bytes hold (MpegAudioFile.h), and a
//   LAME tag with the encoder delay and padding: the samples of the frames less the
//   delay and the padding.
// - RIFF WAVE with plain PCM ("fmt " of format 1, a consistent block size and byte
//   rate) followed at once by its "data" chunk, which ends with the file: the data
//   bytes at the byte rate.
// - FLAC whose STREAMINFO block (first, after an optional ID3v2 tag) gives the total
//   number of samples: the samples at its sampling rate.
//
// Anything else (no such header, a frame count the frames do not bear out, a truncated
// or padded file, a CRC-protected frame, another layout of chunks) gives 0: the caller
// then prerolls the file to learn it.

#include <cstdint>
#include <string>

namespace platform {

// The length in milliseconds (rounded to the nearest), or 0 when the headers do not
// give it for certain. Reads a few kilobytes (a variable bit-rate file's frame headers
// too, at most MpegAudioFile.h's kMaxWalkBytes of it); never fails otherwise.
// A length beyond kMaxExactLengthMs (what a 32-bit count of milliseconds holds) is 0 too.
int64_t ExactLengthMs(const std::string& path);
constexpr int64_t kMaxExactLengthMs = 0x7FFFFFFF;

}  // namespace platform
