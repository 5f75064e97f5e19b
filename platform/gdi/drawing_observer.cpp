/*
 * Formats drawing calls as text, a name with its arguments in brackets, and hands each to the
 * observer set on the DC. The three note functions share one pattern: they return before building
 * a string when there is no DC or no observer, and otherwise build the text and call the observer
 * directly.
 */
#include "platform/gdi/drawing_observer.h"

#include "platform/base/codepage.h"
#include "platform/gdi/device_context.h"

namespace platform::gdi {
namespace {

// first is false when the call already holds an argument, so that the first number gets a
// separator too.
void append_arguments(std::string& call, std::initializer_list<long long> arguments, bool first)
{
    for (long long value : arguments) {
        if (!first) {
            call += ", ";
        }
        call += std::to_string(value);
        first = false;
    }
}

} // namespace

void note_call(DeviceContext* dc, const char* name, std::initializer_list<long long> arguments)
{
    if (dc == nullptr || dc->observer() == nullptr) {
        return;
    }
    std::string call = std::string(name) + "(";
    append_arguments(call, arguments, true);
    call += ")";
    dc->observer()->on_drawing_call(call);
}

void note_points_call(DeviceContext* dc, const char* name, const POINT* points, int count)
{
    if (dc == nullptr || dc->observer() == nullptr) {
        return;
    }
    std::string call = std::string(name) + "(";
    for (int i = 0; points != nullptr && i < count; ++i) {
        call += (i == 0 ? "" : ", ") + std::to_string(points[i].x) + ", " + std::to_string(points[i].y);
    }
    call += ")";
    dc->observer()->on_drawing_call(call);
}

void note_text_call(DeviceContext* dc, const char* name, const WCHAR* text, std::size_t length,
                    std::initializer_list<long long> arguments)
{
    if (dc == nullptr || dc->observer() == nullptr) {
        return;
    }
    std::string call = std::string(name) + "(\"";
    // Quotes and backslashes are escaped, so an unescaped quote can only end the text: a"b with
    // arguments 1 and 2 is recorded as "a\"b", 1, 2. Null text is recorded as an empty string.
    for (char c : utf8_from_utf16(std::u16string_view(text == nullptr ? u"" : text, text == nullptr ? 0 : length))) {
        if (c == '\n') {
            call += "\\n";
        } else if (c == '"' || c == '\\') {
            call.push_back('\\');
            call.push_back(c);
        } else {
            call.push_back(c);
        }
    }
    call += "\"";
    append_arguments(call, arguments, false);
    call += ")";
    dc->observer()->on_drawing_call(call);
}

} // namespace platform::gdi
