/*
 * Stands in for data connections with a table of numbered handles. Establishing adds a handle
 * under the table's lock, releasing removes it, and the open count is the table's size. The switch
 * that makes establishments fail is a separate atomic flag, read before the lock is taken.
 */
#include "platform/net/connection_manager.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

struct Connections {
    std::mutex lock;
    std::vector<HANDLE> open;
    // Starts at 1 so that the first handle is not null, and only counts up, so released numbers
    // are not handed out again.
    std::uintptr_t next = 1;
};

Connections& connections()
{
    static Connections* table = new Connections; // never destroyed
    return *table;
}

std::atomic<bool> establishments_fail{false};

} // namespace

HRESULT ConnMgrEstablishConnectionSync(CONNMGR_CONNECTIONINFO* info, HANDLE* connection, DWORD, DWORD* status)
{
    // Cleared before any check, so the caller reads null after every failure.
    if (connection != nullptr)
        *connection = nullptr;
    if (info == nullptr || info->cbSize != sizeof(CONNMGR_CONNECTIONINFO) || connection == nullptr)
        return E_INVALIDARG;
    if (establishments_fail.load())
        return E_FAIL;
    Connections& table = connections();
    std::lock_guard guard(table.lock);
    *connection = reinterpret_cast<HANDLE>(table.next++);
    table.open.push_back(*connection);
    if (status != nullptr)
        *status = CONNMGR_STATUS_CONNECTED;
    return S_OK;
}

HRESULT ConnMgrReleaseConnection(HANDLE connection, LONG)
{
    Connections& table = connections();
    std::lock_guard guard(table.lock);
    const auto found = std::find(table.open.begin(), table.open.end(), connection);
    if (connection == nullptr || found == table.open.end())
        return E_INVALIDARG;
    table.open.erase(found);
    return S_OK;
}

namespace platform::net {

void set_connections_fail(bool fail) { establishments_fail.store(fail); }

int open_connections()
{
    Connections& table = connections();
    std::lock_guard guard(table.lock);
    return static_cast<int>(table.open.size());
}

} // namespace platform::net
