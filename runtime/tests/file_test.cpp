/*
 * Checks a file that is read and written as a byte stream, in each of its opening modes, against a
 * temporary device root. The tests follow the position through reads, writes and seeks, then
 * compare the bytes on disk. A file that failed to open stays usable as an object: its calls
 * return zero or false.
 */
#include "runtime/file.h"

#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::testing::TempDeviceRoot;

int write_text(File& file, std::string_view text)
{
    return file.write(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()));
}

// Returns the bytes actually read, so asking for 10 near the end gives a shorter text. The count
// from read() must not be negative, as it becomes the new size.
std::string read_text(File& file, int count)
{
    std::string text(static_cast<std::size_t>(count), '\0');
    text.resize(static_cast<std::size_t>(file.read(reinterpret_cast<std::uint8_t*>(text.data()), count)));
    return text;
}

class FileTest : public testing::Test {
protected:
    TempDeviceRoot root;
};

TEST_F(FileTest, MissingFileInReadModeIsNotOk)
{
    File file(u"\\My Documents\\missing.bin", File::read_only);
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(file.errors(), std::vector<String>{u"can't open file"});
    std::uint8_t byte = 0;
    EXPECT_EQ(file.read(&byte, 1), 0);
    EXPECT_EQ(file.size(), 0);
    EXPECT_FALSE(file.seek(0));
    EXPECT_FALSE(file.truncate(0));
    // Both sides read the one list.
    EXPECT_FALSE(static_cast<OctetStreamOut&>(file).ok());
}

TEST_F(FileTest, CreateTruncatesAndReadsBack)
{
    root.write_file("data.bin", "old contents");
    {
        File file(u"/data.bin", File::create);
        ASSERT_TRUE(file.ok());
        EXPECT_EQ(file.tell(), 0);
        EXPECT_EQ(write_text(file, "hello"), 5);
        file.flush();
    }
    EXPECT_EQ(root.read_file("data.bin"), "hello");

    File file(u"\\data.bin", File::read_only);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.size(), 5);
    EXPECT_EQ(file.skip(0), 0);
    EXPECT_EQ(file.skip(2), 2);
    EXPECT_EQ(read_text(file, 10), "llo");
    // The read stopped at the end, position 5, so skipping -4 lands on 1.
    EXPECT_EQ(file.skip(-4), -4);
    EXPECT_EQ(file.tell(), 1);
    // Writing through a file opened for reading fails and says so by its count.
    EXPECT_EQ(write_text(file, "x"), 0);
}

TEST_F(FileTest, AppendStartsAtTheEnd)
{
    root.write_file("log.txt", "abc");
    File file(u"\\log.txt", File::append);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.tell(), file.size());
    EXPECT_EQ(write_text(file, "de"), 2);
    // The file is still open when the root reads it back, so the bytes must be flushed first.
    file.flush();
    EXPECT_EQ(root.read_file("log.txt"), "abcde");

    File fresh(u"\\new.txt", File::append);
    EXPECT_TRUE(fresh.ok());
    EXPECT_EQ(fresh.tell(), 0);
}

TEST_F(FileTest, ReadWriteOpensOrCreatesFromTheStart)
{
    root.write_file("rw.bin", "123456");
    {
        File file(u"\\rw.bin", 7);
        ASSERT_TRUE(file.ok());
        EXPECT_EQ(file.tell(), 0);
        EXPECT_EQ(read_text(file, 2), "12");
        // Reads and writes share one position: after "12" is read, "ab" replaces the third and
        // fourth bytes, giving 12ab56, and cutting to 5 leaves 12ab5.
        EXPECT_EQ(write_text(file, "ab"), 2);
        EXPECT_TRUE(file.truncate(5));
        EXPECT_EQ(file.size(), 5);
        EXPECT_TRUE(file.seek(0));
        EXPECT_EQ(read_text(file, 10), "12ab5");
    }
    File created(u"\\other.bin", File::read_write);
    EXPECT_TRUE(created.ok());
    EXPECT_EQ(created.size(), 0);
}

TEST_F(FileTest, PathMacrosAreExpanded)
{
    root.write_file("Program Files/Tarq Tech./Pelmora/skin/dialogs.skin", "skin");
    // The macro has to expand to the application's folder, where the file was just written, before
    // the path is opened.
    File file(u"%app_path%/skin/dialogs.skin", File::read_only);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(read_text(file, 10), "skin");
}

} // namespace
