/*
 * Drives the log through its registry switch and then reads the file back to see what got through.
 * A test changes the switch, calls get_log() so that the change takes hold, writes, and flushes
 * before it looks at the file. The threaded tests write lines that can be rebuilt from their own
 * numbers, so a torn or mixed line shows up when the file is parsed.
 */
#include "runtime/log.h"

#include "log_test_support.h"

#include "runtime/registry_path.h"
#include "runtime/text_operators.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

namespace {

using LogTest = LoggingTest;

TEST_F(LogTest, OffWithoutTheSwitchAndTheKeyIsMade)
{
    get_log() << u"nobody hears this\n";
    get_log().flush();
    EXPECT_FALSE(log_file_exists());
    EXPECT_EQ(registry_subkeys(u"HKEY_CURRENT_USER\\Software"), std::vector<String>{u"TARQ"});
}

TEST_F(LogTest, SwitchAsTextCountsAsOff)
{
    // The value is the text "1", not the number that set_log_switch writes, so the log must stay
    // off and no file appears.
    ASSERT_TRUE(registry_write_string(u"HKEY_CURRENT_USER\\Software\\TARQ", u"Log", u"1"));
    get_log() << u"nobody hears this\n";
    EXPECT_FALSE(log_file_exists());
}

TEST_F(LogTest, EachSwitchOnStartsAFreshFile)
{
    set_log_switch(0);
    get_log() << u"before\n";
    EXPECT_FALSE(log_file_exists());

    set_log_switch(1);
    get_log() << u"first " << 1 << u"\n";
    get_log().flush();
    EXPECT_EQ(log_file_text(), u"first 1\n");

    set_log_switch(0);
    get_log() << u"while off\n";
    EXPECT_EQ(log_file_text(), u"first 1\n");

    // A nonzero value other than 1 also switches on. The text "first 1" must be gone: the file
    // starts again with the mark FF FE and 7 units of 2 bytes, 16 bytes in all. The length is
    // spelled out because the expected bytes hold NULs.
    set_log_switch(7);
    get_log() << u"second\n";
    get_log().flush();
    EXPECT_EQ(log_file_bytes(), std::string("\xFF\xFE"
                                            "s\0e\0c\0o\0n\0d\0\n\0",
                                            16));
}

TEST_F(LogTest, SinkKeptAfterTheSwitchDiscardsWhatItIsGiven)
{
    set_log_switch(1);
    TextSink& old_sink = get_log();
    old_sink << u"kept\n";
    set_log_switch(0);
    // Changing the registry alone does not retire the old sink; this call notices the switch.
    // "kept" was never flushed by the test, yet it must be in the file afterwards.
    get_log();
    old_sink << u"lost\n";
    old_sink.flush();
    EXPECT_EQ(log_file_text(), u"kept\n");
}

String numbered_line(int thread, int line)
{
    String text;
    text << u"thread " << thread << u" line " << line << u" ................................\n";
    return text;
}

// Starts `count` threads that each log `lines` numbered lines, each line in
// one write, all at once; returns when they are done.
void log_from_threads(int count, int lines)
{
    // Holds the writers back until all of them exist, so that their writes overlap instead of
    // running one thread after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < count; ++t) {
        writers.emplace_back([t, lines, &go] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int i = 0; i < lines; ++i)
                get_log() << numbered_line(t, i);
        });
    }
    go.store(true);
    for (std::thread& writer : writers)
        writer.join();
}

// The numbered lines of each thread, in the order they stand in the text;
// false when a line is not one of them whole.
bool lines_by_thread(const String& text, std::map<int, std::vector<int>>& found)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(u'\n', start);
        if (end == String::npos)
            return false;
        const String line = text.substr(start, end + 1 - start);
        start = end + 1;
        // The length check comes first because the thread's digit is read at index 7. Only one
        // digit is read, so thread numbers must stay between 0 and 9.
        if (line.size() < 8 || !line.starts_with(u"thread "))
            return false;
        const int thread = line[7] - u'0';
        const std::size_t number_at = line.find(u"line ") + 5;
        int number = 0;
        for (std::size_t at = number_at; at < line.size() && line[at] >= u'0' && line[at] <= u'9'; ++at)
            number = 10 * number + (line[at] - u'0');
        // Builds the line anew from the two numbers and compares it whole. This also rejects a
        // line without "line ", where the search result plus 5 wraps round to index 4, a letter,
        // and the number stays 0.
        if (line != numbered_line(thread, number))
            return false;
        found[thread].push_back(number);
    }
    return true;
}

TEST_F(LogTest, WritesFromSeveralThreadsStayWhole)
{
    set_log_switch(1);
    constexpr int threads = 4;
    constexpr int lines = 250;
    log_from_threads(threads, lines);
    get_log().flush();

    std::map<int, std::vector<int>> found;
    ASSERT_TRUE(lines_by_thread(log_file_text(), found));
    ASSERT_EQ(found.size(), static_cast<std::size_t>(threads));
    for (const auto& [thread, numbers] : found) {
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(lines)) << thread;
        // Lines of different threads may interleave, but each thread's own must stand in the order
        // 0 to 249.
        for (int i = 0; i < lines; ++i)
            EXPECT_EQ(numbers[static_cast<std::size_t>(i)], i);
    }
}

// The switch flips while threads log: lines written to a sink that has been
// switched away from are lost, but what reaches the file is whole, and no
// sink a thread still holds goes away beneath it.
TEST_F(LogTest, SwitchingWhileThreadsWriteLosesNoSinkBeneathThem)
{
    std::atomic<bool> done{false};
    std::thread switcher([&done] {
        // flip goes 1, 0, 1, 0 and so on, and the get_log() after each write carries the change
        // out while the writers hold sinks.
        for (std::uint32_t flip = 1; !done.load(); flip ^= 1) {
            set_log_switch(flip);
            get_log();
        }
    });
    log_from_threads(3, 200);
    done.store(true);
    switcher.join();

    // The switcher may have stopped on either value, so the log is put on for certain. If it was
    // on already, older lines may still stand in the file, which is why only thread 9 is checked
    // for its exact content.
    set_log_switch(1);
    get_log() << numbered_line(9, 0);
    get_log().flush();
    std::map<int, std::vector<int>> found;
    ASSERT_TRUE(lines_by_thread(log_file_text(), found));
    EXPECT_EQ(found[9], std::vector<int>{0});
}

} // namespace
