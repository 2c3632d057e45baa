#include "platform/engine/SourceLimit.h"

namespace platform {
namespace {

GstPadProbeReturn OnSourceData(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    const uint64_t end = static_cast<const std::atomic<uint64_t>*>(data)->load();
    if (end == kNoSourceLimit) return GST_PAD_PROBE_OK;
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
        GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        const guint64 offset = GST_BUFFER_OFFSET(buffer);
        if (offset == GST_BUFFER_OFFSET_NONE) return GST_PAD_PROBE_OK;
        // Past the end: a pull of dropped data returns the end of the stream; pushed, the
        // end goes downstream first, and the source's next push finds it there and stops.
        if (offset >= end) {
            if (info->type & GST_PAD_PROBE_TYPE_PUSH) gst_pad_push_event(pad, gst_event_new_eos());
            return GST_PAD_PROBE_DROP;
        }
        const gsize size = gst_buffer_get_size(buffer);
        if (offset + size > end) {
            buffer = gst_buffer_make_writable(buffer);
            gst_buffer_resize(buffer, 0, gssize(end - offset));
            GST_PAD_PROBE_INFO_DATA(info) = buffer;
        }
        return GST_PAD_PROBE_OK;
    }
    // The answer to a query of the size in bytes, once the source has given its own.
    if ((info->type & GST_PAD_PROBE_TYPE_QUERY_UPSTREAM) && (info->type & GST_PAD_PROBE_TYPE_PULL)) {
        GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
        if (GST_QUERY_TYPE(query) == GST_QUERY_DURATION) {
            GstFormat format = GST_FORMAT_UNDEFINED;
            gint64 size = 0;
            gst_query_parse_duration(query, &format, &size);
            if (format == GST_FORMAT_BYTES && size >= 0 && uint64_t(size) > end)
                gst_query_set_duration(query, GST_FORMAT_BYTES, gint64(end));
        }
    }
    return GST_PAD_PROBE_OK;
}

}  // namespace

void LimitSource(GstElement* source, const std::atomic<uint64_t>* end) {
    GstPad* pad = gst_element_get_static_pad(source, "src");
    if (!pad) return;
    gst_pad_add_probe(pad,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_QUERY_UPSTREAM |
                                      GST_PAD_PROBE_TYPE_PUSH | GST_PAD_PROBE_TYPE_PULL),
                      &OnSourceData, const_cast<std::atomic<uint64_t>*>(end), nullptr);
    gst_object_unref(pad);
}

}  // namespace platform
