/*
 * Exercises an implementation of the Win32 registry calls, first on registries held in memory and
 * then through the text file that stores them. The in-memory tests check return codes, sizes,
 * ordering, deletion, access rights and concurrent use. The file tests turn key trees into text
 * and back, then follow changes into registry.txt under a temporary device root. Choosing that
 * root again makes the next registry call read the file afresh, which stands for a restart. The
 * calls name no store, so the object that sets one up comes before the first registry call and
 * lives as long as the test needs it.
 */
#include "platform/kernel/registry.h"

#include "platform/base/errors.h"
#include "platform/kernel/device_storage.h"
#include "platform/kernel/registry_file.h"
#include "platform/kernel/registry_store.h"
#include "platform/testing/memory_registry.h"
#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

using platform::testing::MemoryRegistry;
using platform::testing::TempDeviceRoot;
namespace fs = std::filesystem;

namespace {

// Opens the key if it exists and otherwise creates it along with the missing keys on its path. A
// failure is recorded but does not stop the test, and the null handle is then returned. The caller
// closes the handle.
HKEY create_key(HKEY root, const char16_t* path, DWORD options = REG_OPTION_NON_VOLATILE)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    return key;
}

void set_dword(HKEY key, const char16_t* name, DWORD value)
{
    EXPECT_EQ(RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_SUCCESS);
}

void set_string(HKEY key, const char16_t* name, std::u16string_view text)
{
    // The view need not end in a NUL, so it is copied into a string that does; that temporary
    // lives until the call has returned. The byte count includes the NUL: "COM7:" is 5 units, so
    // (5 + 1) * 2 = 12 bytes.
    EXPECT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(std::u16string(text).c_str()),
                            static_cast<DWORD>((text.size() + 1) * 2)),
              ERROR_SUCCESS);
}

// Gives no value when the key cannot be opened, when the value is missing or does not fit in 4
// bytes, and when its type is not REG_DWORD. A test that expects nothing here therefore needs a
// second check to tell which of these happened.
std::optional<DWORD> get_dword(HKEY root, const char16_t* path, const char16_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD value = 0, type = 0, size = 4;
    LONG result = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    // Closed before the result is judged, so both ways out below leave no handle open.
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_DWORD)
        return std::nullopt;
    return value;
}

