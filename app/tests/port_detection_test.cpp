// The port detection on the in-memory registry: the sibling programs'
// receiver settings and the active drivers list.
#include "app/port_detection.h"

#include "platform/base/errors.h"
#include "platform/kernel/registry.h"
#include "platform/testing/memory_registry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A REG_SZ as callers store it (with its terminator), or `bytes` of it raw.
void StoreText(LPCWSTR subkey, LPCWSTR name, const std::u16string& text, DWORD bytes = 0)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, subkey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (bytes == 0)
        bytes = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));
    ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes), ERROR_SUCCESS);
    RegCloseKey(key);
}

void StoreDriver(const std::u16string& subkey, const std::u16string& name, const std::u16string& pnpId)
{
    const std::u16string path = u"Drivers\\Active\\" + subkey;
    StoreText(path.c_str(), u"Name", name);
    if (!pnpId.empty())
        StoreText(path.c_str(), u"PnpId", pnpId);
}

TEST(PortDetection, SiblingSettingsGiveTheirFirstNumberWhenItIsAnOfferedPort)
{
    struct Case {
        const char16_t* first;  // "SOFTWARE\Tarq\Quolin2" "Driver", null: absent
        const char16_t* second; // "SOFTWARE\Tarq\Wendle2" "Driver"
        int port;
    };
    const Case cases[] = {
        {nullptr, nullptr, 0},
        {u"4,1,0,0,0", nullptr, 4},
        {u"4,1,0,0,0", u"6,1,0,0,0", 4},
        {nullptr, u"6,1,0,0,0", 6},
        {u" 9", nullptr, 9},
        {u"GPS on 3", u"6", 0}, // the first is there, and names no port
        {u"", u"6", 0},         // an empty text is a setting, of no port
        {u"0,1,0,0,0", nullptr, 0},
        {u"10,1,0,0,0", nullptr, 0}, // beyond the ports offered
        {u"-3,1", nullptr, 0},
        {u"99999999999999999999", nullptr, 0},
    };
    for (const Case& c : cases) {
        platform::testing::MemoryRegistry registry;
        if (c.first)
            StoreText(u"SOFTWARE\\Tarq\\Quolin2", u"Driver", c.first);
        if (c.second)
            StoreText(u"SOFTWARE\\Tarq\\Wendle2", u"Driver", c.second);
        EXPECT_EQ(GetPortFromSiblingSettings(), c.port)
            << (c.first ? std::string(c.first, c.first + std::char_traits<char16_t>::length(c.first)) : "-");
    }
}

TEST(PortDetection, TheFirstActiveComDriverThatNamesAGpsGivesThePort)
{
    struct Driver {
        const char16_t* key;
        const char16_t* name;
        const char16_t* pnpId; // "" : none
    };
    struct Case {
        std::vector<Driver> drivers;
        int port;
    };
    const Case cases[] = {
        {{}, 0},
        {{{u"01", u"COM7:", u"usb gps receiver"}}, 7}, // compared in upper case
        {{{u"01", u"COM2:", u"Modem"}, {u"02", u"COM7:", u"GPS"}}, 7},
        {{{u"01", u"COM5:", u"GPS"}, {u"02", u"COM7:", u"GPS"}}, 5}, // the first wins
        {{{u"01", u"COM7:", u""}}, 0},                               // no identification
        {{{u"01", u"BTH1:", u"GPS"}}, 0},                            // no COM port
        {{{u"01", u"COM", u"GPS"}}, 0},
        {{{u"01", u"COM0:", u"GPS"}}, 0},
        {{{u"01", u"COM12:", u"GPS"}}, 12},
        {{{u"01", u"COM7", u"GPS"}}, 7},  // no ':' to drop
        {{{u"01", u"com7:", u"GPS"}}, 0}, // the name is upper case
    };
    for (const Case& c : cases) {
        platform::testing::MemoryRegistry registry;
        for (const Driver& driver : c.drivers)
            StoreDriver(driver.key, driver.name, driver.pnpId);
        const std::u16string first = c.drivers.empty() ? u"" : c.drivers.back().name;
        EXPECT_EQ(FindGpsPortInActiveDrivers(), c.port) << std::string(first.begin(), first.end());
    }
}

TEST(PortDetection, LongAndUnterminatedTextsAreReadWithinTheirBuffers)
{
    platform::testing::MemoryRegistry registry;
    // A "Name" stored without its terminator, and a PnpId longer than the
    // buffer behind an entry that fits.
    StoreText(u"Drivers\\Active\\01", u"Name", u"COM3:", 5 * sizeof(WCHAR));
    StoreText(u"Drivers\\Active\\01", u"PnpId", u"GPS" + std::u16string(2000, u'x'));
    StoreDriver(u"02", u"COM4:", std::u16string(990, u'y') + u"GPS");
    EXPECT_EQ(FindGpsPortInActiveDrivers(), 4);

    StoreText(u"Drivers\\Active\\01", u"PnpId", u"GPS", 3 * sizeof(WCHAR));
    EXPECT_EQ(FindGpsPortInActiveDrivers(), 3);

    // A sibling text that fills the buffer exactly is still terminated.
    StoreText(u"SOFTWARE\\Tarq\\Quolin2", u"Driver", u"8" + std::u16string(998, u','), 999 * sizeof(WCHAR));
    EXPECT_EQ(GetPortFromSiblingSettings(), 8);
    StoreText(u"SOFTWARE\\Tarq\\Quolin2", u"Driver", u"8" + std::u16string(1200, u','));
    EXPECT_EQ(GetPortFromSiblingSettings(), 0) << "too long to be a setting";
}

TEST(PortDetection, DriverNamesGiveTheNumberAfterCom)
{
    const std::pair<const char16_t*, int> cases[] = {
        {u"COM1:", 1}, {u"COM9:", 9}, {u"COM10:", 10}, {u"COM123:", 123}, {u"COM1234:", 123},
        {u"COM7", 7},  {u"COM:", 0},  {u"COMX:", 0},   {u"CO", 0},        {u"", 0},
    };
    for (const auto& [name, port] : cases)
        EXPECT_EQ(PortOfDriverName(name), port);
}

} // namespace
