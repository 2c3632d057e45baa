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
// is set and not empty (for example "fakesink sync=true"), otherwise the desktop's
// sink (autoaudiosink). A sink that has no volume of its own gets a volume element in
// front of it: the volume element playbin would add instead is never freed, which
// costs 4 KiB an open. Returns nullptr when the description does not parse or no
// sink can be made. The caller owns the returned floating reference.
GstElement* MakeAudioSink();

// The element of a sink made by MakeAudioSink that sets its volume (GstStreamVolume):
// the sink itself, the desktop sink inside an automatic sink, or the volume element in
// front. A new reference, or nullptr when there is none.
GstElement* StreamVolumeIn(GstElement* sink);

// Gives an audio sink (GstAudioBaseSink; anything else is left alone) the player's
// buffer: 500 ms in periods of 100 ms, where its own settings are still the library's
// defaults. MakeAudioSink applies it; pipelines apply it to every sink they add (an
// automatic sink makes its device's sink anew when it starts).
void TuneAudioSink(GstElement* element);

}  // namespace platform
