#pragma once
// The length of an MPEG audio file found by parsing every frame (no decoding), for
// files that carry no length of their own (VBR without a Xing header), where playbin
// knows the length only once it has played the file through.

#include <cstdint>
#include <string>

namespace platform {

// The length in milliseconds, or 0 when the file is not MPEG audio or parsing takes
// longer than waitMs. GStreamer must be initialised.
int64_t MeasureMpegAudioLengthMs(const std::string& path, int64_t waitMs);

}  // namespace platform
