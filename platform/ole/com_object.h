// COM objects: interface identities, IUnknown, and the creation of the
// platform's own classes (the XML DOM document and the XML HTTP request).
//
// Interfaces here are plain C++ abstract classes; our objects and their
// callers are compiled together, so only the names and the reference and
// result rules matter, not a binary layout. An object's QueryInterface
// hands out the interfaces the object has, each with a reference added.
#pragma once

#include "platform/base/types.h"
#include "platform/kernel/com.h"

#include <atomic>
#include <cstring>

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;

inline bool IsEqualGUID(REFGUID a, REFGUID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

#ifndef E_NOTIMPL
#define E_NOTIMPL (static_cast<HRESULT>(0x80004001u))
#endif
#ifndef E_NOINTERFACE
#define E_NOINTERFACE (static_cast<HRESULT>(0x80004002u))
#endif
#ifndef E_POINTER
#define E_POINTER (static_cast<HRESULT>(0x80004003u))
#endif
#ifndef E_ABORT
#define E_ABORT (static_cast<HRESULT>(0x80004004u))
#endif
#ifndef E_FAIL
#define E_FAIL (static_cast<HRESULT>(0x80004005u))
#endif
#ifndef E_OUTOFMEMORY
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000Eu))
#endif
#ifndef E_ACCESSDENIED
#define E_ACCESSDENIED (static_cast<HRESULT>(0x80070005u))
#endif
#define E_PENDING (static_cast<HRESULT>(0x8000000Au))
#define CLASS_E_NOAGGREGATION (static_cast<HRESULT>(0x80040110u))
#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154u))
#define CO_E_NOTINITIALIZED (static_cast<HRESULT>(0x800401F0u))
#define DISP_E_TYPEMISMATCH (static_cast<HRESULT>(0x80020005u))

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

// Identities of our own; only the ones the callers name come from outside.
inline constexpr IID IID_IUnknown = {0x5c0e3a41, 0x7d2b, 0x4f61, {0x9a, 0x10, 0x3e, 0x55, 0x0b, 0x6e, 0x21, 0x01}};

class IUnknown {
public:
    // S_OK and the interface with a reference added, or E_NOINTERFACE and null.
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    // The new count (for tests and diagnostics only).
    virtual ULONG AddRef() = 0;
    // The object goes with its last reference.
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

// Makes an object of the class and hands out the asked interface. The
// calling thread must be in an apartment (CO_E_NOTINITIALIZED otherwise);
// aggregation is not offered; an unknown class is REGDB_E_CLASSNOTREG.
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* out);

namespace platform::ole {

// The reference count of one of our objects; an object starts with the
// one reference its creator hands out.
class RefCount {
public:
    ULONG add() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
    ULONG release() { return count_.fetch_sub(1, std::memory_order_acq_rel) - 1; }

private:
    std::atomic<ULONG> count_{1};
};

} // namespace platform::ole
