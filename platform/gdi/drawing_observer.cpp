#include "platform/gdi/drawing_observer.h"

#include "platform/gdi/device_context.h"

namespace platform::gdi {
namespace {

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

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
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
    for (std::size_t i = 0; text != nullptr && i < length; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c == u'\n') {
            call += "\\n";
        } else if (c == u'"' || c == u'\\') {
            call.push_back('\\');
            call.push_back(static_cast<char>(c));
        } else {
            append_utf8(call, c);
        }
    }
    call += "\"";
    append_arguments(call, arguments, false);
    call += ")";
    dc->observer()->on_drawing_call(call);
}

} // namespace platform::gdi
