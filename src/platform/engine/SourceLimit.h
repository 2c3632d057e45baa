#pragma once
// An end for a file source short of the file's end: reads at or past byte `end` find
// the end of the stream, a read across it is cut there, and the size in bytes the
// source reports is `end`. The decoding chain of an MPEG audio file ends its source
// where the audio ends, before a zero tail (MpegAudioFile.h): the parser would otherwise
// search every byte of it for a frame.
//
// Threads: the limit is read on the source's streaming thread; the caller changes it
// only while the source is not running (READY or below).

#include <gst/gst.h>

#include <atomic>
#include <cstdint>

namespace platform {

constexpr uint64_t kNoSourceLimit = UINT64_MAX;

// Installs the limit on source (a filesrc) for as long as the source lives; *end
// (kNoSourceLimit: none) must outlive it.
void LimitSource(GstElement* source, const std::atomic<uint64_t>* end);

}  // namespace platform
