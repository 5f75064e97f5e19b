/*
 * Checks the description of one file or folder on the device, and the operations that change it,
 * against a temporary folder standing in for the device root. Files are prepared and inspected
 * through that root while the code under test uses device paths, so both views have to agree.
 * Operations report success by their result and leave the reason in the entry's last error.
 */
#include "runtime/file_entry.h"

#include "platform/base/errors.h"
#include "platform/kernel/files.h"
#include "platform/testing/temp_device_root.h"
#include "platform/testing/virtual_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using platform::testing::TempDeviceRoot;
namespace fs = std::filesystem;

// The root is a member, so each test gets a new one and sees no files from the others.
class FileEntryTest : public testing::Test {
protected:
    TempDeviceRoot root;
};

TEST_F(FileEntryTest, MissingPathFindsNothing)
{
    const FileEntry entry(u"\\My Documents\\missing.txt");
    EXPECT_FALSE(entry.exists());
    EXPECT_FALSE(entry.is_directory());
    EXPECT_FALSE(entry.is_read_only());
    EXPECT_EQ(entry.size(), 0u);
    EXPECT_TRUE(entry.time() == DateTime());
    EXPECT_NE(entry.last_error(), 0u);
    EXPECT_EQ(entry.path(), u"\\My Documents\\missing.txt");

    // Every attribute bit is set when nothing was found: making it
    // read-only is no success.
    FileEntry missing(u"\\missing.txt");
    EXPECT_FALSE(missing.set_read_only(true));
    EXPECT_EQ(missing.last_error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(missing.remove());
    EXPECT_FALSE(missing.copy_to(u"\\copy.txt"));
}

TEST_F(FileEntryTest, FileAndFolderWithSizeAndLocalCreationTime)
{
    platform::testing::VirtualClock clock;
    clock.setUtcOffsetMinutes(150);
    root.write_file("My Documents/notes.txt", "twelve bytes");
    const auto made = std::chrono::system_clock::now();

    // The file is looked up with forward slashes and different letter case from how it was
    // written, and must still be found.
    const FileEntry file(u"/my documents/NOTES.TXT");
    EXPECT_TRUE(file.exists());
    EXPECT_FALSE(file.is_directory());
    EXPECT_FALSE(file.is_read_only());
    EXPECT_EQ(file.size(), 12u);
    EXPECT_EQ(file.last_error(), 0u);
    // The creation time in the clock's zone, 2 h 30 min ahead of universal time.
    const auto local = std::chrono::floor<std::chrono::seconds>(made + std::chrono::minutes(150));
    DateTime expected;
    // The 11644473600 seconds between 1601 and 1970 are 134774 days of 86400 seconds. They are
    // added first, and the sum is then scaled to 10,000,000 units a second.
    ASSERT_TRUE(expected.set_ticks(static_cast<std::uint64_t>(local.time_since_epoch().count() + 11644473600LL) *
                                   10'000'000ull));
    // 60e7 units are 60 seconds, enough slack for the time between making the file and reading the
    // clock. The counts are converted to double first because an unsigned subtraction would wrap
    // if the file's time were the earlier one.
    EXPECT_LT(std::abs(static_cast<double>(file.time().ticks()) - static_cast<double>(expected.ticks())), 60e7);

    const FileEntry folder(u"\\My Documents");
    EXPECT_TRUE(folder.exists());
    EXPECT_TRUE(folder.is_directory());
}

TEST_F(FileEntryTest, ReadOnlyKeepsTheOtherAttributes)
{
    root.write_file("a.txt", "a");
    FileEntry entry(u"\\a.txt");
    // The archive bit has to be set at the start; otherwise the later check that it survives would
    // prove nothing.
    ASSERT_TRUE(entry.attributes() & FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(entry.set_read_only(false)); // unchanged: no call
    EXPECT_TRUE(entry.set_read_only(true));
    EXPECT_TRUE(entry.is_read_only());
    EXPECT_TRUE(entry.attributes() & FILE_ATTRIBUTE_ARCHIVE);
    // A new entry reads the attributes from disk, which shows that the change went beyond the
    // first entry's own copy.
    EXPECT_TRUE(FileEntry(u"\\a.txt").is_read_only());
    EXPECT_TRUE(entry.set_read_only(false));
    EXPECT_FALSE(FileEntry(u"\\a.txt").is_read_only());
}

TEST_F(FileEntryTest, RemoveCopyMoveAndSubfolder)
{
    root.write_file("a.txt", "first");
    root.write_file("b.txt", "second");
    FileEntry a(u"\\a.txt");
    EXPECT_TRUE(a.copy_to(u"\\b.txt")); // replaces
    EXPECT_EQ(root.read_file("b.txt"), "first");

    EXPECT_TRUE(a.move_to(u"\\c.txt"));
    // After a move the entry keeps its old path, where nothing exists any more; a new entry is
    // needed to work with the moved file.
    EXPECT_EQ(a.path(), u"\\a.txt");
    EXPECT_FALSE(FileEntry(u"\\a.txt").exists());
    FileEntry b(u"\\b.txt");
    // Unlike copy_to, which replaced b.txt above, move_to refuses a target that exists.
    EXPECT_FALSE(b.move_to(u"\\c.txt")); // taken
    EXPECT_EQ(b.last_error(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    FileEntry folder(u"\\box");
    EXPECT_FALSE(folder.create_subdirectory(u"inner")); // no \box yet
    root.make_folder("box");
    FileEntry box(u"\\box");
    EXPECT_TRUE(box.create_subdirectory(u"inner"));
    EXPECT_TRUE(fs::is_directory(root.path() / "box" / "inner"));
    EXPECT_EQ(box.last_error(), 0u);

    FileEntry inner(u"\\box\\inner");
    // remove() works on a folder as well as on a file; this folder is empty.
    EXPECT_TRUE(inner.remove());
    EXPECT_FALSE(fs::exists(root.path() / "box" / "inner"));
    EXPECT_TRUE(FileEntry(u"\\c.txt").remove());
    EXPECT_FALSE(fs::exists(root.path() / "c.txt"));
}

TEST_F(FileEntryTest, CreateDirectoriesMakesTheWholeChain)
{
    root.make_folder("one");
    create_directories(u"\\one\\two\\three\\");
    EXPECT_TRUE(fs::is_directory(root.path() / "one" / "two" / "three"));
    create_directories(u"/one/two/three"); // exists already: nothing happens
    // A path without a leading separator is taken from the device root.
    create_directories(u"four/five");
    EXPECT_TRUE(fs::is_directory(root.path() / "four" / "five"));
    create_directories(u"");

    root.write_file("one/gone.txt", "x");
    remove_file(u"\\one\\gone.txt");
    EXPECT_FALSE(fs::exists(root.path() / "one" / "gone.txt"));
    // Removing a file that is already gone is allowed; the call returns nothing to check.
    remove_file(u"\\one\\gone.txt");
}

TEST_F(FileEntryTest, FreeSpace)
{
    EXPECT_GT(free_space(u"\\"), 0.0);
    // A path that can't be found gives 0, the same answer as a full disk.
    EXPECT_EQ(free_space(u"\\no such folder\\deeper"), 0.0);
}

} // namespace
