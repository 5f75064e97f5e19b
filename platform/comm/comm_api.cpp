// The Comm calls, and the opener that hands "COMn:" names from CreateFile
// to the serial ports.
#include "platform/comm/comm.h"

#include "platform/base/errors.h"
#include "platform/comm/port_table.h"
#include "platform/comm/serial_port.h"
#include "platform/kernel/device_files.h"

using platform::comm::SerialPort;

namespace platform::comm {

namespace {

HANDLE openSerialPort(std::u16string_view name, DWORD access, DWORD, DWORD, DWORD)
{
    std::optional<int> port = portNumberOfName(name);
    std::optional<std::string> device = port ? hostDeviceOfPort(*port) : std::nullopt;
    if (!device) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    DWORD error = ERROR_SUCCESS;
    std::shared_ptr<SerialPort> serial = SerialPort::open(*device, access, error);
    if (!serial) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = kernel::openHandle(std::move(serial));
    if (!handle)
        return INVALID_HANDLE_VALUE;
    SetLastError(ERROR_SUCCESS);
    return handle;
}

// Every program that makes a Comm call links this file, and with it the
// opener, installed before main runs.
const bool openerInstalled = (kernel::set_device_opener(&openSerialPort), true);

std::shared_ptr<SerialPort> portOf(HANDLE handle) { return kernel::objectFromHandleAs<SerialPort>(handle); }

bool invalidParameter()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

} // namespace

} // namespace platform::comm

using platform::comm::invalidParameter;
using platform::comm::portOf;

BOOL SetupComm(HANDLE handle, DWORD, DWORD)
{
    return portOf(handle) ? TRUE : FALSE;
}

BOOL GetCommTimeouts(HANDLE handle, LPCOMMTIMEOUTS timeouts)
{
    auto port = portOf(handle);
    if (!port)
        return FALSE;
    if (!timeouts)
        return invalidParameter();
    *timeouts = port->timeouts();
    return TRUE;
}

BOOL SetCommTimeouts(HANDLE handle, LPCOMMTIMEOUTS timeouts)
{
    auto port = portOf(handle);
    if (!port)
        return FALSE;
    if (!timeouts)
        return invalidParameter();
    port->setTimeouts(*timeouts);
    return TRUE;
}

BOOL GetCommState(HANDLE handle, LPDCB dcb)
{
    auto port = portOf(handle);
    if (!port)
        return FALSE;
    if (!dcb)
        return invalidParameter();
    *dcb = port->state();
    return TRUE;
}

BOOL SetCommState(HANDLE handle, LPDCB dcb)
{
    auto port = portOf(handle);
    if (!port)
        return FALSE;
    if (!dcb)
        return invalidParameter();
    return port->setState(*dcb) ? TRUE : FALSE;
}

BOOL SetCommMask(HANDLE handle, DWORD mask)
{
    auto port = portOf(handle);
    if (!port)
        return FALSE;
    port->setMask(mask);
    return TRUE;
}

BOOL GetCommMask(HANDLE handle, LPDWORD mask)
{
    auto port = portOf(handle);
    if (!port)
        return FALSE;
    if (!mask)
        return invalidParameter();
    *mask = port->mask();
    return TRUE;
}

BOOL WaitCommEvent(HANDLE handle, LPDWORD events, LPOVERLAPPED)
{
    auto port = portOf(handle);
    if (!port)
        return FALSE;
    DWORD happened = 0;
    bool ok = port->waitEvent(happened);
    if (events)
        *events = happened;
    return ok ? TRUE : FALSE;
}

BOOL ClearCommError(HANDLE handle, LPDWORD errors, LPCOMSTAT status)
{
    auto port = portOf(handle);
    if (!port)
        return FALSE;
    DWORD found = 0;
    COMSTAT queues{};
    port->clearErrors(found, queues);
    if (errors)
        *errors = found;
    if (status)
        *status = queues;
    return TRUE;
}

BOOL PurgeComm(HANDLE handle, DWORD actions)
{
    auto port = portOf(handle);
    if (!port)
        return FALSE;
    port->purge(actions);
    return TRUE;
}

BOOL CancelCommWaits(HANDLE handle)
{
    auto port = portOf(handle);
    if (!port)
        return FALSE;
    port->cancelWaits();
    return TRUE;
}
