/*
 * Checks how a device path, written with backslashes or slashes and in any letter case, maps to a
 * file under one host folder, and how module names and special folders are reported in device
 * form. resolve_device_path takes no root argument: the root is state shared by the whole process,
 * set up by TempDeviceRoot and changed by set_device_root, so a test that resolves paths creates
 * its root first. Resolver failures come back through an optional error pointer, while the module
 * calls use the last error.
 */
#include "platform/kernel/device_storage.h"

#include "platform/base/errors.h"
#include "platform/kernel/module_file_name.h"
#include "platform/kernel/special_folders.h"
#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

using namespace platform::kernel;
using platform::testing::TempDeviceRoot;
namespace fs = std::filesystem;

namespace {

// The host path a device path reaches, or "" when it fails.
std::string host_of(const TempDeviceRoot& root, std::u16string_view device_path, DWORD* error = nullptr)
{
    std::optional<HostPath> resolved = resolve_device_path(device_path, error);
    if (!resolved)
        return "";
    return fs::relative(resolved->path, root.path()).string();
}

} // namespace

TEST(DeviceStorage, NamesMatchWithoutRegardToCaseAndNewNamesKeepTheirSpelling)
{
    TempDeviceRoot root;
    root.write_file("Program Files/Tarq Tech./Pelmora/Data/stars7.dat", "x");
    root.make_folder("My Documents");

    // A missing last name still resolves as long as its folder is there; exists tells the two
    // outcomes apart.
    struct Case {
        std::u16string_view device_path;
        const char* host;
        bool exists;
    };
    // Parts found on disk take their disk spelling and a missing last name keeps the given one:
    // "\my documents\New File.TXT" becomes "My Documents/New File.TXT". A leading or trailing
    // separator and a "." part make no difference, and an empty path is the root.
    const Case cases[] = {
        {u"\\Program Files\\Tarq Tech.\\Pelmora\\Data\\stars7.dat", "Program Files/Tarq Tech./Pelmora/Data/stars7.dat",
         true},
        {u"\\PROGRAM FILES\\tarq tech.\\PELMORA\\data\\STARS7.DAT", "Program Files/Tarq Tech./Pelmora/Data/stars7.dat",
         true},
        {u"/program files/Tarq Tech./pelmora/Data/", "Program Files/Tarq Tech./Pelmora/Data", true},
        {u"My Documents\\move2.txt", "My Documents/move2.txt", false},
        {u"\\my documents\\New File.TXT", "My Documents/New File.TXT", false},
        {u"\\My Documents\\.\\x", "My Documents/x", false},
        {u"\\", ".", true},
        {u"", ".", true},
    };
    for (const Case& c : cases) {
        std::optional<HostPath> resolved = resolve_device_path(c.device_path);
        ASSERT_TRUE(resolved) << c.host;
        EXPECT_EQ(fs::relative(resolved->path, root.path()).string(), c.host);
        EXPECT_EQ(resolved->exists, c.exists) << c.host;
    }
}

TEST(DeviceStorage, ExactSpellingWinsOverAnotherCase)
{
    TempDeviceRoot root;
    root.write_file("a/file.txt", "lower");
    root.write_file("a/FILE.txt", "upper");
    // When neither spelling matches, 'F' (0x46) sorts before 'f' (0x66), which is why the last
    // check expects FILE.txt.
    EXPECT_EQ(host_of(root, u"\\a\\FILE.txt"), "a/FILE.txt");
    EXPECT_EQ(host_of(root, u"\\a\\file.txt"), "a/file.txt");
    // Neither spelling given: the first in byte order.
    EXPECT_EQ(host_of(root, u"\\A\\File.TXT"), "a/FILE.txt");
}

