/*
 * Looks for the GPS receiver's COM port in the registry alone, without opening a port. One route
 * takes the first number of a sibling program's comma-separated text; the other goes through the
 * active driver subkeys for a COM name paired with a plug-and-play id that contains GPS. Both read
 * texts through ReadBoundedRegistryText into fixed buffers and answer 0 when nothing suits.
 */
#include "app/port_detection.h"

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/wide_string.h"
#include "platform/kernel/registry.h"

#include <vector>

namespace {

// Registry value sizes count bytes but key name sizes count characters; 2000 bytes make 1000
// characters.
constexpr DWORD kTextChars = kDetectionTextBytes / sizeof(WCHAR);

bool IsOfferedPort(int port) { return port >= kFirstGpsPort && port <= kLastGpsPort; }

// The "Driver" text of a sibling program's key.
bool ReadSiblingDriver(LPCWSTR subkey, WCHAR* text)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, subkey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    const bool read = ReadBoundedRegistryText(key, u"Driver", text, kTextChars);
    RegCloseKey(key);
    return read;
}

std::vector<std::u16string> ActiveDriverNames()
{
    std::vector<std::u16string> names;
    HKEY active = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Drivers\\Active", 0, KEY_ENUMERATE_SUB_KEYS, &active) != ERROR_SUCCESS)
        return names;
    WCHAR name[kTextChars];
    for (DWORD index = 0;; ++index) {
        // Set again on each round, because the call replaces it with the length of the name it
        // returned.
        DWORD size = kTextChars;
        const LONG result = RegEnumKeyEx(active, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result == ERROR_SUCCESS)
            names.emplace_back(name, size);
        // A name too long for the buffer is passed over, not cut short.
    }
    RegCloseKey(active);
    return names;
}

bool NamesGps(const WCHAR* pnpId)
{
    for (const WCHAR* c = pnpId; c[0] != 0; ++c) {
        // The tests stop at the first mismatch, so a terminator in c[1] or c[2] is never read
        // past.
        if (towupper(c[0]) == u'G' && towupper(c[1]) == u'P' && towupper(c[2]) == u'S')
            return true;
    }
    return false;
}

} // namespace

bool ReadBoundedRegistryText(HKEY key, LPCWSTR name, WCHAR* text, DWORD capacity)
{
    if (capacity == 0)
        return false;
    DWORD type = 0;
    // Room for the terminator is kept back, so a text stored without one
    // still ends inside the buffer.
    DWORD bytes = (capacity - 1) * sizeof(WCHAR);
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes) != ERROR_SUCCESS ||
        type != REG_SZ) {
        text[0] = 0;
        return false;
    }
    // With a capacity of 1000 at most 1998 bytes are read, so this index is at most 999.
    text[bytes / sizeof(WCHAR)] = 0;
    return true;
}

int GetPortFromSiblingSettings()
{
    WCHAR text[kTextChars];
    // The second program is asked only when the first has no readable text; a first text with an
    // unusable number does not lead on to it.
    if (!ReadSiblingDriver(u"SOFTWARE\\Tarq\\Quolin2", text) && !ReadSiblingDriver(u"SOFTWARE\\Tarq\\Wendle2", text))
        return 0;
    int fields[5] = {};
    // One converted field is enough, since only the first is used: "4" serves as well as
    // "4,1,0,0,0".
    if (swscanf(text, u"%d,%d,%d,%d,%d", &fields[0], &fields[1], &fields[2], &fields[3], &fields[4]) < 1)
        return 0;
    return IsOfferedPort(fields[0]) ? fields[0] : 0;
}

int PortOfDriverName(const WCHAR* name)
{
    if (wcsncmp(name, u"COM", 3) != 0)
        return 0;
    // The number is read from the characters after "COM", so the closing
    // ':' ends it; a name without one keeps its last digit.
    int port = 0;
    const WCHAR* c = name + 3;
    // At most three digits are taken: "COM12:" gives 12 and "COM1234" gives 123. "COM0:" gives 0,
    // the same as no port.
    for (int digits = 0; digits < 3 && *c >= u'0' && *c <= u'9'; ++c, ++digits)
        port = port * 10 + (*c - u'0');
    return port;
}

int FindGpsPortInActiveDrivers()
{
    for (const std::u16string& name : ActiveDriverNames()) {
        const std::u16string path = u"Drivers\\Active\\" + name;
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            continue;
        int found = 0;
        WCHAR driverName[kTextChars];
        WCHAR pnpId[kTextChars];
        if (ReadBoundedRegistryText(key, u"Name", driverName, kTextChars)) {
            const int port = PortOfDriverName(driverName);
            if (port > 0 && ReadBoundedRegistryText(key, u"PnpId", pnpId, kTextChars) && NamesGps(pnpId))
                found = port;
        }
        // Closed before the result is tested, so both the return and the next round leave no key
        // open. The offered range is not checked here: "COM12:" can return 12.
        RegCloseKey(key);
        if (found != 0)
            return found;
    }
    return 0;
}
