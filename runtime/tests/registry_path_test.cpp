/*
 * Checks the functions that reach the registry through one text path, whose first element names
 * the root key. The tests write through these functions and look at the result through direct
 * platform calls, or plant odd values directly and read them back through the functions. Reading a
 * value opens its key by creating it when missing, while deleting and enumerating leave a missing
 * key missing.
 */
#include "runtime/registry_path.h"

#include "platform/base/errors.h"
#include "platform/kernel/registry.h"
#include "platform/testing/memory_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::testing::MemoryRegistry;

// The helpers below take the subkey without its root, so this path and the literal Software\\TARQ
// in the tests must change together.
const String key_path = u"HKEY_CURRENT_USER\\Software\\TARQ";

// Values set straight through the platform, with exactly the bytes given.
void set_raw(const char16_t* subkey, const char16_t* name, DWORD type, const void* data, DWORD size)
{
    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void.
    HKEY key = nullptr;
    // An existing key is opened rather than replaced, so several calls can add values to the same
    // subkey.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr),
              ERROR_SUCCESS);
    // The size goes in as given, even when it disagrees with the type or ends in the middle of a
    // character; the tests for malformed values depend on that.
    ASSERT_EQ(RegSetValueEx(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

// The stored type and size of a value, or nothing when it is missing.
struct Stored {
    bool exists = false;
    DWORD type = REG_NONE;
    DWORD size = 0;
};

Stored stored(const char16_t* subkey, const char16_t* name)
{
    Stored result;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return result;
    // With a null data pointer the call reports just the type and the size in bytes. A missing
    // value makes it fail, which leaves exists false.
    result.exists = RegQueryValueEx(key, name, nullptr, &result.type, nullptr, &result.size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return result;
}

// Opening never creates a key, so asking here cannot alter what a test is about to check.
bool key_exists(HKEY root, const char16_t* subkey)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Google Test builds a new fixture for each test, so no test sees keys left by another.
class RegistryPathTest : public testing::Test {
protected:
    MemoryRegistry registry;
};

TEST(RegistrySplitRoot, NamesTheRootAndTheSubkey)
{
    struct Case {
        const char16_t* path;
        HKEY root; // null: no valid path
        const char16_t* subkey;
    };
    // The root name must stand at the very start in its exact case. Either slash ends it, and a
    // root alone, with or without a separator, gives an empty subkey.
    const Case cases[] = {
        {u"HKEY_CURRENT_USER\\Software\\TARQ", HKEY_CURRENT_USER, u"Software\\TARQ"},
        {u"HKEY_LOCAL_MACHINE\\Software", HKEY_LOCAL_MACHINE, u"Software"},
        {u"HKEY_CLASSES_ROOT/x", HKEY_CLASSES_ROOT, u"x"},
        {u"HKEY_USERS\\", HKEY_USERS, u""},
        {u"HKEY_USERS", HKEY_USERS, u""},
        {u"HKEY_CURRENT_CONFIG\\x", nullptr, u""},
        {u"hkey_current_user\\x", nullptr, u""},
        {u"\\HKEY_CURRENT_USER\\x", nullptr, u""},
        {u"", nullptr, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::u16string(c.path).size());
        // A made-up handle that is never opened. It shows that a path without a valid root leaves
        // the caller's variable as it was.
        HKEY untouched = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x1234));
        HKEY root = untouched;
        EXPECT_EQ(registry_split_root(c.path, root), c.subkey);
        EXPECT_EQ(root, c.root != nullptr ? c.root : untouched);
    }
}

TEST_F(RegistryPathTest, PathOfNoKnownRootFailsEveryOperationWithoutTouchingTheRegistry)
{
    const String path = u"HKEY_CURRENT_CONFIG\\x";
    // The outputs start with recognizable contents, so the checks after the calls can tell that
    // the failed reads did not touch them.
    std::uint32_t number = 7;
    String text = u"kept";
    ByteBuffer bytes(3);
    EXPECT_FALSE(registry_read_dword(path, u"v", number));
    EXPECT_FALSE(registry_write_dword(path, u"v", 1));
    EXPECT_FALSE(registry_read_string(path, u"v", text));
    EXPECT_FALSE(registry_write_string(path, u"v", u"t"));
    EXPECT_FALSE(registry_read_binary(path, u"v", bytes));
    EXPECT_FALSE(registry_write_binary(path, u"v", ByteBuffer(2)));
    EXPECT_FALSE(registry_delete_key(path));
    EXPECT_FALSE(registry_delete_value(path, u"v"));
    EXPECT_TRUE(registry_subkeys(path).empty());
    EXPECT_TRUE(registry_values(path).empty());
    EXPECT_EQ(number, 7u);
    EXPECT_EQ(text, u"kept");
    EXPECT_EQ(bytes.length(), 3);
    // A write that fell back to one of the accepted roots would have left the subkey x there.
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT, HKEY_USERS})
        EXPECT_FALSE(key_exists(root, u"x"));
}

