/*
 * Finds the COM ports whose host device exists, gives each an identification text, and writes the
 * list to the registry as numbered volatile subkeys. Data flows one way: presentSerialDevices
 * builds the list with the help of identifySerialDevice, and publishActiveDrivers removes the old
 * subkeys before it writes the new ones. Nothing is remembered here between calls, so a device
 * plugged in later is listed only after another publish.
 */
#include "platform/comm/active_drivers.h"

#include "platform/base/codepage.h"
#include "platform/base/errors.h"
#include "platform/comm/port_table.h"
#include "platform/kernel/registry.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace platform::comm {

namespace {

constexpr int kHighestPort = 255;
constexpr LPCWSTR kDriversKey = u"Drivers";
constexpr LPCWSTR kActiveKey = u"Drivers\\Active";

// The first line of a sysfs attribute file, or "" when it cannot be read.
std::string readAttribute(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line))
        return {};
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// The USB device directory above a tty's sysfs device (the one holding
// "idVendor"), or empty when the tty does not hang off USB.
std::filesystem::path usbDeviceOf(const std::filesystem::path& ttyDevice)
{
    std::error_code error;
    std::filesystem::path directory = std::filesystem::canonical(ttyDevice, error);
    if (error)
        return {};
    // Tests at most eight directories, the resolved one first. From .../1-2/1-2:1.0/ttyUSB0 the
    // third test, at 1-2, finds "idVendor". A failed test counts as not found, and the walk goes
    // on upwards.
    for (int depth = 0; depth < 8 && directory.has_relative_path(); ++depth) {
        if (std::filesystem::exists(directory / "idVendor", error))
            return directory;
        directory = directory.parent_path();
    }
    return {};
}

LONG setString(HKEY key, LPCWSTR name, const std::u16string& text)
{
    // The size is in bytes and counts the terminator: "COM5:" gives (5 + 1) * 2 = 12.
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
}

// Opens "Drivers\Active", made volatile when it is new.
HKEY createActiveKey()
{
    HKEY drivers = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kDriversKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &drivers, nullptr) != ERROR_SUCCESS)
        return nullptr;
    // The parent's handle is not needed further, as the next call names the full path from the
    // root.
    RegCloseKey(drivers);
    HKEY active = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kActiveKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &active, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return active;
}

void deleteSubkeys(HKEY key)
{
    WCHAR name[MAX_REGISTRY_KEY_NAME + 1];
    for (;;) {
        // RegEnumKeyEx overwrites the size with the length of the name it found, so the full
        // capacity is set again for each key.
        DWORD size = MAX_REGISTRY_KEY_NAME + 1;
        // Index 0 every time: a deletion moves the remaining keys down, and a rising index would
        // skip some of them.
        if (RegEnumKeyEx(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return;
        // Without this exit, a key that cannot be deleted would be found at index 0 again for
        // ever.
        if (RegDeleteKey(key, name) != ERROR_SUCCESS)
            return;
    }
}

} // namespace

std::string identifySerialDevice(const std::string& hostPath, const std::filesystem::path& sysfsRoot)
{
    std::error_code error;
    // Links are resolved first because sysfs knows a tty by its kernel name: a link to
    // /dev/ttyUSB0 must lead to class/tty/ttyUSB0/device. If that fails, the last part of the
    // given path is used.
    std::filesystem::path node = std::filesystem::canonical(hostPath, error);
    if (error)
        node = hostPath;
    const std::filesystem::path usb = usbDeviceOf(sysfsRoot / "class" / "tty" / node.filename() / "device");
    if (!usb.empty()) {
        const std::string manufacturer = readAttribute(usb / "manufacturer");
        const std::string product = readAttribute(usb / "product");
        std::string text = manufacturer;
        if (!manufacturer.empty() && !product.empty())
            text += ' ';
        text += product;
        if (!text.empty())
            return text;
    }
    return hostPath;
}

std::vector<ActiveSerialDevice> presentSerialDevices(const std::filesystem::path& sysfsRoot)
{
    std::vector<ActiveSerialDevice> devices;
    for (int port = 1; port <= kHighestPort; ++port) {
        const std::optional<std::string> path = hostDeviceOfPort(port);
        std::error_code error;
        if (!path || !std::filesystem::exists(*path, error))
            continue;
        devices.push_back({port, *path, identifySerialDevice(*path, sysfsRoot)});
    }
    return devices;
}

bool publishActiveDrivers(const std::vector<ActiveSerialDevice>& devices)
{
    HKEY active = createActiveKey();
    if (!active)
        return false;
    deleteSubkeys(active);
    bool ok = true;
    int index = 0;
    for (const ActiveSerialDevice& device : devices) {
        char number[16];
        // The number is taken before the key is created, so a refused key leaves a gap: if "02"
        // fails, the next device still becomes "03".
        std::snprintf(number, sizeof number, "%02d", ++index);
        char name[16];
        std::snprintf(name, sizeof name, "COM%d:", device.port);
        HKEY entry = nullptr;
        if (RegCreateKeyEx(active, utf16_from_utf8(number).c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, &entry, nullptr) != ERROR_SUCCESS) {
            ok = false;
            continue;
        }
        // setString stands to the left of &&, so the value is written even when an earlier step
        // has already made ok false.
        ok = setString(entry, u"Name", utf16_from_utf8(name)) == ERROR_SUCCESS && ok;
        ok = setString(entry, u"PnpId", utf16_from_utf8(device.identification)) == ERROR_SUCCESS && ok;
        RegCloseKey(entry);
    }
    RegCloseKey(active);
    return ok;
}

bool publishActiveSerialDrivers() { return publishActiveDrivers(presentSerialDevices()); }

} // namespace platform::comm
