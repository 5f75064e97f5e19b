/*
 * Exercises streams opened by _wfopen and fopen_device on backslash device paths, using files laid
 * out in a temporary root on the host. Each test builds its own TempDeviceRoot before opening
 * anything, because the paths resolve inside that root. Text-mode tests compare translated content
 * and positions, while the binary and write tests compare exact bytes. The remaining tests pin
 * down what may be opened and which errno value each refusal leaves behind.
 */
#include "platform/kernel/crt_stdio.h"

#include "platform/base/errors.h"
#include "platform/kernel/files.h"
#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>

using platform::testing::TempDeviceRoot;

namespace {

// Reads in five-byte pieces, so longer content needs several fread calls and each one must resume
// where the last stopped. Appending by count keeps zero bytes. A zero return ends the loop on end
// of file and on error alike.
std::string read_rest(FILE* stream)
{
    std::string content;
    char buffer[5];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        content.append(buffer, got);
    return content;
}

} // namespace

TEST(CrtStdio, TextModeReadsCrLfAsLfAndStopsAtCtrlZ)
{
    TempDeviceRoot root;
    // The raw first line is 11 bytes, but it reads as 10 characters. The lone CR must survive, and
    // the text after the 0x1A byte must never be seen.
    root.write_file("My Documents/move2.txt", "51.5,-0.1\r\n52.0,0.2\nlone\rcr\r\n\x1atrailing");

    for (const char16_t* mode : {u"rt", u"r"}) {
        // The path has no leading backslash and differs in case from the file on disk, yet it must
        // resolve to that file from the root.
        FILE* track = _wfopen(u"My Documents\\MOVE2.TXT", mode);
        ASSERT_NE(track, nullptr);
        char line[4000];
        ASSERT_TRUE(std::fgets(line, sizeof line, track));
        EXPECT_STREQ(line, "51.5,-0.1\n");
        long after_first = std::ftell(track);
        // Positions count translated characters: nine of text plus one LF gives 10, although 11
        // raw bytes were consumed. The later seek back to this value relies on the same counting.
        EXPECT_EQ(after_first, 10);
        ASSERT_TRUE(std::fgets(line, sizeof line, track));
        EXPECT_STREQ(line, "52.0,0.2\n");
        ASSERT_TRUE(std::fgets(line, sizeof line, track));
        EXPECT_STREQ(line, "lone\rcr\n");
        EXPECT_EQ(std::fgets(line, sizeof line, track), nullptr);
        EXPECT_TRUE(std::feof(track));

        // Back to the start, as the track reader does at the end.
        EXPECT_EQ(std::fseek(track, 0, SEEK_SET), 0);
        ASSERT_TRUE(std::fgets(line, sizeof line, track));
        EXPECT_STREQ(line, "51.5,-0.1\n");
        EXPECT_EQ(std::fseek(track, after_first, SEEK_SET), 0);
        ASSERT_TRUE(std::fgets(line, sizeof line, track));
        EXPECT_STREQ(line, "52.0,0.2\n");
        // The end is the Ctrl-Z, not the end of the raw file. The text is 10 + 9 + 8 = 27
        // characters long, so this lands on 24, just before "cr\n".
        EXPECT_EQ(std::fseek(track, -3, SEEK_END), 0);
        EXPECT_EQ(read_rest(track), "cr\n");
        EXPECT_EQ(std::fclose(track), 0);
    }
}

TEST(CrtStdio, TextModeReadsAsItGoesAcrossItsBuffer)
{
    // A CR LF pair split by the reader's 64 KiB buffer, a lone CR at the
    // end of one buffer, and a text longer than the buffer several times.
    TempDeviceRoot root;
    // These 65535 letters put the CR at offset 65535, the last byte of the first 64 KiB, and its
    // LF at 65536. The reader has to look into the next block before it can decide whether to drop
    // the CR.
    std::string bytes(65535, 'a');
    bytes += "\r\n";
    bytes += std::string(65535, 'b') + "\rc";
    bytes += std::string(200000, 'd') + "\r\n";
    std::string text(65535, 'a');
    text += "\n";
    text += std::string(65535, 'b') + "\rc";
    text += std::string(200000, 'd') + "\n";
    root.write_file("long.txt", bytes);

    FILE* stream = _wfopen(u"\\long.txt", u"rt");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(read_rest(stream), text);
    // Two CR LF pairs shrink to LF, so the position is 331074 where the raw file has 331076 bytes.
    EXPECT_EQ(std::ftell(stream), static_cast<long>(text.size()));
    EXPECT_EQ(std::fseek(stream, 65535, SEEK_SET), 0);
    EXPECT_EQ(std::fgetc(stream), '\n');
    EXPECT_EQ(std::fseek(stream, 0, SEEK_END), 0);
    EXPECT_EQ(std::ftell(stream), static_cast<long>(text.size()));
    EXPECT_EQ(std::fgetc(stream), EOF);
    // Seeking beyond the end succeeds and the next read reports EOF. The seek to 1 that follows
    // must clear that state and deliver data again.
    EXPECT_EQ(std::fseek(stream, 10, SEEK_END), 0);
    EXPECT_EQ(std::fgetc(stream), EOF);
    EXPECT_EQ(std::fseek(stream, 1, SEEK_SET), 0);
    EXPECT_EQ(std::fgetc(stream), 'a');
    EXPECT_EQ(std::fclose(stream), 0);
}

