/*
 * Keeps one clipboard for the whole process, created on first use, whose open flag, data map and
 * name list are guarded by a single mutex held through each call. A caller opens it, may empty it,
 * sets or gets blocks by format, and closes it. Asking whether a format is available and
 * registering a name work without opening. Stored blocks are freed with LocalFree when they are
 * replaced or emptied out, so a pointer from GetClipboardData lasts only until then.
 */
#include "platform/user/clipboard.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/user/local_memory.h"
#include "platform/user/window_classes.h"

namespace {

struct Clipboard {
    std::mutex lock;
    // Says that somebody has it open but not who, so CloseClipboard accepts a call from any
    // thread.
    bool open = false;
    std::map<UINT, HANDLE> data;
    std::vector<std::u16string> formatNames; // format 0xC000 + index
};

Clipboard& clipboard()
{
    static Clipboard* store = new Clipboard; // never destroyed
    return *store;
}

} // namespace

BOOL OpenClipboard(HWND)
{
    Clipboard& store = clipboard();
    std::lock_guard guard(store.lock);
    if (store.open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    store.open = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    Clipboard& store = clipboard();
    std::lock_guard guard(store.lock);
    if (!store.open)
        return FALSE;
    store.open = false;
    return TRUE;
}

BOOL EmptyClipboard()
{
    Clipboard& store = clipboard();
    std::lock_guard guard(store.lock);
    if (!store.open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    for (auto& [format, block] : store.data)
        LocalFree(block);
    store.data.clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    Clipboard& store = clipboard();
    std::lock_guard guard(store.lock);
    if (!store.open || data == nullptr || format == 0) {
        SetLastError(store.open ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // The checks come first because operator[] inserts an entry, and IsClipboardFormatAvailable
    // would count even a null one.
    HANDLE& slot = store.data[format];
    // Setting the same block again must not free it, or the slot would keep a dead pointer.
    if (slot != nullptr && slot != data)
        LocalFree(slot);
    slot = data;
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    Clipboard& store = clipboard();
    std::lock_guard guard(store.lock);
    if (!store.open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    auto found = store.data.find(format);
    return found == store.data.end() ? nullptr : found->second;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    Clipboard& store = clipboard();
    std::lock_guard guard(store.lock);
    return store.data.count(format) != 0 ? TRUE : FALSE;
}

UINT RegisterClipboardFormatW(LPCWSTR name)
{
    if (name == nullptr || name[0] == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Clipboard& store = clipboard();
    std::lock_guard guard(store.lock);
    for (std::size_t i = 0; i < store.formatNames.size(); ++i) {
        if (platform::user::same_name_ignoring_case(store.formatNames[i], name))
            return static_cast<UINT>(0xC000 + i);
    }
    store.formatNames.emplace_back(name);
    // The number is the index of the name just added: the first is 0xC000, the third 0xC002. Names
    // are never removed, so a number keeps its meaning.
    return static_cast<UINT>(0xC000 + store.formatNames.size() - 1);
}
