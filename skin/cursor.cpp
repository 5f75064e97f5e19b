/*
 * Turns a cursor name from a skin into a system cursor handle by searching a fixed table. A null
 * handle means no cursor is set, and applying it falls back to the arrow.
 */
#include "skin/cursor.h"

#include "runtime/text_conversion.h"

#include "platform/user/cursors.h"

namespace {

struct NamedCursor {
    WideText name;
    LPCWSTR id;
};

const NamedCursor named_cursors[] = {
    {u"ARROW", IDC_ARROW},     {u"HAND", IDC_HAND},
    {u"IBEAM", IDC_IBEAM},     {u"SIZENESW", IDC_SIZENESW},
    {u"SIZENS", IDC_SIZENS},   {u"SIZENWSE", IDC_SIZENWSE},
    {u"SIZEWE", IDC_SIZEWE},   {u"WAIT", IDC_WAIT},
    {u"SIZEALL", IDC_SIZEALL}, {u"NO", IDC_NO},
    {u"HELP", IDC_HELP},       {u"APPSTARTING", IDC_APPSTARTING},
};

// Loaded once, on first use.
HCURSOR arrow_cursor()
{
    static const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    return arrow;
}

} // namespace

HCURSOR load_system_cursor(WideText name)
{
    for (const NamedCursor& cursor : named_cursors) {
        if (cursor.name == name)
            return LoadCursorW(nullptr, cursor.id);
    }
    return nullptr;
}

void Cursor::apply() const { SetCursor(handle_ != nullptr ? handle_ : arrow_cursor()); }

bool Cursor::parse(const char16_t* first, const char16_t* last)
{
    // Assigned even when the name is unknown, so a failed lookup drops the earlier cursor and
    // apply shows the arrow.
    handle_ = load_system_cursor(WideText(first, static_cast<std::size_t>(last - first)));
    return handle_ != nullptr;
}

bool Cursor::parse(const char* first, const char* last)
{
    String name;
    // Returns before the handle is touched; text that converts goes through the wide overload and
    // its rules.
    if (from_text(name, first, last) == nullptr)
        return false;
    return parse(name.data(), name.data() + name.size());
}
