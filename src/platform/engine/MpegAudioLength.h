#pragma once
// The length of an MPEG audio file found by parsing every frame (no decoding), for
// files that carry no length of their own (VBR without a Xing header), where playbin
// knows the length only once it has played the file through, and for files whose Xing
// header's frame count is not the frames' (MpegAudioFile.h), which the parser's own
// figure would repeat.

#include <cstdint>
#include <string>

namespace platform {

// The length in milliseconds: where the last frame ends. 0 when the file is not MPEG
// audio or parsing takes longer than waitMs. Only the bytes before audioEnd are parsed
// (SourceLimit.h; kNoSourceLimit: the whole file). GStreamer must be initialised.
int64_t MeasureMpegAudioLengthMs(const std::string& path, int64_t waitMs, uint64_t audioEnd);

}  // namespace platform
