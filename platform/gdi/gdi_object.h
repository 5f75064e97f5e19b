// The base of every drawing object and the table of live handles.
//
// A handle is a pointer to the object; the table tells live handles from
// dead or foreign ones, so a bad handle fails the call instead of crashing.
// An object still selected into a device context (or held by a saved state
// of one) is only marked when deleted, and freed when the last use ends.
#pragma once

#include "platform/base/handles.h"

namespace platform::gdi {

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region };

class GdiObject {
public:
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    virtual ~GdiObject() = default;

    ObjectKind kind() const { return kind_; }
    bool is_stock() const { return stock_; }
    void mark_stock() { stock_ = true; }

    // Uses by device context slots (current and saved).
    void add_use() { ++uses_; }
    void release_use();
    int uses() const { return uses_; }

    // Registers a new object as a live handle and returns it.
    template <class T>
    static T* publish(T* object)
    {
        register_handle(object);
        return object;
    }
    // The live object behind a handle, or null for a dead, foreign or
    // mistyped handle.
    static GdiObject* lookup(const void* handle);
    template <class T>
    static T* lookup_as(const void* handle, ObjectKind kind)
    {
        GdiObject* object = lookup(handle);
        return object != nullptr && object->kind() == kind ? static_cast<T*>(object) : nullptr;
    }
    // DeleteObject: the handle dies now, the object when unused.
    static bool delete_handle(const void* handle);

protected:
    explicit GdiObject(ObjectKind kind) : kind_(kind) {}

private:
    static void register_handle(GdiObject* object);

    ObjectKind kind_;
    bool stock_ = false;
    bool deleted_ = false;
    int uses_ = 0;
};

// The same check for device context handles, kept in the same table.
class DeviceContext;
void register_device_context(DeviceContext* dc);
void unregister_device_context(DeviceContext* dc);
DeviceContext* lookup_device_context(const void* handle);

} // namespace platform::gdi
