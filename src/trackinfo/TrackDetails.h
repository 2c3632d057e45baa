#pragma once
// The details a file shows (the main window's details line, the track information
// dialog's labels, tindrel-info details): a FLAC, Ogg (Vorbis, Opus, FLAC) or MP4/M4A
// file's from its stream header, as TagLib's audio properties give it, in the
// same "128Kbit  44Khz  stereo" shape; every other file (MPEG audio, WAV, a file of
// unknown kind) by the frame header reading of FrameDetails.h, as designed.

#include "trackinfo/FrameDetails.h"
#include "trackinfo/RichTag.h"

#include <optional>

// The details from a stream header: the bit rate in kbit/s + "Kbit", the sampling rate
// in whole kHz + "Khz" (44,100 Hz gives "44"), and "mono", "stereo" or the number of
// channels + "ch".
FrameDetails DetailsOfStream(qint64 size, const StreamProperties& p);

// Nothing for a file under 256 bytes, one that cannot be read (a missing file is not
// created; only regular files are opened), and a file of the containers above whose
// stream header cannot be read: such a file shows no details rather than bits of its
// header taken for an MPEG frame.
std::optional<FrameDetails> ReadTrackDetails(const QString& path);
