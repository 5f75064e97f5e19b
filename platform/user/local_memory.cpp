/*
 * Hands out malloc blocks and keeps a table from the address of a live block to the size asked
 * for, so that a handle can be checked before it is used. LocalAlloc enters a block, LocalFree
 * takes it out, and LocalSize and LocalLock look it up, all under one lock.
 */
#include "platform/user/local_memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/base/errors.h"

namespace {

struct Blocks {
    std::mutex lock;
    std::unordered_map<void*, std::size_t> sizes;
};

Blocks& blocks()
{
    static Blocks* live = new Blocks; // never destroyed: static objects may free blocks late
    return *live;
}

std::atomic<bool> allocFailing{false};

} // namespace

void platform::user::set_local_alloc_failing(bool failing) { allocFailing = failing; }

HLOCAL LocalAlloc(UINT flags, std::size_t bytes)
{
    // malloc(0) may return null, which would look like exhausted memory, so an empty request gets
    // one byte; LocalSize still reports 0 for it.
    void* block = allocFailing ? nullptr : std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (flags & LMEM_ZEROINIT)
        std::memset(block, 0, bytes == 0 ? 1 : bytes);
    Blocks& live = blocks();
    std::lock_guard guard(live.lock);
    live.sizes[block] = bytes;
    return block;
}

HLOCAL LocalFree(HLOCAL block)
{
    if (block == nullptr)
        return nullptr;
    Blocks& live = blocks();
    {
        std::lock_guard guard(live.lock);
        // The entry goes before the memory does: once freed, the address could be handed to
        // another thread, whose new entry this would then erase.
        if (live.sizes.erase(block) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return block;
        }
    }
    std::free(block);
    return nullptr;
}

std::size_t LocalSize(HLOCAL block)
{
    Blocks& live = blocks();
    std::lock_guard guard(live.lock);
    auto found = live.sizes.find(block);
    if (found == live.sizes.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return found->second;
}

LPVOID LocalLock(HLOCAL block)
{
    Blocks& live = blocks();
    std::lock_guard guard(live.lock);
    return live.sizes.count(block) != 0 ? block : nullptr;
}

BOOL LocalUnlock(HLOCAL) { return FALSE; } // nothing stays locked: blocks never move
