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

// Resolves the name in two steps, name to port number and number to host path. A name of another
// form and a port without a device both end in ERROR_FILE_NOT_FOUND. Of the remaining arguments
// only the access is used.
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
    // A null handle is turned into INVALID_HANDLE_VALUE, the failure value CreateFile callers test
    // for. No error code is set on this path.
    if (!handle)
        return INVALID_HANDLE_VALUE;
    // Clears what earlier calls left, so that a caller who reads the last error after a successful
    // open sees no old failure.
    SetLastError(ERROR_SUCCESS);
    return handle;
}

// Every program that makes a Comm call links this file, and with it the
// opener, installed before main runs.
const bool openerInstalled = (kernel::set_device_opener(&openSerialPort), true);

// Runs `action` on the port a handle names; FALSE (ERROR_INVALID_HANDLE)
// when it names none, and ERROR_INVALID_PARAMETER for a missing pointer.
template <class Action>
BOOL onPort(HANDLE handle, const void* required, Action action)
{
    // This shared pointer keeps the port object alive until the action returns, even if another
    // thread closes the handle while the action blocks. The handle is checked before the pointer,
    // so a call with both wrong reports the handle.
    std::shared_ptr<SerialPort> port = kernel::objectFromHandleAs<SerialPort>(handle);
    if (!port)
        return FALSE;
    if (!required) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // When the action returns false no error code is set here; the last error stays as the port's
    // method left it.
    return action(*port) ? TRUE : FALSE;
}

// For the calls without a pointer to check.
const void* const kNothingRequired = &openerInstalled;

} // namespace

} // namespace platform::comm

using platform::comm::kNothingRequired;
using platform::comm::onPort;

BOOL SetupComm(HANDLE handle, DWORD, DWORD)
{
    return onPort(handle, kNothingRequired, [](SerialPort&) { return true; });
}

BOOL GetCommTimeouts(HANDLE handle, LPCOMMTIMEOUTS timeouts)
{
    return onPort(handle, timeouts, [&](SerialPort& port) {
        *timeouts = port.timeouts();
        return true;
    });
}

BOOL SetCommTimeouts(HANDLE handle, LPCOMMTIMEOUTS timeouts)
{
    return onPort(handle, timeouts, [&](SerialPort& port) {
        port.setTimeouts(*timeouts);
        return true;
    });
}

BOOL GetCommState(HANDLE handle, LPDCB dcb)
{
    return onPort(handle, dcb, [&](SerialPort& port) {
        *dcb = port.state();
        return true;
    });
}

BOOL SetCommState(HANDLE handle, LPDCB dcb)
{
    // The result of setState is passed on, so this call can fail even with a good handle and
    // pointer, unlike SetCommTimeouts.
    return onPort(handle, dcb, [&](SerialPort& port) { return port.setState(*dcb); });
}

BOOL SetCommMask(HANDLE handle, DWORD mask)
{
    return onPort(handle, kNothingRequired, [&](SerialPort& port) {
        port.setMask(mask);
        return true;
    });
}

BOOL GetCommMask(HANDLE handle, LPDWORD mask)
{
    return onPort(handle, mask, [&](SerialPort& port) {
        *mask = port.mask();
        return true;
    });
}

BOOL WaitCommEvent(HANDLE handle, LPDWORD events, LPOVERLAPPED)
{
    return onPort(handle, kNothingRequired, [&](SerialPort& port) {
        DWORD happened = 0;
        // Waits into a local, so events may be null. The value is copied out even when the wait
        // fails, so the return value must be checked first.
        bool ok = port.waitEvent(happened);
        if (events)
            *events = happened;
        return ok;
    });
}

BOOL ClearCommError(HANDLE handle, LPDWORD errors, LPCOMSTAT status)
{
    return onPort(handle, kNothingRequired, [&](SerialPort& port) {
        DWORD found = 0;
        COMSTAT queues{};
        // Runs whether or not the caller gave pointers: a call with errors null still collects the
        // errors, and they are then lost to later calls.
        port.clearErrors(found, queues);
        if (errors)
            *errors = found;
        if (status)
            *status = queues;
        return true;
    });
}

BOOL PurgeComm(HANDLE handle, DWORD actions)
{
    return onPort(handle, kNothingRequired, [&](SerialPort& port) {
        port.purge(actions);
        return true;
    });
}

BOOL CancelCommWaits(HANDLE handle)
{
    return onPort(handle, kNothingRequired, [](SerialPort& port) {
        // Closes nothing. A thread still inside a wait holds its own reference through onPort.
        port.cancelWaits();
        return true;
    });
}
