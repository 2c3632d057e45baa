#pragma once
// The fixed decoding chain a file can be played through, told from its first bytes.
// An MPEG audio file or a PCM WAVE file needs neither type finding nor a search for a
// decoder: a pipeline built for its kind prerolls in about 4 ms where playbin takes 12
// or more, and its first sound reaches the sound server sooner. Every new track, every
// hand-off and every advance to the next entry waits for that. Any other file, and a
// file that such a chain then fails to preroll, plays through playbin.
//
// No GStreamer in here: the tests check the rules on bytes alone.

#include "platform/Id3v2Tag.h"

#include <cstddef>
#include <cstdint>

namespace platform {

enum class DecodeChain { None, MpegAudio, PcmWave, MpegAudioPastBrokenTag };

// How many of the file's first bytes DecodeChainOf looks at, at most.
constexpr size_t kDecodeChainHeadBytes = 512;

// The chain for a file that starts with `head` (size bytes; fewer than the file holds
// is fine) and has no ID3v2 tag: MpegAudio for an MPEG audio frame header at the start,
// PcmWave for a RIFF WAVE whose format chunk (among the first chunks) is integer or
// float PCM, plain or extensible; None for everything else.
DecodeChain DecodeChainOf(const uint8_t* head, size_t size);

// The chain for a file with an ID3v2 tag, from the bytes that follow it and any tags
// after it (Id3v2TagsBytes): MpegAudio for an MPEG audio frame header, None for anything
// else (a tag also goes in front of other kinds of file, which playbin tells apart).
DecodeChain DecodeChainAfterTag(const uint8_t* next, size_t size);

// The chain for a file whose ID3v2 header claims a tag that runs past the end of the
// file (a damaged header, which the tag demuxer would take for the whole file):
// MpegAudioPastBrokenTag, whose parser finds the first frame itself, when an MPEG audio
// frame header follows the 10-byte header within `head`; None otherwise.
DecodeChain DecodeChainPastBrokenTag(const uint8_t* head, size_t size);

// The elements between the file source and the audio sink, as a gst-launch
// description; nullptr for None.
const char* DecodeChainElements(DecodeChain chain);

}  // namespace platform