TEST(DeviceStorage, PathsNeverLeaveTheRoot)
{
    TempDeviceRoot root;
    root.make_folder("inside/folder");
    // This folder lies beside the root, not in it, so the test has to remove it itself; the
    // process id keeps test runs going on at once from sharing it.
    fs::path outside = root.path().parent_path() / ("outside-" + std::to_string(::getpid()));
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "secret";
    fs::create_directory_symlink(outside, root.path() / "inside" / "out");
    fs::create_symlink(outside / "secret.txt", root.path() / "inside" / "secret-link");
    fs::create_directory_symlink(root.path() / "inside" / "folder", root.path() / "inside" / "ok-link");
    // Seen from inside, ../../ climbs to the root's parent. The target doesn't exist, so the
    // refusal has to come from where the link points.
    fs::create_symlink("../../outside-nowhere", root.path() / "inside" / "dangling-out");

    struct Case {
        std::u16string_view device_path;
        DWORD error;
    };
    // The code shows which part failed: ERROR_PATH_NOT_FOUND for a folder on the way,
    // ERROR_FILE_NOT_FOUND for the last name. So "C:\Windows" fails at its folder "C:" and "a:b"
    // as a last name. 0xD800 is half of a surrogate pair and has no UTF-8 form.
    const Case refused[] = {
        {u"\\..\\secret.txt", ERROR_PATH_NOT_FOUND},
        {u"\\inside\\..\\..\\secret.txt", ERROR_PATH_NOT_FOUND},
        {u"..", ERROR_FILE_NOT_FOUND},
        {u"\\inside\\out\\secret.txt", ERROR_PATH_NOT_FOUND},
        {u"\\inside\\out", ERROR_FILE_NOT_FOUND},
        {u"\\inside\\secret-link", ERROR_FILE_NOT_FOUND},
        {u"\\inside\\dangling-out", ERROR_FILE_NOT_FOUND},
        {u"C:\\Windows", ERROR_PATH_NOT_FOUND},
        {u"\\inside\\a:b", ERROR_FILE_NOT_FOUND},
        {u"\\inside\\what?", ERROR_FILE_NOT_FOUND},
        {u"\\missing\\file.txt", ERROR_PATH_NOT_FOUND},
        {u"\\inside\\\xD800", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : refused) {
        DWORD error = 0;
        EXPECT_FALSE(resolve_device_path(c.device_path, &error)) << host_of(root, c.device_path);
        EXPECT_EQ(error, c.error);
    }

    // A host absolute path is a device path like any other: it is looked
    // for under the root, where it does not exist.
    EXPECT_FALSE(resolve_device_path(utf16_from_utf8((outside / "secret.txt").string())));

    // A link that stays inside the root is followed.
    EXPECT_EQ(host_of(root, u"\\inside\\ok-link\\new.txt"), "inside/folder/new.txt");
    // The checks above are EXPECTs, so a failed one doesn't return early and leave this folder
    // behind.
    fs::remove_all(outside);
}

TEST(DeviceStorage, WithoutAUsableRootEveryPathIsMissing)
{
    TempDeviceRoot root;
    // Under a usable root a missing last name would resolve with exists false; here even that is
    // an error.
    set_device_root(root.path() / "not-there");
    DWORD error = 0;
    EXPECT_FALSE(resolve_device_path(u"\\My Documents", &error));
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
}

TEST(DeviceStorage, TheEnvironmentNamesTheRootWhenNoneWasChosen)
{
    TempDeviceRoot root;
    // An empty path withdraws the chosen root, which lets the environment variable count.
    set_device_root({});
    ::setenv(device_root_environment_variable, root.path().c_str(), 1);
    EXPECT_EQ(device_root(), root.path());
    ::unsetenv(device_root_environment_variable);
    // The variable is read again at this call, not remembered from the earlier one.
    EXPECT_EQ(device_root(), fs::path());
}

TEST(DeviceStorage, SplitsAPathIntoFolderAndName)
{
    struct Case {
        std::u16string_view path, folder, name;
    };
    // Trailing separators go before the split, so "a/b/" gives "a" and "b". "\x" and "x" both give
    // an empty folder, so the parts don't tell whether the path began with a separator.
    const Case cases[] = {
        {u"\\a\\b\\c.txt", u"\\a\\b", u"c.txt"},
        {u"x", u"", u"x"},
        {u"\\x", u"", u"x"},
        {u"a/b/", u"a", u"b"},
        {u"\\", u"", u""},
        {u"a\\b/c", u"a\\b", u"c"},
    };
    for (const Case& c : cases) {
        DevicePathParts parts = split_device_path(c.path);
        EXPECT_EQ(parts.folder, c.folder);
        EXPECT_EQ(parts.name, c.name);
    }
}

TEST(DeviceStorage, ModuleFileNameIsTheProgramsDevicePath)
{
    WCHAR buffer[1024];
    std::u16string expected = u"\\Program Files\\Tarq Tech.\\Pelmora\\Pelmora.exe";
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, 1024), expected.size());
    EXPECT_EQ(std::u16string(buffer), expected);

    // Too small a buffer is filled, ended, and reported as full.
    SetLastError(0);
    // Room for 10 holds 9 characters and the terminator; the return value is the buffer size, not
    // the 9 copied.
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, 10), 10u);
    EXPECT_EQ(std::u16string(buffer), expected.substr(0, 9));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(DeviceStorage, ModuleHandleIsTheProgramsForItsOwnNamesOnly)
{
    HMODULE program = GetModuleHandleW(nullptr);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(GetModuleHandleW(u"pelmora.EXE"), program);
    EXPECT_EQ(GetModuleHandleW(u"\\Program Files\\Tarq Tech.\\Pelmora\\Pelmora.exe"), program);
    // An empty name is not the same as null, and the name without its extension doesn't match.
    for (const char16_t* other : {u"coredll.dll", u"", u"Pelmora"}) {
        SetLastError(0);
        EXPECT_EQ(GetModuleHandleW(other), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    }
}

TEST(DeviceStorage, SpecialFolders)
{
    struct Case {
        int folder;
        std::u16string_view path;
    };
    const Case cases[] = {
        {CSIDL_PERSONAL, u"\\My Documents"},
        {CSIDL_STARTUP, u"\\Windows\\StartUp"},
        {CSIDL_PROGRAMS, u"\\Windows\\Start Menu\\Programs"},
        {CSIDL_STARTMENU, u"\\Windows\\Start Menu"},
    };
    for (const Case& c : cases) {
        LPITEMIDLIST list = nullptr;
        ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, c.folder, &list), S_OK);
        WCHAR path[4096];
        ASSERT_TRUE(SHGetPathFromIDList(list, path));
        EXPECT_EQ(std::u16string_view(path), c.path);
    }
    LPITEMIDLIST list = nullptr;
    EXPECT_NE(SHGetSpecialFolderLocation(nullptr, 0x1234, &list), S_OK);
    EXPECT_EQ(list, nullptr);
    WCHAR path[MAX_PATH] = {u'x'};
    EXPECT_FALSE(SHGetPathFromIDList(nullptr, path));
}
