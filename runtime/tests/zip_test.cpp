/*
 * Checks a writer and a reader of uncompressed ZIP archives against each other, against the
 * system's zip, unzip and Python tools, and against hand-built bytes. The hand-built archives are
 * bare sequences of local headers and data with no central directory, which is enough because the
 * reader walks from one local header to the next. An entry it can't take ends that walk, and an
 * empty name reports the end. Archives are created under a temporary device root before a reader
 * opens them. External tools are run through the shell and judged by their exit status.
 */
#include "runtime/zip_entry_in.h"
#include "runtime/zip_writer.h"

#include "runtime/crc32.h"

#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::testing::TempDeviceRoot;

// Appends the lowest octet first, as ZIP fields are stored: 0x04034B50 in four octets becomes 50
// 4B 03 04.
void put(std::string& bytes, std::uint32_t value, int octets)
{
    for (int i = 0; i < octets; ++i, value >>= 8)
        bytes += static_cast<char>(value & 0xFF);
}

// One local header and its data, as another program might have written it.
struct RawEntry {
    std::string name;
    std::string data;
    std::uint16_t method = 0;
    // The value 0xFFFFFFFF means "use the data's size", so a test can give a false size but can't
    // ask for that value itself.
    std::uint32_t compressed_size = 0xFFFFFFFF; // the data's size unless given
    std::uint32_t size = 0xFFFFFFFF;
    std::string extra = {};
};

std::string local_entry(const RawEntry& entry)
{
    std::string bytes;
    const auto data_size = static_cast<std::uint32_t>(entry.data.size());
    // The fields from here to the extra length add up to 30 octets, the fixed part that the
    // offsets in the tests below count on.
    put(bytes, 0x04034B50, 4);
    put(bytes, 20, 2);
    put(bytes, 0, 2);
    put(bytes, entry.method, 2);
    put(bytes, 0, 4); // time and date
    put(bytes, 0, 4); // CRC, never checked by the reader
    put(bytes, entry.compressed_size == 0xFFFFFFFF ? data_size : entry.compressed_size, 4);
    put(bytes, entry.size == 0xFFFFFFFF ? data_size : entry.size, 4);
    put(bytes, static_cast<std::uint32_t>(entry.name.size()), 2);
    put(bytes, static_cast<std::uint32_t>(entry.extra.size()), 2);
    return bytes + entry.name + entry.extra + entry.data;
}

std::string read_all(ZipEntryIn& entry)
{
    std::string bytes(static_cast<std::size_t>(entry.size()), '\0');
    // The read fills the string first, then the string is cut to the count returned. A short read
    // therefore shows up as a shorter result and not as trailing zeros.
    bytes.resize(static_cast<std::size_t>(entry.read(reinterpret_cast<std::uint8_t*>(bytes.data()), entry.size())));
    return bytes;
}

std::vector<String> entry_names(ZipEntryIn& archive)
{
    std::vector<String> names;
    // Moves the reader past its last entry, so a later read needs a find first.
    for (String name = archive.next_entry(); !name.empty(); name = archive.next_entry())
        names.push_back(name);
    return names;
}

std::string random_text(std::size_t count)
{
    // Seeded with the length, so a given length produces the same bytes on every run.
    std::mt19937 random(static_cast<unsigned>(count));
    std::string text(count, '\0');
    for (char& c : text)
        c = static_cast<char>(random());
    return text;
}

