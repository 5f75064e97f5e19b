// The active drivers list: identification of serial devices from a sysfs
// tree laid out in a temporary folder, and the volatile keys published
// from the port table.
#include "platform/comm/active_drivers.h"
#include "platform/base/errors.h"
#include "platform/comm/port_table.h"
#include "platform/kernel/registry.h"
#include "platform/testing/memory_registry.h"
#include "platform/testing/temp_device_root.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

namespace fs = std::filesystem;
using platform::comm::ActiveSerialDevice;

namespace {

// Makes the parent folders first, because ofstream does not create them and would then write
// nothing. An empty text still leaves an empty file, which is enough for a device node that is
// tested for presence.
void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A host folder with a dev and a sys of its own: ttyUSB0 on a USB device
// with both strings, ttyACM0 on one with its product only, ttyS0 built in.
class ActiveDrivers : public ::testing::Test {
protected:
    // Builds the tree so that identification has to climb from the "device" link: the link of
    // ttyUSB0 ends two folders below the one holding its strings, that of ttyACM0 one folder
    // below. ttyS0 has no string files in the folders above it, so nothing can name it.
    ActiveDrivers()
    {
        root = folder.path();
        // The nodes are empty regular files, so no serial hardware is needed. ttyUSB1 and rfcomm0
        // get no node here; the tests use these names for devices that are absent.
        for (const char* node : {"ttyUSB0", "ttyACM0", "ttyS0"})
            WriteFile(root / "dev" / node, "");
        const fs::path usb = root / "sys/devices/pci0/usb1/1-2";
        // These strings end in a line feed, as sysfs attributes do, while the names expected by
        // the tests have none, so it must be stripped when they are read.
        WriteFile(usb / "idVendor", "067b\n");
        WriteFile(usb / "manufacturer", "Prolific Technology Inc.\n");
        WriteFile(usb / "product", "USB-Serial GPS Receiver\n");
        const fs::path acm = root / "sys/devices/pci0/usb1/1-3";
        WriteFile(acm / "idVendor", "1546\n");
        WriteFile(acm / "product", "u-blox 7 - GPS/GNSS Receiver\n");
        const fs::path builtIn = root / "sys/devices/platform/serial8250";
        const std::pair<const char*, fs::path> links[] = {
            {"ttyUSB0", usb / "1-2:1.0/ttyUSB0"}, {"ttyACM0", acm / "1-3:1.0"}, {"ttyS0", builtIn}};
        for (const auto& [node, device] : links) {
            // The target is made before the link, and so is the folder that will hold the link:
            // creating a symlink fails when its parent is missing, and a link without its target
            // could not be followed.
            fs::create_directories(device);
            fs::create_directories(root / "sys/class/tty" / node);
            fs::create_directory_symlink(device, root / "sys/class/tty" / node / "device");
        }
    }
    // The port table is set through free functions and outlives the fixture, so paths into this
    // temporary folder must not stay in it for the next test. Members are destroyed after this
    // body, so the folder still exists while the table is cleared.
    ~ActiveDrivers() override { platform::comm::clearPortDevices(); }

    std::string Dev(const char* node) const { return (root / "dev" / node).string(); }

