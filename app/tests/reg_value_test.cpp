// The self-saving values: their encodings, the default written at once,
// writing at each Set or only at the end, and their message boxes.

#include "app/reg_settings.h"
#include "app/reg_value.h"
#include "app/system_error_text.h"

#include "platform/base/errors.h"
#include "platform/kernel/registry.h"
#include "platform/testing/memory_registry.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

using platform::testing::ExpectedMessageBox;
using platform::testing::MemoryRegistry;
using platform::testing::MessageBoxScript;
using platform::testing::TempDeviceRoot;

// The value's bytes when it has this type and size.
template <class T>
std::optional<T> Stored(LPCTSTR name, DWORD type)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    T value{};
    DWORD stored_type = 0;
    DWORD size = sizeof value;
    LONG result = RegQueryValueEx(key, name, nullptr, &stored_type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || stored_type != type || size != sizeof value)
        return std::nullopt;
    return value;
}

TEST(RegDouble, AnAbsentValueTakesTheDefaultAndWritesItAtOnce)
{
    MemoryRegistry registry;
    MessageBoxScript boxes;
    CRegDouble value(u"zoom_2", false, 12.5);
    EXPECT_EQ(value.Get(), 12.5);
    EXPECT_EQ(Stored<double>(u"zoom_2", REG_BINARY), 12.5);

    CRegDouble again(u"zoom_2", false, 99.0);
    EXPECT_EQ(again.Get(), 12.5);
}

TEST(RegDouble, WithoutSaveImmediatelyOnlyDestructionWrites)
{
    MemoryRegistry registry;
    MessageBoxScript boxes;
    {
        CRegDouble value(u"v", false, 1.0);
        value.Set(-0.1);
        EXPECT_EQ(value.Get(), -0.1);
        EXPECT_EQ(Stored<double>(u"v", REG_BINARY), 1.0);
    }
    EXPECT_EQ(Stored<double>(u"v", REG_BINARY), -0.1);
}

TEST(RegDouble, WithSaveImmediatelyEverySetWritesAndDestructionDoesNot)
{
    MemoryRegistry registry;
    MessageBoxScript boxes;
    {
        CRegDouble value(u"v", true, 1.0);
        value.Set(6.02214076e23);
        EXPECT_EQ(Stored<double>(u"v", REG_BINARY), 6.02214076e23);
        // Another writer changes the value: destruction must not undo it.
        CRegSettings().WriteString(u"v", u"other");
    }
    EXPECT_EQ(Stored<double>(u"v", REG_BINARY), std::nullopt);
}

TEST(RegDouble, AValueOfAnotherTypeOrSizeCountsAsAbsent)
{
    MemoryRegistry registry;
    MessageBoxScript boxes;
    CRegSettings settings;
    settings.SetDouble(u"text", 5.0); // REG_SZ
    CRegDouble from_text(u"text", true, 2.0);
    EXPECT_EQ(from_text.Get(), 2.0);

    settings.WriteInt(u"four", 7); // 4 bytes
    CRegDouble from_dword(u"four", true, 3.0);
    EXPECT_EQ(from_dword.Get(), 3.0);
    EXPECT_EQ(Stored<double>(u"four", REG_BINARY), 3.0);
}

TEST(RegInt, RoundTripsAsDwordWithTheSameRules)
{
    MemoryRegistry registry;
    MessageBoxScript boxes;
    {
        CRegInt value(u"count", false, -7);
        EXPECT_EQ(value.Get(), -7);
        EXPECT_EQ(Stored<int>(u"count", REG_DWORD), -7);
        value.Set(123456);
        EXPECT_EQ(Stored<int>(u"count", REG_DWORD), -7);
    }
    EXPECT_EQ(Stored<int>(u"count", REG_DWORD), 123456);
    {
        CRegInt value(u"count", true, 0);
        EXPECT_EQ(value.Get(), 123456);
        value.Set(42);
        EXPECT_EQ(Stored<int>(u"count", REG_DWORD), 42);
    }
    int read = 0;
    EXPECT_TRUE(CRegSettings().QueryInt(u"count", read));
    EXPECT_EQ(read, 42);
}

// A registry kept in a fresh device root's file, with every save refused:
// a folder stands where the file would be.
class UnwritableRegistry {
public:
    UnwritableRegistry() { root_.make_folder("registry.txt"); }

private:
    TempDeviceRoot root_;
};

// The box shown when the product key cannot be made, with the error that
// creating a new key meets (asked of another key, so that the product key
// stays missing).
ExpectedMessageBox KeyFailureBox(LPCTSTR caption)
{
    HKEY key = nullptr;
    LONG error = RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Probe", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_SET_VALUE, nullptr, &key, nullptr);
    EXPECT_NE(error, ERROR_SUCCESS);
    if (error == ERROR_SUCCESS)
        RegCloseKey(key);
    return {SystemErrorText(static_cast<DWORD>(error)).GetString(), caption, MB_OK | MB_ICONWARNING};
}

TEST(RegValue, AKeyThatCannotBeMadeIsReportedAndTheDefaultKept)
{
    // A fresh registry each: the platform keeps a key in memory that it
    // could not save.
    {
        UnwritableRegistry registry;
        MessageBoxScript boxes;
        boxes.expect(KeyFailureBox(u"CRegDouble"));
        CRegDouble value(u"v", true, 4.5);
        EXPECT_EQ(value.Get(), 4.5);
    }
    {
        UnwritableRegistry registry;
        MessageBoxScript boxes;
        boxes.expect(KeyFailureBox(u"CRegInt"));
        CRegInt value(u"i", true, 3);
        EXPECT_EQ(value.Get(), 3);
    }
}

TEST(RegValue, AFailedWriteIsReportedAndTheObjectGoesOn)
{
    TempDeviceRoot root;
    ASSERT_TRUE(CRegSettings().WriteInt(u"other", 1)); // the key exists
    std::filesystem::remove(root.path() / "registry.txt");
    root.make_folder("registry.txt");
    MessageBoxScript boxes;
    boxes.expect({u"CRegDouble: SetValue failed", u"Error", MB_OK | MB_ICONERROR});
    boxes.expect({u"CRegDouble::Save: SetValue failed", u"Error", MB_OK | MB_ICONWARNING});
    boxes.expect({u"CRegInt: SetValue failed", u"Error", MB_OK | MB_ICONERROR});
    boxes.expect({u"CRegInt::Save: SetValue failed", u"Error", MB_OK | MB_ICONWARNING});
    {
        CRegDouble value(u"v", false, 4.5);
        EXPECT_EQ(value.Get(), 4.5);
    }
    {
        CRegInt value(u"i", true, 8);
        value.Set(9);
        EXPECT_EQ(value.Get(), 9);
    }
}

} // namespace
