/*
 * Renders values as UTF-16 and passes them to a sink. Wide text goes to write_wide as it is;
 * narrow text, numbers and points go through write_narrow, which converts them and then calls
 * write_wide.
 */
#include "runtime/text_sink.h"

#include "runtime/text_conversion.h"

namespace {

TextSink& write_wide(TextSink& sink, WideText text)
{
    sink.write(text.data(), text.data() + text.size());
    return sink;
}

// If the conversion fails, converted stays empty and write still gets its one call. The range
// points into this local, so it is valid only during that call.
TextSink& write_narrow(TextSink& sink, NarrowText text)
{
    String converted;
    from_text(converted, text.data(), text.data() + text.size());
    return write_wide(sink, converted);
}

} // namespace

TextSink& operator<<(TextSink& sink, const char16_t* value) { return write_wide(sink, to_text(value)); }

TextSink& operator<<(TextSink& sink, const char* value) { return write_narrow(sink, to_text(value)); }

TextSink& operator<<(TextSink& sink, const String& value) { return write_wide(sink, value); }

TextSink& operator<<(TextSink& sink, int value) { return write_narrow(sink, to_text(value).view()); }

TextSink& operator<<(TextSink& sink, long value) { return write_narrow(sink, to_text(value).view()); }

TextSink& operator<<(TextSink& sink, double value) { return write_narrow(sink, to_text(value).view()); }

TextSink& operator<<(TextSink& sink, Point value) { return write_narrow(sink, to_text(value).view()); }
