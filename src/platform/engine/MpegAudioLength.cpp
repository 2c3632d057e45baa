#include "platform/engine/MpegAudioLength.h"

#include "platform/engine/SourceLimit.h"

#include <gst/gst.h>

#include <atomic>

namespace platform {

int64_t MeasureMpegAudioLengthMs(const std::string& path, int64_t waitMs, uint64_t audioEnd) {
    if (waitMs <= 0) return 0;
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(
        "filesrc name=src ! typefind ! audio/mpeg,mpegversion=1 ! mpegaudioparse ! fakesink sync=false", &error);
    if (error) {
        g_error_free(error);
        if (pipeline) gst_object_unref(pipeline);
        return 0;
    }
    // Outlives the pipeline. Stored rather than initialised: the source's thread then
    // reads the value of a store, which orders everything before it on this thread.
    std::atomic<uint64_t> end{kNoSourceLimit};
    end.store(audioEnd);
    GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "src");
    g_object_set(source, "location", path.c_str(), nullptr);
    LimitSource(source, &end);
    gst_object_unref(source);

    int64_t lengthMs = 0;
    GstBus* bus = gst_element_get_bus(pipeline);
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
        GstMessage* m = gst_bus_timed_pop_filtered(bus, GstClockTime(waitMs) * GST_MSECOND,
                                                   GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        // The end of the last frame; the parser's duration repeats a Xing header's count.
        gint64 ns = 0;
        if (m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS &&
            ((gst_element_query_position(pipeline, GST_FORMAT_TIME, &ns) && ns > 0) ||
             (gst_element_query_duration(pipeline, GST_FORMAT_TIME, &ns) && ns > 0)))
            lengthMs = (ns + GST_MSECOND / 2) / GST_MSECOND;
        if (m) gst_message_unref(m);
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
    return lengthMs;
}

}  // namespace platform
