/*
 * Exercises CFile on files inside a temporary device root: writing, reading, seeking, changing the
 * length and the open modes. Device paths start with a backslash and are matched without regard to
 * case, while the root object reads and writes the same files from the host side. That gives the
 * tests a second view of the content, which they take after the CFile has closed the file.
 */
#include "platform/framework/cfile.h"

#include "platform/base/errors.h"
#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::testing::TempDeviceRoot;

TEST(CFile, WritesAndReadsAPointRecord)
{
    TempDeviceRoot root;
    root.make_folder("My Documents");
    BYTE record[64];
    for (int i = 0; i < 64; ++i)
        record[i] = static_cast<BYTE>(i * 3);

    CFile out;
    ASSERT_TRUE(out.Open(u"\\My Documents\\points.bin", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    EXPECT_TRUE(out.Write(record, 64));
    // A second, shorter record makes 74 bytes, so that reading in blocks of 64 gives 64, then 10,
    // then 0.
    EXPECT_TRUE(out.Write(record, 10));
    EXPECT_EQ(out.GetPosition(), 74u);
    EXPECT_EQ(out.GetLength(), 74u);
    EXPECT_TRUE(out.Flush());
    out.Close();
    EXPECT_FALSE(out.IsOpen());

    CFile in(u"\\my documents\\POINTS.BIN", CFile::modeRead | CFile::shareDenyNone);
    ASSERT_TRUE(in.IsOpen());
    EXPECT_EQ(std::u16string(in.GetFilePath()), u"\\my documents\\POINTS.BIN");
    BYTE back[64] = {};
    EXPECT_EQ(in.Read(back, 64), 64u);
    EXPECT_EQ(std::memcmp(back, record, 64), 0);
    // A short read at the end tells its count.
    EXPECT_EQ(in.Read(back, 64), 10u);
    EXPECT_EQ(in.Read(back, 64), 0u);
    // From the end: 74 - 10 = 64; then 2 further on is 66. A seek to before the start returns -1
    // and leaves the position at 66.
    EXPECT_EQ(in.Seek(-10, CFile::end), 64);
    EXPECT_EQ(in.Seek(2, CFile::current), 66);
    EXPECT_EQ(in.Seek(-1, CFile::begin), -1);
    EXPECT_EQ(in.GetPosition(), 66u);
    // Writing through a read-only CFile fails and says so.
    EXPECT_FALSE(in.Write(record, 1));
}

TEST(CFile, OpenModes)
{
    TempDeviceRoot root;
    root.write_file("log.txt", "existing");

    CFile file;
    // Cleared so that the code checked below must come from this Open.
    SetLastError(0);
    EXPECT_FALSE(file.Open(u"\\missing.txt", CFile::modeRead));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(file.IsOpen());
    // On a CFile that is not open, a read gives 0 bytes and the length is the invalid position.
    EXPECT_EQ(file.Read(nullptr, 0), 0u);
    EXPECT_EQ(file.GetLength(), CFile::invalidPosition);

    // modeNoTruncate keeps the content; the position starts at 0.
    ASSERT_TRUE(file.Open(u"\\log.txt", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
    EXPECT_EQ(file.GetLength(), 8u);
    EXPECT_EQ(file.SeekToEnd(), 8u);
    EXPECT_TRUE(file.Write("+", 1));
    // Opening again closes the first file.
    ASSERT_TRUE(file.Open(u"\\new.txt", CFile::modeCreate | CFile::modeWrite));
    // The appended byte is already in the host file, so the second Open has closed the first file.
    EXPECT_EQ(root.read_file("log.txt"), "existing+");
    EXPECT_TRUE(file.Write("abcdef", 6));
    // Cutting the file to 3 bytes also moves the position, which stood at 6 after the write, to
    // the new end.
    EXPECT_TRUE(file.SetLength(3));
    EXPECT_EQ(file.GetPosition(), 3u);
    file.Close();
    EXPECT_EQ(root.read_file("new.txt"), "abc");

    // modeCreate alone empties it.
    ASSERT_TRUE(file.Open(u"\\LOG.TXT", CFile::modeCreate | CFile::modeWrite));
    file.Close();
    EXPECT_EQ(root.read_file("log.txt"), "");
}