std::uint32_t le(const std::string& bytes, std::size_t at, int octets)
{
    std::uint32_t value = 0;
    for (int i = octets; i-- > 0;)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Discards the command's output and returns what std::system gives, where 0 means the command
// succeeded.
int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

class ZipTest : public testing::Test {
protected:
    // Two files written through ZipWriter into \out.zip.
    void write_two_file_archive()
    {
        root.write_file("src/dialogs.skin", first);
        root.write_file("src/deeper/logo.png", second);
        ZipWriter writer(u"\\out.zip");
        EXPECT_TRUE(writer.add_file(u"\\src\\dialogs.skin"));
        // Forward slashes are accepted as well. The entry name is just the last part of the path,
        // so the folders don't appear in the archive.
        EXPECT_TRUE(writer.add_file(u"/src/deeper/logo.png"));
        EXPECT_TRUE(writer.finish());
        EXPECT_TRUE(writer.ok());
    }

    TempDeviceRoot root;
    const std::string first = "skin bytes\n";
    const std::string second = random_text(10000);
};

TEST_F(ZipTest, WriterArchiveReadsBackWithNamesContentsAndEndRecord)
{
    write_two_file_archive();
    ZipEntryIn archive(u"\\out.zip");
    EXPECT_EQ(archive.next_entry(), u"dialogs.skin");
    // The data begins after the 30-octet header and the 12 letters of dialogs.skin. The writer
    // adds no extra field.
    EXPECT_EQ(archive.data_offset(), 30 + 12);
    EXPECT_EQ(read_all(archive), first);
    EXPECT_EQ(archive.next_entry(), u"logo.png");
    EXPECT_EQ(read_all(archive), second);
    EXPECT_EQ(archive.next_entry(), u"");
    // After the last entry there is no current one, so its size reads as 0.
    EXPECT_EQ(archive.size(), 0);

    const std::string bytes = root.read_file("out.zip");
    // With 11 and 10000 octets of data this is 42 + 11 + 38 + 10000 = 10091. The directory adds
    // 112 and the end record 22, so the file has 10225 octets.
    const std::size_t entries_end = 30 + 12 + first.size() + 30 + 8 + second.size();
    const std::size_t directory_size = 46 + 12 + 46 + 8;
    ASSERT_EQ(bytes.size(), entries_end + directory_size + 22);
    // In a local header the CRC follows 14 octets of signature, version, flags, method, time and
    // date.
    EXPECT_EQ(le(bytes, 14, 4), file_crc32(u"\\src\\dialogs.skin"));
    const std::size_t end = entries_end + directory_size;
    EXPECT_EQ(le(bytes, end, 4), 0x06054B50u);
    // The entry count appears twice, for this disk and for the whole archive. The directory's size
    // and its start follow.
    EXPECT_EQ(le(bytes, end + 8, 2), 2u);
    EXPECT_EQ(le(bytes, end + 10, 2), 2u);
    EXPECT_EQ(le(bytes, end + 12, 4), directory_size);
    EXPECT_EQ(le(bytes, end + 16, 4), entries_end);
    // The second central header points at the second local header.
    EXPECT_EQ(le(bytes, entries_end + 46 + 12 + 42, 4), 30 + 12 + first.size());
}

TEST_F(ZipTest, WriterArchivePassesUnzipTest)
{
    write_two_file_archive();
    EXPECT_EQ(run("unzip -t " + quoted(root.path() / "out.zip")), 0);
}

TEST_F(ZipTest, WriterArchivePassesPythonZipfileCheck)
{
    if (run("command -v python3") != 0)
        GTEST_SKIP() << "python3 is not installed";
    write_two_file_archive();
    const std::string check = "import sys, zipfile\n"
                              "z = zipfile.ZipFile(sys.argv[1])\n"
                              "sys.exit(0 if z.testzip() is None and z.namelist() == sys.argv[2:] else 1)\n";
    root.write_file("check.py", check);
    EXPECT_EQ(run("python3 " + quoted(root.path() / "check.py") + " " + quoted(root.path() / "out.zip") +
                  " dialogs.skin logo.png"),
              0);
}

TEST_F(ZipTest, ArchiveOfZipStoredEntriesWithExtraFieldsReadsBack)
{
    root.write_file("in/Dialogs.skin", first);
    root.write_file("in/logo.png", second);
    // -0 stores without compression. Changing into the folder first keeps the entry names free of
    // any path.
    ASSERT_EQ(run("cd " + quoted(root.path() / "in") + " && zip -0 -q ../stored.zip Dialogs.skin logo.png"), 0);
    const std::string bytes = root.read_file("stored.zip");
    // The extra field's length sits at offset 28 of the local header. If zip wrote none, the test
    // would not exercise what it is for, so it fails here.
    const std::uint32_t extra = le(bytes, 28, 2);
    ASSERT_GT(extra, 0u) << "zip wrote no extra field";

    ZipEntryIn archive(u"\\stored.zip");
    EXPECT_EQ(archive.next_entry(), u"Dialogs.skin");
    EXPECT_EQ(archive.data_offset(), static_cast<int>(30 + 12 + extra));
    EXPECT_EQ(read_all(archive), first);
    EXPECT_EQ(archive.next_entry(), u"logo.png");
    EXPECT_EQ(read_all(archive), second);
    EXPECT_EQ(archive.next_entry(), u"");
}

TEST_F(ZipTest, DeflatedEntryEndsTheScan)
{
    const std::string stored_a = local_entry({"a.txt", "alpha"});
    const std::string stored_b = local_entry({"b.txt", "beta", 0, 0xFFFFFFFF, 0xFFFFFFFF, "xtra"});
    // Method 8 is deflate, and 2 octets claim to unpack to 40, so the sizes differ here as they
    // usually do for a compressed entry.
    const std::string deflated = local_entry({"c.txt", "zz", 8, 0xFFFFFFFF, 40});
    // Compressed with the two sizes equal: still no stored entry.
    const std::string deflated_same_size = local_entry({"d.txt", "zz", 8});
    root.write_file("first.zip", deflated + stored_a);
    // The last entry is readable by itself but lies behind the deflated one, so it must not be
    // listed.
    root.write_file("third.zip", stored_a + stored_b + deflated + stored_a);
    root.write_file("same.zip", stored_a + deflated_same_size + stored_b);

    ZipEntryIn first(u"\\first.zip");
    EXPECT_TRUE(entry_names(first).empty());
    ZipEntryIn third(u"\\third.zip");
    EXPECT_EQ(entry_names(third), (std::vector<String>{u"a.txt", u"b.txt"}));
    ZipEntryIn same(u"\\same.zip");
    EXPECT_EQ(entry_names(same), std::vector<String>{u"a.txt"});
    EXPECT_FALSE(same.find(u"b.txt"));

    // An archive zip itself compressed: nothing to read.
    root.write_file("in/text.txt", std::string(5000, 'x'));
    // 5000 equal letters shrink well, so zip is sure to deflate them and not fall back to storing.
    ASSERT_EQ(run("cd " + quoted(root.path() / "in") + " && zip -9 -q ../deflated.zip text.txt"), 0);
    ZipEntryIn real(u"\\deflated.zip");
    EXPECT_EQ(real.next_entry(), u"");
}

TEST_F(ZipTest, SizeRunningPastTheArchiveEndsTheScan)
{
    const std::string a = local_entry({"a.txt", "alpha"});
    // Its size would carry the next header round past 2^32 to offset 0.
    const auto wrap = static_cast<std::uint32_t>(0x100000000ull - (a.size() + 30 + 5));
    // a takes 40 octets, so b's data would start at 75. Its size is 2^32 - 75, and in 32-bit
    // arithmetic the sum is 0, which would send the scan back to a.txt without end.
    const std::string b = local_entry({"b.txt", "", 0, wrap, wrap});
    root.write_file("wrap.zip", a + b);
    // The whole entry is 30 + 5 + 10 = 45 octets. Cut to 40, it has a complete header but only
    // half of the data it promises.
    root.write_file("short.zip", a + local_entry({"c.txt", "0123456789"}).substr(0, 40));

    ZipEntryIn wrapping(u"\\wrap.zip");
    EXPECT_EQ(entry_names(wrapping), std::vector<String>{u"a.txt"});
    // Must come back with false: a search for an absent name has to reach the end of the scan.
    EXPECT_FALSE(wrapping.find(u"missing"));
    ZipEntryIn truncated(u"\\short.zip");
    EXPECT_EQ(entry_names(truncated), std::vector<String>{u"a.txt"});
}

TEST_F(ZipTest, FindReadSkipAndSeek)
{
    // The third name is built with an explicit length of 9, since a plain literal would end at the
    // NUL inside it.
    root.write_file("skin.zip", local_entry({"logo.png", "picture"}) + local_entry({"dialogs.skin", "0123456789"}) +
                                    local_entry({std::string("name\0tail", 9), "x"}));
    ZipEntryIn archive(u"\\skin.zip");
    std::uint8_t buffer[100];
    EXPECT_EQ(archive.read(buffer, 100), 0); // no entry yet
    // Names match regardless of case, and the search steps over logo.png to get here.
    ASSERT_TRUE(archive.find(u"Dialogs.SKIN"));
    EXPECT_EQ(archive.size(), 10);
    EXPECT_EQ(archive.skip(7), 7);
    EXPECT_EQ(archive.tell(), 7);
    // Asked for 100, but only 10 - 7 = 3 octets are left in this entry. A read doesn't run on into
    // the next one.
    EXPECT_EQ(archive.read(buffer, 100), 3);
    EXPECT_EQ(std::string(buffer, buffer + 3), "789");
    EXPECT_EQ(archive.read(buffer, 100), 0);
    EXPECT_EQ(archive.skip(5), 0);
    // Moves are cut off at the entry's start too: from 10, going back 20 reaches 0, and the
    // distance really moved is returned.
    EXPECT_EQ(archive.skip(-20), -10);
    EXPECT_TRUE(archive.seek(0));
    EXPECT_EQ(archive.read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, buffer + 4), "0123");
    EXPECT_FALSE(archive.seek(11));
    EXPECT_FALSE(archive.seek(-1));
    // The two refused seeks left the position where the last read ended.
    EXPECT_EQ(archive.tell(), 4);
    // Goes through the output side of the stream, where an entry being read accepts nothing.
    EXPECT_EQ(static_cast<OctetStreamOut&>(archive).write(buffer, 4), 0);

    // find starts again from the archive's start.
    ASSERT_TRUE(archive.find(u"LOGO.png"));
    EXPECT_EQ(read_all(archive), "picture");
    // The name ends at its first NUL.
    EXPECT_TRUE(archive.find(u"name"));
    EXPECT_FALSE(archive.find(u"other"));
    // A find that fails leaves no current entry, even though the one before it had succeeded.
    EXPECT_EQ(archive.read(buffer, 100), 0);
    EXPECT_TRUE(archive.find(u"logo.png"));
}