// Collects names until the first failure of any kind, so a handle without the right to enumerate
// gives an empty list just as a key without subkeys does.
std::vector<std::u16string> subkeys_of(HKEY key)
{
    std::vector<std::u16string> names;
    WCHAR name[256];
    for (DWORD i = 0;; ++i) {
        // The size goes in as the buffer's room and comes back as the name's length, so it is set
        // again for each index. Otherwise a short name would shrink the room offered to the next
        // one.
        DWORD size = 256;
        if (RegEnumKeyEx(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // The length that comes back leaves out the NUL, unlike the room passed in, which has to
        // include it.
        EXPECT_EQ(size, std::char_traits<WCHAR>::length(name));
        names.emplace_back(name);
    }
    return names;
}

} // namespace

TEST(Registry, QuerySizeProtocol)
{
    MemoryRegistry registry;
    HKEY key = create_key(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora");
    set_string(key, u"files", u"\\Program Files\\Tarq Tech.\\Pelmora\\Data");
    // The path has 38 UTF-16 units; with its NUL that is 39 units, or 78 bytes. Data sizes are
    // counted in bytes, name sizes in units.
    const DWORD stored = (38 + 1) * 2;

    // Null data: the size.
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueEx(key, u"files", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, stored);

    // Too small: ERROR_MORE_DATA, the size and the type, the buffer untouched.
    BYTE small[1] = {0xAB};
    type = 0;
    size = 1;
    EXPECT_EQ(RegQueryValueEx(key, u"files", nullptr, &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, stored);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(small[0], 0xAB);

    // Room enough: the bytes with their NUL, and the size used.
    std::vector<BYTE> buffer(200, 0xFF);
    size = 200;
    EXPECT_EQ(RegQueryValueEx(key, u"FILES", nullptr, &type, buffer.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, stored);
    // The string is built up to the first NUL. The buffer was filled with 0xFF, so that NUL can
    // only have come from the call.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(buffer.data())),
              u"\\Program Files\\Tarq Tech.\\Pelmora\\Data");

    // An empty binary value answers a 0-byte buffer with success.
    EXPECT_EQ(RegSetValueEx(key, u"empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    size = 0;
    EXPECT_EQ(RegQueryValueEx(key, u"empty", nullptr, &type, buffer.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);

    EXPECT_EQ(RegQueryValueEx(key, u"missing", nullptr, &type, buffer.data(), &size), ERROR_FILE_NOT_FOUND);
    // A data buffer without a size pointer is refused, since the call could not know how much room
    // there is.
    EXPECT_EQ(RegQueryValueEx(key, u"files", nullptr, &type, buffer.data(), nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST(Registry, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    MemoryRegistry registry;
    HKEY key = create_key(HKEY_CURRENT_USER, u"Software\\TARQ");
    set_dword(key, u"Log", 1);
    // Differs from the line before only in case, so it must replace the value and not add a second
    // one. The number becomes 2 while the name stays as first written.
    set_dword(key, u"LOG", 2);
    RegCloseKey(key);

    EXPECT_EQ(get_dword(HKEY_CURRENT_USER, u"software\\tarq", u"log"), 2u);
    HKEY again = nullptr;
    DWORD disposition = 0;
    // An assertion, because the rest of the test uses this handle. The path is spelled in a third
    // way and must still find the existing key, which the disposition confirms.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"SOFTWARE\\Tarq", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &again,
                             &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    WCHAR name[256];
    DWORD name_size = 256, type = 0, data_size = 0;
    ASSERT_EQ(RegEnumValue(again, 0, name, &name_size, nullptr, &type, nullptr, &data_size), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"Log");
    // One entry shows that the differently spelled paths made no second key. The comparison also
    // depends on the test starting with an empty registry.
    EXPECT_EQ(subkeys_of(HKEY_CURRENT_USER), std::vector<std::u16string>{u"Software"});
    RegCloseKey(again);
}

TEST(Registry, EnumerationOrderAndBufferSizes)
{
    MemoryRegistry registry;
    HKEY active = create_key(HKEY_LOCAL_MACHINE, u"Drivers\\Active");
    for (const char16_t* name : {u"20", u"03", u"b", u"A"})
        RegCloseKey(create_key(active, name));
    // Subkeys come back sorted by name whatever the order of creation, here 20, 03, b, A. Values,
    // checked below, keep the order in which they were written.
    EXPECT_EQ(subkeys_of(active), (std::vector<std::u16string>{u"03", u"20", u"A", u"b"}));

    set_dword(active, u"zeta", 1);
    set_dword(active, u"alpha", 2);
    WCHAR name[8];
    DWORD name_size = 8;
    ASSERT_EQ(RegEnumValue(active, 0, name, &name_size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"zeta"); // values in the order written
    EXPECT_EQ(name_size, 4u);

    // A name needs its NUL's room too.
    name_size = 4;
    EXPECT_EQ(RegEnumValue(active, 1, name, &name_size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    // The data follows the size protocol.
    name_size = 8;
    DWORD type = 0;
    BYTE data[2];
    // Two bytes are too few for a DWORD, so the name fits but the data does not. The call reports
    // the 4 bytes needed.
    DWORD data_size = 2;
    EXPECT_EQ(RegEnumValue(active, 1, name, &name_size, nullptr, &type, data, &data_size), ERROR_MORE_DATA);
    EXPECT_EQ(data_size, 4u);
    name_size = 8;
    EXPECT_EQ(RegEnumValue(active, 2, name, &name_size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    // The exact limit: "03" has 2 units and needs 3 with its NUL, so room for 2 is not enough.
    name_size = 2;
    EXPECT_EQ(RegEnumKeyEx(active, 0, name, &name_size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    name_size = 8;
    // The four subkeys have indexes 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(RegEnumKeyEx(active, 4, name, &name_size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(active);
}

TEST(Registry, DeletingKeysAndValues)
{
    MemoryRegistry registry;
    HKEY product = create_key(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora\\Deep\\Deeper");
    set_dword(product, u"x", 1);
    HKEY parent = create_key(HKEY_LOCAL_MACHINE, u"Software\\TARQ");

    EXPECT_EQ(RegDeleteValue(product, u"X"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(product, u"x"), ERROR_FILE_NOT_FOUND);

    // The whole subtree goes; a handle into it then fails.
    EXPECT_EQ(RegDeleteKey(parent, u"pelmora"), ERROR_SUCCESS);
    // The handle was opened on Deeper, two levels below the key that was deleted, and still learns
    // of it. The four bytes are arbitrary, as the call fails because of the key and not the data.
    EXPECT_EQ(RegSetValueEx(product, u"x", 0, REG_DWORD, reinterpret_cast<const BYTE*>("abcd"), 4), ERROR_KEY_DELETED);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(parent, u"Pelmora"), ERROR_FILE_NOT_FOUND);
    // A root, or the key a handle names, is not deleted through it.
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, u""), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, nullptr), ERROR_ACCESS_DENIED);

    // A handle to a deleted key is still open and has to be closed like any other. Closing it once
    // succeeds; after that the handle is unknown.
    EXPECT_EQ(RegCloseKey(product), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(product), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(parent), ERROR_SUCCESS);
    // Closing a predefined root succeeds although no call opened it.
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST(Registry, HandlesAllowOnlyWhatTheyWereOpenedFor)
{
    MemoryRegistry registry;
    RegCloseKey(create_key(HKEY_LOCAL_MACHINE, u"Software\\TARQ"));
    HKEY key = nullptr;
    // The rights belong to the handle and not to the key: the key was created with full access,
    // but this handle may only read values. Writing a value and listing subkeys are both refused
    // below.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\TARQ", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    DWORD value = 1;
    EXPECT_EQ(RegSetValueEx(key, u"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4), ERROR_ACCESS_DENIED);
    WCHAR name[16];
    DWORD size = 16;
    EXPECT_EQ(RegEnumKeyEx(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
    RegCloseKey(key);

    // A leading backslash and a doubled one both leave an empty name in the path, which is a
    // malformed path and not merely a key that was not found.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"\\Software", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\\\TARQ", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
    // This number is neither a predefined root nor a handle that a call gave out.
    EXPECT_EQ(RegOpenKeyEx(reinterpret_cast<HKEY>(0x1234), u"x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
}

TEST(Registry, ValuesKeepTheirExactBytes)
{
    MemoryRegistry registry;
    HKEY key = create_key(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora");
    // A text stored without its NUL stays so: readers see one unit less.
    EXPECT_EQ(RegSetValueEx(key, u"bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"abc"), 6), ERROR_SUCCESS);
    BYTE buffer[16];
    DWORD size = sizeof buffer, type = 0;
    EXPECT_EQ(RegQueryValueEx(key, u"bare", nullptr, &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    // The type of a value changes with a new write.
    set_dword(key, u"bare", 7);
    // The helper also checks the type, so getting 7 back proves that both the type and the data
    // were replaced.
    EXPECT_EQ(get_dword(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora", u"bare"), 7u);
    RegCloseKey(key);
}

TEST(Registry, ConcurrentCallsAreSerialised)
{
    MemoryRegistry registry;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing it while the
        // threads run.
        threads.emplace_back([t] {
            for (DWORD n = 0; n < 200; ++n) {
                std::u16string path = u"Software\\T" + std::u16string(1, static_cast<char16_t>(u'0' + t));
                HKEY key = create_key(HKEY_LOCAL_MACHINE, path.c_str());
                // Twenty names, vA to vT, are used in turn, so each is written ten times. The last
                // pass has n = 199, and 199 % 20 = 19 gives vT, which is why vT must end up as
                // 199.
                std::u16string name = u"v" + std::u16string(1, static_cast<char16_t>(u'A' + n % 20));
                set_dword(key, name.c_str(), n);
                RegCloseKey(key);
                HKEY shared = create_key(HKEY_LOCAL_MACHINE, u"Software\\Shared");
                // Skips the 9 units of "Software\" and leaves "T0" to "T3" as the value name. The
                // threads thus write different values of one shared key, and a lost update would
                // show as a number other than 199.
                set_dword(shared, path.c_str() + 9, n);
                RegCloseKey(shared);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &software), ERROR_SUCCESS);
    EXPECT_EQ(subkeys_of(software), (std::vector<std::u16string>{u"Shared", u"T0", u"T1", u"T2", u"T3"}));
    RegCloseKey(software);
    for (const char16_t* name : {u"T0", u"T1", u"T2", u"T3"})
        EXPECT_EQ(get_dword(HKEY_LOCAL_MACHINE, u"Software\\Shared", name), 199u);
    EXPECT_EQ(get_dword(HKEY_LOCAL_MACHINE, u"Software\\T2", u"vT"), 199u);
}

// The file.

namespace {

// Builds a registry with every kind of value and awkward names.
void fill_sample(HKEY root)
{
    // Nine values are written to this key, and the round-trip test counts them. Adding or removing
    // one here means changing that count too.
    HKEY product = create_key(root, u"Software\\TARQ\\Pelmora");
    set_string(product, u"files", u"\\Program Files\\Tarq Tech.\\Pelmora\\Data");
    set_string(product, u"quote \" percent % [bracket]", u"line\nbreak\ttab \"quoted\" 100% \u00e9\u20ac \U0001F600");
    set_string(product, u"", u"default value");
    set_string(product, u"empty", u"");
    set_dword(product, u"port", 0xDEADBEEF);
    const BYTE odd[] = {1, 2, 3};
    // Three bytes are not a whole number of UTF-16 units, so this value cannot be kept as quoted
    // text without losing something, although its type says text.
    RegSetValueEx(product, u"odd text", 0, REG_SZ, odd, 3);
    const BYTE bytes[] = {0, 0xFF, 0x10, 0x80};
    RegSetValueEx(product, u"owner", 0, REG_BINARY, bytes, 4);
    // A DWORD by type but only 2 bytes long; writing it as an ordinary number would bring it back
    // with 4.
    RegSetValueEx(product, u"short dword", 0, REG_DWORD, bytes, 2);
    // 0xD800 is half of a surrogate pair with its other half absent. It has no valid UTF-8 form,
    // so the name survives only if it is escaped.
    const WCHAR lone[] = {u'a', 0xD800, u'b', 0};
    RegSetValueEx(product, lone, 0, REG_MULTI_SZ, bytes, 4);
    RegCloseKey(product);
    RegCloseKey(create_key(root, u"Software\\Empty Key"));
    // Brackets enclose key names in the file, so a key containing them, along with quotes, a
    // percent sign and accented letters, tests where the reader thinks a name ends.
    RegCloseKey(create_key(root, u"Software\\[odd] 100% \"key\"\\\u00e9t\u00e9"));
}

// The whole registry as text, for comparing two registries.
std::string dump(const platform::kernel::RegistryTrees& trees) { return platform::kernel::registry_to_text(trees); }

} // namespace

TEST(RegistryFile, EveryValueSurvivesTheRoundTrip)
{
    auto written = platform::kernel::RegistryStore::in_memory();
    auto previous = platform::kernel::install_registry_store(written);
    fill_sample(HKEY_LOCAL_MACHINE);
    RegCloseKey(create_key(HKEY_CURRENT_USER, u"ControlPanel\\Owner"));
    // The earlier store is put back before the checks, so a failure there does not leave this one
    // in use for later tests. The trees stay reachable through the local variable.
    platform::kernel::install_registry_store(previous);

    std::string text = dump(written->trees);
    platform::kernel::RegistryTrees read;
    platform::kernel::RegistryReadReport report = platform::kernel::registry_from_text(text, read);
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_EQ(dump(read), text);
    EXPECT_EQ(report.values, 9u);
    // Plain texts stay readable in the file.
    EXPECT_NE(text.find("\"files\" = sz:\"\\Program Files\\Tarq Tech.\\Pelmora\\Data\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"port\" = dword:deadbeef"), std::string::npos) << text;
}

TEST(RegistryFile, EachLineIsReadOrReported)
{
    struct Case {
        const char* line;
        bool read;
    };
    // The accepted lines show how loose the format is: spaces around the sign, few hex digits,
    // either letter case, no bytes at all, and %u escapes in names and texts. The refused ones
    // include a bare percent sign, nine digits for a 32-bit number, a type number above
    // 4294967295, half a byte and an empty name in a key path.
    const Case cases[] = {
        {"\"x\"=dword:1", true},
        {"\"x\"   =   binary: 0a 0B ", true},
        {"\"x\" = hex(7):", true},
        {"\"%u0041\" = expand_sz:\"%u0025\"", true},
        {"\"x\" = sz:\"50%\"", false},
        {"\"x\" = dword:123456789", false},
        {"\"x\" = hex(99999999999):00", false},
        {"\"x\" = sz:\"unterminated", false},
        {"\"x\" = binary:0", false},
        {"\"x = dword:1", false},
        {"\"x\" dword:1", false},
        {"\"x\" = float:1", false},
        {"\"bad %uZZZZ\" = dword:1", false},
        {"[HKEY_LOCAL_MACHINE\\\\double]", false},
    };
    for (const Case& c : cases) {
        // The line under test sits between a valid header and key and a closing "end", so any
        // problem reported comes from that line alone.
        std::string text = std::string("Pelmora registry 1\n[HKEY_USERS\\k]\n") + c.line + "\nend\n";
        platform::kernel::RegistryTrees trees;
        platform::kernel::RegistryReadReport report = platform::kernel::registry_from_text(text, trees);
        EXPECT_EQ(report.problems.empty(), c.read) << c.line;
        EXPECT_EQ(report.values, c.read ? 1u : 0u) << c.line;
    }
}

TEST(RegistryFile, ChangesReachTheFileAtOnceAndVolatileKeysNever)
{
    TempDeviceRoot root;
    {
        HKEY product = create_key(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora");
        set_dword(product, u"port", 3);
        HKEY active = create_key(HKEY_LOCAL_MACHINE, u"Drivers\\Active", REG_OPTION_VOLATILE);
        // Created without the volatile option, but under a volatile key. It must stay out of the
        // file too, and its path would bring "Active" into the text if it did not.
        HKEY serial = create_key(active, u"01");
        set_string(serial, u"Name", u"COM7:");
        for (HKEY key : {product, active, serial})
            RegCloseKey(key);
    }
    std::string text = root.read_file("registry.txt");
    EXPECT_NE(text.find("\"port\" = dword:00000003"), std::string::npos) << text;
    EXPECT_EQ(text.find("Active"), std::string::npos) << text;
    // Drivers was created on the way to the volatile key, yet it is itself saved; the option
    // applies to the key named in the call and not to its missing parents.
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Drivers]"), std::string::npos) << text;

    // The next start (a new root choice) reads it back; volatile keys are gone.
    platform::kernel::set_device_root(root.path());
    EXPECT_EQ(get_dword(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora", u"port"), 3u);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Drivers\\Active", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryFile, DeletionsReachTheFileAtOnce)
{
    TempDeviceRoot root;
    HKEY product = create_key(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora");
    set_dword(product, u"port", 3);
    set_dword(product, u"baud", 4800);
    HKEY tarq = create_key(HKEY_LOCAL_MACHINE, u"Software\\TARQ");
    HKEY old = create_key(tarq, u"Old\\Deeper");
    set_dword(old, u"stale", 1);
    RegCloseKey(old);

    ASSERT_EQ(RegDeleteValue(product, u"port"), ERROR_SUCCESS);
    // The handles to both surviving keys are still open, so the file was brought up to date by the
    // deletion and not by closing a key.
    std::string text = root.read_file("registry.txt");
    EXPECT_EQ(text.find("\"port\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"baud\""), std::string::npos) << text;

    ASSERT_EQ(RegDeleteKey(tarq, u"old"), ERROR_SUCCESS);
    text = root.read_file("registry.txt");
    EXPECT_EQ(text.find("Old"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"stale\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"baud\""), std::string::npos) << text;
    RegCloseKey(product);
    RegCloseKey(tarq);

    // The next start reads the registry as it was left.
    platform::kernel::set_device_root(root.path());
    EXPECT_FALSE(get_dword(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora", u"port"));
    // Finding baud shows that the key was read back, so the absence of port above means the value
    // is gone and not the whole key.
    EXPECT_EQ(get_dword(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora", u"baud"), 4800u);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Old", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryFile, ADamagedFileIsReportedKeptAsideAndWhatCouldBeReadIsKept)
{
    TempDeviceRoot root;
    root.write_file("registry.txt", "Pelmora registry 1\n"
                                    "[HKEY_LOCAL_MACHINE\\Software\\TARQ\\Pelmora]\n"
                                    "\"port\" = dword:00000004\n"
                                    "\"broken\" = dword:zz\n"
                                    "\"files\" = sz:\"\\Data\"\n"
                                    "[HKEY_NOWHERE\\x]\n"
                                    "\"lost\" = dword:00000001\n"
                                    "[HKEY_CURRENT_USER\\Software\\TARQ]\n"
                                    "\"Log\" = dword:00000001\n"
                                    "\"Flic"); // cut short
    ::testing::internal::CaptureStderr();
    // The file is read at the first registry call, not when the root is chosen. That is why it
    // could be written after the root was set up, and why this call has to fall inside the
    // capture.
    EXPECT_EQ(get_dword(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora", u"port"), 4u);
    std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("line 4"), std::string::npos) << report;
    EXPECT_NE(report.find("line 6"), std::string::npos) << report;
    EXPECT_NE(report.find("registry.txt.damaged"), std::string::npos) << report;
    EXPECT_EQ(get_dword(HKEY_CURRENT_USER, u"Software\\TARQ", u"Log"), 1u);

    // The damaged file is kept whole beside the new one, which is sound.
    EXPECT_NE(root.read_file("registry.txt.damaged").find("\"lost\" = dword:00000001"), std::string::npos);
    // Only reading calls have been made since the damaged file was put there, so loading it must
    // itself have written the new registry.txt.
    platform::kernel::RegistryTrees reread;
    EXPECT_TRUE(platform::kernel::registry_from_text(root.read_file("registry.txt"), reread).problems.empty());

    // A second damaged file does not take the first one's place.
    root.write_file("registry.txt", "garbage");
    platform::kernel::set_device_root(root.path());
    ::testing::internal::CaptureStderr();
    // Port was 4 before; finding nothing shows that choosing the root again discards what was held
    // in memory.
    EXPECT_FALSE(get_dword(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora", u"port"));
    report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("registry.txt.damaged-2"), std::string::npos) << report;
    EXPECT_EQ(root.read_file("registry.txt.damaged-2"), "garbage");
}

TEST(RegistryFile, AFailedSaveIsReportedToTheCaller)
{
    TempDeviceRoot root;
    HKEY key = create_key(HKEY_LOCAL_MACHINE, u"Software\\TARQ");
    set_dword(key, u"kept", 1);
    // Shows that saving works here first, so the failure below is due to the folder.
    EXPECT_NE(root.read_file("registry.txt").find("\"kept\""), std::string::npos);
    // A folder in the file's place cannot be replaced: the save fails, says
    // so, and leaves no temporary file behind.
    fs::remove(root.path() / "registry.txt");
    root.make_folder("registry.txt");
    ::testing::internal::CaptureStderr();
    DWORD value = 2;
    EXPECT_EQ(RegSetValueEx(key, u"lost", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_WRITE_FAULT);
    std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("cannot save"), std::string::npos) << report;
    RegCloseKey(key);
    // The one entry is the folder itself; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(root.path()), fs::directory_iterator()), 1);
}

TEST(RegistryFile, AKillDuringSavesLeavesTheOldStateOrTheNew)
{
    TempDeviceRoot root;
    // The child writes value n = n, then "last" = n, for n = 0, 1, 2...
    // telling the parent after each. Whatever moment it is killed at, the
    // file must hold a whole state: values 0..k and "last" k or k - 1.
    for (int round = 0; round < 12; ++round) {
        // Each round starts without a file, because values left by the round before would upset
        // the count at the end. Removing a file that is not there is no error.
        fs::remove(root.path() / "registry.txt");
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            // Makes the child load from this folder at its first registry call. Its results are
            // not checked here; the parent judges by the file. The loop below ends only by the
            // kill or by a failed write to the pipe.
            platform::kernel::set_device_root(root.path());
            HKEY key = nullptr;
            RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Software\\TARQ\\Pelmora", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr);
            for (DWORD n = 0;; ++n) {
                // Two letters make 676 different names: n = 27 gives "vBb", from 27 % 26 = 1 and
                // 27 / 26 = 1. The names must differ, since a repeated one would replace a value
                // and the parent counts them.
                std::u16string name = u"v" + std::u16string(1, static_cast<char16_t>(u'A' + n % 26)) +
                                      std::u16string(1, static_cast<char16_t>(u'a' + n / 26 % 26));
                // A long text, so a save takes a while to write.
                std::u16string text(512 + n % 7, static_cast<char16_t>(u'a' + n % 26));
                RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * 2));
                // Written after the text it counts, so "last" can lag one behind the texts but
                // cannot run ahead of them. Swapping the two writes would break the parent's
                // check.
                RegSetValueEx(key, u"last", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4);
                char tick = 1;
                if (::write(progress[1], &tick, 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(progress[1]);
        char ticks[64];
        // Each round lets the child get further and then pauses for a different time, so the kill
        // lands at varied points in a save. Round 5 waits for 5 + 15 = 20 ticks and then 485 % 400
        // = 85 microseconds.
        ssize_t wanted = 5 + round * 3, got = 0;
        while (got < wanted) {
            ssize_t n = ::read(progress[0], ticks, std::min<ssize_t>(sizeof ticks, wanted - got));
            // The parent has closed its own copy of the writing end, so if the child dies early
            // the read returns 0 and fails here instead of waiting forever.
            ASSERT_GT(n, 0);
            got += n;
        }
        ::usleep(static_cast<useconds_t>(round * 97 % 400));
        ::kill(child, SIGKILL);
        // The child is waited for before the file is read, so that no write of its can still be
        // under way.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(progress[0]);

        platform::kernel::RegistryTrees trees;
        // Parsed straight from the file into fresh trees, without going through the registry
        // calls. A half-written file would show up as problems.
        platform::kernel::RegistryReadReport report =
            platform::kernel::registry_from_text(root.read_file("registry.txt"), trees);
        ASSERT_TRUE(report.problems.empty()) << "round " << round << ": " << report.problems.front();
        // Slot 2 is HKEY_LOCAL_MACHINE, the root the child writes under. At least 5 ticks have
        // been seen by now, so the keys and "last" have been saved.
        auto pelmora = trees.roots[2]->find_subkey(u"Software")->find_subkey(u"TARQ")->find_subkey(u"Pelmora");
        ASSERT_TRUE(pelmora);
        const platform::kernel::RegistryValue* last = pelmora->find_value(u"last");
        ASSERT_TRUE(last);
        DWORD k = 0;
        std::memcpy(&k, last->data.data(), 4);
        // k + 1 text values, and perhaps the next one (written before its "last").
        std::size_t texts = pelmora->values().size() - 1;
        // Killed between the two writes for n = 7, the file holds 8 texts and "last" 6, which is k
        // + 2. Killed after both, it holds 8 texts and "last" 7, which is k + 1.
        EXPECT_TRUE(texts == k + 1 || texts == k + 2) << "round " << round << ": " << texts << " texts, last " << k;
        // Guards against a file that is whole but too old. After 5 ticks the child has saved
        // "last" as 4 or more, so k + 1 is at least 5 and passes the bound of 4.
        EXPECT_GE(k + 1, static_cast<DWORD>(wanted - 1));
    }
}
