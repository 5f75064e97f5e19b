// UTF-16 text output: the sinks the log writes to.
//
// A sink takes whole ranges of units; flush hands what it holds to its
// destination. The << operators render a value as the String operators do
// and call write exactly once with the whole text (an empty range when the
// text could not be converted); they never flush.
#pragma once

#include "runtime/point.h"
#include "runtime/text_types.h"

class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void write(const char16_t* first, const char16_t* last) = 0;
    virtual void flush() = 0;

protected:
    TextSink() = default;
    TextSink(const TextSink&) = default;
    TextSink& operator=(const TextSink&) = default;
};

// Takes everything and keeps nothing: the sink of a log that is off.
class NullSink : public TextSink {
public:
    void write(const char16_t*, const char16_t*) override {}
    void flush() override {}
};

TextSink& operator<<(TextSink& sink, const char16_t* value);
TextSink& operator<<(TextSink& sink, const char* value);
TextSink& operator<<(TextSink& sink, const String& value);
TextSink& operator<<(TextSink& sink, int value);
TextSink& operator<<(TextSink& sink, long value);
TextSink& operator<<(TextSink& sink, double value);
TextSink& operator<<(TextSink& sink, Point value);