TEST_F(RegistryPathTest, DwordIsReadOnlyFromAFourByteDword)
{
    // Stored under the right type but with two bytes instead of four, so the size has to be
    // checked as well as the type.
    const std::uint32_t two_bytes = 0x0101;
    set_raw(u"Software\\TARQ", u"Short", REG_DWORD, &two_bytes, 2);
    // Two digits and the nul make three units, hence six bytes.
    set_raw(u"Software\\TARQ", u"Text", REG_SZ, u"12", 6);
    ASSERT_TRUE(registry_write_dword(key_path, u"Log", 0xDEADBEEF));
    EXPECT_EQ(stored(u"Software\\TARQ", u"Log").size, 4u);

    struct Case {
        const char16_t* name;
        std::uint32_t expected; // 99: the out value untouched
    };
    for (const Case& c : {Case{u"Log", 0xDEADBEEF}, Case{u"Missing", 99}, Case{u"Text", 99}, Case{u"Short", 99}}) {
        std::uint32_t value = 99;
        // The result is true even for a missing or unsuitable value, so it does not tell whether a
        // number was found. A caller sets its default beforehand and finds it unchanged.
        EXPECT_TRUE(registry_read_dword(key_path, c.name, value));
        EXPECT_EQ(value, c.expected);
    }
}

TEST_F(RegistryPathTest, ReadingCreatesAMissingKey)
{
    std::uint32_t value = 5;
    // The key is created by the read, yet the value is still missing, so the 5 stays.
    EXPECT_TRUE(registry_read_dword(u"HKEY_LOCAL_MACHINE\\Software\\New", u"v", value));
    EXPECT_EQ(value, 5u);
    EXPECT_TRUE(key_exists(HKEY_LOCAL_MACHINE, u"Software\\New"));
}

TEST_F(RegistryPathTest, StringsAreBoundedByTheBytesStored)
{
    // Six bytes cover the three letters and leave out the nul, so the reader must stop at the
    // stored size.
    set_raw(u"Software\\TARQ", u"NoNul", REG_SZ, u"abc", 6);
    // Seven bytes hold three whole units and half of the fourth; the half is dropped and abc
    // remains.
    set_raw(u"Software\\TARQ", u"OddSize", REG_SZ, u"abcd", 7);
    // The twelve bytes hold a, b, nul, c, d and nul; reading ends at the first nul.
    set_raw(u"Software\\TARQ", u"InnerNul", REG_SZ, u"ab\0cd", 12);
    // One byte or none holds no whole unit. Both this value and the next read as an empty string
    // with success, although neither has a string type, while the four-byte number is refused.
    set_raw(u"Software\\TARQ", u"OneByte", REG_BINARY, "x", 1);
    set_raw(u"Software\\TARQ", u"Empty", REG_DWORD, nullptr, 0);
    set_raw(u"Software\\TARQ", u"Number", REG_DWORD, "\1\0\0\0", 4);
    ASSERT_TRUE(registry_write_string(key_path, u"Name", u"Pelmora"));

    struct Case {
        const char16_t* name;
        bool result;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"Name", true, u"Pelmora"}, {u"NoNul", true, u"abc"}, {u"OddSize", true, u"abc"}, {u"InnerNul", true, u"ab"},
        {u"OneByte", true, u""},     {u"Empty", true, u""},    {u"Number", false, u"old"}, {u"Missing", false, u"old"},
    };
    for (const Case& c : cases) {
        // Starting from a filled string separates a read that emptied it from one that left it
        // alone.
        String value = u"old";
        EXPECT_EQ(registry_read_string(key_path, c.name, value), c.result) << std::u16string(c.name).size();
        EXPECT_EQ(value, c.expected);
    }
}

TEST_F(RegistryPathTest, StringsAreWrittenWithTheirNul)
{
    ASSERT_TRUE(registry_write_string(key_path, u"Empty", u""));
    ASSERT_TRUE(registry_write_string(key_path, u"Word", u"abc"));
    // The nul counts in the size: one unit is 2 bytes for the empty string, and four units are 8
    // bytes for abc.
    EXPECT_EQ(stored(u"Software\\TARQ", u"Empty").size, 2u);
    EXPECT_EQ(stored(u"Software\\TARQ", u"Word").size, 8u);
    EXPECT_EQ(stored(u"Software\\TARQ", u"Word").type, static_cast<DWORD>(REG_SZ));
}

