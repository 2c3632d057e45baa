/*
 * Starts GStreamer once per process and builds audio sinks whose volume can be controlled where
 * possible. EnsureGstreamer must have succeeded before MakeAudioSink runs, since the latter
 * creates elements without initialising the library itself. A sink lacking a volume interface gets
 * a volume element in front.
 */
#include "platform/GstSetup.h"

#include <gst/audio/streamvolume.h>

#include <cstdlib>

namespace platform {
namespace {

// A feature missing from the registry is skipped, so an absent plugin does not fail the start.
void RaiseRank(const char* feature, guint rank) {
    GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), feature);
    if (!f) return;
    gst_plugin_feature_set_rank(f, rank);
    gst_object_unref(f);
}

bool Initialise() {
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        if (error) g_error_free(error);
        return false;
    }
    RaiseRank("mpg123audiodec", GST_RANK_PRIMARY + 1);
    return true;
}

}  // namespace

bool EnsureGstreamer() {
    static const bool ok = Initialise();
    return ok;
}

namespace {

// A bin is searched for an inner element with the interface; the lookup returns a reference,
// dropped here.
bool HasStreamVolume(GstElement* sink) {
    if (GST_IS_STREAM_VOLUME(sink)) return true;
    if (!GST_IS_BIN(sink)) return false;
    GstElement* inner = gst_bin_get_by_interface(GST_BIN(sink), GST_TYPE_STREAM_VOLUME);
    if (!inner) return false;
    gst_object_unref(inner);
    return true;
}

// volume ! sink, in one bin with the volume's sink pad as its own.
GstElement* WithVolumeInFront(GstElement* sink) {
    GstElement* volume = gst_element_factory_make("volume", nullptr);
    if (!volume) return sink;
    GstElement* bin = gst_bin_new(nullptr);
    // The bin takes ownership of both elements, so the caller manages only the bin.
    gst_bin_add_many(GST_BIN(bin), volume, sink, nullptr);
    gst_element_link(volume, sink);
    GstPad* pad = gst_element_get_static_pad(volume, "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", pad));
    gst_object_unref(pad);
    return bin;
}

}  // namespace

GstElement* MakeAudioSink() {
    const char* description = std::getenv("TINDREL_AUDIO_SINK");
    GstElement* sink = nullptr;
    if (description && *description) {
        GError* error = nullptr;
        sink = gst_parse_bin_from_description(description, TRUE, &error);
        // The parser can report an error and still return an element, so both are released.
        if (error) {
            g_error_free(error);
            if (sink) gst_object_unref(sink);
            return nullptr;
        }
    } else {
        sink = gst_element_factory_make("autoaudiosink", nullptr);
        if (!sink) return nullptr;
        // autoaudiosink picks the desktop's sink when it gets ready.
        gst_element_set_state(sink, GST_STATE_READY);
    }
    return HasStreamVolume(sink) ? sink : WithVolumeInFront(sink);
}

}  // namespace platform
