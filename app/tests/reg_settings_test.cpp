// The settings store over the in-memory registry: each encoding round trip,
// defaults kept without writing, type checks, the scaled DWORDs and the host
// locale.

#include "app/reg_settings.h"
#include "app/scaled_reg_settings.h"
#include "app/settings_table.h"

#include "platform/base/errors.h"
#include "platform/kernel/registry.h"
#include "platform/testing/memory_registry.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <locale>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::testing::MemoryRegistry;

// A value exactly as the registry holds it, so that a test can check its type and byte count apart
// from how the settings class decodes it.
struct StoredValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};

// The raw value under the product key, or type REG_NONE when absent.
StoredValue ReadStored(LPCTSTR name, LPCTSTR subkey = kProductRegistryKey)
{
    StoredValue stored;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, subkey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return stored;
    DWORD size = 0;
    // The first query passes no buffer and only learns the type and the size in bytes; the second
    // fills a buffer of that size.
    if (RegQueryValueEx(key, name, nullptr, &stored.type, nullptr, &size) == ERROR_SUCCESS) {
        stored.bytes.resize(size);
        RegQueryValueEx(key, name, nullptr, &stored.type, stored.bytes.data(), &size);
    } else {
        // Set back so that a missing value gives REG_NONE whatever the failed query left in the
        // type.
        stored.type = REG_NONE;
    }
    RegCloseKey(key);
    return stored;
}