TEST_F(RegistryPathTest, BinaryValues)
{
    // Zeros at both ends show that the length comes from the stored size and that no byte acts as
    // a terminator.
    const std::uint8_t bytes[] = {0, 1, 2, 250, 0};
    ASSERT_TRUE(registry_write_binary(key_path, u"Bytes", ByteBuffer(bytes, 5)));
    set_raw(u"Software\\TARQ", u"EmptyText", REG_SZ, nullptr, 0);
    set_raw(u"Software\\TARQ", u"Text", REG_SZ, u"a", 4);

    ByteBuffer value(1);
    EXPECT_TRUE(registry_read_binary(key_path, u"Bytes", value));
    EXPECT_EQ(value, ByteBuffer(bytes, 5));
    // The buffer still holds the five bytes of the read before, so an empty result means it was
    // cleared. Text of no bytes is accepted here, while text with contents is refused below.
    EXPECT_TRUE(registry_read_binary(key_path, u"EmptyText", value));
    EXPECT_TRUE(value.empty());

    const ByteBuffer kept(bytes, 2);
    for (const char16_t* name : {u"Text", u"Missing"}) {
        value = kept;
        EXPECT_FALSE(registry_read_binary(key_path, name, value));
        EXPECT_EQ(value, kept);
    }
}

TEST_F(RegistryPathTest, DeletingValuesAndKeys)
{
    // Writing this value also creates Inner on the way, which gives the later key deletion a
    // subkey to take along.
    ASSERT_TRUE(registry_write_dword(key_path + u"\\Inner\\Deeper", u"v", 1));
    ASSERT_TRUE(registry_write_dword(key_path, u"v", 1));

    EXPECT_TRUE(registry_delete_value(key_path, u"v"));
    EXPECT_FALSE(stored(u"Software\\TARQ", u"v").exists);
    // The value is already gone and the key still exists, so this fails; when the key itself is
    // missing, as in the next call, the deletion counts as done.
    EXPECT_FALSE(registry_delete_value(key_path, u"v"));
    EXPECT_TRUE(registry_delete_value(u"HKEY_CURRENT_USER\\Nowhere", u"v"));
    EXPECT_FALSE(key_exists(HKEY_CURRENT_USER, u"Nowhere"));

    EXPECT_TRUE(registry_delete_key(key_path + u"\\Inner"));
    EXPECT_FALSE(key_exists(HKEY_CURRENT_USER, u"Software\\TARQ\\Inner"));
    EXPECT_TRUE(key_exists(HKEY_CURRENT_USER, u"Software\\TARQ"));
    // A root without a subkey is refused, with or without the separator, and the keys below it
    // stay.
    EXPECT_FALSE(registry_delete_key(u"HKEY_CURRENT_USER"));
    EXPECT_FALSE(registry_delete_key(u"HKEY_CURRENT_USER\\"));
    EXPECT_TRUE(key_exists(HKEY_CURRENT_USER, u"Software\\TARQ"));
}

TEST_F(RegistryPathTest, EnumeratesSubkeysAndValuesWithoutCreatingTheKey)
{
    // Written out of order on purpose: subkeys come back sorted without regard to case, so alpha
    // precedes Beta, whereas values come back in the order they were written.
    for (const char16_t* name : {u"Beta", u"alpha", u"Gamma"})
        ASSERT_TRUE(registry_write_dword(key_path + u"\\" + name, u"v", 1));
    for (const char16_t* name : {u"Zeta", u"Eta", u"Theta"})
        ASSERT_TRUE(registry_write_dword(key_path, name, 1));
    // Too long for a buffer of 256 units, so the enumeration must cope with longer value names.
    const String long_name(300, u'n');
    ASSERT_TRUE(registry_write_dword(key_path, long_name, 1));

    EXPECT_EQ(registry_subkeys(key_path), (std::vector<String>{u"alpha", u"Beta", u"Gamma"}));
    EXPECT_EQ(registry_values(key_path), (std::vector<String>{u"Zeta", u"Eta", u"Theta", long_name}));
    EXPECT_TRUE(registry_subkeys(key_path + u"\\alpha").empty());
    EXPECT_TRUE(registry_subkeys(u"HKEY_CURRENT_USER\\Nowhere").empty());
    EXPECT_TRUE(registry_values(u"HKEY_CURRENT_USER\\Nowhere").empty());
    EXPECT_FALSE(key_exists(HKEY_CURRENT_USER, u"Nowhere"));
}

} // namespace
