// A cursor named in a skin: one of the system cursors, or the default
// (arrow) cursor. Copies share the handle; system cursors are never freed.
#pragma once

#include "runtime/text_types.h"

#include "platform/base/handles.h"

// The system cursor of the name ("ARROW", "HAND", "IBEAM", "SIZENESW",
// "SIZENS", "SIZENWSE", "SIZEWE", "WAIT", "SIZEALL", "NO", "HELP",
// "APPSTARTING"; exact case), or null.
HCURSOR load_system_cursor(WideText name);

class Cursor {
public:
    Cursor() = default;

    // Makes the cursor the one in use: the default one when none is set.
    void apply() const;
    bool is_set() const { return handle_ != nullptr; }
    HCURSOR handle() const { return handle_; }

    // The cursor of the name; true when the name is a cursor's. Narrow text
    // that cannot be converted leaves the cursor as it was.
    bool parse(const char16_t* first, const char16_t* last);
    bool parse(const char* first, const char* last);

private:
    HCURSOR handle_ = nullptr;
};