    // Name and PnpId of each subkey of "Drivers\Active", by subkey name.
    static std::map<std::u16string, std::pair<std::u16string, std::u16string>> Published()
    {
        // Stays empty when the key cannot be opened, so a list that was never published compares
        // like one without entries.
        std::map<std::u16string, std::pair<std::u16string, std::u16string>> entries;
        HKEY active = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Drivers\\Active", 0, KEY_READ, &active) != ERROR_SUCCESS)
            return entries;
        WCHAR name[256];
        for (DWORD index = 0;; ++index) {
            // Reset on each pass, because RegEnumKeyEx takes the buffer's capacity here and puts
            // the length of the name in its place. A value left from a short name would make the
            // next longer one fail and end the loop early.
            DWORD size = 256;
            if (RegEnumKeyEx(active, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            HKEY entry = nullptr;
            EXPECT_EQ(RegOpenKeyEx(active, name, 0, KEY_QUERY_VALUE, &entry), ERROR_SUCCESS);
            // Reads one text value of the subkey. The result of the query is not checked: the
            // buffer starts zeroed, so a missing value gives an empty string and shows up in the
            // comparison of the maps.
            auto text = [entry](LPCWSTR value) {
                WCHAR buffer[256] = {};
                DWORD bytes = sizeof buffer;
                RegQueryValueEx(entry, value, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &bytes);
                return std::u16string(buffer);
            };
            entries[name] = {text(u"Name"), text(u"PnpId")};
            RegCloseKey(entry);
        }
        RegCloseKey(active);
        return entries;
    }

    // Holds the whole tree; root is only its path, so it is usable just as long as this member
    // lives.
    platform::testing::TempFolder folder;
    fs::path root;
};

TEST_F(ActiveDrivers, UsbDevicesAreNamedByTheirStringsOthersByTheirPath)
{
    const fs::path sys = root / "sys";
    EXPECT_EQ(platform::comm::identifySerialDevice(Dev("ttyUSB0"), sys),
              "Prolific Technology Inc. USB-Serial GPS Receiver");
    EXPECT_EQ(platform::comm::identifySerialDevice(Dev("ttyACM0"), sys), "u-blox 7 - GPS/GNSS Receiver");
    // Without USB strings the device path itself is the name, and the same fallback serves a node
    // that does not exist.
    EXPECT_EQ(platform::comm::identifySerialDevice(Dev("ttyS0"), sys), Dev("ttyS0"));
    EXPECT_EQ(platform::comm::identifySerialDevice(Dev("rfcomm0"), sys), Dev("rfcomm0")) << "no such device";

    // A link to the node (a by-id name) is identified as the node.
    fs::create_symlink(Dev("ttyUSB0"), root / "dev/gps-link");
    EXPECT_EQ(platform::comm::identifySerialDevice((root / "dev/gps-link").string(), sys),
              "Prolific Technology Inc. USB-Serial GPS Receiver");
}

TEST_F(ActiveDrivers, OnlyDevicesPresentArePublishedAndTheListIsReplacedWhole)
{
    platform::testing::MemoryRegistry registry;
    // Ports 1 to 9 are emptied first, so that the three assigned below are the only ones among
    // them that can be found present.
    for (int port = 1; port <= 9; ++port)
        platform::comm::setPortDevice(port, "");
    platform::comm::setPortDevice(2, Dev("ttyUSB0"));
    platform::comm::setPortDevice(4, Dev("ttyACM0"));
    platform::comm::setPortDevice(7, Dev("ttyUSB1")); // not plugged in
    const std::vector<ActiveSerialDevice> present = platform::comm::presentSerialDevices(root / "sys");
    // Port 7 names a node that was not created and drops out. The other two come in the order of
    // their port numbers.
    ASSERT_EQ(present.size(), 2u);
    EXPECT_EQ(present[0].port, 2);
    EXPECT_EQ(present[1].port, 4);

    ASSERT_TRUE(platform::comm::publishActiveDrivers(present));
    using Entries = std::map<std::u16string, std::pair<std::u16string, std::u16string>>;
    // Subkeys are numbered by position in the list, not by port: COM2 becomes "01" and COM4
    // becomes "02".
    EXPECT_EQ(Published(), (Entries{{u"01", {u"COM2:", u"Prolific Technology Inc. USB-Serial GPS Receiver"}},
                                    {u"02", {u"COM4:", u"u-blox 7 - GPS/GNSS Receiver"}}}));

    // Published again after the USB device went: nothing of it is left.
    ASSERT_TRUE(platform::comm::publishActiveDrivers({present[1]}));
    // COM4 has moved from "02" to "01", and the map comparison would also fail on a "02" left over
    // from the first list.
    EXPECT_EQ(Published(), (Entries{{u"01", {u"COM4:", u"u-blox 7 - GPS/GNSS Receiver"}}}));
}

TEST_F(ActiveDrivers, TheListNeverReachesTheRegistryFile)
{
    platform::testing::TempDeviceRoot device;
    ASSERT_TRUE(platform::comm::publishActiveDrivers({{7, Dev("ttyUSB0"), "GPS receiver"}}));
    // Shows that the key was really published, so that its absence from the file below means
    // something.
    EXPECT_EQ(Published().size(), 1u);
    const std::string file = device.read_file("registry.txt");
    EXPECT_EQ(file.find("Active"), std::string::npos) << file;
    EXPECT_EQ(file.find("COM7"), std::string::npos) << file;
}

} // namespace
