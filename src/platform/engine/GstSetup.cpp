#include "platform/engine/GstSetup.h"

#include <gst/audio/gstaudiobasesink.h>
#include <gst/audio/streamvolume.h>

#include <cstdlib>

namespace platform {

GstElement* StreamVolumeIn(GstElement* sink) {
    if (!sink) return nullptr;
    if (GST_IS_STREAM_VOLUME(sink)) return GST_ELEMENT(gst_object_ref(sink));
    if (!GST_IS_BIN(sink)) return nullptr;
    return gst_bin_get_by_interface(GST_BIN(sink), GST_TYPE_STREAM_VOLUME);
}

namespace {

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

bool HasStreamVolume(GstElement* sink) {
    GstElement* volume = StreamVolumeIn(sink);
    if (!volume) return false;
    gst_object_unref(volume);
    return true;
}

// volume ! sink, in one bin with the volume's sink pad as its own.
GstElement* WithVolumeInFront(GstElement* sink) {
    GstElement* volume = gst_element_factory_make("volume", nullptr);
    if (!volume) return sink;
    GstElement* bin = gst_bin_new(nullptr);
    gst_bin_add_many(GST_BIN(bin), volume, sink, nullptr);
    gst_element_link(volume, sink);
    GstPad* pad = gst_element_get_static_pad(volume, "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", pad));
    gst_object_unref(pad);
    return bin;
}

// gst_iterator_find_custom's compare function: 0 for the element looked for.
gint IsPulseSink(gconstpointer item, gconstpointer) {
    GstElement* e = GST_ELEMENT(g_value_get_object(static_cast<const GValue*>(item)));
    GstElementFactory* f = gst_element_get_factory(e);
    return f && g_str_equal(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(f)), "pulsesink") ? 0 : 1;
}

GstElement* FindPulseSink(GstElement* sink) {
    GstElementFactory* f = gst_element_get_factory(sink);
    if (f && g_str_equal(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(f)), "pulsesink"))
        return GST_ELEMENT(gst_object_ref(sink));
    if (!GST_IS_BIN(sink)) return nullptr;
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(sink));
    GValue found = G_VALUE_INIT;
    GstElement* pulse = nullptr;
    if (gst_iterator_find_custom(it, IsPulseSink, &found, nullptr)) {
        pulse = GST_ELEMENT(g_value_dup_object(&found));
        g_value_unset(&found);
    }
    gst_iterator_free(it);
    return pulse;
}

// The audio sink of a closed track leaves the sound server (its pipeline's sink goes
// to NULL), and the next track's sink connects again. One idle PulseAudio sink of the
// same client and server, kept READY for the life of the program, holds the shared
// connection and its thread open, so a new track only makes its stream.
void KeepSoundServerOpen(GstElement* sink) {
    static GstElement* keeper = nullptr;
    if (keeper) return;
    GstElement* pulse = FindPulseSink(sink);
    if (!pulse) return;
    gchar *server = nullptr, *client = nullptr;
    g_object_get(pulse, "server", &server, "client-name", &client, nullptr);
    gst_object_unref(pulse);
    GstElement* k = gst_element_factory_make("pulsesink", "sound-server-keeper");
    if (k) {
        g_object_set(k, "server", server, "client-name", client, nullptr);
        gst_object_ref_sink(k);
        if (gst_element_set_state(k, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
            gst_element_set_state(k, GST_STATE_NULL);
            gst_object_unref(k);
        } else {
            keeper = k;
        }
    }
    g_free(server);
    g_free(client);
}

// An audio sink's buffer, where it still has the library's defaults (200 ms in
// periods of 10 ms: the sound server asks for data and wakes the player's threads
// a hundred times a second). A bigger buffer in bigger periods costs about half the
// CPU of playback; pause, seek, stop and volume act on the server at once, so nothing
// waits for the buffer.
constexpr gint64 kSinkBufferUs = 500000;
constexpr gint64 kSinkPeriodUs = 100000;

void SetIfDefault(GstElement* sink, const char* name, gint64 value) {
    GParamSpec* spec = g_object_class_find_property(G_OBJECT_GET_CLASS(sink), name);
    if (!spec || spec->value_type != G_TYPE_INT64) return;
    gint64 now = 0;
    g_object_get(sink, name, &now, nullptr);
    if (now == G_PARAM_SPEC_INT64(spec)->default_value) g_object_set(sink, name, value, nullptr);
}

void TuneSinksIn(GstElement* element) {
    if (GST_IS_BIN(element)) {
        GstIterator* it = gst_bin_iterate_recurse(GST_BIN(element));
        GValue item = G_VALUE_INIT;
        while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
            TuneAudioSink(GST_ELEMENT(g_value_get_object(&item)));
            g_value_reset(&item);
        }
        g_value_unset(&item);
        gst_iterator_free(it);
    }
    TuneAudioSink(element);
}

}  // namespace

void TuneAudioSink(GstElement* element) {
    if (!GST_IS_AUDIO_BASE_SINK(element)) return;
    SetIfDefault(element, "buffer-time", kSinkBufferUs);
    SetIfDefault(element, "latency-time", kSinkPeriodUs);
}

GstElement* MakeAudioSink() {
    const char* description = std::getenv("TINDREL_AUDIO_SINK");
    GstElement* sink = nullptr;
    if (description && *description) {
        GError* error = nullptr;
        sink = gst_parse_bin_from_description(description, TRUE, &error);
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
    KeepSoundServerOpen(sink);
    TuneSinksIn(sink);
    return HasStreamVolume(sink) ? sink : WithVolumeInFront(sink);
}

}  // namespace platform