TEST_F(ZipTest, WhatIsNoArchiveGivesNoEntry)
{
    root.write_file("text.zip", "this is plain text, long enough to hold a header or two");
    root.write_file("empty.zip", "");
    for (const char16_t* path : {u"\\text.zip", u"\\empty.zip"}) {
        ZipEntryIn archive(path);
        EXPECT_EQ(archive.next_entry(), u"");
        // The file could be opened, so having no entries is not recorded as an error. A missing
        // file, below, is.
        EXPECT_TRUE(archive.archive().errors().empty());
    }
    ZipEntryIn missing(u"\\missing.zip");
    EXPECT_EQ(missing.archive().errors(), std::vector<String>{u"can't open file"});
    EXPECT_EQ(missing.next_entry(), u"");
    EXPECT_FALSE(missing.find(u"a"));
}

TEST_F(ZipTest, WriterFailuresAreReported)
{
    ZipWriter nowhere(u"\\no such folder\\out.zip");
    EXPECT_FALSE(nowhere.ok());
    root.write_file("a.txt", "alpha");
    // The source can be read, so the failure comes from the archive that couldn't be opened.
    EXPECT_FALSE(nowhere.add_file(u"\\a.txt"));
    EXPECT_FALSE(nowhere.finish());

    // A source that cannot be read fails; the archive stays whole.
    {
        ZipWriter writer(u"\\out.zip");
        EXPECT_FALSE(writer.add_file(u"\\missing.txt"));
        EXPECT_TRUE(writer.add_file(u"\\a.txt"));
        // One failed file marks the writer for good: the later success doesn't clear it, and
        // finish reports false although it completes the archive.
        EXPECT_FALSE(writer.ok());
        EXPECT_FALSE(writer.finish());
    }
    EXPECT_EQ(run("unzip -t " + quoted(root.path() / "out.zip")), 0);
    ZipEntryIn archive(u"\\out.zip");
    // The unreadable source still has an entry under its name, and the scan passes it to reach
    // a.txt.
    EXPECT_EQ(entry_names(archive), (std::vector<String>{u"missing.txt", u"a.txt"}));
    ASSERT_TRUE(archive.find(u"a.txt"));
    EXPECT_EQ(read_all(archive), "alpha");
}

} // namespace
