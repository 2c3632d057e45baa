#include "platform/GstSetup.h"

#include <cstdlib>

namespace platform {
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

GstElement* MakeAudioSinkFromEnvironment(bool& failed) {
    failed = false;
    const char* description = std::getenv("TINDREL_AUDIO_SINK");
    if (!description || !*description) return nullptr;
    GError* error = nullptr;
    GstElement* sink = gst_parse_bin_from_description(description, TRUE, &error);
    if (error) {
        g_error_free(error);
        if (sink) gst_object_unref(sink);
        failed = true;
        return nullptr;
    }
    return sink;
}

}  // namespace platform
