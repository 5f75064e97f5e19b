// The registry file under hostile entries and shared by several programs.
#include "platform/kernel/registry.h"

#include "platform/base/errors.h"
#include "platform/kernel/device_storage.h"
#include "platform/kernel/registry_file.h"
#include "platform/kernel/registry_store.h"
#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

using platform::testing::TempDeviceRoot;
namespace fs = std::filesystem;
namespace kernel = platform::kernel;

namespace {

constexpr const char16_t* product_key = u"Software\\TARQ\\Pelmora";

// Opens, writes and closes the key on each call, creating it if needed, and returns the first
// error met. Callers can thus treat one call as one complete change.
LONG set_dword(const char16_t* name, DWORD value)
{
    HKEY key = nullptr;
    LONG result = RegCreateKeyEx(HKEY_LOCAL_MACHINE, product_key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                 nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    result = RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    RegCloseKey(key);
    return result;
}

// Gives no value both when the key cannot be opened and when the value cannot be read, so a caller
// cannot tell the two apart.
std::optional<DWORD> get_dword(const char16_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, product_key, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    // The size goes in as the room available and comes back as the number of bytes stored.
    DWORD value = 0, size = 4;
    LONG result = RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? std::optional<DWORD>(value) : std::nullopt;
}

// Uses lstat, so a link is described itself and not its target. If that fails the test is marked
// as failed and a zeroed structure is returned.
struct stat status_of(const fs::path& file)
{
    struct stat info {};
    EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
    return info;
}

std::shared_ptr<kernel::RegistryStore> store()
{
    // The mutex is held only while the pointer is fetched. The returned shared_ptr keeps the store
    // alive after the lock is gone.
    std::lock_guard lock(kernel::registry_mutex());
    return kernel::current_registry_store();
}

// A folder beside the root, removed at the end.
struct OutsideFolder {
    // Placing it next to the root puts it outside the root on the same file system, and the
    // process id keeps test runs at the same time apart.
    explicit OutsideFolder(const TempDeviceRoot& root)
        : path(root.path().parent_path() / ("outside-" + std::to_string(::getpid())))
    {
        fs::create_directories(path);
    }
    ~OutsideFolder() { fs::remove_all(path); }
    fs::path path;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so
// compare the result with known text.
std::string read_host(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(RegistrySharing, ALinkAtATemporaryNameIsNeverWrittenThrough)
{
    TempDeviceRoot root;
    OutsideFolder outside(root);
    // The stream is a temporary and closes at the end of this statement, so the text is in the
    // file before anything links to it.
    std::ofstream(outside.path / "victim") << "untouched";
    fs::create_symlink(outside.path / "victim", root.path() / "registry.txt.tmp");
    for (DWORD n = 0; n < 5; ++n)
        ASSERT_EQ(set_dword(u"n", n), ERROR_SUCCESS);
    EXPECT_EQ(read_host(outside.path / "victim"), "untouched");
    // The link must still be there: the saves neither followed it nor replaced it, yet the value
    // from the last of the five, 4, reached the registry file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root.path() / "registry.txt.tmp")));
    EXPECT_NE(root.read_file("registry.txt").find("\"n\" = dword:00000004"), std::string::npos);
}

TEST(RegistrySharing, ASaveKeepsTheFilesModeAndAReadOnlyFileIsNeverReplaced)
{
    TempDeviceRoot root;
    ASSERT_EQ(set_dword(u"port", 1), ERROR_SUCCESS);
    fs::path file = root.path() / "registry.txt";
    ::chmod(file.c_str(), 0600);
    ASSERT_EQ(set_dword(u"port", 2), ERROR_SUCCESS);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(status_of(file).st_mode & 07777, 0600u);

    ::chmod(file.c_str(), 0444);
    // Taken after the mode change, so the comparison at the end covers only what the refused write
    // did.
    std::string before = root.read_file("registry.txt");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(set_dword(u"port", 3), ERROR_ACCESS_DENIED);
    std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("read-only"), std::string::npos) << report;
    EXPECT_EQ(status_of(file).st_mode & 07777, 0444u);
    EXPECT_EQ(root.read_file("registry.txt"), before);
}

TEST(RegistrySharing, ASaveThatChangesNothingWritesNothing)
{
    TempDeviceRoot root;
    ASSERT_EQ(set_dword(u"port", 4), ERROR_SUCCESS);
    auto registry = store();
    // Both counters are read after the first save, so only work done by the repeated write and the
    // reopened key can move them.
    std::uint64_t written = registry->files_written(), flushes = registry->disk_flushes();
    struct stat before = status_of(root.path() / "registry.txt");

    ASSERT_EQ(set_dword(u"port", 4), ERROR_SUCCESS); // the same value again, its key opened again
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, product_key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);

    struct stat after = status_of(root.path() / "registry.txt");
    EXPECT_EQ(registry->files_written(), written);
    EXPECT_EQ(registry->disk_flushes(), flushes);
    // Replacing the file with a new one would give it another inode number, even if the contents
    // were the same. The modification time covers a rewrite in place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    // A real change must raise the counter by exactly one, which shows that it was counting while
    // it stood still above.
    ASSERT_EQ(set_dword(u"port", 5), ERROR_SUCCESS);
    EXPECT_EQ(registry->files_written(), written + 1);
}

TEST(RegistrySharing, EntriesThatAreNoRegistryFileAreToldApart)
{
    {
        // A FIFO would block the load for ever: it is taken as no file.
        TempDeviceRoot root;
        // Opening a FIFO for reading normally waits for a writer, and here none ever comes.
        ASSERT_EQ(::mkfifo((root.path() / "registry.txt").c_str(), 0644), 0);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(get_dword(u"port"));
        std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("not a regular file"), std::string::npos) << report;
    }
    {
        // A link out of the root is said to be one, and left alone.
        TempDeviceRoot root;
        OutsideFolder outside(root);
        std::ofstream(outside.path / "elsewhere.txt") << "not ours";
        fs::create_symlink(outside.path / "elsewhere.txt", root.path() / "registry.txt");
        ::testing::internal::CaptureStderr();
        // The write still reports success although the linked file is left as it was, so success
        // here does not mean that the registry file was changed.
        EXPECT_EQ(set_dword(u"port", 1), ERROR_SUCCESS);
        std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("link that leads out of the device root"), std::string::npos) << report;
        EXPECT_EQ(read_host(outside.path / "elsewhere.txt"), "not ours");
    }
}

