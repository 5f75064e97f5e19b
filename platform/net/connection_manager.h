// The connection manager: a data connection to a destination network. The
// host is always connected, so these succeed at once; tests can make the
// establishment fail.
#pragma once

#include "platform/ole/com_object.h"

#define CONNMGR_PARAM_GUIDDESTNET 0x1
#define CONNMGR_FLAG_PROXY_HTTP 0x1
#define CONNMGR_FLAG_PROXY_WAP 0x2
#define CONNMGR_FLAG_PROXY_SOCKS4 0x4
#define CONNMGR_FLAG_PROXY_SOCKS5 0x8
#define CONNMGR_PRIORITY_USERINTERACTIVE 0x08000
#define CONNMGR_STATUS_CONNECTED 0x10

inline constexpr GUID IID_DestNetInternet = {
    0x436EF144, 0xB4FB, 0x4863, {0xA0, 0x41, 0x8F, 0x90, 0x5A, 0x62, 0xC5, 0x72}};

// The fields not set stay 0. cbSize is the size of this structure.
struct CONNMGR_CONNECTIONINFO {
    DWORD cbSize;
    DWORD dwParams;
    DWORD dwFlags;
    DWORD dwPriority;
    GUID guidDestNet;
};

// S_OK, a connection handle and CONNMGR_STATUS_CONNECTED; E_INVALIDARG for
// a missing or wrongly sized request or handle slot.
HRESULT ConnMgrEstablishConnectionSync(CONNMGR_CONNECTIONINFO* info, HANDLE* connection, DWORD timeout_ms,
                                       DWORD* status);
// E_INVALIDARG for a handle that is not an established connection.
HRESULT ConnMgrReleaseConnection(HANDLE connection, LONG cache_seconds);

namespace platform::net {
// For tests: establishments fail (E_FAIL) while set.
void set_connections_fail(bool fail);
// Connections established and not released.
int open_connections();
} // namespace platform::net
