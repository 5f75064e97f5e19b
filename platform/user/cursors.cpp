/*
 * Hands out one lasting Cursor object per known system id, so the same id gives the same handle
 * every time, and keeps the cursor in use in a process-wide atomic, null until the first
 * SetCursor.
 */
#include "platform/user/cursors.h"

#include <array>
#include <atomic>

#include "platform/base/errors.h"

namespace {

constexpr std::array<WORD, 14> kSystemCursorIds{32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                                32644, 32645, 32646, 32648, 32649, 32650, 32651};

std::atomic<HCURSOR>& cursor_in_use()
{
    static std::atomic<HCURSOR> cursor{nullptr};
    return cursor;
}

} // namespace

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    // One object per system cursor, for the life of the process.
    static std::array<platform::user::Cursor*, kSystemCursorIds.size()>* cursors = [] {
        auto* made = new std::array<platform::user::Cursor*, kSystemCursorIds.size()>;
        for (std::size_t i = 0; i < kSystemCursorIds.size(); ++i)
            (*made)[i] = new platform::user::Cursor(kSystemCursorIds[i]);
        return made;
    }();
    // A name with nothing above its low 16 bits is an id and not a string pointer, so the cast to
    // WORD loses nothing and no string is ever read.
    if (instance == nullptr && name != nullptr && IS_INTRESOURCE(name)) {
        const auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        for (std::size_t i = 0; i < kSystemCursorIds.size(); ++i) {
            if (kSystemCursorIds[i] == id)
                return (*cursors)[i];
        }
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

// Swaps in one atomic step, so concurrent callers each get the cursor they really replaced.
HCURSOR SetCursor(HCURSOR cursor) { return cursor_in_use().exchange(cursor); }

HCURSOR GetCursor() { return cursor_in_use().load(); }