TEST(CrtStdio, OnlyRegularFilesOpenAndAFifoIsRefusedAtOnce)
{
    TempDeviceRoot root;
    root.make_folder("Data");
    // On a POSIX host, opening a FIFO for reading normally blocks until a writer appears, so a
    // plain open could hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((root.path() / "Data" / "stars7.dat").c_str(), 0644), 0);
    for (const char16_t* mode : {u"rb", u"rt", u"r+b", u"a"}) {
        // Reset on each pass, so that a value left by the previous mode cannot satisfy the check.
        errno = 0;
        EXPECT_EQ(_wfopen(u"\\Data\\stars7.dat", mode), nullptr) << static_cast<char>(mode[0]);
        EXPECT_EQ(errno, ENOENT);
    }
    HANDLE file = CreateFile(u"\\Data\\stars7.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(CrtStdio, BinaryModeGivesTheBytes)
{
    TempDeviceRoot root;
    // The length is passed explicitly because the content holds a zero byte: 4 + 2 + 1 + 1 + 4 =
    // 12. One folder name ends in a dot, which the path lookup has to keep.
    root.write_file("Program Files/Tarq Tech./Pelmora/Data/stars7.dat", std::string("head\r\n\x1a\0tail", 12));
    FILE* catalogue = fopen_device("\\Program Files\\Tarq Tech.\\Pelmora\\Data\\stars7.dat", "rb");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(std::fseek(catalogue, 0, SEEK_END), 0);
    EXPECT_EQ(std::ftell(catalogue), 12);
    EXPECT_EQ(std::fseek(catalogue, 4, SEEK_SET), 0);
    // From offset 4 the remaining eight bytes arrive untouched: CR LF is not folded and 0x1A does
    // not end the data.
    EXPECT_EQ(read_rest(catalogue), std::string("\r\n\x1a\0tail", 8));
    std::fclose(catalogue);
}

TEST(CrtStdio, WritingAndAppending)
{
    TempDeviceRoot root;
    root.make_folder("My Documents");
    FILE* out = _wfopen(u"\\My Documents\\stars4.dat", u"wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::fwrite("abc", 1, 3, out), 3u);
    std::fclose(out);
    // The different case must reach the file written above; a second file on a case-sensitive host
    // would leave "abc" unchanged.
    out = _wfopen(u"\\my documents\\STARS4.DAT", u"a");
    ASSERT_NE(out, nullptr);
    std::fputs("def\n", out);
    std::fclose(out);
    EXPECT_EQ(root.read_file("My Documents/stars4.dat"), "abcdef\n");

    FILE* both = _wfopen(u"\\My Documents\\stars4.dat", u"r+b");
    ASSERT_NE(both, nullptr);
    // Update mode starts at offset 0 without truncating, so one byte replaces the "a" and the rest
    // stays.
    std::fputs("X", both);
    std::fclose(both);
    EXPECT_EQ(root.read_file("My Documents/stars4.dat"), "Xbcdef\n");
}

TEST(CrtStdio, FailuresSetErrno)
{
    TempDeviceRoot root;
    root.make_folder("My Documents");
    struct Case {
        const char16_t* path;
        const char16_t* mode;
        int error;
    };
    std::filesystem::permissions(root.write_file("My Documents/locked.txt", "locked"),
                                 std::filesystem::perms::owner_read);
    // The folder needs a check of its own, since fopen on Linux can open a directory for reading.
    // The file x.txt does not exist, so EINVAL for "rz" shows that a bad mode takes precedence
    // over a missing file.
    const Case cases[] = {
        {u"\\My Documents\\locked.txt", u"w", EACCES},
        {u"\\My Documents\\locked.txt", u"r+b", EACCES},
        {u"\\My Documents\\missing.txt", u"rt", ENOENT},
        {u"\\Missing\\new.txt", u"w", ENOENT},
        {u"\\..\\escape.txt", u"w", ENOENT},
        {u"\\My Documents", u"rb", EISDIR},
        {u"\\My Documents\\x.txt", u"q", EINVAL},
        {u"\\My Documents\\x.txt", u"rz", EINVAL},
    };
    for (const Case& c : cases) {
        errno = 0;
        EXPECT_EQ(_wfopen(c.path, c.mode), nullptr);
        EXPECT_EQ(errno, c.error);
    }
    // A refused "w" must fail before it truncates anything.
    EXPECT_EQ(root.read_file("My Documents/locked.txt"), "locked");
    FILE* reader = _wfopen(u"\\My Documents\\locked.txt", u"rb");
    EXPECT_NE(reader, nullptr);
    std::fclose(reader);
    EXPECT_EQ(_wfopen(nullptr, u"r"), nullptr);
    EXPECT_EQ(fopen_device("\\My Documents\\missing.txt", "rb"), nullptr);
}