TEST(RegistrySharing, TwoProgramsOnOneRootLoseNoValue)
{
    // Thousands of saves, each flushed to the disk: on a memory file system
    // where there is one.
    std::error_code ec;
    // Both branches create the root directly in the variable, so no temporary root is made and
    // destroyed on the way.
    TempDeviceRoot root = fs::is_directory("/dev/shm", ec) ? TempDeviceRoot("/dev/shm") : TempDeviceRoot();
    // Creates the key and the file before the fork, so both programs start from the same registry.
    // They never write this value, so it must still be 0 at the end.
    ASSERT_EQ(set_dword(u"shared", 0), ERROR_SUCCESS);

    // The number of writes has to be a multiple of the number of names. Only then do the last 50
    // writes cover each name once, which the final check relies on.
    constexpr int writes = 10000;
    constexpr int names = 50;
    // Gives each program its own set, va0 to va49 and vb0 to vb49, so a missing value means that
    // one program's save dropped the other's. The characters are ASCII, so copying them one by one
    // is enough to widen them.
    auto name_of = [](char program, int n) {
        std::string name = std::string("v") + program + std::to_string(n);
        return std::u16string(name.begin(), name.end());
    };
    pid_t programs[2];
    for (int p = 0; p < 2; ++p) {
        programs[p] = ::fork();
        ASSERT_GE(programs[p], 0);
        // The child must not return into the test, or it would go on running the parent's code. It
        // ends with _exit, which skips the exit handlers it inherited.
        if (programs[p] == 0) {
            // A program of its own: it loads the root afresh.
            kernel::set_device_root(root.path());
            int failures = 0;
            for (int i = 0; i < writes; ++i)
                failures += set_dword(name_of(static_cast<char>('a' + p), i % names).c_str(), i) != ERROR_SUCCESS;
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    // Meanwhile every read of the file finds a whole registry.
    int reads = 0, partial = 0;
    // With WNOHANG, waitpid returns 0 while a child is still running. The file is read at least
    // once, and once more in the round that finds neither child running.
    for (bool running = true; running;) {
        running = false;
        for (pid_t program : programs)
            running |= ::waitpid(program, nullptr, WNOHANG) == 0;
        kernel::RegistryTrees trees;
        // Any problem reported by the parser counts as a torn file. They are counted and checked
        // after the loop, so that one bad read does not flood the output.
        partial += !kernel::registry_from_text(root.read_file("registry.txt"), trees).problems.empty();
        ++reads;
    }
    int status = 0;
    for (pid_t program : programs) {
        ::waitpid(program, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    EXPECT_EQ(partial, 0) << "of " << reads << " reads";

    // Sets the root again so that the values come from the file as the children left it, and not
    // from what this process loaded before the fork.
    kernel::set_device_root(root.path());
    EXPECT_EQ(get_dword(u"shared"), 0u);
    for (int p = 0; p < 2; ++p) {
        // Name n was last written when i was 9950 + n: value 0 must hold 9950 and value 49 must
        // hold 9999. An older number would mean that a later save was overwritten with stale
        // contents.
        for (int n = 0; n < names; ++n)
            EXPECT_EQ(get_dword(name_of(static_cast<char>('a' + p), n).c_str()), DWORD(writes - names + n))
                << "program " << p << " value " << n;
    }
}
