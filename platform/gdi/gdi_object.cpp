/*
 * Keeps one table of live handles, where a handle is the object's address and the stored kind
 * tells GDI objects from device contexts. Lookups give an object only while its handle is
 * registered under the kind asked for. Deleting a GDI object forgets its handle at once, but an
 * object still in use is freed later, by the release_use that drops its last use.
 */
#include "platform/gdi/gdi_object.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace platform::gdi {
namespace {

enum class HandleKind { Object, DeviceContext };

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<const void*, HandleKind> live;
};

HandleTable& handles()
{
    static HandleTable* table = new HandleTable; // outlives static destructors
    return *table;
}

// Counts the handles forgotten so far. A handle found live stays live until
// it is forgotten, so a thread may keep its last few answers while the count
// is what it was when it asked: a blit per star then takes no lock.
std::atomic<std::uint64_t> g_forgotten{0};

struct RememberedHandle {
    const void* handle = nullptr;
    HandleKind kind = HandleKind::Object;
    std::uint64_t forgotten = 0;
};

bool is_live(const void* handle, HandleKind kind)
{
    if (handle == nullptr) {
        return false;
    }
    thread_local RememberedHandle remembered[4];
    thread_local unsigned next = 0;
    // The count is read before the table. If another thread forgets a handle in between, the
    // answer is remembered under the old count and no longer matches, so a reused address cannot
    // pass on an old answer.
    const std::uint64_t forgotten = g_forgotten.load(std::memory_order_acquire);
    for (const RememberedHandle& entry : remembered) {
        if (entry.handle == handle && entry.kind == kind && entry.forgotten == forgotten) {
            return true;
        }
    }
    HandleTable& table = handles();
    std::lock_guard lock(table.mutex);
    auto found = table.live.find(handle);
    if (found == table.live.end() || found->second != kind) {
        return false;
    }
    remembered[next++ % 4] = RememberedHandle{handle, kind, forgotten};
    return true;
}

void forget(const void* handle)
{
    HandleTable& table = handles();
    std::lock_guard lock(table.mutex);
    table.live.erase(handle);
    // One count serves all handles, so forgetting one makes every thread ask the table again.
    g_forgotten.fetch_add(1, std::memory_order_release);
}

} // namespace

void GdiObject::register_handle(GdiObject* object)
{
    HandleTable& table = handles();
    std::lock_guard lock(table.mutex);
    table.live[object] = HandleKind::Object;
}

GdiObject* GdiObject::lookup(const void* handle)
{
    return is_live(handle, HandleKind::Object) ? static_cast<GdiObject*>(const_cast<void*>(handle)) : nullptr;
}

// May delete the object, so the caller must not touch it afterwards.
void GdiObject::release_use()
{
    if (--uses_ == 0 && deleted_) {
        delete this;
    }
}

bool GdiObject::delete_handle(const void* handle)
{
    GdiObject* object = lookup(handle);
    if (object == nullptr) {
        return false;
    }
    // Deleting a stock object reports success and leaves its handle live.
    if (object->stock_) {
        return true;
    }
    forget(handle);
    if (object->uses_ > 0) {
        object->deleted_ = true;
    } else {
        delete object;
    }
    return true;
}

void register_device_context(DeviceContext* dc)
{
    HandleTable& table = handles();
    std::lock_guard lock(table.mutex);
    table.live[dc] = HandleKind::DeviceContext;
}

void unregister_device_context(DeviceContext* dc) { forget(dc); }

DeviceContext* lookup_device_context(const void* handle)
{
    return is_live(handle, HandleKind::DeviceContext) ? static_cast<DeviceContext*>(const_cast<void*>(handle))
                                                      : nullptr;
}

} // namespace platform::gdi
