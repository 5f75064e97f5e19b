/*
 * Appends values to strings by bringing them to the character type of the target first. Numbers
 * and points become narrow text through to_text; append_narrow and append_wide then convert where
 * the widths differ, and operands of the same width are appended directly.
 */
#include "runtime/text_operators.h"

#include "runtime/text_conversion.h"

namespace {

// from_text replaces its output instead of adding to it, so the conversion goes into a local and
// the text already collected stays intact.
String& append_narrow(String& text, NarrowText value)
{
    String converted;
    if (from_text(converted, value.data(), value.data() + value.size()))
        text += converted;
    return text;
}

NarrowString& append_wide(NarrowString& text, WideText value)
{
    NarrowString converted;
    if (from_text(converted, value.data(), value.data() + value.size()))
        text += converted;
    return text;
}

} // namespace

// The length is taken by scanning for the null, so value must be a null-terminated string.
String& operator<<(String& text, const char16_t* value) { return text += to_text(value); }

String& operator<<(String& text, const String& value) { return text += value; }

String& operator<<(String& text, const char* value) { return append_narrow(text, to_text(value)); }

String& operator<<(String& text, const NarrowString& value) { return append_narrow(text, value); }

// view() refers to the temporary that to_text returns, which lives until the append is done.
String& operator<<(String& text, int value) { return append_narrow(text, to_text(value).view()); }

String& operator<<(String& text, Point value) { return append_narrow(text, to_text(value).view()); }

NarrowString& operator<<(NarrowString& text, const char* value) { return text += value; }

NarrowString& operator<<(NarrowString& text, int value) { return text += to_text(value).view(); }

NarrowString& operator<<(NarrowString& text, const String& value) { return append_wide(text, value); }

NarrowString& operator<<(NarrowString& text, const char16_t* value) { return append_wide(text, to_text(value)); }
