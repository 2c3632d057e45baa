#pragma once
// One-time set-up of GStreamer for the media device and the pieces of a pipeline that
// come from the environment.

#include <gst/gst.h>

namespace platform {

// Initialises GStreamer once (later calls return the first outcome) and ranks the
// decoders the player prefers: mpg123audiodec above avdec_mp3 (half the CPU and a
// third of the memory for MP3). False when GStreamer cannot start.
bool EnsureGstreamer();

// The audio sink for a new pipeline: the bin described by TINDREL_AUDIO_SINK when it
// is set and not empty (for example "fakesink sync=true"), otherwise nullptr (the
// pipeline's default, the desktop's sink). Sets failed when the description does not
// parse. The caller owns the returned floating reference.
GstElement* MakeAudioSinkFromEnvironment(bool& failed);

}  // namespace platform
