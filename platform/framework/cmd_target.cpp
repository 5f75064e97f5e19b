// Message map look-up.
#include "platform/framework/cmd_target.h"

#include "platform/user/messages.h"

namespace {

// Entries for registered messages carry this number and test the message
// themselves.
constexpr UINT kRegisteredMessageEntry = 0xFFFFFFFFu;

bool entry_matches(const AFX_MSGMAP_ENTRY& entry, UINT message, UINT code, UINT id)
{
    if (entry.nMessage == kRegisteredMessageEntry)
        return true;
    if (entry.nMessage != message)
        return false;
    // Ordinary window messages match by number alone; code and id matter just for commands and
    // notifications.
    if (message != WM_COMMAND && message != WM_NOTIFY)
        return true;
    // The id range includes both ends: an entry for 100 to 110 takes 110.
    return entry.nCode == code && id >= entry.nID && id <= entry.nLastID;
}

} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root's table holds just its terminator, and its null base pointer ends the walk.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::DispatchToMessageMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, void* extra,
                                      LRESULT* result)
{
    LRESULT ignored = 0;
    // Handlers can write through result without a test, even when the caller passed null.
    const AfxMessage call{message, wParam, lParam, extra, result != nullptr ? result : &ignored};
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->thunk != nullptr; ++entry) {
            // A handler that declines does not end the search; later entries and base maps still
            // get their turn.
            if (entry_matches(*entry, message, code, id) && entry->thunk(this, call))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code, void* extra, LRESULT* result)
{
    // The entry is matched on the full code, while wParam keeps its low 16 bits:
    // CN_UPDATE_COMMAND_UI arrives there as 0xFFFF.
    return DispatchToMessageMap(WM_COMMAND, code, id, MAKEWPARAM(id, code & 0xFFFF), 0, extra, result);
}