// Goes around the settings class to plant types and lengths its own writers would not produce. The
// size is in bytes. A failed ASSERT leaves only this helper, so the calling test runs on.
void WriteStored(LPCTSTR name, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Opening, unlike creating, adds no key, so asking does not disturb what the tests check: that
// reading alone leaves no key behind.
bool ProductKeyExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

TEST(RegSettings, IntegersRoundTripAsFourByteDwords)
{
    // Declared before the settings object, and so destroyed after it.
    MemoryRegistry registry;
    CRegSettings settings;
    for (int value : {0, 1, -1, 7, 4800, INT_MAX, INT_MIN}) {
        ASSERT_TRUE(settings.WriteInt(u"port", value));
        StoredValue stored = ReadStored(u"port");
        EXPECT_EQ(stored.type, static_cast<DWORD>(REG_DWORD));
        ASSERT_EQ(stored.bytes.size(), 4u);
        // A number that is not among the values tried, so a query that succeeds without assigning
        // would be noticed.
        int read = 12345;
        EXPECT_TRUE(settings.QueryInt(u"port", read));
        EXPECT_EQ(read, value);
    }
    EXPECT_TRUE(settings.SetInt(u"Port", 3)); // names ignore case
    int read = 0;
    // The loop left INT_MIN under "port". Reading 3 rather than that, or the default 9, shows that
    // all three spellings reach one value.
    EXPECT_TRUE(settings.GetInt(u"PORT", read, 9));
    EXPECT_EQ(read, 3);
}

TEST(RegSettings, StringsRoundTripWithTheirTerminatingZero)
{
    MemoryRegistry registry;
    CRegSettings settings;
    for (LPCTSTR text : {u"", u"\\Program Files\\Tarq Tech.\\Pelmora\\Data", u"Bet\u00e9lgeuse \u03b1"}) {
        ASSERT_TRUE(settings.WriteString(u"files", text));
        StoredValue stored = ReadStored(u"files");
        EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
        // The size counts the terminator at two bytes a unit, so the empty text is stored as 2
        // bytes, not 0.
        EXPECT_EQ(stored.bytes.size(), (std::u16string_view(text).size() + 1) * 2);
        CString read(u"untouched");
        EXPECT_TRUE(settings.QueryString(u"files", read));
        EXPECT_EQ(read, text);
    }
}

TEST(RegSettings, DoublesRoundTripAsExponentText)
{
    MemoryRegistry registry;
    CRegSettings settings;
    // Sixteen significant digits come back exactly.
    const double values[] = {0.0, 30.0, -83.25, 0.2777777777777778, 1e-300, 6.02214076e23, -0.0, 55.12345678901234};
    // Telling every double apart takes seventeen significant digits, so a value added to this list
    // must be one that sixteen identify.
    for (double value : values) {
        ASSERT_TRUE(settings.SetDouble(u"p_lat1", value));
        double read = 99;
        settings.GetDouble(u"p_lat1", read, 99);
        EXPECT_EQ(read, value);
        // -0.0 compares equal to 0.0, so the comparison above cannot see a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(value));
    }
    settings.SetDouble(u"dir_el", 30.0);
    CString text;
    ASSERT_TRUE(settings.QueryString(u"dir_el", text));
    // One digit, fifteen decimals and an exponent of three digits. The C library's "%.15e" pads
    // the exponent only to two, which would give e+01 here.
    EXPECT_EQ(text, u"3.000000000000000e+001");
}

TEST(RegSettings, MissingValuesKeepTheDefaultAndWriteNothing)
{
    MemoryRegistry registry;
    CRegSettings settings;
    int integer = 0;
    CString text;
    double number = 0;
    // False means that the value was not found, yet the output still receives the default: each
    // variable starts out different from the default it is given.
    EXPECT_FALSE(settings.GetInt(u"gr_capt", integer, 1));
    EXPECT_FALSE(settings.GetString(u"emdata", text, u"move2.txt"));
    settings.GetDouble(u"zoom_1", number, 20.0);
    EXPECT_EQ(integer, 1);
    EXPECT_EQ(text, u"move2.txt");
    EXPECT_EQ(number, 20.0);
    EXPECT_FALSE(ProductKeyExists());

    // With the key present but the value missing, the same.
    settings.WriteInt(u"other", 5);
    EXPECT_FALSE(settings.QueryInt(u"gr_capt", integer));
    EXPECT_EQ(ReadStored(u"gr_capt").type, static_cast<DWORD>(REG_NONE));
}

TEST(RegSettings, ValuesOfAnotherTypeOrOfNoBytesLeaveTheDefault)
{
    MemoryRegistry registry;
    CRegSettings settings;
    DWORD dword = 42;
    WriteStored(u"as_dword", REG_DWORD, &dword, 4);
    // No bytes at all, not even a terminator. This differs from a stored empty text, which is read
    // successfully as "".
    WriteStored(u"empty_sz", REG_SZ, nullptr, 0);
    const char16_t text[] = u"7";
    // One character and its terminator make 4 bytes, the size of a DWORD, so only the type can
    // tell this value from an integer.
    WriteStored(u"as_sz", REG_SZ, text, sizeof text);
    const BYTE two_bytes[] = {1, 2};
    // The opposite case: the type is right and only the size is wrong.
    WriteStored(u"short_dword", REG_DWORD, two_bytes, 2);
    WriteStored(u"binary", REG_BINARY, &dword, 4);

    CString string_value;
    EXPECT_FALSE(settings.GetString(u"as_dword", string_value, u"default"));
    EXPECT_EQ(string_value, u"default");
    EXPECT_FALSE(settings.GetString(u"empty_sz", string_value, u"default"));
    EXPECT_EQ(string_value, u"default");

    int int_value = 0;
    for (LPCTSTR name : {u"as_sz", u"short_dword", u"binary"}) {
        // The message copies the first five characters of the name, so a name added to this list
        // needs at least five; "as_sz" has just that many.
        EXPECT_FALSE(settings.GetInt(name, int_value, -5)) << std::string(name, name + 5);
        EXPECT_EQ(int_value, -5);
    }
    double double_value = 0;
    // Doubles are stored as text, so a DWORD is the wrong type here and is not converted to 42.
    settings.GetDouble(u"as_dword", double_value, 20.0);
    EXPECT_EQ(double_value, 20.0);
}

TEST(RegSettings, StringsEndAtTheirFirstZeroAndKeepEveryCharacterWithoutOne)
{
    MemoryRegistry registry;
    CRegSettings settings;
    struct Case {
        std::u16string stored; // the exact units written
        int extra_bytes;       // an odd byte after them
        LPCTSTR expected;
    };
    // Texts with a zero inside are built with an explicit length, because construction from a bare
    // pointer would stop at the first zero.
    const Case cases[] = {
        {u"12", 0, u"12"},                      // no terminating zero: nothing lost
        {std::u16string(u"12\0", 3), 0, u"12"}, // the usual form
        {std::u16string(u"ab\0cd\0", 6), 0, u"ab"},
        {std::u16string(u"\0", 1), 0, u""},
        {u"xy", 1, u"xy"},
    };
    for (const Case& c : cases) {
        // Filled with 0x41 so that the odd byte is not zero. For "xy" that makes 5 bytes, of which
        // the last is half a unit and must not show up in the result.
        std::vector<BYTE> bytes(c.stored.size() * 2 + static_cast<std::size_t>(c.extra_bytes), 0x41);
        std::memcpy(bytes.data(), c.stored.data(), c.stored.size() * 2);
        WriteStored(u"fs_lasthr", REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
        CString read;
        EXPECT_TRUE(settings.QueryString(u"fs_lasthr", read));
        EXPECT_EQ(read, c.expected);
    }
}

TEST(RegSettings, ADoubleThatIsNoNumberReadsAsZero)
{
    MemoryRegistry registry;
    CRegSettings settings;
    settings.WriteString(u"dir_az", u"abc");
    double value = 12;
    // The text is present and of the right type, so the default 12 does not apply; failing to
    // parse gives 0 instead.
    settings.GetDouble(u"dir_az", value, 12);
    EXPECT_EQ(value, 0.0);
}

TEST(RegSettings, OtherKeysSuffixesAndDeletion)
{
    MemoryRegistry registry;
    // The suffix is appended to the product key as it stands, so it brings its own backslash.
    CRegSettings gps(u"\\GPS");
    EXPECT_EQ(gps.Subkey(), u"Software\\TARQ\\Pelmora\\GPS");
    ASSERT_TRUE(gps.WriteInt(u"x", 1));
    EXPECT_EQ(ReadStored(u"x", u"Software\\TARQ\\Pelmora\\GPS").type, static_cast<DWORD>(REG_DWORD));

    CRegSettings bluetooth(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Widcomm\\BtConfig\\AutoConnect\\0001");
    ASSERT_TRUE(bluetooth.WriteInt(u"BtBrowserEnabled", 0));
    int enabled = 1;
    EXPECT_TRUE(bluetooth.QueryInt(u"BtBrowserEnabled", enabled));
    EXPECT_EQ(enabled, 0);

    CRegSettings user(HKEY_CURRENT_USER, u"Software\\TARQ");
    ASSERT_TRUE(user.WriteInt(u"Log", 1));
    CRegSettings product;
    EXPECT_FALSE(product.QueryInt(u"Log", enabled)); // another root

    // DeleteSubkey names a key under the root, not under the subkey.
    EXPECT_FALSE(product.DeleteSubkey(u"GPS"));
    // The full path below the root is needed: "GPS" alone was refused although that key exists
    // under the product key. Deleting takes the subkeys along, which is why the later query
    // through gps fails.
    EXPECT_TRUE(product.DeleteSubkey(kProductRegistryKey));
    EXPECT_FALSE(ProductKeyExists());
    EXPECT_FALSE(gps.QueryInt(u"x", enabled));
}

TEST(RegSettings, DeletingTheProductKeyRestoresEveryDefault)
{
    MemoryRegistry registry;
    CRegSettings settings;
    settings.WriteInt(settings::GridCaptions.name, 2);
    settings.SetDouble(settings::Zoom.name, 45);
    settings.WriteString(settings::EmulationTrack.name, u"other.txt");
    ASSERT_TRUE(settings.DeleteSubkey(kProductRegistryKey));

    int captions = -1;
    double zoom = -1;
    CString track;
    settings.GetInt(settings::GridCaptions.name, captions, settings::GridCaptions.default_value);
    settings.GetDouble(settings::Zoom.name, zoom, settings::Zoom.default_value);
    settings.GetString(settings::EmulationTrack.name, track, settings::EmulationTrack.default_value);
    // The expected defaults are spelled out rather than taken from the table, so changing one of
    // them there also needs a change here.
    EXPECT_EQ(captions, 1);
    EXPECT_EQ(zoom, 20.0);
    EXPECT_EQ(track, u"move2.txt");
    EXPECT_FALSE(ProductKeyExists());
}

TEST(SettingsTable, NamesAreUniqueAndWrittenBackOnlyForTheDataFolderAndTickMask)
{
    std::set<std::u16string> names;
    std::set<std::u16string> written_back;
    for (const settings::AnySetting& setting : settings::kAll) {
        std::visit(
            [&](const auto& s) {
                // Registry names ignore case, so two settings that differ only in case would share
                // one value. Folding the ASCII letters first makes the set treat them as
                // duplicates.
                std::u16string folded;
                for (const WCHAR* c = s.name; *c; ++c)
                    folded += static_cast<WCHAR>(*c >= u'A' && *c <= u'Z' ? *c + 32 : *c);
                EXPECT_TRUE(names.insert(folded).second);
                // Not every setting type need have this member. The test is made at compile time,
                // so the lambda still compiles for those without it.
                if constexpr (requires { s.written_back; })
                    if (s.written_back)
                        written_back.insert(s.name);
            },
            setting);
    }
    // A setting added to the table or removed from it changes this count.
    EXPECT_EQ(names.size(), 42u);
    EXPECT_EQ(written_back, (std::set<std::u16string>{u"files", u"at1"}));
    EXPECT_EQ(settings::ViewOptions.default_value, 6); // stars and planets
}

TEST(ScaledRegSettings, RealNumbersAsTruncatedWholeNumbers)
{
    MemoryRegistry registry;
    CScaledRegSettings settings;
    struct Case {
        double value;
        int stored;
    };
    // Values are multiplied by 10000 and cut toward zero: 1.23456789 becomes 12345.6789 and is
    // stored as 12345, and the negative one gives -12345, not -12346. Results beyond an int stop
    // at its limits and NAN gives 0, since converting either directly is undefined in C++.
    const Case cases[] = {
        {1.23456789, 12345}, {-1.23456789, -12345}, {0.00009, 0}, {2.5, 25000},
        {1e12, INT_MAX},     {-1e12, INT_MIN},      {NAN, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(settings.SetScaled(u"s", c.value));
        int stored = 0;
        ASSERT_TRUE(settings.QueryInt(u"s", stored));
        EXPECT_EQ(stored, c.stored) << c.value;
    }
    settings.SetScaled(u"s", -1.23456789);
    double value = 0;
    settings.GetScaled(u"s", value, 7);
    EXPECT_EQ(value, -12345 / 10000.0);
    int whole = 0;
    settings.GetScaledInt(u"s", whole, 7);
    // The stored -12345 stands for -1.2345, which is again cut toward zero; rounding down would
    // give -2.
    EXPECT_EQ(whole, -1);
    settings.SetScaledInt(u"i", 3);
    settings.GetScaledInt(u"i", whole, 7);
    EXPECT_EQ(whole, 3);
    // A default is handed back as it is, without scaling.
    settings.GetScaled(u"missing", value, 7.5);
    settings.GetScaledInt(u"missing", whole, 8);
    EXPECT_EQ(value, 7.5);
    EXPECT_EQ(whole, 8);
}

// A number facet that makes C++ streams using its locale write and expect a decimal comma.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(RegSettings, TheHostLocaleChangesNothing)
{
    MemoryRegistry registry;
    CRegSettings settings;
    // The locale takes ownership of the facet, so nothing here deletes it. A locale built this way
    // has no name and cannot be relied on to change the C locale, which is therefore set
    // separately.
    std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    // A decimal-comma C locale too, where the machine has one.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name))
            break;
    settings.SetDouble(u"p_tzone1", 5.5);
    CString text;
    settings.QueryString(u"p_tzone1", text);
    // Written as plain text so that reading is tested independently of SetDouble. A parser that
    // followed a decimal-comma locale would stop at the point and return -83.
    settings.WriteString(u"p_lon1", u"-83.25");
    double longitude = 0;
    settings.GetDouble(u"p_lon1", longitude, 0);
    // Both locales are process-wide and would carry over into later tests. They are restored
    // before the results are checked.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());

    EXPECT_EQ(text, u"5.500000000000000e+000");
    EXPECT_EQ(longitude, -83.25);
}

} // namespace
